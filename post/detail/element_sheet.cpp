/*
 * Draws and prints the element detail page on a zul::Canvas in print-port units. DrawElementSheet
 * runs DrawSheetElement (frame, bar, section sketch, node and element numbers),
 * DrawSheetCoordinates, an optional caller drawing and DrawSheetTitleBlock, and each texts the
 * DetailFormModel labels by name. Fonts are set through SheetFont, and each part leaves its font,
 * pen and alignment on the canvas for the next part, so the order of the calls shapes the result.
 * PrintSheet wraps one drawing callback in a portrait job and returns the job's status;
 * ElementDetailSheet joins the two for the section page.
 */
#include "post/detail/element_sheet.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "post/frame_painter.h"

namespace zulpost {

using zul::Canvas;
using zul::Point;

// Only name, size and escapement change; bold, italic and the rest carry over from the canvas's
// previous font, which is why StationTableFont resets bold and italic itself.
void SheetFont(Canvas &c, const char *name, int size) {
  c.font.name = name;
  c.font.size = size;
  c.font.escapement = 900;
}

void StationTableFont(Canvas &c) {
  SheetFont(c, "VnMono", 8);
  c.font.bold = false;
  c.font.italic = false;
  c.textAlign = {zul::HAlign::Right, zul::VAlign::Bottom};
}

namespace {

// One connected line through the points, in order.
void path(Canvas &c, std::initializer_list<Point> points) {
  // The list must hold at least one point: its first element is dereferenced unchecked.
  auto p = points.begin();
  c.moveTo(p->x, p->y);
  for (++p; p != points.end(); ++p) c.lineTo(p->x, p->y);
}

// The arc of radius 50 about (cx, cy) from the point at angle a1 to the point
// at angle a2 (degrees; the point at angle a is (cx + 50 cos a, cy + 50 sin a)).
void arc50(Canvas &c, int cx, int cy, double a1, double a2) {
  auto at = [&](double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    // Degrees are converted to radians; with y down, -90 degrees is straight up: arc50 about (400,
    // 870) at -90 gives (400, 820).
    return Point{Pixel(cx + 50 * std::cos(r)), Pixel(cy + 50 * std::sin(r))};
  };
  const Point p1 = at(a1), p2 = at(a2);
  // The bounding box is the circle of radius 50; the arc runs from p1 to p2, so arc50(c, 400, 870,
  // -360, -90) joins (450, 870) and (400, 820).
  c.arc(cx - 50, cy - 50, cx + 50, cy + 50, p1.x, p1.y, p2.x, p2.y);
}

// A profile's name centred on y `centre` at x 650, in the current font.
void nameAt(Canvas &c, const std::string &text, int centre) {
  // Text turned 90 degrees runs up the page, so starting half its width below the centre centres
  // it: width 100 at centre 935 runs from y 985 to 885.
  c.textOut(650, centre + c.textWidth(text) / 2, text);
}

// A rolled I: four corner fillets, the flange lines at x 400 and 600 from y 820 to 1050, and the
// web's two inner outlines.
void rolledI(Canvas &c) {
  arc50(c, 400, 1000, -270, -360);
  arc50(c, 400, 870, -360, -90);
  arc50(c, 600, 870, -90, -180);
  arc50(c, 600, 1000, -180, -270);
  path(c, {{400, 1050}, {400, 820}});
  path(c, {{450, 1000}, {450, 960}, {550, 960}, {550, 1000}});
  path(c, {{600, 1050}, {600, 820}});
  path(c, {{450, 870}, {450, 910}, {550, 910}, {550, 870}});
}

// The straight lines of one channel, shared by the single channel and the upper channel of
// Section2C.
void channelLines(Canvas &c) {
  path(c, {{400, 820}, {400, 960}, {600, 960}, {600, 820}});
  path(c, {{450, 870}, {450, 910}, {550, 910}, {550, 870}});
}

void channel(Canvas &c) {
  arc50(c, 400, 870, -360, -90);
  arc50(c, 600, 870, -90, -180);
  channelLines(c);
}

// Legs of 200 each way; unequalAngle draws the same shape with the upright leg ending at y 875
// instead of 850.
void equalAngle(Canvas &c) {
  arc50(c, 450, 1050, -90, -180);
  arc50(c, 600, 900, -90, -180);
  path(c, {{400, 1050}, {600, 1050}, {600, 850}});
  path(c, {{450, 1000}, {550, 1000}, {550, 900}});
}

void unequalAngle(Canvas &c) {
  arc50(c, 450, 1050, -90, -180);
  arc50(c, 600, 925, -90, -180);
  path(c, {{400, 1050}, {600, 1050}, {600, 875}});
  path(c, {{450, 1000}, {550, 1000}, {550, 925}});
}

} // namespace

void DrawSectionSketch(Canvas &c, const DetailFormModel &f) {
  auto text = [&](const char *name) { return f.label(name); };
  // Each case sets its own shape and texts; a kind not listed falls to default and draws nothing.
  switch (f.SectionKind) {
  case SectionCN:
    c.rectangle(400, 900, 600, 1050);
    DrawDimensionRight(c, 600, 1050, 600, 900, text("lbW"));
    DrawDimensionAbove(c, 600, 900, 400, 900, text("lbH"));
    break;
  case SectionTR:
    c.ellipse(400, 850, 600, 1050);
    DrawDimensionRight(c, 600, 1050, 600, 850, text("lbD"));
    break;
  case SectionTE:
    path(c, {{400, 1050}, {475, 1050}, {475, 975}, {600, 975}, {600, 900}, {475, 900},
             {475, 825}, {400, 825}, {400, 1050}});
    DrawDimensionRight(c, 650, 1050, 650, 825, text("lbTeA"));
    DrawDimensionAbove(c, 600, 775, 400, 775, text("lbTeD"));
    DrawDimensionRight(c, 600, 975, 600, 900, text("lbTeB"));
    DrawDimensionAbove(c, 475, 825, 400, 825, text("lbTeC"));
    break;
  case SectionHOP:
    path(c, {{400, 1050}, {600, 1050}, {600, 825}, {400, 825}, {400, 1050}});
    // Hollow box: the outer outline then the inner opening.
    path(c, {{475, 975}, {525, 975}, {525, 900}, {475, 900}, {475, 975}});
    DrawDimensionRight(c, 650, 1050, 650, 825, text("lbHopA"));
    DrawDimensionAbove(c, 600, 775, 400, 775, text("lbHopD"));
    DrawDimensionRight(c, 600, 975, 600, 900, text("lbHopB"));
    DrawDimensionAbove(c, 475, 825, 400, 825, text("lbHopC"));
    break;
  case SectionI:
    path(c, {{400, 1050}, {475, 1050}, {475, 975}, {525, 975}, {525, 1050}, {600, 1050},
             {600, 825}, {525, 825}, {525, 900}, {475, 900}, {475, 825}, {400, 825}, {400, 1050}});
    DrawDimensionLeft(c, 400, 1050, 400, 825, text("lbiC"));
    DrawDimensionRight(c, 650, 1050, 650, 825, text("lbiD"));
    DrawDimensionRight(c, 600, 975, 600, 900, text("lbiA"));
    DrawDimensionAbove(c, 600, 775, 400, 775, text("lbiB"));
    DrawDimensionAbove(c, 475, 825, 400, 825, text("lbiE"));
    DrawDimensionAbove(c, 600, 825, 525, 825, text("lbiF"));
    break;
  case SectionRolledI:
    rolledI(c);
    nameAt(c, text("lbTEN_I"), 935);
    break;
  case SectionRolledC:
    channel(c);
    nameAt(c, text("lbTEN_C"), 855);
    break;
  case SectionLDC:
    equalAngle(c);
    nameAt(c, text("lbTEN_L"), 950);
    break;
  case SectionLKD:
    unequalAngle(c);
    nameAt(c, text("lbTH_LKD"), 975);
    break;
  case Section2C:
    // Two channels back to back: the upper one spans y 820 to 960, the lower one mirrored from 970
    // to 1110.
    arc50(c, 400, 1060, -270, -360);
    arc50(c, 400, 870, -360, -90);
    arc50(c, 600, 870, -90, -180);
    arc50(c, 600, 1060, -180, -270);
    channelLines(c);
    path(c, {{400, 1110}, {400, 970}, {600, 970}, {600, 1110}});
    path(c, {{450, 1060}, {450, 1020}, {550, 1020}, {550, 1060}});
    nameAt(c, text("lbTH2C"), 935);
    break;
  case Section2LDC:
    equalAngle(c);
    // The second angle is mirrored below the first, with arcs from -180 to -270 and legs running
    // down to y 1260.
    arc50(c, 450, 1060, -180, -270);
    arc50(c, 600, 1210, -180, -270);
    path(c, {{400, 1060}, {600, 1060}, {600, 1260}});
    path(c, {{450, 1110}, {550, 1110}, {550, 1210}});
    nameAt(c, text("lbTH2LD"), 950);
    break;
  case Section2LKD:
    unequalAngle(c);
    arc50(c, 450, 1085, -180, -270);
    arc50(c, 600, 1235, -180, -270);
    path(c, {{400, 1085}, {600, 1085}, {600, 1285}});
    path(c, {{450, 1135}, {550, 1135}, {550, 1235}});
    nameAt(c, text("lb2LKD"), 975);
    break;
  case SectionTDBK: {
    // Both texts centred by the width of the section's own text.
    const std::string &values = text("lbTD");
    // Both texts use the half width of lbTD, so "TDBK" is placed by the other text's width, not
    // its own.
    const int half = c.textWidth(values) / 2;
    c.textOut(500, 975 + half, "TDBK");
    c.textOut(650, 975 + half, values);
    break;
  }
  default: break; // no section: no sketch
  }
}

void DrawSheetElement(Canvas &c, const DetailFormModel &f) {
  c.rectangle(100, 100, 2200, 3200);
  // Pen width 3 only for the bar, then back to 1 so the dimension and later lines stay thin.
  c.pen.width = 3;
  c.rectangle(400, 1300, 600, 2500);
  c.pen.width = 1;
  DrawDimensionRight(c, 600, 2500, 600, 1300, f.label("lbL"));
  DrawSectionSketch(c, f);
  // Set after the sketch, so the sketch's texts are drawn in whatever font the canvas held before.
  SheetFont(c, ".VnArialH", 10);
  // Node 1 is written at the y 2500 end of the bar, node 2 near the y 1300 end.
  c.textOut(340, 2500, f.label("lbTenNut1"));
  c.textOut(340, 1370, f.label("lbTenNut2"));
  c.textOut(540, 1900, f.label("lbTenThanh"));
}

void DrawSheetCoordinates(Canvas &c, const DetailFormModel &f) {
  SheetFont(c, ".VnArialH", 9);
  c.textOut(1400, 2600, kSheetCoordinatesText);
  c.textOut(1500, 2500, f.label("lbTenNut1"));
  c.textOut(1550, 2500, f.label("lbTenNut2"));
  SheetFont(c, ".VnArial", 8);
  c.textOut(1400, 2300, "X");
  c.textOut(1400, 2000, "Y");
  c.textOut(1500, 2300, f.label("lbX1"));
  c.textOut(1550, 2300, f.label("lbX2"));
  c.textOut(1500, 2000, f.label("lbY1"));
  c.textOut(1550, 2000, f.label("lbY2"));
  // The units text is the fixed prefix followed by the form's Units.
  c.textOut(1700, 2600, kSheetUnitsText + f.Units);
}

void DrawSheetTitleBlock(Canvas &c, const std::string &title, int titleX) {
  // The vertical line at x 2000 divides off the title strip; the short line at y 850 splits the
  // strip.
  c.line(2000, 100, 2000, 3200);
  c.line(2000, 850, 2200, 850);
  SheetFont(c, ".VnArialH", 14);
  c.textOut(titleX, 3000, title);
  // From here texts are centred, and the canvas keeps this alignment after the call.
  c.textAlign = {zul::HAlign::Centre, zul::VAlign::Bottom};
  c.textOut(2090, 500, kSheetProgramMark);
  SheetFont(c, ".VnArial", 8);
  c.textOut(2140, 500, kSheetVersionText);
  c.textOut(2180, 500, kSheetProgramName);
}

void DrawElementSheet(Canvas &c, const DetailFormModel &f, SheetPage page,
                      const std::function<void(Canvas &)> &afterUnits) {
  DrawSheetElement(c, f);
  // Only the force page changes alignment; the section page keeps whatever the canvas already had.
  if (page == SheetPage::Force) c.textAlign = {zul::HAlign::Left, zul::VAlign::Bottom};
  DrawSheetCoordinates(c, f);
  // An empty callback is skipped, so the title block follows the units line directly.
  if (afterUnits) afterUnits(c);
  DrawSheetTitleBlock(c, kSheetTitle + f.label("lbTenThanh"),
                      page == SheetPage::Force ? kForceSheetTitleX : kSectionSheetTitleX);
}

zul::PrintStatus PrintSheet(const std::string &baseName, const std::function<void(Canvas &)> &draw) {
  std::unique_ptr<zul::PrintJob> job = zul::createPrintJob(baseName);
  Canvas *canvas = job->begin(zul::PageOrientation::Portrait);
  // A job that fails to begin yields no canvas; its status is returned without drawing or ending
  // the job.
  if (!canvas) return job->status();
  // Set before draw so every filled shape in the callback uses a solid white brush.
  canvas->brush = {zul::colours::White, zul::BrushStyle::Solid};
  draw(*canvas);
  // The job is ended before its status is read, so the status tells how the whole job finished.
  job->end();
  return job->status();
}

zul::PrintStatus ElementDetailSheet(const DetailFormModel &f) {
  // The lambda captures the form by reference; PrintSheet calls it before returning, so the
  // reference stays valid.
  return PrintSheet(f.BaseName, [&](Canvas &c) { DrawElementSheet(c, f, SheetPage::Section); });
}

} // namespace zulpost
