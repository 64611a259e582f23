/*
 * Splits a catalogue's lines into single items and maps each figure's parts onto them, so that a
 * wrong count can be reported at its own line. The split works on the text alone, while the
 * mapping replays the loader's walk from the counts in the loaded figures and the number of items
 * read. Both number items from 0 in file order, so a position from one indexes the other. The
 * mismatch search joins the two, and runs only after a load that stopped or left items over.
 */
#include "lesson/catalogues/catalogue_layout.h"

#include <algorithm>

namespace fractales {
namespace {

constexpr std::size_t kHeaderItems = 8, kPositionItems = 5;

const char* const kPartNames[] = {"header", "positions", "turn codes", "side lengths"};
// The field that says how many items each part has, when one does.
const char* const kCountFields[] = {nullptr, nullptr, "segmentCount", "orderCount"};

// A negative count takes no items; cast directly to an unsigned size it would become a huge
// length.
std::size_t ListLength(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

}  // namespace

std::vector<CatalogueItem> CatalogueItems(std::span<const CatalogueLine> lines) {
  std::vector<CatalogueItem> items;
  for (const CatalogueLine& line : lines) {
    // One more item than commas, so an empty line still counts as one item with empty text.
    const int count = static_cast<int>(std::count(line.text.begin(), line.text.end(), ',')) + 1;
    std::string_view rest = line.text;
    for (int i = 1; i <= count; ++i) {
      const std::size_t comma = rest.find(',');
      // The text is a view into the line, not a copy, so the items must not outlive the lines'
      // text.
      items.push_back({line.label, i, count, rest.substr(0, comma)});
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
  }
  return items;
}

std::vector<FigureItems> ItemsOfFigures(const AttemptedLoad& attempt) {
  const LoadedCatalogue& load = attempt.loaded;
  std::vector<FigureItems> figures;
  const auto read = static_cast<std::size_t>(load.itemsRead);
  std::size_t next = 0;
  for (int number = 1; number <= kFigureCount && next + kHeaderItems <= read; ++number) {
    const Figure& figure = load.catalogue.figures[static_cast<std::size_t>(number)];
    const std::size_t sizes[] = {kHeaderItems, kPositionItems, ListLength(figure.segmentCount),
                                 ListLength(figure.orderCount)};
    FigureItems items;
    items.figure = number;
    for (std::size_t part = 0; part < 4; ++part) {
      items.first[part] = next;
      // A part past the end takes 0, since the unsigned subtraction would wrap. With 10 items
      // read, figure 1's positions start at 8 and take 2 of their 5.
      items.count[part] = std::min(sizes[part], read > next ? read - next : 0);
      // Moves on by the full size even when the part was cut short, which ends the loop at the
      // next figure.
      next += sizes[part];
    }
    figures.push_back(items);
  }
  return figures;
}

std::optional<std::string> CountMismatch(const CatalogueFile& file, const AttemptedLoad& attempt) {
  const LoadedCatalogue& load = attempt.loaded;
  if (!attempt.stop && load.itemsLeftOver == 0) return std::nullopt;
  const std::vector<CatalogueItem> items = CatalogueItems(file.Lines());
  for (const FigureItems& figure : ItemsOfFigures(attempt)) {
    const Figure& record = load.catalogue.figures[static_cast<std::size_t>(figure.figure)];
    for (std::size_t part = 0; part < 4; ++part) {
      const std::size_t first = figure.first[part];
      // A part that begins in mid-line shares that line with other items, so the line's count
      // proves nothing about it.
      if (first >= items.size() || items[first].itemInLine != 1) continue;
      // The wanted size comes from the record, not from the part's own count: 5 codes cut short to
      // 4 at the end of the file would otherwise seem to match a line of 4.
      const std::size_t wanted = part == 2   ? ListLength(record.segmentCount)
                                 : part == 3 ? ListLength(record.orderCount)
                                 : part == 0 ? kHeaderItems
                                             : kPositionItems;
      const auto onLine = static_cast<std::size_t>(items[first].itemsInLine);
      if (onLine == wanted) continue;
      const std::string place = "Count mismatch in " + file.Name() + ", line " +
                                std::to_string(items[figure.first[0]].line) + ": figure " +
                                std::to_string(figure.figure);
      const std::string line = " on line " + std::to_string(items[first].line);
      if (kCountFields[part]) {
        const int declared = part == 2 ? record.segmentCount : record.orderCount;
        return place + " has " + kCountFields[part] + " " + std::to_string(declared) + ", but its " +
               kPartNames[part] + line + " are " + std::to_string(onLine);
      }
      return place + "'s " + kPartNames[part] + line + " has " + std::to_string(onLine) + " items, not " +
             std::to_string(wanted);
    }
  }
  return std::nullopt;
}

}  // namespace fractales
