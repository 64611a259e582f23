// The page's entry: it brings in every part of the page, then hands the
// program's loader (fractales.js, the script after this module, which runs
// once the module has) the `Module` that index.html began with, the
// compilation of the program under way. The program calls into the page
// through it: Module.page, Module.stage and the others below.
import { catalogue } from "./catalogue.js";
import { editor } from "./editor.js";
import { numbers } from "./numbers.js";
import { page } from "./page.js";
import "./print.js";
import { stage } from "./stage.js";
import { texts } from "./texts.js";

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
  editor,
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
