// The one-element force diagrams of the detail forms, worked by hand on the
// fixed axes: (0, 75)-(315, 75) on the form, Z = 42.5 / m, station k at
// 39.375 k; (1000, 2500)-(1000, 1300) on paper, Z = 250 / m, station k at
// y 2500 - 150 k. Coordinates are rounded to the nearest pixel, ties to even.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/canvas_record.h"
#include "post/detail/element_diagrams.h"

using namespace zulpost;

namespace {

// One element from node 3 to node 8 whose component `c` has the values v.
struct OneElement {
  ResultModel model;
  std::vector<double> values = std::vector<double>(kStationValueCount, 0.0);
  OneElement(int c, const std::array<double, 9> &v, uint8_t flag = 0) {
    KieuThanh &e = model.ElementTable.append();
    e.Number = 5;
    e.Node1 = 3;
    e.Node2 = 8;
    model.ElementCount = 1;
    model.SlotOrderFlags.resize(1);
    model.SlotOrderFlags[1] = flag;
    for (int k = 0; k < 9; ++k) values[static_cast<size_t>(3 * k + c)] = v[static_cast<size_t>(k)];
  }
};

// The beam's moment: M(x) = 0.4 x (10 - x) at x = 1.25 k; m = 10, Z = 4.25.
const std::array<double, 9> kMoment = {0, 4.375, 7.5, 9.375, 10, 9.375, 7.5, 4.375, 0};

std::vector<std::string> linesOf(const zul::RecordingCanvas &c) {
  return c.figures(zul::CanvasOp::Kind::Line);
}
std::vector<std::string> textsOf(const zul::RecordingCanvas &c) {
  return c.figures(zul::CanvasOp::Kind::Text);
}

// The outline through `points` (node 1 first, node 2 last, the offset
// points between) and the ordinates of the seven interior points down to y
// (or x on paper) `axis`.
std::vector<std::string> outline(const std::vector<std::string> &points, int axis, bool paper) {
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < points.size(); ++i) out.push_back("line " + points[i] + " " + points[i + 1]);
  for (size_t i = 2; i + 2 < points.size(); ++i) {
    const std::string &p = points[i];
    const size_t comma = p.find(',');
    out.push_back("line " + p + " " +
                  (paper ? std::to_string(axis) + p.substr(comma)
                         : p.substr(0, comma) + "," + std::to_string(axis)));
  }
  return out;
}

} // namespace

// Flag 0: the parabola above the axis, 4.25 pixels per unit; the end texts
// 10 right of A and above, the middle one below C, the last 35 left of B
// (each then 10 right of and below its point, as DrawLabel writes).
TEST(ElementMoment, ParabolaAboveTheAxisWithItsStationLabels) {
  OneElement one(2, kMoment);
  zul::RecordingCanvas c;
  DetailFormModel form;
  DrawElementMoment(c, one.model, one.values, 2, 1, form);
  EXPECT_EQ(linesOf(c), outline({"0,75", "0,75", "39,56", "79,43", "118,35", "158,32", "197,35",
                                 "236,43", "276,56", "315,75", "315,75"},
                                75, false));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"text 20,75 0", "text 168,52 10", "text 290,95 0"}));
  const char *names[9] = {"L08", "L18", "L28", "L38", "L48", "L58", "L68", "L78", "L88"};
  const char *shown[9] = {"0", "4.375", "7.5", "9.375", "10", "9.375", "7.5", "4.375", "0"};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(form.label(names[k]), shown[k]) << names[k];
  for (const zul::CanvasOp *op : c.ofKind(zul::CanvasOp::Kind::Line)) {
    EXPECT_EQ(op->pen.colour, 0xFF0000u);
    EXPECT_EQ(op->pen.width, 1);
  }
}

// After a whole-frame drawing left the element's flag at 1 the same values
// lie below the axis (75 + 4.25 M) and the labels are unchanged. The middle
// text, 10 below C = (157.5, 117.5), would begin at y 138, below the drawing
// area (136 high): it stands on the area's lower edge, 136 - 11 = 125.
TEST(ElementMoment, FlagOneMirrorsTheCurveAndKeepsTheLabels) {
  OneElement one(2, kMoment, 1);
  zul::RecordingCanvas c;
  DetailFormModel form;
  DrawElementMoment(c, one.model, one.values, 2, 1, form);
  EXPECT_EQ(linesOf(c), outline({"0,75", "0,75", "39,94", "79,107", "118,115", "158,118",
                                 "197,115", "236,107", "276,94", "315,75", "315,75"},
                                75, false));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"text 20,75 0", "text 168,125 10", "text 290,95 0"}));
  EXPECT_EQ(form.label("L48"), "10");
  EXPECT_EQ(form.label("L18"), "4.375");
}

