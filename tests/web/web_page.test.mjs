// The page in a real browser: Debian's Chromium, driven by Playwright, types
// keys into the page and the canvas must show exactly what the headless
// program shows for the same keys.
//
//   FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node --test tests/web/

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { describe, test } from "node:test";

import { binary, browser, headlessScreen, openPage, server, usePageAndBrowser, waitForCanvas } from "./page_harness.mjs";

usePageAndBrowser();

// Each step types one key in the browser (a Playwright key name) and gives
// the key script that types the same in the headless run; after every step
// the canvas must match the headless screen of all the keys so far, so no key
// is typed before the program is ready for it.
function step(browserKey, scriptKey = browserKey) {
  return { browserKey, scriptKey };
}
const pauses = (count) => Array.from({ length: count }, () => step("x"));

const kCases = [
  { name: "the gallery", steps: [] },
  { name: "figure 2's show after a few pauses, chosen on the keypad", steps: [step("Numpad2", "2"), ...pauses(3)] },
  { name: "an order in the browser, then back to the gallery", steps: [step("2"), ...pauses(6), step("4"), step("x")] },
  { name: "Esc ends a pause like any key", steps: [step("1"), step("Escape", "{esc}")] },
];

// Each figure's highest order, from `fractales render --list`.
function highestOrders() {
  const list = execFileSync(binary, ["render", "--list"], { encoding: "utf8" });
  return [...list.matchAll(/^\s+(\d)\s+\d+\s+\d+\s+1-(\d)/gm)].map((match) => Number(match[2]));
}

async function typeAndCompare(page, steps) {
  let script = "";
  await waitForCanvas(page, headlessScreen(binary, script), "at start");
  for (const { browserKey, scriptKey } of steps) {
    await page.keyboard.press(browserKey);
    script += scriptKey;
    await waitForCanvas(page, headlessScreen(binary, script), `after ${JSON.stringify(script)}`);
  }
}

function assertCleanLoad(log) {
  assert.deepEqual(log.errors, [], "console errors");
  assert.deepEqual(log.failures, [], "failed requests");
  const outside = log.requests.filter((url) => !url.startsWith(server.url) && !url.startsWith("blob:"));
  assert.deepEqual(outside, [], "requests that leave the page's own server");
  assert.ok(log.requests.includes(`${server.url}icon.png`), "the page asks for its icon");
}

describe("the page shows what the program shows", () => {
  for (const { name, steps } of kCases) {
    test(name, async () => {
      const { page, log } = await openPage(browser, `${server.url}?speed=max`);
      await typeAndCompare(page, steps);
      assertCleanLoad(log);
      await page.close();
    });
  }

  test("every figure at every order, in its show and in the order browser", async () => {
    // The C library's cosine and sine must not move a pixel anywhere: the
    // show draws all orders but the highest over one another, the browser
    // each order alone.
    const orders = highestOrders();
    assert.equal(orders.length, 6);
    const { page, log } = await openPage(browser, `${server.url}?speed=max`);
    const steps = orders.flatMap((highest, index) => [
      step(String(index + 1)),
      ...pauses(highest - 1),
      ...Array.from({ length: highest }, (_, order) => step(String(order + 1))),
      step("x"),
    ]);
    await typeAndCompare(page, steps);
    assertCleanLoad(log);
    await page.close();
  });

  test("a key during a drawing stops it", async () => {
    // At 5000 segments a second figure 4's order 6 takes 20 s, so a key typed
    // half a second in lands in the drawing; "3" then stops it (and goes back
    // to the gallery) instead of asking for order 3, as it would at the pause.
    const { page, log } = await openPage(browser, `${server.url}?speed=5000`);
    const opening = "4xxxxx";
    await typeAndCompare(page, [step("4"), ...pauses(5)]);
    await page.keyboard.press("6");
    await page.waitForTimeout(500);
    const complete = headlessScreen(binary, `${opening}6`);
    await assert.rejects(waitForCanvas(page, complete, "order 6", 100), /pixels differ/, "order 6 was still being drawn");
    await page.keyboard.press("3");
    await waitForCanvas(page, headlessScreen(binary, `${opening}6{after:100}3`), "the key in the drawing");
    assertCleanLoad(log);
    await page.close();
  });

  test("F ends the program: a black canvas and a line saying so", async () => {
    const { page, log } = await openPage(browser, `${server.url}?speed=max`);
    await typeAndCompare(page, [step("f")]);
    const black = Buffer.alloc(640 * 480 * 4);
    for (let i = 3; i < black.length; i += 4) black[i] = 255;
    await waitForCanvas(page, black.toString("base64"), "after F");
    assert.match(await page.textContent("#status"), /recarga la página para empezar de nuevo/);
    assertCleanLoad(log);
    await page.close();
  });

  // The page reads its address by the command line's table of options: a
  // value refused there is refused here in the same sentence, the option
  // named without its "--".
  test("a bad URL parameter gets one clear line and no program, the command line's sentence", async () => {
    const cases = [
      { query: "speed=fast", sentence: "speed takes segments per second from 1 to 1000000000 or max, not 'fast'" },
      { query: "fit=x", sentence: "fit takes fill or whole, not 'x'" },
    ];
    for (const { query, sentence } of cases) {
      const { page } = await openPage(browser, `${server.url}?${query}`);
      await page.waitForFunction(() => document.getElementById("status").textContent !== "");
      const shown = await page.textContent("#status");
      assert.equal(shown, `fractales: ${sentence}`, query);
      const [name, value] = query.split("=");
      let said = "";
      try {
        execFileSync(binary, [`--${name}`, value], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
      } catch (error) {
        assert.equal(error.status, 2, `--${name} ${value}`);
        said = error.stderr.trim();
      }
      assert.equal(said, `fractales: --${sentence}`, `--${name} ${value}`);
      await page.close();
    }
  });

  test("an address of any length is read whole", async () => {
    // Past 2,047 bytes the query is still read whole, what comes after included.
    const refused = await openPage(browser, `${server.url}?${"x".repeat(3000)}&speed=abc`);
    await refused.page.waitForFunction(() => document.getElementById("status").textContent !== "");
    assert.match(await refused.page.textContent("#status"), /^fractales: speed takes .*not 'abc'$/);
    await refused.page.close();
    const { page } = await openPage(browser, `${server.url}?${"a".repeat(2036)}&speed=12345`);
    await page.waitForFunction(() => document.title === "fractales - 12345 segmentos/s");
    await page.close();
  });
});
