// The JavaScript API's calls over the rest of the library (choices, the
// paradigm, expansion, stem lists by line, renderings of analyses and of
// running text, LaTeX of one form), as the npm package's module in Node, by
// tables of cases: a wrong type throws a TypeError, a text the library
// refuses gives kind "error" with its reason, outputs longer than the first
// buffers come whole, and every answer is tarnel-forms's own.
// Usage: node api_library_cases.mjs PAGE PACKAGE_DIR TARNEL_FORMS (the page
// only for run.sh, which skips when it was not built)
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { checks } from "./browser.mjs";

const [, packageDir, forms] = process.argv.slice(2);
const { fail, finish } = checks({ passed: "api_library_cases: every case passed", failed: "failure(s)" });
const show = (v) => JSON.stringify(v).slice(0, 300);
const same = (got, want, what) => { if (got !== want) fail(`${what}: got ${show(got)}, want ${show(want)}`); };
const cli = (args, input) => spawnSync(forms, args, { encoding: "utf8", input, maxBuffer: 1 << 26 });

const tarnel = await import(pathToFileURL(join(packageDir, "tarnel.js")).href);
await tarnel.ready;
const { StemList } = tarnel;

// ---- wrong types throw TypeError --------------------------------------------------
const list = new StemList(["ta"]);
const throwing = [
  ["choose with an unknown menu", () => tarnel.choose("person", "1")],
  ["choose with an object", () => tarnel.choose("argument", {})],
  ["choose with a fraction", () => tarnel.choose("argument", 1.5)],
  ["choose with options not an object", () => tarnel.choose("argument", "1", "AGENT")],
  ["choose with asTyped not a boolean", () => tarnel.choose("argument", "1", { asTyped: 1 })],
  ["paradigm of a number", () => tarnel.paradigm(12)],
  ["paradigm with a negative width", () => tarnel.paradigm("ta", "", { width: -1 })],
  ["paradigmCell with a text position", () => tarnel.paradigmCell("ta", "", "0", 0)],
  ["paradigmCell with a fraction", () => tarnel.paradigmCell("ta", "", 0, 0.5)],
  ["expand of null", () => tarnel.expand(null)],
  ["expand with a numeric meaning", () => tarnel.expand("ta", { meaning: 3 })],
  ["expand with segment a text", () => tarnel.expand("ta", { segment: "yes" })],
  ["renderAnalysis with stems a text", () => tarnel.renderAnalysis("kun", "ta")],
  ["renderText of an array", () => tarnel.renderText(["kun"])],
  ["renderText with a numeric translation", () => tarnel.renderText("kun", null, { translation: 1 })],
  ["glossText with an unknown format", () => tarnel.glossText("kun", null, { format: "pdf" })],
  ["glossText with a line number", () => tarnel.glossText("kun", null, { width: "80" })],
  ["renderForm in an unknown style", () => tarnel.renderForm("tex", "ta", "1", "8")],
  ["renderForm without a patient", () => tarnel.renderForm("gb4e", "ta", "1")],
  ["analyse with options a text", () => tarnel.analyse("kun", null, "grouped")],
  ["addLine of a number", () => list.addLine(1)],
  ["addMeaning with a numeric meaning", () => list.addMeaning("ta", 2)],
  ["fromText of null", () => StemList.fromText(null)],
];
for (const [what, call] of throwing) {
  try {
    call();
    fail(`${what}: no TypeError`);
  } catch (e) {
    if (!(e instanceof TypeError)) fail(`${what}: ${e}`);
  }
}

