// The page's figure editor ("Crear figura"): a triangle with an 80 degree
// bump built by taps and typing, its saved file, its link and "Probar", each
// against the native program's own reading of the same figures; a broken
// link; and the page after a catalogue file that fails or warns.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  graveAccessibilityProblems,
  headlessScreen as headlessProgramScreen,
  kDevices,
  kOnTheTitles,
  openGallery,
  openPage,
  pickCatalogue,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

const folder = mkdtempSync(join(tmpdir(), "fractales-editor-"));

usePageAndBrowser();

// The native program's screen after `keys`, with the figures of `catalogue` (or the built-in ones).
const headlessScreen = (keys, catalogue) => headlessProgramScreen(binary, keys, "es", catalogue);

function fractales(...args) {
  return spawnSync(binary, args, { encoding: "utf8" });
}

// A catalogue file's figures, from its first figure on: the header comment
// says where the file was made.
function figuresOf(text) {
  return text.slice(text.indexOf("# Figure 1"));
}

async function openEditor(url = `${server.url}?speed=max`) {
  const opened = await openPage(browser, url);
  if (await opened.page.isHidden("#editor")) await opened.page.click("#editor-toggle");
  return opened;
}

// The 80 degree bump: the model built by its buttons, the turns typed.
async function buildEightyDegreeBump(page) {
  for (let i = 0; i < 4; ++i) await page.click("#editor-delete");
  assert.equal(await page.inputValue("#editor-model"), "");
  for (const code of ["0", "1", "3", "1"]) await page.click(`#editor-codes button[data-code="${code}"]`);
  assert.equal(await page.inputValue("#editor-model"), "0,1,3,1");
  await page.fill("#editor-angle1", "");
  await page.type("#editor-angle1", "80");
  await page.fill("#editor-angle3", "");
  await page.type("#editor-angle3", "-160");
  await page.waitForFunction(() => document.getElementById("editor-dimension").textContent.includes("2.347"));
}

let saved = null; // the file "Guardar" downloaded
let link = null; // the address of #editor-link

