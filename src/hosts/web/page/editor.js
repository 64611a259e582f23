// "Crear figura": a figure of the student's own, made on the page. The
// student picks the polygon, the turns of codes 1 and 3 and the base model's
// turn codes; the program's own code (fractales_editor_update, the same the
// command line's `catalogue --from-link` and `--complete` use) works out the
// rest and answers with the link, the catalogue file, the dimension, the
// warnings and a preview of orders 1 to 3 drawn by the program's tracer.
// "Probar" opens the page with the figure's link, so the program starts
// again with it in the gallery; "Guardar" downloads its catalogue file.
import { catalogue } from "./catalogue.js";
import { limits } from "./limits.js";
import { page } from "./page.js";
import { kEditorRemembered, storage, texts } from "./texts.js";

// The panel's fields, made when the editor is first opened (main.js brings
// this module in then), so that the page's first load has none of them.
const kFields = `
  <h2 id="editor-title" data-text="page.editor.title"></h2>
  <div class="editor-fields">
    <label for="editor-sides" data-text="page.editor.sides"></label>
    <select id="editor-sides">
      <option>3</option><option>4</option><option>5</option><option>6</option><option>7</option>
      <option>8</option><option>9</option><option>10</option><option>11</option><option>12</option>
    </select>
    <label for="editor-angle1" data-text="page.editor.angle1"></label>
    <input id="editor-angle1" type="text" inputmode="text" pattern="[\\-−]?[0-9]+" value="60" autocomplete="off"
      spellcheck="false">
    <label for="editor-angle3" data-text="page.editor.angle3"></label>
    <input id="editor-angle3" type="text" inputmode="text" pattern="[\\-−]?[0-9]+" value="-120" autocomplete="off"
      spellcheck="false">
    <label for="editor-model" data-text="page.editor.model"></label>
    <input id="editor-model" type="text" value="0,1,3,1" autocomplete="off" spellcheck="false"
      aria-describedby="editor-model-help">
    <label for="editor-figure" data-text="page.editor.figure"></label>
    <select id="editor-figure">
      <option>1</option><option>2</option><option>3</option><option>4</option><option>5</option>
      <option selected>6</option>
    </select>
  </div>
  <p id="editor-model-help" class="editor-help" data-text="page.editor.model-help"></p>
  <p class="editor-direction"><span id="editor-direction" aria-live="polite"></span>
    <button type="button" id="editor-flip" data-text="page.editor.flip"></button></p>
  <div id="editor-codes" role="group" data-text-label="page.editor.codes">
    <button type="button" data-code="0" data-text-label="page.editor.code">0</button>
    <button type="button" data-code="1" data-text-label="page.editor.code">1</button>
    <button type="button" data-code="2" data-text-label="page.editor.code">2</button>
    <button type="button" data-code="3" data-text-label="page.editor.code">3</button>
    <button type="button" id="editor-delete" class="wide" data-text="page.editor.delete"></button>
  </div>
  <canvas id="editor-preview" width="640" height="480" role="img" data-text-label="page.editor.preview"></canvas>
  <p><span data-text="page.editor.dimension"></span> <output id="editor-dimension"></output></p>
  <p id="editor-lengths"></p>
  <ul id="editor-warnings" aria-live="polite"></ul>
  <div class="editor-actions">
    <button type="button" id="editor-try" data-text="page.editor.try"></button>
    <button type="button" id="editor-save" data-text="page.editor.save"></button>
  </div>
  <p><span data-text="page.editor.link"></span> <a id="editor-link">—</a></p>
`;

