// The JavaScript API (web/api.js, as the npm package's module) in Node, by
// tables of cases: argument checks, stem lists and their reuse, the bounds
// on texts, the buffers around their first size, and a fresh engine after
// one that stopped in the middle of a call.
// The module's exports are wrapped before the API sees them, so that every
// allocation it makes in the module is counted, and the memory's growth can
// be made to fail as running out of memory would.
// Usage: node api_cases.mjs PAGE PACKAGE_DIR TARNEL_FORMS (the page only for
// run.sh, which skips when it was not built)
import { spawnSync } from "node:child_process";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { checks } from "./browser.mjs";

const [, packageDir, forms] = process.argv.slice(2);
const { fail, finish } = checks({ failed: "failures" });
const show = (v) => {
  const text = JSON.stringify(v, (k, x) => (typeof x === "string" && x.length > 80 ? x.slice(0, 40) + `…(${x.length})` : x));
  return text.length > 400 ? text.slice(0, 400) + "…" : text;
};

// ---- the module, watched -------------------------------------------------------
const counts = { malloc: 0, tarnel_stems_new: 0, tarnel_stems_add: 0, tarnel_stems_free: 0, sbrk: 0, tarnel_form_build: 0, tarnel_form_segment: 0 };
// While set, the builds say their output did not fit, however large it is.
let noRoom = 0;
// The exports named here fail (give 0, as a failed allocation does).
const failing = new Set();
let memory = null;
let ceiling = Infinity; // bytes of memory past which the engine is made to stop
let instances = 0;
function watch(instance) {
  instances++;
  const real = instance.exports;
  memory = real.memory;
  const exports = {};
  for (const [name, value] of Object.entries(real)) {
    exports[name] = name in counts && typeof value === "function"
      ? (...args) => {
        counts[name]++;
        if (failing.has(name)) return 0;
        if (noRoom && (name === "tarnel_form_build" || name === "tarnel_form_segment") && noRoom++ < 100) return -2;
        return value(...args);
      }
      : value;
  }
  // Growing the memory from JavaScript fails past the ceiling, as it does
  // at the module's largest size.
  const grown = real.memory;
  exports.memory = {
    get buffer() { return grown.buffer; },
    grow(pages) {
      if (grown.buffer.byteLength + pages * 65536 > ceiling) throw new RangeError("WebAssembly.Memory.grow(): Maximum memory size exceeded");
      return grown.grow(pages);
    },
  };
  return { exports };
}
const realInstantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async (bytes, imports) => {
  const growth = imports.env.emscripten_notify_memory_growth;
  imports.env.emscripten_notify_memory_growth = (...args) => {
    if (memory && memory.buffer.byteLength > ceiling) throw new WebAssembly.RuntimeError("unreachable");
    return growth(...args);
  };
  const { module, instance } = await realInstantiate(bytes, imports);
  return { module, instance: watch(instance) };
};
const RealInstance = WebAssembly.Instance;
WebAssembly.Instance = function Instance(module, imports) {
  return watch(new RealInstance(module, imports));
};
const allocations = () => counts.malloc + counts.tarnel_stems_new + counts.tarnel_stems_add;
const stemsOf = (outcome) => outcome.readings.map((r) => r.stem).join(",");

const tarnel = await import(pathToFileURL(join(packageDir, "tarnel.js")).href);

// Before `ready`, every call throws and says what to do.
for (const [name, call] of [
  ["build", () => tarnel.build("ta", "ŋô", "cə̂")],
  ["analyse", () => tarnel.analyse("nutɑŋ")],
  ["StemList", () => new tarnel.StemList(["ta"])],
]) {
  try {
    call();
    fail(`${name} before ready did not throw`);
  } catch (e) {
    if (e.message !== "tarnel: await tarnel.ready first") fail(`${name} before ready: ${e.message}`);
  }
}
const api = await tarnel.ready;
if (api !== tarnel.default) fail("ready does not resolve to the default export");
const A = tarnel.arguments;
const P = tarnel.prefixes;
if (A.length !== 13 || P.length !== 8 || P[0] !== "") fail(`menus: ${show([A, P])}`);

