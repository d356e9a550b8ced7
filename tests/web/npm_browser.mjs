// The installed npm package in headless Chromium, as a browser loads it
// from any static server with no setting: an ES module imported by a page
// from 127.0.0.1, with nothing else fetched.
// Usage: node npm_browser.mjs PACKAGE_DIR (the installed node_modules/tarnel)
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { launch } from "./browser.mjs";

const [packageDir] = process.argv.slice(2);
const page = `<!doctype html><meta charset="utf-8"><title>tarnel</title><script type="module">
import * as tarnel from "./tarnel.js";
await tarnel.ready;
const a = tarnel.arguments;
const list = new tarnel.StemList(["ta", "tap"]);
globalThis.result = {
  form: tarnel.build("ta", a[0], a[7], tarnel.prefixes[2]),
  cut: tarnel.segment("ta", a[7], a[0]),
  lone: tarnel.build("t\\uD800a", a[0], a[7]),
  stems: tarnel.analyse("nut\\u0251\\u014B", list).readings.map((r) => r.stem).join(","),
  version: tarnel.version,
};
list.free();
</script>`;
const served = [];
const server = createServer((request, response) => {
  served.push(request.url);
  if (request.url === "/") {
    response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
    response.end(page);
  } else if (request.url === "/tarnel.js") {
    response.writeHead(200, { "content-type": "text/javascript; charset=utf-8" });
    response.end(readFileSync(join(packageDir, "tarnel.js")));
  } else {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const { browser, close } = await launch();
let failed = false;
try {
  const tab = await browser.newPage();
  const errors = [];
  tab.on("pageerror", (e) => errors.push(String(e)));
  await tab.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "load" });
  await tab.waitForFunction(() => globalThis.result !== undefined, { timeout: 120000 });
  const got = await tab.evaluate(() => globalThis.result);
  const want = {
    form: { kind: "form", text: "n\u00E6t\u0251\u014B" },
    cut: { kind: "form", text: "ut\u0251\u014B", morphs: "u-t-\u0251\u014B", gloss: "INV-ta-3>1" },
    lone: { kind: "error", text: "The stem is not valid text (a lone surrogate)" },
    stems: "ta,tap,ta,tap",
    version: got.version,
  };
  if (JSON.stringify(got) !== JSON.stringify(want) || !/^[0-9.]+$/.test(got.version)) {
    console.error(`FAIL: in the browser ${JSON.stringify(got)}, want ${JSON.stringify(want)}`);
    failed = true;
  }
  const other = served.filter((u) => u !== "/" && u !== "/tarnel.js" && u !== "/favicon.ico");
  if (other.length) {
    console.error("FAIL: the page asked for " + other.join(", "));
    failed = true;
  }
  if (errors.length) {
    console.error("FAIL: errors in the page: " + errors.join("; "));
    failed = true;
  }
} finally {
  await close();
  server.close();
}
if (failed) process.exit(1);
console.log("passed in the browser");