// ---- texts refused: kind "error" with the reason ------------------------------------
const LONE = "ta\uD800";
const erring = [
  ["choose a lone surrogate", () => tarnel.choose("argument", LONE), "The field is not valid text (a lone surrogate)"],
  ["paradigm of no stem", () => tarnel.paradigm(""), "The stem is empty"],
  ["paradigm of a lone surrogate", () => tarnel.paradigm(LONE), "The stem is not valid text (a lone surrogate)"],
  ["paradigmCell past the menu", () => tarnel.paradigmCell("ta", "", 13, 0), "A menu position is from 0 to 12"],
  ["expand a stem with a control character", () => tarnel.expand("t\u0001a"), null],
  ["expand a lone surrogate", () => tarnel.expand(LONE), "The stem is not valid text (a lone surrogate)"],
  ["renderAnalysis of a form with a TAB", () => tarnel.renderAnalysis("ku\tn"), "The form could not be used"],
  ["renderText of two lines", () => tarnel.renderText("kun\nkun"), "The line could not be used"],
  ["glossText of a lone surrogate", () => tarnel.glossText(LONE), "The text is not valid text (a lone surrogate)"],
];
for (const [what, call, text] of erring) {
  const r = call();
  if (r.kind !== "error" || typeof r.text !== "string" || r.text === "") fail(`${what}: ${show(r)}`);
  else if (text !== null) same(r.text, text, what);
}
// The library's own reason for a refused stem, as tarnel-forms --expand gives it.
const refusedStem = cli(["--expand"], "t\u0001a\n");
const expandReason = tarnel.expand("t\u0001a").text;
if (!refusedStem.stderr.includes(expandReason)) fail(`the reason of a refused stem: ${show(expandReason)} not in ${show(refusedStem.stderr)}`);

// ---- choices, as tarnel-forms reads them ---------------------------------------------------
same(show(tarnel.choose("argument", "8")), show({ kind: "choice", text: "c\u0259\u0302", position: 7, byNumber: true }), "an argument by its number as text");
same(show(tarnel.choose("argument", 8)), show(tarnel.choose("argument", "8")), "an argument by a number");
same(show(tarnel.choose("prefix", "")), show({ kind: "choice", text: "", position: 0, byNumber: false }), "no prefix");
same(show(tarnel.choose("argument", "xyz", { asTyped: true })), show({ kind: "choice", text: "xyz", position: null, byNumber: false }), "a text as typed");
same(tarnel.choose("argument", "8", { numbers: false }).kind, "message", "digits as text when numbers are off");
for (const [field, menu, what] of [["\u014B\u00F4", "argument", "AGENT"], ["14", "argument", "AGENT"], ["9", "prefix", "PREFIX"], ["xyz", "argument", "PATIENT"]]) {
  const r = tarnel.choose(menu, field, { what });
  const args = what === "PREFIX" ? ["ta", "1", "8", field] : what === "AGENT" ? ["ta", field, "8"] : ["ta", "1", field];
  same(r.kind === "message" ? "tarnel-forms: " + r.text : show(r), cli(args).stderr.split("\n")[0], `the reason for ${what} ${field}`);
}
same(tarnel.choose("argument", "\u014B\u00F4").probable, 0, "the entry probably meant");

// ---- the paradigm: cells and the grid, past the first buffers -----------------------------
const LONG = "t" + "a".repeat(300);
for (const [stem, prefix] of [["ta", ""], ["k\u0259\u0263", "k\u0259"], [LONG, "n\u00E6"]]) {
  same(tarnel.paradigm(stem, prefix, { width: 60, segment: true }).text, cli(["--paradigm", stem, "--prefix", prefix, "--width", "60", "--segment"]).stdout, `the grid of ${stem.slice(0, 8)}`);
  same(tarnel.paradigm(stem, prefix, { tsv: true }).text, cli(["--paradigm", stem, "--prefix", prefix, "--tsv"]).stdout, `the TSV paradigm of ${stem.slice(0, 8)}`);
  const rows = [];
  for (let i = 0; i < 13; i++) {
    for (let j = 0; j < 13; j++) {
      const c = tarnel.paradigmCell(stem, prefix, i, j);
      const b = tarnel.segment(stem, tarnel.arguments[i], tarnel.arguments[j], prefix);
      const want = b.kind === "form" ? ["form", b.text, b.morphs, b.gloss] : b.kind === "no form" ? ["no form", "\u2013", "", ""] : ["no pairing", "\u00B7", "", ""];
      rows.push(show([c.kind, c.text, c.morphs, c.gloss]) === show(want));
    }
  }
  same(rows.filter(Boolean).length, 169, `the 169 cells of ${stem.slice(0, 8)} against segment`);
}

// ---- expansion -----------------------------------------------------------------------------
for (const [stem, options, args, input] of [
  ["ta", {}, ["--expand", "--prefix", ""], "ta\n"],
  ["k\u0259\u0263", { meaning: "go out", prefix: "k\u0259", segment: true }, ["--expand", "--prefix", "k\u0259", "--segment"], "k\u0259\u0263\tgo out\n"],
  [LONG, { everyPrefix: true, segment: true }, ["--expand", "--segment"], LONG + "\n"],
]) {
  const r = tarnel.expand(stem, options);
  const want = cli(args, input).stdout;
  same(r.text, want, `the rows of ${stem.slice(0, 8)}`);
  same(r.count, want.split("\n").length - 1, `the count of rows of ${stem.slice(0, 8)}`);
}

