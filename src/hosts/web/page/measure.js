// Measure: box counting over the picture on the canvas, for the order on
// the screen, as a class does it on paper. "Medir" lays the grid over the
// picture with the occupied boxes shaded; the size chooser steps through
// the box sides, largest first, and #measure-count shows the count; the
// log-log chart (#dimension-chart) fills in with each size gone through and,
// once all are, shows the fitted slope against log N / log S. A picture of
// one's own can be loaded and counted the same way.
// The boxes are the lesson's (fractales_lesson_measure, worked out in the
// page by the program's own lesson layer): asked for once an order and kept,
// so a change of size only draws.
import { limits } from "./limits.js";
import { texts } from "./texts.js";

// The measurement's controls, at the end of the numbers' panel: made when
// this module comes in (numbers.js brings it in when the panel first opens,
// or once the program first waits for a key), so that the page's first load
// has none of them.
const kControls = `
  <h3 id="measure-title" data-text="page.measure.title"></h3>
  <div class="measure-controls">
    <button type="button" id="measure" aria-pressed="false" aria-controls="measure-grid"
      data-text="page.measure"></button>
    <label for="measure-size" data-text="page.measure.size"></label>
    <select id="measure-size" disabled></select>
    <output id="measure-count" for="measure-size" aria-live="polite"></output>
    <label class="file-button"><span data-text="page.measure.load"></span><input id="measure-image"
      type="file" accept="image/*"></label>
  </div>
  <p id="measure-what" aria-live="polite"></p>
  <div id="measure-chart"></div>
`;

