// Reading a person or prefix typed as text (a shared link, a pasted one):
// the menu's text, or its number from 1, read as tarnel-forms reads them.
// A text that matches an entry only once both are decomposed (a precomposed
// ô for o and U+0302) is not the entry; the reason names the probable one.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  const SHOWN = 12; // code points shown of a text in a reason

  const hex = (c) => "U+" + c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0");
  P.codePoints = (s) => {
    const all = Array.from(s);
    const shown = all.slice(0, SHOWN).map(hex).join(" ");
    return all.length > SHOWN ? shown + " \u2026" : shown;
  };
  P.excerpt = (s) => {
    const all = Array.from(s);
    return all.length > SHOWN ? all.slice(0, SHOWN).join("") + "\u2026" : s;
  };

  // { index } of `field` in `menu`, or { error, probable } where probable is
  // the index of the entry it decomposes to, if any. `kind` is "argument"
  // or "prefix"; `what` names the field in the reason ("Agent").
  P.chooseMenu = (field, menu, kind, what) => {
    const exact = menu.indexOf(field);
    if (exact >= 0) return { index: exact };
    if (/^[0-9]+$/.test(field)) {
      // Leading zeros are read past, as the command line reads them.
      const digits = field.replace(/^0+/, "");
      const n = Number(digits.length > 6 ? "1000000" : digits);
      if (n >= 1 && n <= menu.length) return { index: n - 1 };
      return { error: `${what} number must be 1 to ${menu.length}, not ${field}` };
    }
    const name = kind === "argument" ? "an argument form" : "a prefix";
    if (field === "") return { error: `${what} is empty: give ${name} or its number` };
    let reason = `${what} "${P.excerpt(field)}" (${P.codePoints(field)}) is not ${name}`;
    const wanted = field.normalize("NFD");
    const probable = menu.findIndex((m) => m !== "" && m.normalize("NFD") === wanted);
    if (probable >= 0) {
      const m = menu[probable];
      reason += `; did you mean ${probable + 1}, "${m}" (${P.codePoints(m)})?`;
    }
    return probable >= 0 ? { error: reason, probable } : { error: reason };
  };
})();
