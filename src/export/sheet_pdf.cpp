#include "export/sheet_pdf.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <optional>
#include <string_view>

namespace fractales {
namespace {

std::string_view BytesText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The whole number after the last `key` in `text` (the keys that matter here
// are followed by a space or a line's end, then the number).
std::optional<std::uint64_t> NumberAfterLast(std::string_view text, std::string_view key) {
  const std::size_t at = text.rfind(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t from = at + key.size();
  while (from < text.size() && (text[from] == ' ' || text[from] == '\r' || text[from] == '\n')) ++from;
  std::uint64_t number = 0;
  const auto result = std::from_chars(text.data() + from, text.data() + text.size(), number);
  if (result.ec != std::errc() || result.ptr == text.data() + from) return std::nullopt;
  return number;
}

// "N 0 R" after the last `key` of the trailer.
std::optional<std::string> ReferenceAfter(std::string_view trailer, std::string_view key) {
  const std::size_t at = trailer.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const std::size_t from = trailer.find_first_not_of(' ', at + key.size());
  const std::size_t end = trailer.find('R', from);
  if (from == std::string_view::npos || end == std::string_view::npos) return std::nullopt;
  return std::string(trailer.substr(from, end + 1 - from));
}

// What an update of cairo's PDF needs of it: its one page object, number and
// dictionary, and its trailer's entries.
struct CairoPdf {
  std::uint64_t pageObject = 0;
  std::string pageDictionary;
  std::size_t contentsAt = 0, contentsLength = 0;  // "/Contents N 0 R" in the dictionary
  std::string contents;                            // its "N 0 R"
  std::uint64_t size = 0, startXref = 0;
  std::string root, info;
};

Checked<CairoPdf> ReadCairoPdf(std::string_view pdf) {
  const auto refused = [](const char* what) {
    return Failed(std::string("cannot draw the worksheet: cairo's PDF has no ") + what);
  };
  CairoPdf read;
  constexpr std::string_view kPage = "/Type /Page";
  std::size_t page = pdf.find(kPage);
  while (page != std::string_view::npos && pdf.substr(page + kPage.size(), 1) == "s") page = pdf.find(kPage, page + 1);
  if (page == std::string_view::npos) return refused("page object");
  const std::size_t object = pdf.rfind(" 0 obj", page);
  const std::size_t dictionary = pdf.rfind("<<", page);
  const std::size_t end = pdf.find("endobj", page);
  if (object == std::string_view::npos || dictionary == std::string_view::npos || end == std::string_view::npos ||
      dictionary < object) {
    return refused("page object");
  }
  std::size_t number = object;
  while (number > 0 && pdf[number - 1] >= '0' && pdf[number - 1] <= '9') --number;
  const auto result = std::from_chars(pdf.data() + number, pdf.data() + object, read.pageObject);
  if (result.ec != std::errc() || number == object) return refused("page object");
  const std::size_t dictionaryEnd = pdf.rfind(">>", end);
  read.pageDictionary = std::string(pdf.substr(dictionary, dictionaryEnd + 2 - dictionary));
  constexpr std::string_view kContents = "/Contents ";
  read.contentsAt = read.pageDictionary.find(kContents);
  const std::size_t contentsEnd = read.pageDictionary.find('R', read.contentsAt);
  if (read.contentsAt == std::string::npos || contentsEnd == std::string::npos) return refused("page contents");
  read.contentsLength = contentsEnd + 1 - read.contentsAt;
  read.contents = read.pageDictionary.substr(read.contentsAt + kContents.size(), read.contentsLength - kContents.size());
  const std::size_t trailer = pdf.rfind("trailer");
  if (trailer == std::string_view::npos) return refused("trailer");
  const std::string_view trailerText = pdf.substr(trailer);
  const auto size = NumberAfterLast(trailerText, "/Size");
  const auto startXref = NumberAfterLast(trailerText, "startxref");
  const auto root = ReferenceAfter(trailerText, "/Root");
  if (!size || !startXref || !root) return refused("trailer");
  read.size = *size;
  read.startXref = *startXref;
  read.root = *root;
  read.info = ReferenceAfter(trailerText, "/Info").value_or("");
  return read;
}

std::string XrefEntry(std::size_t offset) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n\r\n", offset);
  return entry;
}

void AppendText(std::vector<std::uint8_t>& pdf, std::string_view text) { pdf.insert(pdf.end(), text.begin(), text.end()); }

// A compressed stream object of `parts` one after the other, compressed into
// `pdf` itself: the curves' content is some 2 MB, and a copy of it or of its
// compressed bytes cost a tenth of the sheet's time.
void AppendCompressedStream(std::vector<std::uint8_t>& pdf, std::uint64_t number,
                            std::initializer_list<std::string_view> parts) {
  std::size_t length = 0;
  for (const std::string_view part : parts) length += part.size();
  z_stream zlib{};
  // Level 1: the curves' numbers compress nearly as well as at zlib's default, in a fraction of the time.
  if (deflateInit(&zlib, Z_BEST_SPEED) != Z_OK) throw std::bad_alloc();
  const std::size_t room = deflateBound(&zlib, static_cast<uLong>(length));
  // The stream's length comes before it: its bytes go after room enough for
  // the dictionary, which is moved up to them once the length is known.
  constexpr std::size_t kDictionaryRoom = 96;
  constexpr std::string_view kTail = "\nendstream\nendobj\n";
  pdf.reserve(pdf.size() + kDictionaryRoom + room + kTail.size());
  const std::size_t objectAt = pdf.size();
  pdf.resize(objectAt + kDictionaryRoom + room);
  zlib.next_out = pdf.data() + objectAt + kDictionaryRoom;
  zlib.avail_out = static_cast<uInt>(room);
  std::size_t left = parts.size();
  int result = Z_OK;
  for (const std::string_view part : parts) {
    zlib.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
    zlib.avail_in = static_cast<uInt>(part.size());
    result = deflate(&zlib, --left == 0 ? Z_FINISH : Z_NO_FLUSH);
  }
  const std::size_t compressed = zlib.total_out;
  deflateEnd(&zlib);
  // With deflateBound's room, only memory runs short.
  if (result != Z_STREAM_END) throw std::bad_alloc();
  pdf.resize(objectAt + kDictionaryRoom + compressed);
  const std::string dictionary = std::to_string(number) + " 0 obj\n<< /Length " + std::to_string(compressed) +
                                 " /Filter /FlateDecode >>\nstream\n";
  const auto at = pdf.begin() + static_cast<std::ptrdiff_t>(objectAt);
  std::copy(dictionary.begin(), dictionary.end(), at);
  pdf.erase(at + static_cast<std::ptrdiff_t>(dictionary.size()), at + static_cast<std::ptrdiff_t>(kDictionaryRoom));
  AppendText(pdf, kTail);
}

}  // namespace

// Into the page's own group of elements, at its end, so drawn last.
Checked<void> InsertBeforeSvgEnd(std::vector<std::uint8_t>& svg, const std::string& elements) {
  constexpr std::string_view kEnd = "</svg>";
  const auto end = std::find_end(svg.begin(), svg.end(), kEnd.begin(), kEnd.end());
  if (end == svg.end()) return Failed("cannot draw the worksheet: cairo's SVG has no end tag");
  const auto at = end - svg.begin();
  svg.reserve(svg.size() + elements.size());
  svg.insert(svg.begin() + at, elements.begin(), elements.end());
  return {};
}

// The curves' content after cairo's, by a PDF's own incremental update:
// cairo's bytes kept as they are, then a stream holding only "q", the curves'
// stream, the page again with cairo's stream between those two, and a
// cross-reference section and trailer for the three. The page's streams are
// one content, sharing its graphics state; cairo's ends with its page turned
// upside down (its first `cm` is outside its `q`/`Q`), so it is put inside a
// `q`/`Q` of its own and the curves start from the page's own state.
Checked<void> AppendCurvesToPdf(std::vector<std::uint8_t>& pdf, const std::string& content) {
  const CairoPdf cairo = TRY(ReadCairoPdf(BytesText(pdf)));
  const std::uint64_t saving = cairo.size, drawing = cairo.size + 1;
  if (pdf.empty() || pdf.back() != '\n') pdf.push_back('\n');
  const std::size_t savingAt = pdf.size();
  AppendCompressedStream(pdf, saving, {"q\n"});
  const std::size_t drawingAt = pdf.size();
  AppendCompressedStream(pdf, drawing, {"Q\n", content});
  const std::size_t pageAt = pdf.size();
  std::string page = cairo.pageDictionary;
  page.replace(cairo.contentsAt, cairo.contentsLength,
               "/Contents [ " + std::to_string(saving) + " 0 R " + cairo.contents + " " + std::to_string(drawing) +
                   " 0 R ]");
  AppendText(pdf, std::to_string(cairo.pageObject) + " 0 obj\n" + page + "\nendobj\n");
  const std::size_t xrefAt = pdf.size();
  const std::string update = "xref\n" + std::to_string(cairo.pageObject) + " 1\n" + XrefEntry(pageAt) +
                             std::to_string(saving) + " 2\n" + XrefEntry(savingAt) + XrefEntry(drawingAt) +
                             "trailer\n<< /Size " + std::to_string(drawing + 1) + " /Root " + cairo.root +
                             (cairo.info.empty() ? "" : " /Info " + cairo.info) + " /Prev " +
                             std::to_string(cairo.startXref) + " >>\nstartxref\n" + std::to_string(xrefAt) +
                             "\n%%EOF\n";
  AppendText(pdf, update);
  return {};
}

}  // namespace fractales
