// The page used as a person would, every control found by its role and
// accessible name, opened from file:// with every request refused. What it
// shows is checked against tarnel-forms.
// Usage: node page_by_role.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
let failures = 0;
const check = (ok, message) => {
  if (!ok) {
    failures++;
    console.error("FAIL: " + message);
  }
};
const same = (got, want, what) => check(got === want, `${what}: got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
const cli = (...args) => {
  const r = spawnSync(forms, args, { encoding: "utf8" });
  return r.stdout + r.stderr;
};

const NGO = "\u014Bo\u0302"; // ŋô, menu 1
const CE = "c\u0259\u0302"; // cə̂, menu 8
const NAE = "n\u00E6"; // næ, prefix 3

const byRole = (page, role, name) => page.$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);
async function must(page, role, name) {
  const handle = await byRole(page, role, name);
  if (!handle) throw new Error(`no ${role} named ${JSON.stringify(name)}`);
  return handle;
}
const text = (handle) => handle.evaluate((e) => e.textContent);
const value = (handle) => handle.evaluate((e) => e.value);
const focused = (page, handle) => page.evaluate((e) => document.activeElement === e, handle);

const { browser, close } = await launch();
try {
  const { page, refused, errors } = await openPage(browser, file, { viewport: { width: 1100, height: 900 } });
  const stem = await must(page, "textbox", "Verb stem");
  const go = await must(page, "button", "C'est parti !");
  const result = await must(page, "status", "Result");
  const agent = await must(page, "combobox", "Agentive argument");
  const patient = await must(page, "combobox", "Patientive argument");
  const prefix = await must(page, "combobox", "Orientational prefix");

  // At start: the stem empty with the focus, the menus on their first entries.
  same(await value(stem), "", "stem at start");
  check(await focused(page, stem), "the stem field has the focus at start");
  same(await value(agent), NGO, "agent at start");
  same(await value(patient), NGO, "patient at start");
  same(await value(prefix), "", "prefix at start");
  same(await text(result), "", "result at start");
  const options = async (h) => h.evaluate((s) => Array.from(s.options, (o) => o.textContent));
  const list = cli("--list").split("\n");
  const menuTexts = list.map((l) => l.match(/^\s+[0-9]+\s+(\S+)/)).filter(Boolean).map((m) => (m[1] === "(none)" ? "" : m[1]));
  same(JSON.stringify(await options(agent)), JSON.stringify(menuTexts.slice(0, 13)), "agent menu");
  same(JSON.stringify(await options(prefix)), JSON.stringify(menuTexts.slice(13)), "prefix menu");

  await go.click();
  same(await text(result), "Please enter a verb stem", "the button with no stem");

  // Keys insert at the cursor and leave the focus in the stem.
  await stem.focus();
  await page.keyboard.type("ta");
  await page.keyboard.press("ArrowLeft");
  await (await must(page, "button", "\u0263")).click();
  same(await value(stem), "t\u0263a", "key ɣ between t and a");
  check(await focused(page, stem), "a clicked key leaves the focus in the stem");
  await page.keyboard.type("o");
  same(await value(stem), "t\u0263oa", "typing goes on where the key put its letter");
  // A selection is not deleted by a key.
  await stem.evaluate((e) => e.setSelectionRange(0, 4));
  await (await must(page, "button", "\u014B")).click();
  same(await value(stem), "t\u0263oa\u014B", "a key with all the stem selected");
  // A key activated from the keyboard keeps the focus.
  await stem.evaluate((e) => { e.value = ""; e.dispatchEvent(new Event("input")); });
  const schwaKey = await must(page, "button", "\u0259");
  await schwaKey.focus();
  await page.keyboard.press("Enter");
  await page.keyboard.press("Space");
  same(await value(stem), "\u0259\u0259", "key ə pressed twice from the keyboard");
  check(await focused(page, schwaKey), "a key pressed from the keyboard keeps the focus");
  same(await text(result), "Please enter a verb stem", "keys leave the result alone");

  // Menus chosen, then Enter in the stem computes.
  await stem.evaluate((e) => { e.value = ""; });
  await stem.focus();
  await page.keyboard.type("ta");
  await go.click();
  same(await text(result), "Are you fucking kidding me?", "untouched menus");
  await agent.select(NGO);
  await patient.select(CE);
  await prefix.select(NAE);
  await stem.focus();
  await page.keyboard.press("Enter");
  const [form, morphs, gloss] = cli("--as-typed", "--segment", "ta", NGO, CE, NAE).trim().split("\n");
  same(await text(result), form, "Enter in the stem: the form");
  same(await page.$eval("#morphs", (e) => e.textContent), morphs, "morphs under the form");
  same(await page.$eval("#gloss", (e) => e.textContent), gloss, "gloss under the form");
  check(await page.$eval("#cut", (e) => !e.hidden && e.offsetHeight > 0), "morphs and gloss are shown");

  await stem.evaluate((e) => { e.value = ""; });
  await stem.focus();
  await page.keyboard.type("tk");
  await go.click();
  same(await text(result), "No form for this stem", "a stem without a vowel");
  check(await page.$eval("#cut", (e) => e.hidden), "no morphs under a message");

  // A precomposed letter in the stem gets a hint naming it.
  await stem.evaluate((e) => { e.value = ""; });
  await page.keyboard.type("t\u00F4");
  const hint = await page.$eval("#stem-hint", (e) => (e.hidden ? "" : e.textContent));
  check(hint.includes("U+00F4") && hint.includes("U+006F U+0302"), `hint for ô: ${JSON.stringify(hint)}`);
  await stem.evaluate((e) => { e.value = ""; });
  await page.keyboard.type("to\u0302\u00E7");
  same(await page.$eval("#stem-hint", (e) => e.hidden), true, "no hint for o + U+0302 and the key letter ç");

  // The state is in the fragment: a shared link opens on the same form.
  await stem.evaluate((e) => { e.value = ""; });
  await page.keyboard.type("ta");
  await agent.select(CE);
  await patient.select(NGO);
  const hash = await page.evaluate(() => location.hash);
  const shared = await openPage(browser, file, { hash });
  same(await text(await must(shared.page, "status", "Result")), cli("--as-typed", "ta", CE, NGO, NAE).trim(), "a shared link shows its form");
  same(await shared.page.$eval("#prefix", (e) => e.value), NAE, "a shared link's prefix");
  check(shared.refused.length === 0, "the shared link page asked for nothing");
  await shared.page.close();

  // The paradigm: a cell chosen selects its agent and patient.
  const cell = await must(page, "button", `${CE} on ${NGO}: ${cli("--as-typed", "ta", CE, NGO, NAE).trim()}`);
  await (await must(page, "button", `${NGO} on ${CE}: ${form}`)).click();
  same(await value(agent), NGO, "agent after choosing a cell");
  same(await value(patient), CE, "patient after choosing a cell");
  same(await text(result), form, "result after choosing a cell");
  check(await page.evaluate(() => document.querySelectorAll('#grid [aria-current="true"]').length) === 1, "one cell is current");
  check(await page.evaluate((e) => e.getAttribute("aria-current"), await must(page, "button", `${NGO} on ${CE}: ${form}`)) === "true", "the chosen cell is current");
  check(cell !== null, "cells are named agent on patient: text");
  check(await byRole(page, "button", `${NGO} on ${NGO}: no pairing`) !== null, "a no-pairing cell is named so");
  const paradigm = cli("--paradigm", "ta", "--prefix", "3", "--tsv").trim().split("\n").slice(1).map((l) => l.split("\t").slice(1));
  const cells = await page.evaluate(() => Array.from(document.querySelectorAll("#grid tbody tr"), (tr) => Array.from(tr.querySelectorAll("td button"), (b) => b.textContent)));
  const shown = cells.map((row) => row.map((c) => (c === "\u00B7" || c === "\u2013" ? "" : c)));
  same(JSON.stringify(shown), JSON.stringify(paradigm), "the grid against --paradigm --tsv");
  check(cells.flat().includes("\u00B7") && cells.flat().includes("\u2013"), "both kinds of gap are marked");
  // Typing in the stem repaints the grid.
  await stem.focus();
  await page.keyboard.type("p");
  same(await text(await must(page, "button", `${NGO} on ${CE}: ${cli("--as-typed", "tap", NGO, CE, NAE).trim()}`)), cli("--as-typed", "tap", NGO, CE, NAE).trim(), "the grid follows the stem");

  // Print: a worksheet titled with the stem and prefix; the practice sheet
  // blanks the forms and puts the key on its own page.
  await page.evaluate(() => { window.print = () => { window.printed = (window.printed || 0) + 1; }; });
  await (await must(page, "button", "Print practice sheet with answer key")).click();
  const sheet = await page.evaluate(() => {
    const area = document.getElementById("print-area");
    const tables = area.querySelectorAll("table");
    return {
      printed: window.printed, title: area.querySelector("h1").textContent, tables: tables.length,
      blank: Array.from(tables[0].querySelectorAll("td")).filter((td) => td.textContent === "").length,
      formsInKey: Array.from(tables[1].querySelectorAll("td")).filter((td) => !["\u00B7", "\u2013"].includes(td.textContent)).length,
      keyBreak: getComputedStyle(area.querySelector(".key")).breakBefore,
    };
  });
  same(sheet.printed, 1, "print called");
  check(sheet.title.includes("tap") && sheet.title.includes(NAE), `the sheet's title names stem and prefix: ${sheet.title}`);
  same(sheet.tables, 2, "practice sheet and key");
  check(sheet.blank > 0 && sheet.blank === sheet.formsInKey, `blank cells ${sheet.blank}, forms in the key ${sheet.formsInKey}`);
  await page.emulateMediaType("print");
  same(sheet.keyBreak === "page" || (await page.evaluate(() => getComputedStyle(document.querySelector("#print-area .key")).breakBefore)) === "page", true, "the key starts a page");
  check(await page.evaluate(() => document.querySelector("main").offsetHeight === 0 && document.getElementById("print-area").offsetHeight > 0), "printing shows only the sheet");
  await page.emulateMediaType("screen");
  await (await must(page, "button", "Print worksheet")).click();
  check(await page.evaluate(() => document.querySelectorAll("#print-area table").length === 1 && document.querySelectorAll("#print-area td").length === 169), "the worksheet is one full grid");

  // What is this form? Against the command line's readings.
  await (await must(page, "tab", "What is this form?")).click();
  const formInput = await must(page, "textbox", "Form to analyse");
  await formInput.type("nut\u0251\u014B");
  await (await must(page, "button", "Analyse")).click();
  const readingsOf = () => page.evaluate(() => Array.from(document.querySelectorAll("#readings li"), (li) => Array.from(li.children, (c) => c.textContent)));
  const cliReadings = (out) => {
    const lines = out.split("\n").filter((l) => l.startsWith("  "));
    const rs = [];
    for (let i = 0; i + 1 < lines.length; i += 2) rs.push([...lines[i].trim().split(/ {3}/), lines[i + 1].trim()]);
    return JSON.stringify(rs);
  };
  same(JSON.stringify(await readingsOf()), cliReadings(cli("--analyse", "nut\u0251\u014B")), "readings of nutɑŋ");
  check(await page.evaluate(() => location.hash.includes("view=analyse")), "the view is in the fragment");
  // With a stem list typed in, and one opened from a file.
  const dir = mkdtempSync(join(tmpdir(), "tarnel-web-"));
  const stems = join(dir, "stems.txt");
  writeFileSync(stems, "ta\ntap\nmo\n");
  await page.evaluate(() => { document.getElementById("stem-list").open = true; });
  // Chromium's query of the accessibility tree leaves out file inputs: find
  // it among them by the role and name the accessibility tree gives it.
  let picker = null;
  for (const input of await page.$$('input[type="file"]')) {
    const node = await page.accessibility.snapshot({ root: input, interestingOnly: false });
    if (node && node.role === "button" && node.name === "Open a stem list") picker = input;
  }
  if (!picker) throw new Error('no button named "Open a stem list"');
  await picker.uploadFile(stems);
  await page.waitForFunction(() => document.getElementById("stems").value.includes("tap"));
  await (await must(page, "button", "Analyse")).click();
  same(JSON.stringify(await readingsOf()), cliReadings(cli("--analyse", "--stems", stems, "nut\u0251\u014B")), "readings of nutɑŋ with a stem list");

  // One practice round: wrong, then right, the score counted; choices kept.
  await (await must(page, "tab", "Practice")).click();
  const answer = await must(page, "textbox", "Your answer");
  const feedback = await must(page, "status", "Feedback");
  const question = async () => page.$$eval("#question b", (bs) => bs.map((b) => b.textContent));
  let q = await question();
  check(q.length >= 3, `a question: ${JSON.stringify(q)}`);
  await answer.focus();
  await page.keyboard.type("x");
  await (await must(page, "group", "Phonetic keys for the answer")).evaluate((g) => g.querySelector("button").click());
  same(await value(answer), "x\u02B0", "the answer's keypad types into the answer");
  await page.keyboard.press("Enter");
  const right = cli("--as-typed", ...q, ...(q.length === 3 ? [""] : [])).trim();
  check((await text(feedback)).includes("Not quite") && (await text(feedback)).includes(right), `feedback for a wrong answer: ${await text(feedback)}`);
  same(await page.$eval("#score", (e) => e.textContent), "Score: 0 of 1", "score after a wrong answer");
  await page.keyboard.press("Enter");
  same(await value(answer), "", "Enter again goes on to a new question");
  q = await question();
  await page.keyboard.type(cli("--as-typed", ...q, ...(q.length === 3 ? [""] : [])).trim());
  await page.keyboard.press("Enter");
  check((await text(feedback)).startsWith("Right"), `feedback for a right answer: ${await text(feedback)}`);
  same(await page.$eval("#score", (e) => e.textContent), "Score: 1 of 2", "score after a right answer");
  await (await must(page, "checkbox", "second person")).click();
  await (await must(page, "checkbox", "prefixes")).click();
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  same(await page.$eval("#p2", (e) => e.checked), false, "second person stays off after a reload");
  same(await page.$eval("#use-prefixes", (e) => e.checked), true, "prefixes stay on after a reload");

  // A phone's width: nothing wider than the screen but the grid's own scroller.
  await page.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true });
  await (await must(page, "tab", "Paradigm")).click();
  check(await page.evaluate(() => document.documentElement.scrollWidth <= 360), "no sideways scrolling at 360 px");

  same(refused.length, 0, "requests made: " + refused.join(", "));
  same(errors.length, 0, "errors in the page: " + errors.join("; "));
} finally {
  await close();
}
if (failures) {
  console.error(`${failures} checks failed`);
  process.exit(1);
}
console.log("passed");
