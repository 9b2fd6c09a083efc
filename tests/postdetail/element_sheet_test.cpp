// The printed element sheet on a recording printer: the page frame, the
// element bar with its length mark, the section sketches, the coordinates,
// the title block, and the force pages' variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/print_port.h"
#include "platform/tcvn3.h"
#include "post/detail/element_sheet.h"

using namespace zulpost;

namespace {

// Element 12 from node 4 at (0, 0) to node 9 at (3, 4), its section `s`.
void fill(DetailFormModel &form, const Kieu_TD &s) {
  KieuThanh e;
  e.Number = 12;
  e.Node1 = 4;
  e.Node2 = 9;
  e.X2 = 3;
  e.Y2 = 4;
  e.Section = s;
  FillSectionPanel(form, s);
  FillElementFields(form, e, ElementLength(e), "T,M");
  form.BaseName = "/tmp/khung";
}

Kieu_TD section(int kind, double d1 = 0, double d2 = 0, std::string name = {}) {
  Kieu_TD s;
  s.Kind = kind;
  s.Dim[1] = d1;
  s.Dim[2] = d2;
  s.Name = std::move(name);
  return s;
}

std::string alignOf(const zul::CanvasOp &op) {
  static const char *const h[] = {"left", "centre", "right"};
  static const char *const v[] = {"top", "baseline", "bottom"};
  return std::string(h[static_cast<int>(op.textAlign.h)]) + "," + v[static_cast<int>(op.textAlign.v)];
}

// Every text as "x,y text | font size escapement | alignment".
std::vector<std::string> textsOf(const std::vector<zul::CanvasOp> &ops) {
  std::vector<std::string> out;
  for (const zul::CanvasOp &op : ops)
    if (op.kind == zul::CanvasOp::Kind::Text)
      out.push_back(op.str().substr(5) + " | " + op.font.name + " " + std::to_string(op.font.size) +
                    " " + std::to_string(op.font.escapement) + " | " + alignOf(op));
  return out;
}

// The figures drawn between the length mark's text and the node numbers:
// the section sketch.
std::vector<std::string> sketchOf(const zul::RecordingCanvas &c) {
  std::vector<std::string> out;
  int texts = 0;
  for (const zul::CanvasOp &op : c.ops()) {
    if (op.kind == zul::CanvasOp::Kind::Text && op.font.size == 10) break; // the node numbers
    if (texts >= 1) out.push_back(op.str());
    if (op.kind == zul::CanvasOp::Kind::Text) ++texts;
  }
  return out;
}

} // namespace

// The section detail's page of a rectangle: one portrait A4 job, the frame
// and the bar (pen 3) filled white, the length 5.000 on its mark (the
// dimension text 50 right of the line, centred on y 1900 by the width of
// "0.000" in ".VnArialH" 8: 25 units), the sketch's two marks, the numbers,
// the coordinates, the units and the title block; top-left alignment until
// the title block.
TEST(ElementSheet, SectionPageOfARectangle) {
  zul::RecordingPrinter printer;
  DetailFormModel form;
  fill(form, section(1, 0.22, 0.5));
  EXPECT_EQ(ElementDetailSheet(form), zul::PrintStatus::Printed);
  ASSERT_EQ(printer.jobs.size(), 1u);
  const zul::RecordedPrintJob &job = printer.jobs.front();
  EXPECT_EQ(job.pageLine(), "page 2480 3508 portrait");
  EXPECT_EQ(job.baseName, "/tmp/khung");
  const std::vector<zul::CanvasOp> &ops = job.canvas.ops();
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[0].str(), "rect 100,100 2200,3200");
  EXPECT_EQ(ops[0].brush, (zul::Brush{zul::colours::White, zul::BrushStyle::Solid}));
  EXPECT_EQ(ops[1].str(), "rect 400,1300 600,2500");
  EXPECT_EQ(ops[1].pen.width, 3);
  EXPECT_EQ(ops[2].pen.width, 1);
  const std::vector<std::string> expected = {
      "650,1912 5.000 | .VnArialH 8 900 | left,top",
      "650,987 0.220 | .VnArialH 8 900 | left,top",  // lbW on the right mark (600, 1050)-(600, 900)
      "512,850 0.500 | .VnArialH 8 1800 | left,top", // lbH above (600, 900)-(400, 900)
      "340,2500 4 | .VnArialH 10 900 | left,top",
      "340,1370 9 | .VnArialH 10 900 | left,top",
      "540,1900 12 | .VnArialH 10 900 | left,top",
      "1400,2600 Tọa độ nút: | .VnArialH 9 900 | left,top",
      "1500,2500 4 | .VnArialH 9 900 | left,top",
      "1550,2500 9 | .VnArialH 9 900 | left,top",
      "1400,2300 X | .VnArial 8 900 | left,top",
      "1400,2000 Y | .VnArial 8 900 | left,top",
      "1500,2300 0.000 | .VnArial 8 900 | left,top",
      "1550,2300 3.000 | .VnArial 8 900 | left,top",
      "1500,2000 0.000 | .VnArial 8 900 | left,top",
      "1550,2000 4.000 | .VnArial 8 900 | left,top",
      "1700,2600 Đơn vị tính: T,M | .VnArial 8 900 | left,top",
      "2050,3000 Chi tiết nội lực cấu kiện 12 | .VnArialH 14 900 | left,top",
      "2090,500 Z U L | .VnArialH 14 900 | centre,bottom",
      "2140,500 Phiên bản 6.11 | .VnArial 8 900 | centre,bottom",
      "2180,500 ZUL-Phân tích thiết kế khung phẳng | .VnArial 8 900 | centre,bottom",
  };
  EXPECT_EQ(textsOf(ops), expected);
  EXPECT_EQ(sketchOf(job.canvas).front(), "rect 400,900 600,1050");
  // The title strip.
  const std::vector<std::string> lines = job.canvas.figures(zul::CanvasOp::Kind::Line);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"line 2000,100 2000,3200", "line 2000,850 2200,850"}));
}

