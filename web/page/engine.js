// The page's worker (page-worker.js) seen from the page: tasks posted to it
// and answered with a promise (progress on the way, Cancel at any time),
// and the stem lists typed or opened in the page, each read there once
// typing pauses, not on every keystroke. A worker that stops is replaced,
// and given the lists' texts again, so that no list has to be reloaded.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  // Typing pauses this long before a list is read again.
  const PAUSE = 300;
  let worker = null;
  let next = 1;
  const waiting = new Map(); // id -> { resolve, progress }
  const lists = [];

  // Workers that stopped one after another with no answer between: past a
  // few, the page says the engine cannot run here, rather than try forever.
  let stops = 0;
  let broken = "";

  function answer(e) {
    stops = 0;
    const m = e.data;
    const w = waiting.get(m.id);
    if (!w) return;
    if ("progress" in m) {
      if (w.progress) w.progress(m.progress);
      return;
    }
    waiting.delete(m.id);
    w.resolve(m.cancelled ? { kind: "cancelled" } : m.result);
  }

  function start() {
    const url = URL.createObjectURL(new Blob([document.getElementById("tarnel-api").textContent], { type: "text/javascript" }));
    worker = new Worker(url);
    worker.onmessage = answer;
    worker.onerror = (e) => {
      e.preventDefault();
      stopped(e.message || "it stopped");
    };
    worker.postMessage({ type: "start", module: tarnel.module });
    for (const l of lists) l.post();
  }

  // A worker that stopped (its memory gone): its tasks fail with the
  // reason, and a fresh one is given every list again.
  function stopped(why) {
    worker.terminate();
    const lost = [...waiting.values()];
    waiting.clear();
    for (const l of lists) l.lost();
    if (++stops > 3) broken = `The page's engine could not be started here (${why}).`;
    else start();
    for (const w of lost) w.resolve({ kind: "error", text: broken || `The page's engine stopped (${why}) and was started again; the lists were read again. Try once more.` });
  }

  P.engine = {
    start,
    started: () => worker !== null,
    // Posts a task: { id, promise } of its result ({ kind: "cancelled" }
    // when cancelled). Lists whose reading waits for a pause go first.
    run(type, fields, progress) {
      const id = next++;
      if (broken) return { id, promise: Promise.resolve({ kind: "error", text: broken }) };
      for (const l of lists) l.flush();
      const promise = new Promise((resolve) => waiting.set(id, { resolve, progress }));
      worker.postMessage({ type, id, ...fields });
      return { id, promise };
    },
    cancel(id) {
      if (worker) worker.postMessage({ type: "cancel", id });
    },
    // True when no task and no list waits: for a test to know the page settled.
    idle: () => waiting.size === 0 && lists.every((l) => !l.reading()),
    // For a test: the worker stops as if its memory ran out.
    stopForTest: () => stopped("stopped by a test"),
  };

  const EMPTY = { count: 0, meant: 0, problems: [], problemCount: 0, stems: "", meanings: "" };

  // The stem list of `key`, read from the texts given to set(); `changed`
  // is called with the list once it is read, and with a share (0 to 1)
  // while it is read.
  P.stemList = (key, changed) => {
    let text = "";
    let name = ""; // of the file the text was opened from, while unedited
    let posted = null; // the text last posted
    let postedWith = ""; // its file's name and the LIFT choices it was read with
    let task = null;
    let timer = 0;
    let reader = null; // the text's source while later() waits
    let info = EMPTY;
    let stems = null;
    let meanings = null;
    // What a post reads the text with: its file's name and the LIFT choices.
    const choices = () => JSON.stringify([name, P.liftChoices ? P.liftChoices() : null]);
    const unposted = () => text !== posted || choices() !== postedWith;
    const l = {
      key,
      set(t, from = "") {
        reader = null;
        text = t;
        name = from;
        clearTimeout(timer);
        timer = 0;
        if (worker && unposted()) timer = setTimeout(l.post, PAUSE);
        // Back to the text read last (an edit undone): its note again.
        else if (worker && !task) changed(l, 1);
      },
      // As set(), with the text asked of `read` only once typing pauses:
      // the text of a box holding megabytes is slow to get on every key.
      later(read, from = "") {
        clearTimeout(timer);
        timer = setTimeout(() => {
          timer = 0;
          l.set(read(), from);
          l.flush();
        }, PAUSE);
        reader = read;
        name = from;
      },
      flush() {
        if (timer && reader) {
          clearTimeout(timer);
          timer = 0;
          const read = reader;
          reader = null;
          l.set(read(), name);
        }
        if (timer) l.post();
      },
      post() {
        clearTimeout(timer);
        timer = 0;
        if (task) P.engine.cancel(task.id);
        posted = text;
        postedWith = choices();
        const lift = { name, ...(P.liftChoices ? P.liftChoices() : {}) };
        const mine = P.engine.run("list", { key, text, lift }, (share) => changed(null, share));
        task = mine;
        mine.promise.then((r) => {
          if (task !== mine || r.kind === "cancelled") return;
          task = null;
          info = r.kind === "error" ? { ...EMPTY, problems: [r.text], problemCount: 1 } : r;
          stems = null;
          meanings = null;
          changed(l, 1);
        });
      },
      lost() {
        task = null;
      },
      // Read again with the LIFT choices changed (a list that is no
      // lexicon reads the same).
      again() {
        if (text !== "" && unposted()) l.set(text, name);
      },
      // Also a text not yet posted (the worker not started yet).
      reading: () => timer !== 0 || task !== null || (text !== "" && unposted()),
      info: () => info,
      stems() {
        if (stems === null) stems = info.stems === "" ? [] : info.stems.split("\n");
        return stems;
      },
      meanings() {
        if (meanings === null) {
          meanings = new Map();
          if (info.meanings !== "") {
            for (const line of info.meanings.split("\n")) {
              const tab = line.indexOf("\t");
              meanings.set(line.slice(0, tab), line.slice(tab + 1));
            }
          }
        }
        return meanings;
      },
    };
    lists.push(l);
    return l;
  };
  // Every list read again with the LIFT choices just changed.
  P.relist = () => {
    for (const l of lists) l.again();
  };
})();
