// fractales render run end to end: the figure table, standard output, the
// zoom, and one clear line and the right status for every kind of bad input,
// with no file left behind.
#include <gtest/gtest.h>

#include <sstream>

#include "export/traced_figure.h"
#include "export/png_codec.h"
#include "render_test_support.h"

namespace fractales {
namespace {

using testing::RunWithArguments;

struct BadRender {
  std::vector<std::string> args;  // after "render"; "OUT/" stands for the scratch folder
  int status;
  std::string saying;
};

const BadRender kBadRenders[] = {
    {{"--figure", "0", "--orders", "1", "--out", "OUT/a.png"}, 2, "--figure takes a figure from 1 to 6, not '0'"},
    {{"--figure", "7", "--orders", "1", "--out", "OUT/a.png"}, 2, "--figure takes a figure from 1 to 6, not '7'"},
    {{"--figure", "abc", "--orders", "1", "--out", "OUT/a.png"}, 2, "--figure"},
    {{"--figure", "1", "--orders", "6", "--out", "OUT/a.png"}, 2, "figure 1 has orders 1 to 5, not 6"},
    {{"--figure", "2", "--orders", "0", "--out", "OUT/a.svg"}, 2, "figure 2 has orders 1 to 7, not 0"},
    {{"--figure", "3", "--orders", "2-9", "--out", "OUT/a.png"}, 2, "figure 3 has orders 1 to 6, not 9"},
    {{"--figure", "4", "--orders", "-3", "--out", "OUT/a.png"}, 2, "figure 4 has orders 1 to 6, not -3"},
    {{"--figure", "2", "--orders", "4-2", "--out", "OUT/a.png"}, 2, "--orders 4-2 runs backwards"},
    {{"--figure", "2", "--orders", "x", "--out", "OUT/a.png"}, 2, "such as 3 or 1-5; not 'x'"},
    {{"--figure", "2", "--orders", "1-", "--out", "OUT/a.png"}, 2, "such as 3 or 1-5; not '1-'"},
    {{"--figure", "2", "--orders", "1-2-3", "--out", "OUT/a.png"}, 2, "such as 3 or 1-5; not '1-2-3'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/picture"}, 2, "ending in .png or .svg"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/picture.jpg"}, 2, "ending in .png or .svg"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.svg/picture"}, 2, "ending in .png or .svg"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--format", "svg"}, 2, "--format svg does not match"},
    {{"--figure", "2", "--orders", "1", "--out", "-", "--format", "gif"}, 2, "--format takes png or svg, not 'gif'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--zoom", "0"}, 2, "--zoom takes a whole factor from 1 to 25, not '0'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--zoom", "-2"}, 2, "--zoom"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.png", "--zoom", "26"}, 2, "--zoom takes a whole factor from 1 to 25, not '26'"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/a.svg", "--zoom", "1000000"}, 2, "--zoom takes a whole factor from 1 to 25, not '1000000'"},
    {{"--orders", "1", "--out", "OUT/a.png"}, 2, "render needs --figure N"},
    {{"--figure", "2", "--out", "OUT/a.png"}, 2, "render needs --orders"},
    {{"--figure", "2", "--orders", "1"}, 2, "render needs --out"},
    {{"--list", "--figure", "2"}, 2, "--list takes no other option"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/no/such/folder/a.png"}, 1, "cannot write"},
    {{"--figure", "2", "--orders", "1", "--out", "OUT/folder.png"}, 1, "cannot write"},
};

TEST(RenderCommand, BadInputGetsOneClearLineAndLeavesNoFile) {
  for (const BadRender& bad : kBadRenders) {
    const testing::ScratchFolder scratch("render-bad-input");
    std::filesystem::create_directory(scratch / "folder.png");  // a name taken by a folder
    std::vector<std::string> args{"render"};
    std::string shown = "render";
    for (std::string arg : bad.args) {
      if (arg.rfind("OUT/", 0) == 0) arg = (scratch / arg.substr(4)).string();
      args.push_back(arg);
      shown += " " + arg;
    }
    SCOPED_TRACE(shown);
    const testing::CommandResult run = RunWithArguments(args, scratch);
    EXPECT_EQ(run.status, bad.status);
    EXPECT_NE(run.err.find(bad.saying), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "not one line: " << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing::NamesIn(scratch), std::vector<std::string>{"folder.png"}) << "a file was left behind";
  }
}

