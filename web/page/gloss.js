// "Gloss a text": running text, pasted or opened, glossed word by word by
// the library against a stem list with meanings, in the format chosen
// (the same bytes as tarnel-forms --analyse --text --format F), to copy or
// download; and every form of the list's stems as TSV rows.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  const $ = (id) => document.getElementById(id);
  const FILES = {
    interlinear: ["glossed.txt", "text/plain"], tsv: ["glossed.tsv", "text/tab-separated-values"],
    gb4e: ["glossed-gb4e.tex", "application/x-tex"], expex: ["glossed-expex.tex", "application/x-tex"],
    toolbox: ["glossed-toolbox.txt", "text/plain"], conllu: ["glossed.conllu", "text/plain"],
    flextext: ["glossed.flextext", "application/xml"],
  };
  // The writing systems and category typed (as --language, --gloss-language
  // and --lift-category): FLExText's, and those a LIFT lexicon is read with.
  P.liftChoices = () => ({
    language: $("gloss-language").value, glossLanguage: $("gloss-gloss-language").value, category: $("lift-category").value,
  });
  // Past this many stems the rows of every form would be too many to hold.
  const MAX_EXPANDED = 5000;
  const SHOWN = 1 << 20;
  let ui = null;
  // The text and the list: the textareas', or long ones held in their place.
  let textField = null;
  let stemsField = null;
  // The list for the text, read in the page's worker (engine.js).
  const list = P.stemList("gloss", (l, share) => {
    if (l === null) $("gloss-stems-note").textContent = `Reading the list: ${Math.round(100 * share)}%`;
    else stemsNote("");
  });
  let notePrefix = "";
  // The last glossed text: { blob, format, text (when short enough to hold) }.
  let output = null;
  let task = null;

  function stemsNote(prefixText) {
    if (prefixText) notePrefix = prefixText;
    if (list.reading()) return;
    const l = list.info();
    $("gloss-stems-note").textContent = l.count || l.problemCount
      ? `${notePrefix}${l.count} stems, ${l.meant} with a meaning.${P.problemsNote(l.problems, l.problemCount)}`
      : notePrefix + "No stem list: every reading of every word is given.";
    notePrefix = "";
  }

  // Saves `data` (a text or a Blob) as a file named `name`, made in the page.
  P.download = (name, data, type) => {
    const url = URL.createObjectURL(new Blob([data], { type: type + ";charset=utf-8" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };
  // Copies `text`, saying so in `done` (a status).
  P.copyText = async (text, done) => {
    try {
      await navigator.clipboard.writeText(text);
      done.textContent = "Copied";
    } catch {
      done.textContent = "The browser did not allow copying: use Download, or select the text.";
    }
    clearTimeout(done.timer);
    done.timer = setTimeout(() => { done.textContent = ""; }, 4000);
  };

  // Glosses the text in the worker, with its progress and Cancel shown
  // meanwhile; gives the output, or null.
  async function gloss() {
    const out = $("gloss-out");
    const summary = $("gloss-summary");
    output = null;
    out.textContent = "";
    summary.textContent = "";
    if (!ui.isReady()) return null;
    if (task) P.engine.cancel(task.id);
    const format = $("gloss-format").value;
    const bar = $("gloss-progress");
    bar.value = 0;
    $("gloss-work").hidden = false;
    const mine = P.engine.run("gloss", {
      text: textField.value(), key: "gloss", shown: SHOWN,
      options: {
        format, width: 80, segment: format === "tsv", translations: $("gloss-translations").checked,
        ...(format === "flextext" ? { language: $("gloss-language").value, glossLanguage: $("gloss-gloss-language").value } : {}),
      },
    }, (share) => { if (task === mine) bar.value = share; });
    task = mine;
    const r = await mine.promise;
    if (task !== mine) return null;
    task = null;
    $("gloss-work").hidden = true;
    if (r.kind !== "text") {
      summary.textContent = r.kind === "cancelled" ? "Glossing cancelled." : r.text;
      return null;
    }
    output = { blob: r.blob, format };
    if (r.length <= SHOWN) output.text = r.shown;
    // A long output is shown cut (Copy and Download give all of it).
    out.textContent = r.length > SHOWN ? r.shown + "\n\u2026" : r.shown;
    const skipped = r.skipped.length
      ? ` ${r.skipped.length} ${r.skipped.length === 1 ? "line" : "lines"} skipped (${r.skipped.slice(0, 3).map((k) => `line ${k.line}: ${k.reason}`).join("; ")}${r.skipped.length > 3 ? "; \u2026" : ""}).`
      : "";
    // FLExText counts the words it gives only their text, as its closing comment does.
    const words = `${r.unread} ${r.unread === 1 ? "word" : "words"}`;
    summary.textContent = `${r.lines} ${r.lines === 1 ? "line" : "lines"} glossed; ` +
      (format === "flextext" ? `${words} left for readings to decide (several analyses, or none).` : `${words} with no reading.`) + skipped;
    return output;
  }
  const glossed = async () => output || gloss();

  async function openInto(input, field, then) {
    const file = input.files[0];
    if (!file) return;
    const read = await P.textOfFile(file);
    if (read === null) {
      $("gloss-summary").textContent = `${file.name} is not UTF-8 text: it was not read.`;
      return;
    }
    field.set(read.text, file.name, read.bytes);
    then(file.name + ": ", file.name);
  }

  // NAME.aff and NAME.dic of the list, as tarnel-forms --speller NAME writes them.
  async function spellerDownload() {
    const note = $("speller-note");
    if (!ui.isReady()) return;
    const name = $("speller-name").value.trim().replace(/[\\/]/g, "_") || "tarnel";
    note.textContent = "Making the dictionary\u2026";
    const r = await P.engine.run("speller", { key: "gloss" }).promise;
    if (r.kind !== "speller") {
      note.textContent = r.text;
      return;
    }
    if (r.empty) {
      note.textContent = "Type or open a stem list first.";
      return;
    }
    P.download(name + ".aff", r.aff, "text/plain");
    P.download(name + ".dic", r.dic, "text/plain");
    const left = r.leftOut.map((l) => `${P.excerpt(l.stem)}: ${l.reason}`);
    const stems = parseInt(r.dic, 10) || 0; // the .dic opens with its count of stems
    note.textContent = `${name}.aff and ${name}.dic: ${stems} ${stems === 1 ? "stem" : "stems"}.` +
      (left.length ? ` Left out: ${left.slice(0, 3).join("; ")}${left.length > 3 ? "; \u2026" : ""}` : "");
  }

  async function expandList() {
    const note = $("expand-note");
    if (!ui.isReady()) return;
    list.flush();
    const count = list.info().count;
    if (count === 0 && !list.reading()) {
      note.textContent = "Type or open a stem list first.";
      return;
    }
    if (count > MAX_EXPANDED) {
      note.textContent = `Every form is made here for lists of up to ${MAX_EXPANDED} stems; this one has ${count}.`;
      return;
    }
    note.textContent = "Making every form\u2026";
    const r = await P.engine.run("expand", { key: "gloss" }).promise;
    if (r.kind === "error") {
      note.textContent = r.text;
      return;
    }
    if (r.stems > MAX_EXPANDED) {
      note.textContent = `Every form is made here for lists of up to ${MAX_EXPANDED} stems; this one has ${r.stems}.`;
      return;
    }
    if (r.stems === 0) {
      note.textContent = "Type or open a stem list first.";
      return;
    }
    const refused = r.refused.map(([stem, why]) => `${P.excerpt(stem)}: ${why}`);
    P.download("forms.tsv", r.blob, "text/tab-separated-values");
    note.textContent = `${r.count} rows of ${r.stems - refused.length} stems.` +
      (refused.length ? ` Not expanded: ${refused.slice(0, 3).join("; ")}${refused.length > 3 ? "; \u2026" : ""}` : "");
  }

  P.gloss = {
    init(u) {
      ui = u;
      textField = P.holdable($("gloss-text"), "text");
      stemsField = P.holdable($("gloss-stems"), "list");
      $("gloss-go").addEventListener("click", gloss);
      $("gloss-cancel").addEventListener("click", () => { if (task) P.engine.cancel(task.id); });
      $("gloss-copy").addEventListener("click", async () => {
        const o = await glossed();
        if (!o) return;
        if (o.text === undefined && o.blob.size > 64 * 1024 * 1024) {
          $("gloss-done").textContent = "The glossed text is too long to copy: use Download.";
          return;
        }
        P.copyText(o.text === undefined ? await o.blob.text() : o.text, $("gloss-done"));
      });
      $("gloss-download").addEventListener("click", async () => {
        const o = await glossed();
        if (!o) return;
        const [name, type] = FILES[o.format];
        if (o.blob.size) P.download(name, o.blob, type);
      });
      for (const id of ["gloss-language", "gloss-gloss-language", "lift-category"]) {
        // Lists read again (a LIFT lexicon reads otherwise), then the text.
        $(id).addEventListener("change", () => {
          P.relist();
          if (output !== null || task !== null || $("gloss-summary").textContent !== "") gloss();
        });
      }
      for (const id of ["gloss-format", "gloss-translations"]) {
        // A text glossed (or refused, or being glossed) is glossed again in the new format.
        $(id).addEventListener("change", () => { if (output !== null || task !== null || $("gloss-summary").textContent !== "") gloss(); });
      }
      $("gloss-text").addEventListener("input", () => { output = null; });
      $("gloss-stems").addEventListener("input", () => {
        output = null;
        list.later(stemsField.value);
      });
      $("gloss-file").addEventListener("change", (e) => openInto(e.target, textField, gloss));
      $("gloss-stem-file").addEventListener("change", (e) => openInto(e.target, stemsField, (p, name) => {
        output = null;
        notePrefix = p;
        list.set(stemsField.value(), name);
      }));
      $("expand-download").addEventListener("click", expandList);
      $("speller-download").addEventListener("click", spellerDownload);
    },
    ready() {
      list.set(stemsField.value());
      stemsNote("");
    },
  };
})();
