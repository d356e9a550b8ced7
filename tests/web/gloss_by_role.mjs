// "Gloss a text", the meanings in readings, the expansion of a stem list
// and "Copy as LaTeX", used as a person would (controls by role and
// accessible name), each output checked against tarnel-forms: pasted and
// opened text, every format of the menu, Copy and Download; then axe on
// the view. Downloads are caught as the page makes them (the file's name
// and its bytes), since a page opened from file:// saves nowhere here.
// Usage: node gloss_by_role.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage, byRole, catchDownloads, fileInput, must, nextDownload, setText, settled, statusText, checks } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
const { check, same, finish } = checks({ passed: "gloss_by_role: every check passed", failed: "failure(s)", cut: 600 });
const cli = (args, input) => {
  const r = spawnSync(forms, args, { encoding: "utf8", input, maxBuffer: 1 << 26 });
  return { out: r.stdout, err: r.stderr, status: r.status };
};
const dir = mkdtempSync(join(tmpdir(), "tarnel-gloss-"));
const stemsPath = join(dir, "stems.txt");
const LIST = "ta\tsee\ntap\nku\tknock\n";
writeFileSync(stemsPath, LIST);
const TEXT = "Nut\u0251\u014B, kun (ta-ta)!\nKuk\u0259\u0263 m\u00E6j \u2014 k\u0259k\u028A\u014B.\n";
// The text with a translation a line.
const TRANSLATED = "Nut\u0251\u014B, kun!\tShe saw me, you knocked!\nkun\tyou knock\n";
const translatedPath = join(dir, "translated.txt");
writeFileSync(translatedPath, TRANSLATED);

