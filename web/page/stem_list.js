// A stem list as the command line reads one: a stem per line, a TAB and a
// meaning after it if the line has one; spaces around a meaning are layout.
// Lines that cannot be used are counted with a reason each, not guessed at.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  // C0 and C1 controls, TAB and CR aside (they have reasons of their own):
  // shown raw they could restyle a terminal or hide text.
  const CONTROL = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\u007F-\u009F]/;

  // { stems: [...], meanings: Map(stem -> meaning), problems: ["line N: why"] }
  P.parseStemList = (text) => {
    const stems = [];
    const meanings = new Map();
    const problems = [];
    const lines = text.split("\n");
    if (lines.length && lines[lines.length - 1] === "") lines.pop();
    lines.forEach((raw, i) => {
      const line = raw.endsWith("\r") ? raw.slice(0, -1) : raw;
      if (line === "") return;
      const bad = (why) => problems.push(`line ${i + 1}: ${why}`);
      const tab = line.indexOf("\t");
      const stem = tab < 0 ? line : line.slice(0, tab);
      const meaning = tab < 0 ? "" : line.slice(tab + 1).replace(/^ +| +$/g, "");
      if (tab >= 0 && stem === "") return bad("no stem before the TAB");
      if (meaning.includes("\t")) return bad("a meaning cannot hold a TAB: its rows would have more fields");
      if (stem.includes("\r") || meaning.includes("\r")) return bad("a line cannot hold a CR inside it");
      if (CONTROL.test(line)) return bad("a control character is not a letter of a stem or a meaning");
      if (!meanings.has(stem)) stems.push(stem);
      if (meaning !== "" || !meanings.has(stem)) meanings.set(stem, meaning);
    });
    return { stems, meanings, problems };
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