describe("the figure editor", () => {
  test("builds a triangle with an 80 degree bump whose saved file passes the check, dimension about 1.62", async () => {
    const { page, log } = await openEditor();
    await waitForCanvas(page, headlessScreen("", null), "the built-in gallery");
    await buildEightyDegreeBump(page);
    // Digits typed into the fields are the fields', not the program's: "1" of -160 chose no figure.
    await waitForCanvas(page, headlessScreen("", null), "the gallery, untouched by the typing");
    const dimension = await page.textContent("#editor-dimension");
    assert.match(dimension, /^log 4 \/ log 2\.347 = 1\.62\d$/);
    assert.equal(Math.abs(Number(dimension.split("=")[1]) - Math.log(4) / Math.log(2 + 2 * Math.cos((80 * Math.PI) / 180))) < 0.001, true);
    // Its copies cross each other, though the model alone does not.
    assert.match(await page.textContent("#editor-warnings"), /se cruzan o se solapan desde el orden \d:/);
    // The preview draws orders 1 to 3: pixels of their colours 2, 3 and 4 (green, cyan, red).
    const colours = await page.evaluate(() => {
      const data = document.getElementById("editor-preview").getContext("2d").getImageData(0, 0, 640, 480).data;
      const seen = new Set();
      for (let i = 0; i < data.length; i += 4) seen.add(`${data[i]},${data[i + 1]},${data[i + 2]}`);
      return [...seen].sort();
    });
    assert.deepEqual(colours, ["0,0,0", "0,170,0", "0,170,170", "170,0,0"].sort());

    const download = page.waitForEvent("download");
    await page.click("#editor-save");
    saved = join(folder, "bump.txt");
    await (await download).saveAs(saved);
    const checked = fractales("catalogue", "--check", saved);
    assert.equal(checked.status, 0, checked.stderr);
    assert.match(checked.stdout, /^.*bump\.txt: six figures loaded from 156 items, 0 warnings\n$/);
    assert.match(readFileSync(saved, "utf8"), /similarity dimension log 4 \/ log 2\.347 = 1\.625/);

    link = await page.getAttribute("#editor-link", "href");
    assert.equal(link, await page.textContent("#editor-link"));
    assert.ok(link.startsWith(`${server.url}?figure=1.6.3.80.-160.0131.`), link);
    assert.ok(link.length - server.url.length <= 200, "at most 200 characters past the page's own address");
    // The command line reads the same link into the same figures.
    const fromLink = fractales("catalogue", "--from-link", link);
    assert.equal(fromLink.status, 0, fromLink.stderr);
    assert.equal(figuresOf(fromLink.stdout), figuresOf(readFileSync(saved, "utf8")));
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test("Probar and the link open the figure's first pause, the saved file the gallery, as the native program draws them", async () => {
    assert.ok(saved && link, "the editor's file and link, from the test before");
    const gallery = headlessScreen("", saved);
    assert.notEqual(gallery, headlessScreen("", null), "the bump is not the built-in figure 6");
    // Probar: the program starts again with the figure, chosen at once, and
    // every key works as always.
    const { page, log } = await openEditor();
    await buildEightyDegreeBump(page);
    const restarted = page.waitForEvent("load");
    await page.click("#editor-try");
    await restarted;
    await waitForCanvas(page, headlessScreen("6", saved), "the figure's first pause after Probar");
    // The pause is the first wait for a key: the link's figure was chosen for the gallery.
    await page.waitForFunction(() => Module.page.keyWaits === 1);
    assert.equal(await page.textContent("#status"), "Figura 6: tu figura");
    await page.click("#screen", kOnTheTitles);
    for (const [key, keys] of [["x", "6x"], ["x", "6xx"]]) {
      await page.keyboard.press(key);
      await waitForCanvas(page, headlessScreen(keys, saved), `after ${keys}`);
    }
    // The editor opens on the figure it made, with "Figuras originales" beside it.
    assert.equal(await page.inputValue("#editor-angle1"), "80");
    assert.equal(await page.inputValue("#editor-model"), "0,1,3,1");
    assert.equal(await page.isVisible("#catalogue button"), true);
    assert.deepEqual(log.errors, []);
    await page.close();
    // The link, opened afresh.
    const linked = await openPage(browser, link);
    await waitForCanvas(linked.page, headlessScreen("6", saved), "the figure's first pause from the link");
    await linked.page.close();
    // The saved file, picked with "Cargar figuras".
    const picked = await openPage(browser, `${server.url}?speed=max`);
    await pickCatalogue(picked.page, saved);
    await waitForCanvas(picked.page, gallery, "the gallery of the saved file");
    assert.equal(await picked.page.textContent("#status"), "", "a file with no warnings says nothing");
    await picked.page.click("#catalogue button");
    await picked.page.close();
  });

  test("a link cut short or edited shows one line and the original figures", async () => {
    assert.ok(link);
    const value = new URL(link).searchParams.get("figure");
    const edited = value.replace("80", "70");
    const kLinks = [
      [`?figure=${edited}`, /the figure link '1\.6\.3\.70\.-160\.0131\.[0-9a-f]{6}' is cut short or has been changed/],
      [`?figure=${value.slice(0, -2)}`, /is cut short or has been changed/],
      [`?figure=9.${value.slice(2)}`, /made by a newer fractales \(link version 9\)/],
    ];
    for (const [query, saying] of kLinks) {
      const { page, log } = await openGallery(null, `${query}&speed=max`);
      const status = await page.textContent("#status");
      assert.match(status, saying);
      assert.match(status, /Estas son las figuras originales\.$/);
      assert.equal(status.split("\n").length, 1, "one line");
      assert.equal(await page.isVisible("#catalogue button"), false, "no 'Figuras originales': they are shown");
      assert.deepEqual(log.errors.filter((line) => !line.includes("the figure link")), []);
      await page.close();
    }
  });

  test("works by touch (44 px targets) and keyboard, and axe-core finds nothing serious", async () => {
    const { context, page } = await openPage(browser, `${server.url}?speed=max`, kDevices.phone);
    await page.tap("#editor-toggle");
    for (const code of ["2", "2"]) await page.tap(`#editor-codes button[data-code="${code}"]`);
    assert.equal(await page.inputValue("#editor-model"), "0,1,3,1,2,2");
    await page.tap("#editor-delete");
    await page.tap("#editor-delete");
    const small = await page.evaluate(() =>
      [...document.querySelectorAll("#editor button, #editor input, #editor select, #editor-toggle")]
        .map((element) => ({ id: element.id || element.textContent, box: element.getBoundingClientRect() }))
        .filter(({ box }) => box.height < 44 || box.width < 44)
        .map(({ id }) => id),
    );
    assert.deepEqual(small, []);
    // The keyboard: Tab reaches the fields in order, and typing there changes the figure.
    await page.focus("#editor-sides");
    await page.keyboard.press("ArrowDown");
    assert.equal(await page.inputValue("#editor-sides"), "4");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "editor-angle1");
    await page.waitForFunction(() => document.getElementById("editor-link").textContent.includes("figure=1.6.4."));
    // A square with the triangle's turns: the model does not close up, and the editor says so in words.
    await page.fill("#editor-angle1", "90");
    await page.waitForFunction(() => document.getElementById("editor-warnings").textContent.includes("suman"));
    assert.match(await page.textContent("#editor-warnings"), /suman 60°, no 0°: cada copia del modelo tuerce/);
    assert.deepEqual(await graveAccessibilityProblems(page), []);
    await context.close();
  });
});

test("speaks English with ?lang=en", async () => {
  const { page } = await openEditor(`${server.url}?speed=max&lang=en`);
  assert.equal(await page.textContent("#editor-toggle"), "Make a figure");
  assert.equal(await page.textContent("label[for=editor-sides]"), "Sides of the polygon");
  await page.fill("#editor-angle1", "70");
  await page.waitForFunction(() => document.getElementById("editor-warnings").textContent.includes("add up"));
  assert.match(await page.textContent("#editor-warnings"), /^The model's turns after the first add up to 20°, not 0°/);
  await page.fill("#editor-angle1", "x");
  await page.waitForFunction(() => document.getElementById("editor-warnings").textContent.includes("whole degrees"));
  assert.equal(await page.isDisabled("#editor-try"), true);
  await page.close();
});

describe("the page after a catalogue file", () => {
  // The check's words in the page's language, under the canvas and in the
  // Numbers panel: the Spanish page's hold no English warning.
  const warned = [
    {
      query: "",
      status: /hand80\.txt: aviso: figura 6, sideLengths\[2\] 127: lejos de sideLengths\[1\] \/ alcance = 380 \/ 2\.347/,
      summary: /hand80\.txt: seis figuras cargadas de 154 datos, 6 avisos$/,
      panel: /^figura 6, sideLengths\[2\] 127: lejos de sideLengths\[1\] \/ alcance = 380 \/ 2\.347 = 161\.9/,
      english: /warning|far from|span|loaded|items/,
    },
    {
      query: "&lang=en",
      status: /hand80\.txt: warning: figure 6, sideLengths\[2\] 127: far from sideLengths\[1\] \/ span = 380 \/ 2\.347/,
      summary: /hand80\.txt: six figures loaded from 154 items, 6 warnings$/,
      panel: /^figure 6, sideLengths\[2\] 127: far from sideLengths\[1\] \/ span = 380 \/ 2\.347 = 161\.9/,
      english: null,
    },
  ];
  for (const c of warned) {
    test(`shows the check's warnings of a file that loads, on the ${c.query ? "English" : "Spanish"} page`, async () => {
      // Figure 6's bump turned to 80 degrees, its side lengths still those of 60.
      const builtIn = fractales("catalogue").stdout;
      const file = join(folder, "hand80.txt");
      writeFileSync(file, builtIn.replace("73: 4,120,60,-120,2,-1, 5,7", "73: 4,120,80,-160,2,-1, 5,7"));
      const { page } = await openPage(browser, `${server.url}?speed=max${c.query}`);
      await pickCatalogue(page, file);
      await waitForCanvas(page, headlessProgramScreen(binary, "", c.query ? "en" : "es", file), "the file's gallery");
      const status = await page.textContent("#status");
      assert.match(status, c.status);
      assert.match(status, c.summary);
      if (c.english) assert.doesNotMatch(status, c.english);
      if (!(await page.isVisible("#numbers"))) await page.click("#numbers-toggle");
      await page.waitForFunction(() => !document.getElementById("numbers-warnings").hidden, null, { timeout: 5000 });
      const panel = await page.$$eval("#numbers-warnings li", (items) => items.map((li) => li.textContent));
      assert.equal(panel.length, 6);
      assert.match(panel[0], c.panel);
      if (c.english) for (const line of panel) assert.doesNotMatch(line, c.english);
      await page.click("#numbers-toggle");
      await page.click("#catalogue button");
      await page.close();
    });
  }

  test("a file that fails is named, offers the original figures, and a reload starts with them", async () => {
    const builtIn = fractales("catalogue").stdout;
    const file = join(folder, "comma.txt");
    writeFileSync(file, builtIn.replace("76: 380,127,42.2,14.1,4.7,1.56,.52", "76: 380,127,42,2,14,1,4,7,1,56,0,52"));
    const { page } = await openPage(browser, `${server.url}?speed=max`);
    await pickCatalogue(page, file);
    await page.waitForFunction(() => document.getElementById("status").textContent !== "");
    // One message, the comma's, in the page's Spanish.
    assert.match(await page.textContent("#status"), /^fractales: Coma decimal en comma\.txt, línea \d+, dato 3: 42,2: escribe 42\.2; las comas separan los números$/);
    assert.equal(await page.isVisible("#catalogue button"), true, "Figuras originales");
    const reloaded = page.waitForEvent("load");
    await page.reload();
    await reloaded;
    await waitForCanvas(page, headlessScreen("", null), "the original figures after a reload");
    assert.equal(await page.isVisible("#catalogue button"), false);
    await page.close();
  });
});
