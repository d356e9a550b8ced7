// The page's tarnel.build against `tarnel-forms --batch --as-typed` on a
// generated table of rows, inside headless Chromium; then the results the
// command line cannot give: lone surrogates, which no UTF-8 can hold.
// Usage: node build_matches_batch.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { launch, openPage } from "./browser.mjs";

const [page, forms] = process.argv.slice(2);
const fail = (message) => {
  console.error("FAIL: " + message);
  process.exitCode = 1;
};

// A fixed pseudo-random sequence, so that a failure can be run again.
let seed = 0x2545f491;
const random = () => {
  seed ^= seed << 13; seed >>>= 0;
  seed ^= seed >>> 17;
  seed ^= seed << 5; seed >>>= 0;
  return seed / 0x100000000;
};
const pick = (list) => list[Math.floor(random() * list.length)];

const CIRCUMFLEX = "\u0302";
// The menus as the command line lists them.
function menus() {
  const list = spawnSync(forms, ["--list"], { encoding: "utf8" }).stdout.split("\n");
  const split = list.findIndex((l) => l.startsWith("Orientational"));
  const entry = (l) => l.match(/^\s+[0-9]+\s+(\S+)/);
  const args = list.slice(0, split).map(entry).filter(Boolean).map((m) => m[1]);
  const prefixes = list.slice(split).map(entry).filter(Boolean).map((m) => (m[1] === "(none)" ? "" : m[1]));
  if (args.length !== 13 || prefixes.length !== 8) throw new Error("cannot read tarnel-forms --list");
  return [args, prefixes];
}
const [menuArguments, menuPrefixes] = menus();
const consonants = ["t", "k", "p", "m", "n", "s", "l", "r", "h", "\u02B0", "\u0255", "\u0291",
  "\u026C", "\u025F", "\u00E7", "\u0272", "\u0263", "\u014B", "\u03C7", "\u0281", "\u0274", "j", "w"];
const vowels = ["a", "e", "i", "o", "u", "\u00E6", "\u0251", "\u0259"];
const marks = [CIRCUMFLEX, "\u0303", "\u0301", "\u0331"];
const precomposed = ["\u00F4", "\u00EE", "\u00E2", "\u00E9", "\u00FB", "\u00EA"];
const nonBmp = ["\u{1D51E}", "\u{10400}", "\u{1F600}"];

function stemOf() {
  const r = random();
  if (r < 0.02) return "";
  if (r < 0.08) { // no vowel at all
    let s = "";
    for (let n = 1 + Math.floor(random() * 4); n > 0; n--) s += pick(consonants);
    return s;
  }
  if (r < 0.16) return (random() < 0.5 ? pick(consonants) : "") + (random() < 0.5 ? pick(vowels) + pick(consonants) : "") + "\u0259\u0263";
  let s = "";
  for (let n = 1 + Math.floor(random() * 6); n > 0; n--) {
    const k = random();
    if (k < 0.45) s += pick(consonants);
    else if (k < 0.8) s += pick(vowels);
    else if (k < 0.9) s += pick(vowels) + pick(marks);
    else if (k < 0.96) s += pick(precomposed);
    else s += pick(nonBmp);
  }
  return s;
}

// Mostly the menu's texts, as the window's boxes hold them; sometimes what
// a person might type into an editable box instead.
function argumentOf() {
  const r = random();
  if (r < 0.85) return pick(menuArguments);
  if (r < 0.9) return pick(menuArguments).replace("o\u0302", "\u00F4").replace("i\u0302", "\u00EE");
  if (r < 0.94) return "";
  if (r < 0.97) return pick(menuArguments) + " ";
  return pick(["x", "\u014Bo", "c\u0259", "ta", "\u{1D51E}"]);
}

function prefixOf() {
  const r = random();
  if (r < 0.45) return "";
  if (r < 0.9) return pick(menuPrefixes);
  return pick(["ta", "k", "\u0251\u014B", "k\u0259\u0302", "\u{10400}x", "m" + CIRCUMFLEX]);
}

const rows = [];
for (const stem of ["", "ta", "k\u0259\u0263", "\u0259\u0263", "tk", "t\u00F4", "to\u0302", "\u{1D51E}a"]) {
  for (const a of menuArguments) for (const p of menuArguments) rows.push([stem, a, p, pick(menuPrefixes)]);
}
while (rows.length < 30000) rows.push([stemOf(), argumentOf(), argumentOf(), prefixOf()]);
for (const row of rows) {
  for (const field of row) {
    if (/^[0-9]+$/.test(field)) throw new Error("a field of digits only would be read as a menu number");
  }
}

