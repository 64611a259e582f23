// The animation read back with giflib, composited frame by frame as a viewer
// does: it loops, its colours are the screen's, its frames come at a steady
// pace with each completed order held and the last one longest, each frame
// holds exactly the rectangle that changed, its pictures are those of the
// frozen reference (tests/data/README.md), and the last one is the export's drawing pixel for
// pixel; enlarged, every frame is the same frame's pixels K x K; gifsicle
// makes none of them smaller.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lesson/tracing/loaded_catalogue.h"
#include "export/animation_gif.h"
#include "lesson/tracing/traced_figure.h"
#include "program/language.h"
#include "services/glyphs.h"
#include "services/palette.h"
#include "system/file_writing.h"
#include "export/png_codec.h"
#include "render_test_support.h"

namespace fractales {
namespace {

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

Gif ReadGif(const std::filesystem::path& path) {
  int error = 0;
  Gif gif(DGifOpenFileName(path.string().c_str(), &error));
  if (!gif) {
    ADD_FAILURE() << "cannot open " << path << ": " << GifErrorString(error);
    return gif;
  }
  if (DGifSlurp(gif.get()) != GIF_OK) ADD_FAILURE() << "cannot read " << path << ": " << GifErrorString(gif->Error);
  return gif;
}

Gif WrittenAnimation(const test_support::ScratchFolder& scratch, const AnimationOptions& options) {
  const auto path = scratch / "growth.gif";
  const Checked<void> written = WriteFileAtomically(path.string(), EncodeAnimation(BuiltInCatalogue().catalogue, options).value());
  EXPECT_TRUE(written) << written.message();
  return ReadGif(path);
}

AnimationOptions AnimationOf(int figure, int first, int last, double seconds = kDefaultAnimationSeconds, int zoom = 1) {
  return {figure, first, last, seconds, zoom, std::nullopt};
}

GraphicsControlBlock ControlOf(const SavedImage& image) {
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  for (int i = 0; i < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    if (block.Function == GRAPHICS_EXT_FUNC_CODE) {
      EXPECT_EQ(DGifExtensionToGCB(static_cast<std::size_t>(block.ByteCount), block.Bytes, &control), GIF_OK);
      EXPECT_EQ(control.DisposalMode, DISPOSE_DO_NOT);
      return control;
    }
  }
  ADD_FAILURE() << "a frame without its graphics control extension";
  control.DelayTime = -1;
  return control;
}

int DelayOf(const SavedImage& image) { return ControlOf(image).DelayTime; }

bool LoopsForEver(const SavedImage& first) {
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = first.ExtensionBlocks[i];
    const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.Function == CONTINUE_EXT_FUNC_CODE &&
        data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}

// The screen's colour number of each entry of the GIF's colour table.
std::vector<std::uint8_t> ScreenColours(const GifFileType& gif) {
  std::vector<std::uint8_t> numbers;
  for (int i = 0; i < gif.SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif.SColorMap->Colors[i];
    const auto& palette = Palette8Bit();
    const auto found = std::find(palette.begin(), palette.end(), Rgb{c.Red, c.Green, c.Blue});
    EXPECT_NE(found, palette.end()) << "entry " << i << " is no colour of the screen";
    numbers.push_back(static_cast<std::uint8_t>(found - palette.begin()));
  }
  return numbers;
}

// The picture a viewer shows, frame after frame, in the screen's colour
// numbers: a frame's transparent pixels leave what was there.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), pixels_(static_cast<std::size_t>(width * height)) {}
  void Paint(const GifFileType& gif, const SavedImage& image) {
    const std::vector<std::uint8_t> colours = ScreenColours(gif);
    const int transparent = ControlOf(image).TransparentColor;
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int entry = image.RasterBits[y * d.Width + x];
        ASSERT_LT(entry, static_cast<int>(colours.size()));
        if (entry != transparent) At(d.Left + x, d.Top + y) = colours[static_cast<std::size_t>(entry)];
      }
    }
  }
  std::uint8_t& At(int x, int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  int width_;
  std::vector<std::uint8_t> pixels_;
};

