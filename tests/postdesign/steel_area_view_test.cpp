// View mode 7: the label points of both layouts on the
// screen and on paper, the fonts, the largest areas and their status line,
// the print of mode 7 and a missing design-area file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "design_fixture.h"
#include "platform/canvas_record.h"
#include "platform/messages.h"
#include "post/steel_area_view.h"
#include "post/result_files.h"

using namespace zulpost;
using designtest::lines;
using designtest::linesWith;
using designtest::runTool;

TEST(SteelAreaView, LargestColumnAreaIsAnEndPairLargestBeamAreaAnyOfSixFirstSlotWinsTies) {
  struct Record {
    int kind;
    std::array<double, 6> areas;
  };
  struct Case {
    const char *name;
    std::vector<Record> records;
    int kind;
    double best;
    int slot; // what MaxColumnSteelElement or MaxBeamSteelElement holds after (starting at 9)
  } cases[] = {
      // Column candidates: Area[1] + Area[2] and Area[5] + Area[6]; the middle pair is not one.
      {"column end pairs", {{0, {1, 2, 50, 50, 4, 0.5}}, {0, {2, 2.6, 0, 0, 0, 0}}}, 0, 4.6, 2},
      {"column tie keeps the first", {{0, {3, 1, 0, 0, 0, 0}}, {0, {2, 2, 0, 0, 0, 0}}}, 0, 4, 1},
      // Beams: all six areas, Area[4] and Area[6] included.
      {"beam Area[6]", {{1, {1, 2, 3, 4, 5, 7}}, {1, {6.5, 0, 0, 0, 0, 0}}}, 1, 7, 1},
      {"beam Area[4]", {{1, {1, 2, 3, 8, 5, 7}}}, 1, 8, 1},
      {"beam tie keeps the first", {{0, {99, 99, 0, 0, 0, 0}}, {1, {5, 0, 0, 0, 0, 0}}, {1, {0, 5, 0, 0, 0, 0}}},
       1, 5, 2},
      // Nothing positive: 0, and the slot from before stays.
      {"no column", {{1, {5, 5, 5, 5, 5, 5}}}, 0, 0, 9},
      {"negative areas", {{1, {-5, -1, 0, 0, 0, 0}}}, 1, 0, 9},
      {"another kind", {{2, {5, 5, 5, 5, 5, 5}}}, 2, 0, 9},
  };
  for (const Case &c : cases) {
    ResultModel m;
    m.ElementCount = static_cast<int>(c.records.size());
    m.ElementTable.resize(m.ElementCount);
    SizeResultTables(m);
    for (int i = 1; i <= m.ElementCount; ++i) {
      m.SteelAreaTable[i].Kind = c.records[static_cast<size_t>(i - 1)].kind;
      for (int a = 1; a <= 6; ++a) m.SteelAreaTable[i].Area[a] = c.records[static_cast<size_t>(i - 1)].areas[static_cast<size_t>(a - 1)];
    }
    m.MaxColumnSteelElement = m.MaxBeamSteelElement = 9;
    EXPECT_EQ(MaxSteelArea(m, c.kind), c.best) << c.name;
    EXPECT_EQ(c.kind == 0 ? m.MaxColumnSteelElement : m.MaxBeamSteelElement, c.slot) << c.name;
    if (c.kind == 2) {
      EXPECT_EQ(m.MaxColumnSteelElement, 9);
      EXPECT_EQ(m.MaxBeamSteelElement, 9);
    }
  }
}

TEST(SteelAreaView, SummaryNamesElementNumbersAndNoElementForAKindWithoutAPositiveArea) {
  ResultModel m;
  m.ElementCount = 2;
  m.ElementTable.resize(2);
  SizeResultTables(m);
  m.ElementTable[1].Number = 11;
  m.ElementTable[2].Number = 12;
  m.SteelAreaTable[1].Kind = 1;
  m.SteelAreaTable[1].Area[3] = 2.5;
  m.SteelAreaTable[2].Kind = 0;
  m.SteelAreaTable[2].Area[5] = 1;
  m.SteelAreaTable[2].Area[6] = 3; // the node-2 pair: 1 + 3 = 4
  EXPECT_EQ(SteelSummaryText(m), "Diện tích thép cột lớn nhất:     4.00 (12) -  Diện tích thép dầm "
                                 "lớn nhất:     2.50 (11)");
  // The file read again without a column area: slot 2 stays in the global
  // from the computation before, but no element carries a largest area 0.
  m.SteelAreaTable[2].Area[5] = m.SteelAreaTable[2].Area[6] = 0;
  EXPECT_EQ(SteelSummaryText(m), "Diện tích thép cột lớn nhất:     0.00 (0) -  Diện tích thép dầm "
                                 "lớn nhất:     2.50 (11)");
  EXPECT_EQ(m.MaxColumnSteelElement, 2);
}

