// The envelope detail of the hand-made beam's envelope (beam_fixture.h):
// the 54 labels of the stored values, the two curves on the form and on
// paper with their cuts at the axis, and the printed table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas_record.h"
#include "post/detail/envelope_detail.h"

using namespace zulpost;

namespace {

// The beam's envelope lines as the file stores them (station 0 negated):
// line 1 N 2, Q 5 - m, M 1.2 M(m); line 2 N -1, Q 3 - m, M M(m) - 5.
ResultModel beamWithEnvelope() {
  ResultModel m;
  KieuThanh &e = m.ElementTable.append();
  e.Number = 7;
  e.Envelope1 = {-2, -5, 0, 2, 4, 5.25, 2, 3, 9, 2, 2, 11.25, 2, 1, 12,
                 2, 0, 11.25, 2, -1, 9, 2, -2, 5.25, 2, -3, 0};
  e.Envelope2 = {1, -3, 5, -1, 2, -0.625, -1, 1, 2.5, -1, 0, 4.375, -1, -1, 5,
                 -1, -2, 4.375, -1, -3, 2.5, -1, -4, -0.625, -1, -5, -5};
  m.ElementCount = 1;
  m.SlotOrderFlags.resize(1);
  return m;
}

// Every end of every line lies from `low` to `high`: in y on the form, in x
// on paper.
void expectLinesWithin(const zul::RecordingCanvas &c, bool paper, int low, int high) {
  for (const zul::CanvasOp *op : c.ofKind(zul::CanvasOp::Kind::Line))
    for (const zul::Point &p : op->points) {
      EXPECT_GE(paper ? p.x : p.y, low) << op->str();
      EXPECT_LE(paper ? p.x : p.y, high) << op->str();
    }
}

std::vector<std::string> linesIn(const zul::RecordingCanvas &c, zul::Colour colour) {
  std::vector<std::string> out;
  for (const zul::CanvasOp *op : c.ofKind(zul::CanvasOp::Kind::Line))
    if (op->pen.colour == colour) out.push_back(op->str());
  return out;
}

} // namespace

// Every label gets the stored value, station 0 as stored (not negated), the
// smallest from line 2, the largest from line 1, whatever the component
// drawn.
TEST(EnvelopeDetail, FillsAllFiftyFourLabelsWithTheStoredValues) {
  const ResultModel m = beamWithEnvelope();
  zul::RecordingCanvas c;
  DetailFormModel form;
  DrawEnvelopeDetail(c, m, 1, 0, 4, form);
  EXPECT_EQ(form.labels().size(), 54u);
  const std::pair<const char *, const char *> expected[] = {
      {"LD08N", "1"},    {"LD08L", "-2"},   {"LC08N", "-3"},   {"LC08L", "-5"},
      {"MM08N", "5"},    {"MM08L", "0"},    {"LD48N", "-1"},   {"LD48L", "2"},
      {"LC18N", "2"},    {"LC18L", "4"},    {"MM18N", "-0.625"}, {"MM18L", "5.25"},
      {"MM48N", "5"},    {"MM48L", "12"},   {"LC88N", "-5"},   {"LC88L", "-3"},
      {"MM88N", "-5"},   {"MM88L", "0"},
  };
  for (const auto &[name, text] : expected) EXPECT_EQ(form.label(name), text) << name;
}

// Curves of M with k = 4 on the form. Curve 1 (u1 = 0, 5.25, 9, 11.25, 12,
// ...): everything above the axis, 0 at both ends, so no closing lines.
// Curve 2 (u2 = -5, -0.625, 2.5, ... -0.625, -5; side values -4 u2 = 20, 2.5,
// -10, ...): closing lines at both ends, cut at the axis between stations 1
// and 2 (t = 2.5 / 12.5 = 0.2, x = 47.25) and between 6 and 7 (t = 0.8,
// x = 267.75), ordinates at stations 1 and 7 only.
TEST(EnvelopeDetail, CurvesOfTheLargestAboveAndTheSmallestBelowCutAtTheAxis) {
  const ResultModel m = beamWithEnvelope();
  zul::RecordingCanvas c;
  DetailFormModel form;
  DrawEnvelopeDetail(c, m, 1, 2, 4, form);
  EXPECT_EQ(linesIn(c, 0xFF0000),
            (std::vector<std::string>{
                "line 0,75 39,54", "line 39,54 79,39", "line 79,39 118,30", "line 118,30 158,27",
                "line 158,27 197,30", "line 197,30 236,39", "line 236,39 276,54",
                "line 276,54 315,75", "line 39,54 39,75", "line 79,39 79,75", "line 118,30 118,75",
                "line 158,27 158,75", "line 197,30 197,75", "line 236,39 236,75",
                "line 276,54 276,75"}));
  EXPECT_EQ(linesIn(c, 0x008000),
            (std::vector<std::string>{"line 0,75 0,95", "line 0,95 39,78", "line 39,78 47,75",
                                      "line 276,78 268,75", "line 276,78 315,95",
                                      "line 315,95 315,75", "line 39,78 39,75",
                                      "line 276,78 276,75"}));
}

