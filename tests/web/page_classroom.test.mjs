// The page in a classroom: taps on a phone and a tablet, keys at the page's
// own buttons, the page with no network and after a new build, what a screen
// reader gets, inside a learning platform's iframe, and an accessibility check.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  graveAccessibilityProblems,
  headlessScreen,
  headlessText,
  kDevices,
  kOnTheTitles,
  openGallery,
  openPage,
  pageFolder,
  server,
  servePage,
  usePageAndBrowser,
  waitForCanvas,
  waitForOfflineCopy,
} from "./page_harness.mjs";

const kTouchScreens = [
  { name: "a phone", device: kDevices.phone },
  { name: "a tablet", device: kDevices.tablet },
];
const kKeyButtons = "1234567890F ";

usePageAndBrowser();

const keyButton = (scriptKey) => `#touch-keys button[data-key="${scriptKey}"]`;


// The canvas shows `keys`' screen a while after the last key: at ?speed=max
// a second key would have moved it on by then, never to come back.
async function assertStaysAt(page, keys, what) {
  await page.waitForTimeout(300);
  await waitForCanvas(page, headlessScreen(binary, keys), what);
}

const cacheNames = (page) => page.evaluate(() => caches.keys());

// Waits until the page's caches are exactly those of `versions`.
async function waitForCacheVersions(page, versions, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const names = await cacheNames(page);
    const got = names.map((name) => name.split(" ").at(-1));
    if (JSON.stringify(got) === JSON.stringify(versions)) return;
    if (Date.now() > deadline) assert.fail(`caches ${JSON.stringify(names)}, not versions ${JSON.stringify(versions)}`);
    await page.waitForTimeout(100);
  }
}
const workerVersion = (folder) => readFileSync(join(folder, "service-worker.js"), "utf8").match(/kVersion = "(\w+)"/)[1];

describe("on-screen keys", () => {
  for (const { name, device } of kTouchScreens) {
    test(`the road of one choice by taps only, on ${name}`, async () => {
      const { context, page } = await openGallery(device);
      assert.equal(await page.isVisible("#touch-keys"), true, "a touch screen shows its keys at once");
      await page.tap(keyButton("2"));
      let script = "2";
      await waitForCanvas(page, headlessScreen(binary, script), "after the 2 button");
      // Seguir, as a button and as a tap on the drawing, through the six pauses.
      for (let pause = 0; pause < 6; ++pause) {
        await page.tap(pause % 2 === 0 ? "#screen" : keyButton(" "));
        script += " ";
        await waitForCanvas(page, headlessScreen(binary, script), `after ${JSON.stringify(script)}`);
      }
      await page.tap(keyButton("4"));
      await waitForCanvas(page, headlessScreen(binary, "2xxxxxx4"), "order 4 by taps");
      await context.close();
    });
  }

  test("every key is at least 44 by 44 CSS pixels and names itself in Spanish", async () => {
    for (const { name, device } of kTouchScreens) {
      const { context, page } = await openPage(browser, `${server.url}?speed=max`, device);
      // The buttons in view: a closed panel's, menu's or overlay's are not.
      const buttons = await page.$$eval("button", (all) =>
        all.filter((button) => button.closest("[hidden], details:not([open]) > :not(summary), dialog:not([open])") === null).map((button) => {
          const box = button.getBoundingClientRect();
          return { key: button.dataset.key, label: button.getAttribute("aria-label"), width: box.width, height: box.height };
        }),
      );
      assert.deepEqual(buttons.filter((b) => b.key !== undefined).map((b) => b.key).join(""), kKeyButtons);
      for (const button of buttons) {
        assert.ok(button.width >= 44 && button.height >= 44, `${name}: ${JSON.stringify(button)}`);
        if (button.key !== undefined) assert.match(button.label, /^(Tecla|Seguir)/);
      }
      await context.close();
    }
  });

  test("a pointer on a desktop shows the keys behind the toggle, and the full screen button is there", async () => {
    const { context, page } = await openGallery(kDevices.desktop);
    assert.equal(await page.isVisible("#touch-keys"), false, "hidden where there is a mouse");
    assert.equal(await page.isVisible("#fullscreen"), true);
    await page.click("#keys-toggle");
    assert.equal(await page.isVisible("#touch-keys"), true);
    assert.equal(await page.getAttribute("#keys-toggle", "aria-pressed"), "true");
    // A mouse click on a key gives the keyboard back to the program.
    await page.click(keyButton("3"));
    await waitForCanvas(page, headlessScreen(binary, "3"), "after a click on 3");
    await page.keyboard.press("x");
    await waitForCanvas(page, headlessScreen(binary, "3x"), "a typed key after the click");
    await context.close();
  });

  test("a button activated from the keyboard sends its key once; keys at the page's buttons stay theirs", async () => {
    const { context, page } = await openGallery(kDevices.desktop);
    await page.click("#keys-toggle");
    await page.focus(keyButton("2"));
    await page.keyboard.press("Enter");
    await assertStaysAt(page, "2", "Enter on the 2 button");
    // At a pause, where Enter or Space itself would be a key too.
    await page.focus(keyButton(" "));
    await page.keyboard.press("Enter");
    await assertStaysAt(page, "2x", "Enter on Seguir");
    await page.keyboard.press("Space");
    await assertStaysAt(page, "2xx", "Space on Seguir");
    // A key typed while the toggle has the focus does not end the pause.
    await page.focus("#keys-toggle");
    await page.keyboard.press("x");
    await assertStaysAt(page, "2xx", "x at the toggle");
    await context.close();
  });
});

