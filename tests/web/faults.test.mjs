// The page against links and files made to break it: a link is read as the
// command line reads it, however long; a design that folds back is worded
// in the page's language; a figure whose numbers overflow leaves the growth
// chart with no point that is not a number.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/faults.test.mjs

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";

import {
  binary,
  browser,
  headlessScreen as headlessProgramScreen,
  kOnTheTitles,
  openPage,
  pickCatalogue,
  server,
  usePageAndBrowser,
  waitForCanvas,
} from "./page_harness.mjs";

usePageAndBrowser();

const folder = mkdtempSync(join(tmpdir(), "fractales-faults-"));
const headlessScreen = (keys, catalogue) => headlessProgramScreen(binary, keys, "es", catalogue);
const fractales = (...args) => spawnSync(binary, args, { encoding: "utf8" });

// The 80 degree bump's link value, as the program writes it.
function bumpLink() {
  const file = fractales("catalogue", "--from-link", "1.6.3.80.-160.0131.a01470");
  assert.equal(file.status, 0, file.stderr);
  return { value: "1.6.3.80.-160.0131.a01470", text: file.stdout };
}

test("a link is read as the command line reads it: the last figure=, decoded, no fragment, any length", async () => {
  const { value, text } = bumpLink();
  const saved = join(folder, "bump.txt");
  writeFileSync(saved, text);
  // A link opens on its figure, chosen for the gallery: its first pause.
  const bump = headlessScreen("6", saved);
  const original = headlessScreen("", null);
  const dots = ".".repeat(2 ** 20);
  // the query, whether it opens the bump, what the refusal says
  const kLinks = [
    [`?figure=${value}&figure=garbage`, false, /the figure link 'garbage' is cut short or has been changed/],
    [`?figure=garbage&figure=${value}`, true],
    [`?figure=${value.replaceAll(".", "%2E")}`, true],
    [`?q=1#&figure=${value}`, false, null],
    [`?figure=${dots}`, false, /the figure link '\.{10,}/],
    [`?figure=`, false, /the figure link is empty/],
  ];
  for (const [query, opens, saying] of kLinks) {
    const shown = query.slice(0, 60);
    // The command line, given the same address (an argument holds 128 KB at most).
    if (query.length < 100000) {
      const native = fractales("catalogue", "--from-link", `https://school.example/fractales/${query}`);
      assert.equal(native.status, opens ? 0 : 1, `${shown}: ${native.stderr}`);
      if (saying) assert.match(native.stderr, saying, shown);
    }
    // The page: the speed before the fragment, so that it is read.
    const [address, fragment] = query.split("#");
    const { page, log } = await openPage(browser, `${server.url}${address}&speed=max${fragment === undefined ? "" : `#${fragment}`}`);
    await waitForCanvas(page, opens ? bump : original, `the figures of ${shown}`);
    const status = await page.textContent("#status");
    if (saying) {
      assert.match(status, saying, shown);
      assert.match(status, /Estas son las figuras originales\.$/, shown);
      assert.equal(status.split("\n").length, 1, `${shown}: one line`);
    } else if (!opens) {
      assert.equal(status, "", `${shown}: no link, nothing to say`);
    }
    assert.deepEqual(log.errors.filter((line) => !line.includes("the figure link")), [], shown);
    assert.equal(log.errors.some((line) => /Aborted|OOM/.test(line)), false, shown);
    await page.close();
  }
});

test("a bump folded nearly back is drawn, and the Spanish editor says all it says in Spanish", async () => {
  const { page, log } = await openPage(browser, `${server.url}?speed=max`);
  if (await page.isHidden("#editor")) await page.click("#editor-toggle");
  await page.fill("#editor-model", "0,1,3,1");
  await page.fill("#editor-angle1", "175");
  await page.fill("#editor-angle3", "-350");
  await page.waitForFunction(() => document.getElementById("editor-dimension").textContent.includes("0.007611"));
  // 2 + 2 cos 175 = 0.0076106: the ends almost meet, and every order is larger than the one before.
  const warnings = await page.textContent("#editor-warnings");
  assert.match(warnings, /Los extremos del modelo están a 0\.007611 segmentos/);
  assert.doesNotMatch(warnings, /figure|order|warning|Aviso: [a-z]/, "no English words");
  assert.match(await page.textContent("#editor-lengths"), /^9 órdenes; lados /);
  assert.equal(await page.isDisabled("#editor-try"), false, "Probar");
  assert.equal(await page.isDisabled("#editor-save"), false, "Guardar");
  // Its link opens the same figure on the command line, which draws every order on the screen.
  const value = new URL(await page.getAttribute("#editor-link", "href")).searchParams.get("figure");
  const native = fractales("catalogue", "--from-link", value);
  assert.equal(native.status, 0, native.stderr);
  const file = join(folder, "fold.txt");
  writeFileSync(file, native.stdout);
  const checked = fractales("catalogue", "--check", file);
  assert.equal(checked.status, 0, checked.stderr);
  assert.doesNotMatch(checked.stdout, /off the 640 x 480 screen/);
  assert.deepEqual(log.errors, []);
  await page.close();
});

test("a figure whose numbers overflow leaves no point of the growth chart that is not a number", async () => {
  const builtIn = fractales("catalogue").stdout;
  // Figure 6 a 12-gon of sides 3.4e38: its perimeter and area are beyond any double.
  const file = join(folder, "overflow.txt");
  writeFileSync(
    file,
    builtIn
      .replace("73: 4,120,60,-120,2,-1, 5,7", "73: 4,30,60,-120,11,-1, 5,7")
      .replace("76: 380,127,42.2,14.1,4.7,1.56,.52", `76: 34${"0".repeat(37)},1,1,1,1,1,1`),
  );
  const { page, log } = await openPage(browser, `${server.url}?speed=max`);
  await pickCatalogue(page, file);
  await waitForCanvas(page, headlessScreen("", file), "the file's gallery");
  if (!(await page.isVisible("#numbers"))) await page.click("#numbers-toggle");
  await page.click("#screen", kOnTheTitles);
  await page.keyboard.press("6");
  await page.waitForFunction(() => document.getElementById("numbers-what").textContent.includes("orden 1"), null, {
    timeout: 5000,
  });
  const points = await page.$$eval("#numbers-chart polyline", (all) => all.map((line) => line.getAttribute("points")));
  for (const list of points) {
    for (const point of list.trim().split(/\s+/).filter((p) => p !== "")) {
      assert.ok(point.split(",").every((number) => Number.isFinite(Number(number))), `a point ${point}`);
    }
  }
  assert.deepEqual(log.errors.filter((line) => /Expected number|nan|NaN/.test(line)), []);
  await page.click("#catalogue button");
  await page.close();
});
