// Spaced review with SM-2 (P. A. Wozniak's SuperMemo 2 algorithm, 1990):
// each item keeps a repetition count, an easiness factor and an interval in
// days; a right answer lengthens the interval, a wrong one starts it again.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  const DAY = 24 * 60 * 60 * 1000;

  P.newItem = () => ({ n: 0, ef: 2.5, interval: 0, due: 0, right: 0, wrong: 0 });

  // `quality` on SM-2's scale 0..5: 5 right, 2 wrong but close, 1 wrong.
  P.review = (item, quality, now) => {
    const next = { ...item };
    if (quality >= 3) {
      next.interval = item.n === 0 ? 1 : item.n === 1 ? 6 : Math.round(item.interval * item.ef);
      next.n = item.n + 1;
      next.right = item.right + 1;
    } else {
      next.n = 0;
      next.interval = 1;
      next.wrong = item.wrong + 1;
    }
    const q = 5 - quality;
    next.ef = Math.max(1.3, item.ef + 0.1 - q * (0.08 + q * 0.02));
    // A wrong item comes back in this session, after a few others.
    next.due = quality >= 3 ? now + next.interval * DAY : now + 60 * 1000;
    return next;
  };

  // The keys of the items due at `now`, most overdue first.
  P.dueItems = (items, now) => Object.keys(items)
    .filter((k) => items[k].due <= now)
    .sort((a, b) => items[a].due - items[b].due);
})();
