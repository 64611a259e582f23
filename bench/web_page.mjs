// The web page's speed, in Debian's Chromium: the load to the program's first
// wait for a key (the gallery drawn), a reload with no network (from the
// service worker's copy), and figure 4's order 6 (the largest drawing) at
// ?speed=max against the native program drawing the same: the headless
// program's run less the run without it, and, given the benchmark binary
// (FRACTALES_BENCH_BINARY), the drawing timed inside the native process.
//
//   ./dev web build && FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page \
//     [FRACTALES_BENCH_BINARY=build-bench/bench/fractales_bench] node bench/web_page.mjs

import { execFileSync } from "node:child_process";
import { performance } from "node:perf_hooks";

import {
  headlessScreen,
  launchBrowser,
  openPage,
  servePage,
  waitForCanvas,
  waitForOfflineCopy,
} from "../tests/web/page_harness.mjs";

const binary = process.env.FRACTALES_BINARY;
const benchBinary = process.env.FRACTALES_BENCH_BINARY;
const pageFolder = process.env.FRACTALES_WEB_PAGE;
const kRuns = 5;
const kOpening = "4xxxxx"; // figure 4's show, up to the order browser

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The best of a few runs: the drawing is a few milliseconds, as long as
// starting the program, so one run's noise would swamp it.
function nativeMs(keys) {
  let best = Infinity;
  for (let run = 0; run < 15; ++run) {
    const start = performance.now();
    execFileSync(binary, ["--headless", "--keys", keys]);
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

// Figure 4's order 6 traced inside the native process: Google Benchmark's
// BM_TraceHighestOrder/4, the real time of one iteration.
function nativeInProcessMs() {
  if (!benchBinary) return null;
  const report = JSON.parse(execFileSync(benchBinary, ["--benchmark_filter=^BM_TraceHighestOrder/4$",
    "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true", "--benchmark_format=json"]));
  const median = report.benchmarks.find((b) => b.aggregate_name === "median");
  const perMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[median.time_unit];
  return median.real_time * perMs;
}

// The page's own clock, from the navigation's start (performance.now()'s
// origin) to the program's first wait for a key, which comes once the
// gallery is drawn; the canvas is then checked, untimed. Polling from
// outside would time the harness's polls instead.
async function loadToGallery(browser, url, gallery) {
  const { page } = await openPage(browser, url);
  await page.waitForFunction(() => window.fractalesPage?.keyWaits >= 1, null, { timeout: 60000, polling: 20 });
  const elapsed = await page.evaluate(() => window.fractalesPage.lastKeyWaitMs);
  await waitForCanvas(page, gallery, "the gallery");
  await page.close();
  return elapsed;
}

// The page visited once, then reloaded with the network off.
async function offlineReload(browser, url, gallery) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await waitForOfflineCopy(page);
  await waitForCanvas(page, gallery, "the gallery");
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.fractalesPage?.keyWaits >= 1, null, { timeout: 60000, polling: 20 });
  const elapsed = await page.evaluate(() => window.fractalesPage.lastKeyWaitMs);
  await waitForCanvas(page, gallery, "the gallery offline");
  await context.close();
  return elapsed;
}

// The key's arrival is taken by a listener that comes before the page's own:
// added before any of the page's scripts run, on the window, in the capture
// phase, it hears the key before the page's handler starts the drawing.
async function largestDrawing(browser, url, gallery) {
  const context = await browser.newContext();
  await context.addInitScript(() => {
    window.addEventListener("keydown", () => { window.benchKeyDownMs = performance.now(); }, { capture: true });
  });
  const page = await context.newPage();
  await page.goto(url);
  await waitForCanvas(page, gallery, "the gallery");
  // Each key once the program is ready for it: at max pace a key typed ahead
  // would stop a drawing.
  for (let typed = 1; typed <= kOpening.length; ++typed) {
    await page.keyboard.press(kOpening[typed - 1]);
    await waitForCanvas(page, headlessScreen(binary, kOpening.slice(0, typed)), "figure 4's show");
  }
  const done = headlessScreen(binary, `${kOpening}6`);
  // Timed in the page, from the key's arrival there (not from Playwright's
  // sending it, some 10-20 ms earlier) to the program's wait at the pause
  // after the drawing; reading the canvas meanwhile would slow the drawing down.
  // The time the program spends handing the browser its turns (to paint, to
  // deliver events) is counted apart.
  const waits = await page.evaluate(() => {
    window.benchTurnsMs = 0;
    const resumeAfter = window.fractalesPage.resumeAfter.bind(window.fractalesPage);
    window.fractalesPage.resumeAfter = (milliseconds, resume) => {
      const start = performance.now();
      resumeAfter(milliseconds, () => {
        window.benchTurnsMs += performance.now() - start;
        resume();
      });
    };
    return window.fractalesPage.keyWaits;
  });
  await page.keyboard.press("6");
  await page.waitForFunction((before) => window.fractalesPage.keyWaits > before, waits, { timeout: 60000, polling: 50 });
  const elapsed = await page.evaluate(() => ({
    total: window.fractalesPage.lastKeyWaitMs - window.benchKeyDownMs,
    turns: window.benchTurnsMs,
  }));
  await waitForCanvas(page, done, "order 6");
  await context.close();
  return elapsed;
}

const server = await servePage(pageFolder);
const browser = await launchBrowser();
const url = `${server.url}?speed=max`;
const gallery = headlessScreen(binary, "");
const loads = [];
const reloads = [];
const drawings = [];
const natives = [];
const inProcess = [];
for (let run = 0; run < kRuns; ++run) {
  loads.push(await loadToGallery(browser, url, gallery));
  reloads.push(await offlineReload(browser, url, gallery));
  drawings.push(await largestDrawing(browser, url, gallery));
  natives.push(nativeMs(`${kOpening}6`) - nativeMs(kOpening));
  inProcess.push(nativeInProcessMs());
}
await browser.close();
server.close();
const [load, reload, native] = [median(loads), median(reloads), median(natives)];
const drawing = median(drawings.map((d) => d.total));
const turns = median(drawings.map((d) => d.turns));
const alone = median(drawings.map((d) => d.total - d.turns));
console.log(`load to the program's first key wait (the gallery drawn): ${load.toFixed(0)} ms (median of ${kRuns})`);
console.log(`reload with no network to the first key wait: ${reload.toFixed(0)} ms (median of ${kRuns})`);
console.log(`figure 4 order 6 at max pace: page ${drawing.toFixed(0)} ms, native headless ${native.toFixed(1)} ms, ` +
  `ratio ${(drawing / native).toFixed(1)} (median of ${kRuns})`);
console.log(`  of which the browser's turns: ${turns.toFixed(0)} ms; the program alone ${alone.toFixed(0)} ms, ` +
  `ratio ${(alone / native).toFixed(1)} (medians)`);
if (benchBinary) {
  const native = median(inProcess);
  console.log(`  against the native drawing in-process (${native.toFixed(1)} ms): the program alone ` +
    `${(alone / native).toFixed(1)} times, the browser's turns ${(turns / native).toFixed(1)} times (medians)`);
}
