// Saving and sharing from the page: the files named in the page's language,
// the PNG the program's screenshot and the SVG and GIF the command line's, and
// the link copied or shared in the page's language.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  kDevices,
  openGallery,
  openPage,
  server,
  typeAndFollow,
  usePageAndBrowser,
} from "./page_harness.mjs";

usePageAndBrowser();

describe("saving from the page", () => {
  const scratch = mkdtempSync(join(tmpdir(), "fractales-save-"));

  async function saved(page, id) {
    await page.click("#save summary");
    const download = page.waitForEvent("download");
    await page.click(id);
    const file = await download;
    const path = join(scratch, file.suggestedFilename());
    await file.saveAs(path);
    return { name: file.suggestedFilename(), bytes: readFileSync(path) };
  }

  function rendered(args, name) {
    const path = join(scratch, name);
    execFileSync(binary, ["render", ...args, path]);
    return readFileSync(path);
  }

  test("the PNG is the screenshot's bytes, the SVG and the GIF the command line's, named in Spanish", async () => {
    const { context, page } = await openGallery(kDevices.desktop);
    // In the gallery there is only the screen to save.
    await page.click("#save summary");
    assert.equal(await page.isDisabled("#save-svg"), true);
    assert.equal(await page.isDisabled("#save-gif"), true);
    await page.click("#save summary");
    await typeAndFollow(page, "2x");
    const png = await saved(page, "#save-png");
    const screenshot = join(scratch, "screenshot.png");
    execFileSync(binary, ["--headless", "--keys", "2x", "--screenshot", screenshot]);
    assert.equal(png.name, "fractales-pantalla-0001.png");
    assert.ok(png.bytes.equals(readFileSync(screenshot)), "the PNG differs from --screenshot's");
    const svg = await saved(page, "#save-svg");
    assert.equal(svg.name, "fractales-figura-2-orden-1-2.svg");
    assert.ok(svg.bytes.equals(rendered(["--figure", "2", "--orders", "1-2", "--out"], "figure.svg")), "the SVG differs");
    const gif = await saved(page, "#save-gif");
    assert.equal(gif.name, "fractales-figura-2-crece.gif");
    assert.ok(gif.bytes.equals(rendered(["--figure", "2", "--animate"], "growth.gif")), "the GIF differs from render --animate's");
    // Ctrl+F5 saves the same PNG, numbered on.
    const download = page.waitForEvent("download");
    await page.keyboard.press("Control+F5");
    assert.equal((await download).suggestedFilename(), "fractales-pantalla-0002.png");
    await context.close();
  });

  test("in English the files are named in English", async () => {
    const { context, page } = await openGallery(kDevices.desktop, "?speed=max&lang=en", "en");
    await typeAndFollow(page, "3", "en");
    assert.equal((await saved(page, "#save-png")).name, "fractales-screen-0001.png");
    assert.equal((await saved(page, "#save-svg")).name, "fractales-figure-3-order-1.svg");
    await context.close();
  });
});

describe("sharing the page", () => {
  test("with no share sheet the link is copied, with its language, and the page says so", async () => {
    const { context, page } = await openGallery(kDevices.desktop, "?speed=max&lang=en", "en");
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    await page.evaluate(() => { delete Navigator.prototype.share; });
    await page.click("#share");
    await page.waitForFunction(() => document.getElementById("share-done").textContent !== "");
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(new URL(copied).searchParams.get("lang"), "en");
    assert.equal(await page.textContent("#share-done"), `Link copied: ${copied}`);
    await context.close();
  });

  test("where the device shares, the share sheet gets the link in the page's language", async () => {
    const { context, page } = await openPage(browser, `${server.url}?speed=max`);
    await page.evaluate(() => {
      window.__shared = null;
      navigator.share = async (data) => { window.__shared = data; };
    });
    await page.click("#share");
    await page.waitForFunction(() => window.__shared !== null);
    const shared = await page.evaluate(() => window.__shared.url);
    assert.equal(new URL(shared).searchParams.get("lang"), "es");
    await context.close();
  });
});