std::vector<std::uint8_t> Zoomed(const Framebuffer& pixels, int zoom) {
  std::vector<std::uint8_t> zoomed(static_cast<std::size_t>(kScreenWidth * zoom * kScreenHeight * zoom));
  for (int y = 0; y < kScreenHeight * zoom; ++y) {
    for (int x = 0; x < kScreenWidth * zoom; ++x) {
      zoomed[static_cast<std::size_t>(y * kScreenWidth * zoom + x)] =
          pixels[static_cast<std::size_t>((y / zoom) * kScreenWidth + x / zoom)];
    }
  }
  return zoomed;
}

// The smallest rectangle holding every pixel that differs.
GifImageDesc Difference(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, int width) {
  int left = width, right = -1, top = 1 << 30, bottom = -1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
  GifImageDesc d{};
  if (right >= 0) d = {left, top, right - left + 1, bottom - top + 1, false, nullptr};
  return d;
}

TEST(AnimationGif, LoopsInTheFewestColoursAndEndsOnTheRender) {
  const test_support::ScratchFolder scratch("gif-loop");
  const Gif gif = WrittenAnimation(scratch, AnimationOf(4, 1, 5));
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->SWidth, kScreenWidth);
  EXPECT_EQ(gif->SHeight, kScreenHeight);
  ASSERT_NE(gif->SColorMap, nullptr);
  // Black and the colours of orders 1 to 5 (2 to 6): six, in the smallest
  // table a GIF can have for them.
  const std::vector<std::uint8_t> colours = ScreenColours(*gif);
  ASSERT_EQ(colours.size(), 8u);
  for (const std::uint8_t shown : {0, 2, 3, 4, 5, 6}) {
    EXPECT_NE(std::find(colours.begin(), colours.end(), shown), colours.end()) << "colour " << int{shown};
  }
  ASSERT_GT(gif->ImageCount, 0);
  EXPECT_EQ(ControlOf(gif->SavedImages[0]).TransparentColor, NO_TRANSPARENT_COLOR) << "nothing to show through";
  EXPECT_TRUE(LoopsForEver(gif->SavedImages[0]));
  const GifImageDesc& first = gif->SavedImages[0].ImageDesc;
  EXPECT_EQ(first.Width * first.Height, kScreenWidth * kScreenHeight) << "the first frame is the whole screen";
  Canvas canvas(kScreenWidth, kScreenHeight);
  for (int i = 0; i < gif->ImageCount; ++i) canvas.Paint(*gif, gif->SavedImages[i]);
  const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, 4, 1, 5);
  EXPECT_TRUE(canvas.Pixels() == std::vector<std::uint8_t>(drawing.pixels->begin(), drawing.pixels->end()));
}

TEST(AnimationGif, SteadyFramesHoldEachOrderAndLastAboutTheSecondsAsked) {
  const test_support::ScratchFolder scratch("gif-delays");
  struct Case {
    int figure, first, last;
    double seconds;
  };
  for (const Case& c : {Case{4, 1, 5, 12}, Case{2, 1, 6, 8}, Case{1, 3, 4, 30}, Case{5, 2, 2, 4}}) {
    SCOPED_TRACE("figure " + std::to_string(c.figure) + ", " + std::to_string(c.seconds) + " s");
    const Gif gif = WrittenAnimation(scratch, AnimationOf(c.figure, c.first, c.last, c.seconds));
    ASSERT_TRUE(gif);
    const int orders = c.last - c.first + 1;
    int total = 0, holds = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
      const int delay = DelayOf(gif->SavedImages[i]);
      total += delay;
      if (i + 1 == gif->ImageCount) {
        EXPECT_EQ(delay, kLastHold);
      } else if (delay == kFrameDelay + kOrderHold) {
        ++holds;
      } else {
        EXPECT_EQ(delay, kFrameDelay) << "frame " << i;
      }
    }
    EXPECT_EQ(holds, orders - 1);
    EXPECT_NEAR(total, c.seconds * 100, kFrameDelay);
    const int holdFrames = kLastHold / kFrameDelay + (orders - 1) * kOrderHold / kFrameDelay;
    const int expectedFrames = static_cast<int>(c.seconds * 100 / kFrameDelay) - holdFrames;
    EXPECT_GE(gif->ImageCount, expectedFrames - 1);
    EXPECT_LE(gif->ImageCount, expectedFrames + 1);
  }
}

