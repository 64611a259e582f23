#include "export/animation_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>

#include "lesson/traced_figure.h"
#include "services/palette.h"
#include "services/screen_model.h"

namespace fractales {
namespace {

constexpr int kCentisecondsPerSecond = 100;
constexpr int kGifColourResolution = 4;  // bits: 16 colours

struct Rectangle {
  int left = 0, top = 0, width = 0, height = 0;
};

// One frame as it goes to the file: the whole screen after it, the part of it
// that changed, and how long it shows.
struct Frame {
  const Framebuffer& pixels;
  Rectangle changed;  // in screen pixels
  int delay = kFrameDelay;
};

// The frames of each order's growth: equal shares of the growth's frames,
// none more than the order has segments, what a small order leaves going to
// the larger ones.
std::vector<int> FramesPerOrder(const std::vector<OrderWalk>& walks, int growthFrames) {
  std::vector<std::size_t> bySize(walks.size());
  std::iota(bySize.begin(), bySize.end(), 0);
  std::sort(bySize.begin(), bySize.end(),
            [&](std::size_t a, std::size_t b) { return walks[a].SegmentCount() < walks[b].SegmentCount(); });
  std::vector<int> frames(walks.size());
  int left = growthFrames;
  for (std::size_t i = 0; i < bySize.size(); ++i) {
    const int share = std::max(1, left / static_cast<int>(bySize.size() - i));
    const int segments = static_cast<int>(std::min<std::size_t>(walks[bySize[i]].SegmentCount(), 1u << 30));
    frames[bySize[i]] = std::min(share, std::max(1, segments));
    left -= frames[bySize[i]];
  }
  return frames;
}

Rectangle ChangedRectangle(const Framebuffer& before, const Framebuffer& after) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      if (before[i] == after[i]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 1, 1};  // nothing changed: one pixel, as it was
  return {left, top, right - left + 1, bottom - top + 1};
}

// The tracer's own drawing calls, replayed from its walk onto a screen:
// the point where each order starts, then its segments.
class Replay {
 public:
  Replay() { screen_.SetGraphicsMode(); }
  void StartOrder(const OrderWalk& walk) {
    screen_.DrawLine(walk.points.front(), walk.points.front());
    walk_ = &walk;
  }
  void DrawSegments(std::size_t from, std::size_t to) {
    for (std::size_t segment = from; segment < to; ++segment) screen_.DrawLine(walk_->points[segment + 1], walk_->colour);
  }
  const Framebuffer& Pixels() const { return screen_.Pixels(); }

 private:
  ScreenModel screen_;
  const OrderWalk* walk_ = nullptr;
};

// Hands each frame to `put` as soon as it is drawn: a long animation is never
// held in memory whole.
template <typename PutFrame>
void GrowFrames(const FigureDrawing& drawing, double seconds, PutFrame put) {
  const int orders = static_cast<int>(drawing.walks.size());
  const double holds = kLastHold + kOrderHold * (orders - 1);
  const int growthFrames =
      std::max(orders, static_cast<int>(std::lround((seconds * kCentisecondsPerSecond - holds) / kFrameDelay)));
  const std::vector<int> frameCounts = FramesPerOrder(drawing.walks, growthFrames);
  Replay replay;
  Framebuffer previous = replay.Pixels();
  bool first = true;
  for (std::size_t w = 0; w < drawing.walks.size(); ++w) {
    const OrderWalk& walk = drawing.walks[w];
    replay.StartOrder(walk);
    const std::size_t segments = walk.SegmentCount();
    const auto count = static_cast<std::size_t>(frameCounts[w]);
    for (std::size_t f = 0; f < count; ++f) {
      replay.DrawSegments(f * segments / count, (f + 1) * segments / count);
      const bool orderDone = f + 1 == count;
      const bool last = orderDone && w + 1 == drawing.walks.size();
      const Rectangle changed =
          first ? Rectangle{0, 0, kScreenWidth, kScreenHeight} : ChangedRectangle(previous, replay.Pixels());
      put(Frame{replay.Pixels(), changed, last ? kLastHold : orderDone ? kFrameDelay + kOrderHold : kFrameDelay});
      previous = replay.Pixels();
      first = false;
    }
  }
}

int AppendToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  bytes->insert(bytes->end(), data, data + length);
  return length;
}

