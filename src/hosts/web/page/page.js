// The page's side of the program: painting, fullscreen, saving the screen,
// the lines under the canvas, the on-screen keys and the page's buttons (the
// pace, the previous and next order and the order on show, projector mode,
// the keys' overlay, saving and sharing), taps on the gallery, what screen
// readers read, and the service worker that keeps the page for offline use.
// The program (fractales.js) calls in through Module.page (main.js); the
// picture's size is stage.js's.
import { numbers } from "./numbers.js";
import { stage as pictureStage } from "./stage.js";
import { storage, texts } from "./texts.js";

export const page = (() => {
  const canvas = document.getElementById("screen");
  const stage = document.getElementById("stage");
  const status = document.getElementById("status");
  const screenText = document.getElementById("screen-text");
  const touchKeys = document.getElementById("touch-keys");
  const keysToggle = document.getElementById("keys-toggle");
  const context = canvas.getContext("2d", { alpha: false });
  let savedCount = 0;
  let image = null;
  // Set once the program runs: the page's calls into it wait for that.
  let running = false;
  // Which of the program's screens shows, whether the program waits for a
  // key, and the digits the order buttons press (0: none).
  let screenKind = "other";
  let waiting = false;
  let orderSteps = { previous: 0, next: 0 };
  const orderPrevious = document.getElementById("order-previous");
  const orderNext = document.getElementById("order-next");
  const pace = document.getElementById("pace");
  const orderNow = document.getElementById("order-now");
  const projector = document.getElementById("projector");
  const help = document.getElementById("help");
  const keysHelp = document.getElementById("keys-help");
  const saveMenu = document.getElementById("save");
  const shareDone = document.getElementById("share-done");
  const kKeptProjector = "projector";
  const kReturningKeys = "returning-keys";
  // The figure and order at full size on the screen (0: none), and the
  // figure's highest order.
  let shownOrder = { figure: 0, order: 0, highest: 0 };
  // What waits for the program's first wait for a key (afterFirstKeyWait).
  const afterFirstWait = [];
  const channel = new MessageChannel();
  const resumers = [];
  channel.port1.onmessage = () => resumers.shift()();

  // A key of the on-screen keys, in the key-script notation, down the
  // keyboard's road; nothing before the program has started.
  function pressKey(scriptKey) {
    if (!running) return;
    page.pressedKey = scriptKey;
    Module._fractales_press_key();
  }

  function showTouchKeys(shown) {
    touchKeys.hidden = !shown;
    keysToggle.setAttribute("aria-pressed", String(shown));
  }

  // "Orden 3 de 7" while the show or the order browser has an order on the screen.
  function updateOrderNow() {
    const drawing = (screenKind === "show" || screenKind === "order") && shownOrder.order > 0;
    const line = drawing ? texts.text("page.order-now", { order: shownOrder.order, highest: shownOrder.highest }) : "";
    if (orderNow.textContent !== line) orderNow.textContent = line;
    // The figure's files once a figure is on the screen; the screen's always.
    for (const id of ["save-svg", "save-gif"]) document.getElementById(id).disabled = !(shownOrder.figure > 0 && shownOrder.order > 0);
  }

  function showProjector(on) {
    projector.setAttribute("aria-pressed", String(on));
  }

  function setProjector(on) {
    // Where storage is off (a private window), the choice lasts this visit.
    storage.set(kKeptProjector, on ? "on" : "off");
    if (running) Module._fractales_set_projector(on ? 1 : 0);
    else showProjector(on);
  }

  function showHelp(shown) {
    if (shown && !keysHelp.open) keysHelp.showModal();
    else if (!shown && keysHelp.open) keysHelp.close();
  }
  // However it closes (Escape, its button, ? again), the button says so at
  // once and the keys are the program's again.
  new MutationObserver(() => {
    help.setAttribute("aria-pressed", String(keysHelp.open));
    if (!keysHelp.open) canvas.focus({ preventScroll: true });
  }).observe(keysHelp, { attributes: true, attributeFilter: ["open"] });

  // A panel just opened under the picture comes into view; beside the
  // picture it already is.
  function reveal(panel) {
    requestAnimationFrame(() => {
      if (!panel.hidden && !pictureStage.panelsBeside()) panel.scrollIntoView({ block: "start" });
    });
  }

  // The order buttons work while the order browser waits for its key.
  function updateOrderButtons() {
    const browsing = waiting && (screenKind === "prompt" || screenKind === "order");
    orderPrevious.disabled = !browsing || orderSteps.previous === 0;
    orderNext.disabled = !browsing || orderSteps.next === 0;
  }

  // The stage's buttons activated from the keyboard keep the focus, so Tab
  // and Enter go on working; a finger or a mouse hands the keyboard back to
  // the canvas, after whatever the button did, and so does a toggle however
  // it was pressed: the next key is the program's. (The panels' buttons are
  // for their fields.)
  stage.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    // (The overlay takes the focus while it shows.)
    if (!button || event.target.closest("#panels, #keys-help, #help")) return;
    if (event.detail !== 0 || button.hasAttribute("aria-pressed")) canvas.focus({ preventScroll: true });
  });

  touchKeys.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    if (button) pressKey(button.dataset.key);
  });
  keysToggle.addEventListener("click", () => showTouchKeys(touchKeys.hidden));
  projector.addEventListener("click", () => setProjector(projector.getAttribute("aria-pressed") !== "true"));
  help.addEventListener("click", () => showHelp(!keysHelp.open));
  // (The editor reveals its panel itself once it has opened it: it is
  // brought in on its button's first press.)
  const numbersPanel = document.getElementById("numbers");
  document.getElementById("numbers-toggle").addEventListener("click", () => reveal(numbersPanel));
  document.getElementById("fullscreen").addEventListener("click", () => page.toggleFullscreen());
  orderPrevious.addEventListener("click", () => pressKey(String(orderSteps.previous)));
  orderNext.addEventListener("click", () => pressKey(String(orderSteps.next)));
  for (const [id, faster] of [["pace-slower", 0], ["pace-faster", 1]]) {
    document.getElementById(id).addEventListener("click", () => {
      if (running) Module._fractales_change_pace(faster);
    });
  }
  // In the gallery a tap or a click on a figure chooses it; elsewhere a tap
  // on the drawing is Seguir, and a mouse click only gives the page the keys.
  canvas.addEventListener("click", (event) => {
    const pixel = pictureStage.screenPixelAt(event.clientX, event.clientY);
    const figure = running && screenKind === "gallery" && pixel ? Module._fractales_gallery_figure_at(pixel.x, pixel.y) : 0;
    if (figure > 0) pressKey(String(figure));
    else if (event.pointerType === "touch" || event.pointerType === "pen") pressKey(" ");
  });
  // Downloads `bytes` as the file `name`.
  function download(bytes, type, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // #save's files, made by the program's own encoders (kind 0 the screen's
  // PNG, 1 the figure's SVG, 2 its growth's GIF), named in the page's language.
  const kSaved = [
    { type: "image/png", name: (offer) => texts.text("page.save.screen-file", { count: String(++savedCount).padStart(4, "0") }) },
    {
      type: "image/svg+xml",
      name: (offer) => texts.text("page.save.figure-file", {
        figure: offer.figure,
        orders: offer.first === offer.last ? offer.first : `${offer.first}-${offer.last}`,
      }),
    },
    { type: "image/gif", name: (offer) => texts.text("page.save.growth-file", { figure: offer.figure }) },
  ];
  function save(kind) {
    if (!running) return;
    const offer = JSON.parse(Module.UTF8ToString(Module._fractales_save_offer()));
    if (kind > 0 && offer.figure === 0) {
      status.textContent = texts.text("page.save.none");
      return;
    }
    const bytes = Module._fractales_save(kind);
    if (!bytes) {
      status.textContent = texts.text("page.save.refused", { reason: Module.UTF8ToString(Module._fractales_save_failure()) });
      return;
    }
    // A copy: the program's memory may move once it runs again.
    const file = Module.HEAPU8.slice(bytes, bytes + Module._fractales_saved_size());
    download(file, kSaved[kind].type, kSaved[kind].name(offer));
  }
  for (const [id, kind] of [["save-png", 0], ["save-svg", 1], ["save-gif", 2]]) {
    document.getElementById(id).addEventListener("click", () => {
      save(kind);
      saveMenu.open = false;
    });
  }

  // The page's address as it is, in the page's language: a link that opens
  // the same figures in the same words.
  function sharedLink() {
    const url = new URL(location.href);
    url.searchParams.set("lang", texts.language);
    url.hash = "";
    return url.href;
  }
  document.getElementById("share").addEventListener("click", async () => {
    const link = sharedLink();
    if (navigator.share) {
      try {
        await navigator.share({ title: document.title, url: link });
        return;
      } catch (error) {
        if (error?.name === "AbortError") return;
      }
    }
    try {
      await navigator.clipboard.writeText(link);
      shareDone.textContent = texts.text("page.share.copied", { link });
    } catch {
      shareDone.textContent = texts.text("page.share.failed", { link });
    }
  });

  showTouchKeys(window.matchMedia("(pointer: coarse)").matches);
  updateOrderButtons();
  updateOrderNow();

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
      waiting = true;
      updateOrderButtons();
      if (this.keyWaits === 1) for (const then of afterFirstWait.splice(0)) setTimeout(then, 0);
    },
    // `then` runs in a task of its own once the program has first waited
    // for a key (the first gallery drawn), or soon if it has.
    afterFirstKeyWait(then) {
      if (this.keyWaits >= 1) setTimeout(then, 0);
      else afterFirstWait.push(then);
    },
    keyWaitEnded() {
      waiting = false;
      updateOrderButtons();
    },
    // A panel just opened comes into view (see reveal).
    reveal,
    // The program runs: the page may call it from now on.
    started() {
      running = true;
    },
    // `shown`, when given, is what the page shows instead of the screen (the
    // projector's picture); `changed` is the rectangle of `rgba` that changed
    // since the last painting (x, y, width, height), the rest as it was.
    paint(rgba, shown, width, height, changed) {
      // One picture for the page's life: a drawing paints every frame.
      if (image?.width !== width || image?.height !== height) image = context.createImageData(width, height);
      const from = changed.y * width * 4;
      const to = (changed.y + changed.height) * width * 4;
      image.data.set(rgba.subarray(from, to), from);
      context.putImageData(image, 0, 0, changed.x, changed.y, changed.width, changed.height);
      pictureStage.painted(shown);
    },
    // `label`: the pace's number, or max.
    showPace(label) {
      pace.textContent = label === "max" ? texts.text("page.pace.fastest") : texts.text("page.pace.shown", { pace: label });
    },
    // Projector mode as the program shows it now; whether it was left on.
    showProjector,
    keptProjector() {
      return storage.get(kKeptProjector) === "on";
    },
    // The keys that bring the program back to the screen it shows, kept in
    // this tab across the language switch's reload (texts.js); the program
    // takes them once as it starts.
    keepReturningKeys() {
      if (running) storage.set(kReturningKeys, Module.UTF8ToString(Module._fractales_returning_keys()), { tab: true });
    },
    returningKeys() {
      return storage.get(kReturningKeys, { tab: true }) ?? "";
    },
    forgetReturningKeys() {
      storage.remove(kReturningKeys, { tab: true });
    },
    // Ctrl+F10, and F1 or ?: as the buttons do.
    toggleProjector() {
      setProjector(projector.getAttribute("aria-pressed") !== "true");
    },
    toggleHelp() {
      showHelp(!keysHelp.open);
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
    showNumbers(figure, order, highest) {
      shownOrder = { figure, order, highest };
      updateOrderNow();
      numbers.show(figure, order, canvas.getAttribute("aria-label") || "");
    },
    // `screen` is "gallery", "show", "prompt", "order" or "other"; `steps`
    // the digits of the order buttons.
    describeScreen(text, label, screen, steps) {
      screenText.textContent = text;
      canvas.setAttribute("aria-label", label);
      screenKind = screen;
      orderSteps = steps;
      updateOrderButtons();
      updateOrderNow();
      numbers.relabel(label);
    },
    // Ctrl+F5: the screen's PNG, as #save-png gives it.
    saveScreen() {
      save(0);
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
      running = false;
      waiting = false;
      updateOrderButtons();
      const before = status.textContent ? `${status.textContent}\n` : "";
      status.textContent = before + texts.text("page.ended");
    },
  };
})();

// The language switch keeps the keys back to this screen for the reload.
texts.onSwitch(() => page.keepReturningKeys());