// ---- one note of a deck, and the features' names -------------------------------------------
// Each row of --expand --format anki is ankiNote of that row's persons and
// prefix; a pairing with no form gives segment's message.
{
  const deck = cli(["--expand", "--format", "anki", "--prefix", "n\u00E6"], "k\u0259\u0263\tgo <out>\n").stdout.split("\n").slice(7, -1);
  const notes = [];
  for (const a of tarnel.arguments) {
    for (const p of tarnel.arguments) {
      const r = tarnel.ankiNote({ stem: "k\u0259\u0263", meaning: "go <out>" }, a, p, "n\u00E6");
      if (r.kind === "text") notes.push(r.text);
      else same(r.text, tarnel.segment("k\u0259\u0263", a, p, "n\u00E6").text, `ankiNote of ${a} on ${p} without a form`);
    }
  }
  same(notes.join(""), deck.map((l) => l + "\n").join(""), "ankiNote for every pairing: the rows of --expand --format anki");
  same(tarnel.ankiNote("t\u0001a", tarnel.arguments[0], tarnel.arguments[4]).kind, "error", "ankiNote of a stem a list refuses");
  same(tarnel.featureNames.join(" "), "direct inverse third-on-third prefix no-prefix \u0259\u0263 ending-\u014B ending-n ending-j no-ending", "the features' names");
  same(Object.isFrozen(tarnel.featureNames), true, "the features' names frozen");
}

// ---- stem lists by line, with meanings ---------------------------------------------------------
const dir = mkdtempSync(join(tmpdir(), "tarnel-api-"));
const made = StemList.fromText("\uFEFFta\tsee \r\ntap\n\tno stem\nku\tkn\u0001ock\nku\tknock\n\n");
same(show(made.entries), show([{ stem: "ta", meaning: "see" }, { stem: "tap", meaning: "" }, { stem: "ku", meaning: "knock" }]), "the lines taken");
same(show(made.refused.map((r) => r.line)), show([3, 4]), "the lines refused");
same(made.refused[0].reason, "no stem before the TAB", "the reason for a line with no stem");
same(made.list.size, 3, "the stems of the list");
same(made.list.hasMeanings, true, "a list with meanings");
const file = join(dir, "stems.txt");
writeFileSync(file, "ta\tsee\ntap\nku\tknock\n");
same(tarnel.renderAnalysis("kun", made.list, { tsv: true, segment: true, header: true }).text, cli(["--analyse", "--tsv", "--segment", "--header", "--stems", file, "kun"]).stdout, "the TSV of kun with meanings");
same(tarnel.renderAnalysis("kun", made.list, { header: true }).text, cli(["--analyse", "--stems", file, "kun"]).stdout, "the readings of kun for a person");
const grouped = tarnel.analyse("kun", made.list, { grouped: true }).readings;
same(show(grouped.map((r) => [r.stemsText, r.meaning, r.gloss])), show([["ku (knock)", "knock", "knock-2>3"], ["ku (knock)", "knock", "knock-1>2"]]), "grouped readings with the meaning");
const other = new StemList();
same(other.addLine("mo\tbring"), null, "a line taken");
same(other.addMeaning("pu", "blow"), null, "a pair taken");
same(other.addMeaning("", "x"), "no stem", "a pair with no stem");
same(typeof other.addMeaning("pu", "a\tb"), "string", "a meaning with a TAB refused");
same(other.size, 2, "the list after refused pairs");
const decomposed = new StemList();
decomposed.addLine("t\u00F4", { decompose: true });
same(tarnel.analyse("to\u0302", decomposed).readings.length > 0, true, "a line's precomposed letter decomposed");
other.free();
decomposed.free();
try {
  other.addLine("ta");
  fail("a freed list took a line");
} catch (e) {
  if (e instanceof TypeError) fail("a freed list: " + e);
}

