// The page used as a person would, every control found by its role and
// accessible name, opened from file:// with every request refused. What it
// shows is checked against tarnel-forms.
// Usage: node page_by_role.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage, byRole, must, settled, checks } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
const { check, same, finish } = checks();
const cli = (...args) => {
  const r = spawnSync(forms, args, { encoding: "utf8" });
  return r.stdout + r.stderr;
};

const NGO = "\u014Bo\u0302"; // ŋô, menu 1
const CE = "c\u0259\u0302"; // cə̂, menu 8
const NAE = "n\u00E6"; // næ, prefix 3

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

  // At start: the worked example (ta, ŋô acting on cə̂ with næ) with its
  // form, morphs and gloss and a filled paradigm; the focus in the stem.
  same(await value(stem), "ta", "stem at start");
  check(await focused(page, stem), "the stem field has the focus at start");
  same(await value(agent), NGO, "agent at start");
  same(await value(patient), CE, "patient at start");
  same(await value(prefix), NAE, "prefix at start");
  const example = cli("--as-typed", "--segment", "ta", NGO, CE, NAE).trim().split("\n");
  same(example[0], "n\u00E6t\u0251\u014B", "the worked example's form");
  same(JSON.stringify([await text(result), await page.$eval("#morphs", (e) => e.textContent), await page.$eval("#gloss", (e) => e.textContent)]),
    JSON.stringify(example), "result at start: the worked example");
  await page.waitForFunction(() => document.querySelectorAll("#grid td button").length === 169);
  same(await page.$eval("#paradigm-title", (e) => e.textContent), "Paradigm of ta with prefix n\u00E6", "the paradigm at start");
  same(await page.$eval("#grid", (e) => Array.from(e.querySelectorAll("td button")).filter((b) => b.textContent === "n\u00E6t\u0251\u014B").length > 0), true, "the paradigm at start holds the example's form");
  // The rest starts from no stem, on a pairing that makes a form (cə̂
  // acting on ŋô) and no prefix.
  await stem.evaluate((e) => { e.value = ""; e.dispatchEvent(new Event("input")); });
  await agent.select(CE);
  await patient.select(NGO);
  await prefix.select("");
  const options = async (h) => h.evaluate((s) => Array.from(s.options, (o) => o.textContent));
  const list = cli("--list").split("\n");
  const menuTexts = list.map((l) => l.match(/^\s+[0-9]+\s+(\S+)/)).filter(Boolean).map((m) => (m[1] === "(none)" ? "" : m[1]));
  same(JSON.stringify(await options(agent)), JSON.stringify(menuTexts.slice(0, 13)), "agent menu");
  same(JSON.stringify(await options(prefix)), JSON.stringify(menuTexts.slice(13)), "prefix menu");

  await go.click();
  same(await text(result), "Please enter a verb stem", "the button with no stem");
  same(await page.$eval("#explain", (e) => e.textContent), "Type a verb stem first.", "the plain words under the message");
  check(await page.$eval("#cut", (e) => e.offsetHeight === 0), "no empty Morphs and Gloss labels without a form");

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
  same(await text(result), cli("--as-typed", "\u0259\u0259", CE, NGO, "").trim(), "the result follows the keys' letters");
  // The keypad is one Tab stop; arrows, Home and End move within it.
  const keyNames = async () => page.evaluate(() => Array.from(document.querySelectorAll('[aria-label="Phonetic keys"] button')).filter((b) => b.tabIndex === 0).map((b) => b.textContent));
  await page.keyboard.press("Home");
  for (const [key, want] of [["ArrowRight", "\u0255"], ["ArrowDown", "\u0272"], ["ArrowLeft", "\u00E7"], ["ArrowUp", "\u02B0"], ["End", "\u0259"], ["Home", "\u02B0"]]) {
    await page.keyboard.press(key);
    same(await page.evaluate(() => document.activeElement.textContent), want, `focus after ${key} in the keypad`);
    same(JSON.stringify(await keyNames()), JSON.stringify([want]), `one Tab stop in the keypad after ${key}`);
  }
  await stem.focus();
  await page.keyboard.press("Tab");
  same(await page.evaluate(() => document.activeElement.closest('[role="toolbar"]') !== null), true, "Tab from the stem enters the keypad");
  await page.keyboard.press("Tab");
  same(await page.evaluate(() => document.activeElement.id), "agent", "one more Tab leaves the keypad for the agent menu");

  // Menus chosen, then Enter in the stem computes.
  await stem.evaluate((e) => { e.value = ""; });
  await stem.focus();
  await page.keyboard.type("ta");
  await go.click();
  same(await text(result), cli("--as-typed", "ta", CE, NGO, "").trim(), "untouched menus make a form");
  await agent.select(NGO);
  same(await text(result), "Are you fucking kidding me?", "the engine's own message for no pairing");
  same(await page.$eval("#explain", (e) => e.textContent), "These two persons make no pairing: \u00B7 in the grid. Choose another agent or patient.", "its plain explanation");
  // Classroom wording: only the plain explanation, kept in the link.
  await (await must(page, "checkbox", "Classroom wording")).click();
  same(await text(result), "These two persons make no pairing: \u00B7 in the grid. Choose another agent or patient.", "classroom wording in the result");
  check(await page.$eval("#explain", (e) => e.hidden), "no second explanation in classroom wording");
  check(await page.evaluate(() => location.hash.includes("classroom=1")), "classroom wording is in the link");
  await (await must(page, "checkbox", "Classroom wording")).click();
  same(await text(result), "Are you fucking kidding me?", "classroom wording off again");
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

  // The result, morphs and gloss follow every change, with no button.
  await page.keyboard.type("p");
  const [tapForm, tapMorphs] = cli("--as-typed", "--segment", "tap", NGO, CE, NAE).trim().split("\n");
  same(await text(result), tapForm, "the result after editing the stem");
  same(await page.$eval("#morphs", (e) => e.textContent), tapMorphs, "the morphs after editing the stem");
  await prefix.select("");
  same(await text(result), cli("--as-typed", "tap", NGO, CE, "").trim(), "the result after choosing another prefix");
  await prefix.select(NAE);
  await stem.evaluate((e) => { e.value = ""; });
  await stem.focus();
  await page.keyboard.type("tk");
  await go.click();
  same(await text(result), "No form for this stem", "a stem without a vowel");
  same(await page.$eval("#explain", (e) => e.textContent), "This stem has no form for these persons: \u2013 in the grid.", "the plain words for no form");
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
  check(hash.includes("view=") && hash.includes("drill=build") && hash.includes("agents=1-13"), `the link carries the view and practice settings: ${hash}`);
  const shared = await openPage(browser, file, { hash });
  same(await text(await must(shared.page, "status", "Result")), cli("--as-typed", "ta", CE, NGO, NAE).trim(), "a shared link shows its form");
  same(await shared.page.$eval("#prefix", (e) => e.value), NAE, "a shared link's prefix");
  check(shared.refused.length === 0, "the shared link page asked for nothing");
  await shared.page.close();
  // Links with menu numbers, a precomposed letter and unknown texts.
  const linked = async (h) => {
    const o = await openPage(browser, file, { hash: h });
    const got = {
      result: await text(await must(o.page, "status", "Result")),
      agent: await o.page.$eval("#agent", (e) => e.value),
      patient: await o.page.$eval("#patient", (e) => e.value),
      prefix: await o.page.$eval("#prefix", (e) => e.value),
      notes: await o.page.$eval("#link-notes", (e) => (e.hidden ? "" : e.textContent)),
    };
    await o.page.close();
    return got;
  };
  let got = await linked("#stem=ta&agent=1&patient=8&prefix=3");
  same(JSON.stringify([got.result, got.agent, got.patient, got.prefix, got.notes]), JSON.stringify([form, NGO, CE, NAE, ""]), "a link with menu numbers");
  got = await linked("#stem=ta&agent=" + encodeURIComponent("\u014B\u00F4") + "&patient=8&prefix=3");
  same(JSON.stringify([got.result, got.agent]), JSON.stringify([form, NGO]), "a link with a precomposed \u00F4 reads the probable entry");
  // The library's reason, as tarnel-forms gives it for its AGENT and PATIENT.
  const reason = (args, name, what) => {
    const line = cli(...args).split("\n").find((l) => l.startsWith("tarnel-forms: " + name)) || "";
    return what + line.slice(("tarnel-forms: " + name).length);
  };
  const precomposed = reason(["ta", "\u014B\u00F4", "8", "3"], "AGENT", "Agent");
  check(precomposed.includes(`did you mean 1, "${NGO}" (U+014B U+006F U+0302)?`), `tarnel-forms' hint: ${precomposed}`);
  same(got.notes, `${precomposed} The link's agent is read as "${NGO}".`, "and gives tarnel-forms' reason and hint");
  got = await linked("#stem=ta&agent=k%C3%B6&patient=14&prefix=3");
  same(JSON.stringify([got.agent, got.patient, got.result]), JSON.stringify([NGO, CE, cli("--as-typed", "ta", NGO, CE, NAE).trim()]), "unknown texts leave the defaults");
  same(got.notes, `${reason(["ta", "k\u00F6", "1", "3"], "AGENT", "Agent")}: the link's agent was not used.` +
    `${reason(["ta", "1", "14", "3"], "PATIENT", "Patient")}: the link's patient was not used.`, "unknown texts are reported");
  same(got.notes.startsWith('Agent "k\u00F6" (U+006B U+00F6) is not an argument form'), true, `the reason names the field: ${got.notes}`);
  // The link's notes come after the module is ready, with a link's other
  // notes after them.
  got = await linked("#stem=ta&agent=14&view=nowhere");
  same(got.notes, `${reason(["ta", "14", "1", "3"], "AGENT", "Agent")}: the link's agent was not used.` +
    'The link\'s view "nowhere" is not one of paradigm, analyse, practice, gloss: it was not used.', "a wrong agent and a wrong view");

  // The paradigm: a cell chosen selects its agent and patient.
  const cell = await must(page, "button", `${CE} on ${NGO}: ${cli("--as-typed", "ta", CE, NGO, NAE).trim()}`);
  await (await must(page, "button", `${NGO} on ${CE}: ${form}`)).click();
  same(await value(agent), NGO, "agent after choosing a cell");
  same(await value(patient), CE, "patient after choosing a cell");
  same(await text(result), form, "result after choosing a cell");
  check(await page.evaluate(() => document.querySelectorAll('#grid [aria-current="true"]').length) === 1, "one cell is current");
  // Arrow keys move between cells, the focused one with a full focus ring
  // drawn inside it (the grid's scroller would cut one drawn outside).
  await page.keyboard.press("ArrowRight");
  same(JSON.stringify(await page.evaluate(() => {
    const e = document.activeElement;
    const st = getComputedStyle(e);
    return [e.getAttribute("aria-label").split(":")[0], st.outlineStyle, st.outlineWidth, st.outlineOffset];
  })), JSON.stringify([`${NGO} on ${menuTexts[menuTexts.indexOf(CE) + 1]}`, "solid", "3px", "-3px"]), "the focused cell after ArrowRight and its focus ring");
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
  // blanks the forms and puts the key on its own page (print_sheets.mjs
  // prints them to PDF).
  await page.evaluate(() => { window.print = () => { window.printed = (window.printed || 0) + 1; }; });
  await (await must(page, "button", "Print practice sheet with answer key")).click();
  const forms = (t) => Array.from(t.querySelectorAll("tbody td")).filter((td) => !["\u00B7", "\u2013"].includes(td.textContent)).length;
  const sheet = await page.evaluate((formsSrc) => {
    const count = new Function("return " + formsSrc)();
    const area = document.getElementById("print-area");
    const tables = area.querySelectorAll("table");
    return {
      printed: window.printed, title: area.querySelector("h1").textContent, tables: tables.length,
      blank: Array.from(tables[0].querySelectorAll("tbody td")).filter((td) => td.textContent === "").length,
      formsInKey: count(tables[1]),
      nameLine: area.querySelector(".name-line").textContent,
      groups: Array.from(tables[0].querySelectorAll("th.group"), (th) => th.textContent),
    };
  }, forms.toString());
  same(sheet.printed, 1, "print called");
  check(sheet.title.includes("tap") && sheet.title.includes(NAE), `the sheet's title names stem and prefix: ${sheet.title}`);
  same(sheet.tables, 2, "practice sheet and key");
  check(sheet.blank > 0 && sheet.blank === sheet.formsInKey, `blank cells ${sheet.blank}, forms in the key ${sheet.formsInKey}`);
  check(sheet.nameLine.startsWith("Name:") && sheet.nameLine.includes("Date:"), "a name and date line");
  same(JSON.stringify(sheet.groups), JSON.stringify(["1st person", "2nd person", "3rd person", "1st person", "2nd person", "3rd person"]), "the person groups on the sheet");
  await page.emulateMediaType("print");
  same(await page.evaluate(() => getComputedStyle(document.querySelector("#print-area .key")).breakBefore), "page", "the key starts a page");
  check(await page.evaluate(() => document.querySelector("main").offsetHeight === 0 && document.getElementById("print-area").offsetHeight > 0), "printing shows only the sheet");
  await page.emulateMediaType("screen");
  await (await must(page, "button", "Print worksheet")).click();
  check(await page.evaluate(() => document.querySelectorAll("#print-area table").length === 1 && document.querySelectorAll("#print-area tbody td").length === 169), "the worksheet is one full grid");
  // Several stems, and only the cells of the practice choices.
  await (await must(page, "textbox", "Stems on a printed sheet")).type("ta, mo  tap");
  await page.evaluate(() => { document.querySelectorAll("#choose-agents input").forEach((x, i) => { x.checked = i < 4; }); document.querySelector("#choose-agents input").dispatchEvent(new Event("change")); });
  await (await must(page, "checkbox", "Only the agents and patients chosen for practice")).click();
  await (await must(page, "button", "Print worksheet")).click();
  same(JSON.stringify(await page.evaluate(() => Array.from(document.querySelectorAll("#print-area .sheet-stem"), (s) => [s.querySelector("h2").textContent, s.querySelectorAll("tbody tr").length, s.querySelectorAll("tbody td").length]))),
    JSON.stringify([["Stem ta, prefix " + NAE, 4, 52], ["Stem mo, prefix " + NAE, 4, 52], ["Stem tap, prefix " + NAE, 4, 52]]), "three stems, first-person agents only");
  await page.evaluate(() => { document.querySelectorAll("#choose-agents input").forEach((x) => { x.checked = true; }); document.querySelector("#choose-agents input").dispatchEvent(new Event("change")); });

  // What is this form? Against the command line's readings.
  await (await must(page, "tab", "What is this form?")).click();
  const formInput = await must(page, "textbox", "Form to analyse");
  await formInput.type("nut\u0251\u014B");
  await (await must(page, "button", "Analyse")).click();
  // Readings are found in the page's worker: read them once it settled.
    const readingsOf = async () => (await settled(page)) && page.evaluate(() => Array.from(document.querySelectorAll("#readings li"), (li) => Array.from(li.children, (c) => c.textContent)));
  const cliReadings = (out) => {
    const lines = out.split("\n").filter((l) => l.startsWith("  "));
    const rs = [];
    for (let i = 0; i + 1 < lines.length; i += 2) rs.push([...lines[i].trim().split(/ {3}/), lines[i + 1].trim()]);
    return JSON.stringify(rs);
  };
  same(JSON.stringify(await readingsOf()), cliReadings(cli("--analyse", "nut\u0251\u014B")), "readings of nutɑŋ");
  check(await page.evaluate(() => location.hash.includes("view=analyse")), "the view is in the fragment");
  check(await page.evaluate(() => new URLSearchParams(location.hash.slice(1)).get("form") === "nut\u0251\u014B"), "the analysed form is in the fragment");
  const analysedLink = await openPage(browser, file, { hash: await page.evaluate(() => location.hash) });
  await settled(analysedLink.page);
  same(await analysedLink.page.$eval("#readings", (e) => e.querySelectorAll("li").length), 5, "a link with an analysed form opens on its readings");
  await analysedLink.page.close();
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

  // A meaning typed into the list is shown with its reading; a file that
  // is not UTF-8 text is refused with a message and leaves the list alone.
  await page.$eval("#stems", (e) => { e.value = "ta\tgo\ntap\nmo\n"; e.dispatchEvent(new Event("input")); });
  await (await must(page, "button", "Analyse")).click();
  const meant = join(dir, "meant.txt");
  writeFileSync(meant, "ta\tgo\ntap\nmo\n");
  same(JSON.stringify(await readingsOf()), cliReadings(cli("--analyse", "--stems", meant, "nut\u0251\u014B")), "readings of nutɑŋ with a list with a meaning");
  await formInput.evaluate((e) => { e.value = "ta"; });
  await (await must(page, "button", "Analyse")).click();
  await settled(page);
  check((await page.$eval("#readings", (e) => e.textContent)).includes("stem ta (go)"), "a meaning is shown in the readings");
  same(JSON.stringify(await readingsOf()), cliReadings(cli("--analyse", "--stems", meant, "ta")), "readings of ta with its meaning");
  const binary = join(dir, "binary.txt");
  writeFileSync(binary, Buffer.from([0x74, 0x61, 0x0a, 0xff, 0xfe, 0x00, 0x01, 0x0a]));
  await picker.uploadFile(binary);
  await page.waitForFunction(() => document.getElementById("stems-note").textContent.includes("binary.txt"));
  same(await page.$eval("#stems-note", (e) => e.textContent), "binary.txt is not UTF-8 text: it was not read, and the list is as it was.", "a binary stem file is refused");
  same(await page.$eval("#stems", (e) => e.value), "ta\tgo\ntap\nmo\n", "the list after a refused file");
  // A list too large for the browser's storage lasts for the visit only,
  // and the rest is still kept.
  await page.$eval("#stems", (e) => { e.value = "ta\n" + Array.from({ length: 12000 }, (_, i) => "a".repeat(1000) + i).join("\n"); e.dispatchEvent(new Event("input")); });
  await settled(page);
  check((await page.$eval("#stems-note", (e) => e.textContent)).includes("12001 stems, too large to keep in this browser (it lasts for this visit)"), "the note for a list too large to keep");
  same(await page.evaluate(() => JSON.parse(localStorage.getItem("tarnel-page")).stems), "", "the store without the large list");
  await page.$eval("#stems", (e) => { e.value = "ta\tgo\ntap\nmo\n"; e.dispatchEvent(new Event("input")); });

  // Practice: the answer's keypad, a wrong answer's feedback, Enter goes on.
  await (await must(page, "tab", "Practice")).click();
  const answer = await must(page, "textbox", "Your answer");
  const feedback = await must(page, "status", "Feedback");
  const q = await page.$$eval("#question b", (bs) => bs.map((b) => b.textContent));
  check(q.length >= 3, `a question: ${JSON.stringify(q)}`);
  await answer.focus();
  await page.keyboard.type("x");
  await (await must(page, "toolbar", "Phonetic keys for the answer")).evaluate((g) => g.querySelector("button").click());
  same(await value(answer), "x\u02B0", "the answer's keypad types into the answer");
  await page.keyboard.press("Enter");
  const right = cli("--as-typed", ...q, ...(q.length === 3 ? [""] : [])).trim();
  check((await text(feedback)).includes("Not quite") && (await text(feedback)).includes(right), `feedback for a wrong answer: ${await text(feedback)}`);
  await page.keyboard.press("Enter");
  same(await value(answer), "", "Enter again goes on to a new question");

  // The stem list is kept over a reload.
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  same(await page.$eval("#stems", (e) => e.value), "ta\tgo\ntap\nmo\n", "the stem list after a reload");

  // A phone's width: nothing wider than the screen but the grid's own
  // scroller, the agents' column stuck while it scrolls, and every target
  // at least 44 × 44 px in every view.
  await page.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  const small = () => page.evaluate(() => {
    const out = [];
    for (const e of document.querySelectorAll("button, select, input, summary, textarea")) {
      if (e.closest("[hidden]") || e.offsetParent === null && e.tagName !== "SUMMARY") continue;
      const target = e.type === "checkbox" || e.type === "radio" ? e.closest("label") : e;
      const r = target.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (r.width < 44 - 0.5 || r.height < 44 - 0.5) out.push(`${e.id || e.textContent || e.getAttribute("aria-label")} ${Math.round(r.width)}x${Math.round(r.height)}`);
    }
    return out;
  });
  for (const tab of ["Paradigm", "What is this form?", "Practice"]) {
    await (await must(page, "tab", tab)).click();
    await page.evaluate(() => document.querySelectorAll("details").forEach((d) => { d.open = true; }));
    if (tab === "Paradigm") {
      await page.$eval("#paradigm-title", (e) => e.scrollIntoView());
      await page.waitForFunction(() => document.querySelectorAll("#grid td button").length === 169);
    }
    same(JSON.stringify(await small()), "[]", `targets under 44 px at 360 px (${tab})`);
    check(await page.evaluate(() => document.documentElement.scrollWidth <= 360), `no sideways scrolling at 360 px (${tab})`);
  }
  await (await must(page, "tab", "Paradigm")).click();
  const stuck = await page.evaluate(() => {
    const wrap = document.querySelector(".grid-wrap");
    const th = document.querySelector("#grid th.agent");
    wrap.scrollLeft = 400;
    return { scrolled: wrap.scrollLeft, left: th.getBoundingClientRect().left - wrap.getBoundingClientRect().left };
  });
  check(stuck.scrolled > 0 && Math.abs(stuck.left) < 2, `the agent column stays at the left edge: ${JSON.stringify(stuck)}`);
  // And down: the grid's box fits the screen, and the patients' row stays
  // at its top while the agents' rows scroll under it.
  const headed = await page.evaluate(() => {
    const wrap = document.querySelector(".grid-wrap");
    const th = document.querySelector('#grid thead th[scope="col"]');
    wrap.scrollTop = 300;
    const box = wrap.getBoundingClientRect();
    return { scrolled: wrap.scrollTop, top: th.getBoundingClientRect().top - box.top, height: box.height, screen: innerHeight };
  });
  check(headed.scrolled > 0 && Math.abs(headed.top) < 2 && headed.height <= headed.screen,
    `the patients' row stays at the top of the grid: ${JSON.stringify(headed)}`);

  // A stem of 1 MiB (typed or in a link): no paradigm, a note, the form cut.
  const big = "t" + "a".repeat(1 << 20);
  await page.$eval("#stem", (e, v) => { e.value = v; e.dispatchEvent(new Event("input")); }, big);
  same(await page.$eval("#grid-note", (e) => (e.hidden ? "" : e.textContent)), `The paradigm is shown for stems of up to 256 characters; this one has ${big.length}. The form above is still built.`, "the note for a long stem");
  const longResult = await text(await must(page, "status", "Result"));
  check(longResult.length < 300 && longResult.includes("shown cut"), `the long form is shown cut: ${longResult.slice(0, 300)}`);
  check(await page.evaluate(() => location.hash.length < 4000), "the long stem is not written into the link");

  same(refused.length, 0, "requests made: " + refused.join(", "));
  same(errors.length, 0, "errors in the page: " + errors.join("; "));
} finally {
  await close();
}
finish();