TEST(SteelAreaView, SlopingColumnVerticalTrussLineSlopingTrussLineAndAPointElement) {
  zultest::TempDir dir;
  const std::string file = dir.file("p.sdt");
  zultest::writeAll(file,
                    "1 0 1 2 3 4 5 6\r\n2 2 1 2 3 4 5 6\r\n3 1 1 2 3 4 5 6\r\n4 2 -1.2 -0.8 1 2.5 1.9 1\r\n");
  ResultModel m;
  m.ElementCount = 4;
  m.ElementTable.resize(4);
  SizeResultTables(m);
  auto place = [&m](int i, double x1, double y1, double x2, double y2) {
    m.ElementTable[i].X1 = x1;
    m.ElementTable[i].Y1 = y1;
    m.ElementTable[i].X2 = x2;
    m.ElementTable[i].Y2 = y2;
  };
  place(1, 0, 0, 3, 4); // case C, a column: all X from node 1's vertical
  place(2, 0, 0, 3, 4); // case C, kind 2: nothing
  place(3, 2, 2, 2, 2); // both ends on one point: nothing
  place(4, 5, 0, 5, 2); // case E, kind 2: the column layout with its six numbers
  const ViewerSettings settings;
  ViewContext ctx{m, settings, {-1, -1, -1, -1, -1, -1}, std::nullopt};
  zul::RecordingCanvas c;
  EXPECT_FALSE(DrawSteelAreas(c, ctx, file));
  // At the scale 20: element 1 from (1250, 19500) to (1310, 19420), ym 19460;
  // element 4 from (1350, 19500) to (1350, 19460), ym 19480. Each point + 10.
  EXPECT_EQ(c.figures(), (std::vector<std::string>{
                             "text 1215,19510 1",    // Area[1] x1 - 45, y1
                             "text 1215,19390 3",    // Area[5] x1 - 45, y2 - 40
                             "text 1265,19510 4",    // Area[2] x1 + 5, y1
                             "text 1265,19390 6",    // Area[6] x1 + 5, y2 - 40
                             "text 1220,19475 2",    // Area[3] x1 - 40, ym + 5
                             "text 1265,19475 5",    // Area[4] x1 + 5, ym + 5
                             "text 1315,19470 -1.2", // E: Area[1] x1 - 45, y1 - 40
                             "text 1315,19470 1",    // Area[5] x1 - 45, y2
                             "text 1365,19470 2.5",  // Area[2] x1 + 5, y1 - 40
                             "text 1365,19470 1",    // Area[6] x1 + 5, y2
                             "text 1320,19495 -0.8", // Area[3] x1 - 40, ym + 5
                             "text 1365,19495 1.9",  // Area[4] x1 + 5, ym + 5
                         }));
  for (const zul::CanvasOp &op : c.ops()) {
    EXPECT_EQ(op.font.name, "CD Sans Serif");
    EXPECT_EQ(op.font.size, 8);
    EXPECT_FALSE(op.font.bold);
    EXPECT_EQ(op.font.escapement, 0);
    EXPECT_EQ(op.font.colour, static_cast<zul::Colour>(kMagenta));
    EXPECT_EQ(op.textBackground, zul::TextBackground::Transparent);
  }
  // Every redraw reads the file again: a rewritten file is taken up.
  zultest::writeAll(file, "1 0 0 0 0 0 0 0\r\n");
  c.clear();
  EXPECT_FALSE(DrawSteelAreas(c, ctx, file));
  EXPECT_TRUE(c.ops().empty());
}

// ------------------------------------------------------------ the layout tables

