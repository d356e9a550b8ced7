// What is wrong with a practice answer, in words a learner can use: an
// answer that is the form but for a circumflex, missing, extra or written
// as one precomposed letter, is almost right; one that is another form of
// the same stem is named by the analyser; one
// that differs only in how it is written (spaces, capitals, a precomposed
// letter) is told so; anything else gets the expected morphs with the first
// one that differs marked.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  const withPrefix = (prefix) => (prefix && prefix !== "(none)" && prefix !== "\u2205" ? " with " + prefix : "");
  P.pairingWords = (agent, patient, prefix) => `${agent} acting on ${patient}${withPrefix(prefix)}`;

  // The ways `answer` is written differently from `right` when both say the
  // same letters: [] when they differ in letters.
  function writingDifferences(answer, right) {
    const plain = (s) => s.replace(/\s+/g, "").toLowerCase().normalize("NFD");
    if (plain(answer) !== plain(right)) {
      const open = (s) => plain(s).replace(/a/g, "\u0251");
      return open(answer) === open(right) ? ["a (U+0061) where \u0251 (U+0251) is meant, or the other way round"] : [];
    }
    const out = [];
    if (/\s/.test(answer)) out.push("spaces inside it");
    if (answer !== answer.toLowerCase()) out.push("capitals: forms are written in small letters");
    const precomposed = Array.from(answer).find((c) => c.normalize("NFD") !== c);
    if (precomposed) {
      const parts = precomposed.normalize("NFD");
      out.push(`a precomposed letter: ${precomposed} (${P.codePoints(precomposed)}) is one letter, and the form writes ${parts} (${P.codePoints(parts)})`);
    }
    return out;
  }

  // Where `answer` first leaves `form` (in code points), as the index of the
  // morph of `morphs` ("næ-t-ɑŋ") that holds that place.
  P.firstDifferentMorph = (answer, morphs) => {
    const parts = morphs.split("-");
    const a = Array.from(answer);
    let at = 0;
    for (let m = 0; m < parts.length; m++) {
      for (const c of Array.from(parts[m])) {
        if (a[at] !== c) return m;
        at++;
      }
    }
    return parts.length - 1;
  };

  // How `answer` differs from `form` when it is the form but for the
  // circumflex (U+0302), compared code point by code point: a letter
  // precomposed with it where the form writes the letter and U+0302
  // ("precomposed"), a U+0302 left out ("missing"), or one the form does
  // not have, alone or precomposed ("extra"). Each difference is { kind,
  // at, base, letter }: `at` the index in the answer's code points. Null
  // when the two differ otherwise, or not at all.
  const MARK = "\u0302";
  P.circumflexDifferences = (answer, form) => {
    const a = Array.from(answer);
    const f = Array.from(form);
    const out = [];
    let i = 0;
    let j = 0;
    while (i < a.length || j < f.length) {
      const joined = i < a.length && j < f.length && a[i] !== f[j] && a[i].normalize("NFD") === f[j] + MARK;
      if (i < a.length && j < f.length && a[i] === f[j]) {
        i++;
        j++;
      } else if (joined && f[j + 1] === MARK) {
        out.push({ kind: "precomposed", at: i, base: f[j], letter: a[i] });
        i++;
        j += 2;
      } else if (joined) {
        out.push({ kind: "extra", at: i, base: f[j], letter: a[i] });
        i++;
        j++;
      } else if (f[j] === MARK && j > 0) {
        out.push({ kind: "missing", at: i, base: f[j - 1], letter: "" });
        j++;
      } else if (a[i] === MARK && i > 0) {
        out.push({ kind: "extra", at: i, base: a[i - 1], letter: MARK });
        i++;
      } else {
        return null;
      }
    }
    return out.length ? out : null;
  };

  // A difference of P.circumflexDifferences in words.
  P.circumflexWords = (d) => {
    if (d.kind === "precomposed") {
      return `${d.letter} (${P.codePoints(d.letter)}) is one precomposed letter where the form writes ${d.base}${MARK} (${P.codePoints(d.base + MARK)})`;
    }
    if (d.kind === "missing") return `the circumflex (U+0302) after ${d.base} is missing`;
    if (d.letter === MARK) return `the circumflex (U+0302) after ${d.base} is not in the form`;
    return `${d.letter} (${P.codePoints(d.letter)}) has a circumflex the form does not have: it writes ${d.base}`;
  };

  // `question`: { stem, agent, patient, prefix, text, morphs }.
  // `analyse(form, stems)` gives the engine's readings of `form`.
  P.diagnose = (raw, question, analyse) => {
    const answer = raw.trim();
    if (answer === "") return { scored: false, text: "Type an answer first: an empty answer is not scored." };
    if (answer === question.text) return { scored: true, right: true, answer };
    const almost = P.circumflexDifferences(answer, question.text);
    if (almost) return { scored: true, right: false, kind: "almost", answer, differences: almost };
    const writing = writingDifferences(answer, question.text);
    if (writing.length) {
      return { scored: true, right: false, kind: "writing", answer, text: "Your answer differs only by " + writing.join(", and by ") + "." };
    }
    const outcome = analyse(answer, [question.stem]);
    const readings = outcome.kind === "readings" ? outcome.readings : [];
    if (readings.length) {
      const what = readings.map((r) => P.pairingWords(r.agentText, r.patientText, r.prefixText)).join(", or ");
      return {
        scored: true, right: false, kind: "other", answer,
        text: `${answer} is ${what}; you were asked ${P.pairingWords(question.agent, question.patient, question.prefix)}.`,
      };
    }
    return {
      scored: true, right: false, kind: "morphs", answer,
      morphs: question.morphs.split("-"), marked: P.firstDifferentMorph(answer, question.morphs),
    };
  };

  // A reverse question ("which agent and patient?"): right when any reading
  // of the form has both. `readings` are the engine's for the question's stem.
  P.judgePairing = (agent, patient, readings) =>
    readings.some((r) => r.agents.includes(agent) && r.patients.includes(patient));
})();
