// The page with big inputs, in Chromium: a 5 MB text glossed and a 10 MB
// stem list read in the page's worker while the page's own thread keeps
// running (its timers tick meanwhile, and progress is shown); the list read
// once for a burst of keystrokes, not once each; a pasted 10 MB list and 5 MB
// text held by the page in their textareas' place (an account of them by
// role and name, Clear and Edit as text); Cancel; a TSV output longer
// than one string can be, saved whole as a download built of parts; and an
// engine that ran out of memory (or a worker that stopped) keeping the
// lists the page holds. The longest main-thread task is printed, never
// held to a bound here (bench/web/big_inputs.mjs gives the figures).
// Usage: node big_inputs.mjs PAGE TARNEL_FORMS
import { spawnSync } from "node:child_process";
import { mkdtempSync, openSync, closeSync, readSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch, openPage, checks } from "./browser.mjs";

const [file, forms] = process.argv.slice(2);
const { check, same, finish } = checks({ failed: "failure(s)", cut: 300 });

// Before the page's scripts: the longest task, the tasks posted to the
// worker, a hook in the worker to make its memory run out, and downloads
// caught as Blobs (their size, head and tail).
function init() {
  window.longest = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
  }).observe({ type: "longtask", buffered: true });
  window.posted = [];
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (m, ...rest) {
    if (m && m.type) window.posted.push(m.type + (m.key ? ":" + m.key : ""));
    return post.call(this, m, ...rest);
  };
  // In the worker: the module's memory fails to grow past `ceiling` bytes,
  // as at its largest size, so that its engine stops mid-call.
  const prelude = `self.ceiling = Infinity;
addEventListener("message", (e) => { if (e.data && e.data.type === "ceiling") self.ceiling = e.data.bytes; });
const realInstantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async (m, imports) => {
  const growth = imports.env.emscripten_notify_memory_growth;
  imports.env.emscripten_notify_memory_growth = (...a) => {
    if (self.memoryRef && self.memoryRef.buffer.byteLength > self.ceiling) throw new WebAssembly.RuntimeError("unreachable");
    return growth(...a);
  };
  const made = await realInstantiate(m, imports);
  self.memoryRef = (made.instance || made).exports.memory;
  return made;
};
const RealInstance = WebAssembly.Instance;
WebAssembly.Instance = function (m, i) { const made = new RealInstance(m, i); self.memoryRef = made.exports.memory; return made; };
`;
  const RealWorker = window.Worker;
  window.workers = [];
  window.Worker = function (url, options) {
    // The worker's own script is the page's API script (a blob of it
    // cannot be imported from a page opened from file://).
    const own = document.getElementById("tarnel-api").textContent;
    const wrapped = URL.createObjectURL(new Blob([prelude, own], { type: "text/javascript" }));
    const w = new RealWorker(wrapped, options);
    window.workers.push(w);
    return w;
  };
  window.Worker.prototype = RealWorker.prototype;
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
    if (!this.download || !made.has(this.href)) return click.call(this);
    const blob = made.get(this.href);
    const name = this.download;
    Promise.all([blob.slice(0, 4096).arrayBuffer(), blob.slice(Math.max(0, blob.size - 4096)).arrayBuffer()])
      .then(([head, tail]) => window.downloads.push({ name, size: blob.size, head: Array.from(new Uint8Array(head)), tail: Array.from(new Uint8Array(tail)) }));
  };
}

// Runs `start` in the page and counts the page's timer ticks (every 20 ms
// asked) until `done` holds; also the largest share the progress showed.
async function whileWorking(page, start, done, arg = null, timeout = 600000) {
  await page.evaluate(() => {
    window.ticks = 0;
    window.shares = [];
    window.ticker = setInterval(() => {
      window.ticks++;
      const bar = document.getElementById("gloss-progress");
      if (!document.getElementById("gloss-work").hidden) window.shares.push(bar.value);
    }, 20);
  });
  await page.evaluate(start, arg);
  await page.waitForFunction(done, { timeout, polling: 200 });
  return page.evaluate(() => {
    clearInterval(window.ticker);
    return { ticks: window.ticks, shares: window.shares };
  });
}
// A paste as the browser makes it: `text` put on the clipboard by a copy
// event (copy), then the paste command pressed in the focused `selector`.
const copy = (page, text) => page.evaluate((t) => {
  document.addEventListener("copy", (e) => {
    e.clipboardData.setData("text/plain", t);
    e.preventDefault();
  }, { once: true });
  document.execCommand("copy");
}, text);
async function paste(page, selector) {
  await page.focus(selector);
  await page.keyboard.press("KeyV", { commands: ["paste"] });
}
const byRole = (page, role, name) => page.$(`::-p-aria([name=${JSON.stringify(name)}][role="${role}"])`);
const settled = (page) => page.waitForFunction(() => tarnelPage.engine.idle(), { timeout: 600000, polling: 200 });
const setValue = (page, id, text) => page.$eval("#" + id, (e, t) => { e.value = t; e.dispatchEvent(new Event("input")); }, text);
const textOf = (page, id) => page.$eval("#" + id, (e) => e.textContent);

