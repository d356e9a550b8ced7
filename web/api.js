// The engine, compiled to WebAssembly, behind a small JavaScript API: the
// page's globalThis.tarnel and the npm package's exports are both made by
// createTarnel. This file is plain script text with no module syntax, so
// that the page can wrap it in a function and the package can put exports
// after it.
//
// Strings cross into the module as UTF-8 through buffers that are allocated
// once and grown when needed: encoding into fresh arrays on every call costs
// far more than the build itself.
//
// Every allocation in the module is checked, every text is bounded before
// it is encoded, and an output that did not fit is retried once with the
// length the engine asked for. The engine has no exceptions: when it runs
// out of memory it stops in the middle of a call, and the instance is then
// replaced by a fresh one, so that a failed call never leaves the API broken.

// `source` gives the module's bytes (or a promise of them), or them as
// base64; the module is compiled when `started` (a promise) resolves.
function createTarnel(source, started) {
  "use strict";
  // Must match the C structs' layout on wasm32; web/reading_layout.cpp
  // checks these offsets when the module is compiled.
  const BUFFER_SIZE = 12; // tarnel_buffer: data, size, length
  const READING_SIZE = 44;
  const R = {
    stem: 0, exact: 4, agents: 8, patients: 10, prefixes: 12, agentPerson: 16,
    patientPerson: 20, agentText: 24, patientText: 28, prefixText: 32, morphs: 36, gloss: 40,
  };
  const STATUS_FORM = 0;
  const ERROR_ARGUMENT = -3;
  const ERROR_MEMORY = -4;
  const ERROR_INPUT = -6; // refused input: the call's reason says why
  // After the three buffers and a reading: a tarnel_choice (position,
  // by_number, probable, text, length), then a pointer the calls fill.
  const CHOICE = 3 * BUFFER_SIZE + READING_SIZE;
  const CHOICE_SIZE = 20;
  const SCRATCH = CHOICE + CHOICE_SIZE;
  // Then a tarnel_text_options: its version, format, segment, width,
  // translations, translation_language, kept, and FLExText's language,
  // gloss_language and undecided (left 0: their defaults).
  // Then a tarnel_string the library fills (data, length) for a rendering.
  const MADE = SCRATCH + 8;
  const OPTIONS = MADE + 8;
  const OPTIONS_SIZE = 40;
  const OPTIONS_VERSION = 1; // TARNEL_TEXT_OPTIONS_VERSION

  // A text of a call: 16 MiB of UTF-8 (a stem of millions of letters still
  // builds). A stem of a list: 1 MiB, the command line's longest line. A
  // list: 16 MiB of stems and 2,000,000 of them, which take about 100 MiB
  // of the module's memory and a few seconds to index.
  const MAX_TEXT = 16 * 1024 * 1024;
  const MAX_STEM = 1024 * 1024;
  const MAX_LIST = 16 * 1024 * 1024;
  const MAX_STEMS = 2000000;
  // Buffers grown past this are given back after the call.
  const KEEP = 4 * 1024 * 1024;
  // The room of TARNEL_ROOM for a call with no stem: the outputs start so.
  const START = 4096;
  // The room the library's bounded outputs take at most, for a stem and a
  // prefix of these many bytes (TARNEL_ROOM): sized once, never retried.
  const room = (stemBytes, prefixBytes) => 2 * (stemBytes + prefixBytes) + 4096;
  // An output grows to at least double its size (up to KEEP), so that calls
  // a little longer each time do not allocate anew.
  function sizeOutputs(count, bytes) {
    for (let i = 0; i < count; i++) {
      if (outSize[i] < bytes) setOutput(i, Math.max(bytes, Math.min(2 * outSize[i], KEEP)));
    }
  }


  const encoder = new TextEncoder();
  const decoder = new TextDecoder("utf-8", { fatal: false });
  const surrogate = /[\uD800-\uDFFF]/u; // with "u", matches only lone halves
  const wellFormed = typeof "".isWellFormed === "function"
    ? (s) => s.isWellFormed()
    : (s) => !surrogate.test(s);

  let compiled = null; // the WebAssembly.Module, kept to make a fresh instance
  let imports = null;
  let ex = null; // the instance's exports; null until ready or when lost
  let generation = 0; // counts instances: a stem list belongs to one
  let memory = null;
  let u8 = null;
  let view = null;
  let input = 0;
  let inputSize = 0;
  let outputs = 0; // three tarnel_buffer structs, then a tarnel_reading
  const outData = [0, 0, 0];
  const outSize = [0, 0, 0];
  let analysis = 0;
  // The list made for the array of the last analysis, with a copy of the
  // array it was made from: the next call reuses it only when its array
  // holds the same stems, so that a changed array is never answered from a
  // stale list.
  let lastArray = null;
  let lastList = 0;

  const api = {
    ready: null,
    version: "",
    arguments: [],
    prefixes: [],
    featureNames: [],
    build,
    segment,
    analyse,
    StemList: null,
    paradigmCell,
    expand,
    choose,
    renderText: null,
    glossText: null,
    renderForm,
    textFormats: null,
  };

  // A failed allocation, found before the engine was called.
  class OutOfMemory extends Error {}
  // The engine's own exit: it stops there when memory runs out inside it.
  class EngineExit extends Error {}

  function refresh() {
    if (u8.buffer !== memory.buffer) {
      u8 = new Uint8Array(memory.buffer);
      view = new DataView(memory.buffer);
    }
  }

  function malloc(size) {
    const at = ex.malloc(size);
    refresh();
    if (at === 0) throw new OutOfMemory();
    return at;
  }

  function setOutput(i, size) {
    if (outData[i]) ex.free(outData[i]);
    outData[i] = 0;
    outSize[i] = 0;
    const at = outputs + i * BUFFER_SIZE;
    view.setUint32(at, 0, true);
    view.setUint32(at + 4, 0, true);
    outData[i] = malloc(size);
    outSize[i] = size;
    view.setUint32(at, outData[i], true);
    view.setUint32(at + 4, size, true);
    view.setUint32(at + 8, 0, true);
  }

  // Grows the input buffer to at least `size`, at least doubling it (up to
  // KEEP), so that calls a little longer each time do not allocate anew.
  function ensureInput(size) {
    if (size <= inputSize) return;
    const wanted = Math.max(size, Math.min(2 * inputSize, KEEP));
    if (input) ex.free(input);
    input = 0;
    inputSize = 0;
    input = malloc(wanted);
    inputSize = wanted;
  }

  // Gives back buffers a long text made large.
  function trim() {
    if (inputSize <= KEEP && outSize[0] <= KEEP && outSize[1] <= KEEP && outSize[2] <= KEEP) return;
    for (let i = 0; i < 3; i++) if (outSize[i] > KEEP) setOutput(i, START);
    if (inputSize > KEEP) {
      ex.free(input);
      input = 0;
      inputSize = 0;
      ensureInput(START);
    }
  }

  // Writes `s` at `at` as UTF-8 and gives its length in bytes. The caller
  // made room for three bytes per UTF-16 unit, the most any of them takes,
  // and `s` has no lone surrogate. Most texts here are short, and a plain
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

  // The library's one error channel: the reason of the last call that
  // refused its input.
  const lastError = () => cString(ex.tarnel_error_last());

  function outputText(i) {
    return text(outData[i], view.getUint32(outputs + i * BUFFER_SIZE + 8, true));
  }

  // ---- arguments ---------------------------------------------------------------

  function describe(value) {
    if (value === null) return "null";
    if (Array.isArray(value)) return "an array";
    return typeof value;
  }

  function requireString(value, name) {
    if (typeof value !== "string") throw new TypeError(`${name} must be a string, not ${describe(value)}`);
  }

  function requireReady() {
    if (ex === null) {
      throw new Error(compiled === null ? "tarnel: await tarnel.ready first" : "tarnel: the engine could not be restarted");
    }
  }

  const error = (text) => ({ kind: "error", text });
  const loneSurrogate = (what) => what + " is not valid text (a lone surrogate)";
  const tooLong = (what, limit) => `${what} is too long (over ${limit} bytes of UTF-8)`;

  // Why `s` cannot go into the module, or null.
  function unfit(s, what, limit) {
    if (s.length > limit) return tooLong(what, limit);
    if (!wellFormed(s)) return loneSurrogate(what);
    return null;
  }

  // ---- recovery ----------------------------------------------------------------

  // A fresh instance in place of one that stopped mid-call. Stem lists of
  // the old one are lost with its memory; their objects say so when used.
  function restart() {
    ex = null;
    lastArray = null;
    lastList = 0;
    try {
      instantiate(new WebAssembly.Instance(compiled, imports));
    } catch (e) {
      ex = null;
    }
  }

  // Runs `work`; an allocation that failed gives an error result, and an
  // engine that stopped is replaced.
  function guarded(work) {
    try {
      const result = work();
      trim();
      return result;
    } catch (e) {
      if (e instanceof OutOfMemory) {
        try {
          trim();
        } catch (again) {
          restart();
        }
        return error("Out of memory");
      }
      if (e instanceof WebAssembly.RuntimeError || e instanceof EngineExit) {
        restart();
        return error("Out of memory");
      }
      // JavaScript's own limits (a string or an array too long) leave the
      // engine as it was between calls: its lists are kept.
      if (e instanceof RangeError) return error("Out of memory in JavaScript: " + e.message);
      throw e;
    }
  }

  // ---- building ----------------------------------------------------------------

  const NAMES = ["stem", "agent", "patient", "prefix"];
  const WHAT = ["The stem", "The agent", "The patient", "The prefix"];
  const places = [0, 0, 0, 0, 0, 0, 0, 0];

  const texts = ["", "", "", ""];

  // Checks the four texts before anything is allocated: a wrong type
  // throws; a text the module cannot take gives an error result.
  function check(stem, agent, patient, prefix) {
    requireReady();
    texts[0] = stem;
    texts[1] = agent;
    texts[2] = patient;
    texts[3] = prefix;
    for (let i = 0; i < 4; i++) requireString(texts[i], NAMES[i]);
    for (let i = 0; i < 4; i++) {
      const reason = unfit(texts[i], WHAT[i], MAX_TEXT);
      if (reason) return error(reason);
    }
    return null;
  }

  // Encodes the checked texts one after another into the input buffer
  // (places: start and length of each); gives an error result or null.
  function encode() {
    ensureInput(3 * (texts[0].length + texts[1].length + texts[2].length + texts[3].length) + 4);
    let at = input;
    for (let i = 0; i < 4; i++) {
      const n = put(texts[i], at);
      if (n > MAX_TEXT) return error(tooLong(WHAT[i], MAX_TEXT));
      places[2 * i] = at;
      places[2 * i + 1] = n;
      at += n;
    }
    texts.fill(""); // a long text is not kept alive
    return null;
  }

  // Calls the engine with its outputs sized to the room of the stem and
  // prefix encoded: a form, its morphs and gloss always fit.
  function call(count, engine) {
    const p = places;
    sizeOutputs(count, room(p[1], p[7]));
    const status = engine(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    // No room, though sized to the room the library documents, is its
    // error like any other: the call is not made again.
    refresh();
    return status;
  }

  // The outcome tarnel_form_build gives, by its number: the four that every face
  // shares.
  const BUILD_KINDS = ["form", "no stem", "no pairing", "no form"];
  const kindOf = (status) => BUILD_KINDS[status];

  const buildText = (s, sn, a, an, p, pn, x, xn) => ex.tarnel_form_build(s, sn, a, an, p, pn, x, xn, outputs);
  const buildSegmented = (s, sn, a, an, p, pn, x, xn) => ex.tarnel_form_segment(s, sn, a, an, p, pn, x, xn,
    outputs, outputs + BUFFER_SIZE, outputs + 2 * BUFFER_SIZE);

  function built() {
    const unencodable = encode();
    if (unencodable) return unencodable;
    const status = call(1, buildText);
    if (status < 0) return error("The form could not be built");
    return { kind: kindOf(status), text: outputText(0) };
  }

  function segmented() {
    const unencodable = encode();
    if (unencodable) return unencodable;
    const status = call(3, buildSegmented);
    if (status < 0) return error("The form could not be built");
    return { kind: kindOf(status), text: outputText(0), morphs: outputText(1), gloss: outputText(2) };
  }

  function build(stem, agent, patient, prefix = "") {
    return check(stem, agent, patient, prefix) || guarded(built);
  }

  function segment(stem, agent, patient, prefix = "") {
    return check(stem, agent, patient, prefix) || guarded(segmented);
  }

  // ---- stem lists --------------------------------------------------------------

  const STEMS_TYPE = "stems must be an array of strings or a stem list";

  // Why the stems of `array` (strings) cannot go into a list that holds
  // `bytes` already, or null; nothing is allocated.
  function stemsProblem(array, bytes, name, count = 0) {
    if (count + array.length > MAX_STEMS) return `The stem list is too long (over ${MAX_STEMS} stems)`;
    let units = 0;
    for (let i = 0; i < array.length; i++) {
      const s = array[i];
      if (s === "") return name(i) + " is empty";
      if (s.length > MAX_STEM || !wellFormed(s)) return unfit(s, name(i), MAX_STEM);
      units += s.length;
    }
    if (bytes + units > MAX_LIST) return tooLong("The stem list", MAX_LIST);
    return null;
  }

  // Grows the module's memory at once to hold `need` more bytes past the
  // heap's top. Growing it step by step as the allocations ask is far
  // slower for a long list: every step of the memory sets off a full
  // collection of the JavaScript heap, which holds the list's strings.
  function reserve(need) {
    const room = memory.buffer.byteLength - (ex.sbrk(0) >>> 0);
    if (room >= need) return;
    try {
      memory.grow(Math.ceil((need - room) / 65536));
    } catch (e) {
      // The allocations will tell when there is no room.
    }
    refresh();
  }

  // Adds the checked stems of `array` to the list `handle`; gives the
  // reason when their UTF-8 is over a bound after all, or null. `bytes` is
  // the list's size so far; the new size is left in `filled.bytes`.
  const filled = { bytes: 0 };
  function fill(handle, array, bytes, name) {
    // About 40 bytes of index a stem, measured, and its text.
    if (array.length > 1) {
      let units = 0;
      for (let i = 0; i < array.length; i++) units += array[i].length;
      reserve(48 * array.length + 2 * units);
    }
    for (let i = 0; i < array.length; i++) {
      const s = array[i];
      ensureInput(3 * s.length);
      const n = put(s, input);
      if (n > MAX_STEM) return tooLong(name(i), MAX_STEM);
      bytes += n;
      if (bytes > MAX_LIST) return tooLong("The stem list", MAX_LIST);
      const status = ex.tarnel_stems_add(handle, input, n);
      refresh();
      if (status === ERROR_MEMORY) throw new OutOfMemory();
      if (status < 0) return `${name(i)}: ${refusedStem(handle, n)}`;
    }
    filled.bytes = bytes;
    return null;
  }

  // Why the library refused the stem of `n` bytes in the input buffer: the
  // call that takes a meaning too gives its reason (and, refusing it, adds
  // nothing).
  function refusedStem(handle, n) {
    const status = ex.tarnel_stems_add_meaning(handle, input, n, input + n, 0);
    refresh();
    if (status === ERROR_MEMORY) throw new OutOfMemory();
    return status === ERROR_INPUT ? lastError() : "the stem could not be used";
  }

  function newList() {
    const handle = ex.tarnel_stems_new();
    refresh();
    if (handle === 0) throw new OutOfMemory();
    return handle;
  }

  function checkArray(stems) {
    for (let i = 0; i < stems.length; i++) {
      if (typeof stems[i] !== "string") throw new TypeError(STEMS_TYPE);
    }
  }

  function sameStems(a, b) {
    if (a === null || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  const itemName = (i) => `Stem ${i + 1} of the list`;

  // The list for an array given to analyse: the last one when the array
  // holds the same stems, else a new one in its place. Gives a handle, or
  // an error result.
  function listOfArray(stems, same) {
    if (same) return lastList;
    const problem = stemsProblem(stems, 0, itemName);
    if (problem) return error(problem);
    if (lastList) ex.tarnel_stems_free(lastList);
    lastArray = null;
    lastList = 0;
    const handle = newList();
    let reason;
    try {
      reason = fill(handle, stems, 0, itemName);
    } catch (e) {
      ex.tarnel_stems_free(handle);
      throw e;
    }
    if (reason) {
      ex.tarnel_stems_free(handle);
      return error(reason);
    }
    lastArray = stems.slice();
    lastList = handle;
    return handle;
  }

  // Frees the module's list of a StemList that was dropped without free().
  const dropped = typeof FinalizationRegistry === "function"
    ? new FinalizationRegistry((held) => {
      if (ex !== null && held.generation === generation) ex.tarnel_stems_free(held.handle);
    })
    : null;

  // A list of stems made once and used for many analyses; free() gives its
  // memory back at once (otherwise it goes when the object is collected).
  class StemList {
    #handle = 0;
    #generation = 0;
    #bytes = 0;

    constructor(stems = []) {
      requireReady();
      if (typeof stems === "string" || stems === null || typeof stems[Symbol.iterator] !== "function") {
        throw new TypeError("StemList takes an array (or another iterable) of strings, not " + describe(stems));
      }
      const array = Array.isArray(stems) ? stems : Array.from(stems);
      for (let i = 0; i < array.length; i++) requireString(array[i], `stem ${i + 1} of the list`);
      let reason = stemsProblem(array, 0, itemName);
      if (reason) throw new RangeError(reason);
      try {
        guardedList(() => {
          this.#handle = newList();
          this.#generation = generation;
          if (dropped) dropped.register(this, { handle: this.#handle, generation }, this);
          reason = fill(this.#handle, array, 0, itemName);
          this.#bytes = filled.bytes;
        });
      } catch (e) {
        this.free();
        throw e;
      }
      if (reason) {
        this.free();
        throw new RangeError(reason);
      }
    }

    // Adds one stem; a stem already there is kept once.
    add(stem) {
      this.#live();
      requireString(stem, "stem");
      let reason = stemsProblem([stem], this.#bytes, () => "The stem", ex.tarnel_stems_count(this.#handle));
      if (reason) throw new RangeError(reason);
      guardedList(() => {
        reason = fill(this.#handle, [stem], this.#bytes, () => "The stem");
        if (!reason) this.#bytes = filled.bytes;
      });
      if (reason) throw new RangeError(reason);
      return this;
    }

    // Adds one line of a stem list, "stem" or "stem TAB meaning"; gives
    // null, or the library's reason when the line is refused.
    addLine(line, options) {
      this.#live();
      requireString(line, "line");
      const decompose = optionsOf(options).decompose === true ? 1 : 0;
      return this.#added(line, "", (at, n) => ex.tarnel_stems_add_line(this.#handle, at, n, decompose));
    }

    // Adds a stem with its meaning; gives null, or the reason it is refused.
    addMeaning(stem, meaning = "") {
      this.#live();
      requireString(stem, "stem");
      requireString(meaning, "meaning");
      return this.#added(stem, meaning, (at, n, m, mn) => ex.tarnel_stems_add_meaning(this.#handle, at, n, m, mn));
    }

    // True when a stem of the list has a meaning.
    get hasMeanings() {
      this.#live();
      return ex.tarnel_stems_has_meanings(this.#handle) === 1;
    }

    #added(first, second, add) {
      const bad = unfit(first, "The line", MAX_STEM) || unfit(second, "The meaning", MAX_STEM);
      if (bad) return bad;
      if (this.#bytes + first.length + second.length > MAX_LIST) throw new RangeError(tooLong("The stem list", MAX_LIST));
      if (ex.tarnel_stems_count(this.#handle) >= MAX_STEMS) throw new RangeError(`The stem list is too long (over ${MAX_STEMS} stems)`);
      let reason = null;
      guardedList(() => {
        ensureInput(3 * (first.length + second.length) + 2);
        const n = put(first, input);
        const m = put(second, input + n);
        const status = add(input, n, input + n, m);
        refresh();
        if (status === -4) throw new OutOfMemory();
        if (status === ERROR_INPUT) reason = lastError();
        else if (status < 0) reason = "The line could not be read";
        else this.#bytes += n + m;
      });
      return reason;
    }

    // The number of distinct stems.
    get size() {
      this.#live();
      return ex.tarnel_stems_count(this.#handle);
    }

    free() {
      if (this.#handle === 0) return;
      if (dropped) dropped.unregister(this);
      if (ex !== null && this.#generation === generation) ex.tarnel_stems_free(this.#handle);
      this.#handle = 0;
    }

    #live() {
      requireReady();
      if (this.#handle === 0) throw new Error("tarnel: this stem list was freed");
      if (this.#generation !== generation) {
        throw new Error("tarnel: this stem list was lost when the engine ran out of memory; make it again");
      }
    }

    // For analyse: the module's list.
    static handleOf(list) {
      list.#live();
      return list.#handle;
    }
  }
  if (typeof Symbol.dispose === "symbol") StemList.prototype[Symbol.dispose] = StemList.prototype.free;
  const handleOf = StemList.handleOf;
  delete StemList.handleOf;
  api.StemList = StemList;

  // Runs a stem list's work; running out of memory is an Error here, as
  // there is no result to carry it.
  function guardedList(work) {
    const result = guarded(() => {
      work();
      return null;
    });
    if (result !== null) throw new Error("tarnel: " + result.text.replace(/^Out/, "out"));
  }

  // ---- LIFT lexicons and spelling dictionaries -------------------------------

  // Why `code` (a vernacular or gloss language) is no language code, or
  // null: the library decides, refusing a FLExText header that names it.
  function codeProblem(code, name) {
    if (code === "") return null;
    const reason = `${name} is a language code such as en or qaa-x-tarnel, not "${code.slice(0, 40)}"`;
    if (code.includes("\0") || unfit(code, name, 256)) return reason;
    const [c] = encodeStrings([code]);
    const at = putOptions({ format: TEXT_FORMATS.indexOf("flextext"), segment: false, width: 0, translations: false }, 0, c, 0);
    const status = callString((made_at) => ex.tarnel_text_header(at, 0, made_at));
    if (status === ERROR_MEMORY) throw new OutOfMemory();
    return status === ERROR_ARGUMENT ? reason : null;
  }

  // Whether the text of a stem list (opened from a file named `name`, or
  // typed: "") is a LIFT lexicon, as the library tells for a file: a name
  // ending in ".lift", or a text opening XML.
  function isLift(text, name = "") {
    requireReady();
    requireString(text, "text");
    requireString(name, "name");
    // The library looks past a byte-order mark and white space: the first
    // piece a file is read in is as long as this.
    let head = text.slice(0, 65536);
    if ((head.charCodeAt(head.length - 1) & 0xfc00) === 0xd800) head = head.slice(0, -1);
    if (!wellFormed(head) || unfit(name, "name", MAX_STEM)) return false;
    const [n, nn, h, hn] = encodeStrings([name, head]);
    return ex.tarnel_stems_is_lift(n, nn, h, hn) === 1;
  }

  // The text of a LIFT lexicon read into `list` (a StemList) a piece at a
  // time, as the library reads a .lift file: yields the share read so far,
  // so that a caller can pause between pieces; calls keep(stem, meaning)
  // for each entry kept (the stem as added) and refuse(line, reason) for
  // each one refused; returns null, or an error result. Options: language
  // (the forms' writing system; "": each entry's first form), glossLanguage
  // ("": en), category ("": every sense), decompose.
  const LIFT_PIECE = 1 << 18;
  function* liftSteps(list, lexicon, options, keep, refuse) {
    requireString(lexicon, "text");
    const o = optionsOf(options);
    const codes = ["language", "glossLanguage", "category"].map((k) => {
      const v = o[k] === undefined || o[k] === null ? "" : o[k];
      requireString(v, k);
      return v;
    });
    const decompose = flag(o, "decompose") ? 1 : 0;
    const handle = handleOf(list);
    let reader = 0;
    const problem = guarded(() => {
      const bad = codeProblem(codes[0], "language") || codeProblem(codes[1], "glossLanguage") || unfit(codes[2], "category", MAX_STEM);
      if (bad) return error(bad);
      const p = encodeStrings(codes);
      reader = ex.tarnel_lift_new(handle, decompose, codes[0] === "" ? 0 : p[0], codes[1] === "" ? 0 : p[2], codes[2] === "" ? 0 : p[4]);
      refresh();
      if (reader === 0) throw new OutOfMemory();
      return null;
    });
    if (problem) return problem;
    const made = generation;
    const length = Math.max(1, utf8Length(lexicon));
    try {
      for (let at = 0, done = 0; ;) {
        let end = Math.min(at + LIFT_PIECE, lexicon.length);
        // A piece never ends inside a letter of two UTF-16 units.
        if (end < lexicon.length && (lexicon.charCodeAt(end - 1) & 0xfc00) === 0xd800) end--;
        const piece = lexicon.slice(at, end);
        const last = end === lexicon.length ? 1 : 0;
        if (!wellFormed(piece)) return error(loneSurrogate("The lexicon"));
        const r = guarded(() => {
          ensureInput(3 * piece.length + 1);
          const n = put(piece, input);
          done += n;
          const status = ex.tarnel_lift_feed(reader, input, n, last);
          refresh();
          if (status < 0) return failure(status, "The lexicon");
          const kept = ex.tarnel_lift_kept(reader, outputs + SCRATCH);
          refresh();
          const lines = text(kept, view.getUint32(outputs + SCRATCH, true));
          for (let from = 0; from < lines.length;) {
            const lf = lines.indexOf("\n", from);
            const tab = lines.indexOf("\t", from);
            keep(lines.slice(from, tab), lines.slice(tab + 1, lf));
            from = lf + 1;
          }
          for (let i = 0; ; i++) {
            const reason = ex.tarnel_lift_refused(reader, i, outputs + SCRATCH);
            if (reason === 0) break;
            refresh();
            refuse(view.getUint32(outputs + SCRATCH, true), cString(reason));
          }
          return null;
        });
        if (r) return r;
        if (last) return null;
        at = end;
        yield done / length;
      }
    } finally {
      if (ex !== null && generation === made) ex.tarnel_lift_free(reader);
    }
  }

  // The Hunspell dictionary of a list (a StemList, or an array of stems),
  // NAME.aff and NAME.dic as `tarnel-forms --speller NAME` writes them, and
  // the stems left out with the reason.
  function speller(stems) {
    requireReady();
    const list = listArgument(stems);
    return guarded(() => {
      const handle = list();
      if (typeof handle === "object") return handle;
      const made = ex.tarnel_speller_new();
      refresh();
      if (made === 0) throw new OutOfMemory();
      try {
        const status = ex.tarnel_speller_make(made, handle);
        refresh();
        if (status < 0) return failure(status, "The list");
        const leftOut = [];
        for (let i = 0; i < status; i++) {
          const stem = ex.tarnel_speller_left_out(made, i, outputs + SCRATCH);
          refresh();
          leftOut.push({ stem: cString(stem), reason: cString(view.getUint32(outputs + SCRATCH, true)) });
        }
        const aff = ex.tarnel_speller_aff(made, outputs + SCRATCH);
        refresh();
        const affText = text(aff, view.getUint32(outputs + SCRATCH, true));
        const dic = ex.tarnel_speller_dic(made, outputs + SCRATCH);
        refresh();
        return { kind: "speller", aff: affText, dic: text(dic, view.getUint32(outputs + SCRATCH, true)), leftOut };
      } finally {
        if (ex !== null) ex.tarnel_speller_free(made);
      }
    });
  }
  Object.assign(api, { isLift, speller });

  // ---- analysing ---------------------------------------------------------------

  function bits(mask, menu) {
    const out = [];
    for (let i = 0; i < menu.length; i++) if (mask & (1 << i)) out.push(menu[i]);
    return out;
  }

  // Every reading of `form`, as the command line lists them; with `stems`
  // (a StemList, or an array of strings), only readings whose stem is in
  // it, one per stem.
  // With { grouped: true }, each reading once with all the listed stems it
  // holds (its stemsText and the meaning of its one stem), as a person
  // reads them from the command line.
  function analyse(form, stems, options) {
    requireReady();
    requireString(form, "form");
    const grouped = optionsOf(options).grouped === true;
    let list = 0;
    let same = false;
    if (stems instanceof StemList) {
      list = handleOf(stems);
    } else if (Array.isArray(stems)) {
      same = sameStems(lastArray, stems);
      if (!same) checkArray(stems);
    } else if (stems !== undefined && stems !== null) {
      throw new TypeError(STEMS_TYPE);
    }
    const bad = unfit(form, "The form", MAX_TEXT);
    if (bad) return { kind: "error", text: bad, readings: [] };
    const result = guarded(() => {
      if (Array.isArray(stems)) {
        list = listOfArray(stems, same);
        if (typeof list === "object") return list;
      }
      ensureInput(3 * form.length);
      const n = put(form, input);
      const count = (grouped ? ex.tarnel_analysis_read_grouped : ex.tarnel_analysis_read)(analysis, input, n, list);
      refresh();
      if (count === -4) throw new OutOfMemory();
      if (count < 0) return error("The form could not be analysed");
      return { kind: "readings", text: "", readings: readingsOf(count, grouped) };
    });
    if (result.kind === "error") result.readings = [];
    return result;
  }

  function readingsOf(count, grouped) {
    const reading = outputs + 3 * BUFFER_SIZE;
    const readings = [];
    for (let i = 0; i < count; i++) {
      ex.tarnel_analysis_reading(analysis, i, reading);
      refresh();
      const at = (field) => view.getUint32(reading + R[field], true);
      readings.push({
        stem: cString(at("stem")),
        exact: view.getInt32(reading + R.exact, true) === 1,
        agents: bits(view.getUint16(reading + R.agents, true), api.arguments),
        patients: bits(view.getUint16(reading + R.patients, true), api.arguments),
        prefixes: bits(view.getUint16(reading + R.prefixes, true), api.prefixes),
        agentPerson: view.getInt32(reading + R.agentPerson, true),
        patientPerson: view.getInt32(reading + R.patientPerson, true),
        agentText: cString(at("agentText")),
        patientText: cString(at("patientText")),
        prefixText: cString(at("prefixText")),
        morphs: cString(at("morphs")),
        gloss: cString(at("gloss")),
      });
      if (grouped) {
        readings[i].stemsText = cString(ex.tarnel_analysis_stems_text(analysis, i));
        readings[i].meaning = cString(ex.tarnel_analysis_meaning(analysis, i));
      }
    }
    return readings;
  }

  // ---- the library's other calls ------------------------------------------------

  function optionsOf(options) {
    if (options === undefined || options === null) return {};
    if (typeof options !== "object") throw new TypeError("options must be an object, not " + describe(options));
    return options;
  }

  function flag(options, name) {
    const v = options[name];
    if (v !== undefined && typeof v !== "boolean") throw new TypeError(`${name} must be true or false, not ${describe(v)}`);
    return v === true;
  }

  // The library's sizes and numbers are 32 bits wide in the module: a
  // larger one would wrap, so it is refused.
  const MAX_SIZE = 0xffffffff;
  function count(options, name, fallback) {
    const v = options[name];
    if (v === undefined) return fallback;
    if (!Number.isSafeInteger(v) || v < 0) throw new TypeError(`${name} must be a whole number from 0, not ${describe(v)} ${String(v).slice(0, 20)}`);
    if (v > MAX_SIZE) throw new RangeError(`${name} must be at most ${MAX_SIZE}, not ${v}`);
    return v;
  }

  // Calls the library for a rendering it makes as a string of its own (at
  // MADE): its text is read into `made` and the string freed.
  let made = "";
  function callString(engine) {
    const at = outputs + MADE;
    view.setUint32(at, 0, true);
    view.setUint32(at + 4, 0, true);
    const status = engine(at);
    refresh();
    const data = view.getUint32(at, true);
    made = data === 0 ? "" : text(data, view.getUint32(at + 4, true));
    if (data !== 0) ex.tarnel_string_free(at);
    return status;
  }

  // Calls the library with outputs 0..count-1 sized to `bytes`, the room
  // of the call's stem and prefix (a reason or names: START).
  function callOut(count, engine, bytes = START) {
    sizeOutputs(count, bytes);
    for (let i = 0; i < count; i++) view.setUint32(outputs + i * BUFFER_SIZE + 8, 0, true);
    const status = engine();
    // No room, though sized to the room the library documents, is its
    // error like any other: the call is not made again.
    refresh();
    return status;
  }

  // Checks texts before anything is allocated: a wrong type throws, a text
  // the module cannot take gives an error result.
  function checkStrings(values, names) {
    requireReady();
    for (let i = 0; i < values.length; i++) requireString(values[i], names[i]);
    for (let i = 0; i < values.length; i++) {
      const bad = unfit(values[i], "The " + names[i], MAX_TEXT);
      if (bad) return error(bad);
    }
    return null;
  }

  // Puts checked texts one after another into the input buffer, each with
  // a NUL after it; gives their starts and lengths.
  function encodeStrings(values) {
    let total = values.length;
    for (const v of values) total += 3 * v.length;
    ensureInput(total);
    const spots = [];
    let at = input;
    for (const v of values) {
      const n = put(v, at);
      u8[at + n] = 0;
      spots.push(at, n);
      at += n + 1;
    }
    return spots;
  }

  // A stems argument: a function giving the module's list (0 for none, or
  // an error result for an array it cannot hold), to call when guarded.
  function listArgument(stems) {
    if (stems instanceof StemList) {
      const handle = handleOf(stems);
      return () => handle;
    }
    if (Array.isArray(stems)) {
      const same = sameStems(lastArray, stems);
      if (!same) checkArray(stems);
      return () => listOfArray(stems, same);
    }
    if (stems === undefined || stems === null) return () => 0;
    throw new TypeError(STEMS_TYPE);
  }

  // What a failed call says, by its status.
  function failure(status, what) {
    if (status === -4) throw new OutOfMemory();
    return error(status === -1 ? what + " is not valid UTF-8" : what + " could not be used");
  }

  const CELL_KINDS = ["form", "no stem", "no pairing", "no form"]; // by the outcome's number

  // One cell of the paradigm: agent and patient are menu positions from 0.
  // The text is the form, "·" (no pairing) or "–" (no form for the stem).
  function paradigmCell(stem, prefix, agent, patient) {
    const bad = checkStrings([stem, prefix], ["stem", "prefix"]);
    for (const [v, name] of [[agent, "agent"], [patient, "patient"]]) {
      if (!Number.isSafeInteger(v)) throw new TypeError(`${name} must be a menu position from 0, not ${describe(v)}`);
    }
    if (bad) return bad;
    const n = api.arguments.length;
    if (agent < 0 || agent >= n || patient < 0 || patient >= n) return error(`A menu position is from 0 to ${n - 1}`);
    if (stem === "") return error("The stem is empty");
    return guarded(() => {
      const [s, sn, x, xn] = encodeStrings([stem, prefix]);
      const status = callOut(3, () => ex.tarnel_paradigm_cell(s, sn, x, xn, agent, patient, outputs,
        outputs + BUFFER_SIZE, outputs + 2 * BUFFER_SIZE), room(sn, xn));
      if (status < 0) return failure(status, "The stem");
      return { kind: CELL_KINDS[status], text: outputText(0), morphs: outputText(1), gloss: outputText(2) };
    });
  }

  // Expansions made once for each set of choices (the pairings they share).
  const expansions = new Map();
  let expansionGeneration = 0;
  function expansionOf(prefix, every, segment) {
    if (expansionGeneration !== generation) {
      expansions.clear();
      expansionGeneration = generation;
    }
    const key = `${every ? 1 : 0}${segment}${prefix}`;
    let handle = expansions.get(key);
    if (handle === undefined) {
      const [x, xn] = encodeStrings([prefix]);
      handle = ex.tarnel_expansion_new(x, xn, every ? 1 : 0, segment);
      refresh();
      if (handle === 0) throw new OutOfMemory();
      if (expansions.size > 16) {
        for (const h of expansions.values()) ex.tarnel_expansion_free(h);
        expansions.clear();
      }
      expansions.set(key, handle);
    }
    return handle;
  }

  // Every row of a stem as `tarnel-forms --expand` writes them (TSV).
  function expand(stem, options) {
    const o = optionsOf(options);
    const meaning = o.meaning === undefined ? "" : o.meaning;
    const prefix = o.prefix === undefined ? "" : o.prefix;
    const bad = checkStrings([stem, meaning, prefix], ["stem", "meaning", "prefix"]);
    const every = flag(o, "everyPrefix");
    const segment = flag(o, "segment") ? 1 : 0;
    if (bad) return bad;
    return guarded(() => {
      const handle = expansionOf(prefix, every, segment);
      const [s, sn, m, mn] = encodeStrings([stem, meaning]);
      const status = callString((made_at) => ex.tarnel_expansion_tsv(handle, s, sn, m, mn, made_at));
      if (status === ERROR_INPUT || status === ERROR_ARGUMENT) return error(lastError() || "The stem could not be expanded");
      if (status < 0) return failure(status, "The stem");
      return { kind: "rows", text: made, count: status };
    });
  }

  // The formats of running text, in the library's order.
  const TEXT_FORMATS = Object.freeze(["interlinear", "tsv", "gb4e", "expex", "toolbox", "conllu", "flextext"]);
  api.textFormats = TEXT_FORMATS;

  function textOptions(options) {
    const o = optionsOf(options);
    const format = o.format === undefined ? "interlinear" : o.format;
    if (!TEXT_FORMATS.includes(format)) throw new TypeError(`format must be one of ${TEXT_FORMATS.join(", ")}, not ${String(format).slice(0, 40)}`);
    const language = o.translationLanguage === undefined ? "" : o.translationLanguage;
    requireString(language, "translationLanguage");
    // FLExText's writing systems, as --language and --gloss-language.
    const [vernacular, glossLanguage] = ["language", "glossLanguage"].map((k) => {
      const v = o[k] === undefined || o[k] === null ? "" : o[k];
      requireString(v, k);
      return v;
    });
    return {
      vernacular,
      glossLanguage,
      format: TEXT_FORMATS.indexOf(format),
      segment: flag(o, "segment"),
      width: count(o, "width", 0),
      header: o.header === undefined ? null : flag(o, "header"),
      translations: flag(o, "translations"),
      language,
    };
  }

  // Writes the options struct at OPTIONS; `language`, `vernacular` and
  // `gloss` are where the NUL-terminated codes are, or 0; `undecided` is
  // FLExText's count for its footer.
  function putOptions(o, language, vernacular = 0, gloss = 0, undecided = 0) {
    const at = outputs + OPTIONS;
    view.setUint32(at, OPTIONS_VERSION, true);
    view.setInt32(at + 4, o.format, true);
    view.setInt32(at + 8, o.segment ? 1 : 0, true);
    view.setUint32(at + 12, o.width, true);
    view.setInt32(at + 16, o.translations ? 1 : 0, true);
    view.setUint32(at + 20, language, true);
    view.setUint32(at + 24, 0, true);
    view.setUint32(at + 28, vernacular, true);
    view.setUint32(at + 32, gloss, true);
    view.setUint32(at + 36, undecided, true);
    return at;
  }

  // Encodes `values`, then the options' language codes, and writes the
  // options struct with them: gives where it is and the values' places.
  function optionsWith(o, values, undecided = 0) {
    const p = encodeStrings([...values, o.language, o.vernacular, o.glossLanguage]);
    const k = 2 * values.length;
    const at = putOptions(o, o.language === "" ? 0 : p[k], o.vernacular === "" ? 0 : p[k + 2],
      o.glossLanguage === "" ? 0 : p[k + 4], undecided);
    return [at, p];
  }

  // Why the translation language cannot be used, or null. The library
  // decides: a header asked for with it alone refused means the code is
  // not one.
  function languageProblem(o) {
    const page = typeof TARNEL_PAGE !== "undefined";
    const codes = codeProblem(o.vernacular, page ? "The vernacular language" : "language") ||
      codeProblem(o.glossLanguage, page ? "The gloss language" : "glossLanguage");
    if (codes) return error(codes);
    // The page sets no translation language.
    if (page || o.language === "") return null;
    const reason = `translationLanguage is a language code such as en or pt-BR, not "${o.language.slice(0, 40)}"`;
    if (o.language.includes("\0")) return error(reason);
    const [c] = encodeStrings([o.language]);
    const at = putOptions({ format: 0, segment: false, width: 0, translations: false }, c);
    const status = callString((made_at) => ex.tarnel_text_header(at, 0, made_at));
    if (status === ERROR_MEMORY) throw new OutOfMemory();
    return status === ERROR_ARGUMENT ? error(reason) : null;
  }

  // One line of running text (`number` from 1) with its translation.
  function renderLine(handle, o, line, number, translation, withHeader) {
    const [at, [l, ln, t, tn]] = optionsWith(o, [line, translation]);
    let out = "";
    if (withHeader) {
      const status = callString((made_at) => ex.tarnel_text_header(at, handle, made_at));
      if (status < 0) return failure(status, "The header");
      out = made;
    }
    const status = callString((made_at) => ex.tarnel_text_render(l, ln, number, tn > 0 ? t : 0, tn, handle, at, made_at));
    if (status < 0) return failure(status, "The line");
    return { kind: "text", text: out + made, unread: status };
  }

  // A line longer than this many bytes of UTF-8 is skipped and reported, as
  // the library's line reader does for a file.
  const MAX_LINE = 1024 * 1024;
  const LONG_LINE = `longer than ${MAX_LINE} bytes; skipped`;
  // The longest string the engines hold (V8: 2^29 - 24 UTF-16 units).
  const MAX_STRING = (1 << 29) - 24;
  const utf8Length = (s) => {
    let n = s.length;
    for (let i = 0; i < s.length; i++) {
      const c = s.charCodeAt(i);
      if (c >= 0x800 && (c < 0xd800 || c >= 0xe000)) n += 2;
      else if (c >= 0x80) n += 1; // a two-byte letter, or half of a four-byte pair
    }
    return n;
  };
  const overLong = (line) => line.length > MAX_LINE || (3 * line.length > MAX_LINE && utf8Length(line) > MAX_LINE);

  // A whole text glossed a piece at a time: step(until) glosses lines until
  // performance.now() (or Date.now()) passes `until`, and gives null while
  // lines are left, else the result; take() gives the output written since
  // it was last called (the text in parts, never joined); done and total
  // count the lines.
  const clock = typeof performance === "object" ? () => performance.now() : () => Date.now();
  function glossing(whole, stems, options) {
    const bad = checkStrings([whole], ["text"]);
    const list = listArgument(stems);
    const o = textOptions(options);
    let finished = bad;
    const lines = bad ? [] : whole.split("\n");
    if (lines.length && lines[lines.length - 1] === "") lines.pop();
    const header = o.header !== false;
    let parts = [];
    let i = 0;
    let unread = 0;
    const skipped = [];
    let handle = -1;
    const work = (until) => {
      if (handle === -1) {
        handle = list();
        if (typeof handle === "object") return handle;
        const refused = languageProblem(o);
        if (refused) return refused;
        if (header && lines.length === 0) {
          const status = callString((made_at) => ex.tarnel_text_header(optionsWith(o, [])[0], handle, made_at));
          if (status < 0) return failure(status, "The header");
          parts.push(made);
        }
      }
      for (; i < lines.length; i++) {
        if ((i & 63) === 0 && clock() > until) return null;
        let line = lines[i].endsWith("\r") ? lines[i].slice(0, -1) : lines[i];
        lines[i] = ""; // a line glossed is not kept alive
        if (overLong(line)) {
          skipped.push({ line: i + 1, reason: LONG_LINE });
          continue;
        }
        let translation = "";
        if (o.translations) {
          const tab = line.indexOf("\t");
          if (tab >= 0) {
            translation = line.slice(tab + 1);
            line = line.slice(0, tab);
          }
        }
        // An empty line is counted and shows nothing, as on the command line.
        if (line === "" && translation === "" && !(header && i === 0)) continue;
        const r = renderLine(handle, o, line, i + 1, translation, header && i === 0);
        if (r.kind === "error") return error(`Line ${i + 1}: ${r.text}`);
        parts.push(r.text);
        unread += r.unread;
      }
      const status = callString((made_at) => ex.tarnel_text_footer(optionsWith(o, [], unread)[0], made_at));
      if (status < 0) return failure(status, "The footer");
      parts.push(made);
      return { kind: "text", text: "", unread, lines: lines.length, skipped };
    };
    return {
      total: lines.length,
      get done() { return i; },
      step(until = Infinity) {
        if (finished === null) finished = guarded(() => work(until));
        return finished;
      },
      take() {
        const out = parts;
        parts = [];
        return out;
      },
    };
  }

  const FORM_FORMATS = { gb4e: 2, expex: 3 };

  // One form's morphs and gloss as a LaTeX example, gb4e or expex.
  function renderForm(format, stem, agent, patient, prefix = "") {
    const bad = checkStrings([stem, agent, patient, prefix], NAMES);
    if (!Object.hasOwn(FORM_FORMATS, format)) throw new TypeError(`format must be "gb4e" or "expex", not ${describe(format)}`);
    if (bad) return bad;
    const r = guarded(() => {
      const p = encodeStrings([stem, agent, patient, prefix]);
      const status = callString((made_at) => ex.tarnel_form_render(FORM_FORMATS[format], p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], made_at));
      if (status < 0) return failure(status, "The form");
      return { kind: status === STATUS_FORM ? "text" : kindOf(status), text: made };
    });
    // No form: the outcome, with the builder's own message, says why.
    return r.kind === "text" || r.kind === "error" ? r : { kind: r.kind, text: segment(stem, agent, patient, prefix).text };
  }

  // ---- choices --------------------------------------------------------------

  const MENUS = { argument: 0, prefix: 1 };

  // A person or prefix chosen as the command line reads one: the menu's
  // text, its number from 1 (a string of digits, or a number), or with
  // asTyped any text. A wrong field gives the library's reason and hint.
  function choose(menu, field, options) {
    requireReady();
    if (!Object.hasOwn(MENUS, menu)) throw new TypeError(`menu must be "argument" or "prefix", not ${describe(menu)}`);
    const o = optionsOf(options);
    const what = o.what === undefined ? null : o.what;
    if (what !== null) requireString(what, "what");
    const byNumber = typeof field === "number";
    if (byNumber && !Number.isSafeInteger(field)) throw new TypeError("field must be a string or a whole number");
    const bad = checkStrings(byNumber ? [what || ""] : [field, what || ""], byNumber ? ["what"] : ["field", "what"]);
    if (bad) return bad;
    const flags = (flag(o, "asTyped") ? 1 : 0) | (o.numbers === false ? 2 : 0);
    return guarded(() => {
      const p = encodeStrings(byNumber ? [what || ""] : [field, what || ""]);
      const whatAt = what === null ? 0 : p[p.length - 2];
      const choice = outputs + CHOICE;
      const status = byNumber
        ? ex.tarnel_menu_choose_number(MENUS[menu], BigInt(field), whatAt, choice)
        : ex.tarnel_menu_choose(MENUS[menu], p[0], p[1], flags, whatAt, choice);
      refresh();
      if (status === ERROR_INPUT) {
        const probable = view.getInt32(choice + 8, true);
        return { kind: "message", text: lastError(), probable: probable < 0 ? null : probable };
      }
      if (status !== 0) return failure(status, "The field");
      const position = view.getInt32(choice, true);
      return {
        kind: "choice",
        text: text(view.getUint32(choice + 12, true), view.getUint32(choice + 16, true)),
        position: position < 0 ? null : position,
        byNumber: view.getInt32(choice + 4, true) === 1,
      };
    });
  }

  // ---- calls the page does not make ----------------------------------------
  // The page's own copy of this file is built with TARNEL_PAGE defined, which
  // leaves them out: its module has no C functions for some of them, as
  // every byte of it is carried in the page, and it glosses and reads its
  // lists a slice at a time in its worker instead of the others. The npm
  // package has every call.
  if (typeof TARNEL_PAGE === "undefined") {
    // The paradigm as `tarnel-forms --paradigm` prints it, or as TSV.
    function paradigm(stem, prefix = "", options) {
      const bad = checkStrings([stem, prefix], ["stem", "prefix"]);
      const o = optionsOf(options);
      const width = count(o, "width", 0);
      const segment = flag(o, "segment") ? 1 : 0;
      const tsv = flag(o, "tsv");
      if (bad) return bad;
      if (stem === "") return error("The stem is empty");
      return guarded(() => {
        const [s, sn, x, xn] = encodeStrings([stem, prefix]);
        const status = callString((made_at) => (tsv
          ? ex.tarnel_paradigm_tsv(s, sn, x, xn, segment, made_at)
          : ex.tarnel_paradigm_grid(s, sn, x, xn, width, segment, made_at)));
        if (status < 0) return failure(status, "The stem");
        return { kind: "text", text: made };
      });
    }

    const RENDER_TSV = 1;
    const RENDER_SEGMENT = 2;
    const RENDER_HEADER = 4;

    // The readings of a form as `tarnel-forms --analyse` writes them, for a
    // person or (tsv) as TSV rows.
    function renderAnalysis(form, stems, options) {
      const bad = checkStrings([form], ["form"]);
      const list = listArgument(stems);
      const o = optionsOf(options);
      const flags = (flag(o, "tsv") ? RENDER_TSV : 0) | (flag(o, "segment") ? RENDER_SEGMENT : 0) | (flag(o, "header") ? RENDER_HEADER : 0);
      if (bad) return bad;
      return guarded(() => {
        const handle = list();
        if (typeof handle === "object") return handle;
        const [f, fn] = encodeStrings([form]);
        const status = callString((made_at) => ex.tarnel_analysis_render(f, fn, handle, flags, made_at));
        if (status < 0) return failure(status, "The form");
        return { kind: "text", text: made, unread: status };
      });
    }
    // One line of running text as `tarnel-forms --analyse --text --format F`
    // writes it (numbered `number`), without the lines that open the output
    // unless `header`.
    function renderText(line, stems, options) {
      const o = optionsOf(options);
      const translation = o.translation === undefined ? "" : o.translation;
      const bad = checkStrings([line, translation], ["line", "translation"]);
      const list = listArgument(stems);
      const t = textOptions(o);
      const number = count(o, "number", 1);
      if (translation !== "") t.translations = true;
      if (bad) return bad;
      return guarded(() => {
        const handle = list();
        if (typeof handle === "object") return handle;
        return languageProblem(t) || renderLine(handle, t, line, number, translation, t.header === true);
      });
    }

    // A whole text, line by line as `tarnel-forms --analyse --text` reads it
    // (with translations: "text TAB translation"), with what opens and closes
    // the output. Gives the text and the number of words with no reading,
    // and the lines skipped as too long; with { parts: true } the text as an
    // array of strings (`parts`), for an output too long for one string.
    function glossText(whole, stems, options) {
      const inParts = flag(optionsOf(options), "parts");
      const g = glossing(whole, stems, options);
      const r = g.step();
      if (r.kind !== "text") return r;
      const parts = g.take();
      if (inParts) {
        r.parts = parts;
        return r;
      }
      let length = 0;
      for (const p of parts) length += p.length;
      if (length > MAX_STRING) {
        return error(`The output is too long for one string (${length} characters): ask for it in parts ({ parts: true })`);
      }
      r.text = parts.join("");
      return r;
    }

    // A list made from the text of a stem list file: a line per stem, "stem
    // TAB meaning" for a meaning, CRs at line ends and a byte-order mark
    // dropped as the file reader drops them. Gives the list, the stems and
    // meanings of the lines it took, and each refused line with the reason.
    StemList.fromText = (text, options) => {
      requireReady();
      requireString(text, "text");
      const list = new StemList();
      const entries = [];
      const refused = [];
      const lines = text.replace(/^\uFEFF/, "").split("\n");
      if (lines.length && lines[lines.length - 1] === "") lines.pop();
      try {
        for (let i = 0; i < lines.length; i++) {
          const line = lines[i].endsWith("\r") ? lines[i].slice(0, -1) : lines[i];
          const reason = list.addLine(line, options);
          if (reason !== null) refused.push({ line: i + 1, reason });
          else if (line !== "") {
            const tab = line.indexOf("\t");
            entries.push(tab < 0 ? { stem: line, meaning: "" } : { stem: line.slice(0, tab), meaning: line.slice(tab + 1).replace(/^ +| +$/g, "") });
          }
        }
      } catch (e) {
        list.free();
        throw e;
      }
      return { list, entries, refused };
    };

    // A list made from the text of a LIFT lexicon, read as the library
    // reads a .lift file (options: language, glossLanguage, category and
    // decompose, as liftSteps takes them). Gives the list, the entries it
    // kept (each stem as added, with its meaning) and each entry refused,
    // with the line it starts on and the reason.
    StemList.fromLift = (text, options) => {
      requireReady();
      const list = new StemList();
      const entries = [];
      const refused = [];
      let step;
      try {
        const steps = liftSteps(list, text, options, (stem, meaning) => entries.push({ stem, meaning }), (line, reason) => refused.push({ line, reason }));
        do step = steps.next(); while (!step.done);
      } catch (e) {
        list.free();
        throw e;
      }
      if (step.value) {
        list.free();
        throw new RangeError(step.value.text);
      }
      return { list, entries, refused };
    };

    Object.assign(api, { paradigm, renderAnalysis, renderText, glossText });
  }

  // ---- features and decks, in the page too ------------------------------------

  // The grammatical features of the form these texts build (taken as
  // segment takes them): the library's names of its pairing, prefix, əɣ
  // and ending, and the one line that says why the form is as it is. A
  // message or no form gives the same result as segment.
  function features(stem, agent, patient, prefix = "") {
    const bad = checkStrings([stem, agent, patient, prefix], ["stem", "agent", "patient", "prefix"]);
    if (bad) return bad;
    return guarded(() => {
      const [s, sn, a, an, p, pn, x, xn] = encodeStrings([stem, agent, patient, prefix]);
      const bits = outputs + CHOICE;
      const status = callOut(1, () => ex.tarnel_form_features(s, sn, a, an, p, pn, x, xn, bits, outputs), room(sn, xn));
      if (status < 0) return failure(status, "The form");
      if (status !== STATUS_FORM) return segment(stem, agent, patient, prefix);
      const reason = outputText(0);
      const found = view.getUint32(bits, true);
      const named = callOut(1, () => ex.tarnel_form_feature_names(found, outputs));
      if (named < 0) return failure(named, "The features");
      const names = outputText(0); // read before segment reuses the output
      const built = segment(stem, agent, patient, prefix);
      if (built.kind !== "form") return built;
      return { kind: "form", text: built.text, bits: found, names: names === "" ? [] : names.split(" "), reason };
    });
  }

  // A deck for Anki's text import, as `tarnel-forms --expand --format
  // anki` writes it: the header, then every note of each entry (a stem, or
  // { stem, meaning }), with `prefix` only (a menu text, "" for none) or
  // with `everyPrefix`; `deck` names the deck ("" for the default).
  function ankiDeck(entries, options) {
    requireReady();
    if (!Array.isArray(entries)) throw new TypeError("entries must be an array of stems or { stem, meaning }");
    const o = optionsOf(options);
    const deck = o.deck === undefined || o.deck === null ? "" : o.deck;
    const prefix = o.prefix === undefined ? "" : o.prefix;
    requireString(deck, "deck");
    requireString(prefix, "prefix");
    const every = flag(o, "everyPrefix") ? 1 : 0;
    const items = entries.map((entry, i) => {
      const item = typeof entry === "string" ? { stem: entry, meaning: "" } : entry;
      if (item === null || typeof item !== "object") throw new TypeError(`entry ${i + 1} must be a stem or { stem, meaning }`);
      requireString(item.stem, `entry ${i + 1}'s stem`);
      const meaning = item.meaning === undefined ? "" : item.meaning;
      requireString(meaning, `entry ${i + 1}'s meaning`);
      return { stem: item.stem, meaning };
    });
    const bad = checkStrings([deck, prefix], ["deck", "prefix"]);
    if (bad) return bad;
    const parts = [];
    const opened = guarded(() => {
      const [d, dn] = encodeStrings([deck]);
      const status = callString((made_at) => ex.tarnel_anki_header(d, dn, made_at));
      if (status === ERROR_ARGUMENT) return error("The deck name cannot hold a control character");
      if (status < 0) return failure(status, "The deck name");
      parts.push(made);
      return null;
    });
    if (opened) return opened;
    for (let i = 0; i < items.length; i++) {
      const { stem, meaning } = items[i];
      const unfitText = checkStrings([stem, meaning], ["stem", "meaning"]);
      if (unfitText) return unfitText;
      const failed = guarded(() => {
        const [s, sn, m, mn, x, xn] = encodeStrings([stem, meaning, prefix]);
        const status = callString((made_at) => ex.tarnel_anki_notes(s, sn, m, mn, x, xn, every, made_at));
        if (status === ERROR_INPUT) return error(`Entry ${i + 1}: ${lastError() || "the stem cannot be used"}`);
        if (status < 0) return failure(status, `Entry ${i + 1}`);
        parts.push(made);
        return null;
      });
      if (failed) return failed;
    }
    return { kind: "text", text: parts.join("") };
  }


  // The note of one form, as ankiDeck writes it for that row: `entry` a
  // stem or { stem, meaning }, the persons and prefix taken as segment
  // takes them. A message or no form gives segment's result.
  function ankiNote(entry, agent, patient, prefix = "") {
    const item = typeof entry === "string" ? { stem: entry, meaning: "" } : entry;
    if (item === null || typeof item !== "object") throw new TypeError("entry must be a stem or { stem, meaning }");
    const meaning = item.meaning === undefined ? "" : item.meaning;
    const bad = checkStrings([item.stem, meaning, agent, patient, prefix], ["stem", "meaning", "agent", "patient", "prefix"]);
    if (bad) return bad;
    return guarded(() => {
      const [s, sn, m, mn, a, an, p, pn, x, xn] = encodeStrings([item.stem, meaning, agent, patient, prefix]);
      const status = callString((made_at) => ex.tarnel_anki_note(s, sn, m, mn, a, an, p, pn, x, xn, made_at));
      if (status === ERROR_INPUT || status === ERROR_ARGUMENT) return error(lastError() || "The stem or meaning cannot be used in a deck");
      if (status < 0) return failure(status, "The note");
      if (status !== STATUS_FORM) return segment(item.stem, agent, patient, prefix);
      return { kind: "text", text: made };
    });
  }
  Object.assign(api, { features, ankiDeck, ankiNote });

  // ---- starting ----------------------------------------------------------------

  // The library's names of every feature a form can have, in bit order.
  function featureNames() {
    const status = callOut(1, () => ex.tarnel_form_feature_names(0xffffffff, outputs));
    if (status < 0) throw new Error("tarnel: the feature names could not be read");
    return outputText(0).split(" ");
  }

  function menu(count, item) {
    const out = [];
    for (let i = 0; i < count; i++) out.push(cString(item(i)));
    return out;
  }

  // Makes `instance` the one the API calls: its buffers and analysis handle.
  function instantiate(instance) {
    const exports = instance.exports;
    memory = exports.memory;
    exports._initialize();
    ex = exports;
    u8 = new Uint8Array(memory.buffer);
    view = new DataView(memory.buffer);
    generation++;
    input = 0;
    inputSize = 0;
    outData.fill(0);
    outSize.fill(0);
    outputs = malloc(OPTIONS + OPTIONS_SIZE);
    for (let i = 0; i < 3; i++) setOutput(i, START);
    ensureInput(START);
    analysis = ex.tarnel_analysis_new();
    refresh();
    if (analysis === 0) throw new OutOfMemory();
  }

  async function start() {
    let bytes = await source();
    // A module compiled already (the page's worker is given its page's).
    if (bytes instanceof WebAssembly.Module) bytes = { module: bytes };
    if (typeof bytes === "string") {
      const binary = atob(bytes.trim());
      bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    }
    // The page carries the module gzipped (its base64 then gzips far
    // better as part of the page); the browser inflates it.
    if (!bytes.module && bytes[0] === 0x1f && bytes[1] === 0x8b) {
      const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
      bytes = new Uint8Array(await new Response(inflated).arrayBuffer());
    }
    imports = {
      env: {
        emscripten_notify_memory_growth: () => {},
        // The salt of the XML parser's hash tables (web/expat_support.c).
        getentropy: (at, length) => {
          crypto.getRandomValues(new Uint8Array(memory.buffer, at, length));
          return 0;
        },
      },
      wasi_snapshot_preview1: { proc_exit: (code) => { throw new EngineExit("tarnel: exit " + code); } },
    };
    const { module, instance } = bytes.module
      ? { module: bytes.module, instance: await WebAssembly.instantiate(bytes.module, imports) }
      : await WebAssembly.instantiate(bytes, imports);
    compiled = module;
    instantiate(instance);
    api.version = cString(ex.tarnel_library_version());
    api.arguments.push(...menu(ex.tarnel_menu_argument_count(), ex.tarnel_menu_argument));
    api.prefixes.push(...menu(ex.tarnel_menu_prefix_count(), ex.tarnel_menu_prefix));
    api.featureNames.push(...featureNames());
    Object.freeze(api.arguments);
    Object.freeze(api.prefixes);
    Object.freeze(api.featureNames);
    // The page starts its worker on the module compiled here, and glosses
    // there a slice at a time.
    if (typeof TARNEL_PAGE !== "undefined") Object.assign(api, { module: compiled, glossing, liftSteps });
    return api;
  }

  api.ready = Promise.resolve(started).then(start);
  return api;
}