describe("offline and installable", () => {
  test("after one visit the page loads and runs with no network, from a sub-path", async () => {
    const sub = await servePage(pageFolder, "/escuela/fractales/");
    const { context, page } = await openPage(browser, `${sub.url}?speed=max`);
    await waitForOfflineCopy(page);
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return (await fetch(link.href)).json();
    });
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.theme_color, "#000000");
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ["192x192", "512x512"]);
    await context.setOffline(true);
    sub.close();
    await page.reload();
    await waitForCanvas(page, headlessScreen(binary, ""), "the gallery offline");
    await page.keyboard.press("5");
    await waitForCanvas(page, headlessScreen(binary, "5"), "figure 5 offline");
    await context.close();
  });

  test("the first visit costs the page's own files once: the offline copy comes from the browser's cache", async () => {
    const served = await servePage(pageFolder);
    const { context, page } = await openPage(browser, `${served.url}?speed=max`);
    await waitForCanvas(page, headlessScreen(binary, ""), "the gallery");
    await waitForOfflineCopy(page);
    const files = readFileSync(join(pageFolder, "service-worker.js"), "utf8").match(/const kFiles = \[([^\]]*)\]/)[1];
    const own = new Set(JSON.parse(`[${files}]`).map((file) => (file === "./" ? "index.html" : file)));
    const bytes = [...own].reduce((sum, file) => sum + statSync(join(pageFolder, file)).size, 0);
    assert.ok(served.bytesSent() <= 1.1 * bytes, `${served.bytesSent()} bytes sent for ${bytes} of the page's own`);
    await context.close();
    served.close();
  });

  test("a new build's page replaces the cached one", async () => {
    const folder = mkdtempSync(join(tmpdir(), "fractales-build-"));
    cpSync(pageFolder, folder, { recursive: true });
    const copy = await servePage(folder);
    const { context, page } = await openPage(browser, copy.url);
    await waitForOfflineCopy(page);
    const first = workerVersion(folder);
    await waitForCacheVersions(page, [first]);
    // What a new build changes: a file of the page and so the worker's version.
    const index = join(folder, "index.html");
    writeFileSync(index, readFileSync(index, "utf8").replace("<title>", '<meta name="build" content="new">\n<title>'));
    const worker = join(folder, "service-worker.js");
    writeFileSync(worker, readFileSync(worker, "utf8").replace(first, "0123456789abcdef"));
    await page.reload();
    await waitForCacheVersions(page, ["0123456789abcdef"]);
    await page.reload();
    assert.equal(await page.getAttribute('meta[name="build"]', "content"), "new");
    await waitForCanvas(page, headlessScreen(binary, ""), "the new build's gallery");
    await context.close();
    copy.close();
  });
});

