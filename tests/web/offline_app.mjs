// The folder for a web host (web/site.mjs) served on 127.0.0.1: the page
// registers its service worker and has a manifest Chromium reads without
// errors; then the server is stopped and the page, reloaded, still opens
// and builds forms from the worker's cache.
// Usage: node offline_app.mjs PAGE
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launch, checks } from "./browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [file] = process.argv.slice(2);
const { check, finish } = checks();

const dir = mkdtempSync(join(tmpdir(), "tarnel-site-"));
const made = spawnSync(process.execPath, [join(here, "../../web/site.mjs"), file, dir], { encoding: "utf8" });
check(made.status === 0, "site.mjs: " + made.stderr);
const port = await new Promise((resolve) => {
  const s = createServer();
  s.listen(0, "127.0.0.1", () => { const p = s.address().port; s.close(() => resolve(p)); });
});
const python = process.env.PYTHON || "/usr/bin/python3";
const server = spawn(python, ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", dir], { stdio: "ignore" });
const url = `http://127.0.0.1:${port}/index.html`;
const { browser, close } = await launch();
try {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  for (let i = 0; ; i++) {
    try {
      await page.goto(url, { waitUntil: "load" });
      break;
    } catch (e) {
      if (i > 50) throw e;
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send("Page.getAppManifest");
  check(manifest.errors.length === 0, "manifest errors: " + JSON.stringify(manifest.errors));
  check(/"name": "Tarnel verb forms"/.test(manifest.data || ""), "the manifest is the page's");
  const cached = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((n) => n.startsWith("tarnel-")));
    return (await cache.keys()).map((r) => new URL(r.url).pathname);
  });
  for (const f of ["/index.html", "/manifest.webmanifest", "/tarnel-256.png"]) check(cached.includes(f), `${f} is cached: ${cached.join(", ")}`);

  server.kill();
  await new Promise((r) => server.once("exit", r));
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  // From the worked example the page opens on to ta with cə̂ acting on ŋô.
  await page.$eval("#stem", (e) => { e.value = ""; });
  await page.select("#agent", "c\u0259\u0302");
  await page.select("#patient", "\u014Bo\u0302");
  await page.select("#prefix", "");
  await page.type("#stem", "ta");
  const result = await page.$eval("#result", (e) => e.textContent);
  check(result === "ut\u0251\u014B", `offline, the page builds ut\u0251\u014B for ta (c\u0259\u0302 on \u014Bo\u0302): got ${JSON.stringify(result)}`);
  check(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the reloaded page is controlled by the worker");
  // The server is really gone: a file outside the cache cannot be fetched.
  const other = await page.evaluate(() => fetch("not-cached.txt").then(() => "fetched", () => "failed"));
  check(other === "failed", `the server is down: a file outside the cache was ${other}`);
  check(errors.length === 0, "errors in the page: " + errors.join("; "));
} finally {
  server.kill();
  await close();
  rmSync(dir, { recursive: true, force: true });
}
finish();
