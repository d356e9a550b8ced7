// The page's own modules (web/page/*.js) in Node, as tables of cases: link
// reading and writing, menu choices with their hints, key insertion, stem
// lists, the readings' summary, the diagnosis of practice answers, the
// review schedule (against ts-fsrs, which the page bundles) and the stored
// state. The engine is the page's own WebAssembly, run through web/api.js,
// so that diagnoses are real ones.
// Usage: node page_modules.mjs PAGE
import { readFileSync } from "node:fs";
import { gunzipSync } from "node:zlib";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import vm from "node:vm";

const web = join(dirname(fileURLToPath(import.meta.url)), "../../web");
const [pageFile] = process.argv.slice(2);
const page = readFileSync(pageFile, "utf8");
const wasm = page.match(/<script type="application\/octet-stream" id="tarnel-wasm">([^<]*)<\/script>/)[1];

const context = {
  TARNEL_WASM: wasm, TextEncoder, TextDecoder, URLSearchParams, WebAssembly, atob, Uint8Array, DataView,
  WeakMap, Map, Set, Error, Math, String, Number, Array, Object, JSON, console, Blob, Response, DecompressionStream, Date,
};
context.globalThis = context;
vm.createContext(context);
vm.runInContext(readFileSync(join(web, "api.js"), "utf8"), context);
// The page starts its API with a script of its own that waits for a paint;
// here it starts at once, from the page's module as the page carries it.
vm.runInContext("globalThis.tarnel = createTarnel(() => TARNEL_WASM, null);", context);
// The stem list reader the page's worker runs (page-worker.js).
vm.runInContext(readFileSync(join(web, "page-worker.js"), "utf8"), context);
// The scheduler the page bundles (ts-fsrs at the version of its lock file),
// here as the package's own UMD build, which names itself FSRS.
const fsrsFolder = join(web, "fsrs/node_modules/ts-fsrs/dist");
vm.runInContext(readFileSync(join(fsrsFolder, "index.umd.js"), "utf8"), context);
vm.runInContext("(globalThis.tarnelPage || (globalThis.tarnelPage = {})).fsrs = globalThis.FSRS;", context);
const F = await import(pathToFileURL(join(fsrsFolder, "index.mjs")).href);
for (const f of ["link", "stem_list", "readings", "diagnosis", "schedule", "store", "keys"]) {
  vm.runInContext(readFileSync(join(web, "page", f + ".js"), "utf8"), context);
}
const tarnel = await context.tarnel.ready;
const P = context.tarnelPage;
const menus = { arguments: [...tarnel.arguments], prefixes: [...tarnel.prefixes] };

let failures = 0;
let cases = 0;
const same = (got, want, what) => {
  cases++;
  const g = JSON.stringify(got);
  const w = JSON.stringify(want);
  if (g !== w) {
    failures++;
    console.error(`FAIL ${what}:\n  got  ${g}\n  want ${w}`);
  }
};
const plain = (x) => JSON.parse(JSON.stringify(x));

const NGO = "\u014Bo\u0302"; // ŋô, menu 1, decomposed as the menu has it
const NGO_PRE = "\u014B\u00F4"; // the same, typed with a precomposed ô
const CE = "c\u0259\u0302"; // cə̂, menu 8
const NAE = "n\u00E6";

// ---- links ----------------------------------------------------------------
// A link as the page reads it once its module is ready: the agent, patient
// and prefix chosen by the library (tarnel.choose), their notes first.
const link = (hash) => {
  const { choices, notes: readNotes, stem, ...read } = P.parseLink(hash, menus);
  const { notes, ...chosen } = P.chooseLinkFields(choices, menus, tarnel.choose);
  return plain({ notes: [...notes, ...readNotes], stem, ...chosen, ...read });
};
const choiceOf = (field, key = "agent") => {
  const r = link(`#${key}=${encodeURIComponent(field)}`);
  return r[key] !== undefined ? { text: r[key], notes: r.notes } : { notes: r.notes };
};
// The library's reasons, as tarnel-forms gives them (its hints included).
const HELP = " (see --list)";
const TYPED = " (see --list; --as-typed takes it as typed)";
const unused = (reason, key = "agent") => [`${reason}: the link's ${key} was not used.`];

