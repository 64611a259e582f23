#pragma once
// Writing files so that a failed write leaves nothing behind.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fractales {

// Writes all of `size` bytes to the descriptor, through short writes and
// interruptions; false (errno set) on failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size);

// Writes `bytes` to `path` through a temporary file in the same folder, so a
// failed write leaves no partial file. "-" is standard output. On failure
// returns false with a reason in `error`.
bool WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace fractales
