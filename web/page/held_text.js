// A long text for a textarea (a stem list or a text to gloss) pasted,
// dropped or opened: past HOLD_AT characters it is held here as a string
// instead, and a short account with Edit as text and Clear stands in the
// textarea's place. The browser lays out and edits a textarea of megabytes
// on its own thread for about a second a keystroke (its own editing, not
// this page's code): held, the text costs nothing until it is read. Every
// reader of the field asks value(), never the textarea.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  // 256 Ki UTF-16 units: a textarea this long still edits in a few
  // milliseconds a key, and no typed list comes near it.
  P.HOLD_AT = 256 * 1024;

  // "123,456 lines, 10.2 MB": lines counted as the list reader counts them
  // (a last line without its newline is one), bytes as UTF-8. One pass over
  // the UTF-16 units: encoding megabytes only to measure them is slower.
  // `known`: the bytes of the file the text was read from, when it was;
  // then only the line ends are looked for.
  P.textSize = (text, known) => {
    let lines = 0;
    let bytes = known === undefined ? 0 : known;
    for (let i = text.indexOf("\n"); known !== undefined && i >= 0; i = text.indexOf("\n", i + 1)) lines++;
    for (let i = 0; known === undefined && i < text.length; i++) {
      const c = text.charCodeAt(i);
      if (c === 10) lines++;
      // A surrogate is half of a four-byte letter.
      bytes += c < 0x80 ? 1 : c < 0x800 || (c & 0xf800) === 0xd800 ? 2 : 3;
    }
    if (text !== "" && !text.endsWith("\n")) lines++;
    const size = bytes >= 1e6 ? (bytes / 1e6).toFixed(1) + " MB" : Math.ceil(bytes / 1e3) + " kB";
    return `${lines.toLocaleString("en")} ${lines === 1 ? "line" : "lines"}, ${size}`;
  };

  // `area` a textarea; `kind` "list" or "text", in the account. A change
  // made here (a paste held, Clear, Edit as text) is told to the page's
  // own listeners by an input event on the textarea, as typing would.
  P.holdable = (area, kind) => {
    let held = null;
    const label = document.querySelector(`label[for="${area.id}"]`);
    const box = document.createElement("div");
    box.className = "held";
    box.setAttribute("role", "group");
    box.setAttribute("aria-label", label ? label.textContent : area.id);
    box.hidden = true;
    const what = document.createElement("span");
    what.setAttribute("role", "status");
    const edit = document.createElement("button");
    edit.type = "button";
    edit.textContent = "Edit as text";
    const clear = document.createElement("button");
    clear.type = "button";
    clear.textContent = "Clear";
    box.append(what, " ", edit, " ", clear);
    area.after(box);

    const changed = () => area.dispatchEvent(new Event("input", { bubbles: true }));
    const release = (text) => {
      held = null;
      area.value = text;
      box.hidden = true;
      area.hidden = false;
    };
    const field = {
      value: () => (held === null ? area.value : held),
      held: () => held !== null,
      // Puts `text` in the field; `origin` leads the account when it is held
      // ("Pasted list", a file's name...).
      set(text, origin, bytes) {
        if (text.length <= P.HOLD_AT) {
          release(text);
          return;
        }
        const focused = document.activeElement === area;
        held = text;
        area.value = "";
        area.hidden = true;
        box.hidden = false;
        if (focused) edit.focus();
        what.textContent = `${origin}: ${P.textSize(text, bytes)}, held in this page.`;
      },
    };
    edit.addEventListener("click", () => {
      release(held);
      area.focus();
    });
    clear.addEventListener("click", () => {
      release("");
      area.focus();
      changed();
    });
    // Only a paste or drop that makes the field long is taken over (put at
    // the selection, as a paste is); any other is left to the browser, undo
    // and all.
    const take = (e, text, origin) => {
      const v = area.value;
      const from = area.selectionStart;
      const to = area.selectionEnd;
      if (v.length - (to - from) + text.length <= P.HOLD_AT) return;
      e.preventDefault();
      field.set(v.slice(0, from) + text + v.slice(to), origin);
      changed();
    };
    area.addEventListener("paste", (e) => {
      if (e.clipboardData) take(e, e.clipboardData.getData("text/plain"), "Pasted " + kind);
    });
    area.addEventListener("drop", (e) => {
      if (e.dataTransfer) take(e, e.dataTransfer.getData("text/plain"), "Dropped " + kind);
    });
    return field;
  };
})();
