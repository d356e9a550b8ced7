// axe-core in every view of the page, at a desktop's width and a phone's:
// the form builder with a form and with the precomposed-letter hint, the
// paradigm, "What is this form?" with readings and the stem list open, and
// practice after an answer. Any violation fails.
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
    // The grid is made when it comes into view.
    await page.$eval("#paradigm-title", (e) => e.scrollIntoView());
    await page.waitForFunction(() => document.querySelectorAll("#grid td button").length === 169);
    await audit(page, `${size} form and paradigm`);
    await page.focus("#stem");
    await page.keyboard.type("\u00F4");
    await audit(page, `${size} precomposed-letter hint`);
    await page.click("#tab-analyse");
    await page.type("#form-input", "nut\u0251\u014B");
    await page.evaluate(() => { document.getElementById("stem-list").open = true; });
    await page.click("#analyse-go");
    await page.waitForSelector("#readings li");
    await audit(page, `${size} what is this form`);
    await page.click("#tab-practice");
    await page.type("#answer", "x");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("feedback").textContent !== "");
    await audit(page, `${size} practice`);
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
