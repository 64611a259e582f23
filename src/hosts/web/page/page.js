// The page's side of the program: painting, scaling, fullscreen, saving the
// screen, the lines under the canvas, the on-screen keys, what screen readers
// read, and the service worker that keeps the page for offline use. The
// program (fractales.js) calls in through window.fractalesPage.
"use strict";

window.fractalesPage = (() => {
  const canvas = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const stage = document.getElementById("stage");
  const status = document.getElementById("status");
  const screenText = document.getElementById("screen-text");
  const touchKeys = document.getElementById("touch-keys");
  const keysToggle = document.getElementById("keys-toggle");
  const context = canvas.getContext("2d", { alpha: false });
  let requestedScale = 0; // 0: the largest whole factor that fits
  let savedCount = 0;
  let image = null;
  const channel = new MessageChannel();
  const resumers = [];
  channel.port1.onmessage = () => resumers.shift()();

  // What the stage shows under the canvas (keys, buttons), their margins included.
  function heightBelowCanvas() {
    const margins = 24;
    return [...stage.children].filter((child) => child !== frame).reduce((sum, child) => sum + child.offsetHeight, margins);
  }

  // The factor counts device pixels, so the picture is sharp on a high-DPI
  // display; the largest that fits is the window's own rule, asked of the
  // program (about 90% of the browser window, all of it in fullscreen).
  function applyScale() {
    const ratio = window.devicePixelRatio || 1;
    const fullscreen = document.fullscreenElement === stage;
    let factor = requestedScale;
    if ((fullscreen || factor === 0) && typeof window.Module?._fractales_fitting_scale === "function") {
      // In fullscreen the keys and buttons under the canvas stay in view.
      const below = fullscreen ? heightBelowCanvas() : 0;
      const width = Math.floor(window.innerWidth * ratio);
      const height = Math.floor((window.innerHeight - below) * ratio);
      factor = Module._fractales_fitting_scale(width, height, fullscreen ? 1 : 0);
    } else if (factor === 0) {
      factor = 1;
    }
    canvas.style.width = `${(canvas.width * factor) / ratio}px`;
    canvas.style.height = `${(canvas.height * factor) / ratio}px`;
  }

  // A key of the on-screen keys, in the key-script notation, down the
  // keyboard's road; nothing before the program has started.
  function pressKey(scriptKey) {
    if (typeof window.Module?._fractales_press_key !== "function") return;
    window.fractalesPage.pressedKey = scriptKey;
    Module._fractales_press_key();
  }

  function showTouchKeys(shown) {
    touchKeys.hidden = !shown;
    keysToggle.setAttribute("aria-pressed", String(shown));
    applyScale();
  }

  // Buttons activated from the keyboard keep the focus, so Tab and Enter go
  // on working; a finger or a mouse hands the keyboard back to the canvas.
  function afterClick(event) {
    if (event.detail !== 0) canvas.focus({ preventScroll: true });
  }

  touchKeys.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    if (!button) return;
    pressKey(button.dataset.key);
    afterClick(event);
  });
  keysToggle.addEventListener("click", (event) => {
    showTouchKeys(touchKeys.hidden);
    afterClick(event);
  });
  document.getElementById("fullscreen").addEventListener("click", (event) => {
    window.fractalesPage.toggleFullscreen();
    afterClick(event);
  });
  // A tap on the drawing is Seguir; a mouse click only gives the page the keys.
  canvas.addEventListener("click", (event) => {
    if (event.pointerType === "touch" || event.pointerType === "pen") pressKey(" ");
  });
  showTouchKeys(window.matchMedia("(pointer: coarse)").matches);

  window.addEventListener("resize", applyScale);
  document.addEventListener("fullscreenchange", applyScale);
  window.addEventListener("load", () => canvas.focus());
  canvas.focus();

  // Once visited, the page runs with no network: the worker keeps every file
  // of this build (it needs http://localhost or https, not file://).
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("service-worker.js", { scope: "./" }).catch((error) => {
      console.warn(`fractales: no offline copy (${error})`);
    });
  }

  return {
    // How many times the program has waited for a key, and when it last
    // began to: tools measure a drawing by it without reading the canvas.
    keyWaits: 0,
    lastKeyWaitMs: 0,
    waitingForKey() {
      this.keyWaits += 1;
      this.lastKeyWaitMs = performance.now();
    },
    paint(rgba, width, height) {
      // One picture for the page's life: a drawing paints every frame.
      if (image?.width !== width || image?.height !== height) image = context.createImageData(width, height);
      image.data.set(rgba);
      context.putImageData(image, 0, 0);
    },
    setScale(scale) {
      requestedScale = scale;
      applyScale();
    },
    toggleFullscreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else stage.requestFullscreen().catch(() => {});
    },
    // Keys aimed at the page's own controls are theirs, not the program's.
    keyAimedAtControl() {
      const target = document.activeElement;
      return target !== null && target !== canvas &&
        target.matches("button, input, select, textarea, a[href], summary, [contenteditable]:not([contenteditable='false'])");
    },
    // The screen's text rows, one a line, and the name of the screen it shows.
    // The figure and the order drawn at full size on the screen now (0: none),
    // for the numbers beside the canvas.
    showNumbers(figure, order) {
      if (window.fractalesNumbers) window.fractalesNumbers.show(figure, order, canvas.getAttribute("aria-label") || "");
    },
    describeScreen(text, label) {
      screenText.textContent = text;
      canvas.setAttribute("aria-label", label);
      if (window.fractalesNumbers) window.fractalesNumbers.relabel(label);
    },
    saveScreen() {
      canvas.toBlob((blob) => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = `fractales-${String(++savedCount).padStart(4, "0")}.png`;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 1000);
      }, "image/png");
    },
    // Calls `resume` after the given time, or as soon as the browser has had
    // its turn (a message, which unlike a zero timeout is not throttled).
    resumeAfter(milliseconds, resume) {
      if (milliseconds > 0) {
        setTimeout(resume, milliseconds);
      } else {
        resumers.push(resume);
        channel.port2.postMessage(0);
      }
    },
    showMessage(text) {
      status.textContent = text;
    },
    // The end's line goes under what the status said, a file's stop for one.
    showEnded() {
      const before = status.textContent ? `${status.textContent}\n` : "";
      status.textContent = before + window.fractalesTexts.text("page.ended");
    },
  };
})();

var Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
