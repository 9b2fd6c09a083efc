// The load symbols of the viewer on a recording canvas, against figures
// worked by hand; the load scale of a case; the factors of the settings.
#include <gtest/gtest.h>

#include "../post/post_fixture.h"
#include "platform/canvas_record.h"
#include "post/load_view.h"
#include "post/open_result_set.h"
#include "post/project_reader.h"

using namespace zulpost;
using zul::CanvasOp;

namespace {

// A drawing as "figure" lines (CanvasOp::str) with the pen of every line:
// "line 1,2 3,4 pen=65535/1".
std::vector<std::string> figures(const zul::RecordingCanvas &c) {
  // One string goes in per recorded op, in recording order, so a comparison checks both the
  // figures and the order they were drawn in.
  std::vector<std::string> out;
  for (const CanvasOp &op : c.ops()) {
    std::string s = op.str();
    // Only lines get the pen suffix. Texts and arcs compare by their str() alone, so a colour
    // change on them is caught only by the font checks in the later tests.
    if (op.kind == CanvasOp::Kind::Line)
      s += " pen=" + std::to_string(op.pen.colour) + "/" + std::to_string(op.pen.width);
    out.push_back(s);
  }
  return out;
}

// Describes one hand-worked drawing. Every field but what and expected is handed to
// DrawElementLoad, and what is printed when the case fails.
struct GeometryCase {
  const char *what;
  // Selects a paper canvas. The expected lines show paper using pen colour 0 and heads 40 by 15
  // for distributed loads.
  bool paper;
  int kind;
  double x1, y1, x2, y2;
  // The five load values, their meaning set by the kind. For example, the concentrated cases read
  // the first as the position along the element and the fourth as the moment.
  std::array<double, 5> values;
  // positionScale turns a position into canvas units: in the x = 6 case, 100 + 6 * 20 = 220. s
  // sizes the symbols: the moment radius is 20 * (s / 25), so s = 25 gives r = 20.
  double positionScale, s;
  // Figures in drawing order. An empty list means the canvas must record no op at all.
  std::vector<std::string> expected;
};

// Screen colours: white 16777215, yellow 65535. Arrow heads run from the tip
// back 8 along the shaft and 3 across it (40 and 15 on paper), the stroke on
// the right of the shaft (y down) first. Value texts "%8.2f".
const GeometryCase kCases[] = {
    {"kind 1 on an inclined element: u = (0.6, 0.8), n = (0.8, -0.6); h = 50 on the side of n",
     false, LoadPHANBODP, 100, 300, 400, 700, {0, 10, 1, 1, 0}, 50, 50,
     {"line 140,270 440,670 pen=16777215/1",
      // T1 (140, 270) -> A1 (100, 300): d = (-0.8, 0.6), e = (-0.6, -0.8);
      // heads (100 + 6.4 -+ 1.8, 300 - 4.8 -+ 2.4).
      "line 140,270 100,300 pen=16777215/1", "line 100,300 105,293 pen=16777215/1",
      "line 100,300 108,298 pen=16777215/1", "text 120,285     1.00",
      "line 440,670 400,700 pen=16777215/1", "line 400,700 405,693 pen=16777215/1",
      "line 400,700 408,698 pen=16777215/1", "text 420,685     1.00",
      // The middle arrow (290, 470) -> (250, 500).
      "line 290,470 250,500 pen=16777215/1", "line 250,500 255,493 pen=16777215/1",
      "line 250,500 258,498 pen=16777215/1"}},
    {"a global load with both components draws only x (a column from (100,300) up to (100,100))",
     false, LoadPHANBOTT, 100, 300, 100, 100, {1, 2, 3, 4, 0}, 20, 10,
     {"line 90,300 80,100 pen=16777215/1",
      "line 90,300 100,300 pen=16777215/1", "line 100,300 92,303 pen=16777215/1",
      "line 100,300 92,297 pen=16777215/1", "text 95,300     1.00",
      "line 80,100 100,100 pen=16777215/1", "line 100,100 92,103 pen=16777215/1",
      "line 100,100 92,97 pen=16777215/1", "text 90,100     2.00",
      "line 85,200 100,200 pen=16777215/1", "line 100,200 92,203 pen=16777215/1",
      "line 100,200 92,197 pen=16777215/1"}},
    {"an axial load q1 > 0: four arrows 0.6 S long, 5 off the element on the side of n, "
     "pointing to the end node",
     false, LoadDOCTRUC, 100, 200, 300, 200, {3, 0, 0, 0, 0}, 20, 20,
     {"line 104,195 116,195 pen=16777215/1", "line 116,195 108,198 pen=16777215/1",
      "line 116,195 108,192 pen=16777215/1",
      "line 154,195 166,195 pen=16777215/1", "line 166,195 158,198 pen=16777215/1",
      "line 166,195 158,192 pen=16777215/1",
      "line 204,195 216,195 pen=16777215/1", "line 216,195 208,198 pen=16777215/1",
      "line 216,195 208,192 pen=16777215/1",
      "line 254,195 266,195 pen=16777215/1", "line 266,195 258,198 pen=16777215/1",
      "line 266,195 258,192 pen=16777215/1"}},
    {"an axial load q1 < 0: the arrows turn and stand on the other side, whatever the size",
     false, LoadDOCTRUC, 100, 200, 300, 200, {-0.001, 7, 0, 0, 0}, 20, 20,
     {"line 116,205 104,205 pen=16777215/1", "line 104,205 112,202 pen=16777215/1",
      "line 104,205 112,208 pen=16777215/1",
      "line 166,205 154,205 pen=16777215/1", "line 154,205 162,202 pen=16777215/1",
      "line 154,205 162,208 pen=16777215/1",
      "line 216,205 204,205 pen=16777215/1", "line 204,205 212,202 pen=16777215/1",
      "line 204,205 212,208 pen=16777215/1",
      "line 266,205 254,205 pen=16777215/1", "line 254,205 262,202 pen=16777215/1",
      "line 254,205 262,208 pen=16777215/1"}},
    {"a concentrated load with only a moment draws only the symbol: r = 20 (S / 25) = 20 at "
     "A = (200, 200), E1 = (214, 186), E2 = (186, 186)",
     false, LoadTAPTRUNGDP, 100, 200, 300, 200, {5, 0, 0, 2, 0}, 20, 25,
     {"line 214,186 214,181 pen=65535/1", "line 214,186 209,185 pen=65535/1",
      "line 200,200 187,184 pen=65535/1", "text 214,186     2.00",
      "arc 180,180 220,220 214,186 186,186"}},
    {"a negative moment has its head and value at the upper left", false, LoadTAPTRUNGDP, 100, 200,
     300, 200, {5, 0, 0, -2, 0}, 20, 25,
     {"line 186,186 186,181 pen=65535/1", "line 186,186 191,185 pen=65535/1",
      "line 200,200 214,186 pen=65535/1", "text 186,186    -2.00",
      "arc 180,180 220,220 214,186 186,186"}},
    {"a concentrated load with nothing to show draws nothing", false, LoadTAPTRUNGDP, 100, 200,
     300, 200, {5, 0, 0, 0, 0}, 20, 25, {}},
    {"a load at x = 6 with intensity 2 (global axes): A = (220, 200), the force from below", false,
     LoadTAPTRUNGTT, 100, 200, 300, 200, {6, 0, 2, 0, 0}, 20, 10,
     {"line 220,220 220,200 pen=65535/1", "line 220,200 223,208 pen=65535/1",
      "line 220,200 217,208 pen=65535/1", "text 220,210     2.00"}},
    {"on paper kind 2 draws small arrows: the thinnest pen, heads 8 by 3", true, LoadTAPTRUNGDP,
     1000, 1000, 2000, 1000, {1, 0, 1, 0, 0}, 100, 100,
     // F2 = A + 100 n = (1100, 900) -> A (1100, 1000).
     {"line 1100,900 1100,1000 pen=0/0", "line 1100,1000 1097,992 pen=0/0",
      "line 1100,1000 1103,992 pen=0/0", "text 1100,950     1.00"}},
    {"on paper the distributed loads draw black with heads 40 by 15", true, LoadTAMGIAC, 1000, 1000,
     2000, 1000, {0, 10, 0, 2, 0}, 100, 100,
     // Ends on the element (h = 0: their arrows have no length), the apex 200
     // above the middle (1500, 1000).
     {"line 1000,1000 1500,800 pen=0/1", "line 1500,800 2000,1000 pen=0/1",
      "text 1000,1000     0.00", "text 2000,1000     0.00",
      "line 1500,800 1500,1000 pen=0/1", "line 1500,1000 1485,960 pen=0/1",
      "line 1500,1000 1515,960 pen=0/1", "text 1500,900     2.00"}},
};

} // namespace

