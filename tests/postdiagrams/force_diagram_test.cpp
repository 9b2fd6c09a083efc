// The force diagrams of a load case on the hand-made beam: the moment
// parabola through zultool as worked by hand, the reversed twin, and the
// failure table.
#include <gtest/gtest.h>

#include <algorithm>

#include "beam_fixture.h"
#include "post/diagrams/force_diagrams.h"
#include "post/result_files.h"
#include "post/settings.h"

using namespace zulpost;
using beamtest::BeamProject;
using beamtest::BeamView;
using beamtest::has;

// The largest moment is 10 (station 4), so the scale is 0.02 x 200 / 10 =
// 0.4 world units per unit and k = 0.4 x 20 = 8 pixels per unit: the
// ordinates are 8 M = 0, 35, 60, 75, 80, 75, 60, 35, 0 pixels. The beam runs
// from left to right (case 8), so M lies on n+ = (0, -1), above it. The
// values follow: both ends 0 at the nodes, 10 at midspan, in the canvas's
// size 8 from the frame's numbers.
TEST(ForceDiagram, MomentParabolaOfTheBeamAtScale20AsWorkedByHand) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-render beam.zul 5 --case 1 --scale 20");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Không"), std::string::npos) << r.err;
  const std::string pen = " pen=16777215,1,solid,copy";
  const std::string font = " font=\".VnArial\",8,-,-,16777215,0 align=";
  const std::vector<std::string> expected = {
      "line 1250 19500 1250 19500" + pen, // node 1 to O(0)
      "line 1250 19500 1275 19465" + pen, // the outline
      "line 1275 19465 1300 19440" + pen,
      "line 1300 19440 1325 19425" + pen,
      "line 1325 19425 1350 19420" + pen,
      "line 1350 19420 1375 19425" + pen,
      "line 1375 19425 1400 19440" + pen,
      "line 1400 19440 1425 19465" + pen,
      "line 1425 19465 1450 19500" + pen,
      "line 1450 19500 1450 19500" + pen, // O(8) to node 2
      "line 1275 19465 1275 19500" + pen, // the ordinates of stations 1..7
      "line 1300 19440 1300 19500" + pen,
      "line 1325 19425 1325 19500" + pen,
      "line 1350 19420 1350 19500" + pen,
      "line 1375 19425 1375 19500" + pen,
      "line 1400 19440 1400 19500" + pen,
      "line 1425 19465 1425 19500" + pen,
      "text 1250 19500" + font + "left,bottom bg=transparent \"   0.000\"",
      "text 1450 19500" + font + "right,bottom bg=transparent \"   0.000\"",
      "text 1350 19500" + font + "centre,bottom bg=transparent \"  10.000\"",
      "status \"Giá trị biểu đồ bao mômen lớn nhất =              10.000\"",
  };
  const std::vector<std::string> lines = r.lines();
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(expected.size()), lines.end()),
            expected);
}

// The same beam with its element from node 2 to node 1 (case 7, straight
// left) and the same station values: M stays on n+, now (0, 1), below the
// beam; Q is reversed onto n- = (0, -1), so each end's shear lies on the
// other side: at the left end (node 2, u(8) = -4, 10 pixels per unit) it
// reaches down to 19540 where the forward beam's u(0) = 4 reaches up to 19460.
TEST(ForceDiagram, TheReversedTwinPutsMAndQOnTheOtherSidesWithItsFlags) {
  BeamProject forward, twin(true);
  BeamView f(forward), t(twin);
  for (BeamView *v : {&f, &t}) v->view().btnMMClick();
  EXPECT_TRUE(has(f.linesIn(), "line 1350,19420 1350,19500"));
  EXPECT_TRUE(has(t.linesIn(), "line 1350,19580 1350,19500"));
  EXPECT_EQ(t.linesIn().front(), "line 1450,19500 1450,19500"); // node 1 is now on the right
  EXPECT_EQ(f.model().SlotOrderFlags[1], 0);
  EXPECT_EQ(t.model().SlotOrderFlags[1], 0);

  for (BeamView *v : {&f, &t}) v->view().btnLCClick();
  EXPECT_TRUE(has(f.linesIn(), "line 1250,19500 1250,19460")); // node 1 to O(0)
  EXPECT_TRUE(has(t.linesIn(), "line 1250,19540 1250,19500")); // O(8) to node 2
  EXPECT_TRUE(has(t.linesIn(), "line 1450,19500 1450,19460")); // node 1 to O(0)
  EXPECT_EQ(f.model().SlotOrderFlags[1], 0);
  EXPECT_EQ(t.model().SlotOrderFlags[1], 1);
  EXPECT_EQ(t.view().statusText(), "Giá trị biểu đồ bao lực cắt lớn nhất =               4.000");
  EXPECT_DOUBLE_EQ(t.model().MaxShearForce, -4); // station 0's stored -4 is met first

  t.view().btnLDClick();
  EXPECT_EQ(t.model().SlotOrderFlags[1], 1);
  EXPECT_EQ(t.view().statusText(), "Giá trị biểu đồ lực dọc lớn nhất =               0.000");
  EXPECT_TRUE(f.boxes.shown.empty());
  EXPECT_TRUE(t.boxes.shown.empty());
}