// ---- menu choices in links: numbers, texts, the hint for a precomposed letter
for (const [field, key, want] of [
  [NGO, "agent", { text: NGO, notes: [] }],
  ["1", "agent", { text: NGO, notes: [] }],
  ["08", "agent", { text: CE, notes: [] }],
  ["13", "agent", { text: menus.arguments[12], notes: [] }],
  // Leading zeros are read past, as tarnel-forms reads them.
  ["0000013", "agent", { text: menus.arguments[12], notes: [] }],
  ["00000000000000000000000013", "agent", { text: menus.arguments[12], notes: [] }],
  ["0000014", "agent", { notes: unused("Agent number must be 1 to 13" + HELP + ", not 0000014") }],
  ["00", "agent", { notes: unused("Agent number must be 1 to 13" + HELP + ", not 00") }],
  ["14", "patient", { notes: unused("Patient number must be 1 to 13" + HELP + ", not 14", "patient") }],
  ["0", "agent", { notes: unused("Agent number must be 1 to 13" + HELP + ", not 0") }],
  ["99999999999", "agent", { notes: unused("Agent number must be 1 to 13" + HELP + ", not 99999999999") }],
  ["", "agent", { notes: unused("Agent is empty: give an argument form or its number" + HELP) }],
  ["", "prefix", { text: "", notes: [] }],
  ["3", "prefix", { text: NAE, notes: [] }],
  [NGO_PRE, "agent", { text: NGO, notes: [`Agent "${NGO_PRE}" (U+014B U+00F4) is not an argument form; did you mean 1, "${NGO}" (U+014B U+006F U+0302)?${TYPED} The link's agent is read as "${NGO}".`] }],
  ["xyz", "agent", { notes: unused('Agent "xyz" (U+0078 U+0079 U+007A) is not an argument form' + TYPED) }],
  ["abcdefghijklmn", "prefix", { notes: unused('Prefix "abcdefghijkl\u2026" (U+0061 U+0062 U+0063 U+0064 U+0065 U+0066 U+0067 U+0068 U+0069 U+006A U+006B U+006C \u2026) is not a prefix' + TYPED, "prefix") }],
]) {
  same(choiceOf(field, key), want, `the link's ${key} ${JSON.stringify(field)}`);
}
same(link("#stem=ta&agent=8&patient=1&prefix=3&view=analyse&form=nut%C9%91%C5%8B"),
  { notes: [], stem: "ta", agent: CE, patient: NGO, prefix: NAE, view: "analyse", form: "nut\u0251\u014B" }, "link with numbers");
