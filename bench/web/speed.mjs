// Speed of the page in headless Chromium, printed as figures:
// - tarnel.build calls per second beside tarnel-forms --batch --as-typed
//   rows per second, on the same rows in the same run;
// - time from navigation to the form shown by a shared link (median);
// - time from a keystroke in the stem to the repainted paradigm (median).
// Usage: node speed.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

const [file, forms] = process.argv.slice(2);
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Rows as a teacher's table would have them: stems of one to three
// syllables, every agent and patient of the menus, a prefix on some.
const list = spawnSync(forms, ["--list"], { encoding: "utf8" }).stdout.split("\n");
const split = list.findIndex((l) => l.startsWith("Orientational"));
const entry = (l) => l.match(/^\s+[0-9]+\s+(\S+)/);
const args = list.slice(0, split).map(entry).filter(Boolean).map((m) => m[1]);
const prefixes = list.slice(split).map(entry).filter(Boolean).map((m) => (m[1] === "(none)" ? "" : m[1]));
const syllables = ["ta", "kə", "mo", "ɕi", "ɬɑ", "ŋæ", "ʁe", "pu", "χə", "ɣa"];
const rows = [];
for (let n = 0; rows.length < 400000; n++) {
  const stem = syllables[n % 10] + (n % 3 ? syllables[(n * 7) % 10] : "") + (n % 5 === 0 ? "ɣ" : "");
  for (const a of args) for (const p of args) rows.push([stem, a, p, prefixes[n % prefixes.length]]);
}
const input = rows.map((r) => r.join("\t")).join("\n") + "\n";

// Native: the best of three runs, output thrown away.
let nativeBest = Infinity;
for (let run = 0; run < 3; run++) {
  const start = process.hrtime.bigint();
  const r = spawnSync(forms, ["--batch", "--as-typed"], { input, maxBuffer: 1 << 30 });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (r.status !== 0 && r.status !== 1) throw new Error("tarnel-forms failed: " + r.stderr);
  nativeBest = Math.min(nativeBest, seconds);
}

const profile = mkdtempSync(join(tmpdir(), "tarnel-bench-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    `--user-data-dir=${profile}`],
});
try {
  const url = pathToFileURL(file).href;
  const page = await browser.newPage();
  // Wide enough for the paradigm to sit beside the form builder, in view.
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(url, { waitUntil: "load" });
  await page.evaluate(() => tarnel.ready);
  await page.waitForFunction(() => document.querySelectorAll("#grid td button").length === 169);
  await page.evaluate((rs) => { window.rows = rs; }, rows);
  const pageBest = await page.evaluate(() => {
    let best = Infinity;
    let forms = 0;
    for (let run = 0; run < 3; run++) {
      const start = performance.now();
      forms = 0;
      for (const r of window.rows) if (tarnel.build(r[0], r[1], r[2], r[3]).kind === "form") forms++;
      best = Math.min(best, (performance.now() - start) / 1000);
    }
    return best;
  });
  const nativeRate = rows.length / nativeBest;
  const pageRate = rows.length / pageBest;
  console.log(`rows: ${rows.length}`);
  console.log(`tarnel-forms --batch --as-typed: ${(nativeRate / 1e6).toFixed(2)} M rows/s (best of 3, ${nativeBest.toFixed(3)} s)`);
  console.log(`tarnel.build in Chromium:        ${(pageRate / 1e6).toFixed(2)} M calls/s (best of 3, ${pageBest.toFixed(3)} s)`);
  console.log(`native / page: ${(nativeRate / pageRate).toFixed(2)}x (target: at most 6x)`);

  // A shared link: from navigation to the result showing the form.
  const hash = "#" + new URLSearchParams({ stem: "ta", agent: args[7], patient: args[0], prefix: prefixes[2], view: "paradigm" });
  const shown = [];
  for (let run = 0; run < 15; run++) {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1280, height: 900 });
    await tab.evaluateOnNewDocument(() => {
      new MutationObserver((_, observer) => {
        const result = document.getElementById("result");
        if (result && result.textContent !== "") {
          window.formShownAt = performance.now();
          observer.disconnect();
        }
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await tab.goto(url + hash, { waitUntil: "load" });
    await tab.waitForFunction(() => window.formShownAt !== undefined);
    shown.push(await tab.evaluate(() => window.formShownAt));
    await tab.close();
  }
  console.log(`navigation to the form of a shared link: median ${median(shown).toFixed(1)} ms (15 loads)`);

  // A keystroke in the stem: from the key's event to the frame after the
  // paradigm was repainted.
  await page.evaluate(() => {
    window.repaints = [];
    const stem = document.getElementById("stem");
    stem.addEventListener("keydown", (e) => { window.keyAt = e.timeStamp; }, true);
    stem.addEventListener("input", () => {
      const at = window.keyAt;
      requestAnimationFrame(() => requestAnimationFrame((t) => window.repaints.push(t - at)));
    });
  });
  await page.focus("#stem");
  for (let i = 0; i < 40; i++) {
    await page.keyboard.type(i % 4 === 3 ? "ɣ" : "ta"[i % 2]);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    if (i % 10 === 9) await page.evaluate(() => { const s = document.getElementById("stem"); s.value = "t"; });
  }
  const repaints = await page.evaluate(() => window.repaints);
  const work = await page.evaluate(() => {
    const stem = document.getElementById("stem");
    const times = [];
    for (let i = 0; i < 30; i++) {
      stem.value = "ta" + "ɣa".repeat(i % 3);
      const start = performance.now();
      stem.dispatchEvent(new Event("input"));
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return times[15];
  });
  console.log(`keystroke to repainted paradigm: median ${median(repaints).toFixed(1)} ms (${repaints.length} keys; 169 cells rebuilt in ${work.toFixed(2)} ms of that)`);

  // A stem of 1 MiB in a shared link, then typed on: the page must keep
  // answering (it cuts what it shows and gives no paradigm past a bound).
  const big = "t" + "a".repeat((1 << 20) - 1);
  const bigTab = await browser.newPage();
  await bigTab.setViewport({ width: 1280, height: 900 });
  const openStart = Date.now();
  await bigTab.goto(url + "#" + new URLSearchParams({ stem: big, agent: args[7], patient: args[0], view: "paradigm" }), { waitUntil: "load" });
  await bigTab.waitForFunction(() => document.getElementById("result").textContent !== "");
  const opened = Date.now() - openStart;
  await bigTab.evaluate(() => {
    window.answers = [];
    const stem = document.getElementById("stem");
    stem.addEventListener("keydown", (e) => { window.keyAt = e.timeStamp; }, true);
    stem.addEventListener("input", () => {
      const at = window.keyAt;
      requestAnimationFrame(() => requestAnimationFrame((t) => window.answers.push(t - at)));
    });
    stem.focus();
    stem.setSelectionRange(stem.value.length, stem.value.length);
  });
  for (let i = 0; i < 10; i++) {
    await bigTab.keyboard.type("ta"[i % 2]);
    await bigTab.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
  const answers = await bigTab.evaluate(() => window.answers);
  console.log(`1 MiB stem: shared link to its form ${opened} ms; keystroke to the next frame: median ${median(answers).toFixed(1)} ms, worst ${Math.max(...answers).toFixed(1)} ms (${answers.length} keys; target: under 500 ms)`);
  await bigTab.close();
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
