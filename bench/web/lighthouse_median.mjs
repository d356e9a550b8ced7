// Prints each Lighthouse category's median score of the runs given, with
// the audits that lost points in the median run of each category.
import { readFileSync } from "node:fs";

const runs = process.argv.slice(2).map((f) => JSON.parse(readFileSync(f, "utf8")));
console.log(`Lighthouse ${runs[0].lighthouseVersion}, ${runs[0].configSettings.formFactor}, median of ${runs.length} runs:`);
for (const id of ["performance", "accessibility", "best-practices", "seo"]) {
  const scored = runs.map((r) => ({ r, score: Math.round(r.categories[id].score * 100) })).sort((a, b) => a.score - b.score);
  const mid = scored[Math.floor(scored.length / 2)];
  const lost = mid.r.categories[id].auditRefs
    .filter((ref) => ref.weight > 0 && mid.r.audits[ref.id].score !== null && mid.r.audits[ref.id].score < 1)
    .map((ref) => `${ref.id} ${mid.r.audits[ref.id].displayValue || mid.r.audits[ref.id].score}`);
  console.log(`  ${mid.r.categories[id].title}: ${mid.score} (runs: ${scored.map((s) => s.score).join(", ")})${lost.length ? "; below full: " + lost.join("; ") : ""}`);
}
const metric = (id) => runs.map((r) => r.audits[id].numericValue).sort((a, b) => a - b)[1];
console.log(`  median FCP ${metric("first-contentful-paint").toFixed(0)} ms, LCP ${metric("largest-contentful-paint").toFixed(0)} ms, TBT ${metric("total-blocking-time").toFixed(0)} ms, CLS ${metric("cumulative-layout-shift").toFixed(3)}`);
