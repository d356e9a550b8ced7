// The readings of a form as the page lists them. With a stem list the
// engine gives one reading per stem; readings that differ only by their stem
// are put together as {a,b} with STEM in the gloss, as tarnel-forms does.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  P.groupReadings = (readings, withList) => {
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
  };

  // The line above the list: how many readings, and of what.
  P.readingsHeading = (form, count, withList) => count === 0
    ? form + ": no reading" + (withList ? " with a stem of the list" : "")
    : form + ": " + count + (count === 1 ? " reading" : " readings");

  // One reading in words, the stem glossed by its meaning when it has one.
  P.readingWho = (r, meanings) => {
    const stems = r.stems.map((s) => (meanings && meanings.get(s) ? `${s} \u2018${meanings.get(s)}\u2019` : s));
    const stemText = stems.length > 1 ? "{" + stems.join(",") + "}" : stems[0];
    return `stem ${stemText}, agent ${r.agentText}, patient ${r.patientText}, prefix ${r.prefixText}`;
  };
})();