// ---- running text, against --analyse --text --------------------------------------------------
const TEXT = "Nut\u0251\u014B, kun (ta-ta)!\n\nKuk\u0259\u0263 m\u00E6j \u2014 k\u0259k\u028A\u014B.\n";
for (const [options, args] of [
  [{ width: 60 }, ["--width", "60"]],
  [{ format: "tsv", segment: true }, ["--tsv", "--segment", "--header"]],
  [{ format: "tsv", header: false }, ["--tsv"]],
]) {
  const r = tarnel.glossText(TEXT, made.list, options);
  const want = cli(["--analyse", "--text", "--stems", file, ...args], TEXT);
  same(r.text, want.stdout, `the text as ${show(options)}`);
  same(r.lines, 3, "the lines glossed");
}
same(tarnel.renderText("kun", null, { number: 7, format: "tsv" }).text.split("\t")[0], "7", "a line's number");
same(show(tarnel.textFormats), show(["interlinear", "tsv", "gb4e", "expex", "toolbox", "conllu", "flextext"]), "the formats");
// Every format, once the library renders them.
const formatted = cli(["--analyse", "--text", "--format", "conllu"], "kun\n");
if (formatted.status === 0) {
  for (const f of ["gb4e", "expex", "toolbox", "conllu"]) {
    same(tarnel.glossText(TEXT, made.list, { format: f }).text, cli(["--analyse", "--text", "--format", f, "--stems", file], TEXT).stdout, `the text in ${f}`);
  }
  const translated = "kun\tyou knock\nNut\u0251\u014B\n";
  same(tarnel.glossText(translated, made.list, { format: "conllu", translations: true, translationLanguage: "fr" }).text,
    cli(["--analyse", "--text", "--format", "conllu", "--translations", "--translation-language", "fr", "--stems", file], translated).stdout, "CoNLL-U with translations");
  // FLExText in the writing systems given, with its count of words left.
  for (const [options, args] of [
    [{}, []],
    [{ language: "tnl", glossLanguage: "fr", translations: true }, ["--language", "tnl", "--gloss-language", "fr", "--translations"]],
  ]) {
    const input = options.translations ? "kun\tyou knock\nNut\u0251\u014B\n" : TEXT;
    const r = tarnel.glossText(input, made.list, { format: "flextext", ...options });
    const want = cli(["--analyse", "--text", "--format", "flextext", "--stems", file, ...args], input);
    same(r.text, want.stdout, `FLExText as ${show(options)}`);
    same(`${r.unread} words left for --readings to decide (several analyses, or none)`, want.stderr.replace(/^tarnel-forms: /, "").trim(), `the words FLExText leaves, as ${show(options)}`);
  }
  same(show(tarnel.glossText("kun\n", null, { format: "flextext", language: "a b" })),
    show({ kind: "error", text: 'language is a language code such as en or qaa-x-tarnel, not "a b"' }), "FLExText with a vernacular that is no code");
  const latex = tarnel.renderForm("gb4e", "ta", "c\u0259\u0302", "\u014Bo\u0302", "n\u00E6");
  same(latex.kind, "text", "a form as gb4e");
  if (!latex.text.includes("n-u-t-\u0251\u014B") || !latex.text.includes("ORI-INV-ta-3>1")) fail("the form's morphs and gloss in gb4e: " + show(latex.text));
} else {
  console.log("tarnel-forms has no --format yet: the other formats are not compared");
  same(tarnel.glossText(TEXT, null, { format: "gb4e" }).kind, "error", "a format the module lacks");
}

