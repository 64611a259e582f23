#pragma once
// The ways to run fractales, one per mode of the command line. Each returns
// the process's exit status. `catalogue` is the file of --catalogue, or null
// for the built-in figures.

#include <optional>
#include <string>

#include "base/checked.h"
#include "cli/command_line.h"
#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "scripts/key_script.h"

namespace fractales {

int RunHeadlessCommand(const CommandLine& line, const CatalogueFile* catalogue);
int RunWindowCommand(const CommandLine& line, const CatalogueFile* catalogue);
int RunRenderCommand(const RenderOptions& options, const CatalogueFile* catalogue);
// Prints the built-in text as a catalogue file, or checks the file of --check.
int RunCatalogueCommand(const CommandLine& line);

// The file at `path`, read whole (up to just past the largest a catalogue
// may be).
Checked<CatalogueFile> ReadCatalogueFile(const std::string& path);

// The script of --keys or --keys-file (empty without either); refused with
// a line naming the bad token or the unreadable file.
Checked<KeyScript> KeysOption(const CommandLine& line);

}  // namespace fractales
