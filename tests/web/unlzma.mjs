// The page's LZMA decoder (web/unlzma.js) in Node, as a table of streams
// that xz writes with several settings: empty, one byte, long runs, bytes
// with no repeats, text, repeats farther back than 64 KiB (direct and align
// bits), and the page's own module against the module em++ wrote. A cut
// stream, a size that does not match and bad properties must throw.
// Usage: node unlzma.mjs PAGE MODULE.wasm
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const web = join(dirname(fileURLToPath(import.meta.url)), "../../web");
const [pageFile, moduleFile] = process.argv.slice(2);
const context = { Uint8Array, Uint16Array, Error, Math };
vm.createContext(context);
vm.runInContext(readFileSync(join(web, "unlzma.js"), "utf8"), context);
const unlzma = (bytes) => vm.runInContext("unlzma", context)(bytes);

let failures = 0;
let cases = 0;
const check = (ok, what) => {
  cases++;
  if (!ok) {
    failures++;
    console.error("FAIL: " + what);
  }
};

// xz's .lzma stream of `bytes`, with their size written in the header as
// web/assemble.mjs writes it.
const pack = (bytes, options) => {
  const xz = spawnSync("xz", ["--format=lzma", ...options, "--stdout"], { input: bytes, maxBuffer: 1 << 28 });
  if (xz.error || xz.status !== 0) throw new Error("xz failed: " + (xz.stderr || xz.error));
  const stream = Buffer.from(xz.stdout);
  stream.writeBigUInt64LE(BigInt(bytes.length), 5);
  return stream;
};

// Bytes with no repeats to find (a linear congruential sequence).
const noise = (n, seed) => {
  const out = Buffer.alloc(n);
  let x = seed;
  for (let i = 0; i < n; i++) {
    x = (Math.imul(x, 1103515245) + 12345) >>> 0;
    out[i] = x >>> 24;
  }
  return out;
};
const far = Buffer.concat([noise(100000, 7), Buffer.from("a seam"), noise(100000, 7), noise(3000, 9), noise(100000, 7)]);
const text = readFileSync(join(web, "api.js"));
const inputs = {
  empty: Buffer.alloc(0),
  "one byte": Buffer.from([0x5d]),
  run: Buffer.alloc(300000, 0x61),
  noise: noise(70000, 1),
  text,
  "far repeats": far,
  "text and noise": Buffer.concat([text, noise(5000, 3), text.subarray(1000, 9000), text]),
};
const settings = [["-9e"], ["-0"], ["--lzma1=preset=6,lc=0,lp=2,pb=0"], ["--lzma1=preset=9,lc=4,lp=0,pb=4,nice=273"]];
for (const [name, bytes] of Object.entries(inputs)) {
  for (const options of settings) {
    let got;
    try {
      got = Buffer.from(unlzma(pack(bytes, options)));
    } catch (e) {
      got = e;
    }
    check(got instanceof Buffer && got.equals(bytes), `${name} with ${options.join(" ")}: ${got instanceof Buffer ? got.length + " bytes, not the input" : got}`);
  }
}

const throws = (stream, what) => {
  let threw = false;
  try {
    unlzma(stream);
  } catch {
    threw = true;
  }
  check(threw, what + " did not throw");
};
const whole = pack(text, ["-9e"]);
throws(whole.subarray(0, whole.length >> 1), "a stream cut in half");
throws(whole.subarray(0, (whole.length * 3) >> 2), "a stream cut to three quarters");
const longer = Buffer.from(whole);
longer.writeBigUInt64LE(BigInt(text.length + 1000), 5);
throws(longer, "a size past the stream's end");
const badProperties = Buffer.from(whole);
badProperties[0] = 225;
throws(badProperties, "properties 225");

// The page's own module, as the page carries it.
const page = readFileSync(pageFile, "utf8");
const carried = page.match(/<script type="application\/octet-stream" id="tarnel-wasm">([^<]*)<\/script>/)[1];
const packed = Buffer.from(carried, "base64");
const gzipped = packed[0] === 0x1f && packed[1] === 0x8b;
check(!gzipped, "the page's module is gzipped, not an .lzma stream (built without xz?)");
if (!gzipped) check(Buffer.from(unlzma(packed)).equals(readFileSync(moduleFile)), "the page's module inflates to other bytes than " + moduleFile);

console.log(`${cases} cases`);
if (failures > 0) {
  console.error(`${failures} failed`);
  process.exit(1);
}
console.log("passed");