const input = rows.map((r) => r.join("\t")).join("\n") + "\n";
const batch = spawnSync(forms, ["--batch", "--as-typed"], { input, encoding: "utf8", maxBuffer: 1 << 28 });
if (batch.error) throw batch.error;
const lines = batch.stdout.split("\n");
lines.pop();
if (lines.length !== rows.length) {
  fail(`tarnel-forms gave ${lines.length} lines for ${rows.length} rows (status ${batch.status}): ${batch.stderr.slice(0, 300)}`);
}
const expected = lines.map((line) => {
  const fields = line.split("\t");
  const [form, message] = [fields[4], fields[5]];
  // tarnel-forms writes a message for no form too: its text tells the outcome here.
  // The outcome each of the command line's messages stands for.
  return form !== "" ? { kind: "form", text: form } : { kind: { "Please enter a verb stem": "no stem", "Are you fucking kidding me?": "no pairing", "No form for this stem": "no form" }[message], text: message };
});

const { browser, close } = await launch();
try {
  const { page: tab, refused, errors } = await openPage(browser, page);
  const results = [];
  const chunk = 5000;
  for (let i = 0; i < rows.length; i += chunk) {
    const part = rows.slice(i, i + chunk);
    results.push(...await tab.evaluate((rs) => rs.map((r) => {
      const o = tarnel.build(r[0], r[1], r[2], r[3]);
      return { kind: o.kind, text: o.text, keys: Object.keys(o).join(",") };
    }), part));
  }
  let mismatches = 0;
  const counts = { form: 0, "no stem": 0, "no pairing": 0, "no form": 0 };
  for (let i = 0; i < rows.length; i++) {
    const want = expected[i];
    const got = results[i];
    if (!want) break;
    counts[want.kind]++;
    if (got.kind !== want.kind || got.text !== want.text || got.keys !== "kind,text") {
      if (++mismatches <= 10) fail(`row ${i} ${JSON.stringify(rows[i])}: page ${JSON.stringify(got)}, command line ${JSON.stringify(want)}`);
    }
  }
  const messages = new Set(expected.filter((e) => e.kind !== "form").map((e) => e.text));
  for (const m of ["Please enter a verb stem", "Are you fucking kidding me?", "No form for this stem"]) {
    if (!messages.has(m)) fail(`the table never gives "${m}"`);
  }
  if (counts.form < 5000) fail(`only ${counts.form} rows give a form`);
  console.log(`${rows.length} rows: ${counts.form} forms, ${counts["no stem"]} with no stem, ${counts["no pairing"]} with no pairing, ${counts["no form"]} with no form, ${mismatches} mismatches`);

  // A JavaScript string with a lone surrogate has no UTF-8: an error result
  // in any of the four places, never a replacement character's form.
  const lone = await tab.evaluate(() => {
    const a = "\u014Bo\u0302", p = "c\u0259\u0302";
    return [
      tarnel.build("t\uD800a", a, p), tarnel.build("ta", a + "\uDC00", p),
      tarnel.build("ta", a, "\uD83D" + p), tarnel.build("ta", a, p, "n\u00E6\uDFFF"),
      tarnel.segment("\uDBFF", a, p), tarnel.analyse("nut\uD800\u0251\u014B"),
      tarnel.build("t\u{1F600}a", a, p), tarnel.build("\uD835\uDD1Ea", a, p),
    ].map((o) => o.kind);
  });
  const wantLone = ["error", "error", "error", "error", "error", "error", "form", "form"];
  if (JSON.stringify(lone) !== JSON.stringify(wantLone)) fail(`lone surrogates: ${JSON.stringify(lone)}, want ${JSON.stringify(wantLone)}`);

  // The prefix argument is optional, and a long text grows the buffers.
  const more = await tab.evaluate(() => {
    const a = "\u014Bo\u0302", p = "c\u0259\u0302";
    const long = "t".repeat(5000) + "a";
    return [tarnel.build("ta", a, p).text, tarnel.build(long, a, p, "k".repeat(3000)).text.length];
  });
  const longWant = spawnSync(forms, ["--as-typed", "t".repeat(5000) + "a", menuArguments[0], menuArguments[7], "k".repeat(3000)], { encoding: "utf8" }).stdout.trim();
  if (more[0] !== "t\u0251\u014B") fail(`tarnel.build without a prefix gave ${more[0]}`);
  if (more[1] !== Array.from(longWant).length && more[1] !== longWant.length) fail(`a long stem gave ${more[1]} units, the command line ${longWant.length}`);

  if (refused.length) fail("the page asked for " + refused.join(", "));
  if (errors.length) fail("errors in the page: " + errors.join("; "));
} finally {
  await close();
}
if (process.exitCode) process.exit(1);
console.log("passed");