same(link("#agent=" + encodeURIComponent(NGO_PRE)).agent, NGO, "a precomposed agent is read as the probable entry");
same(link("#agent=" + encodeURIComponent(NGO_PRE)).notes.length, 1, "and says so");
same(link("#agent=zz&prefix=9&view=nowhere"), {
  notes: [
    `Agent "zz" (U+007A U+007A) is not an argument form${TYPED}: the link's agent was not used.`,
    `Prefix number must be 1 to 8${HELP}, not 9: the link's prefix was not used.`,
    'The link\'s view "nowhere" is not one of paradigm, analyse, practice, gloss: it was not used.',
  ],
}, "unknown texts in a link are reported");
same(link("#agents=1-4,8&patients=&prefixes=1,3&drill=reverse&stems=list&choice=1&classroom=1"), {
  notes: [], drill: "reverse", stems: "list", agents: [0, 1, 2, 3, 7], patients: [], prefixes: [0, 2], choice: true, classroom: true,
}, "practice settings in a link");
same(link("#agents=0,3&prefixes=2-9&choice=yes").notes, [
  'The link\'s agents "0,3" is not a list of numbers 1 to 13 (as 1-4,8): "0" is not a number 1 to 13 or a range of them; it was not used.',
  'The link\'s prefixes "2-9" is not a list of numbers 1 to 8 (as 1-4,8): "2-9" is not a number 1 to 8 or a range of them; it was not used.',
  'The link\'s choice "yes" is not 0 or 1: it was not used.',
], "bad practice settings in a link");
// A range written backwards is named, never read as no persons; numbers
// with leading zeros are the numbers, as on the command line.
for (const [hash, want] of [
  ["#agents=5-3", { notes: ['The link\'s agents "5-3" is not a list of numbers 1 to 13 (as 1-4,8): the range 5-3 runs backwards (write 3-5); it was not used.'] }],
  ["#patients=1,13-12", { notes: ['The link\'s patients "1,13-12" is not a list of numbers 1 to 13 (as 1-4,8): the range 13-12 runs backwards (write 12-13); it was not used.'] }],
  ["#agents=3-3", { notes: [], agents: [2] }],
  ["#agents=1-2-3", { notes: ['The link\'s agents "1-2-3" is not a list of numbers 1 to 13 (as 1-4,8): "1-2-3" is not a number 1 to 13 or a range of them; it was not used.'] }],
  ["#agent=0000013&patient=08&prefix=003", { notes: [], agent: menus.arguments[12], patient: CE, prefix: NAE }],
  ["#agent=0000014", { notes: unused("Agent number must be 1 to 13" + HELP + ", not 0000014") }],
]) {
  same(link(hash), want, `the link ${hash}`);
}
for (const [indices, text] of [[[], ""], [[0], "1"], [[0, 1], "1,2"], [[0, 1, 2], "1-3"], [[0, 1, 2, 3, 7, 9, 10, 11, 12], "1-4,8,10-13"]]) {
  same(P.numberList(indices), text, `numberList(${JSON.stringify(indices)})`);
}
const state = {
  stem: "ta", agent: CE, patient: NGO, prefix: NAE, view: "practice", form: "n\u00E6t\u0251\u014B", classroom: true,
  practice: { drill: "reverse", agents: [0, 1, 2, 3], patients: [7], prefixes: [0, 2], stems: "builder", choice: true },
};
const written = P.writeLink(state);
same(written.includes("agents=1-4&"), true, `agents as a range in ${written}`);
const back = link(written);
same([back.stem, back.agent, back.patient, back.prefix, back.view, back.form, back.drill, back.agents, back.patients, back.prefixes, back.stems, back.choice, back.classroom, back.notes],
  ["ta", CE, NGO, NAE, "practice", "n\u00E6t\u0251\u014B", "reverse", [0, 1, 2, 3], [7], [0, 2], "builder", true, true, []], "a written link reads back");
same(link(P.writeLink({ ...state, stem: "t".repeat(P.MAX_LINK_STEM + 1) })).stem, undefined, "a stem too long for a link is left out");

// ---- key insertion ------------------------------------------------------------
for (const [value, start, end, dir, letter, want] of [
  ["ta", 1, 1, "none", "\u0263", { value: "t\u0263a", caret: 2 }],
  ["ta", 0, 2, "forward", "\u014B", { value: "ta\u014B", caret: 3 }],
  ["ta", 0, 2, "backward", "\u014B", { value: "\u014Bta", caret: 1 }],
  ["", 0, 0, "none", "\u0259", { value: "\u0259", caret: 1 }],
  ["ta", null, null, "none", "\u02B0", { value: "ta\u02B0", caret: 3 }],
]) {
  same(plain(P.insertion(value, start, end, dir, letter)), want, `insertion into ${JSON.stringify(value)} at ${start}-${end} ${dir}`);
}

// ---- stem lists, read by the library ----------------------------------------------
const list = (text) => {
  const l = P.readStemList(text, null);
  const out = { stems: l.stems, meanings: [...l.meanings], problems: l.problems };
  if (l.handle) l.handle.free();
  return out;
};
same(list("ta\ntap\tto tap\r\nmo\t  go  \n\n"), { stems: ["ta", "tap", "mo"], meanings: [["ta", ""], ["tap", "to tap"], ["mo", "go"]], problems: [] }, "stems with meanings, CRLF and spaces");
same(list("\tx\nta\ta\tb\nse\u001B]0;X\u0007e\nok\tgo\u0085\nta\n"), {
  stems: ["ta"], meanings: [["ta", ""]],
  problems: [
    "line 1: no stem before the TAB",
    "line 2: a meaning cannot hold a TAB: its rows would have more fields",
    "line 3: a stem cannot hold the control character U+001B (byte 3)",
    "line 4: a meaning cannot hold the control character U+0085 (byte 3)",
  ],
}, "lines refused with the library's reason each");
same(list("ta\tgo\nta\n").meanings, [["ta", "go"]], "a repeated stem keeps its meaning");
same(P.problemsNote(["line 1: a", "line 2: b", "line 3: c", "line 4: d"]), " 4 lines not used (line 1: a; line 2: b; line 3: c; \u2026).", "the note of refused lines");
same(P.textOfBytes(new TextEncoder().encode("ta\nm\u00E6\n")), "ta\nm\u00E6\n", "UTF-8 text is read");
same(P.textOfBytes(new Uint8Array([0x74, 0x61, 0xff, 0x0a])), null, "a file with a byte that is not UTF-8 is refused");
same(P.textOfBytes(new Uint8Array([0x74, 0x00, 0x61])), null, "a file with a NUL is refused");

