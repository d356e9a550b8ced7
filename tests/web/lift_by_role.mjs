// Stem lists from FLEx and spelling dictionaries in the page, used as a
// person would (controls by role and accessible name), against
// tarnel-forms: a LIFT lexicon opened through "open a list" in both views
// gives the readings and glossed text of the TAB list of the same stems and
// meanings, and those of `--stems FILE.lift`, with every refused entry
// named; the writing systems and category chosen as --language,
// --gloss-language and --lift-category choose them; FLExText with them; a
// lexicon that declares entities refused at once; "Download a spelling
// dictionary" giving NAME.aff and NAME.dic as `--speller NAME` writes them.
// Usage: node lift_by_role.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, openPage, byRole, catchDownloads, fileInput, must, nextDownload, setText, settled, statusText, checks } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const lexicon = join(here, "..", "glossing", "lift", "lexicon.lift");
const TEXT = readFileSync(join(here, "..", "glossing", "lift", "words.txt"), "utf8") + "Nut\u0251\u014B, kun!\n";
const { check, same, finish } = checks({ passed: "lift_by_role: every check passed", failed: "failure(s)", cut: 800 });
const cli = (args, input, cwd) => {
  const r = spawnSync(forms, args, { encoding: "utf8", input, cwd, maxBuffer: 1 << 26 });
  return { out: r.stdout, err: r.stderr, status: r.status };
};
// A field typed in and left, as a person leaves it (its change event).
const setField = (handle, text) => handle.evaluate((e, t) => { e.value = t; e.dispatchEvent(new Event("change")); }, text);

// The command line's refused entries, as the page's note gives the first
// three: "line N: reason".
const refusedOf = (err) => err.split("\n").filter((l) => l.includes(": line ")).map((l) => l.replace(/^tarnel-forms: .*?: (line \d+: )/, "$1"));
const problemsNote = (lines) => lines.length
  ? ` ${lines.length} lines not used (${lines.slice(0, 3).join("; ")}${lines.length > 3 ? "; \u2026" : ""}).`
  : "";

const dir = mkdtempSync(join(tmpdir(), "tarnel-lift-"));
// The TAB list of the stems and meanings the lexicon gives with the
// vernacular tnl and the category Verb (the first sense of that category:
// tap's second; sə has none and is passed over).
const tabList = join(dir, "verbs.txt");
writeFileSync(tabList, "ta\tsee; look at\nk\u0259\u0263\tgo out\ntap\thit\n");
// A lexicon that declares nested entities: a few hundred bytes that would
// expand to gigabytes.
const bomb = join(dir, "bomb.lift");
let entities = '<!ENTITY a0 "ha">\n';
for (let i = 1; i <= 20; i++) entities += `<!ENTITY a${i} "${`&a${i - 1};`.repeat(10)}">\n`;
writeFileSync(bomb, `<?xml version="1.0"?>\n<!DOCTYPE lift [\n${entities}]>\n<lift version="0.13"><entry id="x"><lexical-unit><form lang="tnl"><text>&a20;</text></form></lexical-unit></entry></lift>\n`);

