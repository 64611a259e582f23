#pragma once
// Files written so that a failed or interrupted write leaves nothing behind,
// and new files that never take the place of an existing one. Each system
// does its own part in file_writing_SYSTEM.cpp (chosen in src/CMakeLists.txt).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/checked.h"

namespace fractales {

// Writes `bytes` to `path` through a temporary file in the same folder, so a
// failed write leaves no partial file, and an ending signal (SIGINT, SIGTERM,
// SIGHUP) during the write removes the temporary file first. A file being
// replaced keeps its mode; a new one gets the mode any program gives a new
// file. "-" is standard output. Fails with "cannot write 'PATH': REASON", the
// path as every message names a file (QuotedPath).
Checked<void> WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
Checked<void> WriteFileAtomically(const std::string& path, std::string_view text);
// An encoder's file (export/encoding.h) written the same way, or the failure
// that stopped the encoder.
Checked<void> WriteEncodedFile(const std::string& path, const Checked<std::vector<std::uint8_t>>& encoded);

enum class NewFile { kWritten, kNameTaken };

// Writes `bytes` to `path` only if no file has that name yet: the name is
// claimed first, so a file that appears meanwhile is never overwritten, and
// a failed write removes what it claimed. kNameTaken when the name exists.
Checked<NewFile> WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace fractales
