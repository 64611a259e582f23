/*
 * Brings a catalogue file from the page into C++ strings in two steps: one call leaves the bytes
 * on Module and returns their length, then a string of that length is allocated and filled. Names
 * and error texts cross the same way. The page holds one pending file at a time, so its bytes must
 * be copied before another is taken or fetched.
 */
#include "hosts/web/web_catalogue.h"

#include <emscripten/emscripten.h>

#include "base/text.h"

// The page keeps the bytes of the file in Module.catalogueBytes until they
// are copied; each call below answers with their length, or -1.
EM_JS(int, TakePickedCatalogue, (), {
  const picked = Module.catalogue && Module.catalogue.picked();
  if (!picked) return -1;
  Module.catalogueName = picked.name;
  Module.catalogueBytes = picked.bytes;
  return picked.bytes.length;
});

// Suspends the calling C++ until the promise settles, so the caller sees an ordinary int result.
EM_ASYNC_JS(int, FetchIntoPage, (const char* name, int limit), {
  try {
    // Encoding the name keeps it a single path segment: "a/b" is requested as "a%2Fb".
    const response = await fetch(encodeURIComponent(UTF8ToString(name)), { cache: "no-cache" });
    if (!response.ok) {
      // The trim matters when the status text is empty, as over HTTP/2: "404 " becomes "404".
      Module.catalogueError = `${response.status} ${response.statusText}`.trim();
      return -1;
    }
    const bytes = new Uint8Array(await response.arrayBuffer());
    Module.catalogueBytes = bytes.subarray(0, limit);
    return Module.catalogueBytes.length;
  } catch (error) {
    Module.catalogueError = String(error.message || error);
    return -1;
  }
});

EM_JS(void, CopyPageBytes, (char* buffer), {
  HEAPU8.set(Module.catalogueBytes, buffer);
  Module.catalogueBytes = null;
});

EM_JS(int, PageTextLength, (int which), {
  return lengthBytesUTF8(which === 0 ? Module.catalogueName : Module.catalogueError);
});
EM_JS(void, CopyPageText, (int which, char* buffer, int size), {
  stringToUTF8(which === 0 ? Module.catalogueName : Module.catalogueError, buffer, size);
});

namespace fractales {
namespace {

constexpr int kName = 0, kError = 1;

// One byte more than the text, for the terminator stringToUTF8 writes, then dropped: a 5-byte name
// uses a buffer of 6.
std::string PageText(int which) {
  std::string text(static_cast<std::size_t>(PageTextLength(which)) + 1, '\0');
  CopyPageText(which, text.data(), static_cast<int>(text.size()));
  text.pop_back();
  return text;
}

std::string CopiedBytes(int length) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  if (length > 0) CopyPageBytes(bytes.data());
  return bytes;
}

}  // namespace

std::optional<PageFile> PickedCatalogueFile() {
  const int length = TakePickedCatalogue();
  if (length < 0) return std::nullopt;
  return PageFile{PageText(kName), CopiedBytes(length)};
}

Checked<PageFile> FetchCatalogueFile(const std::string& name) {
  // The extra byte lets a file over the limit be told from one exactly at it, as both would
  // otherwise arrive with the same length.
  const int length = FetchIntoPage(name.c_str(), static_cast<int>(kLargestCatalogueFile + 1));
  if (length < 0) return Failed("cannot read the catalogue " + QuotedPath(name) + ": " + PageText(kError));
  return PageFile{name, CopiedBytes(length)};
}

Checked<std::optional<CatalogueFile>> PageCatalogue(const WebOptions& options) {
  // A named file that cannot be fetched returns its error here and does not fall back to the
  // picked one.
  const std::optional<PageFile> file =
      options.catalogue ? std::optional<PageFile>(TRY(FetchCatalogueFile(*options.catalogue))) : PickedCatalogueFile();
  if (!file) return std::optional<CatalogueFile>();
  return std::optional<CatalogueFile>(CatalogueFile(file->name, file->bytes));
}

}  // namespace fractales