namespace {

// The label points of the layouts, typed in from the layout tables as they
// stand: per area 1..6 the offset from its anchor. Column layout: every X
// from x1, Y from y1, ym, y2. Beam layout: Area[1] and [2] from (x1, y1),
// [3] and [4] from (xm, ym), [5] and [6] from (x2, y2); `area4Off` is
// Area[4]'s point while element numbers are not shown.
struct Offset {
  int dx, dy;
};
struct Layout {
  Offset area[6];
  Offset area4Off;
};

// Column layout. "Common": cases A, C and D on both devices, F on the screen.
const Layout kColumnCommon{{{-45, 0}, {5, 0}, {-40, 5}, {5, 5}, {-45, -40}, {5, -40}}, {5, 5}};
const Layout kColumnB{{{-55, 0}, {5, 0}, {-40, 5}, {5, 5}, {-45, -25}, {5, -40}}, {5, 5}};
const Layout kColumnEScreen{{{-45, -40}, {5, -40}, {-40, 5}, {5, 5}, {-45, 0}, {5, 0}}, {5, 5}};
const Layout kColumnEPrinter{{{-45, -60}, {5, -60}, {-40, 5}, {5, 5}, {-45, 80}, {5, 80}}, {5, 5}};
const Layout kColumnFPrinter{{{-45, 80}, {5, 80}, {-40, 5}, {5, 5}, {-45, -60}, {5, -60}}, {5, 5}};

// Beam layout on the paint box, cases A, B, C, D, G, H.
const Layout kBeamScreen[6] = {
    {{{0, -40}, {-45, 10}, {-25, -25}, {-40, 15}, {10, 0}, {-45, 0}}, {-40, 0}},
    {{{-55, 0}, {20, 10}, {-25, -25}, {-15, 15}, {-45, -40}, {-45, 0}}, {-15, 0}},
    {{{-45, -25}, {20, 10}, {-25, -25}, {-15, 15}, {-55, 0}, {-45, 0}}, {-15, 0}},
    {{{10, 0}, {20, 10}, {-55, -25}, {-40, 15}, {0, -40}, {-45, 0}}, {-40, 0}},
    {{{-45, -25}, {-45, 0}, {-25, -25}, {-15, 15}, {20, -25}, {20, 0}}, {-15, 0}},
    {{{20, -25}, {20, 0}, {-25, -25}, {-15, 15}, {-45, -25}, {-45, 0}}, {-15, 0}},
};
// Beam layout on the printer, cases A, B, C, D, G, H.
const Layout kBeamPrinter[6] = {
    {{{-20, -100}, {-45, 10}, {-25, -25}, {-40, 15}, {60, 20}, {-45, 0}}, {-40, 0}},
    {{{-80, -20}, {20, 10}, {-25, -45}, {-15, 25}, {-45, -60}, {-45, 0}}, {-15, 10}},
    {{{-45, -45}, {20, 10}, {-25, -25}, {-15, 25}, {-65, 10}, {-45, 0}}, {-15, 10}},
    {{{40, 0}, {20, 10}, {-55, -25}, {-40, 15}, {10, -100}, {-45, 0}}, {-40, 0}},
    {{{-100, -45}, {-80, 0}, {-25, -25}, {-15, 25}, {60, -45}, {30, 0}}, {-15, 0}},
    {{{60, -45}, {30, 0}, {-25, -25}, {-15, 25}, {-100, -45}, {-45, 0}}, {-15, 0}},
};

// The labels of one element whose Area[a] is a, through DrawLabel (+ 10), in
// the order Area[1], [5], [2], [6], [3], [4]; device points (x1, y1), (x2, y2).
std::vector<std::string> layoutLabels(const Layout &l, bool beam, bool names, int x1, int y1, int x2,
                                      int y2) {
  const int xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
  std::vector<std::string> out;
  for (int a : {1, 5, 2, 6, 3, 4}) {
    const Offset o = a == 4 && !names ? l.area4Off : l.area[a - 1];
    const int ax = !beam || a <= 2 ? x1 : a <= 4 ? xm : x2;
    const int ay = a <= 2 ? y1 : a <= 4 ? ym : y2;
    out.push_back("text " + std::to_string(ax + o.dx + 10) + "," + std::to_string(ay + o.dy + 10) + " " +
                  std::to_string(a));
  }
  return out;
}

} // namespace