TEST(RenderCommand, ListsTheSixFiguresWithTheirSegmentsAtEachOrder) {
  const testing::ScratchFolder scratch("render-list");
  const testing::CommandResult run = RunWithArguments({"render", "--list"}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::string header, orderHeader, line;
  std::getline(lines, header);
  std::getline(lines, orderHeader);
  EXPECT_NE(header.find("sides"), std::string::npos);
  const int sides[] = {0, 4, 3, 4, 6, 4, 3};
  const int baseSegments[] = {0, 12, 4, 5, 7, 8, 4};
  const int orderCounts[] = {0, 5, 7, 6, 6, 5, 7};
  for (int figure = 1; figure <= kFigureCount; ++figure) {
    ASSERT_TRUE(std::getline(lines, line)) << "no row for figure " << figure;
    std::istringstream row(line);
    int number = 0, sideCount = 0, base = 0;
    std::string orders;
    row >> number >> sideCount >> base >> orders;
    EXPECT_EQ(number, figure);
    EXPECT_EQ(sideCount, sides[figure]) << line;
    EXPECT_EQ(base, baseSegments[figure]) << line;
    EXPECT_EQ(orders, "1-" + std::to_string(orderCounts[figure])) << line;
    for (int order = 1; order <= 7; ++order) {
      std::string cell;
      row >> cell;
      const std::int64_t documented = testing::kDocumentedSegments[static_cast<std::size_t>(figure)][static_cast<std::size_t>(order)];
      EXPECT_EQ(cell, documented ? std::to_string(documented) : "-") << line;
    }
  }
  EXPECT_FALSE(std::getline(lines, line)) << "more than six figures: " << line;
}

TEST(RenderCommand, DashWritesTheFileToStandardOutput) {
  const testing::ScratchFolder scratch("render-stdout");
  for (const std::string format : {"png", "svg"}) {
    const auto file = scratch / ("figure." + format);
    const std::vector<std::string> common{"render", "--figure", "5", "--orders", "2-3"};
    std::vector<std::string> toFile = common, toStdout = common;
    toFile.insert(toFile.end(), {"--out", file.string()});
    toStdout.insert(toStdout.end(), {"--out", "-", "--format", format});
    ASSERT_EQ(RunWithArguments(toFile, scratch).status, 0);
    const testing::CommandResult run = RunWithArguments(toStdout, scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, testing::ReadWholeFile(file)) << format;
    EXPECT_EQ(run.out.substr(1, 3), format == "png" ? "PNG" : "?xm") << format;
  }
  // With no --format, standard output gets the PNG.
  const testing::CommandResult run = RunWithArguments({"render", "--figure", "1", "--orders", "1", "--out", "-"}, scratch);
  EXPECT_EQ(run.out.substr(1, 3), "PNG");
}

TEST(RenderCommand, ZoomEnlargesEveryPixelOfThePng) {
  const testing::ScratchFolder scratch("render-zoom-png");
  constexpr int kZoom = 3;
  const auto file = scratch / "zoomed.PNG";  // the extension in any case
  const testing::CommandResult run = RunWithArguments(
      {"render", "--figure", "6", "--orders", "1-4", "--out", file.string(), "--zoom", std::to_string(kZoom)}, scratch);
  ASSERT_EQ(run.status, 0) << run.err;
  const testing::RgbImage image = testing::ReadRgbPng(file);
  ASSERT_EQ(image.width, kScreenWidth * kZoom);
  ASSERT_EQ(image.height, kScreenHeight * kZoom);
  const FigureDrawing drawing = DrawFigureForExport(6, 1, 4);
  int mismatches = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t colour = (*drawing.pixels)[static_cast<std::size_t>((y / kZoom) * kScreenWidth + x / kZoom)];
      mismatches += !(image.At(x, y) == Palette8Bit()[colour]);
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The file is still the indexed screenshot format.
  Framebuffer back{};
  std::string error;
  ASSERT_TRUE(ReadScreenPng(file.string(), back, error)) << error;
  EXPECT_TRUE(back == *drawing.pixels);
}

TEST(RenderCommand, ZoomSetsTheSvgSizeAndKeepsItsDrawing) {
  const testing::ScratchFolder scratch("render-zoom-svg");
  const auto plain = scratch / "plain.svg";
  const auto zoomed = scratch / "zoomed.svg";
  ASSERT_EQ(RunWithArguments({"render", "--figure", "2", "--orders", "3", "--out", plain.string()}, scratch).status, 0);
  ASSERT_EQ(RunWithArguments({"render", "--figure", "2", "--orders", "3", "--out", zoomed.string(), "--zoom", "4"}, scratch)
                .status,
            0);
  std::string text = testing::ReadWholeFile(zoomed);
  const std::string size = "width=\"2560\" height=\"1920\" viewBox=\"0 0 640 480\"";
  const std::size_t at = text.find(size);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, size.size(), "width=\"640\" height=\"480\" viewBox=\"0 0 640 480\"");
  EXPECT_EQ(text, testing::ReadWholeFile(plain));
}

}  // namespace
}  // namespace fractales