// Shear with flag 1: the stations stand reversed (station 8 at the node-1
// end), the labels run from station 8, and the node-1 end's text is |v(8)|.
// v = -4 (station 0 stored negated), 3, 2, 1, 0, -1, -2, -3, -6: m = 6,
// Z = 42.5 / 6; u(8) = -6 lies 42.5 below the axis, u(0) = 4 28.33 above.
TEST(ElementShear, FlagOneReversesTheStationsAndTheLabels) {
  const std::array<double, 9> q = {-4, 3, 2, 1, 0, -1, -2, -3, -6};
  OneElement forward(1, q), reversed(1, q, 1);
  zul::RecordingCanvas cf, cr;
  DetailFormModel ff, fr;
  DrawElementShearForce(cf, forward.model, forward.values, 1, 1, ff);
  DrawElementShearForce(cr, reversed.model, reversed.values, 1, 1, fr);
  EXPECT_EQ(ff.label("L08"), "4");
  EXPECT_EQ(ff.label("L88"), "6");
  EXPECT_EQ(fr.label("L08"), "6");
  EXPECT_EQ(fr.label("L18"), "3");
  EXPECT_EQ(fr.label("L88"), "4");
  // A = (0, 117.5), C = (157.5, 75), B = (315, 46.67): texts 10 right of A,
  // at C, 35 left of B, then 10 right and below; the one of A, at y 128,
  // would end below the drawing area and is raised to end on its edge.
  EXPECT_EQ(textsOf(cr), (std::vector<std::string>{"text 20,125 6", "text 168,85 0", "text 290,57 4"}));
  EXPECT_EQ(linesOf(cr).front(), "line 0,75 0,118");
  EXPECT_EQ(linesOf(cf).front(), "line 0,75 0,47");
}

// A text stands where its point puts it (10 right of and below the point, as
// DrawLabel writes, from its top left corner) unless that takes it out of
// the form's drawing area, 341 x 136: then it is moved the least that brings
// it onto the area's edge. On the recording canvas (8 points) a character is
// 5 wide and a line 11 high.
TEST(ElementDiagrams, TextsStayInsideTheDrawingArea) {
  using Drawing = void (*)(zul::Canvas &, const ResultModel &, const std::vector<double> &, int,
                           int, DetailFormModel &);
  struct Case {
    const char *what;
    Drawing draw;
    int component;
    std::array<double, 9> v;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      // The shear of the sample's beam, 7.5 (stored -7.5) to -7.5, m = 7.5:
      // A = (0, 32.5) above, B = (315, 117.5) below; B's text at (290, 128)
      // would end at 139: it ends at 136.
      {"shear, node 2 below", DrawElementShearForce, 1,
       {-7.5, 5.625, 3.75, 1.875, 0, -1.875, -3.75, -5.625, -7.5},
       {"text 20,42 7.5", "text 168,85 0", "text 290,125 7.5"}},
      // A moment of 2^-20 at node 2, 42.5 above: its text at (290, 52),
      // "9.5367E-007" of 11 characters, would end at x 345: it ends at 341.
      {"moment, wide text at node 2", DrawElementMoment, 2,
       {0, 0, 0, 0, 0, 0, 0, 0, 0.00000095367431640625},
       {"text 20,75 0", "text 168,95 0", "text 286,52 9.5367E-007"}},
      // Axial v(0) = 1 > 0: the texts below the axis at (12, 95) and (288,
      // 95); -v(8) = -123456, "-1.2346E005" of 11 characters, would end at
      // 343: at 286.
      {"axial, wide text at node 2", DrawElementAxialForce, 0,
       {1, 123456, 123456, 123456, 123456, 123456, 123456, 123456, 123456},
       {"text 12,95 1", "text 286,95 -1.2346E005"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    OneElement one(c.component, c.v);
    zul::RecordingCanvas canvas;
    DetailFormModel form;
    c.draw(canvas, one.model, one.values, c.component, 1, form);
    EXPECT_EQ(textsOf(canvas), c.texts);
  }
}

// Axial force -5 at station 0 (stored negated) and 5 elsewhere: a band 42.5
// above the axis on the form (250 left of it on paper), all on one side; the
// texts go where the band lies: above on the form, left on paper.
TEST(ElementAxial, ConstantForceDrawsABandParallelToTheAxis) {
  OneElement one(0, {-5, 5, 5, 5, 5, 5, 5, 5, 5});
  zul::RecordingCanvas c;
  DetailFormModel form;
  DrawElementAxialForce(c, one.model, one.values, 0, 1, form);
  EXPECT_EQ(linesOf(c), outline({"0,75", "0,32", "39,32", "79,32", "118,32", "158,32", "197,32",
                                 "236,32", "276,32", "315,32", "315,75"},
                                75, false));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"text 12,65 -5", "text 288,65 -5"}));
  EXPECT_EQ(form.label("L08"), "-5");
  EXPECT_EQ(form.label("L88"), "-5");
  EXPECT_EQ(form.label("lbNJ"), "N3=");
  EXPECT_EQ(form.label("lbNK"), "N8=");

  zul::RecordingCanvas paper(true);
  PrintElementAxialForce(paper, one.model, one.values, 0, 1);
  EXPECT_EQ(textsOf(paper), (std::vector<std::string>{"text 1060,560 5.000", "text 1110,560 5.000",
                                                      "text 910,2500 -5", "text 910,1450 -5"}));
  std::vector<std::string> lines = {"line 1000,2500 1000,1300"};
  for (const std::string &l : outline({"1000,2500", "750,2500", "750,2350", "750,2200", "750,2050",
                                       "750,1900", "750,1750", "750,1600", "750,1450", "750,1300",
                                       "1000,1300"},
                                      1000, true))
    lines.push_back(l);
  EXPECT_EQ(linesOf(paper), lines);
}

