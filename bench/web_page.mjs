// The web page's speed, in Debian's Chromium: the load to the program's first
// wait for a key (the gallery drawn), a reload with no network (from the
// service worker's copy), and figure 4's order 6 (the largest drawing) at
// ?speed=max against the same drawing timed inside the native process
// (BM_TraceHighestOrder/4 of the benchmark binary).
//
//   ./dev web build && FRACTALES_BINARY=build/fractales FRACTALES_WEB_PAGE=build-web/page \
//     FRACTALES_BENCH_BINARY=build-bench/bench/fractales_bench node bench/web_page.mjs
//
// FRACTALES_WEB_PAGE may name several builds of the page, separated by ':',
// to set them side by side: each round visits every one of them in turn, so
// that the machine's load falls on all alike. FRACTALES_WEB_ROUNDS (7) and
// FRACTALES_WEB_DRAWINGS (7, the drawings of a round) set the run's length;
// FRACTALES_WEB_LOADS=0 leaves out the loads, FRACTALES_WEB_LOADS=throttled
// keeps only the throttled ones, and FRACTALES_WEB_DRAWINGS=0 leaves out the
// drawings (and their native reference). The loads include, in each
// round, the first key wait at 4x CPU throttling in a fresh context beside a
// blank page with one canvas loaded the same way, and the bytes of a first
// visit (the service worker's copy made) against the page's own files.

import { execFileSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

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
const pageFolders = (process.env.FRACTALES_WEB_PAGE ?? "").split(":").filter((folder) => folder !== "");
const kRounds = Number(process.env.FRACTALES_WEB_ROUNDS ?? 7);
const kDrawings = Number(process.env.FRACTALES_WEB_DRAWINGS ?? 7);
const kLoads = process.env.FRACTALES_WEB_LOADS !== "0";
const kThrottledOnly = process.env.FRACTALES_WEB_LOADS === "throttled";
const kOpening = "4xxxxx"; // figure 4's show, up to the order browser
if (!binary || pageFolders.length === 0 || (!benchBinary && kDrawings > 0) || !(kRounds >= 1) || !(kDrawings >= 0)) {
  console.error("web_page.mjs: set FRACTALES_BINARY, FRACTALES_WEB_PAGE and (unless FRACTALES_WEB_DRAWINGS=0) FRACTALES_BENCH_BINARY " +
    "(FRACTALES_WEB_ROUNDS, when given, is a count of at least 1, FRACTALES_WEB_DRAWINGS of at least 0)");
  process.exit(2);
}

const sorted = (values) => [...values].sort((a, b) => a - b);
const median = (values) => {
  const s = sorted(values);
  const middle = Math.floor(s.length / 2);
  return s.length % 2 === 1 ? s[middle] : (s[middle - 1] + s[middle]) / 2;
};
// "median (lowest-highest)", each to `digits` places.
const spread = (values, digits) => {
  const s = sorted(values);
  return `${median(s).toFixed(digits)} (${s[0].toFixed(digits)}-${s[s.length - 1].toFixed(digits)})`;
};

// "lower-upper" quartiles, each the median of its half.
const quartiles = (values, digits) => {
  const s = sorted(values);
  const half = Math.floor(s.length / 2);
  const lower = median(s.slice(0, Math.max(1, half)));
  const upper = median(s.slice(s.length - Math.max(1, half)));
  return `${lower.toFixed(digits)}-${upper.toFixed(digits)}`;
};

// Figure 4's order 6 traced inside the native process: Google Benchmark's
// BM_TraceHighestOrder/4, the median real time of one iteration over a few
// short repetitions, so that a round's reference is taken beside its pages.
function nativeInProcessMs() {
  const report = JSON.parse(execFileSync(benchBinary, ["--benchmark_filter=^BM_TraceHighestOrder/4$",
    `--benchmark_repetitions=${kDrawings}`, "--benchmark_min_time=0.05", "--benchmark_report_aggregates_only=true",
    "--benchmark_format=json"], { stdio: ["ignore", "pipe", "ignore"] }));
  const result = report.benchmarks.find((b) => b.aggregate_name === "median");
  const perMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[result.time_unit];
  return result.real_time * perMs;
}

// The page's own clock, from the navigation's start (performance.now()'s
// origin) to the program's first wait for a key, which comes once the
// gallery is drawn; the canvas is then checked, untimed. Polling from
// outside would time the harness's polls instead.
async function loadToGallery(browser, url, gallery) {
  const { page } = await openPage(browser, url);
  await page.waitForFunction(() => window.Module?.page?.keyWaits >= 1, null, { timeout: 60000, polling: 20 });
  const elapsed = await page.evaluate(() => Module.page.lastKeyWaitMs);
  await waitForCanvas(page, gallery, "the gallery");
  await page.close();
  return elapsed;
}

// A slow laptop's processor: Chromium runs the page's scripts 4 times slower.
const kThrottling = 4;

// A page opened in a fresh context with its processor throttled; `ready`
// (in the page) says when it is loaded, and its time from the navigation's
// start is returned.
async function throttledLoad(browser, url, ready) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send("Emulation.setCPUThrottlingRate", { rate: kThrottling });
  await page.goto(url, { waitUntil: "commit" });
  // Watched from inside the page by a small poll of its own: Playwright's
  // waitForFunction would first put its own large script into the page,
  // whose compilation and runs at 4x are then part of the load.
  const { result, exceptionDetails } = await session.send("Runtime.evaluate", {
    expression: `new Promise((resolve, reject) => { const ready = ${ready}; const start = Date.now(); ` +
      "const poll = () => { const ms = ready(); if (ms > 0) resolve(ms); " +
      "else if (Date.now() - start > 60000) reject(new Error('not ready in 60 s')); else setTimeout(poll, 20); }; poll(); })",
    awaitPromise: true,
    returnByValue: true,
  });
  if (exceptionDetails) throw new Error(`the throttled load failed: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
  await context.close();
  return result.value;
}
// The program's first wait for a key, the gallery drawn.
const firstKeyWait = () => (window.Module?.page?.keyWaits >= 1 ? Module.page.lastKeyWaitMs : 0);
// The blank page's load, its one canvas in place.
const loadEnd = () => performance.getEntriesByType("navigation")[0]?.loadEventEnd || 0;
const kBlankPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>blank</title></head>" +
  "<body><canvas width=\"640\" height=\"480\"></canvas></body></html>";

// What a first visit costs: the bytes the server sends from the page's
// opening to the service worker's having kept every file, against the bytes
// of the page's own files (every file of its folder once).
async function firstVisitBytes(browser, server, url) {
  const before = server.bytesSent();
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await waitForOfflineCopy(page);
  await context.close();
  return server.bytesSent() - before;
}
const folderBytes = (folder) => readdirSync(folder).reduce((sum, name) => sum + statSync(join(folder, name)).size, 0);

// The page visited once, then reloaded with the network off.
async function offlineReload(browser, url, gallery) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await waitForOfflineCopy(page);
  await waitForCanvas(page, gallery, "the gallery");
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module?.page?.keyWaits >= 1, null, { timeout: 60000, polling: 20 });
  const elapsed = await page.evaluate(() => Module.page.lastKeyWaitMs);
  await waitForCanvas(page, gallery, "the gallery offline");
  await context.close();
  return elapsed;
}

// What the page is given before its own scripts run: the key's arrival is
// taken by a listener that comes before the page's own (on the window, in
// the capture phase, it hears the key before the page's handler starts the
// drawing), and the browser's turns, the time from the program's handing the
// browser its turn to its resuming, are summed apart; so is the painting of
// the canvas, which the program does itself. The drawing is also split in
// two: from the key's arrival to the program's waking (the page's and the
// program's key handling, up to the resolving of the program's wait), and
// from there to its next wait (the program's run: the tracer, the canvas
// converted and painted, the screen's text for the page).
function instrumentPage() {
  window.bench = { keyDownMs: 0, turnsMs: 0, turns: 0, paintMs: 0, wakeMs: 0 };
  window.addEventListener("keydown", () => { window.bench.keyDownMs = performance.now(); }, { capture: true });
  // The page's part arrives as Module.page (main.js), on the Module that
  // index.html makes; the program's loader sets it once more as it starts
  // (it copies Module's settings and puts them back), which changes nothing.
  let program;
  let page;
  const instrumented = {
    configurable: true,
    enumerable: true,
    get: () => page,
    set: (value) => {
      if (value === page) return;
      page = value;
      const resumeAfter = page.resumeAfter.bind(page);
      page.resumeAfter = (milliseconds, resume) => {
        const start = performance.now();
        resumeAfter(milliseconds, () => {
          window.bench.turnsMs += performance.now() - start;
          window.bench.turns += 1;
          resume();
        });
      };
      const paint = page.paint.bind(page);
      page.paint = (...args) => {
        const start = performance.now();
        paint(...args);
        window.bench.paintMs += performance.now() - start;
      };
    },
  };
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => program,
    set: (value) => {
      if (value === program) return;
      program = value;
      Object.defineProperty(program, "page", instrumented);
      // The program's waits leave here what ends them (web_host.cpp).
      let wakeUp = null;
      Object.defineProperty(program, "fractalesWakeUp", {
        configurable: true,
        get: () => wakeUp,
        set: (resolve) => {
          wakeUp = resolve ? () => {
            window.bench.wakeMs = performance.now();
            resolve();
          } : resolve;
        },
      });
    },
  });
}

// kDrawings times figure 4's order 6 in one page: at the pause after it
// each 6 asks for it again. Timed in the page, from the key's arrival there
// to the program's wait at the pause after the drawing; reading the canvas
// meanwhile would slow the drawing down, so it is checked after each.
async function largestDrawings(browser, url, gallery, done) {
  const context = await browser.newContext();
  await context.addInitScript(instrumentPage);
  const page = await context.newPage();
  await page.goto(url);
  await waitForCanvas(page, gallery, "the gallery");
  // Each key once the program is ready for it: at max pace a key typed ahead
  // would stop a drawing.
  for (let typed = 1; typed <= kOpening.length; ++typed) {
    await page.keyboard.press(kOpening[typed - 1]);
    await waitForCanvas(page, headlessScreen(binary, kOpening.slice(0, typed)), "figure 4's show");
  }
  const drawings = [];
  for (let drawing = 0; drawing < kDrawings; ++drawing) {
    const waits = await page.evaluate(() => {
      Object.assign(window.bench, { turnsMs: 0, turns: 0, paintMs: 0 });
      return Module.page.keyWaits;
    });
    await page.keyboard.press("6");
    await page.waitForFunction((before) => Module.page.keyWaits > before, waits, { timeout: 60000, polling: 50 });
    const timed = await page.evaluate(() => ({
      total: Module.page.lastKeyWaitMs - window.bench.keyDownMs,
      wake: window.bench.wakeMs - window.bench.keyDownMs,
      turns: window.bench.turnsMs,
      turnCount: window.bench.turns,
      paint: window.bench.paintMs,
    }));
    await waitForCanvas(page, done, "order 6");
    drawings.push({ ...timed, program: timed.total - timed.turns });
  }
  await context.close();
  return drawings;
}

const servers = await Promise.all(pageFolders.map((folder) => servePage(folder)));
const blankFolder = mkdtempSync(join(tmpdir(), "fractales-blank-"));
writeFileSync(join(blankFolder, "index.html"), kBlankPage);
const blankServer = await servePage(blankFolder);
const blankLoads = [];
const browser = await launchBrowser();
const gallery = headlessScreen(binary, "");
const done = headlessScreen(binary, `${kOpening}6`);
const results = pageFolders.map(() => ({
  loads: [], reloads: [], drawings: [], roundRatios: [], throttled: [], throttledRatios: [], visitBytes: [],
}));
const natives = [];
for (let round = 0; round < kRounds; ++round) {
  const native = kDrawings > 0 ? nativeInProcessMs() : 0;
  if (kDrawings > 0) natives.push(native);
  for (const [index, server] of servers.entries()) {
    const url = `${server.url}?speed=max`;
    const result = results[index];
    if (kLoads && !kThrottledOnly) {
      result.loads.push(await loadToGallery(browser, url, gallery));
      result.reloads.push(await offlineReload(browser, url, gallery));
    }
    if (kLoads) {
      // The blank page beside each throttled load, in turn, first one then the other.
      const pair = [() => throttledLoad(browser, blankServer.url, loadEnd), () => throttledLoad(browser, url, firstKeyWait)];
      if (round % 2 === 1) pair.reverse();
      const [first, second] = [await pair[0](), await pair[1]()];
      const [blank, program] = round % 2 === 1 ? [second, first] : [first, second];
      blankLoads.push(blank);
      result.throttled.push(program);
      result.throttledRatios.push(program / blank);
      if (!kThrottledOnly) result.visitBytes.push(await firstVisitBytes(browser, server, url));
    }
    if (kDrawings > 0) {
      const drawings = await largestDrawings(browser, url, gallery, done);
      result.drawings.push(...drawings);
      result.roundRatios.push(median(drawings.map((d) => d.program)) / native);
    }
  }
}
await browser.close();
for (const server of servers) server.close();
blankServer.close();
rmSync(blankFolder, { recursive: true, force: true });

console.log(`figure 4 order 6 (100,842 segments) at max pace; ${kRounds} rounds of ${kDrawings} drawings a page; ` +
  "median (lowest-highest)");
if (kDrawings > 0) {
  console.log(`  native, in-process (BM_TraceHighestOrder/4), each round's median: ${spread(natives, 2)} ms`);
}
for (const [index, folder] of pageFolders.entries()) {
  const { loads, reloads, drawings, roundRatios } = results[index];
  console.log(`page ${folder}:`);
  if (kLoads && !kThrottledOnly) {
    console.log(`  load to the program's first key wait (the gallery drawn): ${spread(loads, 0)} ms`);
    console.log(`  reload with no network to the first key wait: ${spread(reloads, 0)} ms`);
  }
  if (kLoads) {
    const { throttled, throttledRatios } = results[index];
    console.log(`  at ${kThrottling}x CPU throttling, fresh context: first key wait ${spread(throttled, 0)} ms, ` +
      `the blank page with one canvas ${spread(blankLoads, 0)} ms; ratio by rounds ${spread(throttledRatios, 2)} times, ` +
      `quartiles ${quartiles(throttledRatios, 2)}`);
    if (index > 0) {
      // Against the first build, its load of the same round.
      const against = throttled.map((ms, round) => ms / results[0].throttled[round]);
      console.log(`  the same against the first page's, by rounds: ${spread(against, 2)} times, ` +
        `quartiles ${quartiles(against, 2)}`);
    }
  }
  if (kLoads && !kThrottledOnly) {
    const { visitBytes } = results[index];
    const own = folderBytes(folder);
    console.log(`  first visit: ${spread(visitBytes, 0)} bytes sent, the page's own files ${own} bytes: ` +
      `${spread(visitBytes.map((bytes) => bytes / own), 3)} times`);
  }
  if (kDrawings > 0) {
    console.log(`  the drawing, key to the pause after it: ${spread(drawings.map((d) => d.total), 1)} ms`);
    console.log(`  the browser's turns: ${spread(drawings.map((d) => d.turns), 1)} ms ` +
      `(${spread(drawings.map((d) => d.turnCount), 0)} turns)`);
    console.log(`  the program: ${spread(drawings.map((d) => d.program), 1)} ms, ` +
      `of which painting the canvas ${spread(drawings.map((d) => d.paint), 1)} ms`);
    console.log(`  split: the key to the program's waking ${spread(drawings.map((d) => d.wake), 1)} ms, ` +
      `from there to its wait ${spread(drawings.map((d) => d.total - d.wake), 1)} ms`);
    console.log(`  the program against native, each round's median over that round's native: ${spread(roundRatios, 2)} times`);
  }
}