TEST(LoadView, SymbolGeometryAsWorkedByHand) {
  // The factors stay default-constructed for every case, so the hand figures hold for those
  // defaults only.
  const LoadFactors f;
  for (const GeometryCase &c : kCases) {
    // A fresh canvas per case keeps one case's ops out of the next case's list.
    zul::RecordingCanvas canvas(c.paper);
    DrawElementLoad(canvas, f, c.kind, c.positionScale, c.x1, c.y1, c.x2, c.y2, c.values, c.s);
    // The case description is streamed so a failure names the drawing that differed.
    EXPECT_EQ(figures(canvas), c.expected) << c.what;
  }
}

TEST(LoadView, TextsAreAnchoredBottomCentreInTheirColours) {
  const LoadFactors f;
  zul::RecordingCanvas screen;
  // The distributed load writes one value at each end of the element, giving the first two texts.
  DrawElementLoad(screen, f, LoadPHANBODP, 20, 100, 200, 300, 200, {0, 10, 1, 1, 0}, 10);
  // The concentrated load writes the third text, so texts[2] is the point-load value.
  DrawElementLoad(screen, f, LoadTAPTRUNGDP, 20, 100, 200, 300, 200, {5, 1, 0, 0, 0}, 10);
  const auto texts = screen.ofKind(CanvasOp::Kind::Text);
  // ASSERT stops the test here, before texts[0] and texts[2] could be read past the end.
  ASSERT_EQ(texts.size(), 3u);
  for (const CanvasOp *t : texts)
    EXPECT_EQ(t->textAlign, (zul::TextAlign{zul::HAlign::Centre, zul::VAlign::Bottom}));
  EXPECT_EQ(texts[0]->font.colour, kLoadTextColour);
  EXPECT_FALSE(texts[0]->font.bold);
  // The point-load value uses its own colour, different from the member-load texts checked above.
  EXPECT_EQ(texts[2]->font.colour, kPointLoadColour);
  // Kind 2 gives the font its colour back.
  EXPECT_EQ(screen.font.colour, kLoadTextColour);
}

