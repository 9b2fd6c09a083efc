#pragma once
// The viewer's drawing primitives and the frame painters.
//
// Every picture of the viewer, on the main view or on paper, is made of these
// primitives. A painter serves the screen and paper alike and tells them
// apart by the canvas (Canvas::isPrinter): on the screen it draws in the
// colours of the settings snapshot it is given, on paper in black with fixed
// fonts. The canvas's pen, brush, font and alignment are left as the last
// primitive set them, and carry from one redraw to the next; each primitive
// sets what it relies on, and every one that writes sets its whole font.
//
// Coordinates. The main view is a paint box of 21000 x 21000 pixels, x to the
// right and y down; a world point (X, Y) lies at x = X DrawScale + 1250,
// y = 19500 - Y DrawScale (ViewX, ViewY). On paper a world point lies at
// x = OffsetX + ScaleX X, y = PageHeight - ScaleY Y - OffsetY (PrintMapping,
// set up by the print of the view). Both mappings give reals; the primitives
// round them to pixels. Every mapped coordinate is first held within
// kPixelLimit, so that no zoom, however deep, hands the canvas a number past
// what it can draw.
#include <string>

#include "platform/canvas.h"
#include "post/result_model.h"
#include "post/settings.h"

namespace zulpost {

// The main view's paint box and the place of the world origin on it.
constexpr int kPaintBoxSize = 21000;
constexpr double kOriginX = 1250;
constexpr double kOriginY = 19500;
// Mapped coordinates are held within +-kPixelLimit.
constexpr double kPixelLimit = 4000000;

// `v` held within +-kPixelLimit (NaN gives 0).
double ClampPixel(double v);
// `v` held within the limit and rounded to the nearest pixel (ties to even).
int Pixel(double v);

// The angle of the texts written along an element, in tenths of a degree
// counter-clockwise, from its device points: atan(dy / dx) 1800 / pi with
// dx = x1 - x2 and dy = y2 - y1, 900 when dx = 0. An element and its reverse
// get the same angle, and no text stands upside down.
double ElementTextAngle(double x1, double y1, double x2, double y2);
// That angle rounded to the nearest integer (ties to even): the escapement
// of the font the element's texts are written in.
int ElementTextEscapement(double x1, double y1, double x2, double y2);

// The view mapping at `scale`.
inline double ViewX(double x, double scale) { return ClampPixel(x * scale + kOriginX); }
inline double ViewY(double y, double scale) { return ClampPixel(kOriginY - y * scale); }

// The print mapping.
struct PrintMapping {
  double PageHeight = 0;
  double ScaleX = 0, ScaleY = 0;
  double OffsetX = 0, OffsetY = 0;
  double x(double worldX) const { return ClampPixel(OffsetX + ScaleX * worldX); }
  double y(double worldY) const { return ClampPixel(PageHeight - ScaleY * worldY - OffsetY); }
};

// Where the world lies on a canvas: the view mapping at a view scale, or the
// print mapping on the printer's canvas. Factor() is the device units per
// world unit (the view scale, or the print scale in x).
struct DeviceMapping {
  bool Paper = false;
  double DrawScale = 0;
  PrintMapping Map;

