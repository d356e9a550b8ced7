// The page: the form builder (as the desktop window has it), the paradigm,
// "What is this form?" and practice, all over globalThis.tarnel. Every form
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
  let analysed = "";

  // The engine's messages, and what each means in plain words.
  const EMPTY = "Please enter a verb stem";
  const NO_PAIRING = "Are you fucking kidding me?";
  const NO_FORM = "No form for this stem";
  const plain = {
    [EMPTY]: "Type a verb stem first.",
    [NO_PAIRING]: "These two persons make no pairing: \u00B7 in the grid. Choose another agent or patient.",
    [NO_FORM]: "This stem has no form for these persons: \u2013 in the grid.",
  };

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
    const message = outcome.kind !== "form" && plain[outcome.text];
    result.textContent = message && classroom ? plain[outcome.text] : cut(outcome.text);
    explain.textContent = message && !classroom ? plain[outcome.text] : "";
    explain.hidden = explain.textContent === "";
    const box = $("cut");
    if (outcome.kind === "form") {
      $("morphs").textContent = cut(outcome.morphs);
      $("gloss").textContent = cut(outcome.gloss);
      box.hidden = false;
    } else {
      box.hidden = true;
    }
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
      view, form: analysed, practice: store.settings, classroom: store.settings.classroom,
    };
  }
  function writeFragment() {
    history.replaceState(null, "", P.writeLink(linkState()));
  }
  function readFragment() {
    const link = P.parseLink(location.hash, { arguments: argumentsMenu, prefixes: prefixMenu });
    if (link.stem !== undefined) stem.value = link.stem;
    if (link.agent !== undefined) agent.value = link.agent;
    if (link.patient !== undefined) patient.value = link.patient;
    if (link.prefix !== undefined) prefix.value = link.prefix;
    const s = store.settings;
    for (const k of ["drill", "stems", "agents", "patients", "prefixes", "choice", "classroom"]) {
      if (link[k] !== undefined) s[k] = link[k];
    }
    if (link.form !== undefined) {
      analysed = link.form;
      $("form-input").value = link.form;
    }
    const notes = $("link-notes");
    notes.textContent = "";
    for (const n of link.notes) {
      const p = document.createElement("p");
      p.textContent = n;
      notes.appendChild(p);
    }
    notes.hidden = link.notes.length === 0;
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
    if (name === "analyse" && ready && analysed) analyseNow();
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

  // ---- the paradigm ------------------------------------------------------------
  const grid = $("grid");
  const cells = []; // [agent][patient] -> button
  // A header cell of `text` added to `row`, with its scope and class when given.
  function headerCell(row, text, scope, className) {
    const th = document.createElement("th");
    if (scope) th.scope = scope;
    if (className) th.className = className;
    th.textContent = text;
    row.appendChild(th);
    return th;
  }
  function makeGrid() {
    const head = grid.createTHead();
    const top = head.insertRow();
    const corner = document.createElement("td");
    corner.colSpan = 2;
    corner.rowSpan = 2;
    corner.className = "corner";
    corner.innerHTML = "agent \u2193<br>patient \u2192";
    top.appendChild(corner);
    for (const g of groups) {
      const th = headerCell(top, g.name, "colgroup", "group");
      th.colSpan = g.to - g.from;
    }
    const names = head.insertRow();
    for (const a of argumentsMenu) headerCell(names, a, "col");
    for (const g of groups) {
      const body = grid.createTBody();
      for (let i = g.from; i < g.to; i++) {
        const row = body.insertRow();
        if (i === g.from) headerCell(row, g.name, "rowgroup", "group").rowSpan = g.to - g.from;
        headerCell(row, argumentsMenu[i], "row", "agent");
        cells[i] = [];
        for (let j = 0; j < argumentsMenu.length; j++) {
          const button = document.createElement("button");
          button.type = "button";
          button.tabIndex = -1;
          button.dataset.agent = i;
          button.dataset.patient = j;
          row.insertCell().appendChild(button);
          cells[i][j] = button;
        }
      }
    }
    grid.addEventListener("click", (e) => {
      const cell = e.target.closest("button");
      if (!cell) return;
      agent.selectedIndex = Number(cell.dataset.agent);
      patient.selectedIndex = Number(cell.dataset.patient);
      changed();
    });
    grid.addEventListener("keydown", (e) => {
      const cell = e.target.closest("button");
      if (!cell) return;
      let i = Number(cell.dataset.agent);
      let j = Number(cell.dataset.patient);
      const n = argumentsMenu.length;
      if (e.key === "ArrowRight") j = Math.min(n - 1, j + 1);
      else if (e.key === "ArrowLeft") j = Math.max(0, j - 1);
      else if (e.key === "ArrowDown") i = Math.min(n - 1, i + 1);
      else if (e.key === "ArrowUp") i = Math.max(0, i - 1);
      else if (e.key === "Home") j = 0;
      else if (e.key === "End") j = n - 1;
      else return;
      e.preventDefault();
      cell.tabIndex = -1;
      cells[i][j].tabIndex = 0;
      cells[i][j].focus();
    });
  }

  // What a cell shows: the form, "·" where the persons make no pairing and
  // "–" where this stem has no form.
  function cellOf(s, i, j, x) {
    const outcome = tarnel.build(s, argumentsMenu[i], argumentsMenu[j], x);
    if (outcome.kind === "form") return { text: outcome.text, mark: outcome.text, kind: "form" };
    if (outcome.text === NO_PAIRING) return { text: "no pairing", mark: "\u00B7", kind: "pair" };
    if (outcome.text === EMPTY) return { text: "no stem", mark: "", kind: "none" };
    return { text: "no form", mark: "\u2013", kind: "none" };
  }
  function paradigmTitle() {
    const s = stem.value === "" ? "(no stem)" : cut(stem.value);
    return "Paradigm of " + s + (prefix.value === "" ? "" : " with prefix " + prefix.value);
  }
  function paintGrid() {
    if (!ready || cells.length === 0) return;
    $("paradigm-title").textContent = paradigmTitle();
    const tooLong = stem.value.length > MAX_GRID_STEM;
    const note = $("grid-note");
    note.hidden = !tooLong;
    note.textContent = tooLong ? `The paradigm is shown for stems of up to ${MAX_GRID_STEM} characters; this one has ${stem.value.length}. The form above is still built.` : "";
    grid.hidden = tooLong;
    if (tooLong) return;
    const a = agent.selectedIndex;
    const p = patient.selectedIndex;
    for (let i = 0; i < argumentsMenu.length; i++) {
      for (let j = 0; j < argumentsMenu.length; j++) {
        const c = cellOf(stem.value, i, j, prefix.value);
        const button = cells[i][j];
        button.textContent = c.mark;
        button.className = c.kind;
        button.setAttribute("aria-label", `${argumentsMenu[i]} on ${argumentsMenu[j]}: ${c.text}`);
        const current = i === a && j === p;
        if (current) button.setAttribute("aria-current", "true");
        else button.removeAttribute("aria-current");
        button.tabIndex = current ? 0 : -1;
      }
    }
  }
  $("print-sheet").addEventListener("click", () => P.makeSheet(ui, false));
  $("print-practice").addEventListener("click", () => P.makeSheet(ui, true));

  // ---- the stem list -----------------------------------------------------------
  let listText = null;
  let list = { stems: [], meanings: new Map(), problems: [] };
  function currentList() {
    const text = $("stems").value;
    if (text !== listText) {
      listText = text;
      list = P.parseStemList(text);
    }
    return list;
  }
  function listNote(prefixText) {
    const l = currentList();
    const problems = l.problems.length ? ` ${l.problems.length} lines not used (${l.problems.slice(0, 3).join("; ")}${l.problems.length > 3 ? "; \u2026" : ""}).` : "";
    const kept = listTooLarge ? "too large to keep in this browser (it lasts for this visit)" : "kept in this browser until cleared";
    $("stems-note").textContent = `${prefixText}${l.stems.length} stems, ${kept} and never sent anywhere.${problems}`;
  }
  $("stems").addEventListener("input", () => {
    store.stems = $("stems").value;
    save();
    listNote("");
  });
  $("clear-stems").addEventListener("click", () => {
    $("stems").value = "";
    store.stems = "";
    save();
    listNote("List cleared: ");
  });
  $("stem-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    const text = P.textOfBytes(new Uint8Array(await file.arrayBuffer()));
    if (text === null) {
      $("stems-note").textContent = `${file.name} is not UTF-8 text: it was not read, and the list is as it was.`;
      return;
    }
    $("stems").value = text;
    store.stems = text;
    save();
    listNote(file.name + ": ");
  });

  // ---- what is this form? ------------------------------------------------------
  function analyseNow() {
    const box = $("readings");
    box.textContent = "";
    const form = $("form-input").value;
    analysed = form;
    if (!ready || form === "") return;
    const l = currentList();
    const stems = l.stems.length ? l.stems : null;
    const outcome = tarnel.analyse(form, stems);
    const head = document.createElement("p");
    if (outcome.kind === "error") {
      head.textContent = outcome.text;
      box.appendChild(head);
      return;
    }
    const found = P.groupReadings(outcome.readings, stems !== null);
    head.textContent = P.readingsHeading(cut(form), found.length, stems !== null);
    box.appendChild(head);
    if (found.length === 0) return;
    const ol = document.createElement("ol");
    for (const r of found) {
      const li = document.createElement("li");
      const morphs = document.createElement("span");
      morphs.className = "morphs";
      morphs.textContent = cut(r.morphs);
      const gloss = document.createElement("span");
      gloss.className = "gloss";
      gloss.textContent = cut(r.gloss);
      const who = document.createElement("span");
      who.className = "who";
      who.textContent = P.readingWho(r, l.meanings);
      li.append(morphs, gloss, who);
      ol.appendChild(li);
    }
    box.appendChild(ol);
  }
  $("analyse-form").addEventListener("submit", (e) => {
    e.preventDefault();
    analyseNow();
    writeFragment();
  });

  // ---- wiring ----------------------------------------------------------------------
  function changed() {
    updateHint();
    work();
    paintGrid();
    writeFragment();
  }
  stem.addEventListener("input", changed);
  for (const select of [agent, patient, prefix]) select.addEventListener("change", changed);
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
    stem, agent, patient, prefix, argumentsMenu, prefixMenu, groups, headerCell, cellOf, MAX_GRID_STEM,
    settings: () => store.settings, store: () => store, save, writeFragment, cut,
    meanings: () => currentList().meanings, list: currentList, plain,
  };
  P.ui = ui;

  // The key names each group's forms from the menu itself.
  for (const g of groups) {
    const dd = $("key-" + g.name.split(" ")[0]);
    dd.textContent = dd.textContent + ": " + argumentsMenu.slice(g.from, g.to).join(", ");
  }
  loadStore();
  $("stems").value = store.stems;
  if (store.stems) listNote("Your list: ");
  // A pairing that makes a form, so that the first try gives one.
  agent.value = "c\u0259\u0302";
  patient.value = "\u014Bo\u0302";
  const shared = readFragment();
  P.practice.init(ui);
  syncSettings();
  updateHint();
  tarnel.ready.then(() => {
    ready = true;
    if (shared.stem) work();
    // The grid is made when it comes into view: on a phone it is below the
    // fold, and its 169 cells are the page's largest piece of work.
    const observer = new IntersectionObserver((entries) => {
      if (!entries.some((e) => e.isIntersecting)) return;
      observer.disconnect();
      makeGrid();
      paintGrid();
    });
    observer.observe(document.querySelector(".grid-wrap"));
    if (view === "practice") P.practice.shown();
    if (view === "analyse" && analysed) analyseNow();
    document.documentElement.dataset.ready = "true";
  });

  // Served from a web host with its manifest (scripts/web.sh's folder), the
  // page installs as an app that opens offline. Opened from disk it has no
  // manifest and asks for nothing.
  if (document.querySelector('link[rel="manifest"]') && "serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
})();
