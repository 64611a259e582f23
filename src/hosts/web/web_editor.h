#pragma once
// The page's figure editor (page/editor.js) and the program: the editor asks
// about a design through fractales_editor_update, and the program tells it
// which design a figure link opened.

#include <string>
#include <string_view>

#include "lesson/design/figure_design.h"

namespace fractales {

// What a catalogue file made on the page says at its top.
inline constexpr std::string_view kPageCatalogueHeader =
    "# Figures of fractales as a catalogue file, made with the web page's editor\n"
    "# (\"Crear figura\"). The page's \"Cargar figuras\" and `fractales --catalogue FILE`\n"
    "# draw them; `fractales catalogue --check FILE` says what it finds in FILE.\n"
    "#\n"
    "# Six figures of four lines each. The items are numbers separated by commas;\n"
    "# a figure's items may run on across line ends. Blank lines and lines that\n"
    "# start with # are skipped. The number and colon that start a line are its\n"
    "# label, which loading does not use; a line may go without one.\n";

// A ?figure= link that cannot be read: its line, and that the page runs
// with the original figures, under the canvas.
void ShowRefusedLink(const std::string& line);

// The design the page runs with, from its ?figure= link: the editor starts
// from it.
void ShowOpenedDesign(const FigureDesign& design);

}  // namespace fractales
