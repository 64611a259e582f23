#pragma once
// What each fuzz target does with one input, and what it checks. The same
// functions run the kept inputs (seeds and past crashes) in the test suite.
// Each returns nothing when the input was handled as it should be, or what
// went wrong.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fractales::fuzz {

// The longest input the targets look at; the rest is ignored.
inline constexpr std::size_t kMaxInput = 4096;
// The DrawLine calls one headless run may make before it is cut short.
inline constexpr std::uint64_t kMaxDrawLines = 150000;

// The catalogue's item reader and loader on any text. The first byte picks
// how many figures to load (or, with its top bit set, reads items of the types
// the second byte's bits give); the rest is the catalogue, one line per line.
// It loads, or stops with one of the reader's or loader's messages.
std::optional<std::string> CheckCatalogueInput(std::string_view input);

// A catalogue file of any bytes, read and loaded as --catalogue does: it
// loads six figures, or stops with one line that names the file; what loads
// gives the lesson's table, sheets and animations as render makes them.
std::optional<std::string> CheckCatalogueFileInput(std::string_view input);

// A figure link (or, with the first byte's top bit set, a design written as
// its link): refused with one short line, or read back as the same design;
// and what is accepted (the link's file, the editor's enabled design) loads,
// passes the check and is drawn by every encoder.
std::optional<std::string> CheckFigureLinkInput(std::string_view input);
// The same, designs whose fitting would trace more than this many segments
// left out (each takes seconds): the fuzzer's, so that it tries many inputs.
inline constexpr std::int64_t kMostSegmentsFittedPerInput = 60'000;
std::optional<std::string> CheckFigureLinkInputWithinBound(std::string_view input);

// `catalogue --complete` on a file of any bytes: refused with one line, or a
// file that completes again to the same text, passes the check, and whose
// figures every encoder draws.
std::optional<std::string> CheckCompleteInput(std::string_view input);

// The key-script parser: parses, or is refused with a line naming the token.
std::optional<std::string> CheckKeyScriptInput(std::string_view input);

// The whole headless program driven by the input as a key script: it ends,
// with status 0, whatever the keys.
std::optional<std::string> CheckHeadlessInput(std::string_view input);

// A fuzz target's whole work: runs `check` on the input and aborts, for the
// fuzzer to report and keep the input, if it names a problem.
int RunCheck(std::optional<std::string> (*check)(std::string_view), const std::uint8_t* data, std::size_t size);

}  // namespace fractales::fuzz
