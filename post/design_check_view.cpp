/*
 * Writes the design-check texts along each element whose design-check slot was filled.
 * drawDesignChecks maps each element's end points to device pixels, and writeChecks sets a single
 * font and chooses placements and colours by the record's kind and by whether the canvas is a
 * printer. DesignCheckCommand fills the table from the design-area file and returns any message to
 * show. DesignCheckPage supplies the print drawing, which is the frame followed by these texts.
 */
#include "post/design_check_view.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/rounding.h"
#include "platform/shown_numbers.h"
#include "post/design_area_file.h"
#include "post/open_result_set.h"
#include "post/result_files.h"

namespace zulpost {

using zul::Canvas;

namespace {

void text(Canvas &c, zul::HAlign h, double x, double y, double value) {
  c.textAlign = {h, zul::VAlign::Baseline};
  c.textOut(Pixel(x), Pixel(y), zul::shownNumbers().general(value));
}

void writeChecks(Canvas &c, const ViewerSettings &s, const DesignCheckRecord &r, double x1,
                 double y1, double x2, double y2) {
  using zul::HAlign;
  const bool paper = c.isPrinter();
  // The midpoint of the two ends, used by kinds 1 and 2.
  const double xm = x1 - (x1 - x2) / 2, ym = y1 - (y1 - y2) / 2;
  const double low = r.CheckValue1 < r.CheckValue2 ? r.CheckValue1 : r.CheckValue2;
  const double high = r.CheckValue3 > r.CheckValue4 ? r.CheckValue3 : r.CheckValue4;
  // The flags are summed in long long so that two int32 values cannot overflow. For example, 1 + 1
  // = 2 selects the passed colour.
  const long long passes = static_cast<long long>(r.CheckPass1) + r.CheckPass2;

  c.textBackground = zul::TextBackground::Transparent;
  // This colour serves kind 2. Kinds 0 and 1 replace it with their setting colour on the screen.
  c.font.colour = paper ? zul::colours::Black : passes >= 2 ? kCheckPassedColour : kCheckFailedColour;
  c.font.bold = false;
  c.font.italic = false;
  c.font.name = ".VnTime";
  c.font.size = 8;
  c.font.escapement = ElementTextEscapement(x1, y1, x2, y2);
  c.textAlign = {HAlign::Centre, zul::VAlign::Baseline};

  switch (r.Kind) {
  case 0: {
    if (!s.ShowColumnSteel) return;
    if (!paper) c.font.colour = static_cast<zul::Colour>(s.ColumnSteelColour);
    // Paper offsets are larger than screen offsets: the second pair of column areas sits 25 to the
    // right of each end on paper, and 10 on the screen.
    const double far = paper ? 25 : 10;
    text(c, HAlign::Right, x1 - 4, y1 + 4, r.ColumnArea[1]);
    text(c, HAlign::Right, x1 + far, y1 + 4, r.ColumnArea[3]);
    text(c, HAlign::Left, x2 - 4, y2 - 4, r.ColumnArea[2]);
    text(c, HAlign::Left, x2 + far, y2 - 4, r.ColumnArea[4]);
    return;
  }
  case 1:
    if (!s.ShowBeamSteel) return;
    if (!paper) c.font.colour = static_cast<zul::Colour>(s.BeamSteelColour);
    if (paper) {
      text(c, HAlign::Left, x1 + 25, y1 - 15, r.BeamArea[1]);
      text(c, HAlign::Centre, xm, ym + 25, r.BeamArea[2]);
      text(c, HAlign::Right, x2 - 25, y2 - 15, r.BeamArea[3]);
    } else {
      text(c, HAlign::Left, x1 + 15, y1 - 10, r.BeamArea[1]);
      text(c, HAlign::Centre, xm, ym + 20, r.BeamArea[2]);
      text(c, HAlign::Right, x2 - 15, y2 - 10, r.BeamArea[3]);
    }
    return;
  case 2: {
    const std::string range =
        zul::shownNumbers().general(low) + "-" + zul::shownNumbers().general(high);
    double x = xm, y = ym - 5;
    // For example, a member drawn from (100, 200) to (100, 50) has y1 > y2, so the text is centred
    // at (96, 121) rather than at (100, 120).
    if (y1 > y2) {
      x = xm - 4;
      y = ym - 4;
    } else if (x1 == x2) {
      x = xm - 4;
    }
    c.textAlign = {HAlign::Centre, zul::VAlign::Baseline};
    c.textOut(Pixel(x), Pixel(y), range);
    return;
  }
  default: return;
  }
}

void drawDesignChecks(Canvas &c, ViewContext &ctx, const DeviceMapping &device) {
  const ResultModel &m = ctx.Model;
  // Taking the smallest of the three sizes keeps i a valid index into both tables.
  const int count = std::min({m.ElementCount, m.ElementTable.size(), m.DesignCheckTable.size()});
  for (int i = 1; i <= count; ++i) {
    const DesignCheckRecord &r = m.DesignCheckTable[i];
    if (!r.Filled) continue;
    const KieuThanh &e = m.ElementTable[i];
    writeChecks(c, ctx.Settings, r, device.x(e.X1), device.y(e.Y1), device.x(e.X2), device.y(e.Y2));
  }
}

} // namespace

void DrawDesignChecks(Canvas &c, ViewContext &ctx) {
  // The screen uses an empty print mapping.
  drawDesignChecks(c, ctx, DeviceMapping::For(c, ctx.Model.DrawScale, {}));
}

void DrawDesignChecks(Canvas &c, ViewContext &ctx, const PrintMapping &map) {
  drawDesignChecks(c, ctx, DeviceMapping::For(c, ctx.Model.DrawScale, map));
}

void ViewMessage::show() const {
  if (Error)
    zul::showError(Text);
  else
    zul::showMessage(Text, kContinueButton);
}

std::optional<ViewMessage> DesignCheckCommand(ResultModel &m) {
  const std::string file = DesignAreaFileName(m.BaseName);
  // With no file, the table is cleared and a plain message, not an error, is returned, so the view
  // shows the frame alone.
  if (!zul::resolveExisting(file)) {
    ClearDesignChecks(m);
    return ViewMessage{kNoSteelAreaFileText, false};
  }
  if (std::optional<std::string> problem = ReadDesignCheckFile(m, file))
    return ViewMessage{*problem, true};
  return std::nullopt;
}

ViewPage DesignCheckPage(ViewContext &) {
  ViewPage page;
  page.Title = "Kết quả thiết kế kiểm tra cấu kiện";
  // The frame is drawn first, so the texts lie on top of it.
  page.Draw = [](Canvas &c, ViewContext &x, const PrintSetup &p) {
    PrintViewFrame(c, x, p);
    DrawDesignChecks(c, x, p.Map);
  };
  return page;
}

} // namespace zulpost
