// The page's Measure: the boxes laid over the order on the canvas, the size
// chooser stepping through the sizes with the count of each, the log-log
// chart filling in until it shows the fitted slope, a picture of one's own,
// taps, fullscreen, and both languages.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/measure.test.mjs

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";
import pngjs from "pngjs";

import {
  binary,
  browser,
  graveAccessibilityProblems,
  headlessScreen,
  kDevices,
  kOnTheTitles,
  openGallery,
  openPage,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

usePageAndBrowser();

// The program's own measure of an order, from the command line.
function measured(figure, order) {
  const json = execFileSync(binary, ["render", "--dimension", "--figure", String(figure), "--orders", String(order),
    "--format", "json"], { encoding: "utf8" });
  return JSON.parse(json).figures[0].orders[0].boxes;
}

// An order alone on a projector's screen, by the order browser's keys, with
// the numbers panel open.
async function openOrder(keys) {
  const opened = await openGallery(kDevices.projector);
  const { page } = opened;
  if (!(await page.isVisible("#numbers"))) await page.click("#numbers-toggle");
  await page.click("#screen", kOnTheTitles);
  for (const key of keys) await page.keyboard.press(key);
  await waitForCanvas(page, headlessScreen(binary, keys), `after ${keys}`);
  return opened;
}

const countText = (page) => page.$eval("#measure-count", (output) => output.textContent);
const chartPoints = (page) => page.$$eval("#dimension-chart circle.count", (circles) => circles.length);

// Pixels of the grid's canvas shaded as occupied boxes (amber; the grid's
// lines are blue).
const shadedPixels = (page) =>
  page.$eval("#measure-grid", (canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let shaded = 0;
    for (let i = 0; i < data.length; i += 4) shaded += data[i + 3] > 0 && data[i] > 200 && data[i + 2] < 100 ? 1 : 0;
    return shaded;
  });

describe("Measure", () => {
  test("shades the boxes of each size, counts them and fills in the chart", async () => {
    const { page, log } = await openOrder("2xxxxxx6");
    const boxes = measured(2, 6);
    await page.click("#measure");
    await page.waitForFunction(() => document.getElementById("measure-count").textContent !== "", null, { timeout: 10000 });
    assert.equal(await page.getAttribute("#measure", "aria-pressed"), "true");
    assert.equal(await page.$$eval("#measure-size option", (options) => options.length), boxes.sizes.length);
    assert.equal(await page.isVisible("#measure-grid"), true);
    for (let i = 0; i < boxes.sizes.length; ++i) {
      await page.selectOption("#measure-size", String(i));
      assert.equal(await countText(page), `${boxes.counts[i]} cajas`, `size ${boxes.sizes[i]}`);
      assert.equal(await chartPoints(page), i + 1, "one point a size gone through");
      assert.ok((await shadedPixels(page)) > 0, "the occupied boxes are shaded");
    }
    // Every size gone through: the fitted slope against the formula's.
    const what = await page.$eval("#measure-what", (p) => p.textContent);
    assert.match(what, /Dimensión medida 1,2[56]/);
    assert.match(what, /log 4 \/ log 3 = 1,26/);
    assert.match(await page.$eval("#dimension-chart", (svg) => svg.textContent), /pendiente ajustada 1,2[56]/);
    // A smaller box shades fewer pixels than a larger one covers.
    await page.selectOption("#measure-size", "0");
    const largest = await shadedPixels(page);
    await page.selectOption("#measure-size", String(boxes.sizes.length - 1));
    assert.ok((await shadedPixels(page)) < largest);
    assert.deepEqual(await graveAccessibilityProblems(page), []);
    // Off again: no grid left over the picture.
    await page.click("#measure");
    assert.equal(await page.isVisible("#measure-grid"), false);
    assert.deepEqual(log.errors, []);
  });

  test("figure 4's overlap is noted, in English, and a picture of one's own is counted", async () => {
    const { page, log } = await openPage(browser, `${server.url}?speed=max&lang=en`, kDevices.projector);
    assert.equal(await page.textContent("#measure"), "Measure");
    assert.equal(await page.textContent(".file-button span"), "Load picture");
    await waitForCanvas(page, headlessScreen(binary, "", "en"), "the gallery");
    if (!(await page.isVisible("#numbers"))) await page.click("#numbers-toggle");
    await page.click("#screen", kOnTheTitles);
    for (const key of "4xxxxx6") await page.keyboard.press(key);
    await waitForCanvas(page, headlessScreen(binary, "4xxxxx6", "en"), "figure 4, order 6");
    await page.click("#measure");
    await page.waitForFunction(() => document.getElementById("measure-what").textContent.includes("overlap"), null, {
      timeout: 15000,
    });
    assert.match(await page.textContent("#measure-what"), /the copies overlap: measured 1\.4\d, below log 7 \/ log 3 = 1\.77/);
    assert.equal(await countText(page), `${measured(4, 6).counts[0]} boxes`);

    // A filled square of 180 pixels on a white picture of 256.
    const png = new pngjs.PNG({ width: 256, height: 256 });
    for (let y = 0; y < 256; ++y) {
      for (let x = 0; x < 256; ++x) {
        const inside = x >= 40 && x < 220 && y >= 40 && y < 220;
        png.data.set(inside ? [20, 40, 160, 255] : [255, 255, 255, 255], (y * 256 + x) * 4);
      }
    }
    const folder = mkdtempSync(join(tmpdir(), "fractales-measure-"));
    const file = join(folder, "square.png");
    writeFileSync(file, pngjs.PNG.sync.write(png));
    await page.setInputFiles("#measure-image", file);
    await page.waitForFunction(() => document.getElementById("measure-what").textContent.includes("square.png"), null, {
      timeout: 10000,
    });
    const sizes = await page.$$eval("#measure-size option", (options) => options.length);
    for (let i = 0; i < sizes; ++i) await page.selectOption("#measure-size", String(i));
    const match = (await page.textContent("#measure-what")).match(/Measured dimension (\d\.\d+)/);
    assert.ok(match, await page.textContent("#measure-what"));
    assert.ok(Math.abs(Number(match[1]) - 2) <= 0.03, match[1]);
    // The picture shows in the canvas's place, its square shaded amber: at
    // the middle, more red than the square's own blue has.
    const middle = await page.$eval("#measure-grid", (canvas) =>
      Array.from(canvas.getContext("2d").getImageData(canvas.width / 2, canvas.height / 2, 1, 1).data));
    assert.ok(middle[0] > 80 && middle[3] === 255, `the middle is ${middle}`);

    // Not a picture: one line, no grid.
    const text = join(folder, "notes.png");
    writeFileSync(text, "not a picture\n");
    await page.setInputFiles("#measure-image", text);
    await page.waitForFunction(() => document.getElementById("measure-what").textContent.includes("cannot be read"), null, {
      timeout: 10000,
    });
    assert.equal(await page.isVisible("#measure-grid"), false);
    assert.deepEqual(log.errors, []);
  });

  test("works by taps on a phone, and in fullscreen", async () => {
    const { page, log } = await openGallery(kDevices.phone);
    if (!(await page.isVisible("#numbers"))) await page.tap("#numbers-toggle");
    await page.tap('#touch-keys button[data-key="5"]');
    // Seguir through the pauses, then order 4 of Minkowski's island.
    for (let pause = 0; pause < 4; ++pause) await page.tap('#touch-keys button[data-key=" "]');
    await page.tap('#touch-keys button[data-key="4"]');
    await waitForCanvas(page, headlessScreen(binary, "5    4"), "figure 5, order 4");
    await page.tap("#measure");
    await page.waitForFunction(() => document.getElementById("measure-count").textContent !== "", null, { timeout: 10000 });
    assert.equal(await countText(page), `${measured(5, 4).counts[0]} cajas`);
    const box = await page.$eval("#measure", (button) => button.getBoundingClientRect().height);
    assert.ok(box >= 44, `a finger's height, not ${box}`);
    await page.tap("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    assert.equal(await page.isVisible("#measure-grid"), true, "the grid stays over the picture in fullscreen");
    assert.equal(await page.isVisible("#measure-size"), true);
    assert.deepEqual(log.errors, []);
  });
});
