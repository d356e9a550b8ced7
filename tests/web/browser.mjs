// Headless Chromium (Debian's) through puppeteer-core, with a fresh profile
// and every network feature of the browser itself turned off. The page is
// opened from file:// and every request it makes is refused and recorded:
// a self-contained page makes none.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";

export const SKIP = 77;

export function chromiumPath() {
  return process.env.CHROMIUM || "/usr/bin/chromium";
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), "tarnel-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      `--user-data-dir=${profile}`,
    ],
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens `file` (a path) in a new tab; `refused` collects every request other
// than the page's own document, each of which is aborted.
// `init` (a function) runs in the page before its own scripts.
export async function openPage(browser, file, { hash = "", viewport, init } = {}) {
  const page = await browser.newPage();
  if (viewport) await page.setViewport(viewport);
  if (init) await page.evaluateOnNewDocument(init);
  const url = pathToFileURL(file).href;
  const refused = [];
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.isNavigationRequest() && request.url().split("#")[0] === url) {
      request.continue();
    } else {
      refused.push(request.url().slice(0, 120));
      request.abort();
    }
  });
  await page.goto(url + hash, { waitUntil: "load" });
  await page.waitForFunction(() => document.documentElement.dataset.ready === "true");
  return { page, refused, errors };
}
