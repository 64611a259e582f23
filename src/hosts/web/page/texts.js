// The page's words in the language chosen: ?lang=CODE in the address, else
// the one chosen last time on this browser, else Spanish. The words are the
// page.* (and name.*) texts of the language files (data/languages/), built
// into languages.js. An element shows a word by naming its key:
//
//   <button data-text="page.fullscreen">              its text
//   <button data-text-label="page.key" data-key="1">  its aria-label ({key}: "1")
//   <li data-text-html="page.help.keys">              its markup (<kbd>...)
//
// and scripts ask window.fractalesTexts.text(key, {name: value}) for words
// with {name} in them. The switch (#language) reloads the page in another
// language and remembers it.
"use strict";

window.fractalesTexts = (() => {
  const kRemembered = "fractales.lang";
  const languages = window.fractalesLanguages || { es: {} };
  const codes = Object.keys(languages);

  function remembered() {
    try {
      return localStorage.getItem(kRemembered);
    } catch {
      return null; // storage may be off (a private window)
    }
  }

  function chosen() {
    const asked = (new URLSearchParams(location.search).get("lang") || "").toLowerCase();
    if (codes.includes(asked)) return asked;
    const kept = remembered();
    return codes.includes(kept) ? kept : "es";
  }

  const language = chosen();
  const words = languages[language] || {};
  const spanish = languages.es || {};

  // A word with its {name}s filled in; Spanish's where the language lacks it.
  function text(key, values = {}) {
    const word = words[key] ?? spanish[key] ?? "";
    return word.replace(/\{([a-z]+)\}/g, (whole, name) => (name in values ? String(values[name]) : whole));
  }

  function apply(root = document) {
    for (const element of root.querySelectorAll("[data-text]")) element.textContent = text(element.dataset.text);
    for (const element of root.querySelectorAll("[data-text-label]")) {
      element.setAttribute("aria-label", text(element.dataset.textLabel, element.dataset));
    }
    for (const element of root.querySelectorAll("[data-text-html]")) element.innerHTML = text(element.dataset.textHtml);
  }

  // The page again in `code`, remembered for the next visit.
  function switchTo(code) {
    try {
      localStorage.setItem(kRemembered, code);
    } catch {
      // Not remembered; the address still carries it.
    }
    const url = new URL(location.href);
    url.searchParams.set("lang", code);
    location.replace(url.href);
  }

  function offerSwitch() {
    const box = document.getElementById("language");
    if (!box) return;
    box.setAttribute("aria-label", text("page.language"));
    for (const code of codes) {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.lang = code;
      button.lang = code;
      button.textContent = code.toUpperCase();
      button.title = languages[code]["language.name"] || code;
      // The name read aloud starts with what the button shows.
      button.setAttribute("aria-label", `${button.textContent} (${button.title})`);
      button.setAttribute("aria-pressed", String(code === language));
      button.addEventListener("click", () => code !== language && switchTo(code));
      box.append(button);
    }
  }

  document.documentElement.lang = language;
  apply();
  offerSwitch();

  return { language, codes, text, apply };
})();
