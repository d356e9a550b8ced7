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
  // The list's text: the textarea's, or a long one held in its place.
  const stemsField = P.holdable($("stems"), "list");
  // The list is read by the library in the page's worker once the typing
  // pauses (engine.js); `list` is there at once.
  const list = P.stemList("analyse", (l, share) => {
    if (l === null) $("stems-note").textContent = `Reading the list: ${Math.round(100 * share)}%`;
    else {
      listNote("");
      // Practice on the list waited for it.
      P.practice.listRead();
    }
  });
  let notePrefix = "";
  function listNote(prefixText) {
    if (prefixText) notePrefix = prefixText;
    if (list.reading()) return;
    const l = list.info();
    const problems = P.problemsNote(l.problems, l.problemCount);
    const kept = ui.listTooLarge() ? "too large to keep in this browser (it lasts for this visit)" : "kept in this browser until cleared";
    $("stems-note").textContent = `${notePrefix}${l.count} stems, ${kept} and never sent anywhere.${problems}`;
    notePrefix = "";
  }
  // The list as typed: read when typing pauses, and saved with it (saving
  // a long list is slow too: it waits likewise).
  let unsaved = false;
  function saveList() {
    const text = stemsField.value();
    unsaved = false;
    ui.store().stems = text;
    ui.save();
    return text;
  }
  function listChanged(prefixText, name = "") {
    notePrefix = prefixText;
    unsaved = true;
    list.later(saveList, name);
  }
  // A list typed just before the page is left is still kept.
  addEventListener("pagehide", () => { if (unsaved) saveList(); });
  $("stems").addEventListener("input", () => listChanged(""));
  $("clear-stems").addEventListener("click", () => {
    stemsField.set("");
    listChanged("List cleared: ");
  });
  $("stem-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    const read = await P.textOfFile(file);
    if (read === null) {
      $("stems-note").textContent = `${file.name} is not UTF-8 text: it was not read, and the list is as it was.`;
      return;
    }
    stemsField.set(read.text, file.name, read.bytes);
    listChanged(file.name + ": ", file.name);
  });

  let asked = null;
  async function analyseNow() {
    const box = $("readings");
    box.textContent = "";
    const form = $("form-input").value;
    analysed = form;
    if (!ui.isReady() || form === "") return;
    if (asked) P.engine.cancel(asked.id);
    const mine = P.engine.run("analyse", { form, key: "analyse" });
    asked = mine;
    const outcome = await mine.promise;
    if (asked !== mine || outcome.kind === "cancelled") return;
    asked = null;
    box.textContent = "";
    const head = document.createElement("p");
    if (outcome.kind === "error") {
      head.textContent = outcome.text;
      box.appendChild(head);
      return;
    }
    const found = outcome.readings;
    head.textContent = P.readingsHeading(ui.cut(form), found.length, list.info().count > 0);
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
    list: () => list,
    stemsField,
    note: listNote,
    // The stored list, read once the engine is there.
    ready(text) {
      notePrefix = text ? "Your list: " : "";
      list.set(text);
    },
    form: () => analysed,
    setForm(form) {
      analysed = form;
      $("form-input").value = form;
    },
  };
})();