// A general section has no outline: "TDBK" at x 500 and its A and I at x
// 650, both centred on y 975 by the width of the lbTD text (21 characters of
// 5 units in ".VnArialH" 8: 975 + 52). No section (kind 0): no sketch.
TEST(ElementSheet, GeneralSectionAndNoSection) {
  zul::RecordingCanvas general(true), none(true);
  DetailFormModel g, n;
  fill(g, section(13, 0.05, 0.000417));
  fill(n, section(0));
  DrawElementSheet(general, g, SheetPage::Section);
  DrawElementSheet(none, n, SheetPage::Section);
  EXPECT_EQ(sketchOf(general),
            (std::vector<std::string>{"text 500,1027 TDBK", "text 650,1027 A= 0.05 - I= 0.000417"}));
  EXPECT_TRUE(sketchOf(none).empty());
}

// A rolled I: four arcs of radius 50 from the point at the first angle to
// the point at the second (the point at angle a being (cx + 50 cos a,
// cy + 50 sin a)), its lines, and its name centred on y 935.
TEST(ElementSheet, RolledProfileArcsAndName) {
  zul::RecordingCanvas c(true);
  DetailFormModel form;
  fill(form, section(6, 0, 0, "I20"));
  DrawSectionSketch(c, form);
  const std::vector<std::string> figures = c.figures();
  const std::vector<std::string> arcs = c.figures(zul::CanvasOp::Kind::Arc);
  EXPECT_EQ(arcs, (std::vector<std::string>{"arc 350,950 450,1050 400,1050 450,1000",
                                            "arc 350,820 450,920 450,870 400,820",
                                            "arc 550,820 650,920 600,820 550,870",
                                            "arc 550,950 650,1050 550,1000 600,1050"}));
  EXPECT_EQ(c.figures(zul::CanvasOp::Kind::Line),
            (std::vector<std::string>{"line 400,1050 400,820", "line 450,1000 450,960",
                                      "line 450,960 550,960", "line 550,960 550,1000",
                                      "line 600,1050 600,820", "line 450,870 450,910",
                                      "line 450,910 550,910", "line 550,910 550,870"}));
  // "I20" in the canvas's font of size 8: 15 units wide.
  EXPECT_EQ(figures.back(), "text 650,942 I20");
}

// The force and envelope pages: from "Tọa độ nút:" on the texts are placed
// by the bottom of their cell, the title stands at x 2130, and the caller's
// lines come between the units line and the title strip.
TEST(ElementSheet, ForcePageVariant) {
  zul::RecordingCanvas c(true);
  DetailFormModel form;
  fill(form, section(1, 0.22, 0.5));
  DrawElementSheet(c, form, SheetPage::Force,
                   [](zul::Canvas &p) { p.textOut(1600, 1000, "between"); });
  const std::vector<std::string> texts = textsOf(c.ops());
  const auto at = [&](const std::string &prefix) {
    return std::find_if(texts.begin(), texts.end(),
                        [&](const std::string &t) { return t.rfind(prefix, 0) == 0; });
  };
  ASSERT_NE(at("1400,2600"), texts.end());
  EXPECT_EQ(*at("540,1900"), "540,1900 12 | .VnArialH 10 900 | left,top");
  EXPECT_EQ(*at("1400,2600"), "1400,2600 Tọa độ nút: | .VnArialH 9 900 | left,bottom");
  EXPECT_EQ(*(at("1700,2600") + 1), "1600,1000 between | .VnArial 8 900 | left,bottom");
  EXPECT_EQ(*(at("1700,2600") + 2),
            "2130,3000 Chi tiết nội lực cấu kiện 12 | .VnArialH 14 900 | left,bottom");
}