// A figure of fewer segments than the frames its seconds ask for draws a
// segment a frame, as before, and holds each frame longer instead: the
// growth's time spread evenly over its frames, the orders' holds kept.
TEST(AnimationGif, FewSegmentsAreHeldLongerToLastTheSecondsAsked) {
  const test_support::ScratchFolder scratch("gif-few-segments");
  struct Case {
    int figure, first, last;
    double seconds;
    std::vector<int> segments;  // of each order: sides x base segments^(order - 1)
  };
  const Case cases[] = {{2, 1, 1, 600, {3}}, {2, 1, 1, 4, {3}}, {2, 1, 2, 60, {3, 12}}, {1, 1, 1, 20, {4}},
                        {5, 1, 2, 300, {4, 32}}, {2, 1, 3, 600, {3, 12, 48}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("figure " + std::to_string(c.figure) + ", " + std::to_string(c.seconds) + " s");
    const Gif gif = WrittenAnimation(scratch, AnimationOf(c.figure, c.first, c.last, c.seconds));
    ASSERT_TRUE(gif);
    std::vector<int> orderEnds;  // the frame that completes each order
    for (const int segments : c.segments) orderEnds.push_back((orderEnds.empty() ? -1 : orderEnds.back()) + segments);
    ASSERT_EQ(gif->ImageCount, orderEnds.back() + 1);
    int total = 0, shortest = 1 << 30, longest = 0;
    Canvas canvas(kScreenWidth, kScreenHeight);
    for (int i = 0; i < gif->ImageCount; ++i) {
      canvas.Paint(*gif, gif->SavedImages[i]);
      const int delay = DelayOf(gif->SavedImages[i]);
      total += delay;
      if (i == orderEnds.back()) {
        EXPECT_EQ(delay, kLastHold);
        continue;
      }
      const bool orderDone = std::find(orderEnds.begin(), orderEnds.end(), i) != orderEnds.end();
      const int growth = delay - (orderDone ? kOrderHold : 0);
      shortest = std::min(shortest, growth);
      longest = std::max(longest, growth);
    }
    EXPECT_GT(shortest, kFrameDelay);
    EXPECT_LE(longest - shortest, 1) << "the frames are not held evenly";
    EXPECT_NEAR(total, c.seconds * 100, kFrameDelay);
    const FigureDrawing drawing = DrawFigureForExport(BuiltInCatalogue().catalogue, c.figure, c.first, c.last);
    EXPECT_TRUE(canvas.Pixels() == std::vector<std::uint8_t>(drawing.pixels->begin(), drawing.pixels->end()))
        << "the last frame is not the export's drawing";
  }
}

TEST(AnimationGif, EachFrameIsTheRectangleThatChangedAndEachOrderIsHeldComplete) {
  const test_support::ScratchFolder scratch("gif-frames");
  const Gif gif = WrittenAnimation(scratch, AnimationOf(2, 1, 4, 10));
  ASSERT_TRUE(gif);
  Canvas canvas(kScreenWidth, kScreenHeight);
  int order = 1;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const std::vector<std::uint8_t> before = canvas.Pixels();
    canvas.Paint(*gif, image);
    if (i > 0) {
      const GifImageDesc changed = Difference(before, canvas.Pixels(), kScreenWidth);
      const GifImageDesc& d = image.ImageDesc;
      if (changed.Width == 0) {
        EXPECT_EQ(d.Width * d.Height, 1) << "frame " << i << " changes nothing and stores more than a pixel";
      } else {
        EXPECT_EQ((std::array{d.Left, d.Top, d.Width, d.Height}),
                  (std::array{changed.Left, changed.Top, changed.Width, changed.Height}))
            << "frame " << i;
      }
    }
    if (DelayOf(image) != kFrameDelay) {
      const FigureDrawing upTo = DrawFigureForExport(BuiltInCatalogue().catalogue, 2, 1, order);
      EXPECT_TRUE(canvas.Pixels() == std::vector<std::uint8_t>(upTo.pixels->begin(), upTo.pixels->end()))
          << "the hold after order " << order << " is not its completed picture";
      ++order;
    }
  }
  EXPECT_EQ(order, 5);
}

