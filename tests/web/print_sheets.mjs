// The printed sheets as Chromium prints them (page.pdf), on A4 and on
// Letter, read back page by page with pdftotext: a practice sheet of two
// stems with a name and date line, the person-group headers, writing cells
// at least 1 cm tall, nothing of the page but the sheet, and the answer key
// starting a page of its own.
// Usage: node print_sheets.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage, SKIP, checks } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
if (spawnSync("pdftotext", ["-v"]).error) {
  console.log("SKIP: no pdftotext (poppler-utils: scripts/install-deps.sh web)");
  process.exit(SKIP);
}
const { check, finish } = checks();
const cli = (...args) => spawnSync(forms, args, { encoding: "utf8" }).stdout.trim();
const NGO = "\u014Bo\u0302";
const CE = "c\u0259\u0302";
const NAE = "n\u00E6";
const dir = mkdtempSync(join(tmpdir(), "tarnel-print-"));

const { browser, close } = await launch();
try {
  const { page, refused, errors } = await openPage(browser, file, { hash: "#stem=ta&agent=8&patient=1&prefix=3" });
  await page.evaluate(() => { window.print = () => {}; });
  await page.type("#sheet-stems", "ta mo");
  await page.click("#print-practice");
  await page.emulateMediaType("print");
  const cm = await page.evaluate(() => {
    const probe = document.createElement("div");
    probe.style.height = "1cm";
    document.getElementById("print-area").appendChild(probe);
    const px = probe.getBoundingClientRect().height;
    probe.remove();
    const heights = Array.from(document.querySelectorAll("#print-area td.write"), (td) => td.getBoundingClientRect().height);
    return { min: Math.min(...heights) / px, count: heights.length };
  });
  check(cm.count > 0 && cm.min >= 0.999, `writing cells at least 1 cm tall: ${JSON.stringify(cm)}`);
  const keyForms = [cli("--as-typed", "ta", CE, NGO, NAE), cli("--as-typed", "mo", CE, NGO, NAE)];
  for (const format of ["A4", "Letter"]) {
    const pdf = join(dir, format + ".pdf");
    writeFileSync(pdf, await page.pdf({ format }));
    const info = spawnSync("pdfinfo", [pdf], { encoding: "utf8" }).stdout;
    const pages = Number(info.match(/Pages:\s+(\d+)/)[1]);
    const size = info.match(/Page size:\s+([\d.]+) x ([\d.]+)/).slice(1).map(Number);
    check(format === "A4" ? Math.abs(size[0] - 595) < 2 : Math.abs(size[0] - 612) < 2, `${format} paper: ${size}`);
    const text = [];
    for (let n = 1; n <= pages; n++) text.push(spawnSync("pdftotext", ["-f", String(n), "-l", String(n), "-layout", pdf, "-"], { encoding: "utf8" }).stdout);
    const keyStart = text.findIndex((t) => t.trim().startsWith("Answer key"));
    check(keyStart > 0, `${format}: the answer key starts a page (${pages} pages)`);
    const sheet = text.slice(0, keyStart).join("\n");
    const key = text.slice(keyStart).join("\n");
    check(/Name: _+ +Date: _+/.test(sheet), `${format}: a name and date line`);
    for (const g of ["1st person", "2nd person", "3rd person"]) check(sheet.includes(g) && key.includes(g), `${format}: the group ${g} on the sheet and in the key`);
    check(sheet.includes("Stem ta") && sheet.includes("Stem mo"), `${format}: both stems on the sheet`);
    for (const f of keyForms) {
      check(!sheet.includes(f), `${format}: the form ${f} is not on the sheet`);
      check(key.includes(f), `${format}: the form ${f} is in the key`);
    }
    for (const t of text) check(!t.includes("C'est parti") && !t.includes("Form builder"), `${format}: nothing but the sheet on paper`);
    check(pages <= 4, `${format}: two stems and their key on at most 4 pages, not ${pages}`);
  }
  check(refused.length === 0, "requests made: " + refused.join(", "));
  check(errors.length === 0, "errors in the page: " + errors.join("; "));
} finally {
  await close();
  if (!process.env.KEEP_PDF) rmSync(dir, { recursive: true, force: true });
  else console.log(dir);
}
finish();
