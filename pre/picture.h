#pragma once
// The pre-processor's picture of the model: the view transform from model
// coordinates to paint-box pixels, zoom to fit, and the full repaint of every
// layer (axes, supports, grid, elements and their labels, local axes, nodes,
// the loads of the current case, measurements).
//
// Three coordinate spaces: model units (node x, y, y upwards); screen units,
// the unzoomed pixel offset from the origin stored with each node and grid
// point (y downwards); paint-box pixels, which add the zoom and the origin.
//
//   screenX = Round(x * UnitFactor * ViewScale),  screenY = -Round(y * UnitFactor * ViewScale)
//   pixelX  = OriginX + Round(screenX * ViewZoom), pixelY  = OriginY + Round(screenY * ViewZoom)
//
// Round goes to the nearest integer, a tie to the even one.
#include <cstdint>
#include <string_view>

#include "model/model_store.h"
#include "platform/canvas.h"

namespace NhapSL {

// The paint box: 10000 x 10000 pixels, placed in its scroll box at left
// -1000, top -9000, so that at the home position the view shows it from
// pixel (1000, 9000) on.
constexpr int kPaintBoxSize = 10000;
constexpr int kPaintBoxLeft = -1000;
constexpr int kPaintBoxTop = -9000;

// Factor of a length-unit code used with ViewScale (it cancels out of every
// screen position): 1000 for 1, 100 for 2, 1 for 3 and for any other code.
double LengthUnitFactor(uint8_t lengthUnit);

// Model -> screen units (stored with nodes and grid points).
int ScreenX(const Bien::Model &m, double x);
int ScreenY(const Bien::Model &m, double y);
// Screen units -> paint-box pixels, rounded and unrounded.
int PixelX(const Bien::Model &m, int screenX);
int PixelY(const Bien::Model &m, int screenY);
double PixelXF(const Bien::Model &m, int screenX);
double PixelYF(const Bien::Model &m, int screenY);

// Builds the grid points from the spacings with the current view scale:
// point [i][j] at (sum of the first j column spacings, sum of the first i row
// spacings) with its screen position.
void BuildGridPoints(Bien::Model &m);

// The display switches of the display dialog, in their state at program start.
struct DisplaySwitches {
  bool Nodes = true;           // "Nút"
  bool NodeNumbers = false;    // "Tên nút"
  bool ElementNumbers = false; // "Tên phần tử"
  bool Releases = false;       // "Phần tử đặc biệt"
  bool Sections = false;       // "Tiết diện"
  bool Supports = true;        // "Điều kiện biên"
  bool NodeLoads = true;       // "Tải trọng nút"
  bool MemberLoads = true;     // "Tải trọng thanh "
  bool Grid = true;            // "Hệ lưới"
  bool CoordinateAxes = true;  // "Hệ trục toạ độ"
  bool LocalAxes = false;      // "Trục ĐP thanh"
};

// What zoom to fit needs of the screen: its size and the current heights of
// the two top toolbars.
struct ScreenMetrics {
  int Width = 1024;
  int Height = 768;
  int ToolbarHeights = 0;
};

// The main window's picture: its own variables and the operations that fit
// and paint the model.
class Picture {
public:
  explicit Picture(Bien::Model &model) : m(model) {}

  Bien::Model &m;
  double ModelMinX = 0; // smallest node x and y, set with the drawing limits on load
  double ModelMinY = 0;
  DisplaySwitches Switches;
  ScreenMetrics Screen;
  double AutoLoadScale = 10.0; // of the last repaint

  // Fits the model area (DrawingLimitX x DrawingLimitY, 30 x 30 when both are
  // 0) to the screen: sets ViewZoom 1, UnitFactor, ViewScale, OriginX and
  // OriginY. Does not repaint; the window puts its paint box back to
  // kPaintBoxLeft/kPaintBoxTop and recomputes the screen positions.
  void ZoomAll();

  // Paints the whole picture on the canvas (the paint box).
  void ReDraw(zul::Canvas &canvas);

  // One stored measurement between the nodes with these table indices.
  void DrawMeasurement(zul::Canvas &canvas, int a, int b);

  // The automatic load scale for the current case: 10 x longest element /
  // (2 x largest load value), 10 when there is no load value.
  double ComputeAutoLoadScale() const;
  bool ElementHighlighted(int element) const;
  bool NodeHighlighted(int node) const;
};

// The release circle at end a of the segment a-b: the 6 x 6 box 3 to 9
// pixels from a toward b, with the current pen and brush.
void DrawReleaseMark(zul::Canvas &canvas, int xa, int ya, int xb, int yb);
// A label beside an axis-parallel segment: turned upwards left of a vertical
// one, above a horizontal one; nothing beside an inclined one.
void DrawElementText(zul::Canvas &canvas, int x1, int y1, int x2, int y2, std::string_view utf8);

} // namespace NhapSL
