// Writes the folder for a static web host: the page as index.html with a
// link to its web app manifest, the manifest, a service worker that caches
// them, and the icons from data/icons. Served over https (or from
// 127.0.0.1), the page installs as an app that opens offline; the one-file
// page itself is unchanged and still works from disk.
// Usage: node web/site.mjs PAGE.html OUT_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const icons = join(here, "..", "data", "icons");
const [pagePath, out] = process.argv.slice(2);
if (!pagePath || !out) {
  console.error("usage: node web/site.mjs PAGE.html OUT_DIR");
  process.exit(2);
}
mkdirSync(out, { recursive: true });

const iconFiles = [["tarnel-32.png", "32x32"], ["tarnel-128.png", "128x128"], ["tarnel-256.png", "256x256"], ["tarnel.svg", "any"]];
for (const [name] of iconFiles) copyFileSync(join(icons, name), join(out, name));

const page = readFileSync(pagePath, "utf8");
const head = '<link rel="icon" href="data:,">';
if (!page.includes(head)) throw new Error("the page has no icon link to replace");
const index = page.replace(head, '<link rel="icon" href="tarnel-32.png" sizes="32x32">' +
  '<link rel="manifest" href="manifest.webmanifest"><meta name="theme-color" content="#0b4f9c">' +
  '<link rel="apple-touch-icon" href="tarnel-256.png">');
writeFileSync(join(out, "index.html"), index);

const manifest = {
  name: "Tarnel verb forms",
  short_name: "Tarnel",
  description: "Build, look up, print and practise the person-indexed forms of Tarnel verbs, offline.",
  start_url: "./index.html",
  scope: "./",
  display: "standalone",
  background_color: "#ffffff",
  theme_color: "#0b4f9c",
  icons: iconFiles.map(([src, sizes]) => ({ src, sizes, type: src.endsWith(".svg") ? "image/svg+xml" : "image/png", purpose: "any" })),
};
writeFileSync(join(out, "manifest.webmanifest"), JSON.stringify(manifest, null, 2) + "\n");

const files = ["./", "index.html", "manifest.webmanifest", ...iconFiles.map(([n]) => n)];
const hash = createHash("sha256");
for (const f of files.slice(1)) hash.update(readFileSync(join(out, f)));
const worker = readFileSync(join(here, "sw.js"), "utf8")
  .replace("{{VERSION}}", hash.digest("hex").slice(0, 16))
  .replace("{{FILES}}", JSON.stringify(files));
writeFileSync(join(out, "sw.js"), worker);
console.log(join(out, "index.html"));
