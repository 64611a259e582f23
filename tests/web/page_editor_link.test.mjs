// The editor's link in English, its warning of copies that cross, and a
// catalogue with a decimal comma, each as the page shows it.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { describe, test } from "node:test";

import {
  binary,
  browser,
  headlessText,
  kDevices,
  openGallery,
  openPage,
  server,
  usePageAndBrowser,
} from "./page_harness.mjs";

usePageAndBrowser();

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