const { browser, close } = await launch();
try {
  const { page, refused, errors } = await openPage(browser, file, { init: catchDownloads });
  await page.evaluate(() => localStorage.clear());
  await browser.defaultBrowserContext().overridePermissions("file://", ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]).catch(() => {});
  let downloads = 0;

  // ---- Gloss a text against the lexicon, as --stems FILE.lift ----
  await (await must(page, "tab", "Gloss a text")).click();
  await setText(await must(page, "textbox", "Text to gloss"), TEXT);
  const vernacular = await must(page, "textbox", "Vernacular language");
  const glossLanguage = await must(page, "textbox", "Gloss language");
  const category = await must(page, "textbox", "LIFT category");
  await (await fileInput(page, "Open a stem list for the text")).uploadFile(lexicon);
  await page.waitForFunction(() => document.getElementById("gloss-stems").value.includes("<lift"));
  const byDefault = cli(["--analyse", "--text", "--stems", lexicon], TEXT);
  same(await statusText(page, "gloss-stems-note"), `lexicon.lift: 5 stems, 4 with a meaning.${problemsNote(refusedOf(byDefault.err))}`,
    "the note of a lexicon read with each entry's first form and English glosses, its refused entries named");
  check(refusedOf(byDefault.err).some((l) => l.includes('entry "tab_6"')), `the command line names the entry refused: ${byDefault.err}`);
  // Pasted or typed rather than opened, the lexicon is known by its text.
  await setText(await must(page, "textbox", "Stem list: a stem, or a stem, TAB and its meaning, per line"), readFileSync(lexicon, "utf8"));
  same(await statusText(page, "gloss-stems-note"), `5 stems, 4 with a meaning.${problemsNote(refusedOf(byDefault.err))}`, "the note of the lexicon pasted");

  const format = await must(page, "combobox", "Format");
  const shown = async () => {
    await settled(page);
    return page.$eval("#gloss-out", (e) => e.textContent);
  };
  const cases = [
    { what: "each entry's first form", codes: ["", "", ""], args: [] },
    { what: "the forms in tnl, verbs only", codes: ["tnl", "", "Verb"], args: ["--language", "tnl", "--lift-category", "Verb"] },
    { what: "the French glosses", codes: ["tnl", "fr", ""], args: ["--language", "tnl", "--gloss-language", "fr"] },
  ];
  for (const c of cases) {
    await setField(vernacular, c.codes[0]);
    await setField(glossLanguage, c.codes[1]);
    await setField(category, c.codes[2]);
    await format.select("interlinear");
    await (await must(page, "button", "Gloss")).click();
    const interlinear = cli(["--analyse", "--text", "--width", "80", "--stems", lexicon, ...c.args], TEXT);
    same(await shown(), interlinear.out, `the interlinear text against the lexicon, ${c.what}`);
    const note = await statusText(page, "gloss-stems-note");
    check(note.endsWith(problemsNote(refusedOf(interlinear.err)) || "."), `the list's note names the entries refused with ${c.what}: ${note} / ${interlinear.err}`);
    // FLExText in the writing systems chosen, shown and downloaded.
    await format.select("flextext");
    const flextext = cli(["--analyse", "--text", "--format", "flextext", "--stems", lexicon, ...c.args], TEXT);
    check(flextext.status === 0 || flextext.status === 1, `tarnel-forms --format flextext: status ${flextext.status} (${flextext.err.trim()})`);
    same(await shown(), flextext.out, `FLExText against the lexicon, ${c.what}`);
    await (await must(page, "button", "Download")).click();
    const saved = await nextDownload(page, downloads++);
    same(`${saved.name}: ${saved.text}`, `glossed.flextext: ${flextext.out}`, `the downloaded FLExText, ${c.what}`);
  }
  // The page's FLExText and copy: the same bytes.
  await (await must(page, "button", "Copy")).click();
  await page.waitForFunction(() => document.getElementById("gloss-done").textContent !== "");
  same(await page.evaluate(() => navigator.clipboard.readText()),
    cli(["--analyse", "--text", "--format", "flextext", "--stems", lexicon, "--language", "tnl", "--gloss-language", "fr"], TEXT).out, "the copied FLExText");
  // A code that is none is refused as the command line refuses it.
  await setField(vernacular, "not a code");
  await (await must(page, "button", "Gloss")).click();
  same(await statusText(page, "gloss-summary"), 'The vernacular language is a language code such as en or qaa-x-tarnel, not "not a code"', "a vernacular language that is no code");
  check(cli(["--analyse", "--text", "--format", "flextext", "--language", "not a code"], TEXT).status === 2, "the command line refuses it too");

  // ---- The same text against the TAB list of the same stems and meanings ----
  await setField(vernacular, "tnl");
  await setField(glossLanguage, "");
  await setField(category, "Verb");
  await format.select("flextext");
  const fromLift = await shown();
  await (await fileInput(page, "Open a stem list for the text")).uploadFile(tabList);
  await page.waitForFunction(() => document.getElementById("gloss-stems").value.startsWith("ta\t"));
  same(await statusText(page, "gloss-stems-note"), "verbs.txt: 3 stems, 3 with a meaning.", "the TAB list's note");
  await (await must(page, "button", "Gloss")).click();
  same(await shown(), fromLift, "FLExText against the TAB list of the lexicon's verbs, as against the lexicon");
  same(fromLift, cli(["--analyse", "--text", "--format", "flextext", "--stems", tabList, "--language", "tnl"], TEXT).out, "and as tarnel-forms with the TAB list");

  // ---- A spelling dictionary of the list in use ----
  await setField(vernacular, "");
  await setField(category, "");
  await (await fileInput(page, "Open a stem list for the text")).uploadFile(lexicon);
  await page.waitForFunction(() => document.getElementById("gloss-stems").value.includes("<lift"));
  await settled(page);
  await setField(await must(page, "textbox", "Dictionary name"), "tarnel-test");
  await (await must(page, "button", "Download a spelling dictionary")).click();
  const aff = await nextDownload(page, downloads++);
  const dic = await nextDownload(page, downloads++);
  const made = cli(["--speller", join(dir, "tarnel-test"), "--stems", lexicon]);
  check(made.status === 0 || made.status === 1, `tarnel-forms --speller: status ${made.status} (${made.err.trim()})`);
  same(`${aff.name}: ${aff.text}`, `tarnel-test.aff: ${readFileSync(join(dir, "tarnel-test.aff"), "utf8")}`, "the downloaded .aff, as --speller writes it");
  same(`${dic.name}: ${dic.text}`, `tarnel-test.dic: ${readFileSync(join(dir, "tarnel-test.dic"), "utf8")}`, "the downloaded .dic, as --speller writes it");
  same(await statusText(page, "speller-note"), "tarnel-test.aff and tarnel-test.dic: 5 stems.", "the dictionary's note");

  // ---- "What is this form?" with the lexicon opened there ----
  await (await must(page, "tab", "What is this form?")).click();
  await page.evaluate(() => { document.getElementById("stem-list").open = true; });
  await setField(vernacular, "tnl");
  await setField(category, "Verb");
  const readingsOf = async (form) => {
    const box = await must(page, "textbox", "Form to analyse");
    await box.evaluate((e, f) => { e.value = f; }, form);
    await (await must(page, "button", "Analyse")).click();
    await settled(page);
    return page.evaluate(() => Array.from(document.querySelectorAll("#readings li"), (li) => Array.from(li.children, (c) => c.textContent)));
  };
  await (await fileInput(page, "Open a stem list")).uploadFile(lexicon);
  await page.waitForFunction(() => document.getElementById("stems").value.includes("<lift"));
  const verbs = cli(["--analyse", "--stems", lexicon, "--language", "tnl", "--lift-category", "Verb", "tap"]);
  same(await statusText(page, "stems-note"), `lexicon.lift: 3 stems, kept in this browser until cleared and never sent anywhere.${problemsNote(refusedOf(verbs.err))}`, "the note of the lexicon opened in this view");
  const lifted = {};
  for (const form of ["kun", "utap", "kuk\u0259\u0263"]) {
    lifted[form] = await readingsOf(form);
    const lines = cli(["--analyse", "--stems", lexicon, "--language", "tnl", "--lift-category", "Verb", form]).out.split("\n").filter((l) => l.startsWith("  "));
    const want = [];
    for (let i = 0; i + 1 < lines.length; i += 2) want.push([...lines[i].trim().split(/ {3}/), lines[i + 1].trim()]);
    same(JSON.stringify(lifted[form]), JSON.stringify(want), `the readings of ${form} against the lexicon, as tarnel-forms --stems FILE.lift gives them`);
  }
  check(JSON.stringify(lifted.utap).includes("hit"), `the verb sense's gloss in the readings: ${JSON.stringify(lifted.utap)}`);
  await (await fileInput(page, "Open a stem list")).uploadFile(tabList);
  await page.waitForFunction(() => document.getElementById("stems").value.startsWith("ta\t"));
  for (const form of Object.keys(lifted)) same(JSON.stringify(await readingsOf(form)), JSON.stringify(lifted[form]), `the readings of ${form} against the TAB list, as against the lexicon`);

  // ---- A lexicon that declares entities: refused at once ----
  await (await fileInput(page, "Open a stem list")).uploadFile(bomb);
  await page.waitForFunction(() => document.getElementById("stems").value.includes("ENTITY"));
  await settled(page, 20000);
  const bombed = cli(["--analyse", "--stems", bomb, "ta"]);
  check(bombed.err.includes("entity declarations are refused"), `the command line refuses the entities: ${bombed.err}`);
  same(await page.$eval("#stems-note", (e) => e.textContent),
    `bomb.lift: 0 stems, kept in this browser until cleared and never sent anywhere.${problemsNote(refusedOf(bombed.err))}`, "the page refuses them as the command line does");

  same(JSON.stringify(refused), "[]", "requests made");
  same(JSON.stringify(errors), "[]", "errors in the page");
} finally {
  await close();
}
finish();
