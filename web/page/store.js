// Everything the page remembers, in localStorage under one versioned key:
// the settings, the score, the recent answers and each item's review
// schedule, and the stem list. A value that cannot be read (corrupt, from
// an older page, or hand-edited) is replaced by a fresh one with a notice.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  P.STORE_KEY = "tarnel-page";
  P.STORE_VERSION = 2;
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
    // Only forms with every one of these features (the library's names).
    features: [],
    retention: P.RETENTION,
    // A missing or precomposed circumflex counts as wrong, not almost right.
    strict: false,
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
  const isRetention = (r) => typeof r === "number" && r >= P.RETENTION_RANGE[0] && r <= P.RETENTION_RANGE[1];
  // Everything but the items, which each version keeps in its own way.
  function validExceptItems(s, version, argumentCount, prefixCount) {
    if (!s || typeof s !== "object" || s.version !== version) return false;
    const t = s.settings;
    if (!t || !["build", "reverse"].includes(t.drill) || !["builtin", "builder", "list"].includes(t.stems)) return false;
    if (!isIndexList(t.agents, argumentCount) || !isIndexList(t.patients, argumentCount) || !isIndexList(t.prefixes, prefixCount)) return false;
    if (typeof t.choice !== "boolean" || typeof t.classroom !== "boolean") return false;
    if (version >= 2 && (!Array.isArray(t.features) || !t.features.every((f) => typeof f === "string") ||
      !isRetention(t.retention) || typeof t.strict !== "boolean")) return false;
    if (!s.score || !isCount(s.score.right) || !isCount(s.score.asked) || s.score.right > s.score.asked) return false;
    return Array.isArray(s.history) && typeof s.stems === "string" && !!s.items && typeof s.items === "object";
  }
  const validSM2 = (s, a, p) => validExceptItems(s, 1, a, p) && Object.values(s.items).every((i) => i && isCount(i.n) &&
    typeof i.ef === "number" && i.ef >= 1.3 && isCount(i.interval) && typeof i.due === "number" && isCount(i.right) && isCount(i.wrong));
  const valid = (s, a, p) => validExceptItems(s, P.STORE_VERSION, a, p) && Object.values(s.items).every((i) => i &&
    P.isStoredCard(i.card) && typeof i.due === "number" && isCount(i.right) && isCount(i.wrong));

  // A store of the SM-2 version, once: every item keeps its due time and
  // counts, and its answers in the history seed its FSRS card.
  function fromSM2(old, argumentCount, prefixCount) {
    const answers = new Map();
    for (const e of old.history) {
      if (!e || typeof e.k !== "string" || typeof e.at !== "number") continue;
      if (!answers.has(e.k)) answers.set(e.k, []);
      answers.get(e.k).push({ ok: e.ok === true, at: e.at });
    }
    const items = {};
    for (const [k, item] of Object.entries(old.items)) {
      items[k] = P.fromSM2(item, (answers.get(k) || []).sort((a, b) => a.at - b.at));
    }
    const defaults = P.defaultSettings(argumentCount, prefixCount);
    return {
      ...old, version: P.STORE_VERSION, items,
      settings: { ...old.settings, features: defaults.features, retention: defaults.retention, strict: defaults.strict },
    };
  }

  // { store, notice, save }: `raw` is the stored text (null when there is none),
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
    if (validSM2(parsed, argumentCount, prefixCount)) {
      const store = fromSM2(parsed, argumentCount, prefixCount);
      store.history = store.history.slice(-HISTORY);
      const n = Object.keys(store.items).length;
      return {
        store, save: true,
        notice: `Your review schedule (${n} ${n === 1 ? "item" : "items"}) was moved to the new scheduler, FSRS: each item keeps its due date, and its answers so far set its new schedule. Nothing was lost.`,
      };
    }
    if (parsed && typeof parsed === "object" && typeof parsed.version === "number" && parsed.version < 1) {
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
