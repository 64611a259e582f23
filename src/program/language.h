#pragma once
// The languages the program's words come in: its screens, the worksheet's
// and the page's. Spanish is the program's own and the default everywhere.

namespace fractales {

enum class Language { kSpanish, kEnglish };

}  // namespace fractales