// Every value text is written in the painter's own font, whatever an earlier
// painter left on the canvas (here a slanted dimension's ".VnTime" 10 italic
// turned by 31 degrees, or the page title's ".VnArialH" 16 on paper): on the
// screen the view's "CD" 8, on paper ".VnArial" 8, upright and regular.
TEST(LoadView, ValueTextsAreInThePaintersOwnFontWhateverTheCanvasCarried) {
  const LoadFactors f;
  // Every value is non-zero so each kind has something to write, which the ASSERT below relies on.
  const std::array<double, 5> v = {2, 4, 1.5, 0.75, 0.5};
  for (bool paper : {false, true}) {
    // The font left on the canvas differs from the expected one in name, size, weight, slant,
    // colour and escapement. A painter that kept any of these would fail.
    const zul::Font left = paper ? zul::Font{".VnArialH", 16, true, false, 0, 0}
                                 : zul::Font{".VnTime", 10, false, true, 0xFFFFFF, 310};
    // The unary plus turns each enumerator into int, so the list deduces a single type alongside
    // the literal 0. Here 0 stands for the node-load painter.
    for (int kind : {+LoadPHANBODP, +LoadTAPTRUNGDP, +LoadTAMGIAC, +LoadTHANG, +LoadPHANBOTT,
                     +LoadTAPTRUNGTT, 0}) {
      SCOPED_TRACE(std::string(paper ? "paper" : "screen") + " kind " + std::to_string(kind));
      zul::RecordingCanvas c(paper);
      // Set before drawing, so the painter finds the foreign font already in place.
      c.font = left;
      if (kind == 0)
        DrawNodeLoads(c, f, 500, 500, 1, -2, 3, 10); // the node loads and a moment
      else
        DrawElementLoad(c, f, kind, 20, 100, 200, 300, 200, v, 10);
      const auto texts = c.ofKind(CanvasOp::Kind::Text);
      ASSERT_FALSE(texts.empty());
      for (const CanvasOp *t : texts) {
        EXPECT_EQ(t->font.name, paper ? ".VnArial" : "CD") << t->str();
        EXPECT_EQ(t->font.size, 8) << t->str();
        EXPECT_FALSE(t->font.bold) << t->str();
        EXPECT_FALSE(t->font.italic) << t->str();
        EXPECT_EQ(t->font.escapement, 0) << t->str();
        // Colour is checked only on paper, since on screen member-load and point-load texts take
        // different colours.
        if (paper) {
          EXPECT_EQ(t->font.colour, zul::colours::Black) << t->str();
        }
      }
    }
  }
}

