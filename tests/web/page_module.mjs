// The module the page carries: base64 of gzip, inflated by the browser's
// own DecompressionStream. What it carries must be, byte for byte, the
// module em++ wrote; and in Chromium the page must compile exactly those
// bytes, once, on its main thread, and give its worker the compiled module.
// Usage: node page_module.mjs PAGE MODULE.wasm
import { readFileSync } from "node:fs";
import { gunzipSync } from "node:zlib";
import { launch, openPage } from "./browser.mjs";

const [pageFile, moduleFile] = process.argv.slice(2);
const page = readFileSync(pageFile, "utf8");
const written = readFileSync(moduleFile);

let failures = 0;
let cases = 0;
const check = (ok, what) => {
  cases++;
  if (!ok) {
    failures++;
    console.error("FAIL: " + what);
  }
};

const carried = page.match(/<script type="application\/octet-stream" id="tarnel-wasm">([^<]*)<\/script>/);
check(carried !== null, "the page carries no module");
const packed = Buffer.from(carried ? carried[1] : "", "base64");
check(packed[0] === 0x1f && packed[1] === 0x8b, "the page's module is not gzip");
let inflated = Buffer.alloc(0);
try {
  inflated = gunzipSync(packed);
} catch (e) {
  check(false, "the page's module does not inflate: " + e.message);
}
check(inflated.equals(written), `the page's module inflates to ${inflated.length} bytes, not the ${written.length} bytes of ${moduleFile}`);
// The same through DecompressionStream, the page's own way (Node has it too).
const streamed = Buffer.from(await new Response(new Blob([packed]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer());
check(streamed.equals(written), "DecompressionStream inflates the page's module to other bytes");
// A module cut short must not inflate to a module.
let cutFails = false;
try {
  await new Response(new Blob([packed.subarray(0, packed.length >> 1)]).stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
} catch {
  cutFails = true;
}
check(cutFails, "a page's module cut in half inflated without an error");

// In the page: every module compiled from bytes, with those bytes.
const { browser, close } = await launch();
try {
  const { page: tab, errors } = await openPage(browser, pageFile, {
    init: () => {
      self.compiledBytes = [];
      const keep = (bytes) => self.compiledBytes.push(Array.from(new Uint8Array(bytes.buffer || bytes, bytes.byteOffset || 0, bytes.byteLength)));
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = function (source, imports) {
        if (!(source instanceof WebAssembly.Module)) keep(source);
        return instantiate.call(this, source, imports);
      };
      const compile = WebAssembly.compile;
      WebAssembly.compile = function (bytes) {
        keep(bytes);
        return compile.call(this, bytes);
      };
      const Module = WebAssembly.Module;
      WebAssembly.Module = function (bytes) {
        keep(bytes);
        return new Module(bytes);
      };
      WebAssembly.Module.prototype = Module.prototype;
      Object.assign(WebAssembly.Module, { exports: Module.exports, imports: Module.imports, customSections: Module.customSections });
    },
  });
  // The worker starts on the module the page compiled: it answers a task.
  const got = await tab.evaluate(async () => {
    const listed = await tarnelPage.engine.run("list", { key: "module-test", text: "ta\n" }).promise;
    return { compiled: self.compiledBytes, module: tarnel.module instanceof WebAssembly.Module, listed: listed.count };
  });
  check(got.compiled.length === 1, `the page compiled ${got.compiled.length} modules from bytes, not 1`);
  check(got.compiled.length > 0 && Buffer.from(got.compiled[0]).equals(written), "the page compiled other bytes than " + moduleFile);
  check(got.module, "the page keeps no compiled module for its worker");
  check(got.listed === 1, `the page's worker read ${got.listed} stems of "ta"`);
  check(errors.length === 0, "errors in the page: " + errors.join("; "));
} finally {
  await close();
}

console.log(`${cases} cases`);
if (failures > 0) {
  console.error(`${failures} failed`);
  process.exit(1);
}
console.log("passed");
