#include "export/animation_gif.h"

#include "export/animation_frames.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lesson/numbers/lesson_words.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/traced_figure.h"
#include "services/cp437.h"
#include "services/line_rasteriser.h"
#include "services/palette.h"
#include "services/screen_model.h"

namespace fractales {
namespace {

constexpr int kGifColourResolution = 4;  // bits: 16 colours

// The GIF's colour table: only the colours the animation shows, as few
// entries as a table can have (a power of two, at least 2), in the order that
// keeps the pixels' codes short: the orders' colours from the last order
// back, then black, the cleared screen's. The many frames of the largest
// orders then hold only small numbers: their colour, and for the pixels that
// stay, another small one that the frame does not draw.
class ColourTable {
 public:
  ColourTable(const FigureDrawing& drawing, bool captions) {
    for (auto walk = drawing.walks.rbegin(); walk != drawing.walks.rend(); ++walk) Add(LineColour(walk->colour));
    Add(0);
    if (captions) Add(kForegroundColour);
    while (size_ < 2 || (size_ & (size_ - 1)) != 0) ++size_;
  }
  int Size() const { return size_; }
  GifPixelType IndexOf(std::uint8_t colour) const { return index_[colour]; }
  std::vector<GifColorType> Colours() const {
    std::vector<GifColorType> colours(static_cast<std::size_t>(size_), GifColorType{0, 0, 0});
    for (int c = 0; c < kColourCount; ++c) {
      if (!present_[static_cast<std::size_t>(c)]) continue;
      const Rgb& rgb = Palette8Bit()[static_cast<std::size_t>(c)];
      colours[index_[static_cast<std::size_t>(c)]] = {rgb.r, rgb.g, rgb.b};
    }
    return colours;
  }

 private:
  void Add(std::uint8_t colour) {
    if (present_[colour]) return;
    present_[colour] = true;
    index_[colour] = static_cast<GifPixelType>(size_++);
  }

  std::array<bool, kColourCount> present_{};
  std::array<GifPixelType, kColourCount> index_{};
  int size_ = 0;
};

// Called from within giflib, which no exception may cross: short of memory,
// nothing is taken, and giflib says the write failed.
int AppendToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  try {
    bytes->insert(bytes->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return length;
}

// Short of memory, whether giflib's or the bytes' (the only writes are into
// memory), the program says so as it does for any other allocation.
Failure GifFailure(const std::string& what, int error) {
  if (error == E_GIF_ERR_NOT_ENOUGH_MEM || error == E_GIF_ERR_WRITE_FAILED) throw std::bad_alloc();
  return Failed(what + GifErrorString(error));
}

Checked<void> Check(int result, GifFileType* gif, const char* what) {
  if (result == GIF_OK) return {};
  return GifFailure(std::string("cannot encode the animation (") + what + "): ", gif->Error);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    EGifCloseFile(gif, &ignored);
  }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

Checked<GifFile> OpenGif(std::vector<std::uint8_t>& bytes) {
  int error = 0;
  GifFile gif(EGifOpen(&bytes, AppendToBytes, &error));
  if (gif == nullptr) return GifFailure("cannot start the animation: ", error);
  return gif;
}

struct MapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

Checked<void> PutScreen(GifFileType* gif, int zoom, const ColourTable& table) {
  const std::vector<GifColorType> colours = table.Colours();
  const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(table.Size(), colours.data()));
  if (!map) throw std::bad_alloc();
  EGifSetGifVersion(gif, true);
  return Check(EGifPutScreenDesc(gif, kScreenWidth * zoom, kScreenHeight * zoom, kGifColourResolution, 0, map.get()),
               gif, "screen");
}

// The NETSCAPE2.0 application extension: loop for ever.
Checked<void> PutLoopForEver(GifFileType* gif) {
  static const GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoopCount[] = {1, 0, 0};  // sub-block 1, count 0: for ever
  TRY(Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), gif, "loop"));
  TRY(Check(EGifPutExtensionBlock(gif, sizeof kApplication, kApplication), gif, "loop"));
  TRY(Check(EGifPutExtensionBlock(gif, sizeof kLoopCount, kLoopCount), gif, "loop"));
  return Check(EGifPutExtensionTrailer(gif), gif, "loop");
}