// The frozen reference animation, written by a plainer encoder (every pixel
// of each changed rectangle, in the 16 colours; tests/data/README.md): frame
// after frame, the pictures and delays must be the same, in fewer bytes.
TEST(AnimationGif, EveryPictureIsTheFirstEncodersAndNoneTakesMoreBytes) {
  const test_support::ScratchFolder scratch("gif-same");
  const Gif gif = WrittenAnimation(scratch, AnimationOf(2, 1, 4, 10));
  const Gif first = ReadGif(std::filesystem::path(FRACTALES_TEST_DATA) / "animation-figure2-orders1-4-10s.gif");
  ASSERT_TRUE(gif && first);
  ASSERT_EQ(gif->ImageCount, first->ImageCount);
  Canvas now(kScreenWidth, kScreenHeight), then(kScreenWidth, kScreenHeight);
  int interlaced = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    interlaced += gif->SavedImages[i].ImageDesc.Interlace ? 1 : 0;
    now.Paint(*gif, gif->SavedImages[i]);
    then.Paint(*first, first->SavedImages[i]);
    ASSERT_TRUE(now.Pixels() == then.Pixels()) << "frame " << i;
    EXPECT_EQ(DelayOf(gif->SavedImages[i]), DelayOf(first->SavedImages[i])) << "frame " << i;
  }
  // Rows stored out of order must be read back in their places too.
  EXPECT_GT(interlaced, 0) << "no interlaced frame to compare";
  EXPECT_LT(std::filesystem::file_size(scratch / "growth.gif"),
            std::filesystem::file_size(std::filesystem::path(FRACTALES_TEST_DATA) / "animation-figure2-orders1-4-10s.gif"));
}

// gifsicle's most thorough optimisation (unchanged pixels transparent, the
// colour table ordered and cut, its own choice of interlacing) makes none of
// them smaller: each figure's animation of the show's orders, figure 4 to
// its highest order, and figure 4 enlarged.
TEST(AnimationGif, GifsicleMakesItNoSmaller) {
  FRACTALES_SKIP_WITHOUT_LINUX_TOOLS();
  const test_support::ScratchFolder scratch("gif-gifsicle");
  const FigureCatalogue& catalogue = BuiltInCatalogue().catalogue;
  std::vector<AnimationOptions> animations;
  for (int figure = 1; figure <= 6; ++figure) {
    animations.push_back(AnimationOf(figure, 1, catalogue.figures[static_cast<std::size_t>(figure)].stepLimit + 1));
  }
  animations.push_back(AnimationOf(4, 1, 6));
  animations.push_back(AnimationOf(4, 1, 5, kDefaultAnimationSeconds, 4));
  for (const AnimationOptions& options : animations) {
    SCOPED_TRACE("figure " + std::to_string(options.figure) + ", orders 1 to " + std::to_string(options.lastOrder) +
                 ", zoom " + std::to_string(options.zoom));
    const auto path = scratch / "growth.gif", optimised = scratch / "optimised.gif";
    ASSERT_TRUE(WriteFileAtomically(path.string(), EncodeAnimation(catalogue, options).value()));
    const std::string command = "gifsicle -O3 " + path.string() + " -o " + optimised.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_LE(std::filesystem::file_size(path), std::filesystem::file_size(optimised));
  }
}

