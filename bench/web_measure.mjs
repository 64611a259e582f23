// The page's Measure answering a change of box size, in Debian's Chromium:
// figure 4's order 6 (100,842 segments, the largest), its boxes asked for
// once when Measure is pressed, then each change of size timed in the page
// from the chooser's change to the second frame after it (the grid drawn,
// the count and the chart shown, and painted), against two references taken
// in the same page, so that the machine's load falls on all alike: a round
// trip that changes nothing (two frames alone), and the page's own drawing of
// that order (from the key's arrival to the program's next wait for a key).
//
//   ./dev web build && FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page node bench/web_measure.mjs
//
// FRACTALES_WEB_ROUNDS (7) sets the rounds: each draws the order once and
// goes through every size twice.

import {
  headlessScreen,
  kOnTheTitles,
  launchBrowser,
  servePage,
  waitForCanvas,
} from "../tests/web/page_harness.mjs";

const binary = process.env.FRACTALES_BINARY;
const pageFolder = (process.env.FRACTALES_WEB_PAGE ?? "").split(":")[0];
const kRounds = Number(process.env.FRACTALES_WEB_ROUNDS ?? 7);
const kKeys = "4xxxxx6"; // figure 4's show, then order 6 in the order browser
if (!binary || !pageFolder || !(kRounds >= 1)) {
  console.error("web_measure.mjs: set FRACTALES_BINARY and FRACTALES_WEB_PAGE (FRACTALES_WEB_ROUNDS, when given, " +
    "is a count of at least 1)");
  process.exit(2);
}

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  const middle = Math.floor(s.length / 2);
  return s.length % 2 === 1 ? s[middle] : (s[middle - 1] + s[middle]) / 2;
};
const spread = (values, digits) => {
  const s = [...values].sort((a, b) => a - b);
  return `${median(s).toFixed(digits)} (${s[0].toFixed(digits)}-${s[s.length - 1].toFixed(digits)})`;
};

// The key's arrival in the page, heard before the page's own handler starts the drawing.
function instrumentPage() {
  window.benchKeyDownMs = 0;
  window.addEventListener("keydown", () => { window.benchKeyDownMs = performance.now(); }, { capture: true });
}

// A change to box size `index` (none: nothing changed), in the page's own
// clock: the page's own work, which its change listener does at once (the
// grid drawn, the count and the chart shown), and the time to the second
// frame after it, by which it is painted.
const framesAfter = (page, size) =>
  page.evaluate(async (index) => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const start = performance.now();
    if (index !== null) {
      const chooser = document.getElementById("measure-size");
      chooser.value = String(index);
      chooser.dispatchEvent(new Event("change"));
    }
    const work = performance.now() - start;
    await frame();
    await frame();
    return { work, frames: performance.now() - start };
  }, size);

const server = await servePage(pageFolder);
const browser = await launchBrowser();
const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
await context.addInitScript(instrumentPage);
const page = await context.newPage();
await page.goto(`${server.url}?speed=max`);
await waitForCanvas(page, headlessScreen(binary, ""), "the gallery");
await page.click("#numbers-toggle");
await page.click("#screen", kOnTheTitles);
const done = headlessScreen(binary, kKeys);
for (let typed = 1; typed <= kKeys.length; ++typed) {
  await page.keyboard.press(kKeys[typed - 1]);
  await waitForCanvas(page, headlessScreen(binary, kKeys.slice(0, typed)), "figure 4's order 6");
}
// Measure pressed: the order's boxes worked out once, in WebAssembly.
const pressed = await page.evaluate(async () => {
  const start = performance.now();
  document.getElementById("measure").click();
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve())));
  return performance.now() - start;
});
const sizes = await page.$$eval("#measure-size option", (options) => options.length);
if (sizes < 2) throw new Error(`Measure offers ${sizes} sizes for figure 4's order 6`);

const changes = [], works = [], idle = [], drawings = [], ratios = [];
for (let round = 0; round < kRounds; ++round) {
  const waits = await page.evaluate(() => Module.page.keyWaits);
  await page.keyboard.press("6");
  await page.waitForFunction((before) => Module.page.keyWaits > before, waits, { timeout: 60000, polling: 50 });
  const drawing = await page.evaluate(() => Module.page.lastKeyWaitMs - window.benchKeyDownMs);
  await waitForCanvas(page, done, "order 6 again");
  const roundChanges = [];
  for (let pass = 0; pass < 2; ++pass) {
    for (let size = 0; size < sizes; ++size) {
      const change = await framesAfter(page, size);
      roundChanges.push(change.frames);
      works.push(change.work);
      idle.push((await framesAfter(page, null)).frames);
    }
  }
  const count = await page.$eval("#measure-count", (output) => output.textContent);
  if (!count) throw new Error("Measure shows no count");
  changes.push(...roundChanges);
  drawings.push(drawing);
  ratios.push(median(works.slice(-roundChanges.length)) / drawing);
}
await browser.close();
server.close();

console.log(`figure 4 order 6 (100,842 segments) at max pace; ${kRounds} rounds, each a drawing and ${2 * sizes} ` +
  "changes of size; median (lowest-highest)");
console.log(`  Measure pressed (the boxes of ${sizes} sizes worked out): ${pressed.toFixed(0)} ms`);
console.log(`  a change of size, the page's own work:  ${spread(works, 1)} ms`);
console.log(`  a change of size, to its second frame:  ${spread(changes, 1)} ms`);
console.log(`  a round trip changing nothing (two frames): ${spread(idle, 1)} ms`);
console.log(`  the page's drawing of the order:         ${spread(drawings, 0)} ms`);
console.log(`  the change's work over the drawing, by round: ${spread(ratios, 2)}`);
console.log(`  the change to its second frame over the round trip: ${(median(changes) / median(idle)).toFixed(2)}`);
