// The page: the form builder (as the desktop window has it), the paradigm,
// "What is this form?" and practice, all over globalThis.tarnel. Every form
// and reading comes from the engine; this file only shows them.
"use strict";
(() => {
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
  const personOf = (i) => (i < 4 ? 1 : i < 7 ? 2 : 3);
  let ready = false;
  let view = "paradigm";

  const codePoints = (s) =>
    Array.from(s, (c) => "U+" + c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")).join(" ");

  // ---- the phonetic keys -------------------------------------------------
  // A key inserts its letter at the field's cursor, deletes no selected text
  // and leaves the focus where it was: pressing it with the mouse or a finger
  // must not take the focus from the field being typed in.
  function insertAt(field, letter) {
    const at = field.selectionDirection === "backward" ? field.selectionStart : field.selectionEnd;
    const value = field.value;
    const pos = at == null ? value.length : at;
    field.value = value.slice(0, pos) + letter + value.slice(pos);
    field.setSelectionRange(pos + letter.length, pos + letter.length);
    field.dispatchEvent(new Event("input", { bubbles: true }));
  }
  for (const keys of document.querySelectorAll(".keys")) {
    const field = $(keys.dataset.target);
    keys.addEventListener("mousedown", (e) => {
      if (e.target.closest("button")) e.preventDefault();
    });
    keys.addEventListener("click", (e) => {
      const key = e.target.closest("button");
      if (key) insertAt(field, key.textContent);
    });
  }

  // ---- the form builder --------------------------------------------------
  function show(outcome) {
    result.textContent = outcome.text;
    const cut = $("cut");
    if (outcome.kind === "form") {
      $("morphs").textContent = outcome.morphs;
      $("gloss").textContent = outcome.gloss;
      cut.hidden = false;
    } else {
      cut.hidden = true;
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
    for (const c of text) {
      if (ownLetters.has(c)) continue;
      const parts = c.normalize("NFD");
      if (parts !== c) {
        return `"${c}" (${codePoints(c)}) is one precomposed letter, and the grammar reads it as ` +
          `another letter than "${parts}" (${codePoints(parts)}), a letter and a combining mark. ` +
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
  function writeFragment() {
    const params = new URLSearchParams();
    params.set("stem", stem.value);
    params.set("agent", agent.value);
    params.set("patient", patient.value);
    params.set("prefix", prefix.value);
    params.set("view", view);
    history.replaceState(null, "", "#" + params.toString());
  }
  function readFragment() {
    const params = new URLSearchParams(location.hash.slice(1));
    if (params.has("stem")) stem.value = params.get("stem");
    const pick = (select, value, menu) => {
      if (value !== null && menu.includes(value)) select.value = value;
    };
    pick(agent, params.get("agent"), argumentsMenu);
    pick(patient, params.get("patient"), argumentsMenu);
    pick(prefix, params.get("prefix"), prefixMenu);
    const v = params.get("view");
    if (v && $(v) && $("tab-" + v)) selectView(v, false);
    return params.has("stem") && params.get("stem") !== "";
  }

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
    if (name === "practice" && ready && !question) nextQuestion();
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
    corner.innerHTML = "agent ↓<br>patient →";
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
        headerCell(row, argumentsMenu[i], "row");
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
      work();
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
  function cellOf(i, j) {
    const outcome = tarnel.build(stem.value, argumentsMenu[i], argumentsMenu[j], prefix.value);
    if (outcome.kind === "form") return { text: outcome.text, mark: outcome.text, kind: "form" };
    if (outcome.text === "Are you fucking kidding me?") return { text: "no pairing", mark: "·", kind: "pair" };
    if (outcome.text === "Please enter a verb stem") return { text: "no stem", mark: "", kind: "none" };
    return { text: "no form", mark: "–", kind: "none" };
  }
  function paradigmTitle() {
    const s = stem.value === "" ? "(no stem)" : stem.value;
    return "Paradigm of " + s + (prefix.value === "" ? "" : " with prefix " + prefix.value);
  }
  function paintGrid() {
    if (!ready || cells.length === 0) return;
    $("paradigm-title").textContent = paradigmTitle();
    const a = agent.selectedIndex;
    const p = patient.selectedIndex;
    for (let i = 0; i < argumentsMenu.length; i++) {
      for (let j = 0; j < argumentsMenu.length; j++) {
        const c = cellOf(i, j);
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

  // ---- printing ----------------------------------------------------------------
  function printTable(blank) {
    const t = document.createElement("table");
    const head = t.createTHead().insertRow();
    headerCell(head, "agent ↓ patient →");
    for (const a of argumentsMenu) headerCell(head, a);
    const body = t.createTBody();
    for (let i = 0; i < argumentsMenu.length; i++) {
      const row = body.insertRow();
      headerCell(row, argumentsMenu[i]);
      for (let j = 0; j < argumentsMenu.length; j++) {
        const c = cellOf(i, j);
        row.insertCell().textContent = blank && c.kind === "form" ? "" : c.mark;
      }
    }
    return t;
  }
  function sheet(practice) {
    const area = $("print-area");
    area.textContent = "";
    const title = document.createElement("h1");
    title.textContent = (practice ? "Practice: " : "") + "Tarnel verb forms of the stem " +
      (stem.value || "(none)") + ", prefix " + (prefix.value || "none");
    const note = document.createElement("p");
    note.textContent = practice
      ? "Fill in the form of every empty cell. · no pairing of these persons; – no form for this stem."
      : "Agents down, patients across. · no pairing of these persons; – no form for this stem.";
    area.append(title, note, printTable(practice));
    if (practice) {
      const key = document.createElement("section");
      key.className = "key";
      const h = document.createElement("h2");
      h.textContent = "Answer key: " + (stem.value || "(none)") + ", prefix " + (prefix.value || "none");
      key.append(h, printTable(false));
      area.appendChild(key);
    }
    window.print();
  }
  $("print-sheet").addEventListener("click", () => sheet(false));
  $("print-practice").addEventListener("click", () => sheet(true));

  // ---- what is this form? ------------------------------------------------------
  let stemList = null; // the array given to tarnel.analyse, remade when the text changes
  let stemListText = null;
  function currentStems() {
    const text = $("stems").value;
    if (text !== stemListText) {
      stemListText = text;
      const stems = text.split(/\r?\n/).map((l) => l.split("\t")[0]).filter((l) => l !== "");
      stemList = stems.length ? stems : null;
    }
    return stemList;
  }
  // With a stem list the engine gives one reading per stem; the command line
  // puts the stems of one reading together as {a,b}, and so does this.
  function grouped(readings, withList) {
    if (!withList) return readings.map((r) => ({ ...r, stems: [r.stem] }));
    const out = [];
    for (const r of readings) {
      const last = out[out.length - 1];
      if (last && last.morphs === r.morphs && last.agentText === r.agentText &&
          last.patientText === r.patientText && last.prefixText === r.prefixText) {
        last.stems.push(r.stem);
        const parts = last.first.gloss.split("-");
        const at = parts.indexOf(last.first.stem);
        if (at >= 0) { parts[at] = "STEM"; last.gloss = parts.join("-"); }
        continue;
      }
      out.push({ ...r, stems: [r.stem], first: r });
    }
    return out;
  }
  function analyseNow() {
    const box = $("readings");
    box.textContent = "";
    const form = $("form-input").value;
    if (!ready || form === "") return;
    const stems = $("stem-list").open || $("stems").value !== "" ? currentStems() : null;
    const outcome = tarnel.analyse(form, stems);
    const head = document.createElement("p");
    if (outcome.kind === "error") {
      head.textContent = outcome.text;
      box.appendChild(head);
      return;
    }
    const groupsFound = grouped(outcome.readings, stems !== null);
    head.textContent = groupsFound.length === 0
      ? form + ": no reading" + (stems ? " with a stem of the list" : "")
      : form + ": " + groupsFound.length + (groupsFound.length === 1 ? " reading" : " readings");
    box.appendChild(head);
    if (groupsFound.length === 0) return;
    const list = document.createElement("ol");
    for (const r of groupsFound) {
      const li = document.createElement("li");
      const morphs = document.createElement("span");
      morphs.className = "morphs";
      morphs.textContent = r.morphs;
      const gloss = document.createElement("span");
      gloss.className = "gloss";
      gloss.textContent = r.gloss;
      const who = document.createElement("span");
      who.className = "who";
      const stemText = r.stems.length > 1 ? "{" + r.stems.join(",") + "}" : r.stems[0];
      who.textContent = `stem ${stemText}, agent ${r.agentText}, patient ${r.patientText}, prefix ${r.prefixText}`;
      li.append(morphs, gloss, who);
      list.appendChild(li);
    }
    box.appendChild(list);
  }
  $("analyse-form").addEventListener("submit", (e) => {
    e.preventDefault();
    analyseNow();
  });
  $("stem-file").addEventListener("change", async (e) => {
    const file = e.target.files[0];
    if (!file) return;
    $("stems").value = await file.text();
    const n = currentStems() ? currentStems().length : 0;
    $("stems-note").textContent = `${file.name}: ${n} stems, read in this page and never sent anywhere.`;
    $("use-list").disabled = n === 0;
  });
  $("stems").addEventListener("input", () => {
    $("use-list").disabled = !currentStems();
  });

  // ---- practice ------------------------------------------------------------------
  const practiceStems = ["ta", "tap", "kəɣ", "me", "te", "mo", "ɕi", "ɬɑk", "ŋæ", "ʁən", "pu", "χo"];
  const storageKey = "tarnel-practice";
  let question = null;
  let checked = false;
  let score = { right: 0, asked: 0 };
  function loadChoices() {
    try {
      const saved = JSON.parse(localStorage.getItem(storageKey) || "null");
      if (!saved) return;
      for (const p of [1, 2, 3]) $("p" + p).checked = saved.persons.includes(p);
      $("use-prefixes").checked = !!saved.prefixes;
      $("use-list").checked = !!saved.ownStems;
    } catch {
      // Storage may be off or hold something else: keep the defaults.
    }
  }
  function saveChoices() {
    const persons = [1, 2, 3].filter((p) => $("p" + p).checked);
    try {
      localStorage.setItem(storageKey, JSON.stringify({
        persons, prefixes: $("use-prefixes").checked, ownStems: $("use-list").checked,
      }));
    } catch {
      // Without storage the choices last for this visit only.
    }
  }
  const pick = (list) => list[Math.floor(Math.random() * list.length)];
  function nextQuestion() {
    const persons = [1, 2, 3].filter((p) => $("p" + p).checked);
    const own = $("use-list").checked && currentStems();
    const stems = own || practiceStems;
    const allowed = argumentsMenu.map((_, i) => i).filter((i) => persons.includes(personOf(i)));
    question = null;
    for (let tries = 0; tries < 500 && allowed.length; tries++) {
      const q = {
        stem: pick(stems),
        agent: argumentsMenu[pick(allowed)],
        patient: argumentsMenu[pick(allowed)],
        prefix: $("use-prefixes").checked ? pick(prefixMenu.slice(1)) : "",
      };
      const outcome = tarnel.segment(q.stem, q.agent, q.patient, q.prefix);
      if (outcome.kind === "form") {
        question = { ...q, ...outcome };
        break;
      }
    }
    checked = false;
    $("check").textContent = "Check";
    $("feedback").textContent = "";
    $("answer").value = "";
    const text = $("question");
    if (!question) {
      text.textContent = "No form can be built with these choices: tick more persons.";
      return;
    }
    text.textContent = "";
    const part = (label, value) => {
      const b = document.createElement("b");
      b.textContent = value;
      text.append(label, b);
    };
    part("Build the form of the stem ", question.stem);
    part(" with agent ", question.agent);
    part(" and patient ", question.patient);
    if (question.prefix !== "") part(" and prefix ", question.prefix);
    text.append(".");
  }
  // Where two texts differ, by code points: the common start and end.
  function difference(answer, right) {
    const a = Array.from(answer);
    const r = Array.from(right);
    let start = 0;
    while (start < a.length && start < r.length && a[start] === r[start]) start++;
    let end = 0;
    while (end < a.length - start && end < r.length - start &&
      a[a.length - 1 - end] === r[r.length - 1 - end]) end++;
    return [r.slice(0, start).join(""), r.slice(start, r.length - end).join(""), r.slice(r.length - end).join("")];
  }
  function checkAnswer() {
    if (!question) return;
    const answer = $("answer").value;
    const box = $("feedback");
    box.textContent = "";
    score.asked++;
    const verdict = document.createElement("p");
    if (answer === question.text) {
      score.right++;
      verdict.className = "right";
      verdict.textContent = "Right: " + question.text;
      box.appendChild(verdict);
    } else {
      verdict.className = "wrong";
      verdict.append("Not quite. The form is ");
      const [before, middle, after] = difference(answer, question.text);
      const mark = document.createElement("mark");
      mark.textContent = middle;
      verdict.append(before, mark, after, " (" + question.morphs + ", " + question.gloss + ").");
      box.appendChild(verdict);
      const why = document.createElement("p");
      if (answer.normalize("NFD") === question.text.normalize("NFD")) {
        why.textContent = "Your answer differs only by a precomposed letter: the form writes a vowel and a combining mark as two letters.";
      } else if (answer.replaceAll("a", "ɑ") === question.text.replaceAll("a", "ɑ")) {
        why.textContent = "Your answer differs only by a (U+0061) where ɑ (U+0251) is meant, or the other way round.";
      }
      if (why.textContent) box.appendChild(why);
    }
    $("score").textContent = `Score: ${score.right} of ${score.asked}`;
    checked = true;
    $("check").textContent = "Next";
  }
  $("practice-form").addEventListener("submit", (e) => {
    e.preventDefault();
    if (checked) nextQuestion();
    else checkAnswer();
    $("answer").focus();
  });
  for (const id of ["p1", "p2", "p3", "use-prefixes", "use-list"]) {
    $(id).addEventListener("change", () => {
      saveChoices();
      nextQuestion();
    });
  }

  // ---- wiring ----------------------------------------------------------------------
  function changed() {
    updateHint();
    paintGrid();
    writeFragment();
  }
  stem.addEventListener("input", changed);
  for (const select of [agent, patient, prefix]) select.addEventListener("change", changed);
  window.addEventListener("hashchange", () => {
    if (readFragment()) work();
    updateHint();
    paintGrid();
  });

  loadChoices();
  $("use-list").disabled = true;
  const shared = readFragment();
  updateHint();
  tarnel.ready.then(() => {
    ready = true;
    if (shared) work();
    // The grid is made when it comes into view: on a phone it is below the
    // fold, and its 169 cells are the page's largest piece of work.
    const observer = new IntersectionObserver((entries) => {
      if (!entries.some((e) => e.isIntersecting)) return;
      observer.disconnect();
      makeGrid();
      paintGrid();
    });
    observer.observe(document.querySelector(".grid-wrap"));
    if (view === "practice") nextQuestion();
    document.documentElement.dataset.ready = "true";
  });
})();