// Every frame of the enlarged animation is the same frame at zoom 1 with
// each pixel K x K, though each is written its own smallest way.
TEST(AnimationGif, ZoomEnlargesEveryFrame) {
  const test_support::ScratchFolder scratch("gif-zoom"), plainScratch("gif-zoom-1");
  constexpr int kZoom = 3;
  const Gif gif = WrittenAnimation(scratch, AnimationOf(6, 1, 3, 6, kZoom));
  const Gif plain = WrittenAnimation(plainScratch, AnimationOf(6, 1, 3, 6));
  ASSERT_TRUE(gif && plain);
  EXPECT_EQ(gif->SWidth, kScreenWidth * kZoom);
  EXPECT_EQ(gif->SHeight, kScreenHeight * kZoom);
  ASSERT_EQ(gif->ImageCount, plain->ImageCount);
  Canvas canvas(kScreenWidth * kZoom, kScreenHeight * kZoom), plainCanvas(kScreenWidth, kScreenHeight);
  Framebuffer plainPixels{};
  for (int i = 0; i < gif->ImageCount; ++i) {
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    EXPECT_EQ(d.Left % kZoom + d.Top % kZoom + d.Width % kZoom + d.Height % kZoom, 0) << "frame " << i;
    canvas.Paint(*gif, gif->SavedImages[i]);
    plainCanvas.Paint(*plain, plain->SavedImages[i]);
    std::copy(plainCanvas.Pixels().begin(), plainCanvas.Pixels().end(), plainPixels.begin());
    ASSERT_TRUE(canvas.Pixels() == Zoomed(plainPixels, kZoom)) << "frame " << i;
  }
  EXPECT_TRUE(canvas.Pixels() == Zoomed(*DrawFigureForExport(BuiltInCatalogue().catalogue, 6, 1, 3).pixels, kZoom));
}

// "Orden k" written with the font's own glyphs at the top left, cell by
// cell: what the caption of order k must look like.
bool ShowsCaption(Canvas& canvas, const std::string& caption) {
  for (std::size_t c = 0; c < caption.size(); ++c) {
    const Glyph& glyph = GlyphFor(static_cast<std::uint8_t>(caption[c]));
    for (int row = 0; row < 16; ++row) {
      for (int column = 0; column < 8; ++column) {
        const bool lit = (glyph[static_cast<std::size_t>(row)] >> (7 - column) & 1) != 0;
        if ((canvas.At(static_cast<int>(c) * 8 + column, row) != 0) != lit) return false;
      }
    }
  }
  return true;
}

TEST(AnimationGif, CaptionsNameEachOrderInTheTopTextRowAndTouchNothingElse) {
  // Each in a folder of its own: both are read while open, and Windows
  // replaces no file that is open.
  const test_support::ScratchFolder plainScratch("gif-captions-plain"), withScratch("gif-captions");
  // Each language orders the caption's words its own way.
  const struct {
    const char* code;
    std::string before, after;  // around the order's number
  } kCaptions[] = {{"es", "Orden ", ""}, {"en", "Order ", ""}, {"eu", "", ". ordena"}};
  for (const auto& [code, before, after] : kCaptions) {
    const std::optional<Language> found = LanguageOfCode(code);
    ASSERT_TRUE(found) << code;
    const Language language = *found;
    AnimationOptions captioned = AnimationOf(2, 1, 4, 10);
    captioned.captions = language;
    const Gif plain = WrittenAnimation(plainScratch, AnimationOf(2, 1, 4, 10));
    const Gif with = WrittenAnimation(withScratch, captioned);
    ASSERT_TRUE(plain && with);
    ASSERT_EQ(plain->ImageCount, with->ImageCount);
    Canvas plainCanvas(kScreenWidth, kScreenHeight), withCanvas(kScreenWidth, kScreenHeight);
    int order = 1;
    for (int i = 0; i < with->ImageCount; ++i) {
      plainCanvas.Paint(*plain, plain->SavedImages[i]);
      withCanvas.Paint(*with, with->SavedImages[i]);
      const GifImageDesc changed = Difference(plainCanvas.Pixels(), withCanvas.Pixels(), kScreenWidth);
      if (changed.Width > 0) {
        EXPECT_LE(changed.Top + changed.Height, 16) << "frame " << i << " outside the text row";
      }
      if (DelayOf(with->SavedImages[i]) != kFrameDelay) {
        const std::string caption = before + std::to_string(order) + after;
        EXPECT_TRUE(ShowsCaption(withCanvas, caption)) << caption;
        ++order;
      }
    }
    EXPECT_EQ(order, 5);
  }
}

}  // namespace
}  // namespace fractales
