// The parts of ts-fsrs the page's scheduler (page/schedule.js) uses, put
// on globalThis.tarnelPage.fsrs by the bundle assemble.mjs makes.
import { createEmptyCard, fsrs, generatorParameters, Rating, State } from "ts-fsrs";
const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
P.fsrs = { createEmptyCard, fsrs, generatorParameters, Rating, State };