const words = ["ta", "n\u00E6t\u0251\u014B", "k\u0259", "mo", "\u0255i", "\u026C\u0251", "\u014B\u00E6", "\u0281e", "pu", "\u03C7\u0259", "\u0263a", "T\u0251", "42", "n\u00E6"];
const lines = [];
for (let n = 0, size = 0; size < 5e6; n++) {
  const l = Array.from({ length: 10 }, (_, i) => words[(n * 7 + i * 3) % words.length]).join(" ") + ".";
  lines.push(l);
  size += l.length + 1;
}
const TEXT = lines.join("\n") + "\n";
// 10 MB of stems, some with meanings.
const LIST = Array.from({ length: 600000 }, (_, i) => `t${i.toString(36)}a${i % 3 ? "" : "\tmeaning " + i}`).join("\n") + "\n";
const dir = mkdtempSync(join(tmpdir(), "tarnel-big-"));

const { browser, close } = await launch();
try {
  const { page, errors } = await openPage(browser, file, { init });
  await page.evaluate(() => localStorage.clear());
  await page.click("#tab-gloss");

  // ---- An engine that ran out of memory, and a worker that stopped: the
  // list is kept (read again from its text). First, while the worker's
  // memory is small, so that a long line must grow it. ---------------------
  await setValue(page, "gloss-stems", "ta\tsee\n");
  await settled(page);
  const withList = async () => {
    await setValue(page, "gloss-text", "ta\n");
    await page.click("#gloss-go");
    await settled(page);
    return textOf(page, "gloss-out");
  };
  check((await withList()).includes("see-3>3"), "the list's meaning glosses ta");
  await page.evaluate(() => window.workers.at(-1).postMessage({ type: "ceiling", bytes: 0 }));
  await setValue(page, "gloss-text", "ta ".repeat(300000) + "\n");
  await page.click("#gloss-go");
  await settled(page);
  same(await textOf(page, "gloss-summary"), "Out of memory", "the page says the engine ran out of memory");
  await page.evaluate(() => window.workers.at(-1).postMessage({ type: "ceiling", bytes: Infinity }));
  check((await withList()).includes("see-3>3"), "after the engine ran out of memory, the list still glosses ta with its meaning");
  same(await textOf(page, "gloss-stems-note"), "1 stems, 1 with a meaning.", "the list's note after a fresh engine");
  await page.evaluate(() => tarnelPage.engine.stopForTest());
  check((await withList()).includes("see-3>3"), "after the worker stopped, the list still glosses ta with its meaning");
  await setValue(page, "gloss-stems", "");
  await settled(page);

  // ---- 5 MB glossed in the worker, the page answering meanwhile ----------
  await setValue(page, "gloss-text", TEXT);
  const glossing = await whileWorking(page, () => document.getElementById("gloss-go").click(),
    () => document.getElementById("gloss-summary").textContent !== "");
  same(await textOf(page, "gloss-summary"), `${lines.length} lines glossed; ` + (await textOf(page, "gloss-summary")).split("; ")[1], "the 5 MB text's summary");
  check(/^[0-9]+ lines glossed; [0-9]+ words with no reading\.$/.test(await textOf(page, "gloss-summary")), "the 5 MB text glossed with no error");
  check((await page.evaluate(() => window.posted)).includes("gloss:gloss"), "the text was glossed in the worker");
  check(glossing.ticks >= 5, `the page's timers ran while the text was glossed (${glossing.ticks} ticks)`);
  check(glossing.shares.some((s) => s > 0 && s < 1), `progress was shown while glossing (${glossing.shares.length} samples)`);
  const want = spawnSync(forms, ["--analyse", "--text", "--width", "80"], { input: TEXT, maxBuffer: 1 << 30, encoding: "utf8" }).stdout;
  const shown = await textOf(page, "gloss-out");
  same(shown.slice(0, 100000), want.slice(0, 100000), "the start of the glossed 5 MB text, as tarnel-forms writes it");
  console.log(`5 MB text glossed: ${glossing.ticks} timer ticks on the page meanwhile; longest main-thread task so far ${(await page.evaluate(() => window.longest)).toFixed(0)} ms`);

  // ---- Cancel ------------------------------------------------------------
  await page.evaluate(() => document.getElementById("gloss-go").click());
  await page.waitForFunction(() => document.getElementById("gloss-progress").value > 0, { timeout: 120000, polling: 50 });
  await page.click("#gloss-cancel");
  await page.waitForFunction(() => document.getElementById("gloss-summary").textContent !== "", { timeout: 60000 });
  same(await textOf(page, "gloss-summary"), "Glossing cancelled.", "the summary after Cancel");
  same(await page.$eval("#gloss-work", (e) => e.hidden), true, "no progress after Cancel");
  same(await textOf(page, "gloss-out"), "", "nothing shown after Cancel");

  // ---- 10 MB list: read once for a burst of keystrokes, in the worker -----
  await page.click("#tab-analyse");
  await page.evaluate(() => { document.getElementById("stem-list").open = true; });
  const before = (await page.evaluate(() => window.posted)).filter((t) => t === "list:analyse").length;
  const reading = await whileWorking(page, (list) => {
    const box = document.getElementById("stems");
    box.value = list;
    box.dispatchEvent(new Event("input"));
    // Five keystrokes more, as typed at the end of the pasted list (two
    // stems more: tap and m).
    for (const c of "tap\nm") {
      box.value += c;
      box.dispatchEvent(new Event("input"));
    }
  }, () => tarnelPage.engine.idle() && document.getElementById("stems-note").textContent.includes("stems,"), LIST);
  const reads = (await page.evaluate(() => window.posted)).filter((t) => t === "list:analyse").length - before;
  same(reads, 1, "the pasted list and the keystrokes after it are read once");
  const note = await textOf(page, "stems-note");
  check(note.startsWith("600002 stems,"), `the 10 MB list's note: ${note.slice(0, 120)}`);
  check(reading.ticks >= 5, `the page's timers ran while the list was read (${reading.ticks} ticks)`);
  await page.$eval("#form-input", (e) => { e.value = "t2a"; });
  await page.click("#analyse-go");
  await settled(page);
  check((await textOf(page, "readings")).startsWith("t2a: "), "a form analysed against the 10 MB list");
  console.log(`10 MB list read: ${reading.ticks} timer ticks on the page meanwhile; longest main-thread task so far ${(await page.evaluate(() => window.longest)).toFixed(0)} ms`);
  await setValue(page, "stems", "");
  await settled(page);

  // ---- 10 MB list pasted: held by the page, never put in its textarea (the
  // browser's own editing of a textarea that long takes about a second a
  // key); read once, used, saved as before, and cleared. ------------------
  const postedBefore = (await page.evaluate(() => window.posted)).filter((t) => t === "list:analyse").length;
  await page.$eval("#form-input", (e) => { e.value = ""; });
  await copy(page, LIST);
  await new Promise((r) => setTimeout(r, 300));
  await page.evaluate(() => { window.longest = 0; });
  await paste(page, "#stems");
  // Ten keys typed elsewhere on the page meanwhile.
  await page.focus("#form-input");
  await page.keyboard.type("t3atxyzmoq");
  await page.waitForFunction(() => tarnelPage.engine.idle() && document.getElementById("stems-note").textContent.includes("stems,"),
    { timeout: 600000, polling: 200 });
  await new Promise((r) => setTimeout(r, 300));
  console.log(`10 MB list pasted and 10 keys typed: longest main-thread task ${(await page.evaluate(() => window.longest)).toFixed(0)} ms`);
  const box = await page.$eval("#stems", (e) => ({ length: e.value.length, hidden: e.hidden }));
  same(box.length, 0, "the pasted 10 MB list is not in the textarea");
  same(box.hidden, true, "the textarea gives its place to the held list's account");
  const group = await byRole(page, "group", "Stems, one per line");
  check(group !== null, "the held list is a group named as the field");
  const lineCount = LIST.split("\n").length - 1;
  const account = `Pasted list: ${lineCount.toLocaleString("en")} lines, ${(Buffer.byteLength(LIST) / 1e6).toFixed(1)} MB, held in this page.`;
  if (group) same(await group.$eval("[role=status]", (e) => e.textContent), account, "the held list's account");
  same((await page.evaluate(() => window.posted)).filter((t) => t === "list:analyse").length - postedBefore, 1, "the pasted list is read once");
  const pastedNote = await textOf(page, "stems-note");
  check(pastedNote.startsWith(`${lineCount} stems,`), `the pasted list's note: ${pastedNote.slice(0, 160)}`);
  // The page keeps the list as before when the browser's storage takes it,
  // and says that it lasts for this visit when the storage refuses it.
  const kept = await page.evaluate(() => (JSON.parse(localStorage.getItem("tarnel-page") || "{}").stems || "").length);
  console.log(`the pasted list in localStorage: ${kept} characters of ${LIST.length}`);
  check(kept === LIST.length ? pastedNote.includes("kept in this browser") : kept === 0 && pastedNote.includes("too large to keep"),
    `what is saved and what the note says agree (${kept} characters saved; note: ${pastedNote.slice(0, 160)})`);
  await page.$eval("#form-input", (e) => { e.value = "t3a"; });
  await page.click("#analyse-go");
  await settled(page);
  const analysed = await textOf(page, "readings");
  check(analysed.startsWith("t3a: ") && analysed.includes("meaning 3"), `t3a read against the pasted list, glossed by its meaning: ${analysed.slice(0, 200)}`);
  if (group) {
    await (await group.$("::-p-aria([name=\"Clear\"][role=\"button\"])")).click();
    await settled(page);
  }
  same(await page.$eval("#stems", (e) => [e.hidden, e.value, document.activeElement === e]).then(JSON.stringify),
    JSON.stringify([false, "", true]), "Clear gives back the empty textarea, focused");
  check(await byRole(page, "group", "Stems, one per line") === null, "no held list after Clear");
  check((await textOf(page, "stems-note")).startsWith("0 stems,"), `the note after Clear: ${await textOf(page, "stems-note")}`);
  await page.keyboard.type("ta");
  same(await page.$eval("#stems", (e) => e.value), "ta", "the textarea is typed in again after Clear");
  await setValue(page, "stems", "");
  await settled(page);

  // A 5 MB text pasted to gloss: held, glossed from the held text, and put
  // in the textarea after all by Edit as text.
  await page.click("#tab-gloss");
  await page.select("#gloss-format", "interlinear");
  await setValue(page, "gloss-text", "");
  await copy(page, TEXT);
  await paste(page, "#gloss-text");
  same(await page.$eval("#gloss-text", (e) => e.value.length), 0, "the pasted 5 MB text is not in the textarea");
  const textGroup = await byRole(page, "group", "Text to gloss");
  check(textGroup !== null, "the held text is a group named as the field");
  await page.click("#gloss-go");
  await page.waitForFunction(() => document.getElementById("gloss-summary").textContent !== "", { timeout: 600000, polling: 200 });
  same(await textOf(page, "gloss-summary"), `${lines.length} lines glossed; ` + (await textOf(page, "gloss-summary")).split("; ")[1], "the held text glossed whole");
  if (textGroup) {
    await (await textGroup.$("::-p-aria([name=\"Edit as text\"][role=\"button\"])")).click();
    same(await page.$eval("#gloss-text", (e) => [e.hidden, e.value.length].join()), [false, TEXT.length].join(), "Edit as text puts the held text in the textarea");
  }
  await setValue(page, "gloss-text", "");

  // ---- A TSV longer than one string: a download built of parts ------------
  const row = Array(12).fill("ut\u0251\u014B").join(" ") + "\n";
  const BIG = row.repeat(Math.ceil(5.6e6 / row.length));
  const bigPath = join(dir, "big.txt");
  const outPath = join(dir, "big.tsv");
  writeFileSync(bigPath, BIG);
  const out = openSync(outPath, "w");
  spawnSync("sh", ["-c", `"$0" --analyse --text --tsv --segment --header < "$1"`, forms, bigPath], { stdio: ["ignore", out, "ignore"] });
  closeSync(out);
  const size = statSync(outPath).size;
  check(size > 2 ** 29, `tarnel-forms' TSV of the text is longer than one string can be (${size} bytes)`);
  await page.click("#tab-gloss");
  await page.select("#gloss-format", "tsv");
  await setValue(page, "gloss-text", BIG);
  await page.click("#gloss-go");
  await page.waitForFunction(() => document.getElementById("gloss-summary").textContent !== "", { timeout: 1200000, polling: 500 });
  check(/lines glossed/.test(await textOf(page, "gloss-summary")), `the long TSV's summary: ${await textOf(page, "gloss-summary")}`);
  await page.click("#gloss-download");
  await page.waitForFunction(() => window.downloads.length > 0, { timeout: 120000 });
  const saved = await page.evaluate(() => window.downloads[0]);
  same(saved.name, "glossed.tsv", "the long TSV's file name");
  same(saved.size, size, "the long TSV's size, as tarnel-forms writes it");
  const fd = openSync(outPath, "r");
  const head = Buffer.alloc(4096);
  const tail = Buffer.alloc(4096);
  readSync(fd, head, 0, 4096, 0);
  readSync(fd, tail, 0, 4096, size - 4096);
  closeSync(fd);
  same(Buffer.from(saved.head).toString("latin1"), head.toString("latin1"), "the long TSV's first bytes");
  same(Buffer.from(saved.tail).toString("latin1"), tail.toString("latin1"), "the long TSV's last bytes");

  same(errors.join("\n"), "", "no script errors");
  console.log(`longest main-thread task over the whole run: ${(await page.evaluate(() => window.longest)).toFixed(0)} ms`);
} finally {
  await close();
  rmSync(dir, { recursive: true, force: true });
}
finish();