// ---- arguments that are not what they must be: a TypeError, nothing allocated --
const MAX_TEXT = 16 * 1024 * 1024;
const STEMS = "stems must be an array of strings or a stem list";
const typeCases = [
  [() => tarnel.build(undefined, A[7], A[0]), "stem must be a string, not undefined"],
  [() => tarnel.build(null, A[7], A[0]), "stem must be a string, not null"],
  [() => tarnel.build("ta", 8, A[0]), "agent must be a string, not number"],
  [() => tarnel.build("ta", A[7], ["ŋô"]), "patient must be a string, not an array"],
  [() => tarnel.build("ta", A[7], A[0], null), "prefix must be a string, not null"],
  [() => tarnel.build(new String("ta"), A[7], A[0]), "stem must be a string, not object"],
  [() => tarnel.build("ta"), "agent must be a string, not undefined"],
  [() => tarnel.segment("ta", A[7], A[0], 0), "prefix must be a string, not number"],
  [() => tarnel.segment(Symbol("ta"), A[7], A[0]), "stem must be a string, not symbol"],
  [() => tarnel.analyse(), "form must be a string, not undefined"],
  [() => tarnel.analyse(12), "form must be a string, not number"],
  [() => tarnel.analyse("nutɑŋ", "ta"), STEMS],
  [() => tarnel.analyse("nutɑŋ", 5), STEMS],
  [() => tarnel.analyse("nutɑŋ", {}), STEMS],
  [() => tarnel.analyse("nutɑŋ", new Set(["ta"])), STEMS],
  [() => tarnel.analyse("nutɑŋ", ["ta", 7]), STEMS],
  [() => tarnel.analyse("nutɑŋ", ["ta", null]), STEMS],
  [() => tarnel.analyse("nutɑŋ", false), STEMS],
  [() => new tarnel.StemList("ta"), "StemList takes an array (or another iterable) of strings, not string"],
  [() => new tarnel.StemList(5), "StemList takes an array (or another iterable) of strings, not number"],
  [() => new tarnel.StemList(null), "StemList takes an array (or another iterable) of strings, not null"],
  [() => new tarnel.StemList(["ta", 1]), "stem 2 of the list must be a string, not number"],
  [() => new tarnel.StemList(["ta"]).add(undefined), "stem must be a string, not undefined"],
];
for (const [call, message] of typeCases) {
  const before = allocations();
  let thrown = null;
  try {
    call();
  } catch (e) {
    thrown = e;
  }
  const source = call.toString().slice(6);
  if (!(thrown instanceof TypeError)) fail(`${source}: ${thrown ? thrown.name + ": " + thrown.message : "no exception"}, want a TypeError`);
  else if (thrown.message !== message) fail(`${source}: "${thrown.message}", want "${message}"`);
  const made = allocations() - before;
  // The last case makes a list on purpose before add() fails.
  if (made !== 0 && !source.includes(".add(")) fail(`${source} allocated ${made} times in the module`);
}
// undefined (and null) stems are no list; an undefined prefix is none.
if (tarnel.build("ta", A[0], A[7], undefined).text !== tarnel.build("ta", A[0], A[7]).text) fail("an undefined prefix is not the default");
if (tarnel.analyse("nutɑŋ", null).readings.length !== tarnel.analyse("nutɑŋ").readings.length) fail("null stems are not no list");