// Every row of the four layout tables: one element per orientation case, in
// world units, on the screen (scale 20: x = 1250 + 20 X, y = 19500 - 20 Y)
// and on paper (x = 500 + 100 X, y = 2500 - 100 Y), with Area[a] = a. Cases A
// to D take the column layout for kind 0 and the beam layout for kind 1, E
// and F the column layout, G and H the beam layout; with and without element
// numbers.
TEST(SteelAreaView, EveryLayoutRowOnTheScreenAndOnPaper) {
  struct Case {
    char name;
    double x1, y1, x2, y2; // world
    int kind;
    const Layout *screen, *printer;
    bool beam;
  };
  const Case cases[] = {
      {'A', 4, 0, 0, 3, 0, &kColumnCommon, &kColumnCommon, false},
      {'B', 4, 3, 0, 0, 0, &kColumnB, &kColumnB, false},
      {'C', 0, 0, 4, 3, 0, &kColumnCommon, &kColumnCommon, false},
      {'D', 0, 3, 4, 0, 0, &kColumnCommon, &kColumnCommon, false},
      {'E', 0, 0, 0, 3, 0, &kColumnEScreen, &kColumnEPrinter, false},
      {'F', 0, 3, 0, 0, 0, &kColumnCommon, &kColumnFPrinter, false},
      {'A', 4, 0, 0, 3, 1, &kBeamScreen[0], &kBeamPrinter[0], true},
      {'B', 4, 3, 0, 0, 1, &kBeamScreen[1], &kBeamPrinter[1], true},
      {'C', 0, 0, 4, 3, 1, &kBeamScreen[2], &kBeamPrinter[2], true},
      {'D', 0, 3, 4, 0, 1, &kBeamScreen[3], &kBeamPrinter[3], true},
      {'G', 4, 0, 0, 0, 1, &kBeamScreen[4], &kBeamPrinter[4], true},
      {'H', 0, 0, 4, 0, 1, &kBeamScreen[5], &kBeamPrinter[5], true},
  };
  const PrintMapping paperMap{3000, 100, 100, 500, 500};
  for (const Case &k : cases)
    for (bool names : {true, false}) {
      ResultModel m;
      m.ElementCount = 1;
      m.ElementTable.resize(1);
      SizeResultTables(m);
      m.DrawScale = 20;
      KieuThanh &e = m.ElementTable[1];
      e.X1 = k.x1;
      e.Y1 = k.y1;
      e.X2 = k.x2;
      e.Y2 = k.y2;
      m.SteelAreaTable[1].Kind = k.kind;
      for (int a = 1; a <= 6; ++a) m.SteelAreaTable[1].Area[a] = a;
      ViewerSettings settings;
      settings.ShowElementNumbers = names;
      ViewContext ctx{m, settings};
      const std::string what = std::string("case ") + k.name + (k.beam ? " beam" : " column") +
                               (names ? "" : ", no element numbers");

      zul::RecordingCanvas screen;
      DrawSteelLabels(screen, ctx);
      auto sx = [](double x) { return static_cast<int>(1250 + 20 * x); };
      auto sy = [](double y) { return static_cast<int>(19500 - 20 * y); };
      EXPECT_EQ(screen.figures(), layoutLabels(*k.screen, k.beam, names, sx(k.x1), sy(k.y1), sx(k.x2), sy(k.y2)))
          << what << " on the screen";

      zul::RecordingCanvas paper(true);
      DrawSteelLabels(paper, ctx, paperMap);
      auto px = [](double x) { return static_cast<int>(500 + 100 * x); };
      auto py = [](double y) { return static_cast<int>(2500 - 100 * y); };
      EXPECT_EQ(paper.figures(), layoutLabels(*k.printer, k.beam, names, px(k.x1), py(k.y1), px(k.x2), py(k.y2)))
          << what << " on paper";
    }
}

// ------------------------------------------------------------ the sample through zultool

namespace {

// The label lines of the sample's view 7 at the scale 20, worked by hand.
// Nodes 1 (1250, 19500), 2 (1250, 19428), 3 (1370, 19428), 4 (1370, 19500).
// Columns 1 (1 -> 2) and 3 (4 -> 3) are case E, the beam 2 -> 3 case H; a
// label stands at its point + 10, in the order Area[1], [5], [2], [6], [3], [4].
std::string label(int x, int y, int colour, const std::string &text) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " font=\"CD Sans Serif\",8,-,-," +
         std::to_string(colour) + ",0 align=centre,baseline bg=transparent \"" + text + "\"";
}
constexpr int kColumnColour = 16711935, kBeamColour = 65535;

