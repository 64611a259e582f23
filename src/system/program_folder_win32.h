#pragma once
// The folder fractales.exe runs from: the zip's files are beside it.

#include <filesystem>

namespace fractales {

std::filesystem::path ProgramFolder();

}  // namespace fractales
