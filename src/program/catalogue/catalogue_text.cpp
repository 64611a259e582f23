#include "program/catalogue/catalogue_text.h"

#include <array>

namespace fractales {
namespace {

// Each figure: header (segmentCount, turnAngle0, turnAngle1, turnAngle3,
// repeatLimit, reservedField, stepLimit, orderCount), positions (startX,
// startY, thumbX, thumbY, thumbDepth), base model, side lengths. Kept exactly
// as the original held them, blanks included.
constexpr std::array<CatalogueLine, 24> kCatalogueText = {{
    {53, " 12,-90,90,0,3,-1, 3,5 "},
    {54, " 490, 90,180,80,0"},
    {55, " 0,2,2,0,2,1,2,1,1,0,0,2"},
    {56, " 350,58.3,9.71,1.62,0.27"},
    {57, " 4,120,-60,0,2,-1, 5,7 "},
    {58, " 490,360,395,200,1"},
    {59, " 0,1,0,1"},
    {60, " 380,127,42.2,14.1,4.7,1.56,.52"},
    {61, " 5, 90, -90,0,3, - 1, 4,6 "},
    {62, " 390, 160,575,115,1"},
    {63, " 1,0,1,1,0"},
    {64, " 200,66.66,22.22,7.4,2.47,.82"},
    {65, " 7, -60,120,-60,5, -1, 4,6 "},
    {66, " 350, 150,130,330,0"},
    {67, " 0,1,3,3,3,3,1"},
    {68, " 100,33.33,11.11,3.72,1.23,.5"},
    {69, " 8,-90,90,0,3,-1, 3,5 "},
    {70, " 430,130,370,320,0"},
    {71, " 0,1,0,0,2,1,1,0"},
    {72, " 250,62.5,15.65,3.91,.97"},
    {73, " 4,120,60,-120,2,-1, 5,7 "},
    {74, " 490,360,610,430,1"},
    {75, " 0,1,3,1"},
    {76, " 380,127,42.2,14.1,4.7,1.56,.52"},
}};

}  // namespace

std::span<const CatalogueLine> CatalogueText() { return kCatalogueText; }

}  // namespace fractales
