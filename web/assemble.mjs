// Puts the page together: the template with the style, the scripts and the
// WebAssembly (base64) inline, and the menus filled in from the engine
// itself, so that the page paints its controls before the module starts.
// The API is web/api.js, the same text as the npm package's, started by
// web/page-api.js as globalThis.tarnel.
// Usage: node assemble.mjs MODULE.wasm OUT.html
import { spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const here = dirname(fileURLToPath(import.meta.url));
const [wasmPath, outPath] = process.argv.slice(2);
if (!wasmPath || !outPath) {
  console.error("usage: node assemble.mjs MODULE.wasm OUT.html");
  process.exit(2);
}
const read = (name) => readFileSync(join(here, name), "utf8");
const wasm = readFileSync(wasmPath).toString("base64");
// The page's copy is gzipped (base64 of the raw module gzips poorly as part
// of the page), and inflated there by the browser's DecompressionStream.
// Debian's zopfli (ZOPFLI, or zopfli on PATH) writes the same gzip format
// about 5 % smaller than zlib's best; without it, zlib's level 9.
const gzipped = () => {
  const run = spawnSync(process.env.ZOPFLI || "zopfli", ["-c", wasmPath], { maxBuffer: 1 << 26 });
  if (run.error && run.error.code === "ENOENT") {
    console.error("assemble.mjs: no zopfli; the module is gzipped by zlib");
    return gzipSync(readFileSync(wasmPath), { level: 9 });
  }
  if (run.status !== 0) throw new Error("zopfli failed: " + (run.stderr || run.error));
  return run.stdout;
};
const packed = gzipped().toString("base64");
const api = read("api.js");

// The menus, from the module through the same API the page uses.
const context = { TARNEL_WASM: wasm, TextEncoder, TextDecoder, atob, console };
const tarnel = await vm.runInNewContext(api + "\ncreateTarnel(() => TARNEL_WASM, null).ready", context);

const escape = (s) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
// An option's value is its text when it has no value of its own: only
// texts whose spaces the browser would strip or collapse need one.
const options = (menu) => menu.map((m) => /^\S*( \S+)*$/.test(m)
  ? `<option>${escape(m)}</option>` : `<option value="${escape(m)}">${escape(m)}</option>`).join("");
const keys = ["ʰ", "ɕ", "ʑ", "ɬ", "ɟ", "ç", "ɲ", "ɣ", "ŋ", "χ", "ʁ", "ɴ", "æ", "ɑ", "ə"]
  .map((k) => `<button type="button">${k}</button>`).join("");

// Comment lines and indentation are dropped; nothing else is rewritten.
const slim = (code) => code.split("\n").map((l) => l.trim()).filter((l) => l && !l.startsWith("//")).join("\n");
// Scripts and style minified by esbuild (ESBUILD, or esbuild on PATH) when
// it is there: a third smaller gzipped. Without it they are only slimmed.
// The target keeps the syntax to what the browsers with DecompressionStream
// read; top-level names of a plain script are kept as they are.
const esbuild = process.env.ESBUILD || "esbuild";
const minify = (code, loader, fallback, defines = []) => {
  const run = spawnSync(esbuild, ["--minify", "--loader=" + loader, "--target=es2022", "--charset=utf8",
    ...defines.map((d) => "--define:" + d)],
    { input: code, encoding: "utf8", maxBuffer: 1 << 26 });
  if (run.error && run.error.code === "ENOENT") {
    if (!minify.warned) console.error("assemble.mjs: no esbuild; the page's scripts and style are only slimmed");
    minify.warned = true;
    return fallback(code);
  }
  if (run.status !== 0) throw new Error("esbuild failed: " + (run.stderr || run.error));
  return run.stdout.trim();
};
const slimStyle = (css) => css.split("\n").map((l) => l.trim()).filter(Boolean).join("\n");
const noScriptEnd = (code) => {
  if (/<\/script/i.test(code)) throw new Error("a script contains </script");
  return code;
};

// The page's own scripts, in this order: small modules that each add to
// globalThis.tarnelPage, then ui.js, which starts the page.
const uiFiles = ["page/engine.js", "page/link.js", "page/stem_list.js", "page/held_text.js", "page/readings.js",
  "page/diagnosis.js", "page/schedule.js", "page/store.js", "page/keys.js", "page/paradigm.js",
  "page/analysis.js", "page/gloss.js", "page/sheets.js", "page/progress.js", "page/practice.js", "ui.js"];
// The review scheduler, npm's ts-fsrs at the version of fsrs/package-lock.json
// (installed by scripts/install-deps.sh web), bundled by esbuild with only
// what fsrs/entry.js takes; without esbuild, the package's own UMD build.
const scheduler = () => {
  const umd = join(here, "fsrs/node_modules/ts-fsrs/dist/index.umd.js");
  const lock = JSON.parse(read("fsrs/package-lock.json")).packages["node_modules/ts-fsrs"].version;
  let installed = null;
  try { installed = JSON.parse(read("fsrs/node_modules/ts-fsrs/package.json")).version; } catch { /* not installed */ }
  if (installed !== lock) throw new Error(`ts-fsrs ${lock} is not installed in web/fsrs: run scripts/install-deps.sh web`);
  const run = spawnSync(esbuild, [join(here, "fsrs/entry.js"), "--bundle", "--format=iife", "--minify", "--target=es2022",
    "--charset=utf8", "--log-level=warning"], { encoding: "utf8", maxBuffer: 1 << 26 });
  if (run.error && run.error.code === "ENOENT") {
    return readFileSync(umd, "utf8") + "\n(globalThis.tarnelPage || (globalThis.tarnelPage = {})).fsrs = globalThis.FSRS;";
  }
  if (run.status !== 0) throw new Error("esbuild failed on the scheduler: " + (run.stderr || run.error));
  return run.stdout.trim();
};
const parts = {
  STYLE: minify(read("page.css"), "css", slimStyle),
  KEYS: keys,
  ARGUMENTS: options(tarnel.arguments),
  PREFIXES: options(tarnel.prefixes),
  WASM: packed,
  // TARNEL_PAGE leaves out the calls the page does not make (api.js).
  // The same script starts the page's worker (page-worker.js).
  API: noScriptEnd(minify(`(() => {\n${api}\n${read("page-api.js")}\n${read("page-worker.js")}\n})();`, "js",
    (code) => slim(code.replace("(() => {\n", "(() => {\nconst TARNEL_PAGE = true;\n")), ["TARNEL_PAGE=true"])),
  UI: noScriptEnd(scheduler() + "\n" + minify(uiFiles.map((f) => read(f)).join("\n"), "js", slim)),
};
const page = read("page.html").replace(/\{\{([A-Z]+)\}\}/g, (_, name) => {
  if (!(name in parts)) throw new Error("unknown part " + name);
  return parts[name];
});
writeFileSync(outPath, page);
