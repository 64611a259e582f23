// The page through a whole lesson: the numbers beside the picture on a
// projector's screen, a phone on its side, the keyboard after each toggle,
// a pace a class can watch, saving and sharing, the editor's link in
// English, a catalogue with a decimal comma, projector mode and the keys'
// overlay.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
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
  kLanguageCodes,
  kOnTheTitles,
  openGallery,
  openPage,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

usePageAndBrowser();

const kProjectorScreens = [
  { name: "1024x768", ...kDevices.projector },
  { name: "1366x768", ...kDevices.laptop },
];

// Types `keys` one by one at the canvas, each time until the canvas shows
// what the headless program shows for the keys so far.
async function typeAndFollow(page, keys, language = "es") {
  await page.click("#screen", kOnTheTitles);
  let typed = "";
  for (const key of keys) {
    await page.keyboard.press(key === " " ? "Space" : key);
    typed += key;
    await waitForCanvas(page, headlessScreen(binary, typed, language), `after ${JSON.stringify(typed)}`);
  }
}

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

describe("the editor's link in English", () => {
  test("opens in English at the new figure's first pause, and says which figure it is", async () => {
    const { context, page } = await openGallery(kDevices.desktop, "?speed=max&lang=en", "en");
    await page.click("#editor-toggle");
    await page.waitForFunction(() => document.getElementById("editor-link").hasAttribute("href"));
    const link = await page.getAttribute("#editor-link", "href");
    assert.equal(new URL(link).searchParams.get("lang"), "en");
    const opened = await openPage(browser, link, kDevices.desktop);
    await opened.page.waitForFunction(() => document.getElementById("status").textContent === "Figure 6: your figure");
    // The show's first pause, with the screens' English.
    await opened.page.waitForFunction(() => document.getElementById("screen").getAttribute("aria-label") === "Figure 6 drawn step by step");
    const rows = await opened.page.textContent("#screen-text");
    const showTitle = headlessText(binary, "2", "en").split("\n")[0];
    assert.ok(rows.startsWith(showTitle), `${rows} (${showTitle})`);
    assert.match(await opened.page.textContent("#order-now"), /^Order 1 of \d+$/);
    assert.equal(await opened.page.locator("#catalogue-now").count(), 0, "no 'Now: link'");
    await opened.context.close();
    await context.close();
  });

  test("a minus sign can be typed, the bump's direction is told and flipped, and the file is named in English", async () => {
    const { context, page } = await openGallery(kDevices.phone,
      "?speed=max&lang=en", "en");
    await page.tap("#editor-toggle");
    for (const id of ["#editor-angle1", "#editor-angle3"]) {
      assert.notEqual(await page.getAttribute(id, "inputmode"), "numeric", `${id} must take a minus on a phone`);
    }
    await page.fill("#editor-angle1", "");
    await page.type("#editor-angle1", "-60");
    await page.fill("#editor-angle3", "");
    await page.type("#editor-angle3", "120");
    // A first turn of -60 inside each side of the clockwise polygon: the
    // snowflake's bump, out of it.
    await page.fill("#editor-model", "0,1,3,1");
    await page.waitForFunction(() => document.getElementById("editor-direction").textContent === "The bump points outward.");
    await page.tap("#editor-flip");
    assert.equal(await page.inputValue("#editor-angle1"), "60");
    assert.equal(await page.inputValue("#editor-angle3"), "-120");
    await page.waitForFunction(() => document.getElementById("editor-direction").textContent === "The bump points inward.");
    // Labels keep off the screen's edge.
    const left = await page.evaluate(() => document.querySelector("label[for=editor-sides]").getBoundingClientRect().left);
    assert.ok(left >= 8, `the labels start ${left} px from the edge`);
    await page.waitForFunction(() => !document.getElementById("editor-save").disabled);
    const download = page.waitForEvent("download");
    await page.tap("#editor-save");
    assert.equal((await download).suggestedFilename(), "figure-6.txt");
    await context.close();
  });
});

