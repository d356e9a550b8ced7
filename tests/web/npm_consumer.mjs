// A program that installed the npm package `tarnel` and imports it by name:
// its package.json, its exports against its declarations, and its forms,
// messages and readings against tarnel-forms on a generated table.
// Copied into the folder where the package was installed and run there.
// Usage: node npm_consumer.mjs TARNEL_FORMS PROJECT_VERSION
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import tarnel, * as exported from "tarnel";

const [forms, projectVersion] = process.argv.slice(2);
let failures = 0;
const fail = (message) => {
  console.error("FAIL: " + message);
  failures++;
};
const run = (args, input) => {
  const result = spawnSync(forms, args, { input, encoding: "utf8", maxBuffer: 1 << 28 });
  if (result.error) throw result.error;
  return result.stdout;
};

// ---- the package itself --------------------------------------------------------
const require = createRequire(import.meta.url);
const manifestPath = require.resolve("tarnel/package.json");
const manifest = JSON.parse(readFileSync(manifestPath, "utf8"));
const parts = projectVersion.split(".");
while (parts.length < 3) parts.push("0");
const checks = [
  ["name", manifest.name, "tarnel"],
  ["version", manifest.version, parts.join(".")],
  ["license", manifest.license, "MIT"],
  ["type", manifest.type, "module"],
  ["types", manifest.types, "./tarnel.d.ts"],
  ["exports", JSON.stringify(manifest.exports["."]), JSON.stringify({ types: "./tarnel.d.ts", default: "./tarnel.js" })],
  ["files", JSON.stringify(manifest.files), JSON.stringify(["tarnel.js", "tarnel.d.ts"])],
  ["dependencies", JSON.stringify([manifest.dependencies, manifest.peerDependencies, manifest.optionalDependencies]), "[null,null,null]"],
];
for (const [field, got, want] of checks) if (got !== want) fail(`package.json ${field}: ${got}, want ${want}`);

// Every export is declared, and every declaration is exported.
const declarations = readFileSync(join(dirname(manifestPath), "tarnel.d.ts"), "utf8");
const declared = new Set();
for (const m of declarations.matchAll(/^export declare (?:const|let|function|class) ([A-Za-z_$][\w$]*)/gm)) declared.add(m[1]);
for (const m of declarations.matchAll(/^export \{ [\w$]+ as ([\w$]+) \};/gm)) declared.add(m[1]);
if (/^export default /m.test(declarations)) declared.add("default");
const names = Object.keys(exported).sort();
const wantNames = ["StemList", "analyse", "ankiDeck", "ankiNote", "arguments", "build", "choose", "default", "expand",
  "featureNames", "features", "glossText", "isLift", "paradigm", "paradigmCell", "prefixes", "ready", "renderAnalysis", "renderForm",
  "renderText", "segment", "speller", "textFormats", "version"];
if (JSON.stringify(names) !== JSON.stringify(wantNames)) fail(`exports: ${names}, want ${wantNames}`);
if (JSON.stringify([...declared].sort()) !== JSON.stringify(names)) fail(`declared: ${[...declared].sort()}, exported: ${names}`);

// ---- the engine ----------------------------------------------------------------
const api = await exported.ready;
if (api !== tarnel) fail("ready does not give the default export");
for (const name of ["build", "segment", "analyse", "StemList", "arguments", "prefixes", "version"]) {
  if (exported[name] !== tarnel[name]) fail(`the export ${name} is not the default export's`);
}
const cliVersion = run(["--version"]).trim().split(" ").pop();
if (exported.version !== cliVersion) fail(`version ${exported.version}, tarnel-forms --version ${cliVersion}`);

// The menus as the command line lists them.
const list = run(["--list"]).split("\n");
const split = list.findIndex((l) => l.startsWith("Orientational"));
const entry = (l) => l.match(/^\s+[0-9]+\s+(\S+)/);
const A = list.slice(0, split).map(entry).filter(Boolean).map((m) => m[1]);
const P = list.slice(split).map(entry).filter(Boolean).map((m) => (m[1] === "(none)" ? "" : m[1]));
if (JSON.stringify(A) !== JSON.stringify(exported.arguments)) fail(`arguments ${exported.arguments}, tarnel-forms --list ${A}`);
if (JSON.stringify(P) !== JSON.stringify(exported.prefixes)) fail(`prefixes ${exported.prefixes}, tarnel-forms --list ${P}`);