// On paper the axis first, then both curves in black of the given width, the
// positive side to the left; the cut of curve 2 between stations 1 and 2 lies
// on the axis at y 2350 - 0.2 x 150.
TEST(EnvelopeDetail, PrintedCurvesStandUprightInBlack) {
  const ResultModel m = beamWithEnvelope();
  zul::RecordingCanvas paper(true);
  PrintEnvelopeDetail(paper, m, 1, 2, 10, 3);
  const std::vector<std::string> lines = paper.figures(zul::CanvasOp::Kind::Line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "line 1000,2500 1000,1300");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "line 1006,2350 1000,2320"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "line 880,1900 1000,1900"), lines.end());
  for (const zul::CanvasOp *op : paper.ofKind(zul::CanvasOp::Kind::Line)) {
    EXPECT_EQ(op->pen.colour, 0u);
    EXPECT_EQ(op->pen.width, 3);
  }
}

// A factor whose curves would leave their area (the main view zoomed in, a
// long member fitted to a wide window) is brought down so that the farther
// curve just reaches the edge, both curves by the same ratio; the table keeps
// the values.
//   The beam (M): on the form k = 10 would put curve 1's 12 at 120 above the
// axis (room 75): k becomes 6.25, the peak reaches y 0 and curve 2's -5 at
// the ends lies 31.25 below. On paper k = 30 would put it 360 left of the
// axis (room 250, the printed force diagrams' largest ordinate): k becomes
// 250 / 12, curve 2's ends lie 104.17 right of it.
//   The smallest values can be the farther curve: a hogging member whose M
// reaches only 3 on the positive side (stations 1 to 7, 0 at the ends) and
// -8 on the negative side all along (station 0 stored as 8). On the form
// k = 10 would put curve 2 80 below the axis (room 55): k becomes 6.875,
// curve 2 runs at y 75 + 55 = 130 and curve 1 at 75 - 20.625 = 54.375. On
// paper k = 40 would put it 320 right of the axis (room 250): k becomes
// 31.25, curve 2 at x 1250 and curve 1 at 1000 - 93.75 = 906.25.
TEST(EnvelopeDetail, CurvesThatWouldLeaveTheirAreaAreBroughtInside) {
  ResultModel hogging = beamWithEnvelope();
  KieuThanh &e = hogging.ElementTable[1];
  e.Envelope1 = {};
  e.Envelope2 = {};
  for (int station = 0; station < 9; ++station) {
    const size_t moment = static_cast<size_t>(3 * station + 2);
    e.Envelope1[moment] = station == 0 || station == 8 ? 0 : 3;
    e.Envelope2[moment] = station == 0 ? 8 : -8;
  }
  struct Case {
    const char *name;
    ResultModel model;
    double formFactor;
    std::vector<std::string> formLines; // among the lines drawn
    const char *peakLabel;              // MM48L
    double paperFactor;
    std::vector<std::string> paperLines;
  } cases[] = {
      {"the largest decide", beamWithEnvelope(), 10, {"line 158,0 158,75", "line 0,75 0,106"}, "12", 30,
       {"line 750,1900 1000,1900", "line 1000,2500 1104,2500"}},
      {"the smallest decide", hogging, 10, {"line 0,75 0,130", "line 315,130 315,75", "line 39,54 39,75"}, "3",
       40, {"line 1000,2500 1250,2500", "line 906,2350 1000,2350"}},
  };
  for (const Case &k : cases) {
    zul::RecordingCanvas c;
    DetailFormModel form;
    DrawEnvelopeDetail(c, k.model, 1, 2, k.formFactor, form);
    const std::vector<std::string> screen = c.figures(zul::CanvasOp::Kind::Line);
    for (const std::string &l : k.formLines)
      EXPECT_NE(std::find(screen.begin(), screen.end(), l), screen.end()) << k.name << ": " << l;
    expectLinesWithin(c, false, 0, 130);
    EXPECT_EQ(form.label("MM48L"), k.peakLabel) << k.name;

    zul::RecordingCanvas paper(true);
    PrintEnvelopeDetail(paper, k.model, 1, 2, k.paperFactor, 1);
    const std::vector<std::string> lines = paper.figures(zul::CanvasOp::Kind::Line);
    for (const std::string &l : k.paperLines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), l), lines.end()) << k.name << ": " << l;
    expectLinesWithin(paper, true, 750, 1250);
  }
}

