// The readings of a form as the page lists them: the library groups them
// (one reading with all the listed stems it holds, its gloss by the stem's
// meaning), and the page only words the line above them and each reading.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  // The line above the list: how many readings, and of what.
  P.readingsHeading = (form, count, withList) => count === 0
    ? form + ": no reading" + (withList ? " with a stem of the list" : "")
    : form + ": " + count + (count === 1 ? " reading" : " readings");

  // One reading in words, as tarnel-forms writes it under the morphs.
  P.readingWho = (r) => `stem ${r.stemsText}, agent ${r.agentText}, patient ${r.patientText}, prefix ${r.prefixText}`;
})();
