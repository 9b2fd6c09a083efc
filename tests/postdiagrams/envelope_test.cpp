// The envelopes on the hand-made beam (its envelope file is described in
// beam_fixture.h) and on small models: the scales, the curves as worked by
// hand, the cut at the axis, the status and the largest ordinate.
#include <gtest/gtest.h>

#include <algorithm>

#include "beam_fixture.h"
#include "platform/canvas_record.h"
#include "post/diagrams/envelopes.h"

using namespace zulpost;
using beamtest::BeamProject;
using beamtest::BeamView;
using beamtest::has;

namespace {

// The envelope of `component` by the command, as the user chooses it.
void showEnvelope(BeamView &v, int component) {
  v.view().setChooserIndex(ChooserEnvelope, component);
  v.view().btnBDBClick();
}

} // namespace

// Case 1 has |M| up to 10 and |Q| up to 4 but no N at all: N takes the
// envelope's own largest |N|, 2.
//   N 0.3 x 200 / 2 = 30,  Q 0.15 x 200 / 4 = 7.5,  M 0.3 x 200 / 10 = 6
TEST(Envelope, ScalesFromLoadCaseOneAndTheEnvelopeWhereCaseOneHasNone) {
  BeamProject beam;
  BeamView v(beam);
  showEnvelope(v, 0);
  EXPECT_EQ(v.model().EnvelopeScale, (std::array<double, 3>{30, 7.5, 6}));
  EXPECT_TRUE(v.boxes.shown.empty());

  // Case 1 all zero: every component takes the envelope's largest value.
  beam.write(".vu1", "0 0 0\r\n");
  showEnvelope(v, 2);
  EXPECT_EQ(v.model().EnvelopeScale, (std::array<double, 3>{30, 6, 5}));
  // s = 5 x 20 / 50 = 2: the largest value 12 at midspan stands 24 up.
  EXPECT_TRUE(has(v.linesIn(), "line 1350,19500 1350,19476"));
}

// M at s = 6 x 20 / 50 = 2.4 pixels per unit, on n+ (above) for the beam
// drawn from left to right. Line 1 (1.2 M(m)) is on its side from station 1
// to 7: 2.88 M = 12.6, 21.6, 27, 28.8 ... pixels up (rounded 19487, 19478,
// 19473, 19471), and reaches the pinned ends from there. Line 2 (M(m) - 5)
// is on its side where it is negative: stations 0 and 1 (12 and 1.5 pixels
// down: 19512, 19501.5 rounded to the even 19502) and 7, 8. Between
// stations 1 and 2 its side values are 1.5 and -6: t = 1.5 / 7.5 = 0.2, the
// cut at x = 1275 + 0.2 x 25 = 1280 on the axis; between 6 and 7 at
// t = 0.8 from station 6: x = 1400 + 20 = 1420.
TEST(Envelope, MomentEnvelopeOfTheBeamAsWorkedByHand) {
  BeamProject beam;
  BeamView v(beam);
  showEnvelope(v, 2);
  const std::vector<std::string> expected = {
      "line 1250,19500 1275,19487", "line 1275,19487 1300,19478", "line 1300,19478 1325,19473",
      "line 1325,19473 1350,19471", "line 1350,19471 1375,19473", "line 1375,19473 1400,19478",
      "line 1400,19478 1425,19487", "line 1425,19487 1450,19500", // line 1
      "line 1275,19500 1275,19487", "line 1300,19500 1300,19478", "line 1325,19500 1325,19473",
      "line 1350,19500 1350,19471", "line 1375,19500 1375,19473", "line 1400,19500 1400,19478",
      "line 1425,19500 1425,19487",                               // its ordinates
      "line 1250,19512 1275,19502", "line 1275,19502 1280,19500", // line 2, cut at the axis
      "line 1425,19502 1420,19500", "line 1425,19502 1450,19512",
      "line 1250,19500 1250,19512", "line 1275,19500 1275,19502", "line 1425,19500 1425,19502",
      "line 1450,19500 1450,19512",
  };
  EXPECT_EQ(v.linesIn(), expected);
  // The element's number, not its index.
  EXPECT_EQ(v.view().statusText(),
            "Giá trị biểu đồ bao mômen lớn nhất =              12.000 - tại phần tử 7");
  EXPECT_EQ(v.model().SlotOrderFlags[1], 0);

  // A zoom redraws with the same scales and reads no file.
  beam.remove(".vu1");
  v.view().ZoomOutClick();
  EXPECT_EQ(v.linesIn().size(), expected.size());
}

TEST(Envelope, FactorBDBTwoDoublesTheCurvesAndKeepsTheCuts) {
  BeamProject beam;
  beam.settings("[Heso]\r\nBDB=2\r\n");
  BeamView v(beam);
  showEnvelope(v, 2);
  EXPECT_EQ(v.model().EnvelopeScale[2], 6); // the scale itself is not the factor's
  const std::vector<std::string> lines = v.linesIn();
  EXPECT_TRUE(has(lines, "line 1350,19500 1350,19442")); // 57.6 up
  EXPECT_TRUE(has(lines, "line 1275,19503 1280,19500")); // 3 down, cut where it was
  EXPECT_TRUE(has(lines, "line 1425,19503 1420,19500"));
}

