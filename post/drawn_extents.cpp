#include "post/drawn_extents.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zulpost {

namespace {

// Points are rounded to the pixel when they are drawn and texts stand at the
// integer halves of rounded points: a drawing at another scale may lie this
// much further out than the measured one.
constexpr double kRoundingAllowance = 2;

} // namespace

void ExtentBox::add(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  MinX = std::min(MinX, x);
  MinY = std::min(MinY, y);
  MaxX = std::max(MaxX, x);
  MaxY = std::max(MaxY, y);
}

bool ExtentBox::inside(const ExtentBox &outer) const {
  return !empty() && MinX >= outer.MinX && MinY >= outer.MinY && MaxX <= outer.MaxX &&
         MaxY <= outer.MaxY;
}

ExtentsCanvas::ExtentsCanvas(bool printer, zul::Canvas &measure, double originX, double originY,
                             double scale)
    : Canvas(printer), measure_(measure), originX_(originX), originY_(originY), scale_(scale) {}

void ExtentsCanvas::takeState(const zul::Canvas &c) {
  pen = c.pen;
  brush = c.brush;
  font = c.font;
  textAlign = c.textAlign;
  textBackground = c.textBackground;
}

void ExtentsCanvas::reach(double x, double y) {
  reach_.add((x - originX_) / scale_, (y - originY_) / scale_);
}

void ExtentsCanvas::addFigure(double x1, double y1, double x2, double y2) {
  // A pen of width w paints w / 2 beyond the figure's outline.
  const double half = std::max(pen.width, 1) / 2.0;
  box().add(std::min(x1, x2) - half, std::min(y1, y2) - half);
  box().add(std::max(x1, x2) + half, std::max(y1, y2) + half);
}

void ExtentsCanvas::drawLine(zul::Point from, zul::Point to) {
  addFigure(from.x, from.y, to.x, to.y);
}

void ExtentsCanvas::rectangle(int x1, int y1, int x2, int y2) { addFigure(x1, y1, x2, y2); }
void ExtentsCanvas::ellipse(int x1, int y1, int x2, int y2) { addFigure(x1, y1, x2, y2); }
void ExtentsCanvas::fillRect(int x1, int y1, int x2, int y2) { addFigure(x1, y1, x2, y2); }
// The whole ellipse of the arc: no arc reaches further.
void ExtentsCanvas::arc(int x1, int y1, int x2, int y2, int, int, int, int) {
  addFigure(x1, y1, x2, y2);
}
// The view cleared: the black of the paint box, not a part of the picture.
void ExtentsCanvas::fillBlack(int, int, int, int) {}

void ExtentsCanvas::polygon(const std::vector<zul::Point> &points) {
  for (const zul::Point &p : points) addFigure(p.x, p.y, p.x, p.y);
}

void ExtentsCanvas::polyline(const std::vector<zul::Point> &points) { polygon(points); }

void ExtentsCanvas::textOut(int x, int y, std::string_view utf8) {
  const double w = textWidth(utf8), h = textHeight(utf8);
  double left = 0, top = 0;
  if (textAlign.h == zul::HAlign::Centre) left = -w / 2;
  if (textAlign.h == zul::HAlign::Right) left = -w;
  double bottom = h;
  if (textAlign.v == zul::VAlign::Bottom) top = -h, bottom = 0;
  // On its baseline: the ascent above and the descent below, each within a
  // line height.
  if (textAlign.v == zul::VAlign::Baseline) top = -h;
  const double right = left + w;
  // Turned counter-clockwise on the page (y down) by the escapement.
  const double angle = font.escapement / 10.0 * std::numbers::pi / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  for (double dx : {left, right})
    for (double dy : {top, bottom}) box().add(x + dx * c + dy * s, y - dx * s + dy * c);
}

int ExtentsCanvas::measured(int (zul::Canvas::*size)(std::string_view), std::string_view utf8) {
  const zul::Font kept = measure_.font;
  measure_.font = font;
  const int value = (measure_.*size)(utf8);
  measure_.font = kept;
  return value;
}

int ExtentsCanvas::textWidth(std::string_view utf8) { return measured(&zul::Canvas::textWidth, utf8); }
int ExtentsCanvas::textHeight(std::string_view utf8) { return measured(&zul::Canvas::textHeight, utf8); }

void MarkReach(zul::Canvas &canvas, double x, double y) {
  if (auto *measuring = dynamic_cast<ExtentsCanvas *>(&canvas)) measuring->reach(x, y);
}

TitleBlockDrawing::TitleBlockDrawing(zul::Canvas &canvas)
    : canvas_(dynamic_cast<ExtentsCanvas *>(&canvas)) {
  if (!canvas_) return;
  was_ = canvas_->inTitleBlock_;
  canvas_->inTitleBlock_ = true;
}

TitleBlockDrawing::~TitleBlockDrawing() {
  if (canvas_) canvas_->inTitleBlock_ = was_;
}

ExtentBox DrawingExtent::At(double s, double originX, double originY) const {
  ExtentBox b;
  if (empty()) return b;
  b.add(originX + s * Reach.MinX - Left, originY + s * Reach.MinY - Top);
  b.add(originX + s * Reach.MaxX + Right, originY + s * Reach.MaxY + Bottom);
  return b;
}

std::optional<double> DrawingExtent::LargestScale(double width, double height) const {
  if (empty()) return std::nullopt;
  double largest = std::numeric_limits<double>::infinity();
  // Per direction: s span + margins <= room; a reach of no span leaves only
  // the margins to fit.
  auto limit = [&largest](double span, double margins, double room) {
    if (span > 0)
      largest = std::min(largest, (room - margins) / span);
    else if (margins > room)
      largest = -1;
  };
  limit(Reach.MaxX - Reach.MinX, Left + Right, width);
  limit(Reach.MaxY - Reach.MinY, Top + Bottom, height);
  if (!std::isfinite(largest) || largest < MeasuredScale) return std::nullopt;
  return largest;
}

DrawingExtent MeasureDrawing(bool printer, zul::Canvas &measure, const zul::Canvas &start,
                             double originX, double originY, double scale,
                             const std::function<void(zul::Canvas &)> &draw,
                             ExtentBox *titleBlock) {
  ExtentsCanvas canvas(printer, measure, originX, originY, scale);
  canvas.takeState(start);
  draw(canvas);
  if (titleBlock) *titleBlock = canvas.titleBlock();
  DrawingExtent extent;
  extent.MeasuredScale = scale;
  const ExtentBox &drawn = canvas.drawn();
  if (canvas.reachBox().empty() || drawn.empty()) return extent;
  extent.Reach = canvas.reachBox();
  const ExtentBox scaled = extent.At(scale, originX, originY); // margins 0 so far
  extent.Left = scaled.MinX - drawn.MinX + kRoundingAllowance;
  extent.Top = scaled.MinY - drawn.MinY + kRoundingAllowance;
  extent.Right = drawn.MaxX - scaled.MaxX + kRoundingAllowance;
  extent.Bottom = drawn.MaxY - scaled.MaxY + kRoundingAllowance;
  return extent;
}

} // namespace zulpost