// A fixed pseudo-random table of rows, mostly the menus' texts.
let seed = 0x9e3779b9;
const random = () => {
  seed ^= seed << 13; seed >>>= 0;
  seed ^= seed >>> 17;
  seed ^= seed << 5; seed >>>= 0;
  return seed / 0x100000000;
};
const pick = (items) => items[Math.floor(random() * items.length)];
const consonants = ["t", "k", "p", "m", "n", "s", "l", "r", "h", "\u02B0", "\u0255", "\u014B", "\u03C7", "\u0281", "j", "w"];
const vowels = ["a", "e", "i", "o", "u", "\u00E6", "\u0251", "\u0259", "o\u0302", "\u00F4"];
const stemOf = () => {
  if (random() < 0.03) return "";
  let s = "";
  for (let n = 1 + Math.floor(random() * 5); n > 0; n--) s += random() < 0.55 ? pick(consonants) : pick(vowels);
  return s;
};
const rows = [];
for (const a of A) for (const p of A) rows.push(["ta", a, p, ""]);
while (rows.length < 6000) {
  rows.push([stemOf(), random() < 0.95 ? pick(A) : pick(["x", "", "\u014Bo"]), pick(A), random() < 0.5 ? "" : pick(P)]);
}
const lines = run(["--batch", "--as-typed", "--segment"], rows.map((r) => r.join("\t")).join("\n") + "\n").split("\n");
lines.pop();
if (lines.length !== rows.length) fail(`tarnel-forms --batch gave ${lines.length} lines for ${rows.length} rows`);
const kinds = { form: 0, message: 0, "no form": 0 };
const messages = new Set();
const builtForms = [];
let mismatches = 0;
for (let i = 0; i < Math.min(rows.length, lines.length); i++) {
  const [, , , , form, message, morphs, gloss] = lines[i].split("\t");
  // The outcome each of the command line's messages stands for.
  const kind = form !== "" ? "form" : { "Please enter a verb stem": "no stem", "Are you fucking kidding me?": "no pairing", "No form for this stem": "no form" }[message];
  const want = form !== "" ? { kind, text: form, morphs, gloss } : { kind, text: message, morphs: "", gloss: "" };
  const got = exported.segment(...rows[i]);
  const built = exported.build(...rows[i]);
  kinds[want.kind]++;
  if (want.kind !== "form") messages.add(want.text);
  else builtForms.push(form);
  if (JSON.stringify(got) !== JSON.stringify(want) || built.kind !== want.kind || built.text !== want.text) {
    if (++mismatches <= 5) fail(`row ${JSON.stringify(rows[i])}: ${JSON.stringify([built, got])}, want ${JSON.stringify(want)}`);
  }
}
for (const m of ["Please enter a verb stem", "Are you fucking kidding me?", "No form for this stem"]) {
  if (!messages.has(m)) fail(`the table never gives "${m}"`);
}
if (kinds.form < 3000) fail(`only ${kinds.form} rows give a form`);

// A lone surrogate has no UTF-8: an error, in each place.
const lone = [
  [exported.build("t\uD800a", A[0], A[7]), "The stem is not valid text (a lone surrogate)"],
  [exported.segment("ta", A[0] + "\uDC00", A[7]), "The agent is not valid text (a lone surrogate)"],
  [exported.build("ta", A[0], "\uD83D", P[2]), "The patient is not valid text (a lone surrogate)"],
  [exported.analyse("nut\uDBFF\u0251\u014B"), "The form is not valid text (a lone surrogate)"],
];
for (const [got, text] of lone) {
  if (got.kind !== "error" || got.text !== text) fail(`a lone surrogate: ${JSON.stringify(got)}, want ${text}`);
}