// The entries of the table that no pixel the frame changes has: any of them
// can mark the pixels that stay as they were. Of those that no pixel of the
// rectangle has at all, the first of each code width stands for the others,
// which would pack the same, being only other names for it.
std::vector<int> TransparentChoices(const Frame& frame, const ColourTable& table) {
  std::array<bool, 256> changed{}, shown{};
  const Rectangle& r = frame.changed;
  for (int y = r.top; y < r.top + r.height; ++y) {
    for (int x = r.left; x < r.left + r.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      shown[table.IndexOf(frame.after[i])] = true;
      if (frame.before[i] != frame.after[i]) changed[table.IndexOf(frame.after[i])] = true;
    }
  }
  std::vector<int> choices;
  int widthTaken = -1;
  for (int c = 0; c < table.Size(); ++c) {
    if (changed[static_cast<std::size_t>(c)]) continue;
    if (!shown[static_cast<std::size_t>(c)]) {
      const int width = std::bit_width(static_cast<unsigned>(std::max(c, 3)));
      if (width == widthTaken) continue;
      widthTaken = width;
    }
    choices.push_back(c);
  }
  return choices;
}

// How the pixels that stay are written, each either as itself or as the
// transparent entry (the same picture either way): all transparent; as
// itself just before a pixel drawn in its colour; as itself wherever that
// lengthens a run of its colour in its row; or so that the whole image, read
// row after row as the LZW coder reads it, has the fewest runs, a tie going
// to transparent. Which packs smallest depends on the frame.
enum class StayingPixels { kTransparent, kJoinTheNextRun, kLengthenRuns, kFewestRuns };

// A frame's rectangle as the file stores it, at the zoom, in table entries.
struct Raster {
  int width = 0, height = 0;
  int transparent = NO_TRANSPARENT_COLOR;
  std::vector<GifPixelType> pixels;
  // Rows stored in the four passes of an interlaced image (every eighth from
  // the first, every eighth from the fifth, every fourth from the third,
  // every second from the second): the same picture once read, and often
  // fewer bytes, since the coder then meets rows that lie apart one after
  // another.
  bool interlaced = false;
  int Bits() const {  // of the codes' roots: enough for every entry written, at least 2
    // The highest entry has as many bits as all of them or-ed together.
    const auto all = std::accumulate(pixels.begin(), pixels.end(), GifPixelType{0},
                                     [](GifPixelType a, GifPixelType b) { return static_cast<GifPixelType>(a | b); });
    return std::max(2, static_cast<int>(std::bit_width(static_cast<unsigned>(all))));
  }
};

// The frame's rectangle at the zoom: every pixel as its own entry, and which
// of them stay as they were, and so may be written transparent instead.
struct ZoomedFrame {
  int width = 0, height = 0, zoom = 1;
  std::vector<GifPixelType> own;
  std::vector<std::uint8_t> stays;
};

// `stays` is left empty when nothing may be transparent.
ZoomedFrame ZoomedFrameOf(const Frame& frame, int zoom, const ColourTable& table, bool withStays) {
  const Rectangle& r = frame.changed;
  ZoomedFrame zoomed{r.width * zoom, r.height * zoom, zoom, {}, {}};
  const auto width = static_cast<std::size_t>(zoomed.width);
  zoomed.own.resize(width * static_cast<std::size_t>(zoomed.height));
  if (withStays) zoomed.stays.resize(zoomed.own.size());
  for (int y = 0; y < r.height; ++y) {
    const std::size_t row = static_cast<std::size_t>((r.top + y) * kScreenWidth + r.left);
    const std::size_t first = static_cast<std::size_t>(y * zoom) * width;
    for (int x = 0; x < r.width; ++x) {
      const std::size_t i = row + static_cast<std::size_t>(x);
      const auto at = static_cast<std::ptrdiff_t>(first + static_cast<std::size_t>(x * zoom));
      std::fill_n(zoomed.own.begin() + at, zoom, table.IndexOf(frame.after[i]));
      if (withStays) std::fill_n(zoomed.stays.begin() + at, zoom, frame.before[i] == frame.after[i]);
    }
    for (int repeat = 1; repeat < zoom; ++repeat) {
      const auto from = static_cast<std::ptrdiff_t>(first), to = from + static_cast<std::ptrdiff_t>(repeat * zoomed.width);
      std::copy_n(zoomed.own.begin() + from, width, zoomed.own.begin() + to);
      if (withStays) std::copy_n(zoomed.stays.begin() + from, width, zoomed.stays.begin() + to);
    }
  }
  return zoomed;
}

