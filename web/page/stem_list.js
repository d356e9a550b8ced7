// A stem list as the library reads one (a stem per line, a TAB and a
// meaning after it), with each refused line's reason; and the text of an
// opened file, which must be UTF-8.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  // { stems: [...], meanings: Map(stem -> meaning), problems: ["line N: why"],
  // handle: the library's list, or null } of `text`; `old` (may be null) is
  // the list this one replaces, freed.
  P.readStemList = (text, old) => {
    if (old && old.handle) old.handle.free();
    let made;
    try {
      made = tarnel.StemList.fromText(text);
    } catch (e) {
      return { stems: [], meanings: new Map(), problems: [e.message], handle: null };
    }
    const stems = [];
    const meanings = new Map();
    for (const { stem, meaning } of made.entries) {
      if (!meanings.has(stem)) stems.push(stem);
      if (meaning !== "" || !meanings.has(stem)) meanings.set(stem, meaning);
    }
    const problems = made.refused.map((r) => `line ${r.line}: ${r.reason}`);
    return { stems, meanings, problems, handle: made.list };
  };

  // A short account of the refused lines, or "".
  P.problemsNote = (problems) => problems.length
    ? ` ${problems.length} lines not used (${problems.slice(0, 3).join("; ")}${problems.length > 3 ? "; \u2026" : ""}).`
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
