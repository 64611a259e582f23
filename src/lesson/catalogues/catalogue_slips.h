#pragma once
// The slips a hand-written catalogue file is most likely to hold, named
// where they are instead of where the loader meets them: a decimal comma
// ("42,2", as Spanish sheets print numbers), which reads as two numbers and
// shifts every later item; and a count that does not match its line.

#include <optional>
#include <string>

#include "lesson/tracing/loaded_catalogue.h"
#include "program/catalogue/catalogue_file.h"
#include "program/language.h"

namespace fractales {

// "Decimal comma in mine.txt, line 16, item 3: 42,2: write 42.2; commas
// separate the numbers", for the first pair of side-length items that reads
// as one decimal with a comma: the second far from the first divided by the
// span, the two joined close to what the side before asks.
std::optional<std::string> DecimalComma(const CatalogueFile& file, const AttemptedLoad& attempt);

// The decimal comma, else the count mismatch (catalogue_layout.h), else nothing.
std::optional<std::string> CatalogueSlip(const CatalogueFile& file, const AttemptedLoad& attempt);

// A file with a decimal comma stops the program before it starts, with the
// comma named in `language` (the command line's English, the page's own
// language), instead of the fault its shifted items would meet later
// ("Subscript out of range", "Out of DATA"): one message wherever the file
// is used. Nothing changes for a file without one, or one already stopped.
void StopAtDecimalComma(CatalogueFile& file, Language language);

}  // namespace fractales