// A staying pixel as itself when the first pixel of the next screen pixel in
// its row is drawn in its colour.
void JoinTheNextRun(const ZoomedFrame& frame, std::vector<GifPixelType>& pixels) {
  const auto width = static_cast<std::size_t>(frame.width), zoom = static_cast<std::size_t>(frame.zoom);
  for (std::size_t row = 0; row < pixels.size(); row += width) {
    for (std::size_t next = row + zoom; next < row + width; next += zoom) {
      if (frame.stays[next] || !frame.stays[next - 1] || frame.own[next - 1] != frame.own[next]) continue;
      std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(next - zoom), zoom, frame.own[next]);
    }
  }
}

// Staying pixels as themselves where they carry on the run beside them in
// their row, rightwards and then leftwards.
void LengthenRuns(const ZoomedFrame& frame, std::vector<GifPixelType>& pixels) {
  const auto width = static_cast<std::size_t>(frame.width);
  for (std::size_t row = 0; row < pixels.size(); row += width) {
    for (std::size_t at = row + 1; at < row + width; ++at) {
      if (frame.stays[at] && pixels[at - 1] == frame.own[at]) pixels[at] = frame.own[at];
    }
    for (std::size_t at = row + width - 1; at-- > row;) {
      if (frame.stays[at] && pixels[at + 1] == frame.own[at]) pixels[at] = frame.own[at];
    }
  }
}

// The fewest runs, found by keeping for every pixel the cheapest way to
// reach each of its two possible values, itself and the transparent entry,
// from the pixel before.
void FewestRuns(const ZoomedFrame& frame, std::vector<GifPixelType>& pixels, GifPixelType transparent) {
  const std::size_t count = pixels.size();
  if (count == 0) return;
  constexpr std::uint32_t kNever = 1u << 30;  // above any count of runs, and never overflows by the +1s
  // For each pixel, on the cheapest way to it as itself (bit 0) and as
  // transparent (bit 1), whether the pixel before was transparent.
  std::vector<std::uint8_t> cameFromTransparent(count);
  std::uint32_t asItself = 1, asTransparent = frame.stays[0] ? 1 : kNever;
  for (std::size_t at = 1; at < count; ++at) {
    const GifPixelType own = frame.own[at], before = frame.own[at - 1];
    // A tie goes to the transparent pixel before.
    const std::uint32_t itselfAfterItself = asItself + (before != own);
    const std::uint32_t itselfAfterTransparent = asTransparent + (transparent != own);
    const std::uint32_t transparentAfterItself = asItself + (before != transparent);
    const bool itselfFromTransparent = itselfAfterTransparent <= itselfAfterItself;
    const bool transparentFromTransparent = asTransparent <= transparentAfterItself;
    cameFromTransparent[at] = static_cast<std::uint8_t>((itselfFromTransparent ? 1 : 0) | (transparentFromTransparent ? 2 : 0));
    const std::uint32_t nextItself = itselfFromTransparent ? itselfAfterTransparent : itselfAfterItself;
    asTransparent = frame.stays[at] ? std::min(asTransparent, transparentAfterItself) : kNever;
    asItself = nextItself;
  }
  bool transparentHere = asTransparent <= asItself;
  for (std::size_t at = count; at-- > 0;) {
    pixels[at] = transparentHere ? transparent : frame.own[at];
    transparentHere = (cameFromTransparent[at] & (transparentHere ? 2 : 1)) != 0;
  }
}

Raster RasterOf(const ZoomedFrame& frame, int transparent, StayingPixels staying) {
  Raster raster{frame.width, frame.height, transparent, frame.own};
  if (transparent == NO_TRANSPARENT_COLOR) return raster;
  const auto entry = static_cast<GifPixelType>(transparent);
  if (staying == StayingPixels::kFewestRuns) {
    FewestRuns(frame, raster.pixels, entry);
    return raster;
  }
  std::transform(frame.own.begin(), frame.own.end(), frame.stays.begin(), raster.pixels.begin(),
                 [entry](GifPixelType own, std::uint8_t stays) { return stays != 0 ? entry : own; });
  if (staying == StayingPixels::kJoinTheNextRun) JoinTheNextRun(frame, raster.pixels);
  if (staying == StayingPixels::kLengthenRuns) LengthenRuns(frame, raster.pixels);
  return raster;
}

