// The worksheet printed from the page: #print lays out the lesson document of
// the figure on the screen (the answer key or the students' blank sheet, as
// the choice beside the button says) in #print-view, the same document as the
// command line's PDF sheet, its orders drawn as inline SVG at one scale, then
// asks the browser to print. The print style sheet (page.css) shows only the
// view, black on white, on one page of the paper chosen (@page).
import { numbers } from "./numbers.js";

export const print = (() => {
  const choice = document.getElementById("print-choice");
  const paper = document.getElementById("print-paper");
  const view = document.getElementById("print-view");
  const pageSize = document.getElementById("print-page-size");
  const kSvg = "http://www.w3.org/2000/svg";

  function element(tag, className, text) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text !== undefined) made.textContent = text;
    return made;
  }

  // A phrase of the document, its exponents and indices as <sup> and <sub>.
  function phrase(tag, className, runs, before = "") {
    const made = element(tag, className);
    if (before) made.append(before);
    for (const run of runs) {
      if (run.script === "base") {
        made.append(run.text);
      } else {
        made.append(element(run.script, "", run.text));
      }
    }
    return made;
  }

  function svg(viewBox, label) {
    const drawing = document.createElementNS(kSvg, "svg");
    drawing.setAttribute("viewBox", viewBox);
    drawing.setAttribute("role", "img");
    drawing.setAttribute("aria-label", label);
    return drawing;
  }

  function polyline(points, width) {
    const line = document.createElementNS(kSvg, "polyline");
    line.setAttribute("points", points);
    line.setAttribute("fill", "none");
    line.setAttribute("stroke", "#000");
    line.setAttribute("stroke-linejoin", "round");
    line.setAttribute("stroke-width", String(width));
    return line;
  }

  function table(lesson) {
    const made = element("table", "print-table");
    const head = made.createTHead().insertRow();
    for (const column of lesson.columns) {
      const th = element("th", "", column.heading.replaceAll("\n", " "));
      if (column.unit) th.append(element("br"), `(${column.unit})`);
      head.append(th);
    }
    const body = made.createTBody();
    for (const row of lesson.rows) {
      const tr = body.insertRow();
      for (const cell of row.cells) tr.insertCell().textContent = cell === "-" ? "" : cell;
    }
    return made;
  }

  // One copy of the base model, as the document has it: its outside up.
  function baseModel(lesson) {
    const box = element("figure", "print-model");
    box.append(element("figcaption", "", lesson.base_model_label));
    const points = lesson.base_model;
    if (points.length < 2) return box;
    const xs = points.map((p) => p[0]), ys = points.map((p) => p[1]);
    const left = Math.min(...xs), right = Math.max(...xs), top = Math.min(...ys), bottom = Math.max(...ys);
    const margin = Math.max(right - left, bottom - top) * 0.1 + 1e-9;
    const drawing = svg(`${left - margin} ${top - margin} ${right - left + 2 * margin} ${bottom - top + 2 * margin}`,
      lesson.base_model_label);
    drawing.append(polyline(points.map((p) => `${p[0]},${p[1]}`).join(" "), (right - left) / 80));
    box.append(drawing);
    return box;
  }

  // Every order at one scale, as on the screen, each in its box.
  function orders(lesson, walks) {
    const grid = element("div", "print-orders");
    const [left, top, right, bottom] = walks.bounds;
    const margin = Math.max(right - left, bottom - top) * 0.04;
    const viewBox = `${left - margin} ${top - margin} ${right - left + 2 * margin} ${bottom - top + 2 * margin}`;
    for (const walk of walks.orders) {
      const label = lesson.order_titles[lesson.orders.indexOf(walk.order)] ?? String(walk.order);
      const box = element("figure", "print-order");
      const drawing = svg(viewBox, label);
      drawing.append(polyline(walk.points, Math.max(right - left, bottom - top) / 300));
      box.append(drawing, element("figcaption", "", label));
      grid.append(box);
    }
    return grid;
  }

  function layOut(lesson, walks) {
    const top = element("div", "print-top");
    top.append(element("strong", "", lesson.heading), element("span", "", `${lesson.student_name} ____________________`));
    const parts = [top, element("h1", "", lesson.title), element("p", "", lesson.description)];
    for (const law of lesson.laws) parts.push(phrase("p", "print-law", law.line.runs));
    parts.push(table(lesson), element("p", "print-small", lesson.units));
    for (const note of lesson.note_lines) parts.push(element("p", "print-small", note));
    const pictures = element("div", "print-pictures");
    pictures.append(baseModel(lesson));
    // The growth chart, and the log-log chart of the measured boxes.
    for (const markup of [lesson.chart_svg, lesson.dimension_chart_svg]) {
      if (!markup) continue;
      const chart = new DOMParser().parseFromString(markup, "image/svg+xml").documentElement;
      chart.removeAttribute("id");
      const box = element("figure", "print-chart");
      box.append(document.importNode(chart, true));
      pictures.append(box);
    }
    parts.push(pictures, orders(lesson, walks));
    const questions = element("section", "print-questions");
    questions.append(element("h2", "", lesson.questions_heading));
    for (const question of lesson.questions) {
      questions.append(element("p", "print-question", question.question));
      for (const line of question.answer) questions.append(phrase("p", "print-answer", line.runs, "→ "));
    }
    parts.push(questions);
    view.replaceChildren(...parts);
  }

  // Lays out the sheet of the figure on the screen (figure 1 in the gallery);
  // false while the program has no catalogue yet.
  function prepare() {
    const figure = numbers.figure() || 1;
    const lesson = numbers.lessonDocument(figure, choice.value === "blank");
    const walks = lesson && Module._fractales_lesson_walks(figure);
    if (!lesson || !walks) return false;
    layOut(lesson, JSON.parse(Module.UTF8ToString(walks)));
    view.lang = lesson.language;
    pageSize.textContent = `@page { size: ${paper.value}; margin: 10mm; }`;
    return true;
  }

  return {
    prepare,
    // #print, pressed (main.js listens to it, loading this module first if need be).
    printSheet() {
      if (prepare()) window.print();
    },
  };
})();
