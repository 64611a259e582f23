// The numbers beside the canvas, for the lesson that follows the drawings:
// for the figure and the order on the screen, the figure's name, similarity
// dimension, laws and general terms, the order's row of the table (the exact
// values first, then the drawn ones), the notes and a chart of its growth.
// All of it is the figure's lesson document, built by the program's own
// lesson layer in the page (fractales_lesson_document) for the catalogue the
// page runs with, in the page's language, its numbers already written by the
// language's rules: this panel only lays it out. The panel is shown by a
// toggle, and the page remembers it.
import { storage, texts } from "./texts.js";

export const numbers = (() => {
  const kRemembered = "panel.numbers";
  const panel = document.getElementById("numbers");
  const toggle = document.getElementById("numbers-toggle");
  const what = document.getElementById("numbers-what");
  const body = document.querySelector("#numbers-table tbody");
  const growth = document.getElementById("numbers-growth");
  const warnings = document.getElementById("numbers-warnings");
  const notes = document.getElementById("numbers-notes");
  let ready = false;  // the program has its catalogue
  let lesson = null;
  const documents = new Map();  // by figure and language
  let shown = { figure: 0, order: 0, label: "" };

  const checks = new Map();  // the catalogue's warnings, by language

  // The measurement (measure.js), brought in when the panel first opens or
  // once the program first waits for a key (main.js), and told then what
  // it missed.
  let measure = null;
  let measureLoad = null;
  function loadMeasure() {
    measureLoad ??= import("./measure.js").then((loaded) => {
      measure = loaded.measure;
      if (ready) measure.lessonReady();
      measure.show(shown.figure, shown.order, shown.label);
    });
    return measureLoad;
  }

  // The lesson's numbers once the program has its catalogue, with the
  // catalogue's warnings in the page's language; null before.
  function lessonNumbers() {
    if (!ready) return null;
    if (!lesson) {
      const numbers = Module._fractales_lesson_numbers();
      if (!numbers) return null;
      lesson = JSON.parse(Module.UTF8ToString(numbers));
    }
    if (!checks.has(texts.language)) {
      const check = Module._fractales_lesson_check(texts.codes.indexOf(texts.language));
      if (!check) return null;
      checks.set(texts.language, JSON.parse(Module.UTF8ToString(check)));
    }
    return { ...lesson, warnings: checks.get(texts.language) };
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

  // A phrase of the document: its runs of text, exponents and indices as
  // <sup> and <sub>.
  function phraseNodes(phrase) {
    return phrase.runs.map((run) => {
      if (run.script === "base") return document.createTextNode(run.text);
      const element = document.createElement(run.script);
      element.textContent = run.text;
      return element;
    });
  }

  function row(heading, ...value) {
    const tr = document.createElement("tr");
    const th = document.createElement("th");
    th.scope = "row";
    th.textContent = heading;
    const td = document.createElement("td");
    td.append(...value);
    tr.append(th, td);
    return tr;
  }

  // The figure's document in the page's language, the answer key or the
  // students' blank sheet, asked for once.
  function lessonDocument(figure, blank = false) {
    if (!ready) return null;
    const key = `${figure}:${texts.language}:${blank}`;
    if (!documents.has(key)) {
      const json = Module._fractales_lesson_document(figure, texts.codes.indexOf(texts.language), blank ? 1 : 0);
      if (!json) return null;
      documents.set(key, JSON.parse(Module.UTF8ToString(json)));
    }
    return documents.get(key);
  }

  // The growth chart, made by the lesson in the program; parsed, not pasted.
  function showChart(lessonFigure) {
    if (!lessonFigure || !lessonFigure.chart_svg) {
      growth.replaceChildren();
      return;
    }
    const svg = new DOMParser().parseFromString(lessonFigure.chart_svg, "image/svg+xml").documentElement;
    growth.replaceChildren(document.importNode(svg, true));
  }

  // The figure's notes, first in the panel and folded under one line, so
  // that a projector's short screen reaches them without scrolling past the
  // numbers; open or folded as the class left them.
  function showNotes(list) {
    notes.hidden = list.length === 0;
    notes.querySelector("summary").textContent = texts.text("page.numbers.notes", { count: list.length });
    notes.querySelector("ul").replaceChildren(
      ...list.map((note) => {
        const li = document.createElement("li");
        li.textContent = note;
        return li;
      }),
    );
  }

  function render() {
    body.replaceChildren();
    const numbers = panel.hidden ? null : lessonNumbers();
    showWarnings(numbers);
    const known = numbers && numbers.table.figures.some((f) => f.figure === shown.figure);
    const lessonFigure = known && shown.label !== texts.text("name.gallery") ? lessonDocument(shown.figure) : null;
    if (!lessonFigure) {
      what.textContent = texts.text("page.numbers.choose");
      showChart(null);
      showNotes([]);
      return;
    }
    showChart(lessonFigure);
    showNotes(lessonFigure.notes);
    const prompt = shown.label === texts.text("name.prompt", { figure: lessonFigure.figure });
    const order = prompt ? undefined : lessonFigure.rows.find((r) => r.order === shown.order);
    what.textContent = order
      ? texts.text("name.order", { figure: lessonFigure.figure, order: order.order })
      : texts.text("page.numbers.figure", { figure: lessonFigure.figure });
    body.append(row(texts.text("page.numbers.name"), lessonFigure.name));
    for (const law of lessonFigure.laws) body.append(row(law.label, ...phraseNodes(law.statement)));
    if (!order) return;
    lessonFigure.columns.forEach((column, i) => {
      if (column.key === "order") return;
      const cell = order.cells[i];
      const heading = column.heading.replaceAll("\n", " ");
      body.append(row(heading, cell === "-" || !column.unit ? cell : `${cell} ${column.unit}`));
    });
  }

  function setOpen(open) {
    if (open) loadMeasure();
    panel.hidden = !open;
    render();
    toggle.setAttribute("aria-pressed", String(open));
    storage.set(kRemembered, open ? "open" : "closed");
  }

  setOpen(storage.get(kRemembered) === "open");
  toggle.addEventListener("click", () => setOpen(panel.hidden));

  return {
    // The figure on the screen now (0: none), and its lesson document.
    figure: () => shown.figure,
    lessonDocument,
    loadMeasure,
    // The figure and order drawn at full size now (order 0: none), and the
    // canvas's name, which tells the screen.
    show(figure, order, label) {
      shown = { figure, order, label };
      render();
      measure?.show(figure, order, label);
    },
    // The program has its catalogue: the numbers can be asked for.
    lessonReady() {
      ready = true;
      render();
      measure?.lessonReady();
    },
    relabel(label) {
      if (label === shown.label) return;
      shown = { ...shown, label };
      render();
      measure?.show(shown.figure, shown.order, label);
    },
  };
})();
