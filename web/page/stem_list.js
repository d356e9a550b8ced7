// A stem list as the library reads one (a stem per line, a TAB and a
// meaning after it), with each refused line's reason; and the text of an
// opened file, which must be UTF-8.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  // The list itself is read by P.readStemList (page-worker.js).

  // A short account of the refused lines, or "": `problems` holds the
  // first of them, `count` (when more) tells how many there are.
  P.problemsNote = (problems, count = problems.length) => count
    ? ` ${count} lines not used (${problems.slice(0, 3).join("; ")}${count > 3 ? "; \u2026" : ""}).`
    : "";

  // The text of a file's bytes, or null when they are not UTF-8 text: a
  // decoding error, or a NUL, which no text file holds.
  P.textOfBytes = (bytes) => {
    if (bytes.includes(0)) return null;
    try {
      return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
    } catch {
      return null;
    }
  };
})();