// ---- the readings, grouped by the library, in words ---------------------------------
const meant = P.readStemList("ta\tgo\nto\nmo\n", null);
const grouped = tarnel.analyse("nut\u0251\u014B", meant.handle, { grouped: true }).readings;
same(grouped.map((r) => [r.morphs, r.gloss, r.stemsText]), [
  ["n-u-t-\u0251\u014B", "ORI-INV-STEM-3>1", "{ta (go),to}"],
  ["n-u-t-\u0251\u014B", "ORI-INV-STEM-2>1", "{ta (go),to}"],
], "readings of one shape are put together with STEM");
same(P.readingWho(grouped[0]), `stem {ta (go),to}, agent any 3rd person, patient ${NGO}, prefix {n\u00E6,n\u0259}`, "a reading in words, with a meaning");
same(tarnel.analyse("ta", meant.handle, { grouped: true }).readings.map((r) => [r.gloss, r.meaning]), [["go-3>3", "go"]], "a reading glossed by its stem's meaning");
meant.handle.free();
same(tarnel.analyse("nut\u0251\u014B", null, { grouped: true }).readings.length, 5, "without a list each reading stands alone");
for (const [count, withList, want] of [[0, false, "x: no reading"], [0, true, "x: no reading with a stem of the list"], [1, false, "x: 1 reading"], [3, true, "x: 3 readings"]]) {
  same(P.readingsHeading("x", count, withList), want, `heading for ${count}`);
}

// ---- diagnosis of practice answers ----------------------------------------------------------
const question = { stem: "ta", agent: CE, patient: NGO, prefix: "", ...tarnel.segment("ta", CE, NGO, "") };
const q2 = { stem: "ta", agent: CE, patient: NGO, prefix: NAE, ...tarnel.segment("ta", CE, NGO, NAE) };
const q3 = { stem: "k\u0251t\u0251", agent: NGO, patient: CE, prefix: "", ...tarnel.segment("k\u0251t\u0251", NGO, CE, "") };
const q4 = { ...q3, prefix: NAE, ...tarnel.segment("k\u0251t\u0251", NGO, CE, NAE) };
same([q3.text, q4.text], ["k\u0251t\u0251\u014B", "n\u00E6k\u0251t\u0251\u014B"], "the forms with two \u0251");
const diagnose = (answer, q = question) => plain(P.diagnose(answer, q, tarnel.analyse));
same(question.text, "ut\u0251\u014B", "the question's form");
for (const [answer, q, want] of [
  ["", question, { scored: false, text: "Type an answer first: an empty answer is not scored." }],
  ["   ", question, { scored: false, text: "Type an answer first: an empty answer is not scored." }],
  [" ut\u0251\u014B ", question, { scored: true, right: true, answer: "ut\u0251\u014B" }],
  ["ut \u0251\u014B", question, { scored: true, right: false, kind: "writing", answer: "ut \u0251\u014B", text: "Your answer differs only by spaces inside it." }],
  ["UT\u0251\u014B", question, { scored: true, right: false, kind: "writing", answer: "UT\u0251\u014B", text: "Your answer differs only by capitals: forms are written in small letters." }],
  ["utan", { ...question, text: "utan" }, { scored: true, right: true, answer: "utan" }],
  // a typed for ɑ, in every place it is meant (and ɑ for a the other way).
  ["kata\u014B", q3, { scored: true, right: false, kind: "writing", answer: "kata\u014B", text: "Your answer differs only by a (U+0061) where \u0251 (U+0251) is meant, or the other way round." }],
  ["n\u00E6k\u0251ta\u014B", q4, { scored: true, right: false, kind: "writing", answer: "n\u00E6k\u0251ta\u014B", text: "Your answer differs only by a (U+0061) where \u0251 (U+0251) is meant, or the other way round." }],
  ["n\u00E6t\u0251\u014B", q2, { scored: true, right: false, kind: "other", answer: "n\u00E6t\u0251\u014B", text: `n\u00E6t\u0251\u014B is ${NGO} acting on any 3rd person with n\u00E6; you were asked ${CE} acting on ${NGO} with n\u00E6.` }],
  ["nut\u0251\u014B", question, { scored: true, right: false, kind: "other", answer: "nut\u0251\u014B", text: `nut\u0251\u014B is any 3rd person acting on ${NGO} with {n\u00E6,n\u0259}, or any 2nd person acting on ${NGO} with {n\u00E6,n\u0259}; you were asked ${CE} acting on ${NGO}.` }],
  ["utxy", question, { scored: true, right: false, kind: "morphs", answer: "utxy", morphs: ["u", "t", "\u0251\u014B"], marked: 2 }],
  ["zut\u0251\u014B", question, { scored: true, right: false, kind: "morphs", answer: "zut\u0251\u014B", morphs: ["u", "t", "\u0251\u014B"], marked: 0 }],
]) {
  same(diagnose(answer, q), want, `diagnosis of ${JSON.stringify(answer)}`);
}
const pre = { stem: "po\u0302ta", agent: CE, patient: NGO, prefix: "", ...tarnel.segment("po\u0302ta", CE, NGO, "") };
same(diagnose(pre.text.normalize("NFC"), pre).kind, "almost", `a precomposed letter in ${pre.text}`);
// With capitals as well, the answer is written otherwise, as before.
const capital = diagnose(pre.text.normalize("NFC").toUpperCase(), pre);
same([capital.kind, capital.text.includes("capitals"), capital.text.includes("\u00D4 (U+00D4)"), capital.text.includes("U+004F U+0302")], ["writing", true, true, true],
  "a precomposed capital letter is named by its code points");