std::vector<std::string> sampleLabels(bool elementNames) {
  return {
      // Column 1: 3.08 at both pairs' node 1, 2.26 in the middle, 4.02 at node 2.
      label(1215, 19470, kColumnColour, "3.08"), // x1 - 45, y1 - 40
      label(1215, 19438, kColumnColour, "4.02"), // x1 - 45, y2
      label(1265, 19470, kColumnColour, "3.08"), // x1 + 5, y1 - 40
      label(1265, 19438, kColumnColour, "4.02"), // x1 + 5, y2
      label(1220, 19479, kColumnColour, "2.26"), // x1 - 40, ym + 5
      label(1265, 19479, kColumnColour, "2.26"), // x1 + 5, ym + 5
      // Beam 2 (xm 1310, ym 19428): 4.02 and 2.26 at the ends, 2.26 and 7.63 mid-span.
      label(1280, 19413, kBeamColour, "4.02"), // x1 + 20, y1 - 25
      label(1335, 19413, kBeamColour, "4.02"), // x2 - 45, y2 - 25
      label(1280, 19438, kBeamColour, "2.26"), // x1 + 20, y1
      label(1335, 19438, kBeamColour, "2.26"), // x2 - 45, y2
      label(1295, 19413, kBeamColour, "2.26"), // xm - 25, ym - 25
      elementNames ? label(1305, 19453, kBeamColour, "7.63")  // xm - 15, ym + 15
                   : label(1305, 19438, kBeamColour, "7.63"), // xm - 15, ym
      // Column 3, as column 1: 3.08 at node 1 (the bottom), 4.02 at node 2.
      label(1335, 19470, kColumnColour, "3.08"),
      label(1335, 19438, kColumnColour, "4.02"),
      label(1385, 19470, kColumnColour, "3.08"),
      label(1385, 19438, kColumnColour, "4.02"),
      label(1340, 19479, kColumnColour, "2.26"),
      label(1385, 19479, kColumnColour, "2.26"),
  };
}

const char *const kSampleStatus =
    "status \"Diện tích thép cột lớn nhất:     8.04 (1) -  Diện tích thép dầm lớn nhất:     7.63 (2)\"";

} // namespace

TEST(SteelAreaView, SampleAtScale20LabelsOverTheFrameAsWorkedByHand) {
  posttest::SampleCopy s;
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 7 --scale 20");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(linesWith(r.out, "CD Sans Serif"), sampleLabels(true));
  // Column pairs 3.08 + 3.08 and 4.02 + 4.02 of slot 1 (slot 3 only equals
  // it); the beam's largest is 7.63, below mid-span.
  EXPECT_EQ(lines(r.out).back(), kSampleStatus);
  // The rest is the frame view's drawing.
  const auto frame = runTool("post-render", designtest::sampleArg(s) + " 1 --scale 20");
  std::vector<std::string> rest = designtest::linesWithout(r.out, "CD Sans Serif");
  std::vector<std::string> frameLines = lines(frame.out);
  rest.pop_back();
  frameLines.pop_back();
  EXPECT_EQ(rest, frameLines);

  // Element numbers off: the beam's Area[4] at ym; column areas off: the beam alone.
  const auto noNames = runTool("post-render", designtest::sampleArg(s) + " 7 --scale 20",
                               "[Cau hinh]\r\nHien ten thanh=0\r\n");
  EXPECT_EQ(linesWith(noNames.out, "CD Sans Serif"), sampleLabels(false));
  const auto beamsOnly = runTool("post-render", designtest::sampleArg(s) + " 7 --scale 20",
                                 "[Cau hinh]\r\nHien thep cot=0\r\n[Mau]\r\nMauThepDam=255\r\n");
  std::vector<std::string> beam;
  for (const std::string &l : sampleLabels(true)) {
    if (l.find(",65535,") == std::string::npos) continue;
    beam.push_back(l);
    beam.back().replace(beam.back().find(",65535,"), 7, ",255,");
  }
  EXPECT_EQ(linesWith(beamsOnly.out, "CD Sans Serif"), beam);
}

