#pragma once
// What a drawing of the viewer takes on its canvas, measured by drawing it
// once on a canvas that only keeps extents.
//
// Every point a painter draws is a world point taken to the device at the
// mapping's scale s, plus a part of fixed size: a text's extent beside its
// anchor, an arrow head, a support symbol, a node number above its node, a
// steel area beside its element, a node of the displaced shape off its place
// (magnified by a fixed factor). The painters name the points that follow the scale (MarkReach); the measuring
// canvas keeps those as world points (the reach, in device directions: x to
// the right, y down, so a world point (X, Y) is kept as (X, -Y)) and the box
// of everything drawn. At the measured scale s0 the drawing overhangs the
// reach, scaled, by a margin on each side; at any scale s >= s0 it overhangs
// by no more, since each fixed part is carried by a point inside the reach.
// So at s >= s0 the drawing lies inside
//     [origin + s reach.Min - margin.Min, origin + s reach.Max + margin.Max]
// (DrawingExtent::At): the fit of the view and the layout of the printed page
// choose their scale from that.
//
// Texts are measured with the fonts of the canvas they will be drawn on; a
// text written on its baseline is taken to reach a line height above and
// below it.
#include <functional>
#include <limits>
#include <optional>

#include "platform/canvas.h"

namespace zulpost {

// The part of a scale that a drawing is measured at before it is fitted: so
// small that every fixed part stands out from the reach as far as it can,
// while no element shrinks to a point.
constexpr double kMeasuringFraction = 0.01;

struct ExtentBox {
  double MinX = std::numeric_limits<double>::infinity();
  double MinY = std::numeric_limits<double>::infinity();
  double MaxX = -std::numeric_limits<double>::infinity();
  double MaxY = -std::numeric_limits<double>::infinity();
  bool empty() const { return !(MinX <= MaxX && MinY <= MaxY); }
  void add(double x, double y);
  // Inside `outer` (edges included).
  bool inside(const ExtentBox &outer) const;
};

// The canvas of a measuring draw: draws nothing, keeps the box of what is
// drawn (device units; the view's black fill is no part of a picture) and the
// reach. What is drawn inside a TitleBlockDrawing goes to a box of its own.
class ExtentsCanvas final : public zul::Canvas {
public:
  // `measure` measures the texts (its font is put back after each one). A
  // world point (X, Y) lies at (originX + scale X, originY - scale Y).
  ExtentsCanvas(bool printer, zul::Canvas &measure, double originX, double originY, double scale);

  // Starts from the pen, brush, font and text state of `canvas`.
  void takeState(const zul::Canvas &canvas);

  // A device point that follows the scale.
  void reach(double x, double y);

  const ExtentBox &drawn() const { return drawn_; }
  const ExtentBox &titleBlock() const { return titleBlock_; }
  const ExtentBox &reachBox() const { return reach_; }
  double originX() const { return originX_; }
  double originY() const { return originY_; }
  double scale() const { return scale_; }

  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void polygon(const std::vector<zul::Point> &points) override;
  void polyline(const std::vector<zul::Point> &points) override;
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void fillBlack(int x1, int y1, int x2, int y2) override;
  void textOut(int x, int y, std::string_view utf8) override;
  int textWidth(std::string_view utf8) override;
  int textHeight(std::string_view utf8) override;

protected:
  void drawLine(zul::Point from, zul::Point to) override;

private:
  friend class TitleBlockDrawing;
  ExtentBox &box() { return inTitleBlock_ ? titleBlock_ : drawn_; }
  // A figure's corners, widened by half the pen.
  void addFigure(double x1, double y1, double x2, double y2);
  // A size of `utf8` (textWidth or textHeight) measured in this canvas's font.
  int measured(int (zul::Canvas::*size)(std::string_view), std::string_view utf8);

  zul::Canvas &measure_;
  double originX_, originY_, scale_;
  ExtentBox drawn_, titleBlock_, reach_;
  bool inTitleBlock_ = false;
};

// A painter names a drawn point that follows the mapping's scale; nothing on
// any canvas but a measuring one.
void MarkReach(zul::Canvas &canvas, double x, double y);

// While it lives, what is drawn on a measuring canvas is the page's title
// block (the title and the summary line), not its picture.
class TitleBlockDrawing {
public:
  explicit TitleBlockDrawing(zul::Canvas &canvas);
  ~TitleBlockDrawing();
  TitleBlockDrawing(const TitleBlockDrawing &) = delete;
  TitleBlockDrawing &operator=(const TitleBlockDrawing &) = delete;

private:
  ExtentsCanvas *canvas_;
  bool was_ = false;
};

// A drawing measured at one scale: its reach and its margins beyond the
// reach at that scale (device units, each side; negative where the drawing
// keeps inside the scaled reach).
struct DrawingExtent {
  ExtentBox Reach;
  double MeasuredScale = 0;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;

  // Nothing drawn that follows the scale: no extent to fit.
  bool empty() const { return Reach.empty(); }
  // The box the drawing keeps inside at scale s >= MeasuredScale with the
  // world origin at device point (originX, originY).
  ExtentBox At(double s, double originX, double originY) const;
  // The largest scale at which the drawing spans at most width x height; at
  // least MeasuredScale (nothing when even that is too large).
  std::optional<double> LargestScale(double width, double height) const;
};

// Draws with `draw` on a measuring canvas that starts in the state of
// `start`, measures texts with `measure`, and maps the world as `draw` is
// told: origin (originX, originY), `scale` device units per world unit. The
// title block is left out of the extent and its box put in `titleBlock`.
DrawingExtent MeasureDrawing(bool printer, zul::Canvas &measure, const zul::Canvas &start,
                             double originX, double originY, double scale,
                             const std::function<void(zul::Canvas &)> &draw,
                             ExtentBox *titleBlock = nullptr);

} // namespace zulpost
