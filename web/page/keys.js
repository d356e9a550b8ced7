// The phonetic keys. A key inserts its letter at the field's cursor,
// deletes no selected text and leaves the focus where it was: pressing it
// with the mouse or a finger must not take the focus from the field. The
// keypad is one Tab stop; the arrow keys, Home and End move within it.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  // The field's text and caret after inserting `letter`: at the selection's
  // moving end (its start when it was made backwards), nothing removed.
  P.insertion = (value, start, end, direction, letter) => {
    const at = direction === "backward" ? start : end;
    const pos = at == null ? value.length : at;
    return { value: value.slice(0, pos) + letter + value.slice(pos), caret: pos + letter.length };
  };

  P.wireKeypad = (keys, field) => {
    const buttons = Array.from(keys.querySelectorAll("button"));
    buttons.forEach((b, i) => { b.tabIndex = i === 0 ? 0 : -1; });
    keys.addEventListener("mousedown", (e) => {
      if (e.target.closest("button")) e.preventDefault();
    });
    keys.addEventListener("click", (e) => {
      const key = e.target.closest("button");
      if (!key) return;
      const r = P.insertion(field.value, field.selectionStart, field.selectionEnd, field.selectionDirection, key.textContent);
      field.value = r.value;
      field.setSelectionRange(r.caret, r.caret);
      field.dispatchEvent(new Event("input", { bubbles: true }));
    });
    keys.addEventListener("keydown", (e) => {
      const i = buttons.indexOf(e.target);
      if (i < 0) return;
      const columns = 5;
      let j = -1;
      if (e.key === "ArrowRight") j = Math.min(buttons.length - 1, i + 1);
      else if (e.key === "ArrowLeft") j = Math.max(0, i - 1);
      else if (e.key === "ArrowDown") j = Math.min(buttons.length - 1, i + columns);
      else if (e.key === "ArrowUp") j = Math.max(0, i - columns);
      else if (e.key === "Home") j = 0;
      else if (e.key === "End") j = buttons.length - 1;
      if (j < 0) return;
      e.preventDefault();
      buttons[i].tabIndex = -1;
      buttons[j].tabIndex = 0;
      buttons[j].focus();
    });
  };
})();
