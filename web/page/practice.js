// Practice: build a form, or say which agent and patient a form has; typed
// answers or multiple choice; wrong answers diagnosed, a missing or
// precomposed circumflex almost right; rounds of ten with a review of the
// round's mistakes; items scheduled for spaced review (FSRS); drills of the
// forms with chosen features (the library's features call); a view of
// progress per pairing; and the items chosen as a deck for Anki (the
// library's deck writer). Everything is kept in the page's store.
"use strict";
(() => {
  const P = globalThis.tarnelPage;
  const $ = (id) => document.getElementById(id);
  const BUILT_IN = ["ta", "tap", "k\u0259\u0263", "me", "te", "mo", "\u0255i", "\u026C\u0251k", "\u014B\u00E6", "\u0281\u0259n", "pu", "\u03C7o"];
  const ROUND = 10;
  let ui = null;
  let question = null;
  let checked = false;
  let round = { asked: 0, right: 0, mistakes: [] };
  let review = [];

  const settings = () => ui.settings();
  const keyOf = (q) => JSON.stringify([q.drill, q.stem, q.a, q.p, q.x]);

  function stemPool() {
    const s = settings();
    if (s.stems === "builder") return ui.stem.value !== "" && ui.stem.value.length <= ui.MAX_GRID_STEM ? [ui.stem.value] : [];
    if (s.stems === "list") return ui.list().stems.filter((x) => x.length <= ui.MAX_GRID_STEM);
    return BUILT_IN;
  }
  function makeQuestion(drill, stem, a, p, x) {
    const outcome = tarnel.segment(stem, ui.argumentsMenu[a], ui.argumentsMenu[p], ui.prefixMenu[x]);
    if (outcome.kind !== "form") return null;
    return { drill, stem, a, p, x, agent: ui.argumentsMenu[a], patient: ui.argumentsMenu[p], prefix: ui.prefixMenu[x], ...outcome };
  }
  const pick = (items) => items[Math.floor(Math.random() * items.length)];

  // Whether the form of these menu positions has every feature chosen, as
  // the library names a form's features.
  function hasFeatures(stem, a, p, x) {
    const wanted = settings().features;
    if (!wanted.length) return true;
    const f = tarnel.features(stem, ui.argumentsMenu[a], ui.argumentsMenu[p], ui.prefixMenu[x]);
    return f.kind === "form" && wanted.every((n) => f.names.includes(n));
  }
  const sorted = (list) => [...list].sort((a, b) => a - b);
  // Every item of the choices, in the order of tarnel-forms --expand (stem,
  // agent, patient, prefix), as [stem, a, p, x]; at most `limit` of them
  // are looked at, and `whole` says whether that was all.
  function everyItem(limit, keep) {
    const s = settings();
    const out = [];
    let seen = 0;
    for (const stem of stemPool()) {
      for (const a of sorted(s.agents)) {
        for (const p of sorted(s.patients)) {
          for (const x of sorted(s.prefixes)) {
            if (++seen > limit) return { items: out, whole: false };
            if (keep(stem, a, p, x)) out.push([stem, a, p, x]);
          }
        }
      }
    }
    return { items: out, whole: true };
  }
  const LOOKED_AT = 50000;
  // Whether the last search for a question stopped before the end.
  let searchCut = false;

  // The next question: the round's mistakes under review first, then items
  // due for review that fit the choices, then a new one at random.
  function choose() {
    searchCut = false;
    if (review.length) return review.shift();
    const s = settings();
    const pool = stemPool();
    const store = ui.store();
    const now = Date.now();
    const last = question ? keyOf(question) : "";
    for (const k of P.dueItems(store.items, now)) {
      if (k === last) continue;
      let d;
      try { d = JSON.parse(k); } catch { continue; }
      const [drill, st, a, p, x] = d;
      if (drill !== s.drill || !pool.includes(st) || !s.agents.includes(a) || !s.patients.includes(p) || !s.prefixes.includes(x)) continue;
      if (!hasFeatures(st, a, p, x)) continue;
      const q = makeQuestion(drill, st, a, p, x);
      if (q) return q;
    }
    if (!pool.length || !s.agents.length || !s.patients.length || !s.prefixes.length) return null;
    for (let tries = 0; tries < 500; tries++) {
      const q = makeQuestion(s.drill, pick(pool), pick(s.agents), pick(s.patients), pick(s.prefixes));
      if (q && hasFeatures(q.stem, q.a, q.p, q.x) && (keyOf(q) !== last || tries > 50)) return q;
    }
    // Rare features: every item of the choices is looked at.
    if (s.features.length) {
      const search = everyItem(LOOKED_AT, (st, a, p, x) => hasFeatures(st, a, p, x));
      const found = search.items;
      searchCut = !search.whole;
      const others = found.filter((d) => keyOf({ drill: s.drill, stem: d[0], a: d[1], p: d[2], x: d[3] }) !== last);
      const d = pick(others.length ? others : found);
      if (d) return makeQuestion(s.drill, ...d);
    }
    return null;
  }

  function bold(parent, label, value) {
    const b = document.createElement("b");
    b.textContent = value;
    parent.append(label, b);
  }
  function meaningOf(stem) {
    const m = ui.meanings().get(stem);
    return m ? " \u2018" + m + "\u2019" : "";
  }

  function nextQuestion() {
    // After a round's end, going on starts the next round.
    if (round.asked >= ROUND) round = { asked: 0, right: 0, mistakes: [] };
    question = choose();
    checked = false;
    $("check").textContent = "Check";
    $("feedback").textContent = "";
    $("answer").value = "";
    $("round-end").hidden = true;
    const text = $("question");
    text.textContent = "";
    const s = settings();
    $("answer-row").hidden = s.drill !== "build" || s.choice;
    $("pairing-row").hidden = s.drill !== "reverse" || s.choice;
    $("answer-keys").hidden = s.drill !== "build" || s.choice;
    $("check").hidden = s.choice;
    const options = $("options");
    options.textContent = "";
    options.hidden = !s.choice;
    if (!question) {
      text.textContent = s.stems === "list" && !ui.list().stems.length
        ? "Your stem list is empty: add stems under \u201cWhat is this form?\u201d, or choose other stems."
        : s.stems === "builder" && !stemPool().length
          ? "Type a stem in the form builder first, or choose other stems."
          : s.features.length && searchCut
            ? `No form with every feature ticked (${s.features.join(", ")}) was found among the first ${LOOKED_AT} items of these choices: choose fewer stems, or untick a feature.`
            : s.features.length
            ? `No form of these choices has every feature ticked (${s.features.join(", ")}): untick a feature, or choose more agents, patients, prefixes or stems.`
            : "No form can be built with these choices: choose more agents, patients or prefixes.";
      return;
    }
    if (question.drill === "build") {
      bold(text, "Build the form of the stem ", question.stem);
      text.append(meaningOf(question.stem));
      bold(text, " with agent ", question.agent);
      bold(text, " and patient ", question.patient);
      if (question.prefix !== "") bold(text, " and prefix ", question.prefix);
      text.append(".");
    } else {
      bold(text, "Which agent and patient make ", question.text);
      bold(text, " (stem ", question.stem);
      text.append(meaningOf(question.stem) + ")?");
    }
    if (s.choice) makeOptions();
  }

  // Four choices: the right one and three others of the same stem.
  function makeOptions() {
    const s = settings();
    const right = question.drill === "build" ? question.text : P.pairingWords(question.agent, question.patient, "");
    const seen = new Set([right]);
    const out = [right];
    for (let tries = 0; tries < 300 && out.length < 4; tries++) {
      const a = pick(s.agents.length > 1 ? s.agents : ui.argumentsMenu.map((_, i) => i));
      const p = pick(s.patients.length > 1 ? s.patients : ui.argumentsMenu.map((_, i) => i));
      const x = question.drill === "build" ? pick(s.prefixes) : question.x;
      const q = makeQuestion(question.drill, question.stem, a, p, x);
      if (!q) continue;
      if (question.drill === "reverse" && q.text === question.text) continue;
      const t = question.drill === "build" ? q.text : P.pairingWords(q.agent, q.patient, "");
      if (!seen.has(t)) { seen.add(t); out.push(t); }
    }
    out.sort(() => Math.random() - 0.5);
    for (const t of out) {
      const b = document.createElement("button");
      b.type = "button";
      b.textContent = t;
      b.addEventListener("click", () => {
        if (checked) return;
        if (question.drill === "build") checkBuild(t);
        else {
          const words = t.split(" ");
          checkReverse(words[0], words[3]);
        }
      });
      $("options").appendChild(b);
    }
  }

  function para(className, ...parts) {
    const p = document.createElement("p");
    if (className) p.className = className;
    p.append(...parts);
    $("feedback").appendChild(p);
    return p;
  }

  // `result`: "right", "almost" (counted as right, rated Hard) or "wrong".
  function record(result) {
    const ok = result !== "wrong";
    const store = ui.store();
    store.score.asked++;
    if (ok) store.score.right++;
    const k = keyOf(question);
    store.items[k] = P.review(store.items[k] || P.newItem(), result, Date.now(), settings().retention);
    P.rememberAnswer(store, { k, ok, at: Date.now() });
    ui.save();
    round.asked++;
    if (ok) round.right++;
    else round.mistakes.push(question);
    showScore();
    checked = true;
    $("check").textContent = "Next";
    $("check").hidden = false;
    // A choice's button is the focus: move it to Next, so that Enter goes on.
    if (settings().choice) $("check").focus();
    if (round.asked >= ROUND) endRound();
    P.showProgress(ui);
  }

  function checkBuild(answer) {
    $("feedback").textContent = "";
    const d = P.diagnose(answer, question, tarnel.analyse);
    if (!d.scored) {
      para("", d.text);
      return;
    }
    if (d.right) {
      para("right", "Right: " + question.text);
      record("right");
      return;
    }
    if (d.kind === "almost") {
      const strict = settings().strict;
      para(strict ? "wrong" : "almost", `${strict ? "Not quite" : "Almost right"}: the form is ${question.text} (${question.morphs}, ${question.gloss}).`);
      // The answer with each letter that differs marked.
      const marked = new Set(d.differences.map((x) => (x.kind === "missing" || x.letter === "\u0302" ? x.at - 1 : x.at)));
      const letters = Array.from(d.answer);
      const parts = ["Your answer "];
      letters.forEach((c, i) => {
        if (!marked.has(i)) return parts.push(c);
        const mark = document.createElement("mark");
        mark.textContent = c + (letters[i + 1] === "\u0302" && !marked.has(i + 1) ? letters[i + 1] : "");
        if (mark.textContent.length > c.length) letters[i + 1] = "";
        parts.push(mark);
      });
      parts.push(": " + d.differences.map(P.circumflexWords).join("; ") + ".");
      para("why", ...parts);
      para("why", strict
        ? "Marks are strict: a missing or precomposed circumflex counts as wrong."
        : "Counted as almost right (Hard): it comes back sooner than a right answer.");
      record(strict ? "wrong" : "almost");
      return;
    }
    para("wrong", `Not quite. The form is ${question.text} (${question.morphs}, ${question.gloss}).`);
    if (d.kind === "morphs") {
      const parts = ["Your answer ", d.answer, "; the form's morphs: "];
      d.morphs.forEach((m, i) => {
        if (i) parts.push("-");
        if (i === d.marked) {
          const mark = document.createElement("mark");
          mark.textContent = m;
          parts.push(mark);
        } else parts.push(m);
      });
      parts.push(" (the first morph that differs is marked).");
      para("why", ...parts);
    } else {
      para("why", d.text);
    }
    record("wrong");
  }

  function checkReverse(ag, pa) {
    $("feedback").textContent = "";
    const outcome = tarnel.analyse(question.text, [question.stem]);
    const readings = outcome.kind === "readings" ? outcome.readings : [];
    const ok = P.judgePairing(ag, pa, readings);
    para(ok ? "right" : "wrong", ok ? `Right: ${P.pairingWords(ag, pa, "")}.` : `Not quite: ${question.text} is not ${P.pairingWords(ag, pa, "")}.`);
    para("why", `${question.text} reads as ` + readings.map((r) => P.pairingWords(r.agentText, r.patientText, r.prefixText)).join("; or ") + ".");
    record(ok ? "right" : "wrong");
  }

  function endRound() {
    $("round-end").hidden = false;
    $("round-score").textContent = `Round over: ${round.right} of ${round.asked} right.`;
    $("review-mistakes").hidden = round.mistakes.length === 0;
  }
  function showScore() {
    const s = ui.store().score;
    $("score").textContent = `Score: ${s.right} of ${s.asked}`;
  }

  // The choice controls, made from the menus.
  function checkboxes(container, name, menu, label) {
    menu.forEach((m, i) => {
      const l = document.createElement("label");
      l.className = "check";
      const input = document.createElement("input");
      input.type = "checkbox";
      input.dataset.index = i;
      input.setAttribute("aria-label", label(m));
      l.append(input, " " + (m === "" ? "none" : m));
      container.appendChild(l);
      input.addEventListener("change", () => {
        settings()[name] = Array.from(container.querySelectorAll("input"), (x) => (x.checked ? Number(x.dataset.index) : -1)).filter((x) => x >= 0);
        settingsChanged();
      });
    });
  }
  // The features to choose from, as the library names them.
  function featureChoices() {
    const box = $("choose-features");
    for (const name of tarnel.featureNames) {
      const l = document.createElement("label");
      l.className = "check";
      const input = document.createElement("input");
      input.type = "checkbox";
      input.value = name;
      input.setAttribute("aria-label", "feature " + name);
      input.checked = settings().features.includes(name);
      l.append(input, " " + name);
      box.appendChild(l);
      input.addEventListener("change", () => {
        settings().features = Array.from(box.querySelectorAll("input"), (x) => (x.checked ? x.value : null)).filter((x) => x !== null);
        settingsChanged();
      });
    }
  }

  // A deck for Anki of the items chosen (persons, prefixes, stems and
  // features), each note as tarnel-forms --expand --format anki writes it;
  // or of every form of the stem list with its meanings.
  const DECK_ITEMS = 200000;
  function selectionDeck() {
    const meanings = ui.meanings();
    const A = ui.argumentsMenu;
    const X = ui.prefixMenu;
    const { items, whole } = everyItem(DECK_ITEMS, (st, a, p, x) => hasFeatures(st, a, p, x));
    if (!whole) return { note: `The choices hold more than ${DECK_ITEMS} items: choose fewer stems, persons or prefixes for one deck.` };
    const parts = [tarnel.ankiDeck([]).text];
    for (const [st, a, p, x] of items) {
      const r = tarnel.ankiNote({ stem: st, meaning: meanings.get(st) || "" }, A[a], A[p], X[x]);
      if (r.kind === "text") parts.push(r.text);
    }
    if (parts.length === 1) {
      return {
        note: settings().features.length ? "Nothing to put in a deck: no form of these choices has every feature ticked."
          : "Nothing to put in a deck: these choices build no form.",
      };
    }
    return { parts, note: `Deck of ${parts.length - 1} notes made.` };
  }
  function listDeck() {
    const meanings = ui.meanings();
    const entries = ui.list().stems.map((stem) => ({ stem, meaning: meanings.get(stem) || "" }));
    if (!entries.length) return { note: "Your stem list is empty: add stems under \u201cWhat is this form?\u201d first." };
    const r = tarnel.ankiDeck(entries, { everyPrefix: true });
    if (r.kind !== "text") return { note: r.text };
    return { parts: [r.text], note: `Deck of every form of ${entries.length} stems made.` };
  }
  function downloadDeck(make, name) {
    if (!ui.isReady()) return;
    const d = make();
    $("anki-note").textContent = d.note;
    if (d.parts) P.download(name, new Blob(d.parts), "text/plain");
  }

  function settingsChanged() {
    ui.save();
    ui.writeFragment();
    review = [];
    nextQuestion();
  }

  P.practice = {
    init(u) {
      ui = u;
      for (const id of ["answer-agent", "answer-patient"]) {
        for (const m of ui.argumentsMenu) $(id).add(new Option(m, m));
      }
      checkboxes($("choose-agents"), "agents", ui.argumentsMenu, (m) => "agent " + m);
      checkboxes($("choose-patients"), "patients", ui.argumentsMenu, (m) => "patient " + m);
      checkboxes($("choose-prefixes"), "prefixes", ui.prefixMenu, (m) => (m === "" ? "no prefix" : "prefix " + m));
      for (const r of document.querySelectorAll('input[name="drill"], input[name="stems-from"]')) {
        r.addEventListener("change", () => {
          settings()[r.name === "drill" ? "drill" : "stems"] = r.value;
          settingsChanged();
        });
      }
      $("choice").addEventListener("change", (e) => {
        settings().choice = e.target.checked;
        settingsChanged();
      });
      $("strict").addEventListener("change", (e) => {
        settings().strict = e.target.checked;
        ui.save();
      });
      $("retention").addEventListener("change", (e) => {
        const [low, high] = P.RETENTION_RANGE;
        const v = Number(e.target.value);
        if (e.target.value !== "" && v >= low && v <= high) {
          settings().retention = v;
          $("retention-note").textContent = "";
          ui.save();
        } else {
          $("retention-note").textContent = `Desired retention is a number from ${low} to ${high}: it stays ${settings().retention}.`;
          e.target.value = settings().retention;
        }
      });
      tarnel.ready.then(featureChoices);
      $("anki-selection").addEventListener("click", () => downloadDeck(selectionDeck, "tarnel-practice-anki.txt"));
      $("anki-list").addEventListener("click", () => downloadDeck(listDeck, "tarnel-stems-anki.txt"));
      $("practice-form").addEventListener("submit", (e) => {
        e.preventDefault();
        if (!question) return;
        if (checked) {
          nextQuestion();
          const first = settings().choice ? $("options").querySelector("button") : settings().drill === "build" ? $("answer") : $("answer-agent");
          if (first) first.focus();
        } else if (settings().choice) {
          // A choice is answered by its own button.
        } else if (question.drill === "build") {
          checkBuild($("answer").value);
        } else {
          checkReverse($("answer-agent").value, $("answer-patient").value);
        }
      });
      $("review-mistakes").addEventListener("click", () => {
        review = round.mistakes.slice();
        round = { asked: 0, right: 0, mistakes: [] };
        nextQuestion();
        $("question").focus();
      });
      $("new-round").addEventListener("click", () => {
        round = { asked: 0, right: 0, mistakes: [] };
        nextQuestion();
      });
      $("reset-progress").addEventListener("click", () => {
        const store = ui.store();
        store.score = { right: 0, asked: 0 };
        store.items = {};
        store.history = [];
        ui.save();
        round = { asked: 0, right: 0, mistakes: [] };
        showScore();
        P.showProgress(ui);
        $("reset-done").textContent = "Progress reset: score, history and review schedule are empty.";
        nextQuestion();
      });
      showScore();
    },
    showSettings() {
      const s = settings();
      for (const [id, name] of [["choose-agents", "agents"], ["choose-patients", "patients"], ["choose-prefixes", "prefixes"]]) {
        for (const x of $(id).querySelectorAll("input")) x.checked = s[name].includes(Number(x.dataset.index));
      }
      for (const r of document.querySelectorAll('input[name="drill"]')) r.checked = r.value === s.drill;
      for (const r of document.querySelectorAll('input[name="stems-from"]')) r.checked = r.value === s.stems;
      $("choice").checked = s.choice;
      $("strict").checked = s.strict;
      $("retention").value = s.retention;
      for (const x of $("choose-features").querySelectorAll("input")) x.checked = s.features.includes(x.value);
      if (question) nextQuestion();
    },
    shown() {
      if (!question) nextQuestion();
      P.showProgress(ui);
    },
    // The learner's list was read: a drill on it that had no stems gets a question.
    listRead() {
      if (ui.isReady() && !question && settings().stems === "list") nextQuestion();
    },
  };
})();
