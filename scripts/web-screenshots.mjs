// The README's pictures of the page: the form builder and paradigm on a
// shared link (docs/web.png: stem tɑp, agent cə̂, patient ŋô, prefix næ), a
// practice answer diagnosed (docs/web-practice.png), the progress view after
// a few answers (docs/web-progress.png) and the first page of a printed
// practice sheet (docs/web-sheet.png, the A4 PDF rendered by pdftoppm).
// Usage: node scripts/web-screenshots.mjs PAGE DOCS_DIR
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage } from "../tests/web/browser.mjs";

const [file, docs] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "tarnel-shots-"));
const { browser, close } = await launch();
try {
  const shared = await openPage(browser, file, { viewport: { width: 1280, height: 800 }, hash: "#stem=t%C9%91p&agent=c%C9%99%CC%82&patient=%C5%8Bo%CC%82&prefix=n%C3%A6&view=paradigm" });
  // The grid is made when it comes into view, after the first frames.
  await shared.page.waitForFunction(() => document.querySelectorAll("#grid td button").length === 169);
  await shared.page.screenshot({ path: join(docs, "web.png") });
  await shared.page.close();
  const one = "#stem=ta&agent=8&patient=1&prefix=3&view=practice&drill=build&agents=8&patients=1&prefixes=3&stems=builder&choice=0";
  const { page } = await openPage(browser, file, { viewport: { width: 1280, height: 860 }, hash: one });
  const answer = async (text) => {
    await page.$eval("#answer", (e) => { e.value = ""; });
    await page.type("#answer", text);
    await page.keyboard.press("Enter");
  };
  await answer("n\u00E6t\u0251\u014B");
  await page.$eval("#tab-practice", (e) => e.scrollIntoView());
  await page.screenshot({ path: join(docs, "web-practice.png") });

  // Progress over several pairings: choose all persons again and answer.
  await page.goto(page.url().split("#")[0] + "#stem=ta&agent=8&patient=1&view=practice&drill=build&agents=1-13&patients=1-13&prefixes=1&stems=builtin&choice=0");
  for (let i = 0; i < 24; i++) {
    if (await page.$eval("#check", (b) => b.textContent === "Next")) await page.keyboard.press("Enter");
    const q = await page.$$eval("#question b", (bs) => bs.map((b) => b.textContent));
    const right = await page.evaluate((x) => tarnel.build(x[0], x[1], x[2], x[3] || "").text, q);
    await answer(i % 4 === 1 ? right + "x" : right);
  }
  await page.$eval("#progress-title", (e) => e.scrollIntoView());
  await page.screenshot({ path: join(docs, "web-progress.png") });

  await page.goto(page.url().split("#")[0] + "#stem=ta&agent=8&patient=1&prefix=3&view=paradigm");
  await page.evaluate(() => { window.print = () => {}; });
  await page.type("#sheet-stems", "ta mo");
  await page.click("#print-practice");
  await page.emulateMediaType("print");
  const pdf = join(work, "sheet.pdf");
  writeFileSync(pdf, await page.pdf({ format: "A4" }));
  spawnSync("pdftoppm", ["-r", "70", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, join(docs, "web-sheet")], { stdio: "inherit" });
} finally {
  await close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`wrote ${docs}/web.png, web-practice.png, web-progress.png, web-sheet.png`);
