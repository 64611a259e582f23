// What the page remembers: under one scheme of keys, for the next visit, and
// nothing at all, with no error, where the browser keeps no storage (a
// private window, storage turned off).
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/storage.test.mjs

import assert from "node:assert/strict";
import { test } from "node:test";

import { binary, browser, headlessScreen, server, usePageAndBrowser, waitForCanvas } from "./page_harness.mjs";

usePageAndBrowser();

// A page of `context` at `url`, with its console errors.
async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  await page.goto(url);
  return { page, errors };
}

test("the numbers panel left open is open on the next visit, kept as fractales.panel.numbers", async () => {
  const context = await browser.newContext();
  const first = await open(context, `${server.url}?speed=max`);
  await waitForCanvas(first.page, headlessScreen(binary, ""), "the gallery");
  assert.equal(await first.page.isVisible("#numbers"), false);
  await first.page.click("#numbers-toggle");
  assert.equal(await first.page.isVisible("#numbers"), true);
  // Every key the page keeps is fractales.NAME; each panel's state is kept.
  const kept = await first.page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])));
  assert.deepEqual(kept, { "fractales.panel.editor": "closed", "fractales.panel.numbers": "open" });
  assert.equal(await first.page.evaluate(() => sessionStorage.length), 0);
  const second = await open(context, `${server.url}?speed=max`);
  await waitForCanvas(second.page, headlessScreen(binary, ""), "the gallery on the next visit");
  assert.equal(await second.page.isVisible("#numbers"), true);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test("with no storage at all the page runs, its panel opens and closes, and no error is raised", async () => {
  const context = await browser.newContext();
  // As a browser that refuses storage: reading either area throws.
  await context.addInitScript(() => {
    for (const area of ["localStorage", "sessionStorage"]) {
      Object.defineProperty(window, area, {
        get() {
          throw new DOMException("The operation is insecure.", "SecurityError");
        },
      });
    }
  });
  const { page, errors } = await open(context, `${server.url}?speed=max`);
  await waitForCanvas(page, headlessScreen(binary, ""), "the gallery without storage");
  await page.click("#numbers-toggle");
  assert.equal(await page.isVisible("#numbers"), true);
  await page.click("#numbers-toggle");
  assert.equal(await page.isVisible("#numbers"), false);
  // The page's own storage helper, the module every part of the page uses.
  assert.equal(await page.evaluate(async () => (await import("./texts.js")).storage.set("panel.numbers", "open")), false);
  assert.equal(await page.evaluate(async () => (await import("./texts.js")).storage.get("panel.numbers")), null);
  assert.deepEqual(errors, []);
  await context.close();
});