TEST(LoadView, ZeroLengthElementsDrawNoMemberLoad) {
  const LoadFactors f;
  // All seven kinds use the same two end points, so the element has zero length on both screen and
  // paper.
  for (int kind = 1; kind <= 7; ++kind)
    for (bool paper : {false, true}) {
      zul::RecordingCanvas c(paper);
      DrawElementLoad(c, f, kind, 20, 100, 100, 100, 100, {1, 2, 3, 4, 5}, 10);
      EXPECT_TRUE(c.ops().empty()) << "kind " << kind;
    }
  zul::RecordingCanvas c;
  // Kind 8 draws nothing even on an element 100 long.
  DrawElementLoad(c, f, 8, 20, 0, 0, 100, 0, {1, 2, 3, 4, 5}, 10);
  EXPECT_TRUE(c.ops().empty());
}

TEST(LoadView, NodeLoadsOnScreenAndPaper) {
  // With the concentrated factor at 2, an arrow is s * 2 * |force| long: 10 * 2 * 1 = 20 for Fx
  // and 10 * 2 * 2 = 40 for Fy.
  const LoadFactors f{1, 2}; // the concentrated factor doubles the arrows
  zul::RecordingCanvas screen;
  // A foreign colour is set first, so the later check proves the painter restores it.
  screen.font.colour = 123;
  // Each value text stands at the middle of its arrow and is recorded before it: (480 + 500) / 2 =
  // 490 for Fx, and (460 + 500) / 2 = 480 for Fy.
  DrawNodeLoads(screen, f, 500, 500, 1, -2, 0, 10);
  // Fx: F1 = (500 - 10 2 1, 500) = (480, 500); Fy: F2 = (500, 500 - 40) = (500, 460).
  EXPECT_EQ(figures(screen), (std::vector<std::string>{
                                 "text 490,500     1.00", "line 480,500 500,500 pen=65535/1",
                                 "line 500,500 492,503 pen=65535/1", "line 500,500 492,497 pen=65535/1",
                                 "text 500,480    -2.00", "line 500,460 500,500 pen=65535/1",
                                 "line 500,500 497,492 pen=65535/1", "line 500,500 503,492 pen=65535/1"}));
  // ops()[0] is the Fx value text.
  EXPECT_EQ(screen.ops()[0].font.colour, kLoadTextColour);
  EXPECT_EQ(screen.ops()[0].textBackground, zul::TextBackground::Transparent);
  // The canvas font colour is back at 123 after the painter has written in its own colour.
  EXPECT_EQ(screen.font.colour, 123u);

  zul::RecordingCanvas paper(true);
  // With only the moment non-zero, no force arrow is drawn. The arc's box is the node plus or
  // minus r = 40, giving 960..1040.
  DrawNodeLoads(paper, f, 1000, 1000, 0, 0, 1, 50);
  // Only the moment: r = 20 (50 / 25) 1 = 40; E1 = (1028.28, 971.72) -> (1028, 972),
  // E2 = (972, 972); paper strokes 25 up and (25, 21) inwards.
  EXPECT_EQ(figures(paper), (std::vector<std::string>{
                                "line 1028,972 1028,947 pen=0/1", "line 1028,972 1003,951 pen=0/1",
                                "line 1000,1000 973,970 pen=0/1", "text 1028,972     1.00",
                                "arc 960,960 1040,1040 1028,972 972,972"}));
  // ops()[3] is the moment's value text, black on paper.
  EXPECT_EQ(paper.ops()[3].font.colour, zul::colours::Black);
}