export const editor = (() => {
  const kMostCodes = limits.mostTurnCodes;
  const panel = document.getElementById("editor");
  panel.innerHTML = kFields;
  texts.apply(panel);
  const toggle = document.getElementById("editor-toggle");
  const fields = {
    figure: document.getElementById("editor-figure"),
    sides: document.getElementById("editor-sides"),
    angle1: document.getElementById("editor-angle1"),
    angle3: document.getElementById("editor-angle3"),
    model: document.getElementById("editor-model"),
  };
  const preview = document.getElementById("editor-preview");
  const dimension = document.getElementById("editor-dimension");
  const lengths = document.getElementById("editor-lengths");
  const warnings = document.getElementById("editor-warnings");
  const tryButton = document.getElementById("editor-try");
  const saveButton = document.getElementById("editor-save");
  const link = document.getElementById("editor-link");
  const direction = document.getElementById("editor-direction");
  const flip = document.getElementById("editor-flip");
  let request = null;
  let file = "";
  let pending = false;

  // The program's warnings in the student's words (page.editor.* of the
  // language files), with the numbers each needs.
  const kWords = {
    turns: (v) => ["page.editor.turns", { sum: v[0] }],
    close: (v) => ["page.editor.close", { sides: v[0], exact: v[1], turn: v[2] }],
    crosses: () => ["page.editor.crosses", {}],
    overlaps: (v) => ["page.editor.overlaps", { order: v[0] }],
    span: (v) => ["page.editor.span", { span: v[0] }],
    undrawable: (v) => ["page.editor.undrawable", { span: v[0] }],
  };
  // A warning of a kind the page has no words for is said in general terms,
  // never in the program's English.
  const inWords = (warning) =>
    kWords[warning.kind] ? words(...kWords[warning.kind](warning.values)) : words("page.editor.check");
  const words = (key, values = {}) => texts.text(key, values);

  function say(list, lines) {
    list.replaceChildren(
      ...lines.map((line) => {
        const item = document.createElement("li");
        item.textContent = line;
        return item;
      }),
    );
  }

  function codesOf(text) {
    const items = text.split(",").map((item) => item.trim());
    if (items.length < 2 || items.length > kMostCodes || !items.every((item) => /^[0-3]$/.test(item))) return null;
    return items.map(Number);
  }

  function wholeDegrees(text) {
    if (!/^\s*[-−]?\d+\s*$/.test(text)) return null;
    const value = Number(text.trim().replace("−", "-"));
    const largest = limits.largestTurn;
    return value >= -largest && value <= largest ? value : null;
  }

  // Which way the bump points: the polygon is drawn clockwise on the screen
  // (its corners turn by the positive 360 / sides, inward), so a model whose
  // first turn inside a side is negative bends its bump to the left of the
  // side, outward. Code 0 turns as the corners do, 2 not at all.
  function showDirection(angle1, angle3, codes) {
    const first = codes.find((code) => code !== 2);
    const turn = first === 0 ? 1 : first === 1 ? angle1 : first === 3 ? angle3 : 0;
    direction.textContent = turn ? words(turn < 0 ? "page.editor.outward" : "page.editor.inward") : "";
    flip.disabled = !turn;
  }

  // The bump the other way: both turns' signs swapped.
  function flipBump() {
    for (const field of [fields.angle1, fields.angle3]) {
      const value = wholeDegrees(field.value);
      if (value !== null && value !== 0) field.value = String(-value);
    }
    schedule();
  }

  function setActionsEnabled(enabled) {
    tryButton.disabled = !enabled;
    saveButton.disabled = !enabled;
    if (!enabled) {
      link.removeAttribute("href");
      link.textContent = "—";
    }
  }

  function refused(line) {
    say(warnings, [line]);
    dimension.textContent = "";
    lengths.textContent = "";
    setActionsEnabled(false);
  }

  // Reads the fields and asks the program; the answer comes back in answer().
  function update() {
    pending = false;
    const codes = codesOf(fields.model.value);
    const angle1 = wholeDegrees(fields.angle1.value);
    const angle3 = wholeDegrees(fields.angle3.value);
    if (angle1 === null || angle3 === null) return refused(words("page.editor.bad-angle"));
    if (codes === null) return refused(words("page.editor.bad-model"));
    showDirection(angle1, angle3, codes.slice(1));
    request = [Number(fields.figure.value), Number(fields.sides.value), angle1, angle3, codes.length, ...codes];
    if (typeof window.Module?._fractales_editor_update !== "function" || !Module.calledRun) {
      setTimeout(schedule, 100);
      return;
    }
    Module._fractales_editor_update();
  }

  function schedule() {
    if (pending || panel.hidden) return;
    pending = true;
    requestAnimationFrame(update);
  }

  // The figure's link, in the page's language.
  function linkAddress(value) {
    return `${location.origin}${location.pathname}?figure=${value}&lang=${texts.language}`;
  }

  function showAnswer(answer) {
    if (!answer.ok) return refused(answer.refusal ? inWords(answer.refusal) : answer.error);
    dimension.textContent = answer.dimension
      ? `log ${answer.segments} / log ${answer.span} = ${answer.dimension}`
      : `log ${answer.segments} / log ${answer.span}: —`;
    lengths.textContent = words("page.editor.lengths", { orders: answer.orders, lengths: answer.lengths.join(" → ") });
    const lines = answer.warnings.map(inWords);
    say(warnings, lines.length > 0 ? lines : [words("page.editor.no-warnings")]);
    file = answer.file;
    link.href = linkAddress(answer.link);
    link.textContent = link.href;
    setActionsEnabled(true);
  }

  function paintPreview(rgba) {
    if (!rgba) return;
    const context = preview.getContext("2d", { alpha: false });
    const image = context.createImageData(preview.width, preview.height);
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
  }

  function setOpen(open) {
    panel.hidden = !open;
    toggle.setAttribute("aria-pressed", String(open));
    storage.set(kEditorRemembered, open ? "open" : "closed");
    if (open) schedule();
  }

  // The codes' buttons add a code at the end; the delete button takes the last away.
  function editModel(change) {
    const codes = fields.model.value.split(",").map((item) => item.trim()).filter((item) => item !== "");
    change(codes);
    fields.model.value = codes.join(",");
    schedule();
  }

  for (const field of Object.values(fields)) field.addEventListener("input", schedule);
  document.getElementById("editor-codes").addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (!button) return;
    if (button.dataset.code !== undefined) editModel((codes) => codes.length < kMostCodes && codes.push(button.dataset.code));
    else editModel((codes) => codes.pop());
  });
  flip.addEventListener("click", flipBump);
  tryButton.addEventListener("click", () => {
    const address = new URL(link.href);
    const here = new URLSearchParams(location.search);
    here.delete("catalogue");
    here.set("figure", address.searchParams.get("figure"));
    here.set("lang", texts.language);
    location.assign(`${location.pathname}?${here.toString()}`);
  });
  saveButton.addEventListener("click", () => {
    const download = document.createElement("a");
    download.href = URL.createObjectURL(new Blob([file], { type: "text/plain" }));
    download.download = words("page.editor.file", { figure: fields.figure.value });
    download.click();
    setTimeout(() => URL.revokeObjectURL(download.href), 1000);
  });

  setOpen(storage.get(kEditorRemembered) === "open");

  return {
    // #editor-toggle, pressed (main.js listens to it, loading this module first).
    toggle() {
      setOpen(panel.hidden);
      if (!panel.hidden) page.reveal(panel);
    },
    // The program reads the design one whole number at a time: the figure,
    // the sides, the two turns, the number of codes, then each code.
    requestNumber(which) {
      return request[which] ?? 0;
    },
    answer(json, rgba) {
      showAnswer(JSON.parse(json));
      paintPreview(rgba);
    },
    // The page's ?figure= link could not be read: the program runs with the original figures.
    refusedLink(line) {
      page.showMessage(words("page.editor.link-refused", { reason: line }));
    },
    // The design of the page's ?figure= link, which the program runs with.
    opened(figure, sides, angle1, angle3, codes) {
      fields.figure.value = String(figure);
      fields.sides.value = String(sides);
      fields.angle1.value = String(angle1);
      fields.angle3.value = String(angle3);
      fields.model.value = codes;
      catalogue.offerOriginals(null);
      page.showMessage(words("page.editor.opened", { figure }));
      schedule();
    },
  };
})();