// ---- an engine that stops in the middle of a call is replaced -----------------
// First, while the memory is small: the next growth of it stops the engine.
const name = (n) => { let t = ""; do { t += String.fromCharCode(97 + (n % 26)); n = Math.floor(n / 26); } while (n); return t; };
const kept = new tarnel.StemList(["ta"]);
const instancesBefore = instances;
ceiling = memory.buffer.byteLength; // the next growth of memory stops the engine
const stopped = tarnel.build("t".repeat(MAX_TEXT - 1) + "a", A[0], A[7]);
ceiling = Infinity;
if (show(stopped) !== show({ kind: "error", text: "Out of memory" })) fail(`a build that stopped: ${show(stopped)}`);
if (instances !== instancesBefore + 1) fail(`${instances - instancesBefore} new instances after the engine stopped, want 1`);
const again = tarnel.build("ta", A[0], A[7], P[2]);
const wantAgain = spawnSync(forms, ["ta", A[0], A[7], P[2]], { encoding: "utf8" }).stdout.trim();
if (again.text !== wantAgain) fail(`after a fresh engine: ${show(again)}, want ${wantAgain}`);
try {
  tarnel.analyse("nutɑŋ", kept);
  fail("a stem list of the stopped engine was used");
} catch (e) {
  if (e.message !== "tarnel: this stem list was lost when the engine ran out of memory; make it again") fail(`a lost list: ${e.message}`);
}
kept.free(); // nothing to give back, and no error
if (stemsOf(tarnel.analyse("nutɑŋ", ["tap"])) !== "tap,tap") fail("an array after a fresh engine");
// An analysis that stops gives the error with no readings.
ceiling = memory.buffer.byteLength;
const big = Array.from({ length: 300000 }, (_, i) => "t" + name(i));
const stoppedAnalysis = tarnel.analyse("nutɑŋ", big);
ceiling = Infinity;
if (show(stoppedAnalysis) !== show({ kind: "error", text: "Out of memory", readings: [] })) fail(`an analysis that stopped: ${show(stoppedAnalysis)}`);
if (stemsOf(tarnel.analyse("nutɑŋ", big)) === "") fail("the same array after a fresh engine gives no reading");

// ---- texts the module cannot take: an error result, nothing allocated ---------
const huge = "t".repeat(500_000_000);
const textCases = [
  [() => tarnel.build(huge, A[0], A[7]), "The stem is too long (over 16777216 bytes of UTF-8)"],
  [() => tarnel.build("ta", huge, A[7]), "The agent is too long (over 16777216 bytes of UTF-8)"],
  [() => tarnel.segment("ta", A[0], huge), "The patient is too long (over 16777216 bytes of UTF-8)"],
  [() => tarnel.build("ta", A[0], A[7], huge), "The prefix is too long (over 16777216 bytes of UTF-8)"],
  [() => tarnel.analyse(huge), "The form is too long (over 16777216 bytes of UTF-8)"],
  [() => tarnel.build("t\uD800a", A[0], A[7]), "The stem is not valid text (a lone surrogate)"],
  [() => tarnel.build("ta", A[0] + "\uDC00", A[7]), "The agent is not valid text (a lone surrogate)"],
  [() => tarnel.segment("ta", A[0], "\uD83D" + A[7]), "The patient is not valid text (a lone surrogate)"],
  [() => tarnel.build("ta", A[0], A[7], "n\u00E6\uDFFF"), "The prefix is not valid text (a lone surrogate)"],
  [() => tarnel.analyse("nut\uD800\u0251\u014B"), "The form is not valid text (a lone surrogate)"],
];
for (const [call, text] of textCases) {
  const before = allocations();
  const started = Date.now();
  const got = call();
  const source = call.toString().slice(6);
  const want = source.includes("analyse") ? { kind: "error", text, readings: [] } : { kind: "error", text };
  if (show(got) !== show(want)) fail(`${source}: ${show(got)}, want ${show(want)}`);
  if (allocations() !== before) fail(`${source} allocated in the module`);
  if (Date.now() - started > 20000) fail(`${source} took ${Date.now() - started} ms`);
}
// The bound is on UTF-8 bytes: exactly 16 MiB goes in, a byte more does not,
// also when the UTF-16 length is under the bound (two bytes a letter).
const atBound = [
  ["t".repeat(MAX_TEXT - 1) + "a", true],
  ["t".repeat(MAX_TEXT) + "a", false],
  ["\u0251".repeat(MAX_TEXT / 2), true],
  ["\u0251".repeat(MAX_TEXT / 2) + "a", false],
];
for (const [stem, fits] of atBound) {
  const got = tarnel.build(stem, A[0], A[7]);
  const tooLong = got.kind === "error" && got.text === "The stem is too long (over 16777216 bytes of UTF-8)";
  if (fits === tooLong || (fits && got.kind === "error")) fail(`a stem of ${stem.length} units: ${show(got)}`);
}