// The image's descriptor, its pixels' codes rooted in as few bits as its
// entries need: giflib takes the number from the colour table in use, so the
// global table gives it for the moment of the descriptor, where giflib reads
// it and writes it as the image data's first byte.
Checked<void> PutDescriptor(GifFileType* gif, const Raster& raster, int left, int top) {
  ColorMapObject& table = *gif->SColorMap;
  const int tableBits = table.BitsPerPixel;
  table.BitsPerPixel = raster.Bits();
  const int described = EGifPutImageDesc(gif, left, top, raster.width, raster.height, raster.interlaced, nullptr);
  table.BitsPerPixel = tableBits;
  return Check(described, gif, "frame");
}

Checked<void> PutImage(GifFileType* gif, const Raster& raster, int left, int top) {
  TRY(PutDescriptor(gif, raster, left, top));
  // giflib writes the rows in the order it is given them.
  const auto putRow = [&](int y) -> Checked<void> {
    GifPixelType* line = const_cast<GifPixelType*>(&raster.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width)]);
    return Check(EGifPutLine(gif, line, raster.width), gif, "pixels");
  };
  if (!raster.interlaced) {
    for (int y = 0; y < raster.height; ++y) TRY(putRow(y));
    return {};
  }
  static constexpr std::array<std::pair<int, int>, 4> kPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};  // first row, step
  for (const auto& [first, step] : kPasses) {
    for (int y = first; y < raster.height; y += step) TRY(putRow(y));
  }
  return {};
}

// The image's packed codes as giflib writes them after the descriptor and
// the code width: sub-blocks of a length byte and at most 255 bytes, then an
// empty one. Written to a scratch file, they size a way of writing the frame,
// and the smallest is copied into the animation as it is.
using PackedCodes = std::vector<GifByteType>;

// A scratch file of the animation's screen and colours that takes one image
// after another, forgetting each image's bytes before the next.
class ScratchFile {
 public:
  static Checked<ScratchFile> Open(const GifFileType& animation) {
    ScratchFile scratch;
    scratch.gif_ = TRY(OpenGif(*scratch.bytes_));
    TRY(Check(EGifPutScreenDesc(scratch.gif_.get(), animation.SWidth, animation.SHeight, kGifColourResolution, 0,
                                animation.SColorMap),
              scratch.gif_.get(), "screen"));
    return scratch;
  }
  Checked<PackedCodes> Packed(const Raster& raster) {
    bytes_->clear();
    TRY(PutImage(gif_.get(), raster, 0, 0));
    constexpr std::size_t kDescriptorAndCodeWidth = 10 + 1;
    return PackedCodes(bytes_->begin() + static_cast<std::ptrdiff_t>(kDescriptorAndCodeWidth), bytes_->end());
  }

 private:
  // Where giflib writes, which must not move when the file does.
  std::unique_ptr<std::vector<std::uint8_t>> bytes_ = std::make_unique<std::vector<std::uint8_t>>();
  GifFile gif_;
};

Checked<void> PutPackedImage(GifFileType* gif, const Raster& raster, const PackedCodes& codes, int left, int top) {
  TRY(PutDescriptor(gif, raster, left, top));
  for (std::size_t block = 0; block < codes.size() && codes[block] != 0; block += codes[block] + 1u) {
    TRY(Check(EGifPutCodeNext(gif, &codes[block]), gif, "pixels"));
  }
  return Check(EGifPutCodeNext(gif, nullptr), gif, "pixels");
}

// A frame's smallest way: what the file's descriptor and control need, and
// the packed codes.
struct SmallestWay {
  Raster raster;
  PackedCodes codes;
};

