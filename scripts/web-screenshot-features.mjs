// The picture of a drill by feature (docs/web-practice-features.png): the
// stem tô, third persons on third persons with the prefix næ, only forms
// that are third on third, and an answer with a precomposed ô shown as
// almost right.
// Usage: node scripts/web-screenshot-features.mjs PAGE DOCS_DIR
import { join } from "node:path";
import { launch, openPage } from "../tests/web/browser.mjs";

const [file, docs] = process.argv.slice(2);
const { browser, close } = await launch();
try {
  const hash = "#stem=to%CC%82&view=practice&drill=build&agents=8-13&patients=8-13&prefixes=1,3&stems=builder&choice=0";
  const { page } = await openPage(browser, file, { viewport: { width: 1100, height: 900 }, hash });
  await page.evaluate(() => localStorage.clear());
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  await page.evaluate(() => { document.getElementById("practice-choices").open = true; });
  await page.click('input[aria-label="feature third-on-third"]');
  await page.click('input[aria-label="feature prefix"]');
  const q = await page.$$eval("#question b", (bs) => bs.map((b) => b.textContent));
  const form = await page.evaluate((x) => tarnel.build(x[0], x[1], x[2], x[3] || "").text, q);
  await page.type("#answer", form.normalize("NFC"));
  await page.keyboard.press("Enter");
  const panel = await page.$("#practice");
  await panel.screenshot({ path: join(docs, "web-practice-features.png") });
} finally {
  await close();
}
console.log(`wrote ${docs}/web-practice-features.png`);
