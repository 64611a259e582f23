// The page through a lesson: the numbers beside the picture on a projector's
// screen, a phone on its side, the keyboard after each toggle, projector mode,
// the keys' overlay, switching the language, and the page accessible.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";

import {
  binary,
  graveAccessibilityProblems,
  headlessScreen,
  kDevices,
  openGallery,
  server,
  typeAndFollow,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

usePageAndBrowser();

const kProjectorScreens = [
  { name: "1024x768", ...kDevices.projector },
  { name: "1366x768", ...kDevices.laptop },
];

// Boxes of the picture and of every row of the numbers' table, with the viewport.
function layoutBoxes(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const b = element.getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width };
    };
    return {
      picture: box(document.getElementById("frame")),
      rows: [...document.querySelectorAll("#numbers-table tr")].map(box),
      width: window.innerWidth,
      height: window.innerHeight,
    };
  });
}

function assertInView(box, layout, what) {
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= layout.width + 0.5 && box.bottom <= layout.height + 0.5,
    `${what}: ${JSON.stringify(box)} in ${layout.width}x${layout.height}`);
}

describe("the numbers beside the picture on a projector's screen", () => {
  for (const { name, viewport } of kProjectorScreens) {
    for (const fullscreen of [false, true]) {
      test(`every row and the whole picture in view at ${name}${fullscreen ? ", in fullscreen" : ""}`, async () => {
        const { context, page } = await openGallery({ viewport });
        if (fullscreen) {
          await page.click("#fullscreen");
          await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
        }
        await page.click("#numbers-toggle");
        assert.equal(await page.getAttribute("#numbers-toggle", "aria-pressed"), "true");
        await typeAndFollow(page, "2 ");
        // Order 2 of figure 2: its name, laws and every measured column.
        await page.waitForFunction(() => document.querySelectorAll("#numbers-table tr").length >= 12);
        const layout = await layoutBoxes(page);
        assert.equal(await page.evaluate(() => window.scrollY), 0, "the page never scrolled");
        assertInView(layout.picture, layout, "the picture");
        layout.rows.forEach((row, i) => assertInView(row, layout, `row ${i + 1} of ${layout.rows.length}`));
        // At 1024 px the picture keeps 60% of the width; wider, the height bounds it.
        const share = layout.width <= 1024 ? 0.6 : 0.5;
        assert.ok(layout.picture.width >= share * layout.width, `the picture is ${layout.picture.width} of ${layout.width}`);
        assert.ok(layout.rows.every((row) => row.left >= layout.picture.right), "the panel is beside the picture");
        await context.close();
      });
    }
  }

  // Figure 4's seven notes on a projector's short screen: their line first
  // in the panel, and once opened the notes themselves, without the page
  // scrolling; in the page's Spanish, as the lesson document has them.
  for (const { name, viewport } of kProjectorScreens) {
    test(`the notes are reached without scrolling the page at ${name}`, async () => {
      const { context, page } = await openGallery({ viewport });
      await page.click("#numbers-toggle");
      await typeAndFollow(page, "4 ");
      const expected = JSON.parse(
        execFileSync(binary, ["render", "--table", "--figure", "4", "--format", "json", "--lang", "es"], { encoding: "utf8" }),
      ).figures[0].document.notes;
      assert.ok(expected.length >= 5, `figure 4 has ${expected.length} notes`);
      await page.waitForFunction(() => !document.getElementById("numbers-notes").hidden, null, { timeout: 5000 });
      assert.equal(await page.textContent("#numbers-notes summary"), `Notas (${expected.length})`);
      await page.click("#numbers-notes summary");
      const shown = await page.$$eval("#numbers-notes li", (items) => items.map((li) => li.textContent));
      assert.deepEqual(shown, expected);
      const layout = await page.evaluate(() => {
        const box = (element) => {
          const b = element.getBoundingClientRect();
          return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width };
        };
        return {
          summary: box(document.querySelector("#numbers-notes summary")),
          first: box(document.querySelector("#numbers-notes li")),
          picture: box(document.getElementById("frame")),
          width: window.innerWidth,
          height: window.innerHeight,
        };
      });
      assert.equal(await page.evaluate(() => window.scrollY), 0, "the page never scrolled");
      assertInView(layout.summary, layout, "the notes' line");
      assertInView(layout.first, layout, "the first note");
      assert.ok(layout.first.left >= layout.picture.right, "the notes are beside the picture");
      await context.close();
    });
  }

  test("on a portrait screen the panel goes under the picture and the page scrolls to it", async () => {
    // One display pixel a CSS pixel: at 3 the scroll may stop a third of a
    // pixel past the panel's top.
    const { context, page } = await openGallery({ ...kDevices.phone, deviceScaleFactor: 1 });
    await typeAndFollow(page, "2");
    await page.tap("#numbers-toggle");
    // Opened under the picture and the buttons, low on the screen: brought up.
    await page.waitForFunction(() => {
      const top = document.getElementById("numbers").getBoundingClientRect().top;
      return top >= 0 && top < window.innerHeight / 4;
    });
    const layout = await layoutBoxes(page);
    const panel = await page.evaluate(() => document.getElementById("numbers").getBoundingClientRect().top);
    assert.ok(panel >= layout.picture.bottom, "the panel is under the picture");
    await context.close();
  });
});