TEST(SteelAreaView, ZeroAreasAreNotWrittenAndKindsDoNotMatterOnUprightElements) {
  posttest::SampleCopy s;
  // The beam with only fields 3 (Area[1]) and 7 (Area[4]); column 1 a
  // truss-member line, written in the column layout all the same; column 3
  // all zeros.
  s.write(".sdt", "1 2 3.08 0 0 0 0 0\r\n2 1 6.28 0 0 0 4.91 0\r\n3 0 0 0 0 0 0 0\r\n");
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 7 --scale 20");
  EXPECT_EQ(linesWith(r.out, "CD Sans Serif"),
            (std::vector<std::string>{label(1215, 19470, kColumnColour, "3.08"),
                                      label(1280, 19413, kBeamColour, "6.28"),
                                      label(1305, 19453, kBeamColour, "4.91")}));
  // A truss-member line counts for neither largest area.
  EXPECT_EQ(lines(r.out).back(),
            "status \"Diện tích thép cột lớn nhất:     0.00 (0) -  Diện tích thép dầm lớn nhất:     6.28 (2)\"");
}

TEST(SteelAreaView, MissingFileGivesTheMessageTheFrameAndNoStatus) {
  posttest::SampleCopy s;
  s.remove(".sdt");
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 7 --scale 20");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(linesWith(r.err, "diện tích thép"),
            (std::vector<std::string>{
                "Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ không thể hiện đúng."}));
  const auto frame = runTool("post-render", designtest::sampleArg(s) + " 1 --scale 20");
  EXPECT_EQ(r.out, frame.out);
  EXPECT_EQ(lines(r.out).back(), "status \"\"");

  const auto print = runTool("post-render", designtest::sampleArg(s) + " 7 --print");
  EXPECT_EQ(print.status, 0);
  EXPECT_EQ(lines(print.out).front(), "page none");
  EXPECT_EQ(linesWith(print.err, "diện tích thép"),
            (std::vector<std::string>{"Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ "
                                      "không thể hiện đúng.",
                                      "Không có tập tin diện tích thép!."}));
}

TEST(SteelAreaView, AShortLineIsSaidOnceByTheButtonAndOnceByThePrintWhichDrawsTheLinesBefore) {
  posttest::SampleCopy s;
  s.write(".sdt", "1 0 3.08 2.26 4.02 3.08 2.26 4.02\r\n2 1 6.28\r\n3 0 4.02 2.26 3.08 4.02 2.26 3.08\r\n");
  const std::string message =
      "Dòng không đủ 8 số (tệp " + s.file(".sdt") + ", dòng 2)" + kKeptRecordsText;
  const auto view = runTool("post-render", designtest::sampleArg(s) + " 7 --scale 20");
  EXPECT_EQ(linesWith(view.err, "Dòng không đủ"), (std::vector<std::string>{message}));
  const std::vector<std::string> all = sampleLabels(true);
  EXPECT_EQ(linesWith(view.out, "CD Sans Serif"), std::vector<std::string>(all.begin(), all.begin() + 6));
  const auto print = runTool("post-render", designtest::sampleArg(s) + " 7 --print");
  EXPECT_EQ(linesWith(print.err, "Dòng không đủ"), (std::vector<std::string>{message, message}));
  EXPECT_EQ(linesWith(print.out, "\".VnArial\",6,").size(), 6u);
}

// ------------------------------------------------------------ print mode 7

namespace {

struct Page {
  int width = 0, height = 0;
  double scale = 0, offx = 0, offy = 0;
};

Page pageOf(const std::string &line) {
  Page p;
  char orientation[16] = {};
  EXPECT_EQ(std::sscanf(line.c_str(), "page %d %d %15s scale=%lf offx=%lf offy=%lf", &p.width,
                        &p.height, orientation, &p.scale, &p.offx, &p.offy),
            6)
      << line;
  return p;
}

std::string paperLabel(double x, double y, int escapement, const std::string &text) {
  return "text " + std::to_string(static_cast<int>(std::nearbyint(x)) + 10) + " " +
         std::to_string(static_cast<int>(std::nearbyint(y)) + 10) + " font=\".VnArial\",6,-,-,0," +
         std::to_string(escapement) + " align=centre,baseline bg=transparent \"" + text + "\"";
}

} // namespace

