// The page's stage: the picture as large as the room allows, sharp, with the
// keys, buttons and numbers below it or beside it, whichever leaves the
// larger picture; in fullscreen the stage is all of that. On a landscape
// screen 1024 px or more wide, an open panel (the numbers, the editor) goes
// beside the picture, which shrinks to make room, and the page then never
// needs scrolling; elsewhere panels go under the picture.
//
// The canvas #screen keeps the program's own 640x480 screen (the tests and
// the PNG saved read it). What shows is #view, drawn from it (or from the
// projector's picture): enlarged by the largest whole factor of the display's
// pixels, by nearest neighbour, then smoothed by the browser the rest of the
// way, so each pixel is a block with at most a one-pixel soft edge. #screen
// lies over #view, transparent, for the taps, the focus and its name.
import { limits } from "./limits.js";

export const stage = (() => {
  const kWidth = limits.screenWidth;
  const kHeight = limits.screenHeight;
  // Room kept round the picture, and the narrowest column of controls
  // worth putting beside it.
  const kGap = 4;
  const kNarrowestSide = 220;
  // Panels go beside the picture from this width on, in a column of about
  // this share of it, within these bounds, in CSS pixels.
  const kPanelsBesideFrom = 1024;
  const kPanelsShare = 0.36;
  const kPanelsNarrowest = 360;
  const kPanelsWidest = 560;
  const kKeptShare = 0.5;
  const stage = document.getElementById("stage");
  const frame = document.getElementById("frame");
  const screen = document.getElementById("screen");
  const view = document.getElementById("view");
  const controls = document.getElementById("controls");
  const panels = document.getElementById("panels");
  const viewContext = view.getContext("2d", { alpha: false });
  // The projector's picture, when the program paints one.
  const shownCanvas = document.createElement("canvas");
  shownCanvas.width = kWidth;
  shownCanvas.height = kHeight;
  const shownContext = shownCanvas.getContext("2d", { alpha: false });
  let shownImage = null;
  let source = screen;
  // From the program, once it runs: a whole factor (0: none) and the fit.
  let fit = null;

  // The largest 4:3 box in width x height, in CSS pixels.
  function filled(width, height) {
    const across = Math.max(0, Math.min(width, (height * kWidth) / kHeight));
    return { width: across, height: (across * kHeight) / kWidth };
  }

  function room() {
    const fullscreen = document.fullscreenElement === stage;
    const width = (fullscreen ? stage.clientWidth : document.documentElement.clientWidth) - 2 * kGap;
    return { width, height: window.innerHeight - 2 * kGap, fullscreen };
  }

  // The picture's size in CSS pixels within the box, by the fit: any factor,
  // or whole factors of the display's pixels (the window's rule, asked of
  // the program), or the factor asked for.
  function pictureSize(box, fullscreen) {
    const ratio = window.devicePixelRatio || 1;
    let factor = fit?.scale ?? 0;
    if (fit !== null && factor === 0 && fit.whole) {
      factor = Module._fractales_fitting_scale(Math.floor(box.width * ratio), Math.floor(box.height * ratio),
                                               fullscreen ? 1 : 0);
    }
    if (factor > 0) return { width: (kWidth * factor) / ratio, height: (kHeight * factor) / ratio, factor };
    // Whole display pixels, so the smoothing is the picture's own.
    const size = filled(box.width, box.height);
    const across = Math.max(1, Math.floor(size.width * ratio));
    return { width: across / ratio, height: Math.floor((across * kHeight) / kWidth) / ratio, factor: 0 };
  }

  const panelOpen = () => [...panels.querySelectorAll(":scope > .panel")].some((panel) => !panel.hidden);

  // Whether open panels go beside the picture at this size of the room.
  function panelsBeside({ width, height }) {
    return width + 2 * kGap >= kPanelsBesideFrom && width > height && panelOpen();
  }

  // The picture over its controls in one column, the panels in the other;
  // where the controls are so tall (the on-screen keys shown) that the
  // picture would keep less than half the width, the controls go over the
  // panels instead.
  function layoutWithPanelsBeside({ width, height, fullscreen }) {
    const side = Math.min(kPanelsWidest, Math.max(kPanelsNarrowest, Math.round(width * kPanelsShare)));
    const column = width - side - kGap;
    stage.classList.add("panel-beside");
    stage.style.setProperty("--picture-column", `${column}px`);
    stage.style.setProperty("--panels-height", `${height}px`);
    const below = controls.offsetHeight + 2 * kGap;
    const under = pictureSize({ width: column, height: height - below }, fullscreen);
    if (under.width >= kKeptShare * width) return under;
    stage.classList.add("controls-beside");
    stage.style.setProperty("--panels-height", `${Math.max(0, height - controls.offsetHeight - kGap)}px`);
    return pictureSize({ width: column, height }, fullscreen);
  }

  function layout() {
    const { width, height, fullscreen } = room();
    stage.classList.remove("beside", "panel-beside", "controls-beside");
    if (panelsBeside({ width, height })) {
      placePicture(layoutWithPanelsBeside({ width, height, fullscreen }));
      return;
    }
    const below = controls.offsetHeight + 2 * kGap;
    const under = filled(width, height - below);
    const beside = filled(width - kNarrowestSide - kGap, height);
    const sideways = beside.width > under.width;
    stage.classList.toggle("beside", sideways);
    placePicture(pictureSize(sideways ? beside : { width, height: height - below }, fullscreen));
  }

  function placePicture(picture) {
    frame.style.width = `${picture.width}px`;
    frame.style.height = `${picture.height}px`;
    const ratio = window.devicePixelRatio || 1;
    const whole = picture.factor || Math.max(1, Math.floor((picture.width * ratio + 0.01) / kWidth));
    // At a whole factor the view is the display's pixels one for one.
    frame.classList.toggle("exact", picture.factor > 0);
    if (view.width !== kWidth * whole) {
      view.width = kWidth * whole;
      view.height = kHeight * whole;
    }
    redraw();
  }

  function redraw() {
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(source, 0, 0, view.width, view.height);
  }

  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  // The keys shown or hidden, a button's label grown: laid out again on the next frame.
  new ResizeObserver(() => requestAnimationFrame(layout)).observe(controls);
  // A panel opened, closed or added: laid out again at once. What changes
  // inside a panel (its numbers, as each screen is drawn) does not move the
  // picture, and is not worth a layout of the page.
  new MutationObserver((records) => {
    if (records.some((record) => record.target === panels || record.target.parentElement === panels)) layout();
  }).observe(panels, { subtree: true, childList: true, attributes: true, attributeFilter: ["hidden"] });
  layout();

  return {
    // The program's fit: `scale` a whole factor (0: by the fit), `whole`
    // whole factors only.
    setFit(scale, whole) {
      fit = { scale, whole };
      layout();
    },
    // After the canvas was painted; `shown`, when given, is the picture to
    // show instead (RGBA, 640x480).
    painted(shown) {
      if (shown) {
        if (shownImage === null) shownImage = shownContext.createImageData(kWidth, kHeight);
        shownImage.data.set(shown);
        shownContext.putImageData(shownImage, 0, 0);
        source = shownCanvas;
      } else {
        source = screen;
      }
      redraw();
    },
    // The screen pixel under a point of the page, or null off the picture.
    screenPixelAt(clientX, clientY) {
      const box = screen.getBoundingClientRect();
      const x = Math.floor(((clientX - box.left) * kWidth) / box.width);
      const y = Math.floor(((clientY - box.top) * kHeight) / box.height);
      return x >= 0 && x < kWidth && y >= 0 && y < kHeight ? { x, y } : null;
    },
    layout,
    // Whether open panels show beside the picture now: else under it,
    // where the page scrolls to one that opens.
    panelsBeside: () => stage.classList.contains("panel-beside"),
  };
})();