// Station 0 exactly 0: the outline follows the values (station 0 on the
// axis, the rest 42.5 above), the texts are shown, on the side of -v(8)
// (above); all nine 0: everything on the axis, "0" below, no division by 0.
TEST(ElementAxial, AZeroAtStationZeroFollowsTheValuesAndShowsTheTexts) {
  OneElement one(0, {0, 3, 3, 3, 3, 3, 3, 3, 3});
  zul::RecordingCanvas c;
  DetailFormModel form;
  DrawElementAxialForce(c, one.model, one.values, 0, 1, form);
  EXPECT_EQ(linesOf(c), outline({"0,75", "0,75", "39,32", "79,32", "118,32", "158,32", "197,32",
                                 "236,32", "276,32", "315,32", "315,75"},
                                75, false));
  EXPECT_EQ(textsOf(c), (std::vector<std::string>{"text 12,65 0", "text 288,65 -3"}));
  EXPECT_EQ(form.label("L08"), "0");
  EXPECT_EQ(form.label("L88"), "-3");

  OneElement zero(0, {0, 0, 0, 0, 0, 0, 0, 0, 0});
  zul::RecordingCanvas z;
  DetailFormModel zf;
  DrawElementAxialForce(z, zero.model, zero.values, 0, 1, zf);
  for (const std::string &l : linesOf(z)) EXPECT_NE(l.find(",75 "), std::string::npos) << l;
  EXPECT_EQ(textsOf(z), (std::vector<std::string>{"text 12,95 0", "text 288,95 0"}));
  EXPECT_EQ(zf.label("L88"), "0");
}

// Printed moment with flag 1: the stations run from node 2, so the caption
// "  0 L: " carries |v(8)| and "  1 L: " carries |v(0)|; v(8) = 2 (m = 2,
// Z = 125) stands at the node-1 end, 250 left of the axis.
TEST(ElementMoment, PrintedWithFlagOneTheTableRunsFromNodeTwo) {
  OneElement one(2, {-1, 0, 0, 0, 0, 0, 0, 0, 2}, 1);
  zul::RecordingCanvas paper(true);
  PrintElementMoment(paper, one.model, one.values, 2, 1);
  const std::vector<std::string> texts = textsOf(paper);
  ASSERT_EQ(texts.size(), 3u + 18u);
  EXPECT_EQ(texts[3], "text 1100,750   0 L: ");
  EXPECT_EQ(texts[4], "text 1100,550 2.000");
  EXPECT_EQ(texts[19], "text 1500,750   1 L: ");
  EXPECT_EQ(texts[20], "text 1500,550 1.000");
  const std::vector<std::string> lines = linesOf(paper);
  EXPECT_EQ(lines[0], "line 1000,2500 1000,1300"); // the axis
  EXPECT_EQ(lines[1], "line 1000,2500 750,2500");  // node 1 to station 8
  EXPECT_EQ(lines[10], "line 875,1300 1000,1300"); // station 0 back to node 2
  const zul::CanvasOp *table = paper.ofKind(zul::CanvasOp::Kind::Text)[3];
  EXPECT_EQ(table->font.name, "VnMono");
  EXPECT_EQ(table->font.size, 8);
  EXPECT_EQ(table->font.escapement, 900);
  EXPECT_EQ(table->textAlign, (zul::TextAlign{zul::HAlign::Right, zul::VAlign::Bottom}));
}

// 1234.5678 rounds to five significant digits: 1234.6 on the form,
// 1,234.600 in the printed table.
TEST(ElementMoment, LargeValuesTakeFiveDigits) {
  OneElement one(2, {0, 0, 0, 0, 1234.5678, 0, 0, 0, 0});
  zul::RecordingCanvas screen, paper(true);
  DetailFormModel form;
  DrawElementMoment(screen, one.model, one.values, 2, 1, form);
  PrintElementMoment(paper, one.model, one.values, 2, 1);
  EXPECT_EQ(form.label("L48"), "1234.6");
  EXPECT_EQ(textsOf(paper)[3 + 2 * 4 + 1], "text 1300,550 1,234.600");
}
