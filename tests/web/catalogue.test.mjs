// The page with a catalogue file of the user's own: picked with "Cargar
// figuras", or named in the address with ?catalogue= (a file of the page's
// own folder, where the build puts the examples).
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  headlessScreen as headlessProgramScreen,
  kOnTheTitles,
  openGallery,
  openPage,
  pageFolder,
  pickCatalogue,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

const example = join(pageFolder ?? "", "pentagon-inward.txt");

usePageAndBrowser();

// The headless program's screen after `keys` with the figures of `catalogue`.
const headlessScreen = (keys, catalogue) => headlessProgramScreen(binary, keys, "es", catalogue);

describe("the page with a catalogue file", () => {
  test("a file picked with Cargar figuras restarts the program with its figures", async () => {
    const { page, log } = await openGallery(null);
    await pickCatalogue(page, example);
    await waitForCanvas(page, headlessScreen("", example), "the gallery of the picked file");
    await page.keyboard.press("6");
    await waitForCanvas(page, headlessScreen("6", example), "the new figure's show");
    // A reload keeps the picked figures; "Figuras originales" gives back the
    // built-in ones.
    await page.reload();
    await waitForCanvas(page, headlessScreen("", example), "the picked file after a reload");
    const restarted = page.waitForEvent("load");
    await page.click("#catalogue button");
    await restarted;
    await waitForCanvas(page, headlessScreen("", null), "the built-in gallery again");
    assert.deepEqual(log.errors, []);
    assert.deepEqual(log.failures, []);
    await page.close();
  });

  test("?catalogue= loads a file of the page's own folder", async () => {
    const { page, log } = await openGallery(null, "?speed=max&catalogue=pentagon-inward.txt", "es", example);
    await page.keyboard.press("6");
    await page.keyboard.press("x");
    await waitForCanvas(page, headlessScreen("6x", example), "the new figure's show");
    assert.ok(log.requests.includes(`${server.url}pentagon-inward.txt`), "fetched from the page's folder");
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test("the numbers panel fills for the named file's own figure, with its exact values, laws and chart", async () => {
    const { page, log } = await openGallery(null, "?speed=max&catalogue=pentagon-inward.txt", "es", example);
    if (!(await page.isVisible("#numbers"))) await page.click("#numbers-toggle");
    await page.click("#screen", kOnTheTitles);
    await page.keyboard.press("6");
    await waitForCanvas(page, headlessScreen("6", example), "figure 6, order 1");
    await page.waitForFunction(() => document.getElementById("numbers-what").textContent.includes("orden 1"), null, {
      timeout: 5000,
    });
    const table = JSON.parse(
      execFileSync(binary, ["render", "--catalogue", example, "--table", "--figure", "6", "--format", "json", "--lang", "es"], {
        encoding: "utf8",
      }),
    ).figures[0];
    const rows = await page.$$eval("#numbers-table tr", (trs) =>
      Object.fromEntries(trs.map((tr) => [tr.querySelector("th").textContent, tr.querySelector("td").textContent])),
    );
    // The panel's numbers are written as Spanish writes them: "12 345,6 px²".
    const read = (text) => Number(text.replace(/ px²?$/, "").replaceAll(" ", "").replace(",", "."));
    const first = table.orders[0];
    assert.equal(rows["Segmentos"], String(first.segments));
    assert.equal(read(rows["Área dibujada"]), Number(first.area.toFixed(1)));
    assert.equal(read(rows["Área exacta"]), Number(first.exact.area.toFixed(1)));
    assert.equal(read(rows["Perímetro exacto"]), Number(first.exact.perimeter.toFixed(2)));
    assert.equal(rows["Nombre"], table.name);
    assert.match(rows["Nombre"], /pentágono/);
    assert.match(rows["Perímetro"], new RegExp(`se multiplica por ${table.perimeter_factor.fraction}`));
    // The general terms typeset: N = 5·5ⁿ⁻¹ with its exponent raised.
    assert.ok(rows["Términos generales"].startsWith(`N = ${table.sides}·${table.base_segments}n−1`), rows["Términos generales"]);
    assert.ok((await page.$$eval("#numbers-table sup", (all) => all.map((e) => e.textContent))).includes("n−1"));
    // The chart: the perimeter and the area, exact and drawn, one point an order.
    const lines = await page.$$eval("#numbers-chart polyline", (all) =>
      all.map((line) => line.getAttribute("points").trim().split(/\s+/).length),
    );
    assert.deepEqual(lines, Array(4).fill(table.orders.length));
    assert.ok(await page.isVisible("#numbers-chart"), "the chart is shown");
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test("?catalogue= takes a plain file name only, and says when it cannot fetch it", async () => {
    const kCases = [
      ["../index.html", /catalogue takes the name of a file in the page's own folder/],
      ["https%3A%2F%2Fexample.com%2Fx.txt", /catalogue takes the name of a file in the page's own folder/],
      ["sub%2Fx.txt", /catalogue takes the name of a file in the page's own folder/],
      ["missing.txt", /^fractales: cannot read the catalogue 'missing.txt': 404/],
    ];
    for (const [name, saying] of kCases) {
      const { page, log } = await openPage(browser, `${server.url}?catalogue=${name}`);
      await page.waitForFunction(() => document.getElementById("status").textContent !== "");
      assert.match(await page.textContent("#status"), saying, name);
      const outside = log.requests.filter((url) => !url.startsWith(server.url));
      assert.deepEqual(outside, [], "nothing fetched from elsewhere");
      await page.close();
    }
  });

  // The page names the file the program runs with, and only that one: the
  // last of a repeated ?catalogue= (the program's rule for every parameter),
  // none after a refusal, and a long name by its end, as the messages do.
  test("the page names the file the program loaded, and none it refused", async () => {
    const square = join(pageFolder, "square-inward.txt");
    const longName = `${"a".repeat(200)}.txt`;
    writeFileSync(join(pageFolder, longName), readFileSync(square));
    const kCases = [
      ["catalogue=pentagon-inward.txt&catalogue=square-inward.txt", square, "Ahora: square-inward.txt"],
      ["catalogue=square-inward.txt&lang=en&catalogue=pentagon-inward.txt&lang=es", example, "Ahora: pentagon-inward.txt"],
      [`catalogue=${longName}`, square, `Ahora: ...${"a".repeat(36)}.txt`],
      ["catalogue=../base.txt", /^fractales: catalogue takes the name of a file in the page's own folder/, null],
      ["catalogue=pentagon-inward.txt&catalogue=../base.txt", /^fractales: catalogue takes the name of a file/, null],
      [`catalogue=${"n".repeat(5000)}.txt`, /^fractales: cannot read the catalogue '\.\.\.n{36}\.txt': 404/, null],
    ];
    try {
      for (const [query, loaded, named] of kCases) {
        const { page } = await openPage(browser, `${server.url}?speed=max&${query}`);
        if (typeof loaded === "string") {
          await waitForCanvas(page, headlessScreen("", loaded), query.slice(0, 80));
          await page.waitForSelector("#catalogue-now");
          assert.equal(await page.textContent("#catalogue-now"), named, query.slice(0, 80));
          assert.equal(await page.evaluate(() => document.documentElement.lang), "es", query.slice(0, 80));
        } else {
          await page.waitForFunction(() => document.getElementById("status").textContent !== "");
          const status = await page.textContent("#status");
          assert.match(status, loaded, query.slice(0, 80));
          assert.ok(status.length <= 160, `${query.slice(0, 80)}: a line of ${status.length} characters`);
          // The program has stopped before its start: nothing names a file.
          await page.waitForTimeout(300);
          assert.equal(await page.locator("#catalogue-now").count(), 0, query.slice(0, 80));
          assert.equal(await page.locator("#catalogue button").count(), 0, query.slice(0, 80));
        }
        await page.close();
      }
    } finally {
      rmSync(join(pageFolder, longName), { force: true });
    }
  });

  // The page's rule for a file's name is the program's (PrintablePath): the
  // cases of tests/data/file_names.json, which the program's test reads too.
  test("the page shows a file's name as the program's messages do", async () => {
    const fixture = JSON.parse(readFileSync(new URL("../data/file_names.json", import.meta.url), "utf8"));
    const joined = (parts) => parts.map((part) => (typeof part === "string" ? part : part.repeat.repeat(part.times))).join("");
    const kCases = fixture.cases.map((c) => [joined(c.path), joined(c.shown)]);
    assert.ok(kCases.length >= 10);
    const { page, log } = await openPage(browser, `${server.url}?speed=max`);
    const shown = await page.evaluate((names) => names.map((name) => Module.texts.fileName(name)),
      kCases.map(([name]) => name));
    assert.deepEqual(shown, kCases.map(([, expected]) => expected));
    assert.deepEqual(log.errors, []);
    await page.close();
  });

  test("a broken file stops the program on its screen, as the program's fatal stop does", async () => {
    const folder = mkdtempSync(join(tmpdir(), "fractales-web-"));
    const broken = join(folder, "broken.txt");
    writeFileSync(broken, "# a header with a letter in it\n12,-9O,90\n");
    const { page, log } = await openPage(browser, `${server.url}?speed=max`);
    await pickCatalogue(page, broken);
    const stopLine = "fractales: Syntax error in broken.txt, line 2, item 2";
    await page.waitForFunction(() => document.getElementById("screen") !== null);
    for (let tries = 0; !log.errors.some((line) => line.includes(stopLine)) && tries < 100; ++tries) {
      await page.waitForTimeout(100);
    }
    assert.ok(log.errors.some((line) => line.includes(stopLine)), log.errors.join("\n"));
    // The stop's text stands at the top left of the screen, white on black,
    // until a key ends the program.
    const litPixels = () =>
      page.evaluate(() => {
        const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 48).data;
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4) if (pixels[i] > 0) count += 1;
        return count;
      });
    await page.waitForFunction(() => {
      const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 48).data;
      return pixels.some((value, i) => i % 4 === 0 && value > 0);
    });
    assert.ok((await litPixels()) > 200, "the stop's text on the screen");
    // The check's line for the file stands under the canvas too.
    assert.equal(await page.textContent("#status"), stopLine);
    await page.keyboard.press("x");
    await page.waitForFunction(() => document.getElementById("status").textContent.includes("terminado"));
    assert.match(await page.textContent("#status"), /El programa ha terminado/);
    await page.close();
  });

  // A file that cannot be a catalogue at all stops the program before it
  // starts: the stop, a key, the end, and no trap of the WebAssembly.
  test("?catalogue= of a binary or too large file stops, waits for a key and ends cleanly", async () => {
    const kCases = [
      ["binary-test.bin", Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00]),
        "fractales: Not a text file in binary-test.bin, line 2 (byte 0x1A)"],
      ["large-test.txt", Buffer.alloc(2 * 1024 * 1024, "1,"), "fractales: File too large in large-test.txt"],
    ];
    for (const [name, bytes, stopLine] of kCases) {
      const file = join(pageFolder, name);
      writeFileSync(file, bytes);
      try {
        const { page, log } = await openPage(browser, `${server.url}?speed=max&catalogue=${name}`);
        for (let tries = 0; !log.errors.some((line) => line.includes(stopLine)) && tries < 100; ++tries) {
          await page.waitForTimeout(100);
        }
        assert.ok(log.errors.some((line) => line.includes(stopLine)), `${name}: ${log.errors.join("\n")}`);
        await page.keyboard.press("x");
        await page.waitForFunction(() => document.getElementById("status").textContent.includes("terminado"));
        assert.match(await page.textContent("#status"), /El programa ha terminado/, name);
        const traps = log.errors.filter((line) => /RuntimeError|unreachable/.test(line));
        assert.deepEqual(traps, [], name);
        await page.close();
      } finally {
        rmSync(file, { force: true });
      }
    }
  });
});