describe("a phone on its side", () => {
  for (const toggle of ["#numbers-toggle", "#editor-toggle"]) {
    test(`${toggle} scrolls to what it opens`, async () => {
      const { context, page } = await openGallery(kDevices.phoneOnItsSide);
      // The numbers of a figure on the screen: a panel longer than the screen.
      if (toggle === "#numbers-toggle") await typeAndFollow(page, "2");
      const panel = toggle.replace("-toggle", "");
      assert.equal(await page.evaluate(() => window.scrollY), 0);
      await page.tap(toggle);
      await page.waitForFunction((id) => {
        const box = document.querySelector(id).getBoundingClientRect();
        return box.top >= 0 && box.top < window.innerHeight / 2;
      }, panel);
      assert.ok(await page.evaluate(() => window.scrollY > 0), "the page scrolled");
      assert.equal(await page.getAttribute(toggle, "aria-pressed"), "true");
      await context.close();
    });
  }
});

describe("the keyboard after a toggle", () => {
  // Each toggle, pressed each way; then a key goes to the program.
  const kToggles = ["#numbers-toggle", "#keys-toggle", "#projector"];
  const kPresses = [
    { name: "a click", press: (page, id) => page.click(id) },
    { name: "Enter", press: async (page, id) => { await page.focus(id); await page.keyboard.press("Enter"); } },
    { name: "Space", press: async (page, id) => { await page.focus(id); await page.keyboard.press("Space"); } },
  ];
  for (const toggle of kToggles) {
    test(`after ${toggle}, by click, Enter or Space, the next key is the program's`, async () => {
      const { context, page } = await openGallery(kDevices.desktop);
      let typed = "";
      for (const [i, { name, press }] of kPresses.entries()) {
        const before = await page.getAttribute(toggle, "aria-pressed");
        await press(page, toggle);
        assert.equal(await page.getAttribute(toggle, "aria-pressed"), String(before !== "true"), `${name} toggled it`);
        assert.equal(await page.evaluate(() => document.activeElement.id), "screen", `after ${name}`);
        const key = i === 0 ? "2" : "x";
        await page.keyboard.press(key);
        typed += key;
        await waitForCanvas(page, headlessScreen(binary, typed), `${key} after ${name} on ${toggle}`);
      }
      await context.close();
    });
  }

  test("a pressed toggle looks pressed", async () => {
    const { context, page } = await openGallery(kDevices.desktop);
    const look = () => page.evaluate(() => {
      const style = getComputedStyle(document.getElementById("numbers-toggle"));
      return `${style.backgroundColor} ${style.boxShadow}`;
    });
    const off = await look();
    await page.click("#numbers-toggle");
    assert.notEqual(await look(), off);
    await context.close();
  });
});