// Q at s = 7.5 x 20 / 50 = 3: line 1 (5 - m) is 0 at station 5 and drawn
// down to it from station 4 (3 pixels up); line 2 (3 - m) is 0 at station 3.
TEST(Envelope, ShearCurvesEndAtAStationThatIsExactlyZero) {
  BeamProject beam;
  BeamView v(beam);
  showEnvelope(v, 1);
  const std::vector<std::string> lines = v.linesIn();
  EXPECT_TRUE(has(lines, "line 1350,19497 1375,19500"));
  EXPECT_TRUE(has(lines, "line 1325,19500 1350,19503"));
  EXPECT_EQ(v.view().statusText(),
            "Giá trị biểu đồ bao lực cắt lớn nhất =               5.000 - tại phần tử 7");
}

// An inclined element pinned at both ends: its moment envelope is 0 at the
// nodes and 1 between. Both end intervals are drawn from the node, eight
// segments and the seven ordinates that are not 0.
TEST(Envelope, PinnedEndsOfAnInclinedElementAreReached) {
  ResultModel m;
  KieuThanh &e = m.ElementTable.append();
  e.Number = 5;
  e.X2 = 8; // (0, 0) to (8, 6): view (1250, 19500) to (1410, 19380), case 3
  e.Y2 = 6;
  for (int s = 1; s <= 7; ++s) e.Envelope1[static_cast<size_t>(3 * s + 2)] = 1;
  m.ElementCount = 1;
  m.SlotOrderFlags.resize(1);
  m.DrawScale = 20;
  zul::RecordingCanvas c;
  ViewerSettings settings;
  ViewContext ctx(m, settings);
  DrawEnvelopeDiagram(c, ctx, ComponentM, 25); // s = 10: n+ = (-0.6, -0.8) x 10
  const std::vector<std::string> lines = c.figures();
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines.front(), "line 1250,19500 1264,19477"); // node 1 to O(1) = (1270 - 6, 19485 - 8)
  EXPECT_EQ(lines[7], "line 1384,19387 1410,19380");      // O(7) = (1390 - 6, 19395 - 8) to node 2
  EXPECT_EQ(ctx.Status, "Giá trị biểu đồ bao mômen lớn nhất =               1.000 - tại phần tử 5");
}

TEST(Envelope, LargestOrdinateNamesTheFirstElementAmongEqualsAndStartsAfreshEachTime) {
  ResultModel m;
  for (int i = 0; i < 3; ++i) m.ElementTable.append().Number = 21 + i;
  m.ElementCount = 3;
  m.ElementTable[2].Envelope2[3 * 3 + 2] = -7; // index 2, station 3 of the smallest line
  m.ElementTable[3].Envelope1[2] = 7;          // index 3, station 0, as large
  m.ElementTable[3].Envelope1[3 * 8 + 1] = 9;  // Q elsewhere
  EXPECT_EQ(MaxEnvelopeValue(m, 2), 7);
  EXPECT_EQ(m.EnvelopeMaxElement[2], 22);
  EXPECT_EQ(MaxEnvelopeValue(m, 1), 9);
  EXPECT_EQ(m.EnvelopeMaxElement[1], 23);
  for (KieuThanh &e : m.ElementTable) {
    e.Envelope1.fill(0);
    e.Envelope2.fill(0);
  }
  EXPECT_EQ(MaxEnvelopeValue(m, 2), 0);
  EXPECT_EQ(m.EnvelopeMaxElement[2], 0); // not the 22 of the search before
}

TEST(Envelope, MissingOrUnreadableCaseOneFile) {
  BeamProject beam;
  BeamView v(beam);
  showEnvelope(v, 2);
  ASSERT_EQ(v.model().EnvelopeScale, (std::array<double, 3>{30, 7.5, 6}));

  // Unreadable: the error box once. The scales come from what the file
  // kept: nothing of the beam, so the envelope's own largest values stand in
  // (N 2: 0.3 200 / 2 = 30; Q 5: 0.15 200 / 5 = 6; M 12: 0.3 200 / 12 = 5).
  // The envelope is drawn, and the next redraw draws it again and says nothing.
  beam.write(".vu1", "0 0 x1\r\n");
  showEnvelope(v, 2);
  ASSERT_EQ(v.boxes.shown.size(), 1u);
  EXPECT_EQ(v.boxes.shown[0].kind, zul::BoxKind::Error);
  EXPECT_NE(v.boxes.shown[0].text.find("'x1'"), std::string::npos);
  EXPECT_EQ(v.view().statusText(), v.boxes.shown[0].text);
  EXPECT_EQ(v.model().EnvelopeScale, (std::array<double, 3>{30, 6, 5}));
  EXPECT_EQ(v.linesIn().size(), 23u);
  v.view().ZoomOutClick();
  EXPECT_EQ(v.linesIn().size(), 23u);
  EXPECT_EQ(v.boxes.shown.size(), 1u);

  // Missing: the command's own message, nothing drawn.
  beam.remove(".vu1");
  showEnvelope(v, 2);
  ASSERT_EQ(v.boxes.shown.size(), 2u);
  EXPECT_EQ(v.boxes.shown[1].text,
            "Không có tập tin ứng suất!. Biểu đồ bao nội lực sẽ không thể hiện đúng.");
  EXPECT_TRUE(v.linesIn().empty());
}
