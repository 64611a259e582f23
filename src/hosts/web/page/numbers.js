// The numbers beside the canvas, for the lesson that follows the drawings:
// for the figure and the order on the screen, the segments, the length of
// one segment, the perimeter, the area and how they grew from the order
// before, and the figure's similarity dimension, in Spanish and English.
// They are the numbers of `fractales render --table`, made with the page by
// the native build (numbers.json); the panel is shown by a toggle, and the
// page remembers it.
"use strict";

window.fractalesNumbers = (() => {
  const kRemembered = "fractales.numbers";
  const panel = document.getElementById("numbers");
  const toggle = document.getElementById("numbers-toggle");
  const what = document.getElementById("numbers-what");
  const body = document.querySelector("#numbers-table tbody");
  const kRows = [
    ["segments", "Segmentos", "Segments", (v) => String(v)],
    ["segment_length", "Longitud de un segmento", "Length of a segment", (v) => format(v, 3)],
    ["perimeter", "Perímetro", "Perimeter", (v) => format(v, 2)],
    ["area", "Área", "Area", (v) => format(v, 1)],
    ["perimeter_ratio", "Perímetro / anterior", "Perimeter / previous", (v) => format(v, 4)],
    ["area_ratio", "Área / anterior", "Area / previous", (v) => format(v, 4)],
  ];
  let figures = null;
  let shown = { figure: 0, order: 0, label: "" };

  function format(value, digits) {
    if (value === null || value === undefined) return "–";
    return Number(value.toFixed(digits)).toString();
  }

  // A catalogue file of the user's own has figures the built-in numbers are not of.
  function ownCatalogue() {
    const picked = window.fractalesCatalogue && window.fractalesCatalogue.picked();
    const query = new URLSearchParams(location.search);
    return Boolean(picked) || query.has("catalogue") || query.has("figure");
  }

  function row(heading, value) {
    const tr = document.createElement("tr");
    const th = document.createElement("th");
    th.scope = "row";
    th.textContent = heading;
    const td = document.createElement("td");
    td.textContent = value;
    tr.append(th, td);
    return tr;
  }

  function render() {
    body.replaceChildren();
    if (ownCatalogue()) {
      what.textContent = "Los números son los de las figuras originales. The numbers are those of the built-in figures.";
      return;
    }
    const figure = figures && figures.find((f) => f.figure === shown.figure);
    if (!figure || shown.label.startsWith("Galería")) {
      what.textContent = "Elige una figura para ver sus números. Choose a figure to see its numbers.";
      return;
    }
    const dimension = `${figure.dimension.formula} = ${format(figure.dimension.value, 4)}`;
    const order = shown.label.includes("elige") ? undefined : figure.orders.find((o) => o.order === shown.order);
    what.textContent = order
      ? `Figura ${figure.figure}, orden ${order.order} · Figure ${figure.figure}, order ${order.order}`
      : `Figura ${figure.figure} · Figure ${figure.figure}`;
    body.append(row("Dimensión de semejanza · Similarity dimension", dimension));
    if (!order) return;
    for (const [key, spanish, english, show] of kRows) body.append(row(`${spanish} · ${english}`, show(order[key])));
  }

  function setOpen(open) {
    panel.hidden = !open;
    toggle.setAttribute("aria-pressed", String(open));
    try {
      localStorage.setItem(kRemembered, open ? "open" : "closed");
    } catch {
      // Storage may be off (a private window); the panel still works.
    }
  }

  let remembered = null;
  try {
    remembered = localStorage.getItem(kRemembered);
  } catch {
    remembered = null;
  }
  setOpen(remembered === "open");
  toggle.addEventListener("click", () => setOpen(panel.hidden));
  fetch("numbers.json")
    .then((response) => (response.ok ? response.json() : null))
    .then((json) => {
      figures = json && json.figures;
      render();
    })
    .catch(() => {});
  render();

  return {
    // The figure and order drawn at full size now (order 0: none), and the
    // canvas's name, which tells the screen.
    show(figure, order, label) {
      shown = { figure, order, label };
      render();
    },
    relabel(label) {
      if (label === shown.label) return;
      shown = { ...shown, label };
      render();
    },
  };
})();
