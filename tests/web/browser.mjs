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

// ---- by role and accessible name, as a person finds things ----

// The element of this role and accessible name, or null.
export const byRole = (page, role, name) => page.$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);

// The same, which must be there.
export async function must(page, role, name) {
  const handle = await byRole(page, role, name);
  if (!handle) throw new Error(`no ${role} named ${JSON.stringify(name)}`);
  return handle;
}

// Chromium's query of the accessibility tree leaves out file inputs.
export async function fileInput(page, name) {
  for (const input of await page.$$('input[type="file"]')) {
    const node = await page.accessibility.snapshot({ root: input, interestingOnly: false });
    if (node && node.role === "button" && node.name === name) return input;
  }
  throw new Error(`no file button named ${JSON.stringify(name)}`);
}

// A field's whole text set, as a paste sets it (its input event).
export const setText = (handle, text) => handle.evaluate((e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, text);

// The page's engine (its worker) has answered everything asked of it.
export const settled = (page, timeout = 60000) => page.waitForFunction(() => tarnelPage.engine.idle(), { timeout });
// A status line's text once the engine has answered.
export const statusText = async (page, id) => {
  await settled(page);
  return page.$eval("#" + id, (e) => e.textContent);
};

// Every download the page starts, with its file name, the Blob's text and
// its bytes in base64: run in the page before its own scripts (openPage's
// init).
export function catchDownloads() {
  window.downloads = [];
  const made = new Map();
  const create = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = create(blob);
    made.set(url, blob);
    return url;
  };
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download && made.has(this.href)) {
      const name = this.download;
      made.get(this.href).arrayBuffer().then((buffer) => {
        const bytes = new Uint8Array(buffer);
        let binary = "";
        for (let i = 0; i < bytes.length; i += 8192) binary += String.fromCharCode(...bytes.subarray(i, i + 8192));
        window.downloads.push({ name, text: new TextDecoder().decode(bytes), base64: btoa(binary) });
      });
      return;
    }
    click.call(this);
  };
}

// Download number `count` from 0, once it is there.
export async function nextDownload(page, count) {
  await page.waitForFunction((n) => window.downloads.length > n, { timeout: 60000 }, count);
  return page.evaluate((n) => window.downloads[n], count);
}

// The reporting every test script shares. A failed check is counted and
// printed at once ("FAIL: " and its message); finish() ends the run: with
// "N <failed>" on stderr and exit status 1 if any failed, else `passed` (or
// the line it is given) on stdout. `cut`, when given, shortens each value a
// failed `same` shows to that many characters of its JSON.
export function checks({ passed = "passed", failed = "checks failed", cut } = {}) {
  let failures = 0;
  const fail = (message) => {
    failures++;
    console.error("FAIL: " + message);
  };
  const check = (ok, message) => {
    if (!ok) fail(message);
  };
  const show = (v) => (cut === undefined ? JSON.stringify(v) : JSON.stringify(v).slice(0, cut));
  // The same value (===), and the same JSON (for arrays and objects).
  const same = (got, want, what) => check(got === want, `${what}: got ${show(got)}, want ${show(want)}`);
  const sameJson = (got, want, what) => check(JSON.stringify(got) === JSON.stringify(want), `${what}: got ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
  const finish = (line = passed) => {
    if (failures) {
      console.error(`${failures} ${failed}`);
      process.exit(1);
    }
    console.log(line);
  };
  return { fail, check, same, sameJson, finish };
}
