#include "export/svg_writer.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <sstream>
#include <vector>

#include "base/text.h"
#include "lesson/tracing/drawing_bounds.h"
#include "lesson/tracing/traced_figure.h"
#include "program/drawing/turtle.h"
#include "services/palette.h"
#include "services/screen_model.h"

namespace fractales {
namespace {

std::string HexColour(const Rgb& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// One order's polyline, its points written as the turtle reaches them.
struct OrderPoints {
  int order = 0;
  int colour = 0;
  std::size_t segments = 0;
  std::string points;  // "x,y x,y ...", each coordinate the shortest text that reads back to it
};

void AddPoint(std::string& points, float x, float y) {
  AppendShortestFloatText(points, x);
  points += ',';
  AppendShortestFloatText(points, y);
}

// Told of the walk by the tracer: each segment's end goes straight into its
// order's text, so that no walk is recorded point by point and copied. The
// texts wait for the end of the drawing, since the title and description
// before them give every order's count of segments.
class SvgTracer final : public TraceObserver {
 public:
  void OrderStarted(int order, const Turtle& turtle) override {
    orders_.push_back({order, turtle.colour, 0, {}});
    Add(orders_.back(), turtle);
  }
  void SegmentDrawn(const Turtle& turtle) override {
    OrderPoints& current = orders_.back();
    current.points += ' ';
    Add(current, turtle);
    ++current.segments;
  }

  const std::vector<OrderPoints>& Orders() const { return orders_; }
  // The first point that cannot be written, if any.
  const Checked<void>& Written() const { return written_; }

 private:
  void Add(OrderPoints& order, const Turtle& turtle) {
    if (!written_) return;
    written_ = CheckCoordinates("the SVG", turtle.x, turtle.y);
    AddPoint(order.points, turtle.x, turtle.y);
  }

  std::vector<OrderPoints> orders_;
  Checked<void> written_;
};

std::string Title(int figure, int firstOrder, int lastOrder) {
  std::ostringstream title;
  title << "Figure " << figure << ", ";
  if (firstOrder == lastOrder) {
    title << "order " << firstOrder;
  } else {
    title << "orders " << firstOrder << " to " << lastOrder;
  }
  return title.str();
}

std::string Description(const std::string& title, PointF start, const std::vector<OrderPoints>& orders) {
  std::ostringstream desc;
  desc << title << " of fractales, traced from (" << ShortestFloatText(start.x) << ", " << ShortestFloatText(start.y)
       << "): ";
  std::size_t all = 0;
  for (const OrderPoints& order : orders) {
    desc << "order " << order.order << " has " << order.segments << " segments; ";
    all += order.segments;
  }
  desc << all << " segments in all.";
  return desc.str();
}

std::string OrderGroupStart(const OrderPoints& order) {
  std::ostringstream out;
  out << "<g id=\"order-" << order.order << "\" stroke=\"" << HexColour(Palette8Bit()[LineColour(order.colour)])
      << "\" stroke-width=\"1\" fill=\"none\""
         " stroke-linejoin=\"round\" stroke-linecap=\"round\">\n"
      << "<title>Order " << order.order << ", " << order.segments << " segments</title>\n"
      << "<polyline vector-effect=\"non-scaling-stroke\" points=\"";
  return out.str();
}

constexpr std::string_view kOrderGroupEnd = "\"/>\n</g>\n";
constexpr std::string_view kSvgEnd = "</svg>\n";

}  // namespace

Checked<Bytes> EncodeSvg(const FigureCatalogue& catalogue, const SvgOptions& options) {
  const auto [figure, firstOrder, lastOrder, zoom] = options;
  TRY(CheckDrawingBounds(catalogue, figure, firstOrder, lastOrder));
  SvgTracer tracer;
  TraceFigureForExport(catalogue, figure, firstOrder, lastOrder, tracer);
  TRY(tracer.Written());
  const Figure& drawn = catalogue.figures[static_cast<std::size_t>(figure)];
  const PointF start{static_cast<float>(drawn.startX), static_cast<float>(drawn.startY)};
  const std::string title = Title(figure, firstOrder, lastOrder);

  std::ostringstream head;
  head << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << kScreenWidth * zoom
       << "\" height=\"" << kScreenHeight * zoom << "\" viewBox=\"0 0 " << kScreenWidth << ' ' << kScreenHeight
       << "\">\n"
       << "<title>" << title << "</title>\n"
       << "<desc>" << Description(title, start, tracer.Orders()) << "</desc>\n"
       << "<rect width=\"" << kScreenWidth << "\" height=\"" << kScreenHeight << "\" fill=\""
       << HexColour(Palette8Bit()[0]) << "\"/>\n";
  // str(), not view(): the page's C++ library has no view() yet.
  const std::string headText = head.str();
  std::vector<std::string> groupStarts;
  std::size_t size = headText.size() + kSvgEnd.size();
  for (const OrderPoints& order : tracer.Orders()) {
    groupStarts.push_back(OrderGroupStart(order));
    size += groupStarts.back().size() + order.points.size() + kOrderGroupEnd.size();
  }
  // Each order's text is copied once, into bytes of the file's size.
  Bytes svg;
  svg.reserve(size);
  const auto add = [&svg](std::string_view text) { svg.insert(svg.end(), text.begin(), text.end()); };
  add(headText);
  for (std::size_t i = 0; i < groupStarts.size(); ++i) {
    add(groupStarts[i]);
    add(tracer.Orders()[i].points);
    add(kOrderGroupEnd);
  }
  add(kSvgEnd);
  return svg;
}

}  // namespace fractales
