// The page on the screens a class has (phones upright and on their side, a
// tablet, laptops, a projector, a large monitor): the picture as large as
// fits, sharp; no control that traps a mouse or a finger; the pace buttons;
// the projector mode.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { devices } from "playwright-core";
import pngjs from "pngjs";

import {
  binary,
  browser,
  headlessScreen,
  kDevices,
  openGallery,
  openPage,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

usePageAndBrowser();

// What each must give the picture: `width` and `height` the least share of
// the viewport's.
const kScreens = [
  { name: "a Pixel 5 upright", device: devices["Pixel 5"], width: 0.95 },
  { name: "a Pixel 5 on its side", device: devices["Pixel 5 landscape"], height: 0.8 },
  { name: "an iPad", device: devices["iPad (gen 7)"], width: 0.95 },
  { name: "a 1366x768 laptop", device: kDevices.laptop, height: 0.9 },
  { name: "a 1024x768 projector", device: kDevices.projector, height: 0.8 },
  { name: "a 1920x1080 monitor", device: kDevices.wideMonitor, height: 0.9 },
];

// Where the picture shows, in CSS pixels, with the viewport and the view's
// backing store.
function pictureBox(page) {
  return page.evaluate(() => {
    const view = document.getElementById("view");
    const box = view.getBoundingClientRect();
    const shown = document.getElementById("screen").getBoundingClientRect();
    return {
      left: box.left, top: box.top, width: box.width, height: box.height,
      viewportWidth: innerWidth, viewportHeight: innerHeight, ratio: devicePixelRatio,
      backingWidth: view.width, backingHeight: view.height,
      screenSameBox: shown.left === box.left && shown.top === box.top && shown.width === box.width,
    };
  });
}

function assertWholeInView(box, what) {
  assert.ok(box.left >= 0 && box.top >= 0, `${what}: the picture starts at ${box.left},${box.top}`);
  assert.ok(box.left + box.width <= box.viewportWidth + 0.5, `${what}: ${JSON.stringify(box)}`);
  assert.ok(box.top + box.height <= box.viewportHeight + 0.5, `${what}: ${JSON.stringify(box)}`);
}

// Reads the view canvas's pixels, and #screen's, as RGBA bytes; they cross
// from the page as base64, many times faster than as arrays of numbers.
async function viewAndScreenPixels(page) {
  const { view, screen, width } = await page.evaluate(() => {
    const read = (id) => {
      const canvas = document.getElementById(id);
      const bytes = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    };
    return { view: read("view"), screen: read("screen"), width: document.getElementById("view").width };
  });
  return { view: Buffer.from(view, "base64"), screen: Buffer.from(screen, "base64"), width };
}

describe("the picture as large as fits, sharp", () => {
  for (const { name, device, width, height } of kScreens) {
    test(`on ${name}`, async () => {
      const { context, page, errors } = await openGallery(device);
      const box = await pictureBox(page);
      assertWholeInView(box, name);
      assert.ok(Math.abs(box.width * 3 - box.height * 4) <= 4, `4:3, not ${box.width}x${box.height}`);
      if (width) assert.ok(box.width >= width * box.viewportWidth, `${box.width} of ${box.viewportWidth} wide`);
      if (height) assert.ok(box.height >= height * box.viewportHeight, `${box.height} of ${box.viewportHeight} high`);
      assert.ok(box.screenSameBox, "the program's canvas lies over the picture, for taps");
      // The view is the screen enlarged by the largest whole factor of the
      // display's pixels, by nearest neighbour, before the smoothing.
      const factor = Math.max(1, Math.floor((box.width * box.ratio + 0.01) / 640));
      assert.deepEqual([box.backingWidth, box.backingHeight], [640 * factor, 480 * factor]);
      // The buttons stay reachable: in view, or below it by scrolling.
      await page.click("#numbers-toggle");
      assert.equal(await page.isVisible("#numbers"), true);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test("the view is the screen enlarged whole, pixel for pixel", async () => {
    const { context, page } = await openGallery(kDevices.wideMonitor);
    const { view, screen, width } = await viewAndScreenPixels(page);
    const factor = width / 640;
    assert.equal(factor, 2);
    let differ = 0;
    for (let y = 0; y < 480 * factor; ++y) {
      for (let x = 0; x < 640 * factor; ++x) {
        const v = (y * 640 * factor + x) * 4;
        const s = (Math.floor(y / factor) * 640 + Math.floor(x / factor)) * 4;
        if (view[v] !== screen[s] || view[v + 1] !== screen[s + 1] || view[v + 2] !== screen[s + 2]) ++differ;
      }
    }
    assert.equal(differ, 0);
    await context.close();
  });

  test("smoothed by at most a pixel between blocks: the grid's lines stay sharp", async () => {
    // Across each vertical line of the gallery's grid (white, one screen pixel
    // wide) a row of what the browser shows has full white, and at most one
    // part-lit pixel on each side. Smoothing the 640x480 screen straight to
    // the size would spread it over two or more on each side at these sizes.
    for (const device of [kDevices.wideMonitor, devices["iPad (gen 7)"]]) {
      const { context, page } = await openGallery(device);
      const box = await pictureBox(page);
      const shot = await page.screenshot({
        clip: { x: box.left, y: box.top + box.height * 0.75, width: box.width, height: 1 },
        scale: "device",
      });
      const pixels = pngjs.PNG.sync.read(shot);
      const grey = (x) => pixels.data[x * 4 + 1];
      for (const line of [213, 426]) {
        const centre = Math.round(((line + 0.5) * pixels.width) / 640);
        const near = Array.from({ length: 13 }, (_, i) => grey(centre - 6 + i));
        assert.ok(near.some((value) => value >= 245), `line ${line} has no full white: ${near}`);
        const soft = near.filter((value) => value > 10 && value < 245).length;
        assert.ok(soft <= 2, `line ${line} smoothed over ${soft} pixels: ${near}`);
      }
      await context.close();
    }
  });

  test("?fit=whole keeps whole factors of the display's pixels; ?scale=N is N", async () => {
    const kCases = [
      { query: "?fit=whole", viewport: { width: 1366, height: 768 }, ratio: 1, factor: 1 },
      { query: "?fit=whole", viewport: { width: 1920, height: 1080 }, ratio: 1, factor: 2 },
      { query: "?fit=whole", viewport: { width: 393, height: 727 }, ratio: 2.75, factor: 1 },
      { query: "?scale=2", viewport: { width: 1366, height: 768 }, ratio: 2, factor: 2 },
      { query: "?scale=1", viewport: { width: 1920, height: 1080 }, ratio: 1, factor: 1 },
    ];
    for (const { query, viewport, ratio, factor } of kCases) {
      const { context, page } = await openGallery({ viewport, deviceScaleFactor: ratio }, `${query}&speed=max`);
      const box = await pictureBox(page);
      // Layout keeps CSS pixels in 64ths: within a fraction of a display pixel.
      const shown = [Math.round(box.width * ratio), Math.round(box.height * ratio)];
      assert.deepEqual(shown, [640 * factor, 480 * factor], `${query} ${viewport.width}`);
      assert.equal(box.backingWidth, 640 * factor);
      assertWholeInView(box, query);
      await context.close();
    }
  });

  test("no console error on a load or on quick reloads, before the program is ready", async () => {
    for (const query of ["?speed=max", "?fit=whole", "?projector=1", "?scale=1"]) {
      const { page, log } = await openPage(browser, `${server.url}${query}`);
      // Each reload before the last has hardly begun.
      for (let i = 0; i < 3; ++i) await page.goto(`${server.url}${query}`, { waitUntil: "commit" });
      await page.goto(`${server.url}${query}`);
      await waitForCanvas(page, headlessScreen(binary, ""), `the gallery after reloads of ${query}`);
      await page.setViewportSize({ width: 700, height: 500 });
      await page.waitForTimeout(100);
      assert.deepEqual(log.errors, [], query);
      await page.close();
    }
  });
});

describe("no traps", () => {
  const desktop = kDevices.laptop;

  test("every page button hands the keys back to the program after a click", async () => {
    const { context, page } = await openGallery(desktop);
    for (const id of ["numbers-toggle", "keys-toggle", "pace-slower", "pace-faster", "numbers-toggle", "keys-toggle"]) {
      await page.click(`#${id}`);
      assert.equal(await page.evaluate(() => document.activeElement?.id), "screen", `after a click on #${id}`);
    }
    // A key typed after the numbers button reaches the program.
    await page.keyboard.press("2");
    await waitForCanvas(page, headlessScreen(binary, "2"), "2 typed after the numbers button");
    await page.keyboard.press("Space");
    await waitForCanvas(page, headlessScreen(binary, "2x"), "Space after the numbers button");
    await context.close();
  });

  test("fullscreen takes the stage: the picture, the keys and the numbers", async () => {
    const { context, page } = await openGallery(desktop);
    await page.click("#keys-toggle");
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
    await page.waitForTimeout(200);
    const box = await pictureBox(page);
    assertWholeInView(box, "fullscreen");
    assert.ok(box.height >= 0.9 * box.viewportHeight, `${box.height} of ${box.viewportHeight} high in fullscreen`);
    // The numbers open beside the picture, which makes room for them.
    await page.click("#numbers-toggle");
    await page.waitForTimeout(200);
    const beside = await pictureBox(page);
    assertWholeInView(beside, "fullscreen with the numbers");
    assert.ok(beside.width >= 0.5 * beside.viewportWidth, `${beside.width} of ${beside.viewportWidth} wide with the numbers`);
    for (const id of ["screen", "touch-keys", "numbers", "pace", "order-next"]) {
      assert.equal(await page.evaluate((i) => document.fullscreenElement.contains(document.getElementById(i)), id), true, id);
      assert.equal(await page.isVisible(`#${id}`), true, id);
    }
    await page.keyboard.press("3");
    await waitForCanvas(page, headlessScreen(binary, "3"), "a key in fullscreen");
    await context.close();
  });

  test("a tap or a click on a figure's picture in the gallery chooses it", async () => {
    // The middle of each figure's cell (the gallery's grid: 213 x 219 from y 40).
    const cellMiddle = (figure) => ({ x: (((figure - 1) % 3) + 0.5) * 213, y: 40 + (Math.floor((figure - 1) / 3) + 0.5) * 219 });
    const onScreen = async (page, { x, y }) => {
      const box = await pictureBox(page);
      return { x: box.left + (x * box.width) / 640, y: box.top + (y * box.height) / 480 };
    };
    const phone = await openGallery({ ...devices["Pixel 5"] });
    const at = await onScreen(phone.page, cellMiddle(4));
    await phone.page.touchscreen.tap(at.x, at.y);
    await waitForCanvas(phone.page, headlessScreen(binary, "4"), "figure 4 by a tap on its picture");
    // Past the gallery a tap is Seguir again.
    await phone.page.touchscreen.tap(at.x, at.y);
    await waitForCanvas(phone.page, headlessScreen(binary, "4x"), "a tap on the drawing");
    await phone.context.close();
    const laptop = await openGallery(desktop);
    const click = await onScreen(laptop.page, cellMiddle(6));
    await laptop.page.mouse.click(click.x, click.y);
    await waitForCanvas(laptop.page, headlessScreen(binary, "6"), "figure 6 by a click on its picture");
    // A click on the titles chooses nothing.
    await laptop.page.keyboard.press("x");
    await laptop.context.close();
    const titles = await openGallery(desktop);
    const top = await onScreen(titles.page, { x: 300, y: 10 });
    await titles.page.mouse.click(top.x, top.y);
    await titles.page.waitForTimeout(300);
    await waitForCanvas(titles.page, headlessScreen(binary, ""), "the gallery after a click on its titles");
    await titles.context.close();
  });

  test("the order buttons step through the orders while the browser waits", async () => {
    const { context, page } = await openGallery(desktop);
    const disabled = () => page.evaluate(() => [document.getElementById("order-previous").disabled, document.getElementById("order-next").disabled]);
    assert.deepEqual(await disabled(), [true, true], "in the gallery");
    let typed = "";
    for (const key of "2xxxxxx4") {
      await page.keyboard.press(key);
      typed += key;
      await waitForCanvas(page, headlessScreen(binary, typed), `after ${typed}`);
    }
    // Figure 2 has orders 1 to 7.
    const kSteps = [
      ["#order-next", "5"], ["#order-next", "6"], ["#order-next", "7"], ["#order-previous", "6"],
    ];
    for (const [button, digit] of kSteps) {
      await page.waitForFunction((id) => !document.querySelector(id).disabled, button);
      await page.click(button);
      typed += digit;
      await waitForCanvas(page, headlessScreen(binary, typed), `after ${button}: order ${digit}`);
    }
    await page.keyboard.press("7");
    typed += "7";
    await waitForCanvas(page, headlessScreen(binary, typed), "order 7");
    await page.waitForFunction(() => !document.getElementById("order-previous").disabled);
    assert.deepEqual(await disabled(), [false, true], "at the highest order");
    await page.keyboard.press("x");
    await waitForCanvas(page, headlessScreen(binary, `${typed}x`), "back to the gallery");
    assert.deepEqual(await disabled(), [true, true], "in the gallery again");
    await context.close();
  });

  test("the F key's button says Acabar and ends the program", async () => {
    const english = await openGallery({ ...devices["Pixel 5"] }, "?lang=en&speed=max", "en");
    assert.equal((await english.page.textContent('#touch-keys button[data-key="F"]')).trim(), "Finish");
    await english.context.close();
    const { context, page } = await openGallery({ ...devices["Pixel 5"] });
    assert.equal((await page.textContent('#touch-keys button[data-key="F"]')).trim(), "Acabar");
    await page.tap('#touch-keys button[data-key="F"]');
    await page.waitForFunction(() => /terminado/.test(document.getElementById("status").textContent));
    await context.close();
  });
});

describe("the pace you can see and touch", () => {
  test("Más lento and Más rápido step through the paces, shown in #pace and the title", async () => {
    const { context, page } = await openGallery(kDevices.laptop, "?speed=5000");
    const shown = () => page.evaluate(() => [document.getElementById("pace").textContent, document.title]);
    await page.waitForFunction(() => document.getElementById("pace").textContent !== "");
    assert.deepEqual(await shown(), ["5000 segmentos/s", "fractales - 5000 segmentos/s"]);
    const kSteps = [["#pace-slower", 500], ["#pace-slower", 50], ["#pace-faster", 500], ["#pace-faster", 5000], ["#pace-faster", 50000]];
    for (const [button, pace] of kSteps) {
      await page.click(button);
      assert.deepEqual(await shown(), [`${pace} segmentos/s`, `fractales - ${pace} segmentos/s`], button);
    }
    // At the slowest pace a drawing is seen growing: figure 2's order 2 (12
    // segments) takes more than a second.
    for (let i = 0; i < 8; ++i) await page.click("#pace-slower");
    assert.deepEqual(await shown(), ["10 segmentos/s", "fractales - 10 segmentos/s"]);
    await page.keyboard.press("2");
    await waitForCanvas(page, headlessScreen(binary, "2"), "order 1 at 10 segments a second");
    await page.waitForFunction(() => Module.page.keyWaits === 2);
    await page.keyboard.press("x");
    await page.waitForTimeout(30);
    await assert.rejects(waitForCanvas(page, headlessScreen(binary, "2x"), "order 2", 10), /pixels differ/);
    await waitForCanvas(page, headlessScreen(binary, "2x"), "order 2 at 10 segments a second", 30000);
    await context.close();
    const english = await openGallery(kDevices.laptop, "?lang=en&speed=max", "en");
    await english.page.click("#pace-slower");
    assert.equal(await english.page.textContent("#pace"), "1000000 segments/s");
    assert.equal(await english.page.textContent("#pace-slower"), "Slower");
    await english.context.close();
  });
});

describe("the projector mode", () => {
  // WCAG 2's contrast against black.
  function contrast([r, g, b]) {
    const linear = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return (0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b) + 0.05) / 0.05;
  }

  // The colours of a picture, with how many pixels each has.
  function colours(rgba) {
    const counts = new Map();
    for (let i = 0; i < rgba.length; i += 4) {
      const key = `${rgba[i]},${rgba[i + 1]},${rgba[i + 2]}`;
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    return counts;
  }
  const kBlack = "0,0,0";
  const kWhite = "255,255,255";
  const lineInk = (counts) => [...counts].filter(([key]) => key !== kBlack && key !== kWhite).reduce((sum, [, n]) => sum + n, 0);

  test("no colour under 3:1, lines twice as heavy, and the screen itself exact", async () => {
    // At 1x the view is the projector's picture pixel for pixel. Orders 1 to
    // 6 of figure 2, then its order 7, cover the seven colours of the orders;
    // the weight of the lines is measured on orders drawn alone, where no
    // order's lines lie on another's.
    for (const { keys, heavy } of [{ keys: "2xxxxx" }, { keys: "2xxxxxx7" }, { keys: "2", heavy: true },
      { keys: "2xxxxxx3", heavy: true }, { keys: "5xxxxxx2", heavy: true }]) {
      const query = "?projector=1&scale=1&speed=max";
      const { context, page } = await openGallery(kDevices.laptop, query);
      let typed = "";
      for (const key of keys) {
        await page.keyboard.press(key);
        typed += key;
        await waitForCanvas(page, headlessScreen(binary, typed), `after ${typed}, the canvas stays the program's`);
      }
      const { view, screen } = await viewAndScreenPixels(page);
      const shown = colours(view);
      const plain = colours(screen);
      for (const key of shown.keys()) {
        if (key !== kBlack) assert.ok(contrast(key.split(",").map(Number)) >= 3, `${keys}: ${key} is under 3:1`);
      }
      // Each colour of the program's screen has one of its own in the view.
      assert.equal(shown.size, plain.size, `${keys}: ${[...shown.keys()]} for ${[...plain.keys()]}`);
      if (heavy) assert.ok(lineInk(shown) >= 2 * lineInk(plain), `${keys}: ${lineInk(shown)} lit pixels for ${lineInk(plain)}`);
      await context.close();
    }
  });

  test("off by default: the view shows the screen's own colours", async () => {
    const { context, page } = await openGallery(kDevices.laptop, "?scale=1&speed=max");
    await page.keyboard.press("2");
    await waitForCanvas(page, headlessScreen(binary, "2"), "figure 2");
    const { view, screen } = await viewAndScreenPixels(page);
    assert.ok(view.every((value, i) => value === screen[i]), "the view differs from the screen");
    await context.close();
  });
});