TEST(LoadView, LoadScaleIsHalfTheLongestElementOverTheLargestValue) {
  ResultModel m;
  m.MaxElementLength = 10;
  m.ElementCount = 2;
  m.ElementTable.resize(2);
  // A load at x = 6 with intensity 2: the position is the largest value.
  ASSERT_TRUE(m.ElementTable[2].Loads[3].Append(LoadTAPTRUNGTT, {6, 0, -2, 0, 0}));
  ASSERT_TRUE(m.ElementTable[1].Loads[3].Append(LoadPHANBODP, {0, 1, -1.5, 1.5, 0}));
  // The scale is taken over the named case only: case 1 below still gives 1.0, although case 3
  // holds loads.
  ComputeLoadScale(m, 3);
  EXPECT_DOUBLE_EQ(m.LoadScale, 10.0 / 12);
  // A negative value counts by its magnitude.
  ASSERT_TRUE(m.ElementTable[1].Loads[4].Append(LoadPHANBODP, {0, 1, -8, 0, 0}));
  ComputeLoadScale(m, 4);
  EXPECT_DOUBLE_EQ(m.LoadScale, 10.0 / 16);
  // A case without member loads, or with only zeros.
  ComputeLoadScale(m, 1);
  // With no load, or only zeros, there is no largest value to divide by, and the scale falls back
  // to exactly 1.0.
  EXPECT_EQ(m.LoadScale, 1.0);
  ASSERT_TRUE(m.ElementTable[1].Loads[2].Append(LoadDOCTRUC, {0, 0, 0, 0, 0}));
  ComputeLoadScale(m, 2);
  EXPECT_EQ(m.LoadScale, 1.0);
}

TEST(LoadView, FactorsReadWithEitherDecimalMarkAndNamedWhenNoNumber) {
  ViewerSettings s;
  // A comma is taken as the decimal mark, so "0,5" reads as 0.5. The padding around " 2.5 " is
  // ignored.
  s.LoadFactor = "0,5";
  s.PointLoadFactor = " 2.5 ";
  std::optional<std::string> status;
  LoadFactors f = ReadLoadFactors(s, status);
  EXPECT_EQ(f.Load, 0.5);
  EXPECT_EQ(f.PointLoad, 2.5);
  // Both factors read, so no status message is produced.
  EXPECT_FALSE(status);
  s.PointLoadFactor = "abc";
  f = ReadLoadFactors(s, status);
  // A factor that is not a number falls back to 1. The status names the setting's key and the
  // settings file.
  EXPECT_EQ(f.PointLoad, 1.0);
  EXPECT_EQ(status, "Hệ số \"TaiTrongTT\" trong DUZURE.INI không phải là số, lấy bằng 1.");
  // Each of these evaluates false: the empty string, more than one separator, a non-finite word,
  // and a number beyond double range.
  for (const char *bad : {"", "1,2,3", "1.5.2", "inf", "1e999"}) EXPECT_FALSE(FactorValue(bad)) << bad;
}
