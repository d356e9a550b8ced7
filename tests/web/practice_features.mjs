// Practice's scheduling, almost right answers, drills by feature and Anki
// decks, used as a learner would, every control found by its role and
// accessible name:
// - due items asked most overdue first, each answer's new schedule the one
//   ts-fsrs (web/fsrs, the version the page bundles) gives here in Node at
//   the desired retention chosen, and the stored state kept over a reload;
// - a store of the previous version (SM-2) moved over once, with a notice;
// - a precomposed letter, a missing and an extra circumflex almost right
//   (Hard), or wrong (Again) with strict marks;
// - each feature filter giving only forms that tarnel-forms --features says
//   have it, and a choice with nothing to drill explained;
// - the decks downloaded, byte for byte those of tarnel-forms --expand
//   --format anki for the same items.
// Usage: node practice_features.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { byRole, catchDownloads, launch, must, nextDownload, openPage, checks } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const F = await import(pathToFileURL(join(here, "../../web/fsrs/node_modules/ts-fsrs/dist/index.mjs")).href);
const [file, forms] = process.argv.slice(2);
const { check, sameJson: same, finish } = checks();
const run = (args, input) => spawnSync(forms, args, { input, maxBuffer: 1 << 28 });
const cli = (...args) => run(args).stdout.toString("utf8").trim();

const CE = "c\u0259\u0302";
const NGO = "\u014Bo\u0302";
const NU = "nu\u0302";
const NAE = "n\u00E6";
const TO = "to\u0302";
const textOf = (page, selector) => page.$eval(selector, (e) => e.textContent);
const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === "true");
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("tarnel-page")));
const key = (stem, a, p, x) => JSON.stringify(["build", stem, a, p, x]);
const hashOf = (stem, agents, patients, prefixes, stems = "builder") =>
  `#stem=${encodeURIComponent(stem)}&view=practice&drill=build&agents=${agents}&patients=${patients}&prefixes=${prefixes}&stems=${stems}&choice=0`;
// The question's stem, agent, patient and prefix, from its bold parts.
const asked = (page) => page.$$eval("#question b", (bs) => bs.map((b) => b.textContent));

// Download number `count` from 0, its bytes as they were saved.
async function downloadedBytes(page, count) {
  const d = await nextDownload(page, count);
  return { name: d.name, bytes: Buffer.from(d.base64, "base64") };
}

// ts-fsrs here, on cards as the page stores them (times as numbers).
const toCard = (s) => ({ ...s, due: new Date(s.due), last_review: s.last_review === null ? undefined : new Date(s.last_review) });
const fromCard = (c) => ({
  due: c.due.getTime(), stability: c.stability, difficulty: c.difficulty, elapsed_days: c.elapsed_days,
  scheduled_days: c.scheduled_days, learning_steps: c.learning_steps, reps: c.reps, lapses: c.lapses, state: c.state,
  last_review: c.last_review ? c.last_review.getTime() : null,
});
const scheduler = (retention) => F.fsrs(F.generatorParameters({ request_retention: retention }));
// The card after one answer at the time the page recorded it.
function expectedCard(before, rating, at, retention) {
  const card = before ? toCard(before) : F.createEmptyCard(new Date(at));
  return fromCard(scheduler(retention).next(card, new Date(at), rating).card);
}
const DAY = 24 * 60 * 60 * 1000;

