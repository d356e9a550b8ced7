// The progress view: for each pairing of agent and patient practised, the
// right answers of those asked, from every item the store keeps (both drills,
// every stem and prefix), in a table of the pairings practised so far.
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  // Right and asked per pairing, over every item kept.
  P.showProgress = (ui) => {
    const box = document.getElementById("progress");
    box.textContent = "";
    const tally = new Map();
    const agents = new Set();
    const patients = new Set();
    for (const [k, item] of Object.entries(ui.store().items)) {
      let d;
      try { d = JSON.parse(k); } catch { continue; }
      const key = d[2] + "," + d[3];
      const t = tally.get(key) || { right: 0, asked: 0 };
      t.right += item.right;
      t.asked += item.right + item.wrong;
      tally.set(key, t);
      agents.add(d[2]);
      patients.add(d[3]);
    }
    if (!tally.size) {
      const p = document.createElement("p");
      p.textContent = "Nothing practised yet.";
      box.appendChild(p);
      return;
    }
    const rows = [...agents].sort((a, b) => a - b);
    const cols = [...patients].sort((a, b) => a - b);
    const t = document.createElement("table");
    t.className = "grid progress-grid";
    t.setAttribute("aria-labelledby", "progress-title");
    const note = document.createElement("p");
    note.className = "note";
    note.textContent = "Right answers of those asked, agents down, patients across.";
    box.appendChild(note);
    const head = t.createTHead().insertRow();
    const corner = document.createElement("td");
    head.appendChild(corner);
    for (const j of cols) ui.headerCell(head, ui.argumentsMenu[j], "col");
    const body = t.createTBody();
    for (const i of rows) {
      const row = body.insertRow();
      ui.headerCell(row, ui.argumentsMenu[i], "row", "agent");
      for (const j of cols) {
        const c = tally.get(i + "," + j);
        const td = row.insertCell();
        if (c) {
          td.textContent = `${c.right}/${c.asked}`;
          td.className = c.right === c.asked ? "all-right" : c.right * 2 >= c.asked ? "some-right" : "mostly-wrong";
        }
      }
    }
    box.appendChild(t);
  };
})();
