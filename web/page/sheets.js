// Printed sheets: a worksheet (every form) or a practice sheet (the forms'
// cells left empty to write in, the answer key on a page of its own), for
// one or several stems and all cells or a chosen subset of agents and
// patients. Only the sheet goes to paper (page.css, @media print).
"use strict";
(() => {
  const P = globalThis.tarnelPage || (globalThis.tarnelPage = {});

  // One stem's table: the person groups kept as header rows and columns.
  function table(ui, stem, prefix, rows, columns, blank) {
    const t = document.createElement("table");
    const head = t.createTHead();
    const top = head.insertRow();
    const corner = document.createElement("td");
    corner.colSpan = 2;
    corner.rowSpan = 2;
    corner.append("agent \u2193", document.createElement("br"), "patient \u2192");
    top.appendChild(corner);
    for (const g of ui.groups) {
      const n = columns.filter((j) => j >= g.from && j < g.to).length;
      if (n) ui.headerCell(top, g.name, "colgroup", "group").colSpan = n;
    }
    const names = head.insertRow();
    for (const j of columns) ui.headerCell(names, ui.argumentsMenu[j], "col");
    for (const g of ui.groups) {
      const mine = rows.filter((i) => i >= g.from && i < g.to);
      if (!mine.length) continue;
      const body = t.createTBody();
      mine.forEach((i, k) => {
        const row = body.insertRow();
        if (k === 0) ui.headerCell(row, g.name, "rowgroup", "group").rowSpan = mine.length;
        ui.headerCell(row, ui.argumentsMenu[i], "row");
        for (const j of columns) {
          const c = ui.cellOf(stem, i, j, prefix);
          const td = row.insertCell();
          td.textContent = blank && c.kind === "form" ? "" : c.mark;
          if (blank && c.kind === "form") td.className = "write";
        }
      });
    }
    return t;
  }

  function stemBlock(ui, stem, prefix, rows, columns, blank, heading) {
    const block = document.createElement("section");
    block.className = "sheet-stem";
    const h = document.createElement("h2");
    const meaning = ui.meanings().get(stem);
    h.textContent = `${heading}${stem}${meaning ? " \u2018" + meaning + "\u2019" : ""}, prefix ${prefix || "none"}`;
    block.append(h, table(ui, stem, prefix, rows, columns, blank));
    return block;
  }

  // The stems of the sheet: the field's (separated by commas or spaces), or
  // the builder's stem.
  P.sheetStems = (text, fallback) => {
    const stems = text.split(/[\s,]+/).filter((s) => s !== "");
    return stems.length ? Array.from(new Set(stems)) : [fallback];
  };

  P.makeSheet = (ui, practice) => {
    const area = document.getElementById("print-area");
    area.textContent = "";
    const stems = P.sheetStems(document.getElementById("sheet-stems").value, ui.stem.value || "");
    const prefix = ui.prefix.value;
    const all = ui.argumentsMenu.map((_, i) => i);
    const subset = document.getElementById("sheet-subset").checked;
    const rows = subset && ui.settings().agents.length ? ui.settings().agents : all;
    const columns = subset && ui.settings().patients.length ? ui.settings().patients : all;
    const title = document.createElement("h1");
    title.textContent = (practice ? "Practice: " : "") + "Tarnel verb forms of " +
      (stems.length === 1 ? "the stem " + (stems[0] || "(none)") : "the stems " + stems.join(", ")) + ", prefix " + (prefix || "none");
    const line = document.createElement("p");
    line.className = "name-line";
    line.textContent = "Name: ______________________________   Date: ______________";
    const note = document.createElement("p");
    note.textContent = practice
      ? "Write the form in every empty cell. Agents down, patients across. \u00B7 these persons make no pairing; \u2013 no form for this stem."
      : "Agents down, patients across. \u00B7 these persons make no pairing; \u2013 no form for this stem.";
    area.append(title, line, note);
    for (const s of stems) area.appendChild(stemBlock(ui, s, prefix, rows, columns, practice, practice ? "Stem " : "Stem "));
    if (practice) {
      const key = document.createElement("section");
      key.className = "key";
      const h = document.createElement("h1");
      h.textContent = "Answer key";
      key.appendChild(h);
      for (const s of stems) key.appendChild(stemBlock(ui, s, prefix, rows, columns, false, "Answer key: "));
      area.appendChild(key);
    }
    window.print();
  };
})();