// The smallest of the rasters offered to it, each tried as it is and
// interlaced. Different ways often give the same pixels: those are encoded
// once (a raster whose pixels hash alike is taken for the same; were it not,
// the smallest would only be missed, never wrong).
class SmallestRaster {
 public:
  explicit SmallestRaster(ScratchFile& scratch) : scratch_(scratch) {}
  Checked<void> Offer(Raster candidate) {
    const std::size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(candidate.pixels.data()), candidate.pixels.size()));
    if (std::find(offered_.begin(), offered_.end(), hash) != offered_.end()) return {};
    offered_.push_back(hash);
    PackedCodes codes = TRY(scratch_.Packed(candidate));
    if (candidate.height > 2) {  // an image of one or two rows reads the same interlaced
      candidate.interlaced = true;
      PackedCodes interlaced = TRY(scratch_.Packed(candidate));
      candidate.interlaced = interlaced.size() < codes.size();
      if (candidate.interlaced) codes = std::move(interlaced);
    }
    if (!best_ || codes.size() < best_->codes.size()) best_ = SmallestWay{std::move(candidate), std::move(codes)};
    return {};
  }
  SmallestWay Take() && { return std::move(*best_); }

 private:
  ScratchFile& scratch_;
  std::vector<std::size_t> offered_;
  std::optional<SmallestWay> best_;
};

// Of the ways to write the frame that show the same picture (which entry is
// transparent, how staying pixels are written, the rows' order), the one that
// packs smallest.
Checked<SmallestWay> SmallestWayOf(const Frame& frame, int zoom, const ColourTable& table, ScratchFile& scratch) {
  const std::vector<int> transparents = frame.whole ? std::vector<int>{} : TransparentChoices(frame, table);
  ZoomedFrame zoomed = ZoomedFrameOf(frame, zoom, table, !transparents.empty());
  SmallestRaster smallest(scratch);
  if (transparents.empty()) {  // every pixel as itself, the first frame's 300 KB times the zoom's square held once
    TRY(smallest.Offer(Raster{zoomed.width, zoomed.height, NO_TRANSPARENT_COLOR, std::move(zoomed.own)}));
  }
  for (const int transparent : transparents) {
    for (const StayingPixels staying : {StayingPixels::kTransparent, StayingPixels::kJoinTheNextRun,
                                        StayingPixels::kLengthenRuns, StayingPixels::kFewestRuns}) {
      TRY(smallest.Offer(RasterOf(zoomed, transparent, staying)));
    }
  }
  return std::move(smallest).Take();
}

Checked<void> PutFrame(GifFileType* gif, const Frame& frame, int zoom, const ColourTable& table, ScratchFile& scratch) {
  const SmallestWay way = TRY(SmallestWayOf(frame, zoom, table, scratch));
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = frame.delay;
  control.TransparentColor = way.raster.transparent;
  GifByteType extension[4];
  const std::size_t length = EGifGCBToExtension(&control, extension);
  TRY(Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), gif, "delay"));
  return PutPackedImage(gif, way.raster, way.codes, frame.changed.left * zoom, frame.changed.top * zoom);
}

Checked<void> PutAnimation(GifFileType* gif, const FigureDrawing& drawing, double seconds, int zoom,
                           std::optional<Language> captions) {
  const ColourTable table(drawing, captions.has_value());
  TRY(PutScreen(gif, zoom, table));
  TRY(PutLoopForEver(gif));
  ScratchFile scratch = TRY(ScratchFile::Open(*gif));
  Checked<void> frames;
  GrowFrames(drawing, seconds, captions, [&](const Frame& frame) {
    if (frames) frames = PutFrame(gif, frame, zoom, table, scratch);
  });
  return frames;
}

Checked<std::vector<std::uint8_t>> EncodeGif(const FigureDrawing& drawing, double seconds, int zoom,
                                             std::optional<Language> captions) {
  std::vector<std::uint8_t> bytes;
  // Closed on the way out when the animation fails, or short of memory.
  GifFile gif = TRY(OpenGif(bytes));
  TRY(PutAnimation(gif.get(), drawing, seconds, zoom, captions));
  int error = 0;
  if (EGifCloseFile(gif.release(), &error) != GIF_OK) return GifFailure("cannot finish the animation: ", error);
  return bytes;
}

}  // namespace

double ShortestAnimationSeconds(int orderCount) {
  return static_cast<double>(kLastHold + kOrderHold * (orderCount - 1)) / kCentisecondsPerSecond + 1;
}

Checked<Bytes> EncodeAnimation(const FigureCatalogue& catalogue, const AnimationOptions& options) {
  TRY(CheckDrawingBounds(catalogue, options.figure, options.firstOrder, options.lastOrder));
  const FigureDrawing drawing = DrawFigureForExport(catalogue, options.figure, options.firstOrder, options.lastOrder);
  return EncodeGif(drawing, options.seconds, options.zoom, options.captions);
}

}  // namespace fractales