void Check(int result, GifFileType* gif, const char* what) {
  if (result != GIF_OK) {
    throw std::runtime_error(std::string("the animation could not be encoded (") + what +
                             "): " + GifErrorString(gif->Error));
  }
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

void PutScreen(GifFileType* gif, int zoom) {
  std::array<GifColorType, kColourCount> colours{};
  for (int c = 0; c < kColourCount; ++c) {
    const Rgb& rgb = Palette8Bit()[static_cast<std::size_t>(c)];
    colours[static_cast<std::size_t>(c)] = {rgb.r, rgb.g, rgb.b};
  }
  const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(kColourCount, colours.data()));
  EGifSetGifVersion(gif, true);
  Check(EGifPutScreenDesc(gif, kScreenWidth * zoom, kScreenHeight * zoom, kGifColourResolution, 0, map.get()), gif,
        "screen");
}

// The NETSCAPE2.0 application extension: loop for ever.
void PutLoopForEver(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopCount[] = {1, 0, 0};  // sub-block 1, count 0: for ever
  Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop");
  Check(EGifPutExtensionBlock(gif, sizeof kApplication, kApplication), gif, "loop");
  Check(EGifPutExtensionBlock(gif, sizeof kLoopCount, kLoopCount), gif, "loop");
  Check(EGifPutExtensionTrailer(gif), gif, "loop");
}

void PutFrame(GifFileType* gif, const Frame& frame, int zoom) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = frame.delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), gif, "delay");
  const Rectangle& r = frame.changed;
  Check(EGifPutImageDesc(gif, r.left * zoom, r.top * zoom, r.width * zoom, r.height * zoom, false, nullptr), gif,
        "frame");
  std::vector<GifPixelType> line(static_cast<std::size_t>(r.width * zoom));
  for (int y = r.top; y < r.top + r.height; ++y) {
    for (int x = 0; x < r.width * zoom; ++x) {
      line[static_cast<std::size_t>(x)] = frame.pixels[static_cast<std::size_t>(y * kScreenWidth + r.left + x / zoom)];
    }
    for (int repeat = 0; repeat < zoom; ++repeat) {
      Check(EGifPutLine(gif, line.data(), static_cast<int>(line.size())), gif, "pixels");
    }
  }
}

std::vector<std::uint8_t> EncodeGif(const FigureDrawing& drawing, double seconds, int zoom) {
  std::vector<std::uint8_t> bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, AppendToBytes, &error);
  if (gif == nullptr) throw std::runtime_error(std::string("the animation could not be started: ") + GifErrorString(error));
  try {
    PutScreen(gif, zoom);
    PutLoopForEver(gif);
    GrowFrames(drawing, seconds, [&](const Frame& frame) { PutFrame(gif, frame, zoom); });
  } catch (...) {
    EGifCloseFile(gif, &error);
    throw;
  }
  if (EGifCloseFile(gif, &error) != GIF_OK) {
    throw std::runtime_error(std::string("the animation could not be finished: ") + GifErrorString(error));
  }
  return bytes;
}

}  // namespace

double ShortestAnimationSeconds(int orderCount) {
  return static_cast<double>(kLastHold + kOrderHold * (orderCount - 1)) / kCentisecondsPerSecond + 1;
}

std::vector<std::uint8_t> AnimationGif(const FigureCatalogue& catalogue, const AnimationOptions& options) {
  const FigureDrawing drawing = DrawFigureForExport(catalogue, options.figure, options.firstOrder, options.lastOrder);
  return EncodeGif(drawing, options.seconds, options.zoom);
}

}  // namespace fractales