// ---- the buffers around their first size (256 bytes), and after a long text --
// Forms of every length from under to over the first buffer, in every
// output, against the command line.
const rows = [];
for (let n = 230; n < 275; n++) {
  rows.push(["t".repeat(n) + "a", A[0], A[7], ""]);
  rows.push(["\u0251".repeat(n >> 1) + "t", A[7], A[0], P[2]]);
  rows.push(["p" + "\u0259".repeat(n >> 1) + "\u0263", A[3], A[8], P[4]]);
}
rows.push(["t".repeat(1_000_000) + "a", A[0], A[7], ""]);
rows.push(["ta", A[0], A[7], P[2]], ["ta", A[7], A[0], ""]);
rows.push(["\u0251".repeat(200_000) + "t", A[7], A[0], P[2]]);
rows.push(["ta", A[0], A[7], P[2]]);
const batch = spawnSync(forms, ["--batch", "--as-typed", "--segment"], {
  input: rows.map((r) => r.join("\t")).join("\n") + "\n", encoding: "utf8", maxBuffer: 1 << 28,
});
const lines = batch.stdout.split("\n").slice(0, -1);
if (lines.length !== rows.length) fail(`tarnel-forms --batch gave ${lines.length} lines for ${rows.length} rows`);
let lengths = new Set();
for (let i = 0; i < Math.min(rows.length, lines.length); i++) {
  const [, , , , form, message, morphs, gloss] = lines[i].split("\t");
  // The outcome each of the command line's messages stands for.
  const kind = form !== "" ? "form" : { "Please enter a verb stem": "no stem", "Are you fucking kidding me?": "no pairing", "No form for this stem": "no form" }[message];
  const want = form !== "" ? { kind, text: form, morphs, gloss } : { kind, text: message, morphs: "", gloss: "" };
  const got = tarnel.segment(...rows[i]);
  if (show(got) !== show(want)) fail(`segment row ${i} (${rows[i][0].length} units): ${show(got)}, want ${show(want)}`);
  const built = tarnel.build(...rows[i]);
  if (built.kind !== want.kind || built.text !== want.text) fail(`build row ${i}: ${show(built)}, want ${show(want)}`);
  for (const t of [want.text, want.morphs, want.gloss]) lengths.add(Buffer.byteLength(t));
}
for (const n of [255, 256, 257]) if (!lengths.has(n)) fail(`no output of ${n} bytes in the buffer rows`);
// Past the size a buffer keeps after a call (4 MiB), and a short one after it.
const short = tarnel.segment("ta", A[0], A[7]);
for (const n of [6_000_000, 5_000_000]) {
  const long = tarnel.segment("t".repeat(n) + "a", A[0], A[7]);
  if (long.text !== "t".repeat(n - 1) + short.text || long.morphs !== "t".repeat(n - 1) + short.morphs ||
      long.gloss !== "t".repeat(n - 1) + short.gloss) fail(`a stem of ${n + 1} letters: ${show(long)}`);
  if (show(tarnel.segment("ta", A[0], A[7])) !== show(short)) fail(`after ${n + 1} letters: ${show(tarnel.segment("ta", A[0], A[7]))}`);
}

// An output the library says does not fit, though sized to the room it
// documents (TARNEL_ROOM), is an error at once: the call is never made again.
for (const call of [() => tarnel.build("ta", A[0], A[7]), () => tarnel.segment("ta", A[0], A[7])]) {
  const calls = counts.tarnel_form_build + counts.tarnel_form_segment;
  noRoom = 1;
  const got = call();
  noRoom = 0;
  const made = counts.tarnel_form_build + counts.tarnel_form_segment - calls;
  if (show(got) !== show({ kind: "error", text: "The form could not be built" }) || made !== 1) {
    fail(`${call.toString().slice(6)} with no room: ${show(got)} after ${made} calls, want an error after 1`);
  }
}

