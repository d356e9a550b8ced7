// axe-core in every view and state of the page, at a desktop's width and a
// phone's: the form builder with a form, a message with its explanation,
// classroom wording, a link's notes, the precomposed-letter hint and the key
// to the labels open; the paradigm, and its note for a stem too long for
// it; "What is this form?" with readings and the stem list open; practice
// with its choices open, a diagnosed and an almost right answer, the
// progress view, the reverse drill, multiple choice, a round's end and a
// stored-value notice; "Gloss a text" with its output. Any violation fails.
// Usage: node accessibility.mjs PAGE
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { launch, openPage } from "./browser.mjs";

const [file] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
let failures = 0;

async function audit(page, view) {
  if (!(await page.evaluate(() => typeof window.axe === "object"))) await page.addScriptTag({ content: axeSource });
  const { violations, passes } = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ["violations"] });
    return { violations: r.violations.map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).slice(0, 3).join(", ")}`), passes: r.passes.length };
  });
  for (const v of violations) console.error(`FAIL ${view}: ${v}`);
  failures += violations.length;
  if (passes === 0) {
    console.error(`FAIL ${view}: axe checked nothing`);
    failures++;
  }
  console.log(`${view}: ${violations.length} violations`);
}

const NGO = "\u014Bo\u0302";
const CE = "c\u0259\u0302";
const { browser, close } = await launch();
try {
  for (const viewport of [{ width: 1280, height: 900 }, { width: 360, height: 640, isMobile: true, hasTouch: true }]) {
    const size = `${viewport.width}x${viewport.height}`;
    const hash = "#" + new URLSearchParams({ stem: "ta", agent: NGO, patient: CE, prefix: "n\u00E6", view: "paradigm" });
    const { page, refused } = await openPage(browser, file, { viewport, hash });
    await page.evaluate(() => localStorage.clear());
    // The grid is made when it comes into view.
    await page.$eval("#paradigm-title", (e) => e.scrollIntoView());
    await page.waitForFunction(() => document.querySelectorAll("#grid td button").length === 169);
    await audit(page, `${size} form and paradigm`);
    await page.select("#agent", NGO);
    await page.evaluate(() => { document.querySelector(".key-to").open = true; });
    await audit(page, `${size} message, explanation and key to the labels`);
    await page.click("#classroom");
    await audit(page, `${size} classroom wording`);
    await page.click("#classroom");
    await page.focus("#stem");
    await page.keyboard.type("\u00F4");
    await audit(page, `${size} precomposed-letter hint`);
    await page.$eval("#stem", (e) => { e.value = "t" + "a".repeat(5000); e.dispatchEvent(new Event("input")); });
    await audit(page, `${size} a stem too long for the paradigm`);
    await page.$eval("#stem", (e) => { e.value = "ta"; e.dispatchEvent(new Event("input")); });
    await page.click("#tab-analyse");
    await page.type("#form-input", "nut\u0251\u014B");
    await page.evaluate(() => { document.getElementById("stem-list").open = true; });
    await page.$eval("#stems", (e) => { e.value = "ta\tgo\n\tbad\n"; e.dispatchEvent(new Event("input")); });
    await page.click("#analyse-go");
    await page.waitForSelector("#readings li");
    await audit(page, `${size} what is this form`);
    await page.click("#tab-practice");
    await page.evaluate(() => { document.getElementById("practice-choices").open = true; });
    await audit(page, `${size} practice choices`);
    await page.type("#answer", "x");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("feedback").textContent !== "");
    await audit(page, `${size} practice diagnosis and progress`);
    // An almost right answer: the form with a circumflex too many.
    await page.keyboard.press("Enter");
    const asked = await page.$$eval("#question b", (bs) => bs.map((b) => b.textContent));
    await page.type("#answer", (await page.evaluate((q) => tarnel.build(q[0], q[1], q[2], q[3] || "").text, asked)) + "\u0302");
    await page.keyboard.press("Enter");
    await page.waitForSelector("#feedback .almost");
    await audit(page, `${size} an almost right answer`);
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press("Enter");
      await page.type("#answer", "x");
      await page.keyboard.press("Enter");
    }
    await page.waitForFunction(() => !document.getElementById("round-end").hidden);
    await audit(page, `${size} end of a round`);
    await page.click('input[name="drill"][value="reverse"]');
    await audit(page, `${size} reverse drill`);
    await page.click("#choice");
    await page.click("#options button");
    await audit(page, `${size} multiple choice answered`);
    await page.click("#reset-progress");
    // Gloss a text: a text, a list with a refused line, the output shown,
    // and the form builder's LaTeX row.
    await page.click("#tab-gloss");
    await page.$eval("#gloss-text", (e) => { e.value = "Nut\u0251\u014B, kun!\nk\u0259k\u028A\u014B"; e.dispatchEvent(new Event("input")); });
    await page.$eval("#gloss-stems", (e) => { e.value = "ta\tsee\n\tbad\n"; e.dispatchEvent(new Event("input")); });
    await page.click("#gloss-go");
    await page.waitForFunction(() => document.getElementById("gloss-out").textContent !== "");
    await page.click("#expand-download");
    await audit(page, `${size} gloss a text`);
    await page.select("#gloss-format", "tsv");
    await audit(page, `${size} gloss a text as TSV`);
    await page.evaluate(() => localStorage.setItem("tarnel-page", "{damaged"));
    const linkWithNotes = "#" + new URLSearchParams({ stem: "ta", agent: "\u014B\u00F4", patient: "99", view: "practice" });
    const noted = await openPage(browser, file, { viewport, hash: linkWithNotes });
    await noted.page.waitForFunction(() => !document.getElementById("store-notice").hidden && !document.getElementById("link-notes").hidden);
    await audit(noted.page, `${size} stored-value notice and a link's notes`);
    refused.push(...noted.refused);
    await noted.page.close();
    if (refused.length) {
      console.error("FAIL: requests made: " + refused.join(", "));
      failures++;
    }
    await page.close();
  }
} finally {
  await close();
}
if (failures) process.exit(1);
console.log("passed");
