// Everything the page remembers, in localStorage under one versioned key:
// the settings, the score, the recent answers and each item's review
// schedule, and the stem list. A value that cannot be read (corrupt, from
// an older page, or hand-edited) is replaced by a fresh one with a notice.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  P.STORE_KEY = "tarnel-page";
  P.STORE_VERSION = 1;
  P.OLD_STORE_KEYS = ["tarnel-practice"];
  const HISTORY = 200;

  P.defaultSettings = (argumentCount, prefixCount) => ({
    drill: "build",
    agents: Array.from({ length: argumentCount }, (_, i) => i),
    patients: Array.from({ length: argumentCount }, (_, i) => i),
    prefixes: [0],
    stems: "builtin",
    choice: false,
    classroom: false,
    prefixCount,
  });

  P.emptyStore = (argumentCount, prefixCount) => ({
    version: P.STORE_VERSION,
    settings: P.defaultSettings(argumentCount, prefixCount),
    score: { right: 0, asked: 0 },
    history: [],
    items: {},
    stems: "",
  });

  const isIndexList = (v, size) => Array.isArray(v) && v.every((i) => Number.isInteger(i) && i >= 0 && i < size);
  const isCount = (v) => Number.isInteger(v) && v >= 0;
  function valid(s, argumentCount, prefixCount) {
    if (!s || typeof s !== "object" || s.version !== P.STORE_VERSION) return false;
    const t = s.settings;
    if (!t || !["build", "reverse"].includes(t.drill) || !["builtin", "builder", "list"].includes(t.stems)) return false;
    if (!isIndexList(t.agents, argumentCount) || !isIndexList(t.patients, argumentCount) || !isIndexList(t.prefixes, prefixCount)) return false;
    if (typeof t.choice !== "boolean" || typeof t.classroom !== "boolean") return false;
    if (!s.score || !isCount(s.score.right) || !isCount(s.score.asked) || s.score.right > s.score.asked) return false;
    if (!Array.isArray(s.history) || typeof s.stems !== "string" || !s.items || typeof s.items !== "object") return false;
    return Object.values(s.items).every((i) => i && isCount(i.n) && typeof i.ef === "number" && i.ef >= 1.3 &&
      isCount(i.interval) && typeof i.due === "number" && isCount(i.right) && isCount(i.wrong));
  }

  // { store, notice }: `raw` is the stored text (null when there is none),
  // `old` whether a value under an older key was found.
  P.readStore = (raw, old, argumentCount, prefixCount) => {
    const fresh = P.emptyStore(argumentCount, prefixCount);
    if (raw === null) {
      return { store: fresh, notice: old ? "Your saved practice was from an older version of this page: it starts again from nothing." : "" };
    }
    let parsed;
    try {
      parsed = JSON.parse(raw);
    } catch {
      parsed = undefined;
    }
    if (parsed && typeof parsed === "object" && typeof parsed.version === "number" && parsed.version < P.STORE_VERSION) {
      return { store: fresh, notice: "Your saved practice was from an older version of this page: it starts again from nothing." };
    }
    if (!valid(parsed, argumentCount, prefixCount)) {
      return { store: fresh, notice: "Your saved practice could not be read (it was damaged or changed by hand): it starts again from nothing." };
    }
    parsed.history = parsed.history.slice(-HISTORY);
    return { store: parsed, notice: "" };
  };

  P.rememberAnswer = (store, entry) => {
    store.history.push(entry);
    if (store.history.length > HISTORY) store.history.splice(0, store.history.length - HISTORY);
  };
})();
