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

  // The text of an opened file, { text, bytes }, or null when it is not
  // UTF-8 text (as textOfBytes): decoded a few megabytes at a time, with
  // the page answering between two pieces, so that a lexicon of tens of
  // megabytes does not hold up a tap or a paint.
  const PIECE = 4 << 20;
  P.textOfFile = async (file) => {
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (bytes.length <= PIECE) {
      const text = P.textOfBytes(bytes);
      return text === null ? null : { text, bytes: bytes.length };
    }
    const decoder = new TextDecoder("utf-8", { fatal: true });
    const parts = [];
    try {
      for (let at = 0; at < bytes.length; at += PIECE) {
        const piece = bytes.subarray(at, at + PIECE);
        if (piece.includes(0)) return null;
        parts.push(decoder.decode(piece, { stream: at + PIECE < bytes.length }));
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
    } catch {
      return null;
    }
    return { text: parts.join(""), bytes: bytes.length };
  };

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
