// The page's words in the language chosen: ?lang=CODE in the address, else
// the one chosen last time on this browser, else Spanish. The words are the
// page.* (and name.*) texts of the language files (data/languages/), built
// into languages.js. An element shows a word by naming its key:
//
//   <button data-text="page.fullscreen">              its text
//   <button data-text-label="page.key" data-key="1">  its aria-label ({key}: "1")
//   <li data-text-html="page.help.keys">              its markup (<kbd>...)
//
// and modules ask texts.text(key, {name: value}) for words with {name} in
// them, fileName(name) for a file's name as every message shows it, and
// parameter(name) for the address's ?name=. A {languages} in
// a word's markup is the list of every language's code and name, a {paces}
// the pace's steps (limits.js). The switch
// (#language: a button a language, or a list past three languages) reloads
// the page in another language and remembers it, and the program comes back
// to the figure and order it showed.
import { languages } from "./languages.js";
import { limits } from "./limits.js";

// What the page remembers, in one place and under one scheme of keys,
// "fractales." and a name: the language chosen, the projector mode and the
// panels left open last from visit to visit (localStorage); a picked
// catalogue file, and the keys that bring the language switch back to its
// screen, only for the tab (sessionStorage, `{ tab: true }`). Storage may be off or full (a private
// window): nothing is remembered and the page works on, so every use goes
// through here, with its guard.
// The editor's panel left open (editor.js, and main.js, which brings the
// editor in at once when it was).
export const kEditorRemembered = "panel.editor";

export const storage = (() => {
  const area = (tab) => (tab ? sessionStorage : localStorage);
  return {
    // The value kept under `name`, or null.
    get(name, { tab = false } = {}) {
      try {
        return area(tab).getItem(`fractales.${name}`);
      } catch {
        return null;
      }
    },
    // Whether the value could be kept.
    set(name, value, { tab = false } = {}) {
      try {
        area(tab).setItem(`fractales.${name}`, value);
        return true;
      } catch {
        return false;
      }
    },
    remove(name, { tab = false } = {}) {
      try {
        area(tab).removeItem(`fractales.${name}`);
      } catch {
        // Nothing was kept, then.
      }
    },
  };
})();

export const texts = (() => {
  const kRemembered = "lang";
  const codes = Object.keys(languages);

  function remembered() {
    return storage.get(kRemembered);
  }

  // A parameter of the address, decoded; given twice, its last value, as the
  // program reads the address (web_options.h).
  function parameter(name) {
    const values = new URLSearchParams(location.search).getAll(name);
    return values.length > 0 ? values[values.length - 1] : null;
  }

  // How long a name the page shows, as the program's messages.
  const kShownLength = limits.echoedLength;

  // A file's name as the program's messages give it (PrintablePath): each
  // byte of a control character's UTF-8 as \xNN, and a path longer than
  // kShownLength bytes of UTF-8 cut at its start, so that what shows is the
  // file's own name, from a folder's separator where the kept end holds one.
  const utf8 = new TextEncoder();
  function fileName(name) {
    const hex = (code) => `\\x${code.toString(16).padStart(2, "0")}`;
    const characters = Array.from(String(name)).flatMap((c) => {
      const code = c.codePointAt(0);
      if (code < 0x20 || code === 0x7f) return [hex(code)];
      return code >= 0x80 && code < 0xa0 ? [hex(0xc2), hex(code)] : [c];
    });
    const size = (shown) => utf8.encode(shown).length;
    let first = characters.length;
    for (let kept = 0; first > 0 && kept + size(characters[first - 1]) <= kShownLength; --first) {
      kept += size(characters[first - 1]);
    }
    if (first === 0) return characters.join("");
    for (let i = first; i + 1 < characters.length; ++i) {
      if (characters[i] === "/" || characters[i] === "\\") return `...${characters.slice(i).join("")}`;
    }
    return `...${characters.slice(first).join("")}`;
  }

  // A code in any case, as the program takes it ("pt-br" is pt-BR).
  function known(code) {
    return codes.find((each) => each.toLowerCase() === String(code ?? "").toLowerCase());
  }

  function chosen() {
    return known(parameter("lang")) ?? known(remembered()) ?? "es";
  }

  const language = chosen();
  const words = languages[language] || {};
  const spanish = languages.es || {};

  // A word with its {name}s filled in; Spanish's where the language lacks it.
  function text(key, values = {}) {
    const word = words[key] ?? spanish[key] ?? "";
    return word.replace(/\{([a-z][a-z0-9-]*)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
  }

  // Each language's own name, for the switch and the help.
  function nameOf(code) {
    return languages[code]["language.name"] || code;
  }

  // "<code>es</code> (Español), <code>en</code> (English), ...", each name
  // marked with its language for screen readers.
  function languageList() {
    const escaped = (s) => s.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
    return codes.map((code) => `<code>${code}</code> (<span lang="${code}">${escaped(nameOf(code))}</span>)`).join(", ");
  }

  function apply(root = document) {
    for (const element of root.querySelectorAll("[data-text]")) element.textContent = text(element.dataset.text);
    for (const element of root.querySelectorAll("[data-text-label]")) {
      element.setAttribute("aria-label", text(element.dataset.textLabel, element.dataset));
    }
    for (const element of root.querySelectorAll("[data-text-html]")) {
      element.innerHTML = text(element.dataset.textHtml, { languages: languageList(), paces: limits.paceSteps.join(", ") });
    }
  }

  // What the page keeps before it reloads in another language (page.js:
  // the keys back to the screen it shows).
  let beforeSwitch = () => {};

  // The page again in `code`, remembered for the next visit, back at the
  // figure and order it shows.
  function switchTo(code) {
    beforeSwitch();
    // Not remembered where storage is off; the address still carries it.
    storage.set(kRemembered, code);
    const url = new URL(location.href);
    url.searchParams.set("lang", code);
    location.replace(url.href);
  }

  // Up to three languages, a button each; more, a list of their names.
  const kMostButtons = 3;

  function offerSwitch() {
    const box = document.getElementById("language");
    if (!box) return;
    box.setAttribute("aria-label", text("page.language"));
    if (codes.length > kMostButtons) {
      const list = document.createElement("select");
      list.setAttribute("aria-label", text("page.language"));
      for (const code of codes) {
        const option = document.createElement("option");
        option.value = code;
        option.lang = code;
        option.textContent = `${nameOf(code)} (${code})`;
        option.selected = code === language;
        list.append(option);
      }
      list.addEventListener("change", () => list.value !== language && switchTo(list.value));
      box.append(list);
      return;
    }
    for (const code of codes) {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.lang = code;
      button.lang = code;
      button.textContent = code.toUpperCase();
      button.title = nameOf(code);
      // The name read aloud starts with what the button shows.
      button.setAttribute("aria-label", `${button.textContent} (${button.title})`);
      button.setAttribute("aria-pressed", String(code === language));
      button.addEventListener("click", () => code !== language && switchTo(code));
      box.append(button);
    }
  }

  document.documentElement.lang = language;
  document.documentElement.dir = words["language.direction"] ?? "ltr";
  // The installed page is named in its language, and opens in it.
  document.querySelector('link[rel="manifest"]')?.setAttribute("href", `manifest.${language}.webmanifest`);
  apply();
  offerSwitch();

  return {
    language, codes, text, apply, fileName, parameter,
    // `keep` runs before the switch reloads the page.
    onSwitch(keep) {
      beforeSwitch = keep;
    },
  };
})();