// An allocation that fails is an error result (or an Error where there is
// no result), and the next call works as before, with no fresh engine.
const instancesNow = instances;
const allocationCases = [
  ["malloc", () => tarnel.build("t".repeat(100_000) + "a", A[0], A[7]), { kind: "error", text: "Out of memory" }],
  ["malloc", () => tarnel.segment("ta", A[0], A[7], "k".repeat(200_000)), { kind: "error", text: "Out of memory" }],
  ["malloc", () => tarnel.analyse("nut\u0251\u014B" + "t".repeat(300_000)), { kind: "error", text: "Out of memory", readings: [] }],
  ["tarnel_stems_new", () => tarnel.analyse("nut\u0251\u014B", ["ta", "t\u0251p"]), { kind: "error", text: "Out of memory", readings: [] }],
  ["tarnel_stems_new", () => tarnel.analyse("nut\u0251\u014B", []), { kind: "error", text: "Out of memory", readings: [] }],
  ["tarnel_stems_new", () => { try { return new tarnel.StemList(["ta"]); } catch (e) { return e.message; } }, "tarnel: out of memory"],
];
for (const [name, call, want] of allocationCases) {
  failing.add(name);
  const got = call();
  failing.clear();
  if (show(got) !== show(want)) fail(`${call.toString().slice(6)} with ${name} failing: ${show(got)}, want ${show(want)}`);
  const after = tarnel.segment("ta", A[0], A[7], "k".repeat(300));
  if (!["form", "no stem", "no pairing", "no form"].includes(after.kind)) fail(`after ${name} failed: ${show(after)}`);
}
if (instances !== instancesNow) fail("a failed allocation made a fresh engine");

// Stems a little longer on every call: the input buffer at least doubles
// when it grows, so that it is made anew a few times, not once a call.
{
  const before = counts.malloc;
  for (let n = 1000; n < 1300; n++) tarnel.build("t".repeat(n) + "a", A[0], A[7]);
  const made = counts.malloc - before;
  if (made > 4) fail(`300 builds of longer stems each allocated ${made} times, want at most 4`);
}

// ---- stem lists ---------------------------------------------------------------
// An array is read afresh on every call: no answer from a list made before it changed.
const s = ["ta"];
const listCases = [
  [() => {}, "ta,ta"],
  [() => s.push("tap"), "ta,tap,ta,tap"],
  [() => { s[0] = "tɑp"; }, "tɑp,tap,tɑp,tap"],
  [() => s.splice(0, 2, "ta"), "ta,ta"],
  [() => { s.length = 0; }, ""],
  [() => s.push("ta", "ta"), "ta,ta"],
];
for (const [change, want] of listCases) {
  change();
  const got = stemsOf(tarnel.analyse("nutɑŋ", s));
  if (got !== want) fail(`after ${change.toString()}: stems ${got}, want ${want}`);
}
// The same stems again, in this array or a copy, make no new list.
let before = counts.tarnel_stems_new;
tarnel.analyse("nutɑŋ", s);
tarnel.analyse("nutɑŋ", s.slice());
if (counts.tarnel_stems_new !== before) fail("the same stems again made a new list");
// A list given back: every list made for an array is freed when the next replaces it.
before = { made: counts.tarnel_stems_new, freed: counts.tarnel_stems_free };
for (let i = 0; i < 20; i++) tarnel.analyse("nutɑŋ", ["ta", "t" + "a".repeat(i + 2)]);
if (counts.tarnel_stems_new - before.made !== 20 || counts.tarnel_stems_free - before.freed !== 20) {
  fail(`20 arrays: ${counts.tarnel_stems_new - before.made} lists made, ${counts.tarnel_stems_free - before.freed} freed`);
}