  // The mapping a painter uses on `canvas`: paper on the printer's canvas.
  static DeviceMapping For(const zul::Canvas &canvas, double drawScale, const PrintMapping &paper);
  double x(double worldX) const { return Paper ? Map.x(worldX) : ViewX(worldX, DrawScale); }
  double y(double worldY) const { return Paper ? Map.y(worldY) : ViewY(worldY, DrawScale); }
  double Factor() const { return Paper ? Map.ScaleX : DrawScale; }
};

// Colours the painters use beside those of the settings.
constexpr zul::Colour kAxisColour = 65280;       // local x arrows on the screen
constexpr zul::Colour kNormalColour = 0xFFFFFF;  // local y arrows on the screen
// Sizes of the support symbols.
constexpr double kScreenSupportSize = 120;
constexpr double kPaperSupportSize = 500;

// The fonts the painters write with. Each painter that writes sets the whole
// font (face, size, style, colour, turn) first, so that nothing an earlier
// painter left on the canvas (a turned dimension text, another face) carries
// into its texts. The view's own texts are in the main window's font.
inline constexpr const char *kViewFontName = "CD";
constexpr int kViewFontSize = 8;
// Upright `name` `size` on paper: black, not italic.
void SetPaperFont(zul::Canvas &canvas, const char *name, int size, bool bold);
// The view's font, upright, in `colour`.
void SetViewFont(zul::Canvas &canvas, zul::Colour colour, bool bold);

// The view canvas black from (0, 0) to (20000, 20000).
void ClearView(zul::Canvas &canvas);
// A line from (x1, y1) to (x2, y2) in `colour` and `width`.
void DrawLine(zul::Canvas &canvas, zul::Colour colour, int width, double x1, double y1, double x2,
              double y2);
// `text` (UTF-8) at (round x + 10, round y + 10), transparent, in the current
// font and alignment.
void DrawLabel(zul::Canvas &canvas, const std::string &text, double x, double y);
// A node's 6 x 6 box at (x, y) and, when showNumber, its number (bold, in
// the view's font on the screen, ".VnArial" 9 on paper).
void DrawNode(zul::Canvas &canvas, const ViewerSettings &settings, int number, bool showNumber,
              double x, double y);
// An element's number near the midpoint of (x1, y1)-(x2, y2) (bold, in the
// view's font on the screen, ".VnTime" 8 on paper).
void DrawElementNumber(zul::Canvas &canvas, const ViewerSettings &settings, int number, double x1,
                       double y1, double x2, double y2);

// The first `count` elements with their node boxes and numbers and, when
// drawSupports and the model names supports, the support symbols, on the
// main view at `scale`.
void DrawFrame(zul::Canvas &canvas, const ResultModel &model, const ViewerSettings &settings,
               int count, bool showNodeNumbers, bool showElementNumbers, bool drawSupports,
               double scale);
// The same on paper in the print mapping, black, the frame in the settings'
// pen width (kept in the model's FrameLineWidth); node boxes only together
// with node numbers; the local axes when the model's ShowLocalAxes is set.
void PrintFrame(zul::Canvas &canvas, ResultModel &model, const ViewerSettings &settings, int count,
                bool showNodeNumbers, bool showElementNumbers, bool drawSupports,
                const PrintMapping &mapping);

// The page title, centred at (pageWidth / 2, 100) in ".VnArialH" 16 bold; the
// font is then ".VnArial" 8 for what follows.
void PrintPageTitle(zul::Canvas &canvas, const std::string &text, double pageWidth);

// Dimension marks between two canvas points with `text`, in the current pen
// and alignment, the text in ".VnArialH" 8 (turned by 180 degrees above, by
// 90 degrees at the sides). The left (upper) point comes first.
void DrawDimensionAbove(zul::Canvas &canvas, int x1, int y1, int x2, int y2, const std::string &text);
void DrawDimensionRight(zul::Canvas &canvas, int x1, int y1, int x2, int y2, const std::string &text);
void DrawDimensionLeft(zul::Canvas &canvas, int x1, int y1, int x2, int y2, const std::string &text);

// The local-axis arrows of every element on the main view, of the model's
// AxisArrowLength.
void DrawAllLocalAxes(zul::Canvas &canvas, const ResultModel &model);
// One element's arrows on paper, of length `arrowLength`, black, heads 40
// long and 15 wide.
void PrintElementLocalAxes(zul::Canvas &canvas, double arrowLength, double x1, double y1, double x2,
                           double y2);
// Every element's arrows on paper, MaxElementLength ScaleX / 5 long. The
// screen's arrow length is left as it was.
void PrintAllLocalAxes(zul::Canvas &canvas, const ResultModel &model, const PrintMapping &mapping);

} // namespace zulpost