const { browser, close } = await launch();
try {
  const { page, refused, errors } = await openPage(browser, file, { init: catchDownloads });
  await page.evaluate(() => localStorage.clear());
  await browser.defaultBrowserContext().overridePermissions("file://", ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]).catch(() => {});
  let downloads = 0;

  // ---- Gloss a text: pasted text and list, the interlinear view ----
  await (await must(page, "tab", "Gloss a text")).click();
  check(await page.evaluate(() => location.hash.includes("view=gloss")), "the view is in the fragment");
  const textBox = await must(page, "textbox", "Text to gloss");
  await textBox.type(TEXT.slice(0, -1));
  const listBox = await must(page, "textbox", "Stem list: a stem, or a stem, TAB and its meaning, per line");
  await setText(listBox, LIST + "\tstray meaning\n");
  same(await statusText(page, "gloss-stems-note"), "3 stems, 2 with a meaning. 1 lines not used (line 4: no stem before the TAB).", "the list's note, a refused line with its reason");
  await setText(listBox, LIST);
  await (await must(page, "button", "Gloss")).click();
  const shown = async () => {
    await settled(page);
    return page.$eval("#gloss-out", (e) => e.textContent);
  };
  const want = (format, extra = []) => cli(["--analyse", "--text", "--stems", stemsPath, "--width", "80", "--segment", "--header", ...(format ? ["--format", format] : []), ...extra], TEXT).out;
  const interlinear = cli(["--analyse", "--text", "--stems", stemsPath, "--width", "80"], TEXT).out;
  same(await shown(), interlinear, "the interlinear view of a pasted text");
  same(await statusText(page, "gloss-summary"), "2 lines glossed; " + (interlinear.split("\n").filter((l) => !l.startsWith("#")).join("\n").match(/\(no reading\)/g) || []).length + " words with no reading.", "the summary");

  // ---- Copy, and Download of the TSV ----
  const format = await must(page, "combobox", "Format");
  await format.select("tsv");
  const tsv = cli(["--analyse", "--text", "--tsv", "--segment", "--header", "--stems", stemsPath], TEXT).out;
  same(await shown(), tsv, "the TSV of the text, with its column names and the morphs and gloss");
  await (await must(page, "button", "Copy")).click();
  await page.waitForFunction(() => document.getElementById("gloss-done").textContent !== "");
  same(await statusText(page, "gloss-done"), "Copied", "the copy notice");
  same(await page.evaluate(() => navigator.clipboard.readText()), tsv, "the copied TSV");
  await (await must(page, "button", "Download")).click();
  const saved = await nextDownload(page, downloads++);
  same(saved.name, "glossed.tsv", "the downloaded file's name");
  same(saved.text, tsv, "the downloaded TSV");

  // ---- Every other format of the menu, against --format ----
  const formats = await page.$$eval("#gloss-format option", (os) => os.map((o) => o.value));
  same(JSON.stringify(formats), JSON.stringify(["interlinear", "tsv", "gb4e", "expex", "toolbox", "conllu", "flextext"]), "the formats offered");
  const names = { gb4e: "glossed-gb4e.tex", expex: "glossed-expex.tex", toolbox: "glossed-toolbox.txt", conllu: "glossed.conllu", flextext: "glossed.flextext" };
  for (const f of ["gb4e", "expex", "toolbox", "conllu", "flextext"]) {
    const expected = cli(["--analyse", "--text", "--format", f, "--stems", stemsPath], TEXT);
    await format.select(f);
    // 1: some word has no reading.
    check(expected.status === 0 || expected.status === 1, `tarnel-forms --format ${f}: status ${expected.status} (${expected.err.trim()})`);
    same(await shown(), expected.out, `the ${f} output`);
    if ((await shown()) === "") continue;
    await (await must(page, "button", "Download")).click();
    const got = await nextDownload(page, downloads++);
    same(`${got.name}: ${got.text}`, `${names[f]}: ${expected.out}`, `the downloaded ${f}`);
  }

  // ---- A text opened from a file, with translations ----
  await format.select("interlinear");
  await (await must(page, "checkbox", "Each line has a translation after a TAB")).click();
  await (await fileInput(page, "Open a text file")).uploadFile(translatedPath);
  await page.waitForFunction(() => document.getElementById("gloss-text").value.includes("you knock"));
  await page.waitForFunction(() => document.getElementById("gloss-out").textContent !== "");
  const withTranslations = cli(["--analyse", "--text", "--translations", "--stems", stemsPath, "--width", "80"], TRANSLATED);
  check(withTranslations.status === 0 || withTranslations.status === 1, `tarnel-forms --translations: status ${withTranslations.status} (${withTranslations.err.trim()})`);
  same(await shown(), withTranslations.out, "an opened text with translations");
  await (await must(page, "checkbox", "Each line has a translation after a TAB")).click();

  // A stem list opened from a file.
  await setText(listBox, "");
  await (await fileInput(page, "Open a stem list for the text")).uploadFile(stemsPath);
  await page.waitForFunction(() => document.getElementById("gloss-stems").value.includes("knock"));
  same(await statusText(page, "gloss-stems-note"), "stems.txt: 3 stems, 2 with a meaning.", "the note of an opened list");

  // ---- Every form of the list, downloaded as TSV ----
  await (await must(page, "button", "Download every form of the list (TSV)")).click();
  const forms_ = await nextDownload(page, downloads++);
  const expanded = cli(["--expand", "--segment"], LIST).out;
  same(forms_.name, "forms.tsv", "the expansion's file name");
  same(forms_.text, expanded, "every form of the list, as tarnel-forms --expand --segment writes them");
  same(await statusText(page, "expand-note"), `${expanded.split("\n").length - 1} rows of 3 stems.`, "the expansion's note");

  // ---- Meanings in the readings of "What is this form?" ----
  await (await must(page, "tab", "What is this form?")).click();
  await page.evaluate(() => { document.getElementById("stem-list").open = true; });
  await setText(await must(page, "textbox", "Stems, one per line"), LIST);
  await (await must(page, "textbox", "Form to analyse")).type("kun");
  // The typed list is read in the page's worker once typing pauses, and the
  // readings are shown when the worker answers: both are waited for.
  await settled(page);
  await (await must(page, "button", "Analyse")).click();
  await settled(page);
  await page.waitForFunction(() => document.querySelectorAll("#readings li").length > 0, { timeout: 60000 });
  const readings = await page.evaluate(() => Array.from(document.querySelectorAll("#readings li"), (li) => Array.from(li.children, (c) => c.textContent)));
  const lines = cli(["--analyse", "--stems", stemsPath, "kun"]).out.split("\n").filter((l) => l.startsWith("  "));
  const cliReadings = [];
  for (let i = 0; i + 1 < lines.length; i += 2) cliReadings.push([...lines[i].trim().split(/ {3}/), lines[i + 1].trim()]);
  same(JSON.stringify(readings), JSON.stringify(cliReadings), "readings of kun with meanings, as tarnel-forms gives them");
  check(JSON.stringify(readings).includes("ku (knock)") && JSON.stringify(readings).includes("knock-2>3"), `the meaning shown in the readings: ${JSON.stringify(readings)}`);

  // ---- Copy as LaTeX in the form builder ----
  await (await must(page, "textbox", "Verb stem")).type("ta");
  const built = await page.evaluate(() => [document.getElementById("morphs").textContent, document.getElementById("gloss").textContent]);
  for (const style of ["gb4e", "expex"]) {
    await (await must(page, "combobox", "LaTeX")).select(style);
    await page.evaluate(() => navigator.clipboard.writeText(""));
    await page.$eval("#latex-done", (e) => { e.textContent = ""; });
    await (await must(page, "button", "Copy as LaTeX")).click();
    await page.waitForFunction(() => document.getElementById("latex-done").textContent !== "");
    same(await statusText(page, "latex-done"), "Copied", `the ${style} copy notice`);
    const latex = await page.evaluate(() => navigator.clipboard.readText());
    check(latex.includes(built[0]) && latex.includes(built[1]) && latex.includes(style === "gb4e" ? "\\gll" : "\\gla"),
      `${style}: the form's morphs ${built[0]} and gloss ${built[1]} as LaTeX: ${latex}`);
  }

  // ---- axe in the view with its output ----
  await (await must(page, "tab", "Gloss a text")).click();
  await (await must(page, "button", "Gloss")).click();
  const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
  await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ["violations"] })).violations.map((v) => `${v.id}: ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
  for (const v of violations) check(false, "axe in Gloss a text: " + v);
  same(JSON.stringify(refused), "[]", "requests made");
  same(JSON.stringify(errors), "[]", "errors in the page");
} finally {
  await close();
}
finish();
