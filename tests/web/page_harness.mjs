// What the browser tests and the page benchmark share: a static server for
// the built page on 127.0.0.1, Debian's Chromium driven by Playwright, the
// canvas's pixels, and the headless program's screenshot of the same keys.

import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync, mkdtempSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { createRequire } from "node:module";
import { extname, join, normalize } from "node:path";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import pngjs from "pngjs";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves `folder` on 127.0.0.1 at a free port, under `prefix` (a sub-path
// such as "/school/fractales/", as on any web server); resolves to
// { url, close, bytesSent }, `url` the page's address, `bytesSent()` the
// bodies' bytes sent so far. As web servers do, each file has an ETag, and a
// request that names it gets a bodiless 304.
export function servePage(folder, prefix = "/") {
  let sent = 0;
  // Addresses of up to a few megabytes, as a browser sends them: a hostile
  // link is the page's to refuse, not the server's.
  const server = createServer({ maxHeaderSize: 4 << 20 }, (request, response) => {
    const whole = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    const path = whole.startsWith(prefix) ? whole.slice(prefix.length - 1) : null;
    const file = path === null ? "" : join(folder, path.endsWith("/") ? `${path}index.html` : path);
    if (path === null || !file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    const { size, mtimeMs } = statSync(file);
    const etag = `"${size}-${mtimeMs}"`;
    if (request.headers["if-none-match"] === etag) {
      response.writeHead(304, { ETag: etag }).end();
      return;
    }
    const body = readFileSync(file);
    sent += body.length;
    response.writeHead(200, { "Content-Type": kTypes[extname(file)] ?? "application/octet-stream", ETag: etag });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}${prefix}`,
        close: () => server.close(),
        bytesSent: () => sent,
      });
    });
  });
}

// Chromium from the setting or PATH: users' browsers live in many places.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      if (existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    // Keep Chromium off the network: this machine's and a classroom's alike.
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
}

// Opens the page and records what it fetches and says: in a browser context
// of its own, made with `contextOptions` (a device, a viewport) when given;
// closing the page closes it otherwise.
export async function openPage(browser, url, contextOptions = undefined) {
  const page = contextOptions ? await (await browser.newContext(contextOptions)).newPage() : await browser.newPage();
  const log = { requests: [], failures: [], errors: [] };
  page.on("request", (request) => log.requests.push(request.url()));
  page.on("requestfailed", (request) => log.failures.push(`${request.url()}: ${request.failure()?.errorText}`));
  page.on("response", (response) => {
    if (response.status() >= 400) log.failures.push(`${response.url()}: HTTP ${response.status()}`);
  });
  page.on("console", (message) => {
    if (message.type() === "error") log.errors.push(message.text());
  });
  page.on("pageerror", (error) => log.errors.push(String(error)));
  await page.goto(url);
  return { page, context: page.context(), log };
}

// Where a click on the canvas gives the program the keys and chooses nothing:
// the gallery's titles (a click on a figure's picture would choose it).
export const kOnTheTitles = { position: { x: 8, y: 4 } };

// The headless program's screen after `keys`, as RGBA bytes; `language` a
// code for --lang; with the figures of the file `catalogue` when one is given.
export function headlessScreen(binary, keys, language = "es", catalogue = null) {
  const file = join(mkdtempSync(join(tmpdir(), "fractales-web-")), "screen.png");
  const options = catalogue ? ["--catalogue", catalogue] : [];
  execFileSync(binary, ["--headless", "--lang", language, ...options, "--keys", keys, "--screenshot", file]);
  const png = pngjs.PNG.sync.read(readFileSync(file));
  return Buffer.from(png.data).toString("base64");
}

// What axe-core finds serious or critical on the page as it is now, one
// line a problem.
const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
export async function graveAccessibilityProblems(page) {
  await page.addScriptTag({ path: axePath });
  const results = await page.evaluate(() => window.axe.run());
  return results.violations
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

// Resolves once the page's service worker controls it, having stored every
// file of the page.
export async function waitForOfflineCopy(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
    }
  });
}

// The headless program's text rows after `keys`, as a screen reader gets them.
export function headlessText(binary, keys, language = "es") {
  return execFileSync(binary, ["--headless", "--lang", language, "--keys", keys, "--print-text"], { encoding: "utf8" });
}

// Types `keys` one by one at the canvas, each time until the canvas shows
// what the headless program shows for the keys so far.
export async function typeAndFollow(page, keys, language = "es") {
  await page.click("#screen", kOnTheTitles);
  let typed = "";
  for (const key of keys) {
    await page.keyboard.press(key === " " ? "Space" : key);
    typed += key;
    await waitForCanvas(page, headlessScreen(binary, typed, language), `after ${JSON.stringify(typed)}`);
  }
}

// Waits until the canvas shows exactly `expectedBase64` (RGBA); on time-out
// throws with the number of differing pixels and the first of them.
export async function waitForCanvas(page, expectedBase64, what, timeout = 15000) {
  try {
    await page.waitForFunction(
      (expected) => {
        const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
        const want = (window.__want ??= new Map()).get(expected) ?? Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
        window.__want.set(expected, want);
        for (let i = 0; i < want.length; ++i) if (pixels[i] !== want[i]) return false;
        return true;
      },
      expectedBase64,
      { timeout, polling: 20 },
    );
  } catch (error) {
    throw new Error(`${what}: the canvas never matched the headless screen; ${await describeDifference(page, expectedBase64)}`);
  }
}

async function describeDifference(page, expectedBase64) {
  return page.evaluate((expected) => {
    const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 480).data;
    const want = Uint8Array.from(atob(expected), (c) => c.charCodeAt(0));
    let count = 0;
    let first = "";
    for (let i = 0; i < want.length; i += 4) {
      if (pixels[i] !== want[i] || pixels[i + 1] !== want[i + 1] || pixels[i + 2] !== want[i + 2]) {
        if (count++ === 0) first = ` first at x=${(i / 4) % 640}, y=${Math.floor(i / 4 / 640)}`;
      }
    }
    return `${count} pixels differ${first}`;
  }, expectedBase64);
}

// What every browser test file shares: the program and the built page it is
// given, and, once usePageAndBrowser() has been called at the file's top,
// the page served and a browser for all of its tests (these bindings are
// live: they hold both while the tests run).
export const binary = process.env.FRACTALES_BINARY;
export const pageFolder = process.env.FRACTALES_WEB_PAGE;
export let server;
export let browser;

export function usePageAndBrowser() {
  before(async () => {
    if (!binary || !pageFolder) throw new Error("set FRACTALES_BINARY and FRACTALES_WEB_PAGE");
    server = await servePage(pageFolder);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}

// The screens the page is tried on, as a browser context takes them: a
// phone held upright and on its side, a tablet (touch screens all), a
// classroom's projector, a laptop and two desktop monitors.
export const kDevices = {
  phone: { viewport: { width: 393, height: 851 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  phoneOnItsSide: { viewport: { width: 851, height: 393 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  tablet: { viewport: { width: 820, height: 1180 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  projector: { viewport: { width: 1024, height: 768 } },
  laptop: { viewport: { width: 1366, height: 768 } },
  desktop: { viewport: { width: 1280, height: 1024 } },
  wideMonitor: { viewport: { width: 1920, height: 1080 } },
};

// Opens the served page at `query` on `device` (a browser context's options;
// none: the browser's own) and waits until it shows its gallery as the
// headless program draws it in `language`, with the figures of the file
// `catalogue` when one is given. Resolves to openPage's { page, context, log }
// and the errors the page reported.
export async function openGallery(device, query = "?speed=max", language = "es", catalogue = null) {
  const opened = await openPage(browser, `${server.url}${query}`, device);
  await waitForCanvas(opened.page, headlessScreen(binary, "", language, catalogue), `the gallery at ${query.slice(0, 80)}`);
  return { ...opened, errors: opened.log.errors };
}

// Picks the catalogue file `path` with Cargar figuras, and waits for the
// page's reload that hands it to the program.
export async function pickCatalogue(page, path) {
  const reloaded = page.waitForEvent("load");
  await page.setInputFiles("#catalogue input[type=file]", path);
  await reloaded;
}

// The language files as the folder data/languages/ holds them, read here as
// their format says rather than from the program: Spanish, English, then the
// others by their codes.
const kLanguageFolder = new URL("../../data/languages/", import.meta.url);
export const kLanguageCodes = (() => {
  const others = readdirSync(kLanguageFolder)
    .filter((name) => name.endsWith(".txt"))
    .map((name) => name.slice(0, -4))
    .filter((code) => code !== "es" && code !== "en")
    .sort();
  return ["es", "en", ...others];
})();

// The texts of data/languages/CODE.txt by key: key = "text", the text between
// the first and the last quote, \\ a backslash; comments skipped.
export function languageFileTexts(code) {
  const texts = {};
  for (const line of readFileSync(new URL(`${code}.txt`, kLanguageFolder), "utf8").split("\n")) {
    const trimmed = line.trimStart();
    const open = trimmed.indexOf('"');
    const equals = trimmed.indexOf("=");
    if (trimmed.startsWith("#") || open < 0 || equals < 0 || equals > open) continue;
    texts[trimmed.slice(0, equals).trim()] = trimmed.slice(open + 1, trimmed.lastIndexOf('"')).replaceAll("\\\\", "\\");
  }
  return texts;
}