TEST(SteelAreaView, PrintModeSevenTitleSummaryFrameAndLabelsAtThePaperPoints) {
  posttest::SampleCopy s;
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 7 --print");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> out = lines(r.out);
  const Page p = pageOf(out.front());
  EXPECT_EQ(out[1], "text " + std::to_string(p.width / 2) +
                        " 100 font=\".VnArialH\",16,b,-,0,0 align=centre,baseline bg=opaque \"Sơ đồ diện tích thép\"");
  EXPECT_EQ(out[2], "text " + std::to_string(p.width / 2) +
                        " 200 font=\".VnArial\",8,-,-,0,0 align=centre,baseline bg=opaque \"Diện tích thép cột "
                        "lớn nhất:     8.04 (1) -  Diện tích thép dầm lớn nhất:     7.63 (2)\"");
  // The print mapping: x = offx + scale X, y = height - scale Y - offy.
  auto px = [&p](double x) { return p.offx + p.scale * x; };
  auto py = [&p](double y) { return p.height - p.scale * y - p.offy; };
  const double c1 = px(0), c3 = px(6), bottom = py(0), top = py(3.6), ym = (bottom + top) / 2;
  const double xm = (c1 + c3) / 2;
  const std::vector<std::string> expected = {
      // Column 1, case E on paper, turned by 900.
      paperLabel(c1 - 45, bottom - 60, 900, "3.08"), paperLabel(c1 - 45, top + 80, 900, "4.02"),
      paperLabel(c1 + 5, bottom - 60, 900, "3.08"), paperLabel(c1 + 5, top + 80, 900, "4.02"),
      paperLabel(c1 - 40, ym + 5, 900, "2.26"), paperLabel(c1 + 5, ym + 5, 900, "2.26"),
      // The beam, case H on paper, upright.
      paperLabel(c1 + 60, top - 45, 0, "4.02"), paperLabel(c3 - 100, top - 45, 0, "4.02"),
      paperLabel(c1 + 30, top, 0, "2.26"), paperLabel(c3 - 45, top, 0, "2.26"),
      paperLabel(xm - 25, top - 25, 0, "2.26"), paperLabel(xm - 15, top + 25, 0, "7.63"),
      // Column 3.
      paperLabel(c3 - 45, bottom - 60, 900, "3.08"), paperLabel(c3 - 45, top + 80, 900, "4.02"),
      paperLabel(c3 + 5, bottom - 60, 900, "3.08"), paperLabel(c3 + 5, top + 80, 900, "4.02"),
      paperLabel(c3 - 40, ym + 5, 900, "2.26"), paperLabel(c3 + 5, ym + 5, 900, "2.26"),
  };
  EXPECT_EQ(linesWith(r.out, "\".VnArial\",6,"), expected);
  // The frame comes between the summary and the labels.
  std::vector<std::string> frameLines;
  for (const std::string &l : out)
    if (l.rfind("line ", 0) == 0) frameLines.push_back(l);
  ASSERT_FALSE(frameLines.empty());
  EXPECT_EQ(frameLines.front(), "line " + std::to_string(static_cast<int>(std::nearbyint(c1))) + " " +
                                    std::to_string(static_cast<int>(std::nearbyint(bottom))) + " " +
                                    std::to_string(static_cast<int>(std::nearbyint(c1))) + " " +
                                    std::to_string(static_cast<int>(std::nearbyint(top))) +
                                    " pen=0,4,solid,copy");
}

TEST(SteelAreaView, PrintedTextsOfAThirtyDegreeElementAndItsReverseAreTurnedBy300) {
  // 2 sqrt(3) long and 2 high: 30 degrees. Element 1 rises to the right
  // (case C), element 2 is its reverse (case B), element 3 falls to the right
  // (case D): -10 atan((y1 - y2) / (x1 - x2)) gives 300, 300 and -300.
  designtest::DesignProject p(
      designtest::project({"1 0 0", "2 3.46410161513775 2", "3 0 2", "4 3.46410161513775 0"},
                          {"1 1 2", "2 2 1", "3 3 4"}),
      "1 1 1 2 3 4 5 6\r\n2 1 1 2 3 4 5 6\r\n3 1 1 2 3 4 5 6\r\n");
  const auto r = runTool("post-render", p.arg() + " 7 --print");
  ASSERT_EQ(r.status, 0);
  const std::vector<std::string> texts = linesWith(r.out, "\".VnArial\",6,");
  ASSERT_EQ(texts.size(), 18u);
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_NE(texts[i].find(i < 12 ? ",0,300 align" : ",0,-300 align"), std::string::npos) << texts[i];
}
