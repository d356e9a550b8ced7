// The page's long work, off its main thread: reading stem lists, glossing a
// text, analysing against a list and every form of a list run in a Worker
// made from this same script's text (a Blob URL, which a page opened from
// disk may start), on the module the page compiled and posted to it. The
// page keeps answering while the work runs; the work goes in slices of a
// few tens of milliseconds, so that a Cancel or a newer list is heard
// between two of them. The lists live in the worker with the texts they
// were read from: when its engine restarts, each is read again.
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  // Refused lines kept with their reasons (the rest are only counted).
  const KEPT_PROBLEMS = 100;

  // A stem list's text read by the library a slice at a time: yields the
  // share of lines read, returns { stems, meanings, problems, problemCount,
  // handle }: the stems in order, once each; each stem's meaning; "line N:
  // why" for refused lines. A byte-order mark and CRs at line ends are
  // dropped as the file reader drops them. A LIFT lexicon (by the name of
  // the file it came from, `lift.name`, or by its text) is read as one,
  // with the writing systems and category of `lift`.
  function* stemListSteps(text, lift = {}) {
    const handle = new tarnel.StemList();
    const stems = [];
    const meanings = new Map();
    const problems = [];
    let problemCount = 0;
    const keep = (stem, meaning) => {
      if (!meanings.has(stem)) stems.push(stem);
      if (meaning !== "" || !meanings.has(stem)) meanings.set(stem, meaning);
    };
    if (tarnel.isLift(text, lift.name || "")) {
      const failed = yield* tarnel.liftSteps(handle, text, lift, keep, (line, reason) => {
        if (problemCount++ < KEPT_PROBLEMS) problems.push(`line ${line}: ${reason}`);
      });
      if (failed) {
        handle.free();
        return { stems: [], meanings: new Map(), problems: [failed.text], problemCount: 1, handle: null };
      }
      return { stems, meanings, problems, problemCount, handle };
    }
    const lines = text.replace(/^\uFEFF/, "").split("\n");
    if (lines.length && lines[lines.length - 1] === "") lines.pop();
    try {
      for (let i = 0; i < lines.length; i++) {
        if ((i & 1023) === 1023) yield i / lines.length;
        const line = lines[i].endsWith("\r") ? lines[i].slice(0, -1) : lines[i];
        const reason = handle.addLine(line);
        if (reason !== null) {
          if (problemCount++ < KEPT_PROBLEMS) problems.push(`line ${i + 1}: ${reason}`);
          continue;
        }
        if (line === "") continue;
        const tab = line.indexOf("\t");
        keep(tab < 0 ? line : line.slice(0, tab), tab < 0 ? "" : line.slice(tab + 1).replace(/^ +| +$/g, ""));
      }
    } catch (e) {
      handle.free();
      return { stems: [], meanings: new Map(), problems: [e.message], problemCount: 1, handle: null };
    }
    return { stems, meanings, problems, problemCount, handle };
  }

  // The list of `text` read at once; `old` (may be null) is the list this
  // one replaces, freed.
  P.readStemList = (text, old, lift) => {
    if (old && old.handle) old.handle.free();
    const steps = stemListSteps(text, lift);
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
    }
  };

  if (typeof WorkerGlobalScope === "undefined") return;

  // ---- inside the worker ---------------------------------------------------
  const lists = new Map(); // key -> { text, lift, list (P.readStemList's) }
  const cancelled = new Set();
  const SLICE = 40; // milliseconds of work between two looks at the messages
  const pause = () => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(0);
  });

  // The list of `key` in the worker's engine, read again from its text when
  // an engine that ran out of memory was replaced; null for no list.
  function listOf(key) {
    const held = lists.get(key);
    if (!held || !held.list.handle || held.list.stems.length === 0) return null;
    try {
      void held.list.handle.size;
    } catch {
      held.list = P.readStemList(held.text, null, held.lift);
    }
    return held.list.handle;
  }

  // Runs the steps of `steps` (a generator) in slices, posting progress;
  // gives its value, or null when it was cancelled.
  async function sliced(id, steps) {
    let until = performance.now() + SLICE;
    for (;;) {
      const step = steps.next();
      if (step.done) return step.value;
      if (performance.now() > until) {
        postMessage({ id, progress: step.value });
        await pause();
        if (cancelled.has(id)) {
          steps.return(); // a LIFT reader's parser is freed
          return null;
        }
        until = performance.now() + SLICE;
      }
    }
  }

  function* glossSteps(m) {
    const g = tarnel.glossing(m.text, listOf(m.key), m.options);
    m.text = "";
    const blobs = [];
    let shown = "";
    let length = 0;
    let r;
    for (;;) {
      r = g.step(performance.now() + 5);
      // The output is kept as Blobs, never as one string, however long.
      const parts = g.take();
      for (const p of parts) {
        if (shown.length < m.shown) shown += p.slice(0, m.shown - shown.length);
        length += p.length;
      }
      if (parts.length) blobs.push(new Blob(parts));
      if (r !== null) break;
      yield g.done / g.total;
    }
    if (r.kind !== "text") return r;
    return { ...r, blob: new Blob(blobs), shown, length };
  }

  function* expandSteps(m) {
    const held = lists.get(m.key);
    const stems = held ? held.list.stems : [];
    const rows = [];
    const refused = [];
    let count = 0;
    for (let i = 0; i < stems.length; i++) {
      if ((i & 63) === 63) yield i / stems.length;
      const r = tarnel.expand(stems[i], { meaning: held.list.meanings.get(stems[i]) || "", everyPrefix: true, segment: true });
      if (r.kind === "error") refused.push([stems[i], r.text]);
      else {
        rows.push(r.text);
        count += r.count;
      }
    }
    return { blob: new Blob(rows), count, stems: stems.length, refused };
  }

  function* listSteps(m) {
    const read = yield* stemListSteps(m.text, m.lift);
    const old = lists.get(m.key);
    if (old && old.list.handle) old.list.handle.free();
    lists.set(m.key, { text: m.text, lift: m.lift, list: read });
    let meant = 0;
    for (const v of read.meanings.values()) if (v !== "") meant++;
    // The page gets the stems as one text (one copy, not a million strings).
    return {
      count: read.stems.length, meant, problems: read.problems, problemCount: read.problemCount,
      stems: read.stems.join("\n"), meanings: Array.from(read.meanings, ([s, v]) => (v ? s + "\t" + v : "")).filter(Boolean).join("\n"),
    };
  }

  const tasks = {
    list: listSteps,
    gloss: glossSteps,
    expand: expandSteps,
    *analyse(m) {
      return tarnel.analyse(m.form, listOf(m.key), { grouped: true });
    },
    // The spelling dictionary of a list: NAME.aff and NAME.dic's texts.
    *speller(m) {
      const list = listOf(m.key);
      return list ? tarnel.speller(list) : { kind: "speller", aff: "", dic: "", leftOut: [], empty: true };
    },
  };

  async function run(m) {
    if (m.type === "start") {
      globalThis.tarnel = createTarnel(() => m.module, null);
      await globalThis.tarnel.ready;
      return;
    }
    if (cancelled.has(m.id)) {
      postMessage({ id: m.id, cancelled: true });
      return;
    }
    try {
      const result = await sliced(m.id, tasks[m.type](m));
      postMessage(result === null ? { id: m.id, cancelled: true } : { id: m.id, result });
    } catch (e) {
      postMessage({ id: m.id, result: { kind: "error", text: String(e && e.message || e) } });
    }
    cancelled.delete(m.id);
  }

  // One task at a time, in the order asked: a list is read before the
  // gloss that uses it. Only a cancel is heard at once.
  let queue = Promise.resolve();
  onmessage = (e) => {
    const m = e.data;
    if (m.type === "cancel") cancelled.add(m.id);
    else queue = queue.then(() => run(m));
  };
})();