// ---- readings against --analyse --tsv --segment --------------------------------
// Forms the table built, and some it did not.
const analysed = [...new Set([...builtForms.slice(0, 1000), "nut\u0251\u014B", "n\u00E6nut\u0251\u014B", "ta", "\u0251\u014B", "x", "uuu"])];
const setOf = (column) => (column.startsWith("{") && column.endsWith("}") ? column.slice(1, -1).split(",") : [column]);
const rowsOf = (tsv) => {
  const out = new Map();
  for (const line of tsv.split("\n")) {
    if (line === "") continue;
    const [form, ...rest] = line.split("\t");
    if (!out.has(form)) out.set(form, []);
    out.get(form).push(rest);
  }
  return out;
};
const personsOf = (r) => r.gloss.split("-").pop() === `${r.agentPerson}>${r.patientPerson}`;

// Without a list: one row per reading, the sets as the command line gives
// them ("{∅,æ}": no prefix or æ).
const plain = rowsOf(run(["--analyse", "--tsv", "--segment", "--", ...analysed]));
let readingsSeen = 0;
for (const form of analysed) {
  const got = exported.analyse(form);
  const want = plain.get(form) || [];
  const mine = got.readings.map((r) => [r.stem, r.agents, r.patients, r.prefixes, r.morphs, r.gloss]);
  const theirs = want.map(([stem, agents, patients, prefixes, morphs, gloss]) => [stem, setOf(agents), setOf(patients), setOf(prefixes).map((x) => (x === "\u2205" ? "" : x)), morphs, gloss]);
  readingsSeen += mine.length;
  if (got.kind !== "readings" || JSON.stringify(mine) !== JSON.stringify(theirs)) {
    fail(`analyse ${form}: ${JSON.stringify(mine).slice(0, 300)}, want ${JSON.stringify(theirs).slice(0, 300)}`);
  }
  for (const r of got.readings) {
    if (r.exact !== !r.stem.includes("\u2026")) fail(`${form}: reading ${r.stem} exact ${r.exact}`);
    if (!personsOf(r)) fail(`${form}: persons ${r.agentPerson}>${r.patientPerson}, gloss ${r.gloss}`);
  }
}
if (readingsSeen < 1000) fail(`only ${readingsSeen} readings compared`);

// With a list: the command line writes a row per agent, patient and prefix.
const stems = [...new Set(rows.map((r) => r[0]).filter((s) => s !== ""))].slice(0, 300);
stems.push("ta", "t\u0251p");
const work = mkdtempSync(join(tmpdir(), "tarnel-npm-"));
try {
  writeFileSync(join(work, "stems.txt"), stems.join("\n") + "\n");
  const listed = rowsOf(run(["--analyse", "--tsv", "--segment", "--stems", join(work, "stems.txt"), "--", ...analysed]));
  const stemList = new exported.StemList(stems);
  let compared = 0;
  for (const form of analysed) {
    for (const given of [stemList, stems]) {
      const mine = [];
      for (const r of exported.analyse(form, given).readings) {
        for (const a of r.agents) for (const p of r.patients) for (const x of r.prefixes) mine.push([r.stem, a, p, x, r.morphs, r.gloss].join("\t"));
      }
      // A form with no reading in the list is a row of empty fields.
      const theirs = (listed.get(form) || []).filter((row) => row[0] !== "").map((row) => row.join("\t"));
      compared += theirs.length;
      if (JSON.stringify(mine.sort()) !== JSON.stringify(theirs.sort())) {
        fail(`analyse ${form} with a ${given === stems ? "array" : "StemList"}: ${mine.length} rows, want ${theirs.length}: ${JSON.stringify(mine.slice(0, 2))} / ${JSON.stringify(theirs.slice(0, 2))}`);
      }
    }
  }
  stemList.free();
  if (compared < 200) fail(`only ${compared} rows with a stem list compared`);
  console.log(`${rows.length} rows (${kinds.form} forms, ${kinds.message} messages), ${analysed.length} forms analysed: ${readingsSeen} readings, ${compared / 2} rows with a list`);
} finally {
  rmSync(work, { recursive: true, force: true });
}

if (failures) {
  console.error(`${failures} failures`);
  process.exit(1);
}
console.log("passed");