const { browser, close } = await launch();
try {
  const { page, refused, errors } = await openPage(browser, file, { viewport: { width: 1100, height: 900 }, init: catchDownloads });
  let downloads = 0;
  // The page on `hash` with `storeValue` stored (null: nothing).
  async function load(hash, storeValue) {
    await page.goto(page.url().split("#")[0] + hash, { waitUntil: "load" });
    await page.evaluate((v) => {
      localStorage.clear();
      if (v !== null) localStorage.setItem("tarnel-page", v);
    }, storeValue);
    await page.reload({ waitUntil: "load" });
    await ready(page);
  }
  async function openChoices() {
    await page.evaluate(() => { document.getElementById("practice-choices").open = true; });
  }
  async function answer(text) {
    const box = await must(page, "textbox", "Your answer");
    await box.evaluate((e) => { e.value = ""; });
    await box.focus();
    await page.keyboard.type(text);
    await (await must(page, "button", "Check")).click();
    return textOf(page, "#feedback");
  }
  const next = async () => (await must(page, "button", "Next")).click();

  // ---- FSRS: due items most overdue first; retention; a reload -------------
  // Three items of ta without prefix, each in review after two right
  // answers, made here by ts-fsrs: due 3, 1 and 2 weeks ago.
  const now = Date.now();
  const items = [[0, 4], [7, 0], [7, 4]];
  const overdue = [21, 7, 14];
  const seeded = {};
  items.forEach(([a, p], i) => {
    const t0 = now - overdue[i] * DAY - 20 * DAY;
    let card = F.createEmptyCard(new Date(t0));
    card = scheduler(0.9).next(card, new Date(t0), F.Rating.Good).card;
    card = scheduler(0.9).next(card, new Date(t0 + 10 * 60 * 1000), F.Rating.Good).card;
    const c = fromCard(card);
    c.due = now - overdue[i] * DAY;
    seeded[key("ta", a, p, 0)] = { card: c, due: c.due, right: 2, wrong: 0 };
  });
  check(Object.values(seeded).every((i) => i.card.state === F.State.Review), "the seeded items are in review");
  const settings = {
    drill: "build", agents: [0, 7], patients: [0, 4], prefixes: [0], stems: "builder", choice: false, classroom: false,
    prefixCount: 8, features: [], retention: 0.9, strict: false,
  };
  const v2 = { version: 2, settings, score: { right: 6, asked: 6 }, history: [], items: seeded, stems: "" };
  await load(hashOf("ta", "1,8", "1,5", "1"), JSON.stringify(v2));
  same(await page.$eval("#store-notice", (e) => (e.hidden ? "" : e.textContent)), "", "no notice for the current version");
  await openChoices();
  const retention = await must(page, "spinbutton", "Desired retention");
  same(await retention.evaluate((e) => e.value), "0.9", "desired retention at first");
  for (const [typed, note, kept] of [["1.5", "Desired retention is a number from 0.7 to 0.99: it stays 0.9.", 0.9], ["0.8", "", 0.8]]) {
    await retention.evaluate((e) => { e.value = ""; });
    await retention.type(typed);
    await retention.evaluate((e) => e.dispatchEvent(new Event("change")));
    same([await textOf(page, "#retention-note"), (await stored(page)).settings.retention], [note, kept], `desired retention ${typed}`);
  }
  const order = [0, 2, 1]; // by due: 21, 14, 7 days ago
  const grades = [["right", F.Rating.Good], ["wrong", F.Rating.Again], ["right", F.Rating.Good]];
  const rightOf = (a, p) => cli("ta", String(a + 1), String(p + 1));
  for (let n = 0; n < 3; n++) {
    const [a, p] = items[order[n]];
    same(await asked(page), ["ta", a === 0 ? NGO : CE, p === 0 ? NGO : NU],
      `due item ${n + 1} asked in order of due`);
    const k = key("ta", a, p, 0);
    const before = (await stored(page)).items[k];
    await answer(grades[n][0] === "right" ? rightOf(a, p) : "x");
    const after = (await stored(page)).items[k];
    same(after.card, expectedCard(before.card, grades[n][1], after.card.last_review, 0.8), `item ${n + 1}'s card after ${grades[n][0]}, as ts-fsrs gives it at 0.8`);
    same([after.due, after.right, after.wrong], [after.card.due, 2 + (grades[n][0] === "right"), grades[n][0] === "right" ? 0 : 1], `item ${n + 1}'s due time and counts`);
    check(Math.abs(after.card.last_review - Date.now()) < 60000, `item ${n + 1} reviewed now`);
    await next();
  }
  // The retention is the one chosen: at 0.9 a right answer schedules further.
  const k1 = key("ta", ...items[0], 0);
  const at09 = expectedCard(seeded[k1].card, F.Rating.Good, now, 0.9);
  const at08 = expectedCard(seeded[k1].card, F.Rating.Good, now, 0.8);
  check(at08.scheduled_days > at09.scheduled_days, `a lower retention spaces reviews further (${at08.scheduled_days} > ${at09.scheduled_days} days)`);
  const kept = await stored(page);
  same(kept.items[k1].card.scheduled_days, at08.scheduled_days, "the first item spaced as at 0.8");
  await page.reload({ waitUntil: "load" });
  await ready(page);
  same(await stored(page), kept, "the stored state after a reload");
  same(await textOf(page, "#score"), "Score: 8 of 9", "the score after a reload");
  same(await page.$eval("#store-notice", (e) => (e.hidden ? "" : e.textContent)), "", "no notice after a reload");

  // ---- a store of the SM-2 version --------------------------------------------
  const K1 = key("ta", 0, 4, 0);
  const K2 = key("ta", 7, 0, 0);
  const t = now - 10 * DAY;
  const sm2 = {
    version: 1,
    settings: { drill: "build", agents: [0, 7], patients: [0, 4], prefixes: [0], stems: "builder", choice: false, classroom: false, prefixCount: 8 },
    score: { right: 4, asked: 5 },
    history: [{ k: K1, ok: true, at: t }, { k: "not a key", ok: true, at: t }, { k: K1, ok: false, at: t + DAY }, { k: K1, ok: true, at: t + 2 * DAY }],
    items: {
      [K1]: { n: 1, ef: 2.18, interval: 1, due: now + 3 * 60 * 60 * 1000, right: 2, wrong: 1 },
      [K2]: { n: 2, ef: 2.5, interval: 6, due: now + 5 * DAY, right: 2, wrong: 0 },
    },
    stems: "",
  };
  await load(hashOf("ta", "1,8", "1,5", "1"), JSON.stringify(sm2));
  same(await page.$eval("#store-notice", (e) => (e.hidden ? "" : e.textContent)),
    "Your review schedule (2 items) was moved to the new scheduler, FSRS: each item keeps its due date, and its answers so far set its new schedule. Nothing was lost.",
    "the notice of the move");
  const moved = await stored(page);
  same([moved.version, moved.score, moved.history.length, moved.settings.agents, moved.settings.retention, moved.settings.strict, moved.settings.features],
    [2, sm2.score, 4, [0, 7], 0.9, false, []], "the store moved: score, history and settings kept, the new settings at their defaults");
  // K1's answers replayed through FSRS, then its due time kept.
  let replay = null;
  for (const [ok, at] of [[true, t], [false, t + DAY], [true, t + 2 * DAY]]) replay = expectedCard(replay, ok ? F.Rating.Good : F.Rating.Again, at, 0.9);
  same(moved.items[K1], { card: { ...replay, due: sm2.items[K1].due }, due: sm2.items[K1].due, right: 2, wrong: 1 }, "an item with its answers in the history");
  const c2 = moved.items[K2].card;
  same([moved.items[K2].due, moved.items[K2].right, moved.items[K2].wrong, c2.due, c2.state, c2.stability, c2.difficulty, c2.reps, c2.scheduled_days],
    [sm2.items[K2].due, 2, 0, sm2.items[K2].due, F.State.Review, 6, 5, 2, 6], "an item whose answers left the history, seeded from its SM-2 state");
  same(await page.evaluate(() => Array.from(document.querySelectorAll("#progress table tr"), (r) => Array.from(r.cells, (c) => c.textContent))),
    [["", NGO, NU], ["\u014Bo\u0302", "", "2/3"], [CE, "2/2", ""]], "progress kept");
  await page.reload({ waitUntil: "load" });
  await ready(page);
  same([await page.$eval("#store-notice", (e) => e.hidden), await stored(page)], [true, moved], "moved once: no notice and the same store after a reload");

  // ---- almost right ----------------------------------------------------------
  // tô, cə̂ acting on cə̂ with næ: nutô, written with o and U+0302.
  const form = cli(TO, CE, CE, NAE);
  same(form, "nuto\u0302", "the form with a circumflex");
  const [morphs, gloss] = cli("--segment", TO, CE, CE, NAE).split("\n").slice(1);
  await load(hashOf(TO, "8", "8", "3"), null);
  await openChoices();
  const strict = await must(page, "checkbox", "Strict marks: a missing or precomposed circumflex counts as wrong");
  const K = key(TO, 7, 7, 2);
  const P_TO = "nut\u00F4";
  for (const [isStrict, typed, marked, why] of [
    [false, P_TO, ["\u00F4"], "\u00F4 (U+00F4) is one precomposed letter where the form writes o\u0302 (U+006F U+0302)"],
    [false, "nuto", ["o"], "the circumflex (U+0302) after o is missing"],
    [false, "nu\u0302to\u0302", ["u\u0302"], "the circumflex (U+0302) after u is not in the form"],
    [true, P_TO, ["\u00F4"], "\u00F4 (U+00F4) is one precomposed letter where the form writes o\u0302 (U+006F U+0302)"],
    [true, "nuto", ["o"], "the circumflex (U+0302) after o is missing"],
  ]) {
    if ((await strict.evaluate((e) => e.checked)) !== isStrict) {
      await strict.click();
      same((await stored(page)).settings.strict, isStrict, "strict marks kept");
    }
    const was = (await stored(page)) || { items: {}, score: { right: 0, asked: 0 } };
    const before = was.items[K];
    const score = was.score;
    const said = await answer(typed);
    const head = isStrict ? "Not quite" : "Almost right";
    const tail = isStrict ? "Marks are strict: a missing or precomposed circumflex counts as wrong."
      : "Counted as almost right (Hard): it comes back sooner than a right answer.";
    same(said, `${head}: the form is ${form} (${morphs}, ${gloss}).Your answer ${typed}: ${why}.${tail}`, `feedback for ${JSON.stringify(typed)}, strict ${isStrict}`);
    same(await page.$$eval("#feedback mark", (ms) => ms.map((m) => m.textContent)), marked, `the difference marked in ${JSON.stringify(typed)}`);
    const after = (await stored(page)).items[K];
    same(after.card, expectedCard(before && before.card, isStrict ? F.Rating.Again : F.Rating.Hard, after.card.last_review, 0.9),
      `${JSON.stringify(typed)} rated ${isStrict ? "Again" : "Hard"}`);
    same((await stored(page)).score, { right: score.right + (isStrict ? 0 : 1), asked: score.asked + 1 }, `the score after ${JSON.stringify(typed)}`);
    await next();
  }
  // Capitals and spaces stay as they were: not quite, with the reason.
  for (const typed of ["Nut\u00F4", "nu to\u0302"]) {
    if (await strict.evaluate((e) => e.checked)) await strict.click();
    const said = await answer(typed);
    check(said.startsWith(`Not quite. The form is ${form}`) && said.includes("Your answer differs only by"), `${JSON.stringify(typed)} not almost right: ${said}`);
    await next();
  }

  // ---- drills by feature -----------------------------------------------------
  await load(hashOf("ta", "1-13", "1-13", "1-8", "builtin"), null);
  await openChoices();
  const names = await page.evaluate(() => tarnel.featureNames);
  same(names, ["direct", "inverse", "third-on-third", "prefix", "no-prefix", "\u0259\u0263", "ending-\u014B", "ending-n", "ending-j", "no-ending"],
    "the features to choose, as the library names them");
  async function tick(wanted) {
    for (const name of names) {
      const box = await must(page, "checkbox", "feature " + name);
      if ((await box.evaluate((e) => e.checked)) !== wanted.includes(name)) await box.click();
    }
    same((await stored(page)).settings.features, wanted, `features kept: ${wanted}`);
  }
  for (const name of names) {
    await tick([name]);
    for (let n = 0; n < 4; n++) {
      const [stem, agent, patient, prefix = ""] = await asked(page);
      const said = cli("--features", stem, agent, patient, ...(prefix ? [prefix] : [])).split("\n")[1].split(" ");
      check(said.includes(name), `${name}: ${stem} ${agent} ${patient} ${prefix} has ${said}`);
      await answer("x");
      await next();
    }
  }
  for (const [wanted, hash] of [[["direct", "inverse"], null], [["prefix"], hashOf("ta", "1-13", "1-13", "1", "builtin")]]) {
    if (hash) {
      await page.goto(page.url().split("#")[0] + hash, { waitUntil: "load" });
      await page.reload({ waitUntil: "load" });
      await ready(page);
      await openChoices();
    }
    await tick(wanted);
    same(await textOf(page, "#question"),
      `No form of these choices has every feature ticked (${wanted.join(", ")}): untick a feature, or choose more agents, patients, prefixes or stems.`,
      `nothing to drill with ${wanted}`);
    await (await must(page, "button", "Download an Anki deck")).click();
    same(await textOf(page, "#anki-note"), "Nothing to put in a deck: no form of these choices has every feature ticked.", `no deck with ${wanted}`);
  }

  // ---- decks -----------------------------------------------------------------
  // The selection: kəɣ, every person, no prefix and næ, inverse forms only:
  // the lines of tarnel-forms --expand --format anki for these items.
  const KEG = "k\u0259\u0263";
  await load(hashOf(KEG, "1-13", "1-13", "1,3"), null);
  await openChoices();
  await tick(["inverse"]);
  await (await must(page, "button", "Download an Anki deck")).click();
  const deck = await downloadedBytes(page, downloads++);
  const whole = run(["--expand", "--format", "anki"], KEG + "\n").stdout.toString("utf8").split("\n");
  const header = whole.slice(0, 7);
  const kept2 = whole.slice(7).filter((line) => {
    const m = /^[^\t]*<br>agent ([^,\t]+), patient ([^,\t]+), (?:no prefix|prefix ([^\t]+))\t/.exec(line);
    if (!m || !["", NAE].includes(m[3] || "")) return false;
    return cli("--features", KEG, m[1], m[2], ...(m[3] ? [m[3]] : [])).split("\n")[1].split(" ").includes("inverse");
  });
  check(kept2.length > 20, `inverse forms of ${KEG} with or without næ: ${kept2.length}`);
  same(deck.name, "tarnel-practice-anki.txt", "the deck's file name");
  check(deck.bytes.equals(Buffer.from([...header, ...kept2, ""].join("\n"), "utf8")),
    `the selection's deck is tarnel-forms' lines for its items (${deck.bytes.length} bytes)`);
  same(await textOf(page, "#anki-note"), `Deck of ${kept2.length} notes made.`, "the deck's note");

  // A stem list with meanings: every form, byte for byte the command line's.
  const LIST = "ta\tsee <b>&</b>\nk\u0259\u0263\tgo out\nmo\n";
  await (await must(page, "tab", "What is this form?")).click();
  await page.evaluate(() => { document.getElementById("stem-list").open = true; });
  await (await must(page, "textbox", "Stems, one per line")).type(LIST.replace(/\n$/, ""));
  await page.waitForFunction(() => tarnelPage.analysis.list().stems().length === 3, { timeout: 60000 });
  await (await must(page, "tab", "Practice")).click();
  await (await must(page, "button", "Download an Anki deck of my stem list")).click();
  const listDeck = await downloadedBytes(page, downloads++);
  const want = run(["--expand", "--format", "anki"], LIST).stdout;
  same(listDeck.name, "tarnel-stems-anki.txt", "the list deck's file name");
  check(listDeck.bytes.equals(want), `the list's deck is tarnel-forms --expand --format anki's (${listDeck.bytes.length} and ${want.length} bytes)`);
  same(await textOf(page, "#anki-note"), "Deck of every form of 3 stems made.", "the list deck's note");

  same(refused, [], "requests made");
  same(errors, [], "errors in the page");
} finally {
  await close();
}
finish();
