/*
 * Records drawing calls into a DisplayList, each after setting the pen, brush, font, alignment or
 * text background, then replays them onto a RecordingCanvas and checks that every op matches in
 * its text and in each drawing state it carries. It then checks that the list measures a text's
 * width exactly as Qt's font metrics do for the same font at its screen pixel size.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "platform/canvas_record.h"
#include "platform/display_list.h"
#include "platform/qt_layer.h"

TEST(DisplayList, ReplaysEveryCallInItsStateAndMeasuresWithScreenFonts) {
  zul::DisplayList list;
  list.pen = {255, 2, zul::PenStyle::Dot, zul::PenMode::NotXor};
  list.line(1, 2, 3, 4);
  list.brush = {65535, zul::BrushStyle::BDiagonal};
  list.rectangle(0, 0, 6, 6);
  list.polygon({{0, 0}, {5, 0}, {5, 5}});
  list.arc(0, 0, 10, 10, 10, 5, 0, 5);
  list.fillBlack(0, 0, 20, 20);
  list.font = {".VnArial", 9, true, false, 0xFFFFFF, 900};
  list.textAlign = {zul::HAlign::Centre, zul::VAlign::Baseline};
  list.textBackground = zul::TextBackground::Transparent;
  list.textOut(7, 8, "Nút 1");

  zul::RecordingCanvas copy;
  // The op count must match first, because the loop indexes both lists with the same i and streams
  // i to name the op that differs.
  zul::replay(list.ops(), copy);
  ASSERT_EQ(copy.ops().size(), list.ops().size());
  for (size_t i = 0; i < copy.ops().size(); ++i) {
    const zul::CanvasOp &a = list.ops()[i], &b = copy.ops()[i];
    EXPECT_EQ(a.str(), b.str());
    EXPECT_EQ(a.pen, b.pen) << i;
    EXPECT_EQ(a.brush, b.brush) << i;
    EXPECT_EQ(a.font, b.font) << i;
    EXPECT_EQ(a.textAlign, b.textAlign) << i;
    EXPECT_EQ(a.textBackground, b.textBackground) << i;
  }
  // Text is measured as the screen measures it (96 pixels per inch), not by
  // the recording canvas's fixed rule.
  QFont f = zul::fontByName(".VnArial", 0, true);
  f.setPixelSize(12); // 9 points at 96 per inch
  EXPECT_EQ(list.textWidth("0.000"), QFontMetrics(f).horizontalAdvance(QStringLiteral("0.000")));
}
