// The paradigm: the 13 × 13 grid of the builder's stem and prefix, agents
// down and patients across in their person groups; choosing a cell chooses
// its agent and patient, and arrow keys move between cells. Its cells and
// header cells are also the printed sheets' (P.cellOf, P.headerCell).
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});
  let ui = null;
  let grid = null;
  const cells = []; // [agent][patient] -> button
  // A header cell of `text` added to `row`, with its scope and class when given.
  P.headerCell = (row, text, scope, className) => {
    const th = document.createElement("th");
    if (scope) th.scope = scope;
    if (className) th.className = className;
    th.textContent = text;
    row.appendChild(th);
    return th;
  };
  function makeGrid() {
    const head = grid.createTHead();
    const top = head.insertRow();
    const corner = document.createElement("td");
    corner.colSpan = 2;
    corner.className = "corner";
    corner.innerHTML = "agent \u2193<br>patient \u2192";
    top.appendChild(corner);
    for (const g of ui.groups) {
      const th = P.headerCell(top, g.name, "colgroup", "group");
      th.colSpan = g.to - g.from;
    }
    const names = head.insertRow();
    names.insertCell();
    // Above the agents, held where they are held: the patients scroll
    // under it sideways, and the agents under it downwards.
    names.insertCell().className = "held";
    for (const a of ui.argumentsMenu) P.headerCell(names, a, "col");
    for (const g of ui.groups) {
      const body = grid.createTBody();
      for (let i = g.from; i < g.to; i++) {
        const row = body.insertRow();
        if (i === g.from) P.headerCell(row, g.name, "rowgroup", "group").rowSpan = g.to - g.from;
        P.headerCell(row, ui.argumentsMenu[i], "row", "agent");
        cells[i] = [];
        for (let j = 0; j < ui.argumentsMenu.length; j++) {
          const button = document.createElement("button");
          button.type = "button";
          button.tabIndex = -1;
          button.dataset.agent = i;
          button.dataset.patient = j;
          row.insertCell().appendChild(button);
          cells[i][j] = button;
        }
      }
    }
    grid.addEventListener("click", (e) => {
      const cell = e.target.closest("button");
      if (!cell) return;
      ui.agent.selectedIndex = Number(cell.dataset.agent);
      ui.patient.selectedIndex = Number(cell.dataset.patient);
      ui.changed();
    });
    grid.addEventListener("keydown", (e) => {
      const cell = e.target.closest("button");
      if (!cell) return;
      let i = Number(cell.dataset.agent);
      let j = Number(cell.dataset.patient);
      const n = ui.argumentsMenu.length;
      if (e.key === "ArrowRight") j = Math.min(n - 1, j + 1);
      else if (e.key === "ArrowLeft") j = Math.max(0, j - 1);
      else if (e.key === "ArrowDown") i = Math.min(n - 1, i + 1);
      else if (e.key === "ArrowUp") i = Math.max(0, i - 1);
      else if (e.key === "Home") j = 0;
      else if (e.key === "End") j = n - 1;
      else return;
      e.preventDefault();
      cell.tabIndex = -1;
      cells[i][j].tabIndex = 0;
      cells[i][j].focus();
    });
  }

  // What a cell shows: the form, "·" where the persons make no pairing and
  // "–" where this stem has no form.
  // The library's cell, its mark as the command line's grid prints it.
  P.cellOf = (s, i, j, x) => {
    const c = tarnel.paradigmCell(s, x, i, j);
    if (c.kind === "form") return { text: c.text, mark: c.text, kind: "form" };
    if (c.kind === "no pairing") return { text: "no pairing", mark: c.text, kind: "pair" };
    if (c.kind === "no form") return { text: "no form", mark: c.text, kind: "none" };
    return { text: "no stem", mark: "", kind: "none" };
  };
  function paradigmTitle() {
    const s = ui.stem.value === "" ? "(no stem)" : ui.cut(ui.stem.value);
    return "Paradigm of " + s + (ui.prefix.value === "" ? "" : " with prefix " + ui.prefix.value);
  }
  function paintGrid() {
    if (!ui.isReady() || cells.length === 0) return;
    document.getElementById("paradigm-title").textContent = paradigmTitle();
    const tooLong = ui.stem.value.length > ui.MAX_GRID_STEM;
    const note = document.getElementById("grid-note");
    note.hidden = !tooLong;
    note.textContent = tooLong ? `The paradigm is shown for stems of up to ${ui.MAX_GRID_STEM} characters; this one has ${ui.stem.value.length}. The form above is still built.` : "";
    grid.hidden = tooLong;
    if (tooLong) return;
    const a = ui.agent.selectedIndex;
    const p = ui.patient.selectedIndex;
    for (let i = 0; i < ui.argumentsMenu.length; i++) {
      for (let j = 0; j < ui.argumentsMenu.length; j++) {
        const c = P.cellOf(ui.stem.value, i, j, ui.prefix.value);
        const button = cells[i][j];
        button.textContent = c.mark;
        button.className = c.kind;
        button.setAttribute("aria-label", `${ui.argumentsMenu[i]} on ${ui.argumentsMenu[j]}: ${c.text}`);
        const current = i === a && j === p;
        if (current) button.setAttribute("aria-current", "true");
        else button.removeAttribute("aria-current");
        button.tabIndex = current ? 0 : -1;
      }
    }
  }

  P.paradigm = {
    init(u) {
      ui = u;
      grid = document.getElementById("grid");
    },
    make: makeGrid,
    paint: paintGrid,
  };
})();