// ---- almost right: the circumflex, code point by code point --------------------------------
const O = "o\u0302";
for (const [answer, form, want] of [
  ["nut\u00F4", "nut" + O, [["precomposed", 3, "o", "\u00F4"]]],
  ["nuto", "nut" + O, [["missing", 4, "o", ""]]],
  ["nu\u0302t" + O, "nut" + O, [["extra", 2, "u", "\u0302"]]],
  ["n\u00FBt" + O, "nut" + O, [["extra", 1, "u", "\u00FB"]]],
  ["p\u00F4t\u0251", "p" + O + "t\u0251\u0302", [["precomposed", 1, "o", "\u00F4"], ["missing", 4, "\u0251", ""]]],
  ["\u0302nut" + O, "nut" + O, null], // a mark with no letter before it
  ["nut" + O, "nut" + O, null], // the same: right, not almost
  ["Nut\u00F4", "nut" + O, null], // capitals are another matter
  ["nut\u00F3", "nut" + O, null], // another mark
  ["nuta\u0302", "nut" + O, null], // another letter
  ["nut" + O + "x", "nut" + O, null],
]) {
  const got = P.circumflexDifferences(answer, form);
  same(got && got.map((d) => [d.kind, d.at, d.base, d.letter]), want, `circumflex differences of ${JSON.stringify(answer)} from ${JSON.stringify(form)}`);
}
same(P.circumflexDifferences("nut\u00F4", "nut" + O).map(P.circumflexWords),
  ["\u00F4 (U+00F4) is one precomposed letter where the form writes o\u0302 (U+006F U+0302)"], "a precomposed letter in words");
for (const [answer, morphs, want] of [["n\u00E6t\u0251\u014B", "n\u00E6-t-\u0251\u014B", 2], ["", "a-b", 0], ["ab", "a-b", 1], ["abc", "a-b", 1]]) {
  same(P.firstDifferentMorph(answer, morphs), want, `first different morph of ${answer} against ${morphs}`);
}
const reverseReadings = tarnel.analyse(question.text, ["ta"]).readings;
for (const [a, p, want] of [[CE, NGO, true], [menus.arguments[12], NGO, true], [NGO, CE, false], [menus.arguments[4], NGO, true], [CE, CE, false]]) {
  same(P.judgePairing(a, p, reverseReadings), want, `reverse drill: ${a} on ${p}`);
}

