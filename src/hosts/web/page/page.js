// The page's side of the program: painting, scaling, fullscreen, saving the
// screen, and the lines under the canvas. The program (fractales.js) calls in
// through window.fractalesPage.
"use strict";

window.fractalesPage = (() => {
  const canvas = document.getElementById("screen");
  const frame = document.getElementById("frame");
  const status = document.getElementById("status");
  const context = canvas.getContext("2d", { alpha: false });
  let requestedScale = 0; // 0: the largest whole factor that fits
  let savedCount = 0;
  const channel = new MessageChannel();
  const resumers = [];
  channel.port1.onmessage = () => resumers.shift()();

  // The factor counts device pixels, so the picture is sharp on a high-DPI
  // display; the largest that fits is the window's own rule, asked of the
  // program (about 90% of the browser window, all of it in fullscreen).
  function applyScale() {
    const ratio = window.devicePixelRatio || 1;
    const fullscreen = document.fullscreenElement === frame;
    let factor = requestedScale;
    if ((fullscreen || factor === 0) && typeof Module._fractales_fitting_scale === "function") {
      const width = Math.floor(window.innerWidth * ratio);
      const height = Math.floor(window.innerHeight * ratio);
      factor = Module._fractales_fitting_scale(width, height, fullscreen ? 1 : 0);
    } else if (factor === 0) {
      factor = 1;
    }
    canvas.style.width = `${(canvas.width * factor) / ratio}px`;
    canvas.style.height = `${(canvas.height * factor) / ratio}px`;
  }

  window.addEventListener("resize", applyScale);
  document.addEventListener("fullscreenchange", applyScale);
  window.addEventListener("load", () => canvas.focus());
  canvas.focus();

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
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    },
    setScale(scale) {
      requestedScale = scale;
      applyScale();
    },
    toggleFullscreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else frame.requestFullscreen().catch(() => {});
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
    showEnded() {
      status.textContent =
        "El programa ha terminado; recarga la página para empezar de nuevo. " +
        "The program has ended; reload the page to start it again.";
    },
  };
})();

var Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};