// StemList: made, grown, counted, used, freed.
const list = new tarnel.StemList(["ta", "tap", "ta"]);
if (list.size !== 2) fail(`StemList size ${list.size}, want 2`);
if (list.add("tɑp") !== list || list.size !== 3) fail("add does not give the list or count the stem");
if (stemsOf(tarnel.analyse("nutɑŋ", list)) !== "ta,tap,tɑp,ta,tap,tɑp") fail(`StemList readings: ${stemsOf(tarnel.analyse("nutɑŋ", list))}`);
if (stemsOf(tarnel.analyse("nutɑŋ", new tarnel.StemList(new Set(["tap"])))) !== "tap,tap") fail("a StemList from a Set");
before = counts.tarnel_stems_free;
list.free();
list.free();
if (counts.tarnel_stems_free - before !== 1) fail("free() did not free the list exactly once");
for (const [name, call] of [["analyse", () => tarnel.analyse("nutɑŋ", list)], ["size", () => list.size], ["add", () => list.add("ta")]]) {
  try {
    call();
    fail(`${name} of a freed list did not throw`);
  } catch (e) {
    if (e.message !== "tarnel: this stem list was freed") fail(`${name} of a freed list: ${e.message}`);
  }
}

// Stems a list cannot hold: a RangeError from a StemList, an error result
// from analyse, each with the same reason.
const longStem = "t".repeat(1024 * 1024) + "a";
const megabyteStem = "t".repeat(1024 * 1024 - 1) + "a";
const badLists = [
  [["ta", ""], "Stem 2 of the list is empty"],
  [["t\uDC00a"], "Stem 1 of the list is not valid text (a lone surrogate)"],
  [["ta", "tap", longStem], "Stem 3 of the list is too long (over 1048576 bytes of UTF-8)"],
  [["ta", "\u0251".repeat(512 * 1024) + "t"], "Stem 2 of the list is too long (over 1048576 bytes of UTF-8)"],
  [new Array(17).fill(megabyteStem), "The stem list is too long (over 16777216 bytes of UTF-8)"],
  [new Array(2_000_001).fill("ta"), "The stem list is too long (over 2000000 stems)"],
];
for (const [stems, reason] of badLists) {
  const name = `[${show(stems.slice(0, 3))}… ${stems.length}]`;
  before = { free: counts.tarnel_stems_free, lists: counts.tarnel_stems_new };
  const got = tarnel.analyse("nutɑŋ", stems);
  if (show(got) !== show({ kind: "error", text: reason, readings: [] })) fail(`analyse with ${name}: ${show(got)}`);
  try {
    new tarnel.StemList(stems);
    fail(`StemList(${name}) did not throw`);
  } catch (e) {
    if (!(e instanceof RangeError) || e.message !== reason) fail(`StemList(${name}): ${e.name}: ${e.message}`);
  }
  // Checked before anything goes in, or given back at once; the list made
  // for the array before is freed in their place.
  const kept = (counts.tarnel_stems_new - before.lists) - (counts.tarnel_stems_free - before.free);
  if (kept > 0) fail(`${kept} lists kept for ${name}`);
}
const one = new tarnel.StemList(["ta"]);
for (const [stem, reason] of [["", "The stem is empty"], ["a\uD800", "The stem is not valid text (a lone surrogate)"], [longStem, "The stem is too long (over 1048576 bytes of UTF-8)"]]) {
  try {
    one.add(stem);
    fail(`add(${show(stem)}) did not throw`);
  } catch (e) {
    if (!(e instanceof RangeError) || e.message !== reason) fail(`add(${show(stem)}): ${e.name}: ${e.message}`);
  }
}
if (one.size !== 1) fail(`a list after refused stems holds ${one.size}`);
// A stem exactly at the bound goes in.
if (one.add(megabyteStem).size !== 2) fail("a stem of exactly 1 MiB was not added");
one.free();

// ---- memory: lists for fresh arrays do not pile up ---------------------------
const grownBefore = memory.buffer.byteLength;
for (let round = 0; round < 30; round++) {
  const stems = Array.from({ length: 20000 }, (_, i) => "t" + name(round * 20000 + i));
  if (tarnel.analyse("nutɑŋ", stems).kind !== "readings") fail("an analysis of 20,000 stems failed");
}
if (memory.buffer.byteLength - grownBefore > 16 * 1024 * 1024) fail(`30 lists of 20,000 stems grew the memory by ${memory.buffer.byteLength - grownBefore} bytes`);

finish(`passed: ${typeCases.length} argument cases, ${textCases.length + atBound.length} text cases, ${rows.length} buffer rows, ${allocationCases.length} failed allocations, ${listCases.length + badLists.length} list cases`);