// ---- LIFT lexicons and spelling dictionaries, against --stems FILE.lift and --speller -------
const LEXICON = `<?xml version="1.0" encoding="UTF-8"?>
<lift version="0.13">
  <entry id="a"><lexical-unit><form lang="tnl"><text>ta</text></form></lexical-unit>
    <sense><grammatical-info value="Verb"/><gloss lang="en"><text>see</text></gloss><gloss lang="fr"><text>voir</text></gloss></sense></entry>
  <entry id="b"><lexical-unit><form lang="tnl"><text>k\u0259\u0263</text></form></lexical-unit>
    <sense><grammatical-info value="Noun"/><gloss lang="en"><text>exit</text></gloss></sense>
    <sense><grammatical-info value="Verb"/><gloss lang="en"><text>go out</text></gloss></sense></entry>
  <entry id="c &amp; d"><lexical-unit><form lang="tnl"><text>t\u00F4</text></form></lexical-unit></entry>
  <entry id="e"><lexical-unit><form lang="fr"><text>non</text></form></lexical-unit></entry>
</lift>
`;
const lexiconFile = join(dir, "lexicon.lift");
writeFileSync(lexiconFile, LEXICON);
same(tarnel.isLift(LEXICON), true, "a text opening XML is a lexicon");
same(tarnel.isLift("\uFEFF \n<lift>"), true, "past a byte-order mark and white space");
same(tarnel.isLift("ta\tsee\n"), false, "a TAB list is none");
same(tarnel.isLift("ta\n", "words.LIFT"), true, "a file named .lift is one");
for (const [options, args] of [
  [{}, []],
  [{ language: "tnl", category: "Verb" }, ["--language", "tnl", "--lift-category", "Verb"]],
  [{ language: "tnl", glossLanguage: "fr", decompose: true }, ["--language", "tnl", "--gloss-language", "fr", "--decompose-circumflex"]],
]) {
  const read = StemList.fromLift(LEXICON, options);
  const want = cli(["--analyse", "--text", "--stems", lexiconFile, ...args], TEXT);
  same(tarnel.glossText(TEXT, read.list).text, want.stdout, `a text against the lexicon read as ${show(options)}`);
  same(read.refused.map((r) => `tarnel-forms: ${lexiconFile}: line ${r.line}: ${r.reason}\n`).join(""),
    want.stderr.split("\n").filter((l) => l.includes(": line ")).map((l) => l + "\n").join(""), `the entries refused as ${show(options)}`);
  // The entries kept are a TAB list with the same readings.
  const tab = StemList.fromText(read.entries.map((e) => `${e.stem}\t${e.meaning}\n`).join(""));
  same(tarnel.glossText(TEXT, tab.list).text, want.stdout, `the entries kept as ${show(options)}, as a TAB list`);
  tab.list.free();
  read.list.free();
}
for (const [what, call] of [
  ["fromLift with a vernacular that is no code", () => StemList.fromLift(LEXICON, { language: "t n l" })],
  ["fromLift with a gloss language that is no code", () => StemList.fromLift(LEXICON, { glossLanguage: "\u00E9" })],
]) {
  let thrown = null;
  try {
    call();
  } catch (e) {
    thrown = e.constructor.name;
  }
  same(thrown, "RangeError", what);
}
let typeError = null;
try {
  StemList.fromLift(LEXICON, { category: 3 });
} catch (e) {
  typeError = e.constructor.name;
}
same(typeError, "TypeError", "fromLift with a category not a text");
// A document that is not one, or declares entities, is one refused entry.
same(show(StemList.fromLift("<?xml version='1.0'?><words/>").refused), show([{ line: 1, reason: "not a LIFT lexicon: its root element is <words>" }]), "another root");
const entities = StemList.fromLift('<?xml version="1.0"?><!DOCTYPE lift [<!ENTITY a "aaaa"><!ENTITY b "&a;&a;&a;&a;">]><lift><entry id="x"><lexical-unit><form lang="tnl"><text>&b;</text></form></lexical-unit></entry></lift>');
same(entities.entries.length, 0, "no entry of a lexicon declaring entities");
same(entities.refused.length === 1 && entities.refused[0].reason.startsWith("entity declarations are refused"), true, `entities refused: ${show(entities.refused)}`);
const truncated = StemList.fromLift(LEXICON.slice(0, 200));
same(truncated.refused.length === 1 && truncated.refused[0].reason.startsWith("not well-formed XML"), true, `an unfinished lexicon: ${show(truncated.refused)}`);
// The spelling dictionary, as --speller writes it.
for (const [what, stems, listFile] of [["the TAB list", made.list, file], ["the lexicon", StemList.fromLift(LEXICON).list, lexiconFile], ["an array", ["ta", "tap"], null]]) {
  let path = listFile;
  if (path === null) {
    path = join(dir, "array.txt");
    writeFileSync(path, stems.join("\n") + "\n");
  }
  const r = tarnel.speller(stems);
  cli(["--speller", join(dir, "made"), "--stems", path]);
  same(r.aff, readFileSync(join(dir, "made.aff"), "utf8"), `the .aff of ${what}`);
  same(r.dic, readFileSync(join(dir, "made.dic"), "utf8"), `the .dic of ${what}`);
}
const leftOut = tarnel.speller(["ta", "t4a"]);
same(leftOut.leftOut.length === 1 && leftOut.leftOut[0].stem === "t4a", true, `a stem a speller cannot take left out: ${show(leftOut.leftOut)}`);

