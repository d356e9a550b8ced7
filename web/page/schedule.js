// Spaced review with FSRS (the Free Spaced Repetition Scheduler), through
// npm's ts-fsrs bundled into the page (P.fsrs): each item keeps its FSRS
// card (stability, difficulty, state, due), its due time and its counts of
// right and wrong answers. A right answer is rated Good, an almost right
// one Hard and a wrong one Again; a wrong item comes back within minutes.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  const DAY = 24 * 60 * 60 * 1000;
  const F = P.fsrs;
  P.RETENTION = 0.9;
  P.RETENTION_RANGE = [0.7, 0.99];
  const GRADE = { right: F.Rating.Good, almost: F.Rating.Hard, wrong: F.Rating.Again };

  const schedulers = new Map();
  const scheduler = (retention) => {
    if (!schedulers.has(retention)) schedulers.set(retention, F.fsrs(F.generatorParameters({ request_retention: retention })));
    return schedulers.get(retention);
  };

  // A card as stored (times as numbers), and back.
  const stored = (c) => ({
    due: c.due.getTime(), stability: c.stability, difficulty: c.difficulty, elapsed_days: c.elapsed_days,
    scheduled_days: c.scheduled_days, learning_steps: c.learning_steps, reps: c.reps, lapses: c.lapses, state: c.state,
    last_review: c.last_review ? c.last_review.getTime() : null,
  });
  const card = (s) => ({ ...s, due: new Date(s.due), last_review: s.last_review === null ? undefined : new Date(s.last_review) });
  P.isStoredCard = (c) => c === null || (!!c && typeof c === "object" &&
    ["due", "stability", "difficulty", "elapsed_days", "scheduled_days", "learning_steps", "reps", "lapses", "state"]
      .every((k) => typeof c[k] === "number" && Number.isFinite(c[k])) &&
    (c.last_review === null || typeof c.last_review === "number"));

  P.newItem = () => ({ card: null, due: 0, right: 0, wrong: 0 });

  // `answer`: "right", "almost" or "wrong"; an almost right answer counts
  // as right in the counts, as it is not failed.
  P.review = (item, answer, now, retention = P.RETENTION) => {
    const at = new Date(now);
    const next = scheduler(retention).next(item.card ? card(item.card) : F.createEmptyCard(at), at, GRADE[answer]).card;
    return {
      card: stored(next), due: next.due.getTime(),
      right: item.right + (answer === "wrong" ? 0 : 1), wrong: item.wrong + (answer === "wrong" ? 1 : 0),
    };
  };

  // An item the SM-2 scheduler of the previous version kept ({ n, ef,
  // interval, due, right, wrong }) as an FSRS item with the same due time
  // and counts. Its answers still in `answers` ({ ok, at }, oldest first)
  // are replayed through FSRS; when none are left, the card is seeded from
  // the SM-2 state: the interval as the stability, the easiness as the
  // difficulty (2.5, SM-2's start, as FSRS's middle 5; its floor 1.3 as 10),
  // every answer as a repetition. The counts of right and wrong are kept.
  P.fromSM2 = (old, answers, retention = P.RETENTION) => {
    let item = P.newItem();
    for (const a of answers) item = P.review(item, a.ok ? "right" : "wrong", a.at, retention);
    let c = item.card;
    if (!c && old.right + old.wrong > 0) {
      const review = old.n > 0;
      c = {
        due: old.due, stability: Math.max(old.interval, 1), elapsed_days: 0,
        difficulty: Math.min(10, Math.max(1, 5 + (2.5 - old.ef) * 5 / 1.2)),
        scheduled_days: review ? old.interval : 0, learning_steps: 0, reps: old.right + old.wrong, lapses: 0,
        state: review ? F.State.Review : F.State.Relearning,
        last_review: review ? old.due - old.interval * DAY : old.due - 60 * 1000,
      };
    }
    if (c) c = { ...c, due: old.due };
    return { card: c, due: old.due, right: old.right, wrong: old.wrong };
  };

  // The keys of the items due at `now`, most overdue first.
  P.dueItems = (items, now) => Object.keys(items)
    .filter((k) => items[k].due <= now)
    .sort((a, b) => items[a].due - items[b].due);
})();