describe("projector mode at any time", () => {
  // The view's pixels and the program's own screen's, at 1x.
  const pixels = (page) => page.evaluate(() => {
    const read = (id) => {
      const canvas = document.getElementById(id);
      return Array.from(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
    };
    return { view: read("view"), screen: read("screen") };
  });
  const same = (a, b) => a.length === b.length && a.every((value, i) => value === b[i]);

  test("#projector and Ctrl+F10 switch it with no reload, keep the picture and are kept for the next visit", async () => {
    const { context, page } = await openGallery(kDevices.laptop, "?scale=1&speed=max");
    await typeAndFollow(page, "2");
    const navigations = () => page.evaluate(() => performance.getEntriesByType("navigation").length + history.length);
    const before = await navigations();
    const plain = await pixels(page);
    assert.ok(same(plain.view, plain.screen), "off at first");
    await page.click("#projector");
    assert.equal(await page.getAttribute("#projector", "aria-pressed"), "true");
    await page.waitForFunction(() => {
      const read = (id) => document.getElementById(id).getContext("2d").getImageData(0, 0, 640, 480).data;
      const view = read("view");
      const screen = read("screen");
      return view.some((value, i) => value !== screen[i]);
    });
    const projected = await pixels(page);
    assert.ok(same(projected.screen, plain.screen), "the program's screen is kept");
    assert.equal(await navigations(), before, "no reload");
    await waitForCanvas(page, headlessScreen(binary, "2"), "still the show's first pause");
    // Kept for the next visit.
    const next = await context.newPage();
    await next.goto(`${server.url}?scale=1&speed=max`);
    await next.waitForFunction(() => document.getElementById("projector").getAttribute("aria-pressed") === "true");
    await next.close();
    // Ctrl+F10 switches it off again.
    await page.keyboard.press("Control+F10");
    await page.waitForFunction(() => document.getElementById("projector").getAttribute("aria-pressed") === "false");
    await page.waitForFunction(() => {
      const read = (id) => document.getElementById(id).getContext("2d").getImageData(0, 0, 640, 480).data;
      const view = read("view");
      const screen = read("screen");
      return view.every((value, i) => value === screen[i]);
    });
    await context.close();
  });
});

describe("the keys' overlay", () => {
  for (const { name, open } of [
    { name: "?", open: (page) => page.keyboard.press("?") },
    { name: "F1", open: (page) => page.keyboard.press("F1") },
    { name: "#help", open: (page) => page.click("#help") },
  ]) {
    test(`${name} shows the keys in the page's language, and the program gets no key`, async () => {
      const { context, page } = await openGallery(kDevices.projector, "?speed=max&lang=en", "en");
      await typeAndFollow(page, "2", "en");
      await open(page);
      await page.waitForSelector("#keys-help", { state: "visible" });
      assert.equal(await page.getAttribute("#help", "aria-pressed"), "true");
      const text = await page.textContent("#keys-help");
      for (const words of ["Keys", "Ctrl+F10", "Projector", "choose a figure"]) assert.ok(text.includes(words), words);
      const box = await page.evaluate(() => {
        const b = document.getElementById("keys-help").getBoundingClientRect();
        return b.top >= 0 && b.bottom <= window.innerHeight;
      });
      assert.ok(box, "the overlay is in view");
      assert.deepEqual(await graveAccessibilityProblems(page), []);
      await page.keyboard.press("Escape");
      await page.waitForSelector("#keys-help", { state: "hidden" });
      assert.equal(await page.getAttribute("#help", "aria-pressed"), "false");
      assert.equal(await page.evaluate(() => document.activeElement.id), "screen");
      // Still at the pause: neither the key that opened it nor Escape reached the program.
      await page.waitForTimeout(300);
      await waitForCanvas(page, headlessScreen(binary, "2", "en"), "still the first pause");
      await page.keyboard.press("x");
      await waitForCanvas(page, headlessScreen(binary, "2x", "en"), "the next key is the program's");
      await context.close();
    });
  }
});

describe("switching the language", () => {
  test("keeps the figure and the order on show, in the show and in the order browser", async () => {
    for (const keys of ["2xx", "2xxxxxx4"]) {
      const { context, page } = await openGallery(kDevices.desktop);
      await typeAndFollow(page, keys);
      const reloaded = page.waitForEvent("load");
      // A button a language, or a list when there are many.
      const list = await page.$("#language select");
      await (list ? list.selectOption("en") : page.click('#language button[data-lang="en"]'));
      await reloaded;
      await waitForCanvas(page, headlessScreen(binary, keys, "en"), `${keys} again, in English`);
      assert.equal(new URL(page.url()).searchParams.get("lang"), "en");
      // Kept once: a reload of its own starts at the gallery.
      const again = page.waitForEvent("load");
      await page.reload();
      await again;
      await waitForCanvas(page, headlessScreen(binary, "", "en"), "the gallery after a reload");
      await context.close();
    }
  });
});

describe("the lesson's page stays accessible", () => {
  test("axe-core finds nothing serious with the panel beside the picture, the save menu open and the editor open", async () => {
    const { context, page } = await openGallery(kDevices.projector);
    await page.click("#numbers-toggle");
    await typeAndFollow(page, "2");
    await page.click("#save summary");
    assert.deepEqual(await graveAccessibilityProblems(page), []);
    await page.click("#editor-toggle");
    assert.deepEqual(await graveAccessibilityProblems(page), []);
    await context.close();
  });
});
