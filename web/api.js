// globalThis.tarnel: the engine, compiled to WebAssembly, behind a small
// JavaScript API. The module's bytes are inlined in the page (base64 in
// TARNEL_WASM), so nothing is ever fetched.
//
// Strings cross into the module as UTF-8 through buffers that are allocated
// once and grown when needed: encoding into fresh arrays on every call costs
// far more than the build itself.
"use strict";
(() => {
  // Must match the C structs' layout on wasm32; web/reading_layout.cpp
  // checks these offsets when the module is compiled.
  const BUFFER_SIZE = 12; // tarnel_buffer: data, size, length
  const READING_SIZE = 44;
  const R = {
    stem: 0, exact: 4, agents: 8, patients: 10, prefixes: 12, agentPerson: 16,
    patientPerson: 20, agentText: 24, patientText: 28, prefixText: 32, morphs: 36, gloss: 40,
  };
  const STATUS_FORM = 0;
  const ERROR_UTF8 = -1;
  const ERROR_SPACE = -2;

  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8", { fatal: false });
  const surrogate = /[\uD800-\uDFFF]/u; // with "u", matches only lone halves
  const wellFormed = typeof "".isWellFormed === "function"
    ? (s) => s.isWellFormed()
    : (s) => !surrogate.test(s);

  let ex = null; // the module's exports
  let memory = null;
  let u8 = null;
  let view = null;
  let input = 0;
  let inputSize = 0;
  let outputs = 0; // three tarnel_buffer structs, then a tarnel_reading
  const outData = [0, 0, 0];
  const outSize = [0, 0, 0];
  let analysis = 0;
  let menus = null;
  const stemLists = new WeakMap();

  function refresh() {
    if (u8.buffer !== memory.buffer) {
      u8 = new Uint8Array(memory.buffer);
      view = new DataView(memory.buffer);
    }
  }

  function setOutput(i, size) {
    if (outData[i]) ex.free(outData[i]);
    outData[i] = ex.malloc(size);
    outSize[i] = size;
    refresh();
    const at = outputs + i * BUFFER_SIZE;
    view.setUint32(at, outData[i], true);
    view.setUint32(at + 4, size, true);
    view.setUint32(at + 8, 0, true);
  }

  function ensureInput(size) {
    if (size <= inputSize) return;
    if (input) ex.free(input);
    inputSize = Math.max(size, inputSize * 2);
    input = ex.malloc(inputSize);
    refresh();
  }

  // Writes `s` at `at` as UTF-8 and gives its length in bytes. The caller
  // made room for three bytes per UTF-16 unit, the most any of them takes,
  // and `s` has no lone surrogate. The texts here are short, and a plain
  // loop beats the encoder's call into the browser for them.
  function put(s, at) {
    const n = s.length;
    if (n > 256) return encoder.encodeInto(s, u8.subarray(at, at + 3 * n)).written;
    let o = at;
    for (let i = 0; i < n; i++) {
      let c = s.charCodeAt(i);
      if (c < 0x80) {
        u8[o++] = c;
      } else if (c < 0x800) {
        u8[o++] = 0xc0 | (c >> 6);
        u8[o++] = 0x80 | (c & 0x3f);
      } else if (c >= 0xd800 && c < 0xdc00) {
        c = 0x10000 + ((c - 0xd800) << 10) + (s.charCodeAt(++i) - 0xdc00);
        u8[o++] = 0xf0 | (c >> 18);
        u8[o++] = 0x80 | ((c >> 12) & 0x3f);
        u8[o++] = 0x80 | ((c >> 6) & 0x3f);
        u8[o++] = 0x80 | (c & 0x3f);
      } else {
        u8[o++] = 0xe0 | (c >> 12);
        u8[o++] = 0x80 | ((c >> 6) & 0x3f);
        u8[o++] = 0x80 | (c & 0x3f);
      }
    }
    return o - at;
  }

  // The engine's UTF-8 as a string; short texts decoded by hand, likewise.
  const units = [];
  function text(at, length) {
    if (length > 256) return decoder.decode(u8.subarray(at, at + length));
    let k = 0;
    const end = at + length;
    for (let i = at; i < end;) {
      const b = u8[i];
      let c;
      if (b < 0x80) {
        c = b;
        i += 1;
      } else if (b < 0xe0) {
        c = ((b & 0x1f) << 6) | (u8[i + 1] & 0x3f);
        i += 2;
      } else if (b < 0xf0) {
        c = ((b & 0x0f) << 12) | ((u8[i + 1] & 0x3f) << 6) | (u8[i + 2] & 0x3f);
        i += 3;
      } else {
        c = ((b & 0x07) << 18) | ((u8[i + 1] & 0x3f) << 12) | ((u8[i + 2] & 0x3f) << 6) | (u8[i + 3] & 0x3f);
        i += 4;
        c -= 0x10000;
        units[k++] = 0xd800 + (c >> 10);
        c = 0xdc00 + (c & 0x3ff);
      }
      units[k++] = c;
    }
    units.length = k;
    return String.fromCharCode.apply(null, units);
  }

  function cString(at) {
    let end = at;
    while (u8[end] !== 0) end++;
    return text(at, end - at);
  }

  function outputText(i) {
    return text(outData[i], view.getUint32(outputs + i * BUFFER_SIZE + 8, true));
  }

  const errorResult = (what) => ({ kind: "error", text: what + " is not valid text (a lone surrogate)" });

  function checkStrings(stem, agent, patient, prefix) {
    if (!wellFormed(stem)) return "The stem";
    if (!wellFormed(agent)) return "The agent";
    if (!wellFormed(patient)) return "The patient";
    if (!wellFormed(prefix)) return "The prefix";
    return null;
  }

  // Encodes the four texts one after another into the input buffer and
  // calls `call` with their places, retrying with larger output buffers when
  // a text did not fit.
  function run(stem, agent, patient, prefix, segmented, call) {
    stem = String(stem); agent = String(agent); patient = String(patient); prefix = String(prefix);
    const bad = checkStrings(stem, agent, patient, prefix);
    if (bad) return { status: ERROR_UTF8, bad };
    ensureInput(3 * (stem.length + agent.length + patient.length + prefix.length) + 4);
    const s = input;
    const sn = put(stem, s);
    const a = s + sn;
    const an = put(agent, a);
    const p = a + an;
    const pn = put(patient, p);
    const x = p + pn;
    const xn = put(prefix, x);
    for (;;) {
      const status = call(s, sn, a, an, p, pn, x, xn);
      refresh();
      if (status !== ERROR_SPACE) return { status };
      const wanted = segmented ? 3 : 1;
      for (let i = 0; i < wanted; i++) {
        const length = view.getUint32(outputs + i * BUFFER_SIZE + 8, true);
        if (length >= outSize[i]) setOutput(i, 2 * length + 16);
      }
    }
  }

  function kindOf(status) {
    return status === STATUS_FORM ? "form" : "message";
  }

  function build(stem, agent, patient, prefix = "") {
    const r = run(stem, agent, patient, prefix, false,
      (s, sn, a, an, p, pn, x, xn) => ex.tarnel_build(s, sn, a, an, p, pn, x, xn, outputs));
    if (r.status < 0) return r.status === ERROR_UTF8 ? errorResult(r.bad || "A text") : { kind: "error", text: "Out of memory" };
    return { kind: kindOf(r.status), text: outputText(0) };
  }

  function segment(stem, agent, patient, prefix = "") {
    const r = run(stem, agent, patient, prefix, true,
      (s, sn, a, an, p, pn, x, xn) => ex.tarnel_segment(s, sn, a, an, p, pn, x, xn, outputs,
        outputs + BUFFER_SIZE, outputs + 2 * BUFFER_SIZE));
    if (r.status < 0) return r.status === ERROR_UTF8 ? errorResult(r.bad || "A text") : { kind: "error", text: "Out of memory" };
    return { kind: kindOf(r.status), text: outputText(0), morphs: outputText(1), gloss: outputText(2) };
  }

  function bits(mask, menu) {
    const out = [];
    for (let i = 0; i < menu.length; i++) if (mask & (1 << i)) out.push(menu[i]);
    return out;
  }

  // A stem list made once per array of stems and kept while the array lives.
  function stemHandle(stems) {
    let handle = stemLists.get(stems);
    if (handle) return handle;
    handle = ex.tarnel_stems_new();
    for (const stem of stems) {
      const s = String(stem);
      if (s === "" || !wellFormed(s)) continue;
      ensureInput(3 * s.length + 1);
      const n = put(s, input);
      ex.tarnel_stems_add(handle, input, n);
      refresh();
    }
    stemLists.set(stems, handle);
    return handle;
  }

  // Every reading of `form`, as the command line lists them; with `stems`
  // (an array), only readings whose stem is in it, one per stem.
  function analyse(form, stems) {
    form = String(form);
    if (!wellFormed(form)) return { kind: "error", text: errorResult("The form").text, readings: [] };
    const list = stems ? stemHandle(stems) : 0;
    ensureInput(3 * form.length + 1);
    const n = put(form, input);
    const count = ex.tarnel_analyse(analysis, input, n, list);
    refresh();
    if (count < 0) return { kind: "error", text: "The form could not be analysed", readings: [] };
    const reading = outputs + 3 * BUFFER_SIZE;
    const readings = [];
    for (let i = 0; i < count; i++) {
      ex.tarnel_analysis_reading(analysis, i, reading);
      refresh();
      const at = (field) => view.getUint32(reading + R[field], true);
      readings.push({
        stem: cString(at("stem")),
        exact: view.getInt32(reading + R.exact, true) === 1,
        agents: bits(view.getUint16(reading + R.agents, true), menus.arguments),
        patients: bits(view.getUint16(reading + R.patients, true), menus.arguments),
        prefixes: bits(view.getUint16(reading + R.prefixes, true), menus.prefixes),
        agentPerson: view.getInt32(reading + R.agentPerson, true),
        patientPerson: view.getInt32(reading + R.patientPerson, true),
        agentText: cString(at("agentText")),
        patientText: cString(at("patientText")),
        prefixText: cString(at("prefixText")),
        morphs: cString(at("morphs")),
        gloss: cString(at("gloss")),
      });
    }
    return { kind: "readings", text: "", readings };
  }

  function menu(count, item) {
    const out = [];
    for (let i = 0; i < count; i++) out.push(cString(item(i)));
    return out;
  }

  async function start() {
    const inline = typeof document !== "undefined" && document.getElementById("tarnel-wasm");
    const base64 = inline ? inline.textContent.trim() : globalThis.TARNEL_WASM;
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    const imports = {
      env: { emscripten_notify_memory_growth: () => {} },
      wasi_snapshot_preview1: { proc_exit: (code) => { throw new Error("tarnel: exit " + code); } },
    };
    const { instance } = await WebAssembly.instantiate(bytes, imports);
    ex = instance.exports;
    memory = ex.memory;
    ex._initialize();
    u8 = new Uint8Array(memory.buffer);
    view = new DataView(memory.buffer);
    outputs = ex.malloc(3 * BUFFER_SIZE + READING_SIZE);
    refresh();
    for (let i = 0; i < 3; i++) setOutput(i, 256);
    ensureInput(256);
    analysis = ex.tarnel_analysis_new();
    refresh();
    menus = {
      arguments: menu(ex.tarnel_argument_count(), ex.tarnel_argument),
      prefixes: menu(ex.tarnel_prefix_count(), ex.tarnel_prefix),
    };
    api.arguments = menus.arguments;
    api.prefixes = menus.prefixes;
    api.build = build;
    api.segment = segment;
    api.analyse = analyse;
    return api;
  }

  const notReady = () => { throw new Error("tarnel: await tarnel.ready first"); };
  const api = {
    ready: null,
    arguments: [],
    prefixes: [],
    build: notReady,
    segment: notReady,
    analyse: notReady,
  };
  // The module starts after the first paint, so that the page shows its
  // controls before any of the WebAssembly is decoded or compiled. A tab in
  // the background paints no frames: a timer starts it there.
  // The module's bytes come last in the page: wait for the parser to have
  // read them too.
  api.ready = new Promise((resolve) => {
    if (typeof requestAnimationFrame !== "function") return resolve();
    const afterPaint = () => {
      const timer = setTimeout(resolve, 100);
      requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
    };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", afterPaint, { once: true });
    else afterPaint();
  }).then(start);
  globalThis.tarnel = api;
})();
