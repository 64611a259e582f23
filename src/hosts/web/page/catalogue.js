// "Cargar figuras": a catalogue file of the user's own. The program reads its
// catalogue once, at start-up, so a picked file is kept in this tab's
// sessionStorage and the page is loaded again; the program takes it from
// there (catalogue.picked) and draws its figures until
// another file is picked or "Figuras originales" is chosen. ?catalogue=NAME,
// a file of the page's own folder, is fetched by the program itself. The
// page names the file it runs with ("Ahora: NAME") once the program says it
// has loaded it, and no other: not a file it refused or could not use.
import { limits } from "./limits.js";
import { storage, texts } from "./texts.js";

export const catalogue = (() => {
  const kKey = "catalogue";  // for the tab only
  // One byte past the largest catalogue file, so that the program can tell
  // the file is too large without the page keeping all of it.
  const kLargest = limits.largestCatalogueFile + 1;
  const box = document.getElementById("catalogue");
  const input = box && box.querySelector("input[type=file]");

  function stored() {
    try {
      return JSON.parse(storage.get(kKey, { tab: true }) || "null");
    } catch {
      return null;
    }
  }

  function toBase64(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The page again, without a ?catalogue= that would take the place of the
  // picked file.
  function restart() {
    const url = new URL(location.href);
    url.searchParams.delete("catalogue");
    url.searchParams.delete("figure");
    location.replace(url.href);
  }

  function say(text) {
    const status = document.getElementById("status");
    if (status) status.textContent = text;
  }

  async function pick(file) {
    const bytes = new Uint8Array(await file.slice(0, kLargest).arrayBuffer());
    if (!storage.set(kKey, JSON.stringify({ name: file.name, data: toBase64(bytes) }), { tab: true })) {
      say(texts.text("page.catalogue.not-kept", { name: texts.fileName(file.name) }));
      return;
    }
    restart();
  }

  // "Figuras originales", and beside it the name of the file loaded, if any.
  function offerOriginals(name) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = texts.text("page.catalogue.originals");

    button.addEventListener("click", () => {
      storage.remove(kKey, { tab: true });
      restart();
    });
    if (name === null) {
      box.append(" ", button);
      return;
    }
    const current = document.createElement("span");
    current.id = "catalogue-now";
    current.textContent = texts.text("page.catalogue.now", { name: texts.fileName(name) });
    box.append(" ", current, " ", button);
  }

  if (input) input.addEventListener("change", () => input.files[0] && pick(input.files[0]));

  return {
    // The program runs with the ?catalogue= file `named`, or with none named,
    // the picked one.
    loaded(named) {
      const file = stored();
      if (box && !box.querySelector("button")) offerOriginals(named || (file && file.name) || "");
    },
    // The program could not use the file: a reload starts with the original
    // figures, and "Figuras originales" is there at once, with no file named.
    failed() {
      storage.remove(kKey, { tab: true });
      if (box && !box.querySelector("button")) offerOriginals(null);
    },
    // "Figuras originales" beside what the page runs with now.
    offerOriginals(name) {
      if (box && !box.querySelector("button")) offerOriginals(name);
    },
    picked() {
      if (texts.parameter("catalogue") !== null) return null;
      const file = stored();
      return file ? { name: file.name, bytes: fromBase64(file.data) } : null;
    },
  };
})();
