// The page in each language: ?lang=en gives the English screens, live region,
// canvas name, buttons, help and <html lang>, and so does every file of
// data/languages/ with its own words; with no ?lang and nothing remembered it
// is Spanish; its switch (a button a language, a list past three) is
// remembered for the next visit; the languages run with no network once the
// page has been visited.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  headlessScreen,
  headlessText,
  kLanguageCodes,
  kOnTheTitles,
  languageFileTexts,
  openGallery,
  openPage,
  pageFolder,
  server,
  usePageAndBrowser,
  waitForCanvas,
  waitForOfflineCopy,
} from "./page_harness.mjs";

usePageAndBrowser();

// What the page's switch offers: the buttons' codes, or the list's.
async function offeredLanguages(page) {
  return page.evaluate(() => {
    const box = document.getElementById("language");
    const list = box.querySelector("select");
    return list
      ? { list: true, codes: [...list.options].map((o) => o.value), chosen: list.value }
      : {
          list: false,
          codes: [...box.querySelectorAll("button")].map((b) => b.dataset.lang),
          chosen: box.querySelector("button[aria-pressed=true]")?.dataset.lang,
        };
  });
}

async function switchTo(page, code) {
  const list = await page.$("#language select");
  await Promise.all([
    page.waitForNavigation(),
    list ? list.selectOption(code) : page.click(`#language button[data-lang="${code}"]`),
  ]);
}

// What a user sees and a screen reader reads of the page's own words.
async function pageWords(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    label: document.getElementById("screen").getAttribute("aria-label"),
    text: document.getElementById("screen-text").textContent,
    continue: document.querySelector('#touch-keys button[data-key=" "]').textContent,
    continueLabel: document.querySelector('#touch-keys button[data-key=" "]').getAttribute("aria-label"),
    key: document.querySelector('#touch-keys button[data-key="3"]').getAttribute("aria-label"),
    keysToggle: document.getElementById("keys-toggle").textContent,
    fullscreen: document.getElementById("fullscreen").textContent,
    numbers: document.getElementById("numbers-toggle").textContent,
    help: document.querySelector("#keys-help h2").textContent,
    helpFirst: document.querySelector("#keys-help li").textContent,
  }));
}

const kSpanish = {
  lang: "es",
  continue: "Seguir",
  continueLabel: "Seguir (barra espaciadora)",
  key: "Tecla 3",
  keysToggle: "Teclado en pantalla",
  fullscreen: "Pantalla completa",
  numbers: "Números",
  help: "Teclas",
  helpFirst: "1 a 6 eligen una figura de la galería; F acaba el programa.",
};
const kEnglish = {
  lang: "en",
  continue: "Continue",
  continueLabel: "Continue (space bar)",
  key: "Key 3",
  keysToggle: "On-screen keys",
  fullscreen: "Fullscreen",
  numbers: "Numbers",
  help: "Keys",
  helpFirst: "1 to 6 choose a figure in the gallery; F ends the program.",
};

function assertWords(words, expected, what) {
  for (const [name, value] of Object.entries(expected)) assert.deepEqual(words[name], value, `${what}: ${name}`);
}

