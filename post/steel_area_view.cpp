/*
 * Writes each element's reinforcement areas as numbers beside it, on the screen or on paper. The
 * element's ends are mapped to the device and classified by orientation; that class, with the
 * record's kind for sloping elements, picks a beam or a column layout of offsets, and each nonzero
 * area is written at one of three anchors plus its offset. DrawSteelAreas reads the design area
 * file into the model before labelling. MaxSteelArea and SteelSummaryText find the largest areas
 * for the summary line, and SteelAreaPage joins summary, frame and labels into a printed page.
 */
#include "post/steel_area_view.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/rounding.h"
#include "platform/shown_numbers.h"
#include "post/design_area_file.h"
#include "post/diagrams/force_diagrams.h"
#include "post/result_files.h"

namespace zulpost {

using zul::Canvas;

namespace {

// Column layouts. "Common" serves cases A, C and D on both devices and F on
// the screen; B is the same on both.
constexpr SteelLayout kColumnCommon{{{{-45, 0}, {5, 0}, {-40, 5}, {5, 5}, {-45, -40}, {5, -40}}}, {5, 5}};
// Each layout gives (dx, dy) offsets for areas 1 to 6 in order, then the offset that area 4 takes
// while element numbers are hidden.
constexpr SteelLayout kColumnB{{{{-55, 0}, {5, 0}, {-40, 5}, {5, 5}, {-45, -25}, {5, -40}}}, {5, 5}};
constexpr SteelLayout kColumnEScreen{{{{-45, -40}, {5, -40}, {-40, 5}, {5, 5}, {-45, 0}, {5, 0}}}, {5, 5}};
constexpr SteelLayout kColumnEPaper{{{{-45, -60}, {5, -60}, {-40, 5}, {5, 5}, {-45, 80}, {5, 80}}}, {5, 5}};
constexpr SteelLayout kColumnFPaper{{{{-45, 80}, {5, 80}, {-40, 5}, {5, 5}, {-45, -60}, {5, -60}}}, {5, 5}};

// Beam layouts, cases A, B, C, D, G, H.
constexpr SteelLayout kBeamScreen[6] = {
    {{{{0, -40}, {-45, 10}, {-25, -25}, {-40, 15}, {10, 0}, {-45, 0}}}, {-40, 0}},
    {{{{-55, 0}, {20, 10}, {-25, -25}, {-15, 15}, {-45, -40}, {-45, 0}}}, {-15, 0}},
    {{{{-45, -25}, {20, 10}, {-25, -25}, {-15, 15}, {-55, 0}, {-45, 0}}}, {-15, 0}},
    {{{{10, 0}, {20, 10}, {-55, -25}, {-40, 15}, {0, -40}, {-45, 0}}}, {-40, 0}},
    {{{{-45, -25}, {-45, 0}, {-25, -25}, {-15, 15}, {20, -25}, {20, 0}}}, {-15, 0}},
    {{{{20, -25}, {20, 0}, {-25, -25}, {-15, 15}, {-45, -25}, {-45, 0}}}, {-15, 0}},
};
// Same case order as kBeamScreen, so BeamLayout indexes either table the same way.
constexpr SteelLayout kBeamPaper[6] = {
    {{{{-20, -100}, {-45, 10}, {-25, -25}, {-40, 15}, {60, 20}, {-45, 0}}}, {-40, 0}},
    {{{{-80, -20}, {20, 10}, {-25, -45}, {-15, 25}, {-45, -60}, {-45, 0}}}, {-15, 10}},
    {{{{-45, -45}, {20, 10}, {-25, -25}, {-15, 25}, {-65, 10}, {-45, 0}}}, {-15, 10}},
    {{{{40, 0}, {20, 10}, {-55, -25}, {-40, 15}, {10, -100}, {-45, 0}}}, {-40, 0}},
    {{{{-100, -45}, {-80, 0}, {-25, -25}, {-15, 25}, {60, -45}, {30, 0}}}, {-15, 0}},
    {{{{60, -45}, {30, 0}, {-25, -25}, {-15, 25}, {-100, -45}, {-45, 0}}}, {-15, 0}},
};

// The order the areas are written in.
constexpr int kWriteOrder[6] = {1, 5, 2, 6, 3, 4};

} // namespace

// Only Up and Down differ between screen and paper; any other orientation gives nullptr, and
// writeLabels then writes nothing.
const SteelLayout *ColumnLayout(int orientation, bool paper) {
  switch (orientation) {
  case OrientationUpLeft:
  case OrientationUpRight:
  case OrientationDownRight: return &kColumnCommon;
  case OrientationDownLeft: return &kColumnB;
  case OrientationUp: return paper ? &kColumnEPaper : &kColumnEScreen;
  case OrientationDown: return paper ? &kColumnFPaper : &kColumnCommon;
  default: return nullptr;
  }
}

// Up, Down and every other unlisted orientation give nullptr, so such elements get no beam labels.
const SteelLayout *BeamLayout(int orientation, bool paper) {
  const SteelLayout *table = paper ? kBeamPaper : kBeamScreen;
  switch (orientation) {
  case OrientationUpLeft: return &table[0];
  case OrientationDownLeft: return &table[1];
  case OrientationUpRight: return &table[2];
  case OrientationDownRight: return &table[3];
  case OrientationLeft: return &table[4];
  case OrientationRight: return &table[5];
  default: return nullptr;
  }
}

namespace {

// The labels of one element on the canvas's device.
void writeLabels(Canvas &c, const ViewerSettings &s, const SteelAreaRecord &r, double x1,
                 double y1, double x2, double y2) {
  const int k = ClassifyOrientation(x1, y1, x2, y2);
  // An element classed OrientationNone gets no labels at all.
  if (k == OrientationNone) return;
  const bool sloping = k >= OrientationUpLeft && k <= OrientationDownRight;
  const bool upright = k == OrientationUp || k == OrientationDown;
  bool beam;
  if (sloping) {
    // A sloping element takes its kind from the record: 1 is a beam, 0 a column, and any other
    // kind is skipped. Otherwise Up and Down are columns and the rest are beams.
    if (r.Kind != 0 && r.Kind != 1) return;
    beam = r.Kind == 1;
  } else {
    beam = !upright;
  }
  // Beams and columns each obey their own display switch.
  if (beam ? !s.ShowBeamSteel : !s.ShowColumnSteel) return;
  const bool paper = c.isPrinter();
  const SteelLayout *layout = beam ? BeamLayout(k, paper) : ColumnLayout(k, paper);
  if (!layout) return;

  // On paper the font comes from SetPaperFont, and its escapement follows the element's direction
  // when it slopes; on the screen the colour follows the kind.
  if (paper) {
    SetPaperFont(c, ".VnArial", 6, false);
    if (sloping) {
      c.font.escapement = ElementTextEscapement(x1, y1, x2, y2);
    } else {
      c.font.escapement = upright ? 900 : 0;
    }
  } else {
    c.font = zul::Font{"CD Sans Serif", 8, false, false,
                       static_cast<zul::Colour>(beam ? s.BeamSteelColour : s.ColumnSteelColour), 0};
  }
  // Centred on the baseline, as the frame's numbers and the page's summary
  // leave the canvas, whatever a dimension drawn since left there.
  c.textAlign = {zul::HAlign::Centre, zul::VAlign::Baseline};

  // For a beam, areas 1 and 2 sit at the first end, 3 and 4 at the midpoint, 5 and 6 at the second
  // end. A column keeps x1 for all three anchors and varies only y, so its labels line up on the
  // first end's x.
  const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
  // Anchors of Area[1], [2] / [3], [4] / [5], [6].
  const double ax[3] = {x1, beam ? xm : x1, beam ? x2 : x1};
  const double ay[3] = {y1, ym, y2};
  // Areas go out in the order 1, 5, 2, 6, 3, 4. Zero areas are skipped. Area a uses anchor
  // (a-1)/2: area 3 gives 1, the midpoint, and area 6 gives 2, the second end.
  for (int a : kWriteOrder) {
    const double value = r.Area[a];
    if (value == 0) continue;
    const LabelOffset o =
        a == 4 && !s.ShowElementNumbers ? layout->Area4WithoutNames : layout->Slot[static_cast<size_t>(a - 1)];
    const int anchor = (a - 1) / 2;
    DrawLabel(c, zul::shownNumbers().general(value), ax[anchor] + o.dx, ay[anchor] + o.dy);
  }
}

void drawSteelLabels(Canvas &c, ViewContext &ctx, const DeviceMapping &device) {
  const ResultModel &m = ctx.Model;
  // Indices run from 1 and are held to the element count and to the sizes of both tables.
  const int count = std::min({m.ElementCount, m.ElementTable.size(), m.SteelAreaTable.size()});
  for (int i = 1; i <= count; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    writeLabels(c, ctx.Settings, m.SteelAreaTable[i], device.x(e.X1), device.y(e.Y1),
                device.x(e.X2), device.y(e.Y2));
  }
}

} // namespace

void DrawSteelLabels(Canvas &c, ViewContext &ctx) {
  drawSteelLabels(c, ctx, DeviceMapping::For(c, ctx.Model.DrawScale, {}));
}

void DrawSteelLabels(Canvas &c, ViewContext &ctx, const PrintMapping &map) {
  drawSteelLabels(c, ctx, DeviceMapping::For(c, ctx.Model.DrawScale, map));
}

std::optional<std::string> DrawSteelAreas(Canvas &c, ViewContext &ctx, const std::string &fileName) {
  return DrawSteelAreas(c, ctx, fileName, PrintMapping{});
}

std::optional<std::string> DrawSteelAreas(Canvas &c, ViewContext &ctx, const std::string &fileName,
                                          const PrintMapping &map) {
  // A missing file draws nothing and reports nothing. A read problem still draws the labels from
  // what was read, then returns the message.
  if (!zul::resolveExisting(fileName)) return std::nullopt;
  std::optional<std::string> problem = ReadSteelAreaFile(ctx.Model, fileName);
  drawSteelLabels(c, ctx, DeviceMapping::For(c, ctx.Model.DrawScale, map));
  return problem;
}

double MaxSteelArea(ResultModel &m, int kind) {
  // Kinds other than 0 or 1 give 0 and leave the model's element slots as they were.
  if (kind != 0 && kind != 1) return 0;
  double best = 0;
  const int count = std::min(m.ElementCount, m.SteelAreaTable.size());
  for (int i = 1; i <= count; ++i) {
    const SteelAreaRecord &r = m.SteelAreaTable[i];
    if (r.Kind != kind) continue;
    auto consider = [&](double candidate) {
      // The strict comparison keeps the first element that reaches the largest value. The model's
      // slot is written only when a value rises above the current best.
      if (!(candidate > best)) return;
      best = candidate;
      (kind == 0 ? m.MaxColumnSteelElement : m.MaxBeamSteelElement) = i;
    };
    // A column weighs each end's pair: with areas 1=2, 2=3, 5=1, 6=1 it considers 5, then 2, and
    // keeps 5.
    if (kind == 0) {
      consider(r.Area[1] + r.Area[2]);
      consider(r.Area[5] + r.Area[6]);
    } else {
      for (int a = 1; a <= 6; ++a) consider(r.Area[a]);
    }
  }
  return best;
}

namespace {

// The number of the element in `slot`; 0 when the slot names none.
int numberOfSlot(const ResultModel &m, int slot) {
  return IsElementIndex(m, slot) ? m.ElementTable[slot].Number : 0;
}

} // namespace

std::string SteelSummaryText(ResultModel &m) {
  // Without a positive area of a kind the slot of an earlier computation
  // stays in the global; it names no element that carries this largest area.
  const double column = MaxSteelArea(m, 0);
  const int columnElement = column > 0 ? numberOfSlot(m, m.MaxColumnSteelElement) : 0;
  const double beam = MaxSteelArea(m, 1);
  const int beamElement = beam > 0 ? numberOfSlot(m, m.MaxBeamSteelElement) : 0;
  // Format arguments go in the order: column area, its element, beam area, its element.
  return zul::shownNumbers().format(kSteelSummaryFormat, {column, columnElement, beam, beamElement});
}

void PrintSteelSummary(Canvas &c, ResultModel &m, double pageWidth) {
  PrintSummaryLine(c, SteelSummaryText(m), pageWidth);
}

ViewPage SteelAreaPage(ViewContext &ctx) {
  ViewPage page;
  page.Title = "Sơ đồ diện tích thép";
  page.RequiredFile = DesignAreaFileName(ctx.Model.BaseName);
  page.MissingText = kNoSteelAreaPrintText;
  // The lambda holds its own copy of the file name, and it draws the summary line, then the frame,
  // then the labels.
  page.Draw = [file = page.RequiredFile](Canvas &c, ViewContext &x, const PrintSetup &p) {
    PrintSteelSummary(c, x.Model, p.PageWidth);
    PrintViewFrame(c, x, p);
    // A file that cannot be read whole is said once, after the print.
    if (std::optional<std::string> problem = DrawSteelAreas(c, x, file, p.Map)) x.Failure = problem;
  };
  return page;
}

} // namespace zulpost
