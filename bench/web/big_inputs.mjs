// The longest task on the page's main thread with big inputs, in headless
// Chromium (a PerformanceObserver for long tasks), printed for each step:
// a 5 MB text pasted, then glossed (interlinear and TSV), and a 10 MB stem
// list pasted into "What is this form?" with 10 keys typed elsewhere, then
// typed on in its textarea (10 keys).
// Usage: node big_inputs.mjs PAGE
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [file] = process.argv.slice(2);
const words = ["ta", "n\u00E6t\u0251\u014B", "k\u0259", "mo", "\u0255i", "\u026C\u0251", "\u014B\u00E6", "\u0281e", "pu", "\u03C7\u0259", "\u0263a", "T\u0251", "42", "n\u00E6"];
const lines = [];
for (let n = 0, size = 0; size < 5e6; n++) {
  const l = Array.from({ length: 10 }, (_, i) => words[(n * 7 + i * 3) % words.length]).join(" ") + ".";
  lines.push(l);
  size += l.length + 1;
}
const TEXT = lines.join("\n") + "\n";
const LIST = Array.from({ length: 600000 }, (_, i) => `t${i.toString(36)}a${i % 3 ? "" : "\tmeaning " + i}`).join("\n") + "\n";

const profile = mkdtempSync(join(tmpdir(), "tarnel-bench-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`],
});
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.evaluateOnNewDocument(() => {
    window.longest = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  await page.goto(pathToFileURL(file).href, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  await page.evaluate(() => localStorage.clear());
  // Long tasks are reported a little after they end.
  const step = async (what, work, arg) => {
    await new Promise((r) => setTimeout(r, 300));
    await page.evaluate(() => { window.longest = 0; });
    const start = Date.now();
    await work(arg);
    await page.waitForFunction(() => !(tarnelPage.engine && !tarnelPage.engine.idle()), { timeout: 1200000, polling: 100 });
    const took = Date.now() - start;
    await new Promise((r) => setTimeout(r, 300));
    console.log(`${what}: longest main-thread task ${(await page.evaluate(() => window.longest)).toFixed(0)} ms (${took} ms in all)`);
  };
  await page.click("#tab-gloss");
  await step("5 MB text pasted", (t) => page.$eval("#gloss-text", (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, t), TEXT);
  for (const format of ["interlinear", "tsv"]) {
    await page.select("#gloss-format", format);
    await page.waitForFunction(() => !(tarnelPage.engine && !tarnelPage.engine.idle()), { timeout: 1200000, polling: 100 });
    await step(`5 MB text glossed, ${format}`, async () => {
      await page.evaluate(() => { document.getElementById("gloss-summary").textContent = ""; document.getElementById("gloss-go").click(); });
      await page.waitForFunction(() => document.getElementById("gloss-summary").textContent !== "", { timeout: 1200000, polling: 200 });
    });
  }
  await page.click("#tab-analyse");
  await page.evaluate(() => { document.getElementById("stem-list").open = true; });
  // A real paste: the list put on the clipboard by a copy event, then the
  // paste command in the focused textarea (the page holds a list this long
  // in the textarea's place).
  await page.evaluate((t) => {
    document.addEventListener("copy", (e) => {
      e.clipboardData.setData("text/plain", t);
      e.preventDefault();
    }, { once: true });
    document.execCommand("copy");
  }, LIST);
  await step("10 MB stem list pasted, then 10 keys typed in the form field", async () => {
    await page.focus("#stems");
    await page.keyboard.press("KeyV", { commands: ["paste"] });
    await page.focus("#form-input");
    await page.keyboard.type("tapmotapmo");
  });
  console.log(`textarea holds ${await page.$eval("#stems", (e) => e.value.length)} characters; ` +
    `note: ${await page.$eval("#stems-note", (e) => e.textContent.slice(0, 100))}`);
  // The list in the textarea after all (Edit as text, when the page holds
  // it): the browser's own editing of it on every key.
  await step("10 MB stem list in the textarea, typed on (10 keys)", async () => {
    const edit = await page.$('::-p-aria([name="Edit as text"][role="button"])');
    if (edit) await edit.click();
    await page.focus("#stems");
    await page.$eval("#stems", (e) => e.setSelectionRange(e.value.length, e.value.length));
    await page.keyboard.type("tapmotapmo");
  });
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
