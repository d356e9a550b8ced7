// The parity table through the page's JavaScript API (web/api.js, as the
// npm package's module, whose WebAssembly is linked from the page's objects
// with every call), in Node: its answers
// must be the command line's, byte for byte. A kind of case the API cannot
// answer fails.
// Usage: node page_face.mjs PAGE PACKAGE_DIR TARNEL_FORMS OUT_DIR (the page only
// for tests/web/run.sh, which skips when it was not built)
import { spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [, packageDir, forms, out] = process.argv.slice(2);
if (!packageDir || !forms || !out) {
  console.error("usage: node page_face.mjs PAGE PACKAGE_DIR TARNEL_FORMS OUT_DIR");
  process.exit(2);
}
const cases = join(here, "cases.tsv");
const stemsFile = join(here, "stems.txt");
const tarnel = await import(pathToFileURL(join(packageDir, "tarnel.js")).href);
await tarnel.ready;

const loaded = tarnel.StemList.fromText(readFileSync(stemsFile, "utf8"));
if (loaded.refused.length) throw new Error("stems.txt: " + JSON.stringify(loaded.refused));
const stems = loaded.list;

const NAMES = ["AGENT", "PATIENT", "PREFIX"];
const MENUS = ["argument", "argument", "prefix"];

function form(f, asTyped, segment) {
  const chosen = [];
  for (let i = 0; i < 3; i++) {
    const c = tarnel.choose(MENUS[i], f[i + 1], { asTyped, what: NAMES[i] });
    if (c.kind !== "choice") return `refused: ${c.text}\n`;
    chosen.push(c.text);
  }
  const r = tarnel.segment(f[0], ...chosen);
  if (r.kind === "error") return `error: ${r.text}\n`;
  let answer = `${r.kind}: ${r.text}\n`;
  if (segment && r.kind === "form") answer += `morphs: ${r.morphs}\ngloss: ${r.gloss}\n`;
  return answer;
}

function features(f) {
  const chosen = [];
  for (let i = 0; i < 3; i++) {
    const c = tarnel.choose(MENUS[i], f[i + 1], { what: NAMES[i] });
    if (c.kind !== "choice") return `refused: ${c.text}\n`;
    chosen.push(c.text);
  }
  const r = tarnel.features(f[0], ...chosen);
  if (r.kind === "error") return `error: ${r.text}\n`;
  if (r.kind !== "form") return form(f, false, false);
  return `form: ${r.text}\nfeatures: ${r.names.join(" ")}\nreason: ${r.reason}\n`;
}

function anki([stem, meaning, prefix, deck]) {
  const every = prefix === "*";
  const chosen = every ? "" : prefixChoice(prefix);
  if (chosen === null) return "refused\n";
  const r = tarnel.ankiDeck([{ stem, meaning }], { prefix: chosen, everyPrefix: every, deck });
  return r.kind === "text" ? r.text : `error: ${r.text}\n`;
}

function paradigm([stem, prefix, width, segment]) {
  const tsv = width === "tsv";
  const r = tarnel.paradigm(stem, prefix, { tsv, width: tsv ? 0 : Number(width), segment: segment === "1" });
  return r.kind === "text" ? r.text : `error: ${r.text}\n`;
}

// A prefix chosen as tarnel-forms --prefix reads it, or null when refused.
function prefixChoice(prefix) {
  const c = tarnel.choose("prefix", prefix, { what: "PREFIX" });
  return c.kind === "choice" ? c.text : null;
}

function expand([stem, meaning, prefix, segment]) {
  const every = prefix === "*";
  const chosen = every ? "" : prefixChoice(prefix);
  if (chosen === null) return "refused\n";
  const r = tarnel.expand(stem, { meaning, prefix: chosen, everyPrefix: every, segment: segment === "1" });
  return r.kind === "rows" ? r.text : `error: ${r.text}\n`;
}

// The readings as a person reads them, from the grouped readings' fields.
function analyse(word, listed) {
  const list = listed ? stems : null;
  const r = tarnel.analyse(word, list, { grouped: true });
  if (r.kind === "error") return `error: ${r.text}\n`;
  let answer = `person:\n${word}\n`;
  for (const x of r.readings) {
    answer += `  ${x.morphs}   ${x.gloss}\n      stem ${x.stemsText}, agent ${x.agentText}, patient ${x.patientText}, prefix ${x.prefixText}\n`;
  }
  if (r.readings.length === 0) answer += "  no reading\n";
  const tsv = tarnel.renderAnalysis(word, list, { tsv: true, segment: true });
  return answer + "tsv:\n" + (tsv.kind === "text" ? tsv.text : `error: ${tsv.text}\n`);
}

function text(line, listed) {
  const list = listed ? stems : null;
  const person = tarnel.renderText(line, list, { width: 60 });
  const tsv = tarnel.renderText(line, list, { format: "tsv", segment: true });
  const shown = (r) => (r.kind === "text" ? r.text : `error: ${r.text}\n`);
  return "interlinear:\n" + shown(person) + "tsv:\n" + shown(tsv);
}

// A line in a publishing format, with what opens and closes the output.
function formatted([format, line, translation, listed]) {
  const list = listed === "1" ? stems : null;
  const whole = translation === "" ? line : `${line}\t${translation}`;
  const r = tarnel.glossText(whole, list, { format, width: 60, translations: translation !== "" });
  return r.kind === "text" ? r.text : `error: ${r.text}\n`;
}

// The LIFT lexicon of the lift and speller kinds.
const lexicon = readFileSync(join(here, "..", "glossing", "lift", "lexicon.lift"), "utf8");

// The lexicon read with these choices, its refused entries, and a line.
function lift([language, glossLanguage, category, line]) {
  const read = tarnel.StemList.fromLift(lexicon, { language, glossLanguage, category });
  const r = tarnel.renderText(line, read.list, { width: 60 });
  read.list.free();
  return "refused:\n" + read.refused.map((x) => `line ${x.line}: ${x.reason}\n`).join("") +
    "interlinear:\n" + (r.kind === "text" ? r.text : `error: ${r.text}\n`);
}

// Every cell of the paradigm, one call a cell (agent and patient from 0).
function cells([stem, prefix]) {
  let answer = "";
  for (let agent = 0; agent < 13; agent++) {
    for (let patient = 0; patient < 13; patient++) {
      const c = tarnel.paradigmCell(stem, prefix, agent, patient);
      answer += `${agent + 1}\t${patient + 1}\t${c.kind}\t${c.text}`;
      answer += c.kind === "form" ? `\t${c.morphs}\t${c.gloss}\n` : "\n";
    }
  }
  return answer;
}

// A stem and its meaning given apart.
function stemEntry([stem, meaning]) {
  const list = new tarnel.StemList([]);
  const reason = list.addMeaning(stem, meaning);
  list.free();
  return reason === null ? "kept\n" : `refused: ${reason}\n`;
}

function stemLine([stem, meaning]) {
  const read = tarnel.StemList.fromText(meaning ? `${stem}\t${meaning}\n` : `${stem}\n`);
  read.list.free();
  return read.refused.length ? `refused: ${read.refused[0].reason}\n` : "kept\n";
}

function speller([from]) {
  const read = from === "lift" ? tarnel.StemList.fromLift(lexicon).list : stems;
  const r = tarnel.speller(read);
  if (read !== stems) read.free();
  return r.kind === "speller" ? `aff:\n${r.aff}dic:\n${r.dic}` : `error: ${r.text}\n`;
}

const answers = [];
const lacking = new Set();
for (const row of readFileSync(cases, "utf8").split("\n")) {
  if (row === "" || row.startsWith("#")) continue;
  const [id, kind, ...f] = row.split("\t");
  let result;
  if (kind === "form") result = form(f, false, false);
  else if (kind === "as_typed") result = form(f, true, false);
  else if (kind === "segment") result = form(f, false, true);
  else if (kind === "paradigm") result = paradigm(f);
  else if (kind === "expand") result = expand(f);
  else if (kind === "analyse") result = analyse(f[0], false);
  else if (kind === "analyse_list") result = analyse(f[0], true);
  else if (kind === "text") result = text(f[0], false);
  else if (kind === "text_list") result = text(f[0], true);
  else if (kind === "formatted") result = formatted(f);
  else if (kind === "features") result = features(f);
  else if (kind === "anki") result = anki(f);
  else if (kind === "lift") result = lift(f);
  else if (kind === "speller") result = speller(f);
  else if (kind === "stem_line") result = stemLine(f);
  else if (kind === "stem_entry") result = stemEntry(f);
  else if (kind === "cells") result = cells(f);
  else {
    lacking.add(kind);
    result = `the page's API cannot answer a case of kind ${kind}\n`;
  }
  answers.push(`=== ${id}\n${result}`);
}

mkdirSync(out, { recursive: true });
const mine = answers.join("");
writeFileSync(join(out, "page.txt"), mine);
const made = spawnSync(join(here, "cli_face.sh"), [forms, cases, stemsFile], { encoding: "utf8", maxBuffer: 1 << 28 });
if (made.status !== 0) {
  console.error("page_face: the command line's answers could not be made\n" + made.stderr);
  process.exit(1);
}
writeFileSync(join(out, "expected-page.txt"), made.stdout);
let failures = 0;
if (lacking.size) {
  console.error(`page_face: the page's API lacks the kinds ${[...lacking].join(", ")}`);
  failures++;
}
const expected = made.stdout.split(/^(?==== )/m);
const got = mine.split(/^(?==== )/m);
if (expected.length !== got.length) {
  console.error(`page_face: ${got.length} answers, the command line gave ${expected.length}`);
  failures++;
}
for (let i = 0; i < Math.min(expected.length, got.length); i++) {
  if (expected[i] !== got[i]) {
    console.error(`page_face: differs from the command line:\n--- command line\n${expected[i].slice(0, 1500)}\n--- page\n${got[i].slice(0, 1500)}`);
    failures++;
  }
}
if (failures) process.exit(1);
console.log(`page_face: ${got.length} cases, the page's API agrees with the command line`);