describe("read aloud", () => {
  test("the live region holds the screen's text rows and the canvas names the screen", async () => {
    const { context, page } = await openPage(browser, `${server.url}?speed=max`, kDevices.desktop);
    const kSteps = [
      { keys: "", label: "Galería de las seis figuras, numeradas del 1 al 6" },
      { keys: "2", label: "Figura 2 dibujada paso a paso" },
      { keys: "2xxxxxx", label: "Figura 2: elige un número de orden" },
      { keys: "2xxxxxx4", label: "Figura 2, orden 4" },
      { keys: "2xxxxxx4x", label: "Galería de las seis figuras, numeradas del 1 al 6" },
    ];
    let typed = "";
    for (const { keys, label } of kSteps) {
      // One key at a time, each once the program shows its screen: a key
      // that came during a drawing would stop it.
      for (const key of keys.slice(typed.length)) {
        await page.keyboard.press(key);
        typed += key;
        await waitForCanvas(page, headlessScreen(binary, typed), `after ${JSON.stringify(typed)}`);
      }
      const want = { text: headlessText(binary, keys), label };
      await page.waitForFunction(
        (expected) =>
          document.getElementById("screen-text").textContent === expected.text &&
          document.getElementById("screen").getAttribute("aria-label") === expected.label,
        want,
        { timeout: 5000 },
      ).catch(() => {});
      const got = await page.evaluate(() => ({
        text: document.getElementById("screen-text").textContent,
        label: document.getElementById("screen").getAttribute("aria-label"),
      }));
      assert.deepEqual(got, want, `after ${JSON.stringify(keys)}`);
    }
    assert.equal(await page.getAttribute("#screen-text", "aria-live"), "polite");
    assert.equal(await page.getAttribute("#screen", "role"), "img");
    await context.close();
  });

  test("axe-core finds nothing serious or critical, keys shown or not, numbers shown", async () => {
    for (const device of [kDevices.desktop, kDevices.phone]) {
      const { context, page } = await openGallery(device);
      if (!(await page.isVisible("#numbers"))) await page.click("#numbers-toggle");
      await page.click("#screen", kOnTheTitles);
      await page.keyboard.press("2");
      await waitForCanvas(page, headlessScreen(binary, "2"), "figure 2 with its numbers");
      assert.deepEqual(await graveAccessibilityProblems(page), []);
      await context.close();
    }
  });
});

describe("inside a learning platform's iframe", () => {
  test("a click gives the page the keys; keys typed in the platform's field are not the program's", async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.setContent(
      `<label>Nombre <input id="name"></label>
       <iframe id="lesson" src="${server.url}?speed=max" width="700" height="560" title="fractales"></iframe>`,
    );
    const frame = await (await page.waitForSelector("#lesson")).contentFrame();
    await waitForCanvas(frame, headlessScreen(binary, ""), "the gallery in the iframe");
    await page.click("#name");
    await page.keyboard.type("2");
    assert.equal(await page.inputValue("#name"), "2");
    await frame.click("#screen", kOnTheTitles);
    await page.keyboard.press("3");
    await waitForCanvas(frame, headlessScreen(binary, "3"), "a key after the click");
    await context.close();
  });
});

describe("the numbers beside the canvas", () => {
  // What `render --table` says of one figure's order.
  function tableOrder(figure, order) {
    const json = JSON.parse(
      execFileSync(binary, ["render", "--table", "--figure", String(figure), "--format", "json"], { encoding: "utf8" }),
    );
    return { figure: json.figures[0], order: json.figures[0].orders.find((o) => o.order === order) };
  }

  async function panelRows(page) {
    return page.$$eval("#numbers-table tr", (rows) =>
      Object.fromEntries(rows.map((tr) => [tr.querySelector("th").textContent, tr.querySelector("td").textContent])),
    );
  }

  test("follow the figure and order on the screen, as the command line's table has them, and stay open", async () => {
    const { context, page } = await openGallery(kDevices.desktop);
    assert.equal(await page.isVisible("#numbers"), false, "the panel starts closed");
    await page.click("#numbers-toggle");
    assert.equal(await page.getAttribute("#numbers-toggle", "aria-pressed"), "true");
    await page.click("#screen", kOnTheTitles);
    let typed = "";
    for (const [keys, order] of [["2", 1], ["2x", 2], ["2xxxxxx4", 4]]) {
      for (const key of keys.slice(typed.length)) {
        await page.keyboard.press(key);
        typed += key;
        await waitForCanvas(page, headlessScreen(binary, typed), `after ${JSON.stringify(typed)}`);
      }
      const expected = tableOrder(2, order);
      await page.waitForFunction(
        (text) => document.getElementById("numbers-what").textContent.includes(text),
        `orden ${order}`,
        { timeout: 5000 },
      );
      const rows = await panelRows(page);
      // Numbers as Spanish writes them: "98 912,2 px²".
      const read = (text) => Number(text.replace(/ px²?$/, "").replaceAll(" ", "").replace(",", "."));
      assert.equal(rows["Segmentos"], String(expected.order.segments), `order ${order}`);
      assert.equal(read(rows["Perímetro dibujado"]), Number(expected.order.perimeter.toFixed(2)));
      assert.equal(read(rows["Área dibujada"]), Number(expected.order.area.toFixed(1)));
      assert.equal(rows["Dimensión de semejanza"], "log 4 / log 3 = 1,2619");
    }
    await page.reload();
    await waitForCanvas(page, headlessScreen(binary, ""), "the gallery again");
    assert.equal(await page.isVisible("#numbers"), true, "the page remembers the open panel");
    await context.close();
  });
});
