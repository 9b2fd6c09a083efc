// The views are fitted and printed with all they draw, the frame view and
// those that draw beyond the frame (loads, force diagrams, envelopes, steel
// areas, displaced shape, design checks): after `post-render P V --fit WxH`
// every drawn operation lies inside the visible window, and with `--print`
// inside the page and below the title block. On the sample, on a gable frame
// with inclined rafters (tests/postview/fixtures/gable, whose result files
// make_gable.py there works out) and on a leaning frame with a cantilever to
// the left of the origin, wide steel areas and a case that sways it 7 cm to
// the left (tests/postview/fixtures/lean).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>
#include <sstream>

#include "../post/post_fixture.h"
#include "common/test_util.h"
#include "platform/canvas_record.h"
#include "post/drawn_extents.h"

namespace {

using posttest::ToolRun;

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

struct Box {
  double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
  void add(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  void add(const Box &b) {
    add(b.x1, b.y1);
    add(b.x2, b.y2);
  }
  bool inside(const Box &o) const { return x1 >= o.x1 && y1 >= o.y1 && x2 <= o.x2 && y2 <= o.y2; }
};

std::ostream &operator<<(std::ostream &s, const Box &b) {
  return s << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

// How large a text is drawn, for a font size in points: the width of one
// character and the parts of a line above and below the baseline.
struct TextMeasure {
  double (*charWidth)(int size);
  double (*above)(int size);
  double (*below)(int size);
};

// The screen: Liberation fonts at 96 pixels per inch (the pixel size is
// (points 96 + 36) / 72). No letter or digit the views write is wider than
// 0.65 of the pixel size; ascent and descent are within 0.95 and 0.25 of it.
double screenPixels(int size) { return (size * 96 + 36) / 72; }
const TextMeasure kScreen{[](int s) { return 0.65 * screenPixels(s); },
                          [](int s) { return 0.95 * screenPixels(s); },
                          [](int s) { return 0.25 * screenPixels(s); }};
// The recording printer of the tool: a character 6/10 of the size wide,
// rounded up, and a line 4/3 of the size high, rounded up.
const TextMeasure kRecordingPrinter{[](int s) { return std::ceil(0.6 * s); },
                                    [](int s) { return std::ceil(4.0 * s / 3); },
                                    [](int s) { return std::ceil(4.0 * s / 3) / 4; }};

int codePoints(const std::string &utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<double> integersOf(const std::string &text) {
  std::vector<double> out;
  std::istringstream s(text);
  for (std::string w; s >> w;)
    if (std::regex_match(w, std::regex("-?[0-9]+"))) out.push_back(std::stod(w));
  return out;
}

// What one drawn operation of the tool covers.
struct Drawn {
  Box box;
  bool text = false;
  double x = 0, y = 0; // a text's anchor
};

Drawn coverOf(const std::string &line, const TextMeasure &measure) {
  Drawn d;
  static const std::regex textLine(
      R"re(^text (-?\d+) (-?\d+) font="[^"]*",(\d+),[b-],[i-],\d+,(-?\d+) align=(\w+),(\w+) bg=\w+ "(.*)"$)re");
  std::smatch t;
  if (std::regex_match(line, t, textLine)) {
    d.text = true;
    d.x = std::stod(t[1]);
    d.y = std::stod(t[2]);
    const int size = std::stoi(t[3]);
    const double w = codePoints(t[7]) * measure.charWidth(size);
    const double left = t[5] == "left" ? 0 : t[5] == "centre" ? -w / 2 : -w;
    const double lineHeight = measure.above(size) + measure.below(size);
    const double top = t[6] == "top" ? 0 : t[6] == "bottom" ? -lineHeight : -measure.above(size);
    const double a = std::stoi(t[4]) / 10.0 * std::numbers::pi / 180;
    for (double dx : {left, left + w})
      for (double dy : {top, top + lineHeight})
        d.box.add(d.x + dx * std::cos(a) + dy * std::sin(a), d.y - dx * std::sin(a) + dy * std::cos(a));
    return d;
  }
  const std::string kind = line.substr(0, line.find(' '));
  std::string figure = line.substr(0, line.find(" pen="));
  std::vector<double> v = integersOf(figure.substr(kind.size()));
  if (kind == "polygon" || kind == "polyline") v.erase(v.begin()); // the count
  for (size_t i = 0; i + 1 < v.size(); i += 2) d.box.add(v[i], v[i + 1]);
  if (kind == "arc") { // the box of its ellipse
    d.box = Box{};
    d.box.add(v[0], v[1]);
    d.box.add(v[2], v[3]);
  }
  // Half the pen beyond the figure.
  std::smatch p;
  if (std::regex_search(line, p, std::regex(R"( pen=\d+,(\d+),)"))) {
    const double half = std::max(std::stoi(p[1]), 1) / 2.0;
    d.box = Box{d.box.x1 - half, d.box.y1 - half, d.box.x2 + half, d.box.y2 + half};
  }
  return d;
}

// A project with its results in a scratch folder: the sample, with
// Zultohop's envelope file when `envelope`; the sample whose columns (at x 0
// and 6) carry steel areas of six characters ("sample-wide-areas"), or whose
// case 3 sways the beam 6 cm to the left ("sample-sway"): 60 pixels, more
// than the 50 that the fit by the nodes leaves left of the origin; the gable
// frame (columns 1 (1-2) and 4 (5-4), rafters 2 (2-3) up to the right and 3
// (4-3) up to the left); or the leaning frame (fixtures/lean/lean.zul).
struct Project {
  posttest::SampleCopy sample;
  std::string zul;
  Project(const std::string &name, bool envelope) {
    if (name.rfind("sample", 0) == 0) {
      zul = sample.zul;
      if (envelope) {
        EXPECT_EQ(sample.runZultohop(), 0);
      }
      if (name == "sample-wide-areas")
        sample.write(".sdt", "1 0 125.66 22.81 15.2 125.66 22.81 15.2\r\n"
                             "2 1 14.73 12.56 14.73 12.56 17.63 12.56\r\n"
                             "3 0 125.66 22.81 15.2 125.66 22.81 15.2\r\n");
      if (name == "sample-sway")
        sample.write(".cv3", "1 0 0 0\r\n2 -0.06 -0.0002 0.004\r\n3 -0.06 0.0002 0.004\r\n4 0 0 0\r\n");
      return;
    }
    const std::string from = zultest::sourceDir() + "/tests/postview/fixtures/" + name + "/" + name;
    // The gable has three load cases, the leaning frame two and steel areas.
    const std::vector<std::string> files =
        name == "gable" ? std::vector<std::string>{".zul", ".nl1", ".nl2", ".nl3", ".cv1", ".cv2", ".cv3",
                                                   ".vu1", ".vu2", ".vu3", ".bdb"}
                        : std::vector<std::string>{".zul", ".nl1", ".nl2", ".cv1", ".cv2", ".vu1",
                                                   ".vu2", ".bdb", ".sdt"};
    for (const std::string &ext : files)
      zultest::writeAll(sample.dir.file(name + ext), zultest::readAll(from + ext));
    zul = sample.dir.file(name + ".zul");
  }
};

struct Row {
  const char *project; // "sample", "gable" or "lean"
  int view;
  const char *choice; // "--case K" or "--component C"
};

std::ostream &operator<<(std::ostream &s, const Row &r) {
  return s << r.project << " view " << r.view << " " << r.choice;
}

class DrawingExtents : public ::testing::TestWithParam<Row> {
protected:
  void SetUp() override {
    const Row &r = GetParam();
    project_ = std::make_unique<Project>(r.project, r.view == 6);
  }
  ToolRun render(const std::string &options) const {
    const Row &r = GetParam();
    return posttest::runZultool("post-render '" + project_->zul + "' " + std::to_string(r.view) + " " +
                                r.choice + " " + options);
  }
  std::unique_ptr<Project> project_;
};

TEST_P(DrawingExtents, EverythingDrawnIsInsideTheFittedView) {
  for (const auto &[width, height] : {std::pair{1000, 700}, std::pair{600, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const ToolRun r = render("--fit " + std::to_string(width) + "x" + std::to_string(height));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> out = lines(r.out);
    ASSERT_GE(out.size(), 3u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(out.front(), m, std::regex(R"(view scale=\S+ left=(-?\d+) top=(-?\d+))")))
        << out.front();
    const double left = -std::stod(m[1]), top = -std::stod(m[2]);
    const Box window{left, top, left + width, top + height};
    Box all;
    int drawn = 0;
    for (size_t i = 1; i + 1 < out.size(); ++i) {
      if (out[i].rfind("fillrect 0 0 20000 20000 ", 0) == 0) continue; // the view cleared
      const Drawn d = coverOf(out[i], kScreen);
      EXPECT_TRUE(d.box.inside(window)) << out[i] << "\n covers " << d.box << ", window " << window;
      all.add(d.box);
      ++drawn;
    }
    EXPECT_GT(drawn, 20);
    // Fitted, not merely shrunk: the drawing spans half the window one way.
    EXPECT_TRUE(all.x2 - all.x1 >= width / 2.0 || all.y2 - all.y1 >= height / 2.0) << all;
  }
}

TEST_P(DrawingExtents, EverythingDrawnIsOnThePageBelowTheTitleBlock) {
  const ToolRun r = render("--print");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = lines(r.out);
  ASSERT_GE(out.size(), 3u);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out.front(), m, std::regex(R"(^page (\d+) (\d+) )"))) << out.front();
  const double width = std::stod(m[1]), height = std::stod(m[2]);
  // The title centred at the baseline 100 and the summary line at 200: the
  // picture begins below the summary's line, a line of ".VnArial" 8.
  const double blockBottom = 200 + kRecordingPrinter.below(8);
  int titles = 0, drawn = 0;
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    const Drawn d = coverOf(out[i], kRecordingPrinter);
    if (d.text && d.x == std::floor(width / 2) && (d.y == 100 || d.y == 200)) {
      ++titles;
      continue;
    }
    EXPECT_TRUE(d.box.inside(Box{0, blockBottom, width, height}))
        << out[i] << "\n covers " << d.box << ", page " << width << " x " << height;
    ++drawn;
  }
  EXPECT_GE(titles, 1);
  EXPECT_GT(drawn, 20);
}

// Each view with the cases and components that reach furthest from the
// frame: member loads and node loads, the wind cases, every envelope; the
// steel areas, displaced shapes and design checks, whose labels and swayed
// nodes stand off the frame, and on the leaning frame the cantilever that a
// fit by the nodes from the origin leaves outside, in the frame view too.
INSTANTIATE_TEST_SUITE_P(
    Views, DrawingExtents,
    ::testing::Values(Row{"sample", 1, ""}, Row{"gable", 1, ""}, Row{"lean", 1, ""},
                      Row{"sample", 2, "--case 1"}, Row{"sample", 2, "--case 3"},
                      Row{"sample", 3, "--case 1"}, Row{"sample", 3, "--case 4"},
                      Row{"sample", 4, "--case 1"}, Row{"sample", 4, "--case 3"},
                      Row{"sample", 5, "--case 1"}, Row{"sample", 5, "--case 3"},
                      Row{"sample", 6, "--component N"}, Row{"sample", 6, "--component Q"},
                      Row{"sample", 6, "--component M"}, Row{"gable", 2, "--case 1"},
                      Row{"gable", 2, "--case 2"}, Row{"gable", 2, "--case 3"},
                      Row{"gable", 3, "--case 1"}, Row{"gable", 3, "--case 2"},
                      Row{"gable", 4, "--case 3"}, Row{"gable", 5, "--case 1"},
                      Row{"gable", 5, "--case 3"}, Row{"gable", 6, "--component N"},
                      Row{"gable", 6, "--component Q"}, Row{"gable", 6, "--component M"},
                      Row{"sample", 7, ""}, Row{"sample", 8, "--case 3"}, Row{"sample", 9, ""},
                      Row{"sample-wide-areas", 7, ""}, Row{"sample-sway", 8, "--case 3"},
                      Row{"gable", 8, "--case 2"}, Row{"lean", 2, "--case 1"},
                      Row{"lean", 2, "--case 2"}, Row{"lean", 3, "--case 2"},
                      Row{"lean", 5, "--case 1"}, Row{"lean", 6, "--component M"},
                      Row{"lean", 7, ""}, Row{"lean", 8, "--case 1"}, Row{"lean", 8, "--case 2"},
                      Row{"lean", 9, ""}),
    [](const ::testing::TestParamInfo<Row> &info) {
      const std::string choice = info.param.choice;
      std::string name = std::string(info.param.project) + "_view" + std::to_string(info.param.view) +
                         (choice.empty() ? "" : "_" + choice.substr(2));
      std::replace(name.begin(), name.end(), ' ', '_');
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// A label turned up a column, at its foot: the measure that zoom-to-fit and
// the print layout use takes it where it is drawn. The column runs from the
// world origin 4 units up, measured at 10 device units a unit with the origin
// at (100, 500): from (100, 500) to (100, 460), pen 1. The label "12345"
// (the recording canvas's size 10: 6 units a character, 14 a line) is
// written as the design checks write a column's foot: right-aligned on its
// baseline at (96, 504), turned by 90 degrees, so that it reads upwards and
// ends at its anchor: it covers x 96 - 14 .. 96 + 14 and y 504 .. 504 + 30,
// below the foot.
TEST(DrawingExtentsMeasure, ALabelTurnedUpAColumnHangsBelowItsAnchor) {
  using namespace zulpost;
  zul::RecordingCanvas measure, start;
  const DrawingExtent extent =
      MeasureDrawing(false, measure, start, 100, 500, 10, [](zul::Canvas &c) {
        c.pen.width = 1;
        c.line(100, 500, 100, 460);
        MarkReach(c, 100, 500);
        MarkReach(c, 100, 460);
        c.font.size = 10;
        c.font.escapement = 900;
        c.textAlign = {zul::HAlign::Right, zul::VAlign::Baseline};
        c.textOut(96, 504, "12345");
      });
  // The reach: world (0, 0) and (0, 4), kept as (X, -Y).
  EXPECT_EQ(extent.Reach.MinX, 0);
  EXPECT_EQ(extent.Reach.MaxX, 0);
  EXPECT_EQ(extent.Reach.MinY, -4);
  EXPECT_EQ(extent.Reach.MaxY, 0);
  // Beyond the scaled reach x 100 .. 100, y 460 .. 500, each with the
  // allowance of 2: the label 18 left and 10 right, half the pen above the
  // top, the label 34 below the foot.
  EXPECT_NEAR(extent.Left, 100 - 82 + 2, 1e-9);
  EXPECT_NEAR(extent.Right, 110 - 100 + 2, 1e-9);
  EXPECT_NEAR(extent.Top, 460 - 459.5 + 2, 1e-9);
  EXPECT_NEAR(extent.Bottom, 534 - 500 + 2, 1e-9);
  // Fitted to 200 x 200: (200 - 2.5 - 36) / 4 units a unit, the label's
  // lowest point on the view's lower edge.
  const std::optional<double> fitted = extent.LargestScale(200, 200);
  ASSERT_TRUE(fitted);
  EXPECT_NEAR(*fitted, 40.375, 1e-9);
  const ExtentBox box = extent.At(*fitted, 100, 500);
  EXPECT_NEAR(box.MinY, 500 - 4 * 40.375 - 2.5, 1e-9);
  EXPECT_NEAR(box.MaxY, 536, 1e-9);
}

TEST(DrawingExtentsFit, AViewThatDrawsNothingBeyondTheFrameKeepsTheFramesFit) {
  // Three 1 m spans and a load case without loads: the load view is the
  // frame alone, fitted as the frame view is: 0.8 min(1000/3, 700/1).
  zultest::TempDir dir;
  zultest::writeAll(dir.file("dam.zul"), posttest::rowProject(3, 1, "DK BIEN\r\n1,4 BIEN=111\r\n\r\n"));
  const ToolRun r = posttest::runZultool("post-render '" + dir.file("dam.zul") + "' 2 --fit 1000x700");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out).front(), "view scale=266.666666666667 left=-1200 top=-18850");
}

} // namespace
