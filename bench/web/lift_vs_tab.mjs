// A LIFT lexicon against the TAB list of the same stems and meanings in the
// page: the time from opening each file through "Open a stem list for the
// text" to the list's note (read in the page's worker), and the longest
// task on the page's main thread meanwhile, best of three, in headless
// Chromium. Prints figures; checks only that both lists give the same count.
// Usage: node lift_vs_tab.mjs PAGE LIST.txt LEXICON.lift (bench/lift_vs_tab.sh makes them)
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [file, list, lexicon] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), "tarnel-bench-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`],
});
try {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.longest = 0;
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.longest = Math.max(window.longest, e.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  await page.goto(pathToFileURL(file).href, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  await page.click("#tab-gloss");
  await page.$eval("#gloss-language", (e) => { e.value = "tnl"; e.dispatchEvent(new Event("change")); });
  const input = await page.$("#gloss-stem-file");
  const counts = {};
  for (const [what, path] of [["TAB", list], ["LIFT", lexicon]]) {
    let best = Infinity;
    let longest = 0;
    for (let run = 0; run < 3; run++) {
      await page.$eval("#gloss-stems-note", (e) => { e.textContent = ""; });
      await new Promise((r) => setTimeout(r, 300));
      await page.evaluate(() => { window.longest = 0; });
      const start = Date.now();
      await input.uploadFile(path);
      await page.waitForFunction(() => /stems, \d+ with a meaning/.test(document.getElementById("gloss-stems-note").textContent) &&
        tarnelPage.engine.idle(), { timeout: 600000, polling: 20 });
      const took = Date.now() - start;
      await new Promise((r) => setTimeout(r, 300));
      const task = await page.evaluate(() => window.longest);
      if (took < best) [best, longest] = [took, task];
      counts[what] = await page.$eval("#gloss-stems-note", (e) => e.textContent.replace(/^.*?: /, ""));
      // The next run opens the same file: the list is cleared first, and
      // the file field emptied.
      await page.$eval("#gloss-stem-file", (e) => { e.value = ""; });
      await page.evaluate(() => {
        const held = document.querySelector("#gloss-stems + .held");
        if (held && !held.hidden) held.querySelectorAll("button")[1].click();
        const area = document.getElementById("gloss-stems");
        area.value = "";
        area.dispatchEvent(new Event("input"));
      });
      await page.waitForFunction(() => document.getElementById("gloss-stems-note").textContent.startsWith("No stem list") && tarnelPage.engine.idle(),
        { timeout: 600000, polling: 20 });
    }
    console.log(`  ${what.padEnd(5)} opened and read in ${best} ms (longest main-thread task ${longest.toFixed(0)} ms): ${counts[what]}`);
  }
  if (counts.TAB !== counts.LIFT) console.log(`  the two lists differ: ${counts.TAB} / ${counts.LIFT}`);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