// ---- the review schedule (FSRS) -----------------------------------------------------------
// Right, almost and wrong answers as Good, Hard and Again, at the desired
// retention given: each step the card ts-fsrs itself gives.
const DAY = 86400000;
const stored = (c) => ({
  due: c.due.getTime(), stability: c.stability, difficulty: c.difficulty, elapsed_days: c.elapsed_days,
  scheduled_days: c.scheduled_days, learning_steps: c.learning_steps, reps: c.reps, lapses: c.lapses, state: c.state,
  last_review: c.last_review ? c.last_review.getTime() : null,
});
for (const retention of [0.9, 0.8]) {
  const f = F.fsrs(F.generatorParameters({ request_retention: retention }));
  let item = P.newItem();
  let card = null;
  let at = Date.UTC(2026, 0, 1);
  const counts = [0, 0];
  for (const [answer, rating] of [["right", F.Rating.Good], ["right", F.Rating.Good], ["almost", F.Rating.Hard], ["wrong", F.Rating.Again], ["right", F.Rating.Good]]) {
    item = plain(P.review(item, answer, at, retention));
    card = f.next(card || F.createEmptyCard(new Date(at)), new Date(at), rating).card;
    counts[answer === "wrong" ? 1 : 0]++;
    same(item, { card: stored(card), due: card.due.getTime(), right: counts[0], wrong: counts[1] }, `${answer} at ${retention}, ${new Date(at).toISOString()}`);
    at = item.due + DAY;
  }
}
// An item of the SM-2 version: its answers replayed, or seeded from its state.
{
  const old = { n: 2, ef: 2.5, interval: 6, due: 50 * DAY, right: 3, wrong: 1 };
  const f = F.fsrs(F.generatorParameters({ request_retention: 0.9 }));
  let card = F.createEmptyCard(new Date(DAY));
  for (const [at, rating] of [[DAY, F.Rating.Good], [3 * DAY, F.Rating.Again], [10 * DAY, F.Rating.Good]]) card = f.next(card, new Date(at), rating).card;
  same(plain(P.fromSM2(old, [{ ok: true, at: DAY }, { ok: false, at: 3 * DAY }, { ok: true, at: 10 * DAY }])),
    { card: { ...stored(card), due: 50 * DAY }, due: 50 * DAY, right: 3, wrong: 1 }, "an SM-2 item with its answers");
  same(plain(P.fromSM2(old, [])), {
    card: { due: 50 * DAY, stability: 6, elapsed_days: 0, difficulty: 5, scheduled_days: 6, learning_steps: 0, reps: 4, lapses: 0, state: F.State.Review, last_review: 44 * DAY },
    due: 50 * DAY, right: 3, wrong: 1,
  }, "an SM-2 item whose answers left the history");
  same(plain(P.fromSM2({ ...old, n: 0, ef: 1.3, interval: 1, due: 7 * DAY }, [])).card,
    { due: 7 * DAY, stability: 1, elapsed_days: 0, difficulty: 10, scheduled_days: 0, learning_steps: 0, reps: 4, lapses: 0, state: F.State.Relearning, last_review: 7 * DAY - 60000 },
    "an SM-2 item last answered wrong, at the easiness floor");
  same(plain(P.fromSM2({ n: 0, ef: 2.5, interval: 0, due: 0, right: 0, wrong: 0 }, [])), { card: null, due: 0, right: 0, wrong: 0 }, "an SM-2 item never answered");
}
same(plain(P.dueItems({ a: { due: 5 }, b: { due: 1 }, c: { due: 50 } }, 10)), ["b", "a"], "due items, most overdue first");

