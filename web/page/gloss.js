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
  };
  // Past this many stems the rows of every form would be too many to hold.
  const MAX_EXPANDED = 5000;
  const SHOWN = 1 << 20;
  let ui = null;
  let listText = null;
  let list = { stems: [], meanings: new Map(), problems: [], handle: null };
  let output = "";

  function currentList() {
    const text = $("gloss-stems").value;
    if (text !== listText && ui.isReady()) {
      listText = text;
      list = P.readStemList(text, list);
    }
    return list;
  }
  function stemsNote(prefixText) {
    const l = currentList();
    let meant = 0;
    for (const m of l.meanings.values()) if (m !== "") meant++;
    $("gloss-stems-note").textContent = l.stems.length || l.problems.length
      ? `${prefixText}${l.stems.length} stems, ${meant} with a meaning.${P.problemsNote(l.problems)}`
      : prefixText + "No stem list: every reading of every word is given.";
  }

  // Saves `text` as a file named `name`, made in the page.
  P.download = (name, text, type) => {
    const url = URL.createObjectURL(new Blob([text], { type: type + ";charset=utf-8" }));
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

  function gloss() {
    const out = $("gloss-out");
    const summary = $("gloss-summary");
    output = "";
    out.textContent = "";
    summary.textContent = "";
    if (!ui.isReady()) return;
    const l = currentList();
    const r = tarnel.glossText($("gloss-text").value, l.stems.length ? l.handle : null, {
      format: $("gloss-format").value, width: 80, segment: $("gloss-format").value === "tsv", translations: $("gloss-translations").checked,
    });
    if (r.kind === "error") {
      summary.textContent = r.text;
      return;
    }
    output = r.text;
    // A long output is shown cut (Copy and Download give all of it).
    out.textContent = output.length > SHOWN ? output.slice(0, SHOWN) + "\n\u2026" : output;
    summary.textContent = `${r.lines} ${r.lines === 1 ? "line" : "lines"} glossed; ${r.unread} ${r.unread === 1 ? "word" : "words"} with no reading.`;
  }
  const glossed = () => {
    if (output === "") gloss();
    return output;
  };

  async function openInto(input, area, then) {
    const file = input.files[0];
    if (!file) return;
    const text = P.textOfBytes(new Uint8Array(await file.arrayBuffer()));
    if (text === null) {
      $("gloss-summary").textContent = `${file.name} is not UTF-8 text: it was not read.`;
      return;
    }
    area.value = text;
    then(file.name + ": ");
  }

  function expandList() {
    const note = $("expand-note");
    if (!ui.isReady()) return;
    const l = currentList();
    if (l.stems.length === 0) {
      note.textContent = "Type or open a stem list first.";
      return;
    }
    if (l.stems.length > MAX_EXPANDED) {
      note.textContent = `Every form is made here for lists of up to ${MAX_EXPANDED} stems; this one has ${l.stems.length}.`;
      return;
    }
    const rows = [];
    const refused = [];
    let count = 0;
    for (const stem of l.stems) {
      const r = tarnel.expand(stem, { meaning: l.meanings.get(stem) || "", everyPrefix: true, segment: true });
      if (r.kind === "error") refused.push(`${P.excerpt(stem)}: ${r.text}`);
      else {
        rows.push(r.text);
        count += r.count;
      }
    }
    P.download("forms.tsv", rows.join(""), "text/tab-separated-values");
    note.textContent = `${count} rows of ${l.stems.length - refused.length} stems.` +
      (refused.length ? ` Not expanded: ${refused.slice(0, 3).join("; ")}${refused.length > 3 ? "; \u2026" : ""}` : "");
  }

  P.gloss = {
    init(u) {
      ui = u;
      $("gloss-go").addEventListener("click", gloss);
      $("gloss-copy").addEventListener("click", () => P.copyText(glossed(), $("gloss-done")));
      $("gloss-download").addEventListener("click", () => {
        const text = glossed();
        const [name, type] = FILES[$("gloss-format").value];
        if (text !== "") P.download(name, text, type);
      });
      for (const id of ["gloss-format", "gloss-translations"]) {
        // A text glossed (or refused) is glossed again in the new format.
        $(id).addEventListener("change", () => { if (output !== "" || $("gloss-summary").textContent !== "") gloss(); });
      }
      $("gloss-text").addEventListener("input", () => { output = ""; });
      $("gloss-stems").addEventListener("input", () => {
        output = "";
        stemsNote("");
      });
      $("gloss-file").addEventListener("change", (e) => openInto(e.target, $("gloss-text"), gloss));
      $("gloss-stem-file").addEventListener("change", (e) => openInto(e.target, $("gloss-stems"), (p) => {
        output = "";
        stemsNote(p);
      }));
      $("expand-download").addEventListener("click", expandList);
    },
    ready: () => stemsNote(""),
  };
})();