describe("the page's languages", () => {
  test("?lang=en: English screens, live region, canvas name, buttons, help and <html lang>", async () => {
    const { context, page } = await openGallery(null, "?speed=max&lang=en", "en");
    await page.waitForFunction(() => document.getElementById("screen-text").textContent !== "");
    let words = await pageWords(page);
    assertWords(words, kEnglish, "the gallery");
    assert.equal(words.text, headlessText(binary, "", "en"));
    assert.equal(words.label, "Gallery of the six figures, numbered 1 to 6");
    await page.click("#screen", kOnTheTitles);
    let typed = "";
    for (const [keys, label] of [
      ["2", "Figure 2 drawn step by step"],
      ["2xxxxxx", "Figure 2: choose an order number"],
      ["2xxxxxx4", "Figure 2, order 4"],
    ]) {
      // One key at a time, each after its screen: a key typed ahead would stop a drawing.
      for (const key of keys.slice(typed.length)) {
        await page.keyboard.press(key);
        typed += key;
        await waitForCanvas(page, headlessScreen(binary, typed, "en"), `the English screen after ${typed}`);
      }
      await page.waitForFunction((want) => document.getElementById("screen").getAttribute("aria-label") === want, label);
      words = await pageWords(page);
      assert.equal(words.text, headlessText(binary, keys, "en"), keys);
    }
    await context.close();
  });

  test("with no ?lang and nothing remembered the page is Spanish; the switch is remembered", async () => {
    const { context, page } = await openGallery(null);
    await page.waitForFunction(() => document.getElementById("screen-text").textContent !== "");
    const spanish = await pageWords(page);
    assertWords(spanish, kSpanish, "the first visit");
    assert.equal(spanish.text, headlessText(binary, ""));
    assert.equal(spanish.label, "Galería de las seis figuras, numeradas del 1 al 6");

    assert.deepEqual(await offeredLanguages(page), { list: kLanguageCodes.length > 3, codes: kLanguageCodes, chosen: "es" });
    await switchTo(page, "en");
    await waitForCanvas(page, headlessScreen(binary, "", "en"), "the gallery after the switch");
    assertWords(await pageWords(page), kEnglish, "after the switch");
    assert.equal((await offeredLanguages(page)).chosen, "en");

    // The next visit, with no ?lang, keeps the choice; ?lang wins over it.
    await page.goto(`${server.url}?speed=max`);
    await waitForCanvas(page, headlessScreen(binary, "", "en"), "the next visit");
    assertWords(await pageWords(page), kEnglish, "the next visit");
    await page.goto(`${server.url}?speed=max&lang=es`);
    await waitForCanvas(page, headlessScreen(binary, ""), "?lang=es over the remembered English");
    assertWords(await pageWords(page), kSpanish, "?lang=es");
    await context.close();
  });

  test("every language runs with no network after one visit", async () => {
    const { context, page } = await openPage(browser, `${server.url}?speed=max`);
    await waitForOfflineCopy(page);
    await context.setOffline(true);
    for (const language of kLanguageCodes) {
      await page.goto(`${server.url}?speed=max&lang=${language}`);
      await waitForCanvas(page, headlessScreen(binary, "", language), `the ${language} gallery offline`);
      await page.click("#screen", kOnTheTitles);
      await page.keyboard.press("3");
      await waitForCanvas(page, headlessScreen(binary, "3", language), `figure 3 offline in ${language}`);
      assert.equal((await pageWords(page)).lang, language);
    }
    await context.close();
  });

  // Each file's own words: <html lang>, the live region (the screen's rows
  // as --print-text gives them), the canvas's name, the buttons and the help
  // (its languages named in its own list).
  for (const code of kLanguageCodes) {
    test(`?lang=${code}: the page in that file's words`, async () => {
      const words = languageFileTexts(code);
      const { context, page } = await openGallery(null, `?speed=max&lang=${code}`, code);
      await page.waitForFunction(() => document.getElementById("screen-text").textContent !== "");
      const shown = await pageWords(page);
      assert.equal(shown.lang, code);
      assert.equal(shown.text, headlessText(binary, "", code));
      assert.equal(shown.label, words["name.gallery"]);
      assert.equal(shown.continue, words["page.key.continue"]);
      assert.equal(shown.continueLabel, words["page.key.continue.label"]);
      assert.equal(shown.key, words["page.key"].replace("{key}", "3"));
      assert.equal(shown.keysToggle, words["page.keys-toggle"]);
      assert.equal(shown.fullscreen, words["page.fullscreen"]);
      assert.equal(shown.numbers, words["page.numbers-toggle"]);
      assert.equal(shown.help, words["page.help.title"]);
      assert.equal((await offeredLanguages(page)).chosen, code);
      const address = await page.evaluate(() => document.querySelector('[data-text-html="page.help.address"]').textContent);
      for (const other of kLanguageCodes) assert.match(address, new RegExp(`\\b${other} \\(${languageFileTexts(other)["language.name"]}\\)`));
      await page.click("#screen", kOnTheTitles);
      await page.keyboard.press("2");
      await page.waitForFunction(
        (want) => document.getElementById("screen").getAttribute("aria-label") === want,
        words["name.show"].replace("{figure}", "2"),
      );
      await context.close();
    });
  }

  // What an installed page is called: the manifest linked is the language's
  // own (?lang=, or the one remembered), one app whatever its language, and
  // the offline copy holds every language's.
  test("the installed page is named in the page's language: the linked manifest", async () => {
    const manifestOf = (page) =>
      page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        return { dir: document.documentElement.dir, manifest: await (await fetch(link.href)).json() };
      });
    const assertManifest = async (page, code, what) => {
      const words = languageFileTexts(code);
      const { dir, manifest } = await manifestOf(page);
      assert.equal(manifest.name, words["app.web-name"], what);
      assert.equal(manifest.description, words["app.web-description"], what);
      assert.equal(manifest.lang, code, what);
      assert.equal(manifest.dir, words["language.direction"], what);
      assert.equal(dir, words["language.direction"], `${what}: <html dir>`);
      assert.equal(new URL(manifest.start_url, server.url).searchParams.get("lang"), code, what);
      assert.equal(manifest.id, "./", what);
    };
    assert.notEqual(languageFileTexts("fr")["app.web-name"], languageFileTexts("eu")["app.web-name"]);
    const { context, page } = await openPage(browser, `${server.url}?speed=max&lang=fr`);
    await waitForCanvas(page, headlessScreen(binary, "", "fr"), "the French gallery");
    await assertManifest(page, "fr", "?lang=fr");
    await switchTo(page, "eu");
    await page.goto(`${server.url}?speed=max`);
    await waitForCanvas(page, headlessScreen(binary, "", "eu"), "the remembered Basque");
    await assertManifest(page, "eu", "Basque remembered");
    const worker = readFileSync(join(pageFolder, "service-worker.js"), "utf8");
    const cached = JSON.parse(`[${worker.match(/const kFiles = \[([^\]]*)\]/)[1]}]`);
    for (const code of kLanguageCodes) assert.ok(cached.includes(`manifest.${code}.webmanifest`), `${code}'s manifest cached`);
    await context.close();
  });

  test("an unknown ?lang gets one line naming the languages, and no program", async () => {
    const { context, page } = await openPage(browser, `${server.url}?lang=xx`);
    await page.waitForFunction(() => document.getElementById("status").textContent !== "");
    const choices = `${kLanguageCodes.slice(0, -1).join(", ")} or ${kLanguageCodes[kLanguageCodes.length - 1]}`;
    assert.equal(await page.textContent("#status"), `fractales: lang takes ${choices}, not 'xx'`);
    await context.close();
  });
});
