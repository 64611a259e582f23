#include "export/svg_writer.h"

#include <cstdio>
#include <sstream>

#include "base/text.h"
#include "services/palette.h"
#include "services/screen_model.h"

namespace fractales {
namespace {

std::string HexColour(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string Title(const FigureDrawing& drawing) {
  std::ostringstream title;
  title << "Figure " << drawing.figure << ", ";
  if (drawing.firstOrder == drawing.lastOrder) {
    title << "order " << drawing.firstOrder;
  } else {
    title << "orders " << drawing.firstOrder << " to " << drawing.lastOrder;
  }
  return title.str();
}

std::string Description(const FigureDrawing& drawing) {
  std::ostringstream desc;
  desc << Title(drawing) << " of fractales, traced from (" << ShortestFloatText(drawing.start.x) << ", "
       << ShortestFloatText(drawing.start.y) << "): ";
  for (const OrderWalk& walk : drawing.walks) {
    desc << "order " << walk.order << " has " << walk.SegmentCount() << " segments; ";
  }
  desc << drawing.SegmentCount() << " segments in all.";
  return desc.str();
}

void WritePoints(std::ostream& out, const OrderWalk& walk) {
  bool first = true;
  for (const PointF& point : walk.points) {
    if (!first) out << ' ';
    out << ShortestFloatText(point.x) << ',' << ShortestFloatText(point.y);
    first = false;
  }
}

void WriteOrderGroup(std::ostream& out, const OrderWalk& walk) {
  out << "<g id=\"order-" << walk.order << "\" stroke=\"" << HexColour(Palette8Bit()[LineColour(walk.colour)])
      << "\" stroke-width=\"1\" fill=\"none\""
         " stroke-linejoin=\"round\" stroke-linecap=\"round\">\n"
      << "<title>Order " << walk.order << ", " << walk.SegmentCount() << " segments</title>\n"
      << "<polyline vector-effect=\"non-scaling-stroke\" points=\"";
  WritePoints(out, walk);
  out << "\"/>\n</g>\n";
}

}  // namespace

std::string FigureSvg(const FigureDrawing& drawing, int zoom) {
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << kScreenWidth * zoom
      << "\" height=\"" << kScreenHeight * zoom << "\" viewBox=\"0 0 " << kScreenWidth << ' ' << kScreenHeight
      << "\">\n"
      << "<title>" << Title(drawing) << "</title>\n"
      << "<desc>" << Description(drawing) << "</desc>\n"
      << "<rect width=\"" << kScreenWidth << "\" height=\"" << kScreenHeight << "\" fill=\"" << HexColour(Palette8Bit()[0])
      << "\"/>\n";
  for (const OrderWalk& walk : drawing.walks) WriteOrderGroup(out, walk);
  out << "</svg>\n";
  return out.str();
}

}  // namespace fractales
