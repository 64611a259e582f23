// The page's entry: it brings in the parts of the page the first gallery
// needs (the others come in once it is drawn, or when first used), then hands the
// program's loader (fractales.js, the script after this module, which runs
// once the module has) the `Module` that index.html began with, the
// compilation of the program under way. The program calls into the page
// through it: Module.page, Module.stage and the others below.
import { catalogue } from "./catalogue.js";
import { numbers } from "./numbers.js";
import { page } from "./page.js";
import { stage } from "./stage.js";
import { kEditorRemembered, storage, texts } from "./texts.js";

// The editor (editor.js) is brought in when first wanted: its button
// pressed, its panel left open last time, or the program opening a figure's
// link in it. Until then the program's calls wait for it.
let editorLoad = null;
function loadEditor() {
  editorLoad ??= import("./editor.js").then(({ editor }) => {
    Module.editor = editor;
    return editor;
  });
  return editorLoad;
}
const editorToCome = {
  refusedLink: (line) => loadEditor().then((editor) => editor.refusedLink(line)),
  opened: (...design) => loadEditor().then((editor) => editor.opened(...design)),
};
document.getElementById("editor-toggle").addEventListener("click", () => loadEditor().then((editor) => editor.toggle()));
if (storage.get(kEditorRemembered) === "open") loadEditor();

// The printed sheet (print.js) is brought in on #print's first press, if
// it has not come in by then.
let printLoad = null;
const loadPrint = () => (printLoad ??= import("./print.js").then(({ print }) => print));
document.getElementById("print").addEventListener("click", () => loadPrint().then((print) => print.printSheet()));

// What the first gallery does not need comes in once it is drawn.
page.afterFirstKeyWait(() => {
  numbers.loadMeasure();
  loadPrint();
  loadEditor();
});

// A reload cuts the old page's download of the program short, and its loader
// says so on its way out: no error of the page the user now has.
let leaving = false;
for (const event of ["beforeunload", "pagehide"]) window.addEventListener(event, () => { leaving = true; });

Object.assign(Module, {
  page,
  stage,
  texts,
  numbers,
  catalogue,
  editor: editorToCome,
  // The module compiled while the page loaded (index.html); where the server
  // gives the program under another type than application/wasm, it is
  // compiled from its bytes instead.
  instantiateWasm(imports, receive) {
    const compiled = Module.compiled.catch(() =>
      fetch("fractales.wasm", { credentials: "same-origin" })
        .then((response) => response.arrayBuffer())
        .then((bytes) => WebAssembly.compile(bytes)));
    compiled
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch((error) => Module.printErr(`the program could not be loaded: ${error}`));
    return {};
  },
  print: (text) => console.log(text),
  printErr: (text) => {
    if (!leaving) console.error(text);
  },
});