describe("the editor warns of copies that cross", () => {
  // The ideal figure of a design, worked out here by substitution: the
  // polygon's sides (turning 360 / sides, clockwise on the screen), each
  // segment replaced by the model's copy laid from its start to its end.
  function idealWalk(sides, angle1, angle3, codes, order) {
    const radians = (degrees) => (degrees * Math.PI) / 180;
    const turn = { 0: 360 / sides, 1: angle1, 2: 0, 3: angle3 };
    let heading = 0;
    const model = [[0, 0]];
    for (const [i, code] of codes.entries()) {
      if (i > 0) heading += turn[code];
      const [x, y] = model.at(-1);
      model.push([x + Math.cos(radians(heading)), y + Math.sin(radians(heading))]);
    }
    const [sx, sy] = model.at(-1);
    const span = Math.hypot(sx, sy);
    const spanAngle = Math.atan2(sy, sx);
    let points = [];
    for (let side = 0; side <= sides; ++side) {
      const a = radians((360 / sides) * side);
      points.push(side === 0 ? [0, 0] : [points.at(-1)[0] + Math.cos(a - radians(360 / sides)), points.at(-1)[1] + Math.sin(a - radians(360 / sides))]);
    }
    for (let k = 1; k < order; ++k) {
      const next = [points[0]];
      for (let i = 0; i + 1 < points.length; ++i) {
        const [px, py] = points[i];
        const [qx, qy] = points[i + 1];
        const length = Math.hypot(qx - px, qy - py) / span;
        const angle = Math.atan2(qy - py, qx - px) - spanAngle;
        for (const [mx, my] of model.slice(1)) {
          next.push([px + length * (mx * Math.cos(angle) - my * Math.sin(angle)), py + length * (mx * Math.sin(angle) + my * Math.cos(angle))]);
        }
      }
      points = next;
    }
    return points;
  }

  // Whether two segments of the closed walk that do not follow each other
  // cross, or lie along each other.
  function crossesItself(points) {
    const n = points.length - 1;
    const cross = (o, a, b) => (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
    const eps = 1e-9;
    for (let i = 0; i < n; ++i) {
      for (let j = i + 2; j < n; ++j) {
        if (i === 0 && j === n - 1) continue;
        const [a, b, c, d] = [points[i], points[i + 1], points[j], points[j + 1]];
        const d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
        if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps))) return true;
        const along = Math.abs(d1) < eps && Math.abs(d2) < eps;
        if (along) {
          const t = (p) => ((p[0] - c[0]) * (d[0] - c[0]) + (p[1] - c[1]) * (d[1] - c[1])) / ((d[0] - c[0]) ** 2 + (d[1] - c[1]) ** 2);
          const [lo, hi] = [Math.min(t(a), t(b)), Math.max(t(a), t(b))];
          if (Math.min(hi, 1) - Math.max(lo, 0) > eps) return true;
        }
      }
    }
    return false;
  }

  const firstCrossing = (design) => [2, 3, 4].find((order) => crossesItself(idealWalk(...design, order))) ?? null;

  test("the 80 degree bump is named at the first order it crosses; figure 2's own model is not", async () => {
    const { context, page } = await openGallery(kDevices.desktop);
    await page.click("#editor-toggle");
    for (const [angle1, angle3, codes] of [[80, -160, "0,1,3,1"], [-60, 120, "0,1,0,1"]]) {
      await page.fill("#editor-angle1", String(angle1));
      await page.fill("#editor-angle3", String(angle3));
      await page.fill("#editor-model", codes);
      const crossing = firstCrossing([3, angle1, angle3, codes.split(",").map(Number)]);
      await page.waitForFunction(
        (c) => {
          const text = document.getElementById("editor-warnings").textContent;
          return c === null ? text === "Sin avisos: la figura se dibuja bien." : text.includes(`desde el orden ${c}:`);
        },
        crossing,
      );
      if (angle1 === -60) assert.equal(crossing, null, "the snowflake never crosses itself");
      else assert.ok(crossing !== null, `${angle1}/${angle3} crosses by order 4`);
    }
    await context.close();
  });
});

describe("a catalogue with a decimal comma", () => {
  // Figure 2's side lengths with 42.2 written the Spanish way.
  function commaFile() {
    const folder = mkdtempSync(join(tmpdir(), "fractales-comma-"));
    const lines = execFileSync(binary, ["catalogue"], { encoding: "utf8" }).split("\n");
    const at = lines.findIndex((line) => /^ ?60: /.test(line) || line.includes("380,127,42.2"));
    assert.ok(at >= 0, "figure 2's side lengths in the printed catalogue");
    lines[at] = lines[at].replace("42.2", "42,2");
    const path = join(folder, "coma.txt");
    writeFileSync(path, lines.join("\n"));
    return { path, line: at + 1 };
  }

  test("gets one message, naming the comma, in the page's Spanish, on the canvas and under it", async () => {
    const { path, line } = commaFile();
    const { context, page } = await openPage(browser, `${server.url}?speed=max`, kDevices.desktop);
    await page.setInputFiles("#catalogue input[type=file]", path);
    const expected = `Coma decimal en coma.txt, línea ${line}, dato 3: 42,2: escribe 42.2; las comas separan los números`;
    await page.waitForFunction((e) => document.getElementById("status").textContent.includes(e), expected);
    await page.waitForFunction(() => document.getElementById("screen-text").textContent.includes("Coma decimal"));
    const rows = await page.textContent("#screen-text");
    const status = await page.textContent("#status");
    for (const shown of [rows, status]) assert.ok(!shown.includes("Subscript") && !shown.includes("Decimal comma"), shown);
    // The command line names the same comma, in English, and nothing else.
    for (const args of [["--headless", "--keys", "x"], ["render", "--figure", "2", "--orders", "1", "--out", join(tmpdir(), "no.png")]]) {
      let error = "";
      try {
        execFileSync(binary, ["--catalogue", path, ...args], { stdio: "pipe" });
      } catch (failure) {
        error = failure.stderr.toString();
      }
      assert.ok(error.includes("Decimal comma in ") && error.includes(`line ${line}, item 3: 42,2: write 42.2`), `${args[0]}: ${error}`);
      assert.ok(!error.includes("Subscript"), error);
    }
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