// ---- each refusal names its real reason; no size wraps ---------------------------
// A stem the library refuses gives its reason wherever it is given.
for (const stem of ["t\u001Ba", "t\ta", "t\na"]) {
  const reason = new StemList().addLine(stem.replace("\t", "\u0001"));
  const viaLine = stem.includes("\t") ? "a stem cannot hold a TAB: its rows would have more fields"
    : stem.includes("\n") ? "a stem cannot hold a line feed: its rows would break" : reason;
  same(tarnel.analyse("ta", [stem]).text, "Stem 1 of the list: " + viaLine, `analyse with the stem ${show(stem)} in an array`);
  let thrown = null;
  try {
    new StemList(["ta", stem]);
  } catch (e) {
    thrown = `${e.constructor.name}: ${e.message}`;
  }
  same(thrown, "RangeError: Stem 2 of the list: " + viaLine, `new StemList with the stem ${show(stem)}`);
}
same(show(tarnel.renderText("ta", null, { format: "conllu", translationLanguage: "a b", translation: "x" })),
  show({ kind: "error", text: 'translationLanguage is a language code such as en or pt-BR, not "a b"' }), "renderText with a wrong language");
same(tarnel.glossText("ta\tx\n", null, { format: "conllu", translations: true, translationLanguage: "\u00E9" }).text,
  'translationLanguage is a language code such as en or pt-BR, not "\u00E9"', "glossText with a wrong language");
same(tarnel.glossText("ta\tx\n", null, { format: "conllu", translations: true, translationLanguage: "pt-BR" }).kind, "text", "a language code with a region");
for (const [what, call] of [
  ["renderText number 2^32 + 7", () => tarnel.renderText("ta", null, { format: "conllu", number: 2 ** 32 + 7 })],
  ["renderText width 2^32", () => tarnel.renderText("ta", null, { width: 2 ** 32 })],
  ["glossText width 2^40", () => tarnel.glossText("ta", null, { width: 2 ** 40 })],
  ["paradigm width 2^32 + 80", () => tarnel.paradigm("ta", "", { width: 2 ** 32 + 80 })],
]) {
  let thrown = null;
  try {
    call();
  } catch (e) {
    thrown = e.constructor.name;
  }
  same(thrown, "RangeError", what);
}
same(tarnel.renderText("ta", null, { format: "conllu", number: 2 ** 32 - 1 }).text.split("\n")[0], "# sent_id = 4294967295", "the largest line number");
// No form: the builder's own message, never an empty text.
for (const [agent, patient] of [["\u014Bo\u0302", "\u014Bo\u0302"], ["\u014Bg\u0259\u0302ne", "c\u0259\u0302"]]) {
  const r = tarnel.renderForm("gb4e", "ta", agent, patient);
  const built = tarnel.build("ta", agent, patient);
  same(show(r), show({ kind: built.kind, text: built.text }), `renderForm of ${agent} on ${patient}`);
  if (r.text === "") fail("renderForm with no form gives an empty message");
}

// ---- long lines and long outputs ------------------------------------------------
// A line over 1 MiB is skipped and reported as tarnel-forms reports it; the
// lines around it are glossed as the command line glosses them.
const OVER = "ta n\u00E6\n" + "\u0251".repeat((1 << 19) + 1) + "\nt\u0251 kun\n";
const longCli = cli(["--analyse", "--text", "--format", "tsv", "--segment", "--header"], OVER);
const longPage = tarnel.glossText(OVER, null, { format: "tsv", segment: true });
same(longPage.text, longCli.stdout, "the lines around a line over 1 MiB");
same(show(longPage.skipped), show([{ line: 2, reason: "longer than 1048576 bytes; skipped" }]), "the line over 1 MiB is skipped");
same(longCli.stderr.trim(), "tarnel-forms: line 2: " + longPage.skipped[0].reason, "and reported as tarnel-forms reports it");
same(tarnel.glossText("\u0251".repeat(1 << 19) + "\n", null).skipped.length, 0, "a line of exactly 1 MiB is glossed");
// An output given in parts is the same text.
const inParts = tarnel.glossText(TEXT, made.list, { format: "tsv", parts: true });
same(inParts.text, "", "no text when the output is in parts");
same(inParts.parts.join(""), tarnel.glossText(TEXT, made.list, { format: "tsv" }).text, "the output in parts");
made.list.free();
list.free();

finish();
