// The page: the form builder (as the desktop window has it), what the page
// remembers, its state in the address, the views, and the start that ties
// the modules of web/page/ together, all over globalThis.tarnel. Every form
// and reading comes from the engine; the page only shows them, with a plain
// explanation under each of the engine's messages.
"use strict";
(() => {
  const P = globalThis.tarnelPage;
  const $ = (id) => document.getElementById(id);
  const stem = $("stem");
  const agent = $("agent");
  const patient = $("patient");
  const prefix = $("prefix");
  const result = $("result");
  const argumentsMenu = Array.from(agent.options, (o) => o.value);
  const prefixMenu = Array.from(prefix.options, (o) => o.value);
  // The persons of the argument menu, in its order: 4 first, 3 second, 6 third.
  const groups = [
    { name: "1st person", from: 0, to: 4 },
    { name: "2nd person", from: 4, to: 7 },
    { name: "3rd person", from: 7, to: 13 },
  ];
  // Past this many UTF-16 units a stem gets no paradigm (169 builds of it)
  // and its forms are shown cut: the page must answer every keystroke.
  const MAX_GRID_STEM = 256;
  const SHOWN_FORM = 120;
  let ready = false;
  let view = "paradigm";

  // What each outcome other than a form means, in plain words.
  const plain = {
    "no stem": "Type a verb stem first.",
    "no pairing": "These two persons make no pairing: \u00B7 in the grid. Choose another agent or patient.",
    "no form": "This stem has no form for these persons: \u2013 in the grid.",
  };
  const plainOf = (outcome) => plain[outcome.kind] || "";

  // ---- what is remembered ------------------------------------------------
  let store;
  function loadStore() {
    let raw = null;
    let old = false;
    try {
      raw = localStorage.getItem(P.STORE_KEY);
      for (const k of P.OLD_STORE_KEYS) {
        if (localStorage.getItem(k) !== null) {
          old = true;
          localStorage.removeItem(k);
        }
      }
    } catch {
      // Storage may be off: the page then forgets at the end of the visit.
    }
    const r = P.readStore(raw, old, argumentsMenu.length, prefixMenu.length);
    store = r.store;
    // A store moved from an older version is written back at once.
    if (r.save) save();
    const notice = $("store-notice");
    notice.textContent = r.notice;
    notice.hidden = r.notice === "";
  }
  // A stem list too large for the browser's storage is not kept, so that
  // the settings and progress still are.
  let listTooLarge = false;
  function save() {
    try {
      localStorage.setItem(P.STORE_KEY, JSON.stringify(store));
      listTooLarge = false;
    } catch {
      try {
        localStorage.setItem(P.STORE_KEY, JSON.stringify({ ...store, stems: "" }));
        listTooLarge = store.stems !== "";
      } catch {
        // Without storage the progress lasts for this visit only.
      }
    }
  }

  // Texts too long to show whole are cut, on a code point boundary.
  function cut(text) {
    if (text.length <= 2 * SHOWN_FORM) return text;
    let end = SHOWN_FORM;
    const c = text.charCodeAt(end - 1);
    if (c >= 0xd800 && c < 0xdc00) end--;
    return text.slice(0, end) + "\u2026 (shown cut: " + text.length + " characters in all)";
  }

  // ---- the form builder --------------------------------------------------
  function show(outcome) {
    const explain = $("explain");
    const classroom = store.settings.classroom;
    const message = plainOf(outcome);
    result.textContent = message && classroom ? message : cut(outcome.text);
    explain.textContent = message && !classroom ? message : "";
    explain.hidden = explain.textContent === "";
    const box = $("cut");
    if (outcome.kind === "form") {
      $("morphs").textContent = cut(outcome.morphs);
      $("gloss").textContent = cut(outcome.gloss);
      box.hidden = false;
    } else {
      box.hidden = true;
    }
    $("latex-row").hidden = box.hidden;
  }
  function work() {
    if (!ready) return;
    show(tarnel.segment(stem.value, agent.value, patient.value, prefix.value));
  }
  $("build-form").addEventListener("submit", (e) => {
    e.preventDefault();
    work();
  });

  // Phone keyboards type vowels with marks as one precomposed letter, which
  // the grammar reads as another letter: say so while the stem is typed.
  const ownLetters = new Set(Array.from(document.querySelector(".keys").querySelectorAll("button"), (b) => b.textContent));
  function precomposedHint(text) {
    for (const c of text.slice(0, 4096)) {
      if (ownLetters.has(c)) continue;
      const parts = c.normalize("NFD");
      if (parts !== c) {
        return `"${c}" (${P.codePoints(c)}) is one precomposed letter, and the grammar reads it as ` +
          `another letter than "${parts}" (${P.codePoints(parts)}), a letter and a combining mark. ` +
          "Forms are built from the letters exactly as typed.";
      }
    }
    return "";
  }
  function updateHint() {
    const hint = $("stem-hint");
    const text = precomposedHint(stem.value);
    hint.textContent = text;
    hint.hidden = text === "";
  }

  // ---- the state in the address --------------------------------------------
  function linkState() {
    return {
      stem: stem.value, agent: agent.value, patient: patient.value, prefix: prefix.value,
      view, form: P.analysis.form(), practice: store.settings, classroom: store.settings.classroom,
    };
  }
  function writeFragment() {
    history.replaceState(null, "", P.writeLink(linkState()));
  }
  // The link's agent, patient and prefix, chosen by the library once the
  // module is ready; a menu changed before then keeps its own choice.
  let pendingChoices = {};
  const menus = { arguments: argumentsMenu, prefixes: prefixMenu };
  function chooseFromLink() {
    const chosen = P.chooseLinkFields(pendingChoices, menus, tarnel.choose);
    pendingChoices = {};
    for (const [key, select] of [["agent", agent], ["patient", patient], ["prefix", prefix]]) {
      if (chosen[key] !== undefined) select.value = chosen[key];
    }
    const notes = $("link-notes");
    notes.prepend(...chosen.notes.map((n) => {
      const p = document.createElement("p");
      p.textContent = n;
      return p;
    }));
    notes.hidden = notes.childElementCount === 0;
  }
  function readFragment() {
    const link = P.parseLink(location.hash, menus);
    if (link.stem !== undefined) stem.value = link.stem;
    pendingChoices = link.choices;
    const s = store.settings;
    for (const k of ["drill", "stems", "agents", "patients", "prefixes", "choice", "classroom"]) {
      if (link[k] !== undefined) s[k] = link[k];
    }
    if (link.form !== undefined) P.analysis.setForm(link.form);
    const notes = $("link-notes");
    notes.textContent = "";
    for (const n of link.notes) {
      const p = document.createElement("p");
      p.textContent = n;
      notes.appendChild(p);
    }
    notes.hidden = link.notes.length === 0;
    if (ready) chooseFromLink();
    if (link.view) selectView(link.view, false);
    return link;
  }
  $("copy-link").addEventListener("click", async () => {
    writeFragment();
    const done = $("copied");
    try {
      await navigator.clipboard.writeText(location.href);
      done.textContent = "Copied";
    } catch {
      done.textContent = "Copy this link from the address bar: the browser did not allow copying.";
    }
    clearTimeout(done.timer);
    done.timer = setTimeout(() => { done.textContent = ""; }, 4000);
  });
  // The form's morphs and gloss as a LaTeX example, written by the library.
  $("copy-latex").addEventListener("click", () => {
    const r = tarnel.renderForm($("latex-style").value, stem.value, agent.value, patient.value, prefix.value);
    if (r.kind === "text") P.copyText(r.text, $("latex-done"));
    else $("latex-done").textContent = r.text;
  });
  $("classroom").addEventListener("change", (e) => {
    store.settings.classroom = e.target.checked;
    save();
    writeFragment();
    if (result.textContent !== "") work();
  });

  // ---- views -----------------------------------------------------------------
  const tabs = Array.from(document.querySelectorAll('[role="tab"]'));
  function selectView(name, focus) {
    view = name;
    for (const tab of tabs) {
      const on = tab.id === "tab-" + name;
      tab.setAttribute("aria-selected", on ? "true" : "false");
      tab.tabIndex = on ? 0 : -1;
      $(tab.getAttribute("aria-controls")).hidden = !on;
      if (on && focus) tab.focus();
    }
    if (name === "practice" && ready) P.practice.shown();
    if (name === "analyse" && ready && P.analysis.form()) P.analysis.now();
  }
  for (const tab of tabs) {
    tab.addEventListener("click", () => {
      selectView(tab.id.slice(4), false);
      writeFragment();
    });
    tab.addEventListener("keydown", (e) => {
      const i = tabs.indexOf(tab);
      let j = -1;
      if (e.key === "ArrowRight") j = (i + 1) % tabs.length;
      else if (e.key === "ArrowLeft") j = (i + tabs.length - 1) % tabs.length;
      else if (e.key === "Home") j = 0;
      else if (e.key === "End") j = tabs.length - 1;
      if (j < 0) return;
      e.preventDefault();
      selectView(tabs[j].id.slice(4), true);
      writeFragment();
    });
  }

  $("print-sheet").addEventListener("click", () => P.makeSheet(ui, false));
  $("print-practice").addEventListener("click", () => P.makeSheet(ui, true));

  // ---- wiring ----------------------------------------------------------------------
  function changed() {
    updateHint();
    work();
    P.paradigm.paint();
    writeFragment();
  }
  stem.addEventListener("input", changed);
  for (const select of [agent, patient, prefix]) {
    select.addEventListener("change", () => {
      delete pendingChoices[select.id];
      changed();
    });
  }
  window.addEventListener("hashchange", () => {
    readFragment();
    syncSettings();
    changed();
  });
  for (const keys of document.querySelectorAll(".keys")) P.wireKeypad(keys, $(keys.dataset.target));
  function syncSettings() {
    $("classroom").checked = store.settings.classroom;
    P.practice.showSettings();
  }

  const ui = {
    stem, agent, patient, prefix, argumentsMenu, prefixMenu, groups, MAX_GRID_STEM,
    headerCell: P.headerCell, cellOf: P.cellOf, changed, cut, plain, save, writeFragment,
    settings: () => store.settings, store: () => store, isReady: () => ready, listTooLarge: () => listTooLarge,
    meanings: () => P.analysis.list().meanings(), list: () => ({ stems: P.analysis.list().stems() }),
  };
  P.ui = ui;
  P.paradigm.init(ui);
  P.analysis.init(ui);
  P.gloss.init(ui);

  // The key names each group's forms from the menu itself.
  for (const g of groups) {
    const dd = $("key-" + g.name.split(" ")[0]);
    dd.textContent = dd.textContent + ": " + argumentsMenu.slice(g.from, g.to).join(", ");
  }
  loadStore();
  P.analysis.stemsField.set(store.stems, "Saved list");
  // The page opens on the grammar's worked example (ŋô acting on cə̂ with
  // the prefix næ: nætɑŋ), so that the first view is a form and a filled
  // paradigm; a link's fields take its place.
  stem.value = "ta";
  agent.value = "\u014Bo\u0302";
  patient.value = "c\u0259\u0302";
  prefix.value = "n\u00E6";
  readFragment();
  P.practice.init(ui);
  syncSettings();
  updateHint();
  tarnel.ready.then(() => {
    ready = true;
    chooseFromLink();
    P.analysis.ready(P.analysis.stemsField.value());
    P.gloss.ready();
    P.engine.start();
    if (stem.value) work();
    // The grid is made when it comes into view: on a phone it is below the
    // fold, and its 169 cells are the page's largest piece of work.
    const observer = new IntersectionObserver((entries) => {
      if (!entries.some((e) => e.isIntersecting)) return;
      observer.disconnect();
      P.paradigm.make();
      P.paradigm.paint();
    });
    observer.observe(document.querySelector(".grid-wrap"));
    if (view === "practice") P.practice.shown();
    if (view === "analyse" && P.analysis.form()) P.analysis.now();
    document.documentElement.dataset.ready = "true";
  });

  // Served from a web host with its manifest (scripts/web.sh's folder), the
  // page installs as an app that opens offline. Opened from disk it has no
  // manifest and asks for nothing.
  if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
})();