export const measure = (() => {
  const box = document.createElement("div");
  box.id = "measure-box";
  box.setAttribute("role", "group");
  box.setAttribute("aria-labelledby", "measure-title");
  box.innerHTML = kControls;
  texts.apply(box);
  document.getElementById("numbers").append(box);
  const kWidth = limits.screenWidth;
  const kHeight = limits.screenHeight;
  // The largest picture side measured; a larger one is made smaller first.
  const kLargestSide = 1024;
  const button = document.getElementById("measure");
  const chooser = document.getElementById("measure-size");
  const count = document.getElementById("measure-count");
  const what = document.getElementById("measure-what");
  const chartBox = document.getElementById("measure-chart");
  const grid = document.getElementById("measure-grid");
  const input = document.getElementById("measure-image");
  const context = grid.getContext("2d");
  const language = () => texts.codes.indexOf(texts.language);
  let ready = false;
  let on = false;
  let shown = { figure: 0, order: 0, label: "" };
  let answer = null;     // the lesson's boxes for `measured`
  let measured = "";     // which order or picture they are of
  let picture = null;    // a picture of one's own: { name, image }
  let reached = 0;       // sizes gone through so far

  function orderShown() {
    const { figure, order, label } = shown;
    if (!figure || !order) return false;
    return label !== texts.text("name.gallery") && label !== texts.text("name.prompt", { figure });
  }

  function ask() {
    if (picture) return picture.answer;
    const key = `${shown.figure}:${shown.order}`;
    if (measured !== key) {
      const json = Module._fractales_lesson_measure(shown.figure, shown.order, language());
      answer = json ? JSON.parse(Module.UTF8ToString(json)) : null;
      measured = key;
      reached = answer && answer.sizes.length ? 1 : 0;
      fillChooser();
    }
    return answer;
  }

  function fillChooser() {
    const sizes = answer && !answer.refusal ? answer.sizes : [];
    chooser.replaceChildren(...sizes.map((entry, i) => {
      const option = document.createElement("option");
      option.value = String(i);
      option.textContent = texts.text("page.measure.size-option", { size: entry.shown });
      return option;
    }));
    chooser.disabled = sizes.length === 0;
  }

  // The picture's place on the canvas: the screen itself, or a picture of
  // one's own fitted into it.
  function placement() {
    if (!picture) return { scale: 1, left: 0, top: 0 };
    const scale = Math.min(kWidth / answer.width, kHeight / answer.height);
    return { scale, left: (kWidth - answer.width * scale) / 2, top: (kHeight - answer.height * scale) / 2 };
  }

  function drawGrid(entry) {
    const ratio = grid.width / kWidth;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, grid.width, grid.height);
    if (!entry) return;
    const place = placement();
    context.setTransform(ratio * place.scale, 0, 0, ratio * place.scale, ratio * place.left, ratio * place.top);
    if (picture) context.drawImage(picture.image, 0, 0, answer.width, answer.height);
    const [x0, y0] = entry.origin;
    const size = entry.size;
    context.fillStyle = "rgba(255, 200, 0, 0.45)";
    for (let i = 0; i < entry.cells.length; i += 2) {
      context.fillRect(x0 + entry.cells[i] * size, y0 + entry.cells[i + 1] * size, size, size);
    }
    // The grid's lines over the whole picture, when they are far enough apart to see.
    if (size * place.scale * ratio >= 3) {
      const width = (picture ? answer.width : kWidth), height = (picture ? answer.height : kHeight);
      context.strokeStyle = "rgba(120, 200, 255, 0.7)";
      context.lineWidth = 1 / (ratio * place.scale);
      context.beginPath();
      for (let x = x0 - Math.ceil(x0 / size) * size; x <= width; x += size) {
        context.moveTo(x, 0);
        context.lineTo(x, height);
      }
      for (let y = y0 - Math.ceil(y0 / size) * size; y <= height; y += size) {
        context.moveTo(0, y);
        context.lineTo(width, y);
      }
      context.stroke();
    }
  }

  function showChart() {
    const chart = Module._fractales_lesson_measure_chart(reached, language());
    if (!chart) {
      chartBox.replaceChildren();
      return;
    }
    const svg = new DOMParser().parseFromString(Module.UTF8ToString(chart), "image/svg+xml").documentElement;
    chartBox.replaceChildren(document.importNode(svg, true));
  }

  function clear(message) {
    grid.hidden = true;
    drawGrid(null);
    count.textContent = "";
    what.textContent = message;
    chartBox.replaceChildren();
    chooser.disabled = true;
  }

  function render() {
    button.setAttribute("aria-pressed", String(on));
    if (!on) {
      clear("");
      return;
    }
    if (!picture && (!ready || !orderShown())) {
      clear(texts.text("page.measure.choose"));
      return;
    }
    const measure = ask();
    if (!measure || measure.refusal || measure.sizes.length === 0) {
      clear(measure && measure.refusal ? measure.refusal : texts.text("page.measure.choose"));
      return;
    }
    const index = Math.min(Number(chooser.value) || 0, measure.sizes.length - 1);
    reached = Math.max(reached, index + 1);
    const entry = measure.sizes[index];
    grid.hidden = false;
    drawGrid(entry);
    count.textContent = texts.text("page.measure.count", { count: entry.count });
    const lines = [];
    if (picture) lines.push(texts.text("page.measure.picture", { name: picture.name }));
    if (reached === measure.sizes.length && measure.dimension !== null) {
      lines.push(texts.text("page.measure.result", { value: measure.shown.dimension, fit: measure.shown.r2 }));
    }
    if (measure.similarity !== null) {
      lines.push(texts.text("page.measure.similarity", { formula: measure.formula, value: measure.shown.similarity }));
    }
    lines.push(...measure.notes);
    what.textContent = lines.join(" · ");
    showChart();
  }

  button.addEventListener("click", () => {
    on = !on;
    if (!on) picture = null, measured = "";
    render();
  });
  chooser.addEventListener("change", render);

  // A picture of one's own: drawn into a canvas no larger than the page
  // measures, and its pixels handed to the lesson.
  input.addEventListener("change", async () => {
    const file = input.files && input.files[0];
    input.value = "";
    if (!file) return;
    const name = texts.fileName ? texts.fileName(file.name) : file.name;
    let image;
    try {
      image = await createImageBitmap(file);
    } catch {
      on = true;
      picture = null;
      render();
      clear(texts.text("page.measure.unreadable", { name }));
      return;
    }
    const scale = Math.min(1, kLargestSide / Math.max(image.width, image.height));
    const width = Math.max(1, Math.round(image.width * scale));
    const height = Math.max(1, Math.round(image.height * scale));
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const drawing = canvas.getContext("2d");
    drawing.drawImage(image, 0, 0, width, height);
    const rgba = drawing.getImageData(0, 0, width, height).data;
    const at = Module._malloc(rgba.length);
    Module.HEAPU8.set(rgba, at);
    const json = Module._fractales_picture_measure(at, width, height, language());
    Module._free(at);
    if (!json) return;
    answer = JSON.parse(Module.UTF8ToString(json));
    picture = { name, image: canvas, answer };
    measured = `picture:${name}`;
    reached = answer.sizes.length ? 1 : 0;
    fillChooser();
    on = true;
    render();
  });

  return {
    // The figure and order on the screen (order 0: none), and the canvas's name.
    show(figure, order, label) {
      const changed = figure !== shown.figure || order !== shown.order;
      shown = { figure, order, label };
      if (changed && !picture) chooser.value = "0";
      if (on) render();
    },
    lessonReady() {
      ready = true;
      if (on) render();
    },
  };
})();