// Each row: the moment diagram of the beam with this station-force file and
// these settings, through the command (btnMMClick), then a zoom step.
TEST(ForceDiagram, FailureTable) {
  struct Row {
    const char *name;
    const char *vu1;      // nullptr: the beam's own; "": no file
    const char *settings; // DUZURE.INI
    int boxes;            // shown by the command; the redraw after it shows none
    const char *line;     // a white line the diagram holds (nullptr: no white line at all)
    std::string status;
  };
  const std::string notANumber = FactorNotANumberText("BDMomen");
  // A file that stops its reader keeps the elements before the fault: here
  // none, so the beam's diagram lies on its axis (O(2) at station 2).
  const char *onTheAxis = "line 1300,19500 1300,19500";
  const Row rows[] = {
      // Stations 0..2 only: the file is cut short inside the beam's record.
      {"short file", "0 -4 0 0 3 4.375 0 2 7.5\r\n", "", 1, onTheAxis,
       "Bản ghi không đủ số, tệp tin bị cắt cụt"},
      {"bad token", "0.000 -4.000 0.000 0.000 3.000 abc\r\n", "", 1, onTheAxis, "Sai kiểu dữ liệu"},
      {"missing file", "", "", 1, nullptr, "Không tìm thấy tệp tin"},
      // A number beyond the reals is no number: the same as a bad token.
      {"endless value", "0.000 -4.000 1e999\r\n", "", 1, onTheAxis, "Sai kiểu dữ liệu: '1e999'"},
      {"factor -1 flips", nullptr, "[Heso]\r\nBDMomen=-1\r\n", 0, "line 1350,19580 1350,19500",
       "Giá trị biểu đồ bao mômen lớn nhất =              10.000"},
      {"factor 0.5, comma", nullptr, "[Heso]\r\nBDMomen=0,5\r\n", 0, "line 1350,19460 1350,19500",
       "Giá trị biểu đồ bao mômen lớn nhất =              10.000"},
      {"factor no number", nullptr, "[Heso]\r\nBDMomen=abc\r\n", 0, "line 1350,19420 1350,19500",
       "Giá trị biểu đồ bao mômen lớn nhất =              10.000 - " + notANumber},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    BeamProject beam;
    if (row.vu1 && !*row.vu1) beam.remove(".vu1");
    else if (row.vu1) beam.write(".vu1", row.vu1);
    beam.settings(row.settings);
    BeamView v(beam);
    v.view().btnMMClick();
    EXPECT_EQ(static_cast<int>(v.boxes.shown.size()), row.boxes);
    EXPECT_EQ(v.view().statusText().rfind(row.status, 0), 0u) << v.view().statusText();
    if (row.line) {
      EXPECT_TRUE(has(v.linesIn(), row.line));
      EXPECT_EQ(v.linesIn().size(), 17u);
    } else {
      EXPECT_TRUE(v.linesIn().empty());
    }
    if (row.boxes == 1 && row.vu1 && *row.vu1 && v.boxes.shown.size() == 1) {
      // A file that is there but cannot be read to its end: the error box,
      // once, with what the status says and what is kept.
      EXPECT_EQ(v.boxes.shown[0].kind, zul::BoxKind::Error);
      EXPECT_EQ(v.boxes.shown[0].text, v.view().statusText());
      EXPECT_NE(v.boxes.shown[0].text.find(kKeptRecordsText), std::string::npos);
      EXPECT_DOUBLE_EQ(v.model().MaxMoment, 0); // of what the file kept
    }
    v.view().ZoomInClick();
    v.view().ZoomOutClick();
    EXPECT_EQ(static_cast<int>(v.boxes.shown.size()), row.boxes);
  }
}

TEST(ForceDiagram, ColourOfTheSettingsAndNoValuesWhenTheOptionIsOff) {
  BeamProject beam;
  beam.settings("[Mau]\r\nMauMM=255\r\n[Cau hinh]\r\nGTBD=0\r\n");
  BeamView v(beam);
  v.view().btnMMClick();
  const std::vector<std::string> red = v.linesIn(255);
  EXPECT_TRUE(has(red, "line 1350,19420 1350,19500"));
  for (const zul::CanvasOp &op : v.view().picture().ops())
    if (op.kind == zul::CanvasOp::Kind::Text) {
      EXPECT_NE(op.font.name, ".VnArial");
    }
}
