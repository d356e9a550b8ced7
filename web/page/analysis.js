// "What is this form?": every reading of a typed form, or only those whose
// stem is in the learner's stem list (typed, pasted or opened from a file,
// and kept in the page's store until cleared), read and grouped by the
// library, each stem's meaning glossing its readings.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  const $ = (id) => document.getElementById(id);
  let ui = null;
  let analysed = "";
  let listText = null;
  let list = { stems: [], meanings: new Map(), problems: [], handle: null };
  // The list is read by the library, once the engine has started.
  function currentList() {
    const text = $("stems").value;
    if (text !== listText && ui.isReady()) {
      listText = text;
      list = P.readStemList(text, list);
    }
    return list;
  }
  function listNote(prefixText) {
    const l = currentList();
    const problems = P.problemsNote(l.problems);
    const kept = ui.listTooLarge() ? "too large to keep in this browser (it lasts for this visit)" : "kept in this browser until cleared";
    $("stems-note").textContent = `${prefixText}${l.stems.length} stems, ${kept} and never sent anywhere.${problems}`;
  }
  $("stems").addEventListener("input", () => {
    ui.store().stems = $("stems").value;
    ui.save();
    listNote("");
  });
  $("clear-stems").addEventListener("click", () => {
    $("stems").value = "";
    ui.store().stems = "";
    ui.save();
    listNote("List cleared: ");
  });
  $("stem-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    const text = P.textOfBytes(new Uint8Array(await file.arrayBuffer()));
    if (text === null) {
      $("stems-note").textContent = `${file.name} is not UTF-8 text: it was not read, and the list is as it was.`;
      return;
    }
    $("stems").value = text;
    ui.store().stems = text;
    ui.save();
    listNote(file.name + ": ");
  });

  function analyseNow() {
    const box = $("readings");
    box.textContent = "";
    const form = $("form-input").value;
    analysed = form;
    if (!ui.isReady() || form === "") return;
    const l = currentList();
    const stems = l.stems.length ? l.handle : null;
    const outcome = tarnel.analyse(form, stems, { grouped: true });
    const head = document.createElement("p");
    if (outcome.kind === "error") {
      head.textContent = outcome.text;
      box.appendChild(head);
      return;
    }
    const found = outcome.readings;
    head.textContent = P.readingsHeading(ui.cut(form), found.length, stems !== null);
    box.appendChild(head);
    if (found.length === 0) return;
    const ol = document.createElement("ol");
    for (const r of found) {
      const li = document.createElement("li");
      const morphs = document.createElement("span");
      morphs.className = "morphs";
      morphs.textContent = ui.cut(r.morphs);
      const gloss = document.createElement("span");
      gloss.className = "gloss";
      gloss.textContent = ui.cut(r.gloss);
      const who = document.createElement("span");
      who.className = "who";
      who.textContent = P.readingWho(r);
      li.append(morphs, gloss, who);
      ol.appendChild(li);
    }
    box.appendChild(ol);
  }
  $("analyse-form").addEventListener("submit", (e) => {
    e.preventDefault();
    analyseNow();
    ui.writeFragment();
  });

  P.analysis = {
    init(u) {
      ui = u;
    },
    now: analyseNow,
    list: currentList,
    note: listNote,
    form: () => analysed,
    setForm(form) {
      analysed = form;
      $("form-input").value = form;
    },
  };
})();
