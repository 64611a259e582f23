// The page's pace: slow enough for a class to watch in a few taps, the
// default when the address names none, and the keys' overlay naming every
// pace in every language.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  headlessScreen,
  kDevices,
  kLanguageCodes,
  openGallery,
  openPage,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

usePageAndBrowser();

describe("a pace a class can watch", () => {
  test("10 segments a second in three taps, the gallery at its own pace, and the order named", async () => {
    const { context, page } = await openGallery(kDevices.desktop, "");
    assert.equal(await page.textContent("#pace"), "5000 segmentos/s");
    for (let tap = 0; tap < 3; ++tap) await page.click("#pace-slower");
    assert.equal(await page.textContent("#pace"), "10 segmentos/s");
    assert.equal(await page.getAttribute("#order-now", "aria-live"), "polite");
    await page.keyboard.press("2");
    // Order 1 is the triangle, 3 segments; order 2 is 12 more, over a second
    // at this pace: while they are drawn the order is named and the picture
    // is not yet the pause's.
    await waitForCanvas(page, headlessScreen(binary, "2"), "order 1 of figure 2");
    // Its pause: a key before it would stop the show.
    await page.waitForFunction(() => Module.page.keyWaits === 2);
    assert.equal(await page.textContent("#order-now"), "Orden 1 de 7");
    await page.keyboard.press("x");
    await page.waitForFunction(() => document.getElementById("order-now").textContent === "Orden 2 de 7");
    const drawn = await page.evaluate(() => {
      const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
      return pixels;
    });
    const full = Buffer.from(headlessScreen(binary, "2x"), "base64");
    let differing = 0;
    for (let i = 0; i < full.length; i += 4) if (drawn[i] !== full[i] || drawn[i + 1] !== full[i + 1]) ++differing;
    assert.ok(differing > 0, "order 2 was drawn at once");
    await waitForCanvas(page, headlessScreen(binary, "2x"), "order 2 of figure 2", 30000);
    assert.equal(await page.textContent("#order-now"), "Orden 2 de 7");
    await context.close();
  });

  test("a slow address still draws the gallery at the default pace", async () => {
    // The gallery's thousands of segments at 10 a second would take minutes.
    const { context, page } = await openGallery(kDevices.desktop, "?speed=10&lang=en", "en");
    assert.equal(await page.textContent("#pace"), "10 segments/s");
    assert.equal(await page.textContent("#order-now"), "");
    await context.close();
  });

  test("no pace reads as the fastest, in the page's words", async () => {
    for (const [query, words] of [["?speed=max", "máxima"], ["?speed=max&lang=en", "fastest"]]) {
      const { context, page } = await openPage(browser, `${server.url}${query}`);
      await page.waitForFunction((w) => document.getElementById("pace").textContent === w, words);
      await context.close();
    }
  });
});

// The overlay's list of paces is the one Más lento and Más rápido step
// through, in every language: walked here from the fastest down to the
// slowest, reading #pace at each step.
test("the keys' overlay names every pace that Más lento steps through, in every language", async () => {
  const { context, page } = await openGallery(kDevices.laptop, "?speed=max");
  const paces = [];
  for (;;) {
    await page.click("#pace-slower");
    const pace = Number.parseInt(await page.textContent("#pace"), 10);
    if (pace === paces[0]) break;
    paces.unshift(pace);
  }
  assert.ok(paces.length >= 3 && paces[0] === 10, `the paces walked: ${paces}`);
  await context.close();
  for (const code of kLanguageCodes) {
    const opened = await openGallery(kDevices.laptop, `?speed=max&lang=${code}`, code);
    const help = await opened.page.textContent('#keys-help [data-text-html="page.help.window-keys"]');
    assert.ok(help.includes(paces.join(", ")), `${code}: ${help}`);
    await opened.context.close();
  }
});
