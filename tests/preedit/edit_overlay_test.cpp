#include <gtest/gtest.h>

#include "platform/canvas_record.h"
#include "pre/edit_overlay.h"

using namespace zulpre;
using zul::CanvasOp;

TEST(EditOverlay, TheBandIsDrawnTwiceToEraseIt) {
  EditOverlay overlay;
  zul::RecordingCanvas canvas;
  // The editor erases the band it drew last, then draws the new one.
  overlay.bandLine({10, 10}, {10, 10});
  overlay.bandLine({10, 10}, {10, 10});
  overlay.bandLine({10, 10}, {40, 30});
  overlay.bandLine({10, 10}, {40, 30});
  overlay.bandLine({10, 10}, {50, 30});
  overlay.paint(canvas, 0x00FFFF, 0x0000FF);
  ASSERT_EQ(canvas.figures(), (std::vector<std::string>{"line 10,10 50,30"}));
  const CanvasOp &band = canvas.ops()[0];
  EXPECT_EQ(band.pen, (zul::Pen{zul::colours::Red, 1, zul::PenStyle::Dot, zul::PenMode::NotXor}));
  // After a redraw cleared the picture, erasing the old band and drawing the
  // new one leaves the new one alone.
  overlay.clear();
  overlay.bandRectangle({0, 0}, {5, 5});
  overlay.bandRectangle({0, 0}, {8, 6});
  canvas.clear();
  overlay.paint(canvas, 0x00FFFF, 0x0000FF);
  ASSERT_EQ(canvas.figures(), (std::vector<std::string>{"rect 0,0 8,6"}));
  EXPECT_EQ(canvas.ops()[0].brush.style, zul::BrushStyle::Clear);
}

TEST(EditOverlay, NodeSquaresAndTheNewElement) {
  EditOverlay overlay;
  overlay.markNode({100, 200});
  overlay.newElement({100, 200}, {160, 200});
  zul::RecordingCanvas canvas;
  overlay.paint(canvas, 0x00FFFF, 0x0000FF);
  ASSERT_EQ(canvas.figures(),
            (std::vector<std::string>{"line 100,200 160,200", "rect 97,197 103,203"}));
  EXPECT_EQ(canvas.ops()[0].pen.width, 2);
  EXPECT_EQ(canvas.ops()[1].pen.colour, zul::colours::Red);
  EXPECT_EQ(canvas.ops()[1].brush, (zul::Brush{0x00FFFF, zul::BrushStyle::Solid}));
  overlay.clear();
  EXPECT_TRUE(overlay.empty());
}
