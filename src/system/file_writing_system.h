#pragma once
// The part of writing a file whole that each system does its own way, in
// file_writing_SYSTEM.cpp; file_writing.cpp holds what is the same on all.

#include <cstdint>
#include <span>
#include <string>

#include <string_view>

#include "base/checked.h"

namespace fractales {

// Writes `bytes` to the file named `path` (never "-") as WriteFileAtomically
// promises: through a temporary file in the same folder, put in place whole.
// The one sentence of a file that cannot be written: "cannot write
// 'PATH': REASON" ("cannot create ...", by `verb`), and "cannot write to
// standard output: REASON" for "-".
Failure CannotWrite(std::string_view path, std::string_view reason, std::string_view verb = "write");

Checked<void> WriteNamedFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace fractales