// The printed table: two head lines, then per station M, Q and N largest and
// smallest and the station's name, in the table's form.
TEST(EnvelopeDetail, PrintedTableOfTheThreeComponents) {
  const ResultModel m = beamWithEnvelope();
  zul::RecordingCanvas paper(true);
  PrintEnvelopeDetail(paper, m, 1, 0, 10, 2);
  const std::vector<std::string> texts = paper.figures(zul::CanvasOp::Kind::Text);
  ASSERT_EQ(texts.size(), 2u + 9u * 7u);
  EXPECT_EQ(texts[0], std::string("text 1400,160 ") + kEnvelopeTableHead1);
  EXPECT_EQ(texts[1], std::string("text 1450,160 ") + kEnvelopeTableHead2);
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.begin() + 9),
            (std::vector<std::string>{"text 1500,160 0.000", "text 1500,370 5.000",
                                      "text 1500,640 -5.000", "text 1500,850 -3.000",
                                      "text 1500,1130 -2.000", "text 1500,1340 1.000",
                                      "text 1500,1580   0 L:"}));
  EXPECT_EQ(texts[2 + 4 * 7], "text 1700,160 12.000");
  EXPECT_EQ(texts[2 + 8 * 7 + 6], "text 1900,1580   1 L:");
  const zul::CanvasOp *head = paper.ofKind(zul::CanvasOp::Kind::Text)[0];
  EXPECT_EQ(head->font.name, "VnMono");
  EXPECT_EQ(head->font.escapement, 900);
  EXPECT_EQ(head->textAlign, (zul::TextAlign{zul::HAlign::Right, zul::VAlign::Bottom}));
}

// An element without envelope values, or a scale of 0: no curve, and the
// tables are still filled (0 on the form, 0.000 on paper).
TEST(EnvelopeDetail, AnEmptyEnvelopeOrAZeroScaleDrawsNoCurve) {
  ResultModel empty = beamWithEnvelope();
  empty.ElementTable[1].Envelope1 = {};
  empty.ElementTable[1].Envelope2 = {};
  zul::RecordingCanvas c, paper(true);
  DetailFormModel form;
  DrawEnvelopeDetail(c, empty, 1, 2, 4, form);
  PrintEnvelopeDetail(paper, empty, 1, 2, 10, 2);
  EXPECT_TRUE(c.figures(zul::CanvasOp::Kind::Line).empty());
  EXPECT_EQ(paper.figures(zul::CanvasOp::Kind::Line),
            std::vector<std::string>{"line 1000,2500 1000,1300"});
  EXPECT_EQ(form.label("MM48L"), "0");
  EXPECT_EQ(form.label("LD08N"), "0");
  EXPECT_EQ(paper.figures(zul::CanvasOp::Kind::Text)[2], "text 1500,160 0.000");

  const ResultModel beam = beamWithEnvelope();
  zul::RecordingCanvas zero;
  DetailFormModel zeroForm;
  DrawEnvelopeDetail(zero, beam, 1, 2, 0, zeroForm);
  EXPECT_TRUE(zero.figures(zul::CanvasOp::Kind::Line).empty());
  EXPECT_EQ(zeroForm.label("MM48L"), "12");
}
