#pragma once
// The page's figure editor (page/editor.js) and the program: the editor asks
// about a design through fractales_editor_update, and the program tells it
// which design a figure link opened.

#include "lesson/figure_design.h"

namespace fractales {

// The design the page runs with, from its ?figure= link: the editor starts
// from it.
void ShowOpenedDesign(const FigureDesign& design);

}  // namespace fractales
