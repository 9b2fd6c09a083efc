// Three probes of diagrams painted offscreen into small images through the
// screen canvas: the colour's byte order, the side of the moment, and the
// direction of a turned value label.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "platform/canvas_qt.h"
#include "post/diagrams/force_diagrams.h"

using namespace zulpost;

namespace {

// One element from world (0, 0) to (x2, y2) with a moment of `mid` at
// midspan and `ends` at both ends (station 0 written with the opposite sign).
struct OneElement {
  ResultModel model;
  std::vector<double> values = std::vector<double>(27, 0.0);
  OneElement(double x2, double y2, double ends, double mid) {
    KieuThanh &e = model.ElementTable.append();
    e.Number = 1;
    e.X2 = x2;
    e.Y2 = y2;
    model.ElementCount = 1;
    model.SlotOrderFlags.resize(1);
    for (int m = 0; m <= 8; ++m) values[static_cast<size_t>(3 * m + 2)] = m == 4 ? mid : ends;
    values[2] = -ends;
  }
};

// Paints the element's moment diagram at the view scale 20 on a black image
// whose top-left corner is the view point `corner`.
QImage paint(OneElement &e, int width, int height, zul::Point corner, zul::Colour colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.translate(-corner.x, -corner.y);
  zul::QtCanvas canvas(painter);
  DrawForceDiagram(canvas, e.model, ViewerSettings{}, DeviceMapping::For(canvas, 20, {}), e.values,
                   ComponentM, 0.5, colour); // k = 10 pixels per unit
  return image;
}

} // namespace

// The beam (0, 0)-(10, 0) lies on the view from (1250, 19500) to (1450,
// 19500), drawn at image (50, 150) to (250, 150); a midspan moment of 8
// stands 80 pixels on n+, above the beam drawn from left to right: its
// ordinate runs from image (150, 70) to (150, 150).
TEST(DiagramPixels, TheMomentIsAboveABeamInTheColourOfItsBytes) {
  OneElement beam(10, 0, 0, 8);
  const QImage image = paint(beam, 300, 200, {1200, 19350}, 0x204080); // $00BBGGRR
  EXPECT_EQ(image.pixelColor(150, 110), QColor(0x80, 0x40, 0x20)); // red 0x80, green 0x40, blue 0x20
  EXPECT_EQ(image.pixelColor(150, 190), QColor(Qt::black));          // nothing below the beam
  EXPECT_EQ(image.pixelColor(150, 71), QColor(0x80, 0x40, 0x20));    // the outline's top
  EXPECT_EQ(image.pixelColor(150, 65), QColor(Qt::black));
}

// A column (0, 0)-(0, 20) drawn upwards from view (1250, 19500) to (1250,
// 19100): image (100, 450) to (100, 50). Its values read upwards (900): the
// label of node 1, left-aligned and standing on its anchor at the lower end,
// runs up from the node and lies left of the axis. The label is white, its
// smoothed edges grey; the diagram is red.
TEST(DiagramPixels, ValuesOfAColumnReadUpwardsFromItsLowerEnd) {
  OneElement column(0, 20, 12.345, 12.345);
  column.model.ShowDiagramValues = true;
  const QImage image = paint(column, 200, 500, {1150, 19050}, 0x0000FF);
  auto text = [](QColor c) { return c.red() > 64 && c.red() == c.green() && c.red() == c.blue(); };
  int left = 1000, right = -1, top = 1000, bottom = -1;
  for (int y = 300; y < 500; ++y)
    for (int x = 0; x < 200; ++x)
      if (text(image.pixelColor(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0) << "no label near node 1";
  EXPECT_LE(right, 100);               // left of the axis
  EXPECT_LT(bottom, 450);              // above the node
  EXPECT_GT(bottom - top, 2 * (right - left)); // a text turned upright
  EXPECT_GT(450 - top, 30);            // "  12.345" reaches well up the column
}
