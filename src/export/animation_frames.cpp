#include "export/animation_frames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "lesson/numbers/lesson_words.h"
#include "services/cp437.h"
#include "services/line_rasteriser.h"

namespace fractales {
namespace {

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

// The pixels that a run of segments may have drawn: every pixel of a line
// lies in the box of its end points' pixels, clipped to the screen.
class TouchedBox {
 public:
  void Add(PointF point) {
    const auto pixel = PixelFor(point);
    if (!pixel) return;
    left_ = std::min(left_, pixel->x), right_ = std::max(right_, pixel->x);
    top_ = std::min(top_, pixel->y), bottom_ = std::max(bottom_, pixel->y);
  }
  // Clipped to the screen; empty if nothing can have been drawn on it.
  Rectangle OnScreen() const {
    const std::int64_t left = std::max<std::int64_t>(left_, 0), right = std::min<std::int64_t>(right_, kScreenWidth - 1);
    const std::int64_t top = std::max<std::int64_t>(top_, 0), bottom = std::min<std::int64_t>(bottom_, kScreenHeight - 1);
    if (left > right || top > bottom) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
            static_cast<int>(bottom - top + 1)};
  }

 private:
  std::int64_t left_ = kScreenWidth, right_ = -1, top_ = kScreenHeight, bottom_ = -1;
};

// The smallest rectangle holding every pixel that differs, looked for only in
// `touched`, the only place anything was drawn.
Rectangle ChangedRectangle(const Framebuffer& before, const Framebuffer& after, Rectangle touched) {
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (int y = touched.top; y < touched.top + touched.height; ++y) {
    for (int x = touched.left; x < touched.left + touched.width; ++x) {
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

void CopyRectangle(const Framebuffer& from, Framebuffer& to, Rectangle r) {
  for (int y = r.top; y < r.top + r.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y * kScreenWidth + r.left);
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(row), r.width, to.begin() + static_cast<std::ptrdiff_t>(row));
  }
}

// The tracer's own drawing calls, replayed from its walk onto a screen:
// the point where each order starts, then its segments, with the box of the
// pixels they may have drawn since the last look.
class Replay {
 public:
  Replay() { screen_.SetGraphicsMode(); }
  void StartOrder(const OrderWalk& walk) {
    screen_.DrawLine(walk.points.front(), walk.points.front());
    touched_.Add(walk.points.front());
    walk_ = &walk;
  }
  void DrawSegments(std::size_t from, std::size_t to) {
    if (from < to) touched_.Add(walk_->points[from]);
    for (std::size_t segment = from; segment < to; ++segment) {
      screen_.DrawLine(walk_->points[segment + 1], walk_->colour);
      touched_.Add(walk_->points[segment + 1]);
    }
  }
  // The program's own text, in its font, at the start of the top text row.
  void Caption(const std::string& text) {
    static_cast<void>(screen_.LocateCursor(1, 1));  // always on the screen
    screen_.PrintText(text, LineEnd::kNo);
    touched_.Add(PointF{0, 0});
    touched_.Add(PointF{static_cast<float>(text.size() * kCellWidth - 1), kCellHeight - 1});
  }
  // The box since the last call.
  Rectangle TakeTouched() { return std::exchange(touched_, TouchedBox{}).OnScreen(); }
  const Framebuffer& Pixels() const { return screen_.Pixels(); }

 private:
  ScreenModel screen_;
  const OrderWalk* walk_ = nullptr;
  TouchedBox touched_;
};

// How long each frame of the growth shows: a steady kFrameDelay; or, for a
// figure of fewer segments than the frames its seconds ask for (one frame
// can draw no less than a segment), the growth's whole time spread evenly
// over the frames there are, so that the animation still lasts about as
// long. The last frame is held instead, and longer still when it is the
// only one.
class GrowthPace {
 public:
  GrowthPace(int growthFrames, int frames)
      : total_(std::int64_t{growthFrames} * kFrameDelay), frames_(frames), stretched_(frames < growthFrames) {}
  // Frame `index` of the growth, counted from 0, not the last.
  int Delay(int index) const {
    if (!stretched_) return kFrameDelay;
    const std::int64_t spread = frames_ - 1;
    return static_cast<int>((index + 1) * total_ / spread - index * total_ / spread);
  }
  int LastDelay() const { return kLastHold + (stretched_ && frames_ == 1 ? static_cast<int>(total_) : 0); }

 private:
  std::int64_t total_;
  int frames_;
  bool stretched_;
};

}  // namespace

void GrowFrames(const FigureDrawing& drawing, double seconds, std::optional<Language> captions,
                const std::function<void(const Frame&)>& put) {
  const int orders = static_cast<int>(drawing.walks.size());
  const double holds = kLastHold + kOrderHold * (orders - 1);
  const int growthFrames =
      std::max(orders, static_cast<int>(std::lround((seconds * kCentisecondsPerSecond - holds) / kFrameDelay)));
  const std::vector<int> frameCounts = FramesPerOrder(drawing.walks, growthFrames);
  const GrowthPace pace(growthFrames, std::accumulate(frameCounts.begin(), frameCounts.end(), 0));
  int index = 0;
  Replay replay;
  // On the heap: 300 KB do not belong on a stack, which may be small.
  const auto previous = std::make_unique<Framebuffer>(replay.Pixels());
  bool first = true;
  for (std::size_t w = 0; w < drawing.walks.size(); ++w) {
    const OrderWalk& walk = drawing.walks[w];
    replay.StartOrder(walk);
    if (captions) {
      // In code page 437, the font's, as the build keeps the caption's words.
      const Checked<std::string> caption = Cp437FromUtf8(OrderTitle(WordsOf(*captions), walk.order));
      if (caption) replay.Caption(*caption);
    }
    const std::size_t segments = walk.SegmentCount();
    const auto count = static_cast<std::size_t>(frameCounts[w]);
    for (std::size_t f = 0; f < count; ++f) {
      replay.DrawSegments(f * segments / count, (f + 1) * segments / count);
      const bool orderDone = f + 1 == count;
      const bool last = orderDone && w + 1 == drawing.walks.size();
      const Rectangle touched = replay.TakeTouched();
      const Rectangle changed = first ? Rectangle{0, 0, kScreenWidth, kScreenHeight}
                                      : ChangedRectangle(*previous, replay.Pixels(), touched);
      const int delay = last ? pace.LastDelay() : pace.Delay(index) + (orderDone ? kOrderHold : 0);
      put(Frame{*previous, replay.Pixels(), changed, delay, first});
      ++index;
      CopyRectangle(replay.Pixels(), *previous, first ? changed : touched);
      first = false;
    }
  }
}


}  // namespace fractales
