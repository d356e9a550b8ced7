// The page's globalThis.tarnel in headless Chromium: the module's memory,
// read by wrapping WebAssembly.instantiate before the page starts, stays
// small over 100 analyses each with a fresh array of 100,000 stems; a stem
// list the size of a 50 MB file is refused with an error and the page goes
// on answering; and the API's misuse throws as it does in Node.
// Usage: node page_api_memory.mjs PAGE
import { pathToFileURL } from "node:url";
import { launch, checks } from "./browser.mjs";

const [pagePath] = process.argv.slice(2);
const { fail, finish } = checks({ failed: "failures" });

const { browser, close } = await launch();
try {
  const tab = await browser.newPage();
  const errors = [];
  tab.on("pageerror", (e) => errors.push(String(e)));
  await tab.evaluateOnNewDocument(() => {
    const keep = (instance) => {
      globalThis.tarnelMemories = globalThis.tarnelMemories || [];
      globalThis.tarnelMemories.push(instance.exports.memory);
      return instance;
    };
    // Past this many bytes of memory, its next growth stops the engine
    // mid-call, as running out of memory does.
    globalThis.tarnelCeiling = Infinity;
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const env = args[1].env;
      const growth = env.emscripten_notify_memory_growth;
      env.emscripten_notify_memory_growth = (...a) => {
        const memories = globalThis.tarnelMemories || [];
        const last = memories[memories.length - 1];
        if (last && last.buffer.byteLength > globalThis.tarnelCeiling) throw new WebAssembly.RuntimeError("unreachable");
        return growth(...a);
      };
      const result = await instantiate.apply(WebAssembly, args);
      keep(result.instance);
      return result;
    };
    const Instance = WebAssembly.Instance;
    WebAssembly.Instance = function (module, imports) {
      return keep(new Instance(module, imports));
    };
  });
  await tab.goto(pathToFileURL(pagePath).href, { waitUntil: "load" });
  await tab.evaluate(() => tarnel.ready);
  tab.setDefaultTimeout(240000);

  const memory = () => tab.evaluate(() => globalThis.tarnelMemories.map((m) => m.buffer.byteLength));
  const start = await memory();
  if (start.length !== 1) fail(`${start.length} instances of the module, want 1`);

  // 100 analyses, each with a fresh array of 100,000 stems.
  const rounds = await tab.evaluate(() => {
    const name = (n) => { let t = ""; do { t += String.fromCharCode(97 + (n % 26)); n = Math.floor(n / 26); } while (n); return t; };
    const out = [];
    for (let round = 0; round < 100; round++) {
      const stems = Array.from({ length: 100000 }, (_, i) => (i === 0 ? "ta" : "t" + name(round * 100000 + i)));
      const outcome = tarnel.analyse("nut\u0251\u014B", stems);
      out.push(outcome.kind + ":" + outcome.readings.filter((r) => r.stem === "ta").length);
    }
    return out;
  });
  const bad = rounds.filter((r) => r !== "readings:2");
  if (bad.length) fail(`${bad.length} of 100 analyses went wrong: ${bad.slice(0, 3).join(", ")}`);
  const after = await memory();
  const mib = after[after.length - 1] / (1 << 20);
  console.log(`module memory: ${start[0] / (1 << 20)} MiB at the start, ${mib} MiB after 100 lists of 100,000 stems`);
  if (after.length !== 1) fail(`${after.length} instances after the analyses, want 1`);
  if (mib >= 64) fail(`the module's memory is ${mib} MiB after 100 analyses, want under 64`);

  // A stem file of 50 MB, as lines: refused at once, and the page answers on.
  const big = await tab.evaluate(() => {
    const stems = new Array(5000000).fill("t\u0251pe\u014Bunak");
    const started = performance.now();
    const outcome = tarnel.analyse("nut\u0251\u014B", stems);
    let thrown = "";
    try {
      new tarnel.StemList(stems);
    } catch (e) {
      thrown = e.name + ": " + e.message;
    }
    return { outcome, thrown, ms: performance.now() - started };
  });
  const refusal = "The stem list is too long (over 2000000 stems)";
  if (big.outcome.kind !== "error" || big.outcome.text !== refusal || big.outcome.readings.length !== 0) fail(`a 50 MB list: ${JSON.stringify(big.outcome)}`);
  if (big.thrown !== "RangeError: " + refusal) fail(`a StemList of 50 MB: ${big.thrown}`);
  const next = await tab.evaluate(() => [tarnel.build("ta", tarnel.arguments[0], tarnel.arguments[7]).text,
    tarnel.analyse("nut\u0251\u014B", ["ta"]).readings.length]);
  if (next[0] !== "t\u0251\u014B" || next[1] !== 2) fail(`after the big list: ${JSON.stringify(next)}`);

  // An engine that stops mid-call is replaced by a fresh instance, made at
  // once on the page's main thread, and the next call works.
  const stop = await tab.evaluate(() => {
    const a = tarnel.arguments;
    const before = globalThis.tarnelMemories.length;
    globalThis.tarnelCeiling = globalThis.tarnelMemories[before - 1].buffer.byteLength;
    const stopped = tarnel.build("t".repeat(16 * 1024 * 1024 - 1) + "a", a[0], a[7]);
    globalThis.tarnelCeiling = Infinity;
    return { stopped, instances: globalThis.tarnelMemories.length - before, next: tarnel.build("ta", a[0], a[7]).text };
  });
  if (JSON.stringify(stop) !== JSON.stringify({ stopped: { kind: "error", text: "Out of memory" }, instances: 1, next: "t\u0251\u014B" })) {
    fail(`an engine that stopped: ${JSON.stringify(stop)}`);
  }

  // The same API as the package: misuse throws, arrays are read afresh.
  const surface = await tab.evaluate(() => {
    const thrown = (call) => {
      try {
        call();
        return "no exception";
      } catch (e) {
        return e.name + ": " + e.message;
      }
    };
    const s = ["ta"];
    const first = tarnel.analyse("nut\u0251\u014B", s).readings.map((r) => r.stem).join(",");
    s.push("tap");
    const second = tarnel.analyse("nut\u0251\u014B", s).readings.map((r) => r.stem).join(",");
    const list = new tarnel.StemList(["tap"]);
    const third = tarnel.analyse("nut\u0251\u014B", list).readings.map((r) => r.stem).join(",");
    list.free();
    return {
      build: thrown(() => tarnel.build(undefined, tarnel.arguments[7], tarnel.arguments[0])),
      prefix: thrown(() => tarnel.build("ta", tarnel.arguments[7], tarnel.arguments[0], null)),
      analyse: thrown(() => tarnel.analyse()),
      stems: thrown(() => tarnel.analyse("nuta", new Map())),
      lists: [first, second, third],
      version: tarnel.version,
      huge: tarnel.build("t".repeat(500000000), tarnel.arguments[0], tarnel.arguments[7]),
    };
  });
  const want = {
    build: "TypeError: stem must be a string, not undefined",
    prefix: "TypeError: prefix must be a string, not null",
    analyse: "TypeError: form must be a string, not undefined",
    stems: "TypeError: stems must be an array of strings or a stem list",
    lists: ["ta,ta", "ta,tap,ta,tap", "tap,tap"],
    version: surface.version,
    huge: { kind: "error", text: "The stem is too long (over 16777216 bytes of UTF-8)" },
  };
  if (JSON.stringify(surface) !== JSON.stringify(want)) fail(`the page's API: ${JSON.stringify(surface)}, want ${JSON.stringify(want)}`);
  if (!/^[0-9]+(\.[0-9]+)+$/.test(surface.version)) fail(`tarnel.version is "${surface.version}"`);
  if (errors.length) fail("errors in the page: " + errors.join("; "));
} finally {
  await close();
}
finish();