// ---- the stored state -------------------------------------------------------------------------
const fresh = P.emptyStore(13, 8);
const read = (raw, old = false) => { const r = P.readStore(raw, old, 13, 8); return [r.notice, JSON.stringify(r.store) === JSON.stringify(fresh) ? "fresh" : "kept"]; };
const damaged = "Your saved practice could not be read (it was damaged or changed by hand): it starts again from nothing.";
const older = "Your saved practice was from an older version of this page: it starts again from nothing.";
const good = { ...fresh, score: { right: 1, asked: 2 }, items: { k: { ...P.newItem(), wrong: 1 } } };
const { features, retention, strict, ...sm2Settings } = fresh.settings;
const sm2 = { ...good, version: 1, settings: sm2Settings, items: { k: { n: 0, ef: 2.3, interval: 1, due: 5, right: 1, wrong: 1 } } };
{
  const moved = P.readStore(JSON.stringify(sm2), false, 13, 8);
  same([moved.save, moved.store.version, plain(moved.store.settings), moved.store.items.k.due, moved.store.items.k.card.state],
    [true, 2, fresh.settings, 5, F.State.Relearning], "an SM-2 store moved: the new settings at their defaults, the due time kept");
  same(read(JSON.stringify(moved.store)), ["", "kept"], "a moved store read again");
}
for (const [raw, old, want] of [
  [null, false, ["", "fresh"]],
  [null, true, [older, "fresh"]],
  ["{not json", false, [damaged, "fresh"]],
  ["[]", false, [damaged, "fresh"]],
  [JSON.stringify({ version: 0 }), false, [older, "fresh"]],
  [JSON.stringify({ ...good, score: { right: 3, asked: 2 } }), false, [damaged, "fresh"]],
  [JSON.stringify({ ...good, settings: { ...fresh.settings, agents: [13] } }), false, [damaged, "fresh"]],
  [JSON.stringify({ ...good, items: { k: { n: -1 } } }), false, [damaged, "fresh"]],
  [JSON.stringify(good), false, ["", "kept"]],
  [JSON.stringify({ ...good, settings: { ...fresh.settings, retention: 1.5 } }), false, [damaged, "fresh"]],
  [JSON.stringify({ ...good, settings: { ...fresh.settings, features: [1] } }), false, [damaged, "fresh"]],
  [JSON.stringify({ ...good, items: { k: { ...P.newItem(), card: { due: 1 } } } }), false, [damaged, "fresh"]],
  // The SM-2 version's store is moved over; a damaged one is not.
  [JSON.stringify(sm2), false, ["Your review schedule (1 item) was moved to the new scheduler, FSRS: each item keeps its due date, and its answers so far set its new schedule. Nothing was lost.", "kept"]],
  [JSON.stringify({ ...sm2, items: { k: { n: 1 } } }), false, [damaged, "fresh"]],
]) {
  same(read(raw, old), want, `stored value ${String(raw).slice(0, 60)}`);
}

// ---- the page's own API against the page's own module ----------------------
// The page carries a module with only the C functions its scripts reach: its
// API script must call no other, and must leave out the calls that need one.
{
  const apiScript = page.match(/<script id="tarnel-api">([\s\S]*?)<\/script>/)[1];
  const called = [...new Set(apiScript.match(/\.tarnel_[a-z_]+/g).map((m) => m.slice(1)))].sort();
  const exported = new Set(WebAssembly.Module.exports(new WebAssembly.Module(gunzipSync(Buffer.from(wasm, "base64")))).map((e) => e.name));
  same(called.filter((name) => !exported.has(name)), [], "C functions the page's API calls that its module lacks");
  same(["tarnel_form_segment", "tarnel_text_render", "tarnel_menu_choose", "tarnel_menu_choose_number"].filter((name) => !called.includes(name)), [], "the API script's calls were found");
  for (const name of ["tarnel_paradigm_grid", "tarnel_analysis_render"]) {
    same(exported.has(name) || called.includes(name), false, `${name} in the page`);
  }
}

// The page shows the engine's messages and reasons as the library gives
// them: none of them is written in its scripts or markup (the module, which
// holds them, is carried gzipped).
{
  const outside = page.replace(/<script type="application\/octet-stream" id="tarnel-wasm">[^<]*<\/script>/, "");
  const messages = [tarnel.build("", CE, NGO).text, tarnel.build("ta", NGO, NGO).text, tarnel.build("tk", NGO, CE).text];
  same([tarnel.build("", CE, NGO).kind, tarnel.build("ta", NGO, NGO).kind, tarnel.build("tk", NGO, CE).kind], ["no stem", "no pairing", "no form"], "the outcomes of the three messages");
  const reason = tarnel.choose("argument", "xyz", { what: "Agent" }).text;
  const fragments = [reason.slice(reason.indexOf(") is not")), "number must be", "did you mean"];
  same([...messages, ...fragments].filter((m) => outside.includes(m)), [], "engine texts written in the page outside its module");
}

console.log(`${cases} cases`);
if (failures) {
  console.error(`${failures} cases failed`);
  process.exit(1);
}
console.log("passed");
