// Practice used as a learner would, every control found by its role and
// accessible name: a round with right, spaced, other-pairing, wrong and
// empty answers and what the page says about each; the score, schedule and
// progress kept over a reload (the schedule's own checks are in
// practice_features.mjs); a damaged or old stored value; the reverse
// drill; multiple choice; review of mistakes; reset; own stems with
// meanings; and Copy link. Forms are checked against tarnel-forms.
// Usage: node practice_by_role.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { launch, openPage, byRole, must, checks } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
const { check, sameJson: same, finish } = checks();
const cli = (...args) => spawnSync(forms, args, { encoding: "utf8" }).stdout.trim();

const NGO = "\u014Bo\u0302";
const CE = "c\u0259\u0302";
const NU = "nu\u0302"; // nû, menu 5
const NAE = "n\u00E6";
const textOf = (page, selector) => page.$eval(selector, (e) => e.textContent);
const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.ready === "true");
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("tarnel-page")));

// Only cə̂ acting on ŋô with næ, on the builder's stem ta: one question.
const one = "#stem=ta&view=practice&drill=build&agents=8&patients=1&prefixes=3&stems=builder&choice=0";
const right = cli("--as-typed", "ta", CE, NGO, NAE);

const { browser, close } = await launch();
try {
  const { page, refused, errors } = await openPage(browser, file, { viewport: { width: 1100, height: 900 }, hash: one });
  const feedback = async () => textOf(page, "#feedback");
  const score = async () => textOf(page, "#score");
  same(await textOf(page, "#question"), `Build the form of the stem ta with agent ${CE} and patient ${NGO} and prefix ${NAE}.`, "the question");
  same(await score(), "Score: 0 of 0", "score at start");
  same(await textOf(page, "#progress"), "Nothing practised yet.", "progress at start");

  async function reply(text) {
    const answer = await must(page, "textbox", "Your answer");
    await answer.evaluate((e) => { e.value = ""; });
    await answer.focus();
    if (text !== "") await page.keyboard.type(text);
    await page.keyboard.press("Enter");
    const said = await feedback();
    if (await page.$eval("#check", (b) => b.textContent === "Next")) await page.keyboard.press("Enter");
    return said;
  }
  const notQuite = `Not quite. The form is ${right} (${cli("--as-typed", "--segment", "ta", CE, NGO, NAE).split("\n").slice(1).join(", ")}).`;
  for (const [typed, said, after] of [
    ["", "Type an answer first: an empty answer is not scored.", "Score: 0 of 0"],
    ["   ", "Type an answer first: an empty answer is not scored.", "Score: 0 of 0"],
    [` ${right} `, `Right: ${right}`, "Score: 1 of 1"],
    [right.slice(0, 3) + " " + right.slice(3), notQuite + "Your answer differs only by spaces inside it.", "Score: 1 of 2"],
    [right.toUpperCase(), notQuite + "Your answer differs only by capitals: forms are written in small letters.", "Score: 1 of 3"],
    [cli("--as-typed", "ta", NGO, CE, NAE), notQuite + `${cli("--as-typed", "ta", NGO, CE, NAE)} is ${NGO} acting on any 3rd person with ${NAE}; you were asked ${CE} acting on ${NGO} with ${NAE}.`, "Score: 1 of 4"],
    ["nuzz", notQuite + "Your answer nuzz; the form's morphs: n-u-t-\u0251\u014B (the first morph that differs is marked).", "Score: 1 of 5"],
  ]) {
    same(await reply(typed), said, `feedback for ${JSON.stringify(typed)}`);
    same(await score(), after, `score after ${JSON.stringify(typed)}`);
  }
  same(await page.evaluate(() => Array.from(document.querySelectorAll("#feedback mark"), (m) => m.textContent)), [], "feedback cleared for the next question");
  await page.focus("#answer");
  await page.keyboard.type("nuzz");
  await page.keyboard.press("Enter");
  same(await page.$$eval("#feedback mark", (ms) => ms.map((m) => m.textContent)), ["t"], "the first differing morph is marked");
  await page.keyboard.press("Enter");
  const progress = () => page.evaluate(() => {
    const t = document.querySelector("#progress table");
    return t ? Array.from(t.rows, (r) => Array.from(r.cells, (c) => c.textContent)) : document.getElementById("progress").textContent;
  });
  same(await progress(), [["", NGO], [CE, "1/6"]], "progress per pairing");

  // Kept over a reload: score, the item's schedule, progress.
  await page.reload({ waitUntil: "load" });
  await ready(page);
  same(await score(), "Score: 1 of 6", "score after a reload");
  same(await progress(), [["", NGO], [CE, "1/6"]], "progress after a reload");
  const item = (await stored(page)).items[JSON.stringify(["build", "ta", 7, 0, 2])];
  same([item.right, item.wrong, item.card.reps], [1, 5, 6], "the item's counts after a reload");
  // Again: the first relearning step, a minute after the last answer.
  check(item.due === item.card.due && item.due - item.card.last_review === 60 * 1000 && item.due > Date.now() - 5000,
    `the wrong item comes back a minute after its last answer: ${JSON.stringify(item)}`);

  // A round of ten ends with its score and a review of its mistakes.
  for (let i = 0; i < 9; i++) await reply(i % 3 === 0 ? "x" : right);
  check(await page.$eval("#round-end", (e) => e.hidden), "no round end before the tenth answer");
  await page.focus("#answer");
  await page.keyboard.type("x");
  await page.keyboard.press("Enter");
  same(await textOf(page, "#round-score"), "Round over: 6 of 10 right.", "the round's score");
  await (await must(page, "button", "Review my mistakes")).click();
  check(await page.$eval("#round-end", (e) => e.hidden), "reviewing starts");
  same(await textOf(page, "#question"), `Build the form of the stem ta with agent ${CE} and patient ${NGO} and prefix ${NAE}.`, "a mistake comes back");

  // Reset progress.
  await (await must(page, "button", "Reset progress")).click();
  same(await score(), "Score: 0 of 0", "score after reset");
  same(await progress(), "Nothing practised yet.", "progress after reset");
  same((await stored(page)).items, {}, "no schedule after reset");

  // A damaged value, then one from an older page: a notice, a fresh start.
  for (const [key, value, notice] of [
    ["tarnel-page", "{\"version\":1,\"score\":", "Your saved practice could not be read (it was damaged or changed by hand): it starts again from nothing."],
    ["tarnel-page", JSON.stringify({ version: 1, settings: {}, score: { right: 1, asked: 1 } }), "Your saved practice could not be read (it was damaged or changed by hand): it starts again from nothing."],
    ["tarnel-practice", JSON.stringify({ persons: [1], prefixes: true, ownStems: true }), "Your saved practice was from an older version of this page: it starts again from nothing."],
  ]) {
    await page.evaluate((k, v) => { localStorage.clear(); localStorage.setItem(k, v); }, key, value);
    await page.reload({ waitUntil: "load" });
    await ready(page);
    same(await page.$eval("#store-notice", (e) => (e.hidden ? "" : e.textContent)), notice, `notice for ${value.slice(0, 30)}`);
    same(await score(), "Score: 0 of 0", `score after ${value.slice(0, 30)}`);
  }

  // The reverse drill: every reading of the form is accepted and shown.
  const rev = await openPage(browser, file, { hash: one.replace("drill=build", "drill=reverse") });
  const p2 = rev.page;
  same(await textOf(p2, "#question"), `Which agent and patient make ${right} (stem ta)?`, "a reverse question");
  const readings = `${right} reads as any 3rd person acting on ${NGO} with {${NAE},n\u0259}; or any 2nd person acting on ${NGO} with {${NAE},n\u0259}.`;
  await (await must(p2, "combobox", "Agent in this form")).select(NGO);
  await (await must(p2, "combobox", "Patient in this form")).select(CE);
  await (await must(p2, "button", "Check")).click();
  same(await textOf(p2, "#feedback"), `Not quite: ${right} is not ${NGO} acting on ${CE}.` + readings, "a wrong pairing");
  await (await must(p2, "button", "Next")).click();
  await (await must(p2, "combobox", "Agent in this form")).select(NU);
  await (await must(p2, "combobox", "Patient in this form")).select(NGO);
  await (await must(p2, "button", "Check")).click();
  same(await textOf(p2, "#feedback"), `Right: ${NU} acting on ${NGO}.` + readings, "another reading is right too");

  // Multiple choice: four buttons, one of them the form.
  await (await p2.$("#practice-choices summary")).click();
  await (await must(p2, "checkbox", "Multiple choice")).click();
  await (await must(p2, "radio", "Build the form")).click();
  const choices = await p2.$$eval("#options button", (bs) => bs.map((b) => b.textContent));
  check(choices.length === 4 && choices.includes(right) && new Set(choices).size === 4, `four different choices with the form: ${choices}`);
  await (await must(p2, "button", right)).click();
  same(await textOf(p2, "#feedback"), `Right: ${right}`, "the right choice");
  await p2.keyboard.press("Enter");
  same(await p2.evaluate(() => [document.getElementById("feedback").textContent, document.activeElement.parentElement.id]), ["", "options"], "Enter goes on to the next question, its first choice focused");
  check(await p2.evaluate(() => location.hash.includes("choice=1") && location.hash.includes("drill=build")), "the settings are in the link");

  // Own stems: the choice is kept and never left ticked but unusable; the
  // meaning is shown in the question.
  await (await must(p2, "radio", "Stems from my list")).click();
  same(await textOf(p2, "#question"), "Your stem list is empty: add stems under \u201cWhat is this form?\u201d, or choose other stems.", "own stems with an empty list");
  await (await must(p2, "tab", "What is this form?")).click();
  await p2.evaluate(() => { document.getElementById("stem-list").open = true; });
  await (await must(p2, "textbox", "Stems, one per line")).type("mo\tgo");
  await p2.reload({ waitUntil: "load" });
  await ready(p2);
  await (await must(p2, "tab", "Practice")).click();
  await (await p2.$("#practice-choices summary")).click();
  const own = await must(p2, "radio", "Stems from my list");
  same(await own.evaluate((e) => [e.checked, e.disabled]), [true, false], "own stems still chosen after a reload, and usable");
  await (await must(p2, "checkbox", "Multiple choice")).click();
  check((await textOf(p2, "#question")).startsWith("Build the form of the stem mo \u2018go\u2019 with agent"), `the meaning in the question: ${await textOf(p2, "#question")}`);

  // Copy link: the address with every setting, and "Copied".
  await browser.defaultBrowserContext().overridePermissions(new URL(p2.url()).origin === "null" ? "file://" : new URL(p2.url()).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]).catch(() => {});
  await (await must(p2, "button", "Copy link")).click();
  await p2.waitForFunction(() => document.getElementById("copied").textContent !== "");
  const copied = await textOf(p2, "#copied");
  same(copied, "Copied", "the copy notice");
  same(await p2.evaluate(() => navigator.clipboard.readText()), await p2.evaluate(() => location.href), "the copied link");
  await p2.close();

  same(refused.concat(rev.refused), [], "requests made");
  same(errors.concat(rev.errors), [], "errors in the page");
} finally {
  await close();
}
finish();
