// The page's state in its address (the part after #), so that a link opens
// on the same form, view, analysed form and practice settings. Reading a
// link never throws: what it cannot use is reported in `notes` and left at
// the page's default.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  const VIEWS = ["paradigm", "analyse", "practice", "gloss"];
  const DRILLS = ["build", "reverse"];
  const SOURCES = ["builtin", "builder", "list"];
  // Longer stems are not written into the address: a link of megabytes is
  // slow to write on every keystroke and too long for most places it goes.
  P.MAX_LINK_STEM = 2000;
  const SHOWN = 12; // code points shown of a text in a note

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

  // Menu numbers from 1 and ranges of them ("1-4,8"), as a sorted set of
  // indices; or { wrong } naming the part that is not such a number or
  // range (a range backwards, as 5-3, is named, never read as no persons).
  function numberSet(text, size) {
    const out = new Set();
    for (const part of text === "" ? [] : text.split(",")) {
      const bounds = part.split("-");
      const [from, to = from] = bounds.map(Number);
      if (bounds.length > 2 || !/^[0-9]+(-[0-9]+)?$/.test(part) || from < 1 || to > size) {
        return { wrong: `"${P.excerpt(part)}" is not a number 1 to ${size} or a range of them` };
      }
      if (from > to) return { wrong: `the range ${part} runs backwards (write ${to}-${from})` };
      for (let n = from; n <= to; n++) out.add(n - 1);
    }
    return [...out].sort((a, b) => a - b);
  }
  // The other way: indices as numbers from 1, runs of three or more as ranges.
  P.numberList = (indices) => {
    const parts = [];
    const sorted = [...indices].sort((a, b) => a - b);
    for (let i = 0; i < sorted.length;) {
      let j = i;
      while (j + 1 < sorted.length && sorted[j + 1] === sorted[j] + 1) j++;
      if (j - i >= 2) parts.push(`${sorted[i] + 1}-${sorted[j] + 1}`);
      else for (let k = i; k <= j; k++) parts.push(String(sorted[k] + 1));
      i = j + 1;
    }
    return parts.join(",");
  };

  // `menus` = { arguments, prefixes }. Gives the fields found, each only
  // when the link has it and it is usable; the agent, patient and prefix as
  // the link writes them, in `choices`, for chooseLinkFields.
  P.parseLink = (hash, menus) => {
    const params = new URLSearchParams(hash.replace(/^#/, ""));
    const out = { notes: [], choices: {} };
    if (params.has("stem")) out.stem = params.get("stem");
    for (const key of ["agent", "patient", "prefix"]) {
      if (params.has(key)) out.choices[key] = params.get(key);
    }
    const word = (key, allowed) => {
      if (!params.has(key)) return;
      const v = params.get(key);
      if (allowed.includes(v)) out[key] = v;
      else out.notes.push(`The link's ${key} "${P.excerpt(v)}" is not one of ${allowed.join(", ")}: it was not used.`);
    };
    word("view", VIEWS);
    word("drill", DRILLS);
    word("stems", SOURCES);
    if (params.has("form")) out.form = params.get("form");
    const sets = { agents: menus.arguments.length, patients: menus.arguments.length, prefixes: menus.prefixes.length };
    for (const key of Object.keys(sets)) {
      if (!params.has(key)) continue;
      const set = numberSet(params.get(key), sets[key]);
      if (Array.isArray(set)) out[key] = set;
      else out.notes.push(`The link's ${key} "${P.excerpt(params.get(key))}" is not a list of numbers 1 to ${sets[key]} (as 1-4,8): ${set.wrong}; it was not used.`);
    }
    for (const key of ["choice", "classroom"]) {
      if (!params.has(key)) continue;
      const v = params.get(key);
      if (v === "1" || v === "0") out[key] = v === "1";
      else out.notes.push(`The link's ${key} "${P.excerpt(v)}" is not 0 or 1: it was not used.`);
    }
    return out;
  };

  // The link's agent, patient and prefix chosen by the library as the
  // command line chooses them (`choose` is tarnel.choose): a menu text, its
  // number from 1, leading zeros and all; a wrong field is reported with
  // the library's reason, and one that is an entry typed with a precomposed
  // letter is read as that entry. Gives the menu texts and the notes.
  const MENU_OF = { agent: "argument", patient: "argument", prefix: "prefix" };
  const WHAT = { agent: "Agent", patient: "Patient", prefix: "Prefix" };
  P.chooseLinkFields = (choices, menus, choose) => {
    const out = { notes: [] };
    for (const key of ["agent", "patient", "prefix"]) {
      if (choices[key] === undefined) continue;
      const menu = MENU_OF[key] === "argument" ? menus.arguments : menus.prefixes;
      const c = choose(MENU_OF[key], choices[key], { what: WHAT[key] });
      if (c.kind === "choice") {
        out[key] = c.text;
      } else if (c.probable !== undefined && c.probable !== null) {
        out[key] = menu[c.probable];
        out.notes.push(c.text + ` The link's ${key} is read as "${menu[c.probable]}".`);
      } else {
        out.notes.push(c.text + `: the link's ${key} was not used.`);
      }
    }
    return out;
  };

  // The address for `state`; a stem too long for a link is left out.
  P.writeLink = (state) => {
    const params = new URLSearchParams();
    if (state.stem.length <= P.MAX_LINK_STEM) params.set("stem", state.stem);
    params.set("agent", state.agent);
    params.set("patient", state.patient);
    params.set("prefix", state.prefix);
    params.set("view", state.view);
    if (state.form) params.set("form", state.form.length <= P.MAX_LINK_STEM ? state.form : "");
    const p = state.practice;
    if (p) {
      params.set("drill", p.drill);
      params.set("agents", P.numberList(p.agents));
      params.set("patients", P.numberList(p.patients));
      params.set("prefixes", P.numberList(p.prefixes));
      params.set("stems", p.stems);
      params.set("choice", p.choice ? "1" : "0");
    }
    params.set("classroom", state.classroom ? "1" : "0");
    // A comma needs no escaping in a fragment: a shorter, readable link.
    return "#" + params.toString().replace(/%2C/g, ",");
  };
})();
