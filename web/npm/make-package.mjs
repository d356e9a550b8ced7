// Makes the npm package's folder: tarnel.js (web/api.js, the exports and the
// module's bytes as base64, in one ES module), its declarations, the
// package.json with the project's version, the README and the licence.
// Usage: node make-package.mjs MODULE.wasm VERSION OUT_DIR
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [wasmPath, projectVersion, out] = process.argv.slice(2);
if (!wasmPath || !projectVersion || !out) {
  console.error("usage: node make-package.mjs MODULE.wasm VERSION OUT_DIR");
  process.exit(2);
}
// npm wants three numbers; the project may give two ("1.0" is 1.0.0).
const parts = projectVersion.split(".");
if (parts.length < 1 || parts.length > 3 || !parts.every((p) => /^(0|[1-9][0-9]*)$/.test(p))) {
  console.error(`make-package.mjs: the version "${projectVersion}" is not numbers with dots`);
  process.exit(1);
}
while (parts.length < 3) parts.push("0");
const version = parts.join(".");

const read = (name) => readFileSync(join(here, name), "utf8");
const api = readFileSync(join(here, "..", "api.js"), "utf8");
const wasm = readFileSync(wasmPath).toString("base64");

mkdirSync(out, { recursive: true });
const write = (name, text) => writeFileSync(join(out, name), text);

const template = JSON.parse(read("package.template.json"));
const { name, ...rest } = template;
write("package.json", JSON.stringify({ name, version, ...rest }, null, 2) + "\n");
write("tarnel.js", [
  `// tarnel ${version}: Tarnel verb forms in JavaScript. Generated from the`,
  "// project's web/api.js and web/npm/exports.js; the engine is the WebAssembly",
  "// at the end, as base64.",
  api.trimEnd(),
  read("exports.js").trimEnd(),
  `const TARNEL_WASM = "${wasm}";`,
  "",
].join("\n"));
write("tarnel.d.ts", read("tarnel.d.ts"));
write("README.md", read("README.md"));
write("LICENSE", readFileSync(join(here, "..", "..", "LICENSE"), "utf8"));
