// The numbers beside the canvas, for the lesson that follows the drawings:
// for the figure and the order on the screen, the segments, the length of
// one segment, the perimeter, the area and how they grew from the order
// before, drawn and exact, and the figure's name, similarity dimension, laws
// and a chart of its growth, in the page's language.
// They are the numbers of `fractales render --table`, worked out by the
// program's own lesson layer in the page (fractales_lesson_numbers) for the
// catalogue the page runs with, the user's own too, headings included; the
// panel is shown by a toggle, and the page remembers it.
"use strict";

window.fractalesNumbers = (() => {
  const kRemembered = "fractales.numbers";
  const panel = document.getElementById("numbers");
  const toggle = document.getElementById("numbers-toggle");
  const what = document.getElementById("numbers-what");
  const body = document.querySelector("#numbers-table tbody");
  // The digits each column is shown with; the headings come with the numbers.
  const kShown = {
    segments: (v) => String(v),
    segment_length: (v) => format(v, 3),
    perimeter: (v) => format(v, 2),
    area: (v) => format(v, 1),
    perimeter_ratio: (v) => format(v, 4),
    area_ratio: (v) => format(v, 4),
    exact_segment_length: (v) => format(v, 4),
    exact_perimeter: (v) => format(v, 2),
    exact_area: (v) => format(v, 1),
  };
  const growth = document.getElementById("numbers-growth");
  const warnings = document.getElementById("numbers-warnings");
  const texts = window.fractalesTexts;
  let ready = false;  // the program has its catalogue
  let lesson = null;
  let shown = { figure: 0, order: 0, label: "" };

  function format(value, digits) {
    if (value === null || value === undefined) return "–";
    return Number(value.toFixed(digits)).toString();
  }

  // The lesson's numbers once the program has its catalogue; null before.
  function lessonNumbers() {
    if (lesson || !ready) return lesson;
    const numbers = Module._fractales_lesson_numbers();
    const check = Module._fractales_lesson_check();
    if (!numbers || !check) return null;
    lesson = { ...JSON.parse(Module.UTF8ToString(numbers)), warnings: JSON.parse(Module.UTF8ToString(check)) };
    return lesson;
  }

  // What `fractales catalogue --check` says of the figures, if anything.
  function showWarnings(numbers) {
    const items = (numbers ? numbers.warnings : []).map((warning) => {
      const li = document.createElement("li");
      li.textContent = warning;
      return li;
    });
    warnings.replaceChildren(...items);
    warnings.hidden = items.length === 0;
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

  // An order's number by its column: the exact ones are inside "exact".
  function valueOf(order, key) {
    if (!key.startsWith("exact_")) return order[key];
    return order.exact ? order.exact[key.slice("exact_".length)] : null;
  }

  // The laws of the figure, as the table has them.
  function laws(figure) {
    const factor = figure.perimeter_factor;
    const perimeter = factor.fraction ? `${factor.fraction} (${format(factor.value, 4)})` : format(factor.value, 4);
    const limit = figure.area_limit;
    const area = !limit
      ? "A → ∞"
      : `A → ${format(limit.value, 1)} = ${limit.of_order_1 ?? format(limit.of_order_1_value, 4)} · A1`;
    const terms = [figure.terms.segments, figure.terms.perimeter, figure.terms.area].filter(Boolean).join(";  ");
    return [
      [texts.text("page.numbers.perimeter-factor"), `× ${perimeter}`],
      [texts.text("page.numbers.area-limit"), area],
      [texts.text("page.numbers.terms"), terms],
    ];
  }

  // The growth chart, made by the lesson in the program; parsed, not pasted.
  function showChart(figure) {
    const chart = figure ? Module._fractales_lesson_chart(figure.figure, texts.codes.indexOf(texts.language)) : 0;
    if (!chart) {
      growth.replaceChildren();
      return;
    }
    const svg = new DOMParser().parseFromString(Module.UTF8ToString(chart), "image/svg+xml").documentElement;
    growth.replaceChildren(document.importNode(svg, true));
  }

  function render() {
    body.replaceChildren();
    const numbers = panel.hidden ? null : lessonNumbers();
    showWarnings(numbers);
    const figure = numbers && numbers.table.figures.find((f) => f.figure === shown.figure);
    if (!figure || shown.label === texts.text("name.gallery")) {
      what.textContent = texts.text("page.numbers.choose");
      showChart(null);
      return;
    }
    showChart(figure);
    const dimension = `${figure.dimension.formula} = ${format(figure.dimension.value, 4)}`;
    const prompt = shown.label === texts.text("name.prompt", { figure: figure.figure });
    const order = prompt ? undefined : figure.orders.find((o) => o.order === shown.order);
    what.textContent = order
      ? texts.text("name.order", { figure: figure.figure, order: order.order })
      : texts.text("page.numbers.figure", { figure: figure.figure });
    body.append(row(texts.text("page.numbers.name"), figure.name[texts.language] ?? figure.name.es));
    body.append(row(texts.text("page.numbers.dimension"), dimension));
    for (const [heading, value] of laws(figure)) body.append(row(heading, value));
    if (!order) return;
    for (const column of numbers.columns) {
      const show = kShown[column.key];
      if (show) body.append(row(column[texts.language] ?? column.es, show(valueOf(order, column.key))));
    }
    for (const note of figure.notes) body.append(row(texts.text("page.numbers.note"), note));
  }

  function setOpen(open) {
    panel.hidden = !open;
    render();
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

  return {
    // The figure and order drawn at full size now (order 0: none), and the
    // canvas's name, which tells the screen.
    show(figure, order, label) {
      shown = { figure, order, label };
      render();
      if (window.fractalesMeasure) window.fractalesMeasure.show(figure, order, label);
    },
    // The program has its catalogue: the numbers can be asked for.
    lessonReady() {
      ready = true;
      render();
      if (window.fractalesMeasure) window.fractalesMeasure.lessonReady();
    },
    relabel(label) {
      if (label === shown.label) return;
      shown = { ...shown, label };
      render();
      if (window.fractalesMeasure) window.fractalesMeasure.show(shown.figure, shown.order, label);
    },
  };
})();
