// The canvas: colour byte order, Windows-style rectangles, not-xor rubber
// bands, turned and aligned text, hatching, the recording canvas and the
// scrolling view over a virtual surface.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas_qt.h"
#include "platform/canvas_record.h"
#include "platform/rounding.h"
#include "platform/surface_view.h"

using namespace zul;

namespace {

// RGB32 images filled black by default; litBox and rgbOf compare against this fill.
QImage blankImage(int w, int h, QColor fill = Qt::black) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

// Box of the pixels that differ from `background`.
QRect litBox(const QImage &img, QRgb background) {
  QRect box;
  // The alpha byte is masked off because RGB32 stores 0xFF there; the union of one-pixel
  // rectangles gives the bounding box, which is empty when no pixel differs.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != (background & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
  return box;
}

// Masked like litBox, so results are compared with qRgb(...) & 0xFFFFFF.
QRgb rgbOf(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

} // namespace

TEST(Rounding, HalvesGoToEven) {
  struct Case {
    double value;
    int expected;
  } cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},     {-0.5, 0},  {-1.5, -2},
               {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7.0, 7},   {-7.0, -7},
               {1e12, INT_MAX}, {-1e12, INT_MIN}};
  // Values beyond int saturate to INT_MAX and INT_MIN; 2.4999 and 2.5001 show that only exact
  // halves go to even.
  for (const Case &c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
  // The real form: the same ties, any size, no number left as it is.
  EXPECT_EQ(zul::roundHalfEvenReal(2.5), 2.0);
  EXPECT_EQ(zul::roundHalfEvenReal(-3.5), -4.0);
  // Past the range of int the real form still rounds ties to even.
  EXPECT_EQ(zul::roundHalfEvenReal(4294967296.5), 4294967296.0);
  EXPECT_EQ(zul::roundHalfEvenReal(1e300), 1e300);
  EXPECT_TRUE(std::isnan(zul::roundHalfEvenReal(std::nan(""))));
  // NaN stays NaN in the real form but gives 0 in the int form.
  EXPECT_EQ(roundHalfEven(std::nan("")), 0);
}

// Colour is 0x00BBGGRR: 0x0000FF is red, and 0xEAFFFF is the dialog's #FFFFEA.
TEST(QtCanvas, ColoursAreBGRWithRedInTheLowByte) {
  struct Case {
    Colour colour;
    QRgb expected;
  } cases[] = {{0x0000FF, qRgb(255, 0, 0)},
               {0x00FF00, qRgb(0, 255, 0)},
               {0xFF0000, qRgb(0, 0, 255)},
               {0x808000, qRgb(0, 128, 128)},
               {0xEAFFFF, qRgb(255, 255, 234)}};
  for (const Case &c : cases) {
    QImage img = blankImage(20, 20);
    {
      QPainter p(&img);
      QtCanvas canvas(p);
      canvas.pen.colour = c.colour;
      canvas.line(2, 5, 15, 5);
      canvas.brush.colour = c.colour;
      canvas.fillRect(2, 10, 8, 14);
    }
    // Checks a pixel in the middle of the line and one inside the filled box.
    EXPECT_EQ(rgbOf(img, 8, 5), c.expected & 0xFFFFFF) << std::hex << c.colour;
    EXPECT_EQ(rgbOf(img, 4, 12), c.expected & 0xFFFFFF) << std::hex << c.colour;
  }
  // fromQColor turns a QColor back into the same byte order.
  EXPECT_EQ(fromQColor(QColor(255, 0, 0)), 0x0000FFu);
}

TEST(QtCanvas, RectanglesAndEllipsesLeaveOutTheRightAndBottomEdges) {
  QImage img = blankImage(60, 60, Qt::white);
  {
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.pen.colour = colours::Red;
    canvas.brush.colour = colours::Blue;
    canvas.rectangle(10, 10, 20, 15);
    canvas.ellipse(30, 30, 40, 40);
    canvas.brush.colour = colours::Lime;
    canvas.fillRect(40, 5, 45, 8);
  }
  const QRgb red = qRgb(255, 0, 0) & 0xFFFFFF, blue = qRgb(0, 0, 255) & 0xFFFFFF;
  // rectangle(10, 10, 20, 15) covers x 10 to 19 and y 10 to 14: a red outline with a blue inside;
  // 743 and 744 show that x 20 and y 15 stay white.
  EXPECT_EQ(rgbOf(img, 10, 10), red);
  EXPECT_EQ(rgbOf(img, 19, 14), red);
  EXPECT_EQ(rgbOf(img, 15, 12), blue);
  EXPECT_EQ(rgbOf(img, 20, 12), 0xFFFFFFu);
  EXPECT_EQ(rgbOf(img, 15, 15), 0xFFFFFFu);
  // The ellipse keeps within x 30..39, y 30..39.
  QImage part = img.copy(25, 25, 20, 20);
  // The copy starts at 25, so x and y 30 to 39 land at 5 to 14.
  EXPECT_EQ(litBox(part, 0xFFFFFF), QRect(5, 5, 10, 10));
  // fillRect covers x 40..44, y 5..7.
  EXPECT_EQ(litBox(img.copy(38, 0, 22, 10), 0xFFFFFF), QRect(2, 5, 5, 3));
}

// Lines of one pen are handed to the painter together (those along an axis
// filled as one-pixel boxes), and a framed rectangle is filled and outlined
// without the painter's path: the pixels are those of the painter's own
// lines and framed rectangles; the last lines are drawn when the canvas
// ends.
TEST(QtCanvas, LinesDrawnTogetherAndFramedRectanglesKeepTheirPixels) {
  struct Box {
    int x1, y1, x2, y2;
  };
  // The last two boxes are at most 2 wide, so the reference draws only their outlines, with no
  // inside fill.
  const Box boxes[] = {{10, 10, 16, 16}, {30, 12, 45, 20}, {50, 50, 52, 53}, {70, 20, 71, 40}};
  struct Line {
    int width;
    Colour colour;
    int x1, y1, x2, y2;
  };
  std::vector<Line> lines;
  for (int i = 0; i < 40; ++i) {
    // Examples: i = 1 gives a level lime line of width 1 from (8, 9) to (73, 9); i = 4 gives a
    // single point at (17, 30); i = 0 gives a yellow line of width 2 from (5, 2) to (60, 85).
    const int x = 5 + 3 * i % 110, y = 2 + 7 * i % 85;
    // Slanted, level, upright (either way) and single points.
    const int kind = i % 5;
    const int x2 = kind == 2 || kind == 4 ? x : 60 + (i * 13) % 55;
    const int y2 = kind == 1 || kind == 4 ? y : kind == 3 ? y - 20 : 85 - (i * 11) % 80;
    lines.push_back({i % 7 == 0 ? 2 : 1, i % 3 == 0 ? colours::Yellow : colours::Lime, x, y, x2, y2});
  }
  // The reference draws each line with a QPen of the same width and square caps, so the canvas
  // must match those pixels exactly.
  auto draw = [&](bool painterOnly) {
    QImage img = blankImage(120, 90);
    QPainter p(&img);
    {
      QtCanvas canvas(p);
      for (size_t i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        if (painterOnly) {
          QPen pen(toQColor(l.colour), l.width);
          pen.setCapStyle(Qt::SquareCap);
          p.setPen(pen);
          p.drawLine(l.x1, l.y1, l.x2, l.y2);
        } else {
          canvas.pen.width = l.width;
          canvas.pen.colour = l.colour;
          canvas.line(l.x1, l.y1, l.x2, l.y2);
        }
        if (i % 10 != 9) continue;
        // A framed box between the lines, on top of those before it.
        const Box &b = boxes[i / 10];
        if (!painterOnly) {
          // Resets the pen to its defaults before setting its colour, so a width of 2 left by an
          // earlier line is not used for the frame.
          canvas.pen = {};
          canvas.pen.colour = colours::Red;
          canvas.brush.colour = colours::Blue;
          canvas.rectangle(b.x1, b.y1, b.x2, b.y2);
          continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 255));
        // The reference fills the inside one pixel in from every edge, and only when the box is
        // wider and taller than 2.
        if (b.x2 - b.x1 > 2 && b.y2 - b.y1 > 2) p.drawRect(b.x1 + 1, b.y1 + 1, b.x2 - b.x1 - 2, b.y2 - b.y1 - 2);
        p.setPen(QColor(255, 0, 0));
        p.setBrush(Qt::NoBrush);
        // With a 1-pixel pen QPainter's drawRect covers one pixel more than its width and height,
        // so passing x2 - x1 - 1 ends the outline at x2 - 1, matching the canvas's exclusive
        // edges.
        p.drawRect(b.x1, b.y1, b.x2 - b.x1 - 1, b.y2 - b.y1 - 1);
      }
      if (painterOnly) {
        p.setPen(Qt::white);
        p.drawLine(0, 89, 119, 0);
      } else {
        canvas.pen = {};
        canvas.pen.colour = colours::White;
        // The canvas's last line is drawn only when the canvas is destroyed at the end of the
        // scope, before p.end().
        canvas.line(0, 89, 119, 0);
      }
    }
    p.end();
    return img;
  };
  const QImage canvas = draw(false);
  EXPECT_EQ(canvas, draw(true));
  // Checks that the drawing did something, so the equality above is not between two blank images.
  EXPECT_NE(canvas, blankImage(120, 90));
}

TEST(QtCanvas, NotXorBandDrawnTwiceRestoresThePicture) {
  QImage img = blankImage(80, 80);
  {
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.brush.colour = 0x336699;
    // 0x336699 is R 0x99, G 0x66, B 0x33; it covers x 0 to 39.
    canvas.fillRect(0, 0, 40, 80);
    canvas.pen.colour = colours::Yellow;
    canvas.line(0, 30, 79, 30);
  }
  const QImage before = img.copy();
  auto band = [&img] {
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.pen.mode = PenMode::NotXor;
    canvas.pen.colour = colours::Red;
    canvas.brush.style = BrushStyle::Clear;
    // With a Clear brush only the outline changes pixels; it spans x 20 to 60 and y 20 to 50.
    canvas.rectangle(20, 20, 61, 51);
    canvas.line(5, 70, 75, 10);
  };
  band();
  EXPECT_NE(img, before);
  // NOT(pen XOR screen): red over black gives $FFFF00 in Qt's RGB, i.e. cyan.
  EXPECT_EQ(rgbOf(img, 50, 20), qRgb(0, 255, 255) & 0xFFFFFF);
  // Over $336699 (R 0x99, G 0x66, B 0x33): NOT(FF^99, 00^66, 00^33).
  EXPECT_EQ(rgbOf(img, 20, 40), qRgb(0x99, 0x99, 0xCC) & 0xFFFFFF);
  // Every corner of the band is drawn.
  EXPECT_NE(rgbOf(img, 20, 20), rgbOf(before, 20, 20));
  EXPECT_NE(rgbOf(img, 60, 50), rgbOf(before, 60, 50));
  band();
  // NotXor applied twice restores each pixel, so the second band brings back the exact picture.
  EXPECT_EQ(img, before);
}

TEST(QtCanvas, TextIsTurnedByItsEscapementAndAnchoredByTheAlignment) {
  auto draw = [](int escapement, TextAlign align, TextBackground bg) {
    QImage img = blankImage(300, 300);
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.font.name = ".VnTime";
    canvas.font.size = 14;
    canvas.font.colour = colours::White;
    // Escapement is in tenths of a degree; 900 turns the text a quarter turn.
    canvas.font.escapement = escapement;
    canvas.textAlign = align;
    canvas.textBackground = bg;
    canvas.brush.colour = colours::Blue;
    canvas.textOut(150, 150, "HHHHHHHH");
    p.end();
    return img;
  };
  const TextAlign leftTop{HAlign::Left, VAlign::Top};
  QImage upright = draw(0, leftTop, TextBackground::Transparent);
  QRect box = litBox(upright, 0);
  // Eight H's lie wider than twice their height when upright.
  EXPECT_GT(box.width(), 2 * box.height());
  EXPECT_GE(box.left(), 150);
  EXPECT_GE(box.top(), 150);

  QImage turned = draw(900, leftTop, TextBackground::Transparent);
  box = litBox(turned, 0);
  EXPECT_GT(box.height(), 2 * box.width());
  EXPECT_LE(box.bottom(), 150); // reads upwards from the point
  EXPECT_GE(box.left(), 150);   // the top of the letters faces left, so they lie right of x

  QImage centredBaseline = draw(0, {HAlign::Centre, VAlign::Baseline}, TextBackground::Transparent);
  box = litBox(centredBaseline, 0);
  // Centred text lies within 2 pixels of x.
  EXPECT_LE(std::abs(box.center().x() - 150), 2);
  // With a baseline anchor, H's (which have no descenders) lie wholly above y.
  EXPECT_LE(box.bottom(), 150);

  // Opaque text fills its cell with the brush colour; transparent text does not.
  QImage opaque = draw(0, leftTop, TextBackground::Opaque);
  // Pixel (151, 151) lies inside the text cell but between the letters, so it shows blue only when
  // the background is opaque.
  EXPECT_EQ(rgbOf(opaque, 151, 151), qRgb(0, 0, 255) & 0xFFFFFF);
  EXPECT_EQ(rgbOf(upright, 151, 151), 0u);
}

// A text drawn again (its layout kept from the first time) and after a font
// change looks as the painter draws it in that font, turned or not: labels
// in another face between them, a text that only changes in one digit, and
// letters the face may lack (drawn from another font).
TEST(QtCanvas, RepeatedTextsAreDrawnAsThePainterDrawsThem) {
  struct Piece {
    const char *name, *text;
    int size, escapement, x, y;
  } pieces[] = {{".VnArial", "-1.75", 8, 0, 20, 20},    {".VnArial", "-1.75", 8, 0, 120, 20},
                {".VnArial", "-1.75", 14, 0, 20, 60},   {".VnArial", "-1.75", 8, 900, 40, 190},
                {".VnArial", "Tải 2,5", 10, 0, 120, 60}, {".VnArial", "-1.75", 8, 0, 120, 110},
                {".VnTime", "-1.75", 8, 0, 120, 130},   {".VnArial", "-1.76", 8, 0, 120, 150},
                {".VnTime", "11 → 中 ★", 10, 0, 20, 170}, {".VnArial", "11 → 中 ★", 10, 0, 120, 170},
                {".VnArial", "-1.75", 8, 0, 180, 110}};
  QImage drawn = blankImage(240, 200), expected = blankImage(240, 200);
  {
    QPainter p(&drawn);
    QtCanvas canvas(p);
    canvas.textBackground = TextBackground::Transparent;
    canvas.font.colour = colours::Yellow;
    for (const Piece &piece : pieces) {
      canvas.font.name = piece.name;
      canvas.font.size = piece.size;
      canvas.font.escapement = piece.escapement;
      canvas.textOut(piece.x, piece.y, piece.text);
    }
  }
  {
    QPainter p(&expected);
    QtCanvas fonts(p);
    for (const Piece &piece : pieces) {
      fonts.font.name = piece.name;
      fonts.font.size = piece.size;
      // qfont gives the QFont the canvas would use for this name and size.
      const QFont f = fonts.qfont();
      p.save();
      p.translate(piece.x, piece.y);
      // The painter turns by -escapement/10 degrees, so 900 turns the text a quarter turn
      // counterclockwise on the screen.
      p.rotate(-piece.escapement / 10.0);
      p.setFont(f);
      p.setPen(QColor(255, 255, 0));
      // The baseline is moved down by the ascent, so the given point is the top of the text.
      p.drawText(QPoint(0, QFontMetrics(f, p.device()).ascent()), QString::fromUtf8(piece.text));
      p.restore();
    }
  }
  EXPECT_FALSE(litBox(drawn, 0).isEmpty());
  EXPECT_EQ(drawn, expected);
}

// Centred and right-aligned texts stand where the painter's own measure of
// their width puts them: texts with blanks inside, before and after them,
// Vietnamese letters, an "H" font, each drawn twice (the second time from
// what the first laid out).
TEST(QtCanvas, AlignedTextsAreAnchoredByTheirMeasuredWidth) {
  struct Piece {
    const char *text, *font;
    HAlign h;
    int x, y;
  } pieces[] = {{"17", ".VnArial", HAlign::Centre, 60, 10},
                {"17", ".VnArial", HAlign::Centre, 160, 10},
                {"-1.75 ", ".VnArial", HAlign::Right, 100, 40},
                {" 2,5", ".VnTime", HAlign::Centre, 200, 40},
                {"Tải  2 ", ".VnTime", HAlign::Right, 100, 70},
                {"Tải  2 ", ".VnTime", HAlign::Right, 220, 70},
                {"mômen uốn", ".VnArialH", HAlign::Centre, 120, 100},
                {"1  ", ".VnArial", HAlign::Centre, 60, 130}};
  QImage drawn = blankImage(240, 160), expected = blankImage(240, 160);
  {
    QPainter p(&drawn);
    QtCanvas canvas(p);
    canvas.textBackground = TextBackground::Transparent;
    canvas.font.colour = colours::White;
    canvas.font.size = 9;
    for (const Piece &piece : pieces) {
      canvas.font.name = piece.font;
      canvas.textAlign = {piece.h, VAlign::Top};
      canvas.textOut(piece.x, piece.y, piece.text);
    }
  }
  {
    QPainter p(&expected);
    QtCanvas fonts(p);
    fonts.font.size = 9;
    for (const Piece &piece : pieces) {
      fonts.font.name = piece.font;
      const QFont f = fonts.qfont();
      const QFontMetrics metrics(f, p.device());
      QString text = QString::fromUtf8(piece.text);
      // For faces whose name ends in 'H' the reference upper-cases the text before measuring it,
      // as the canvas does (see CapitalsFontsShowCapitals).
      if (std::string_view(piece.font).back() == 'H') text = text.toUpper();
      // The advance includes leading and trailing blanks, so "-1.75 " right-aligned ends one blank
      // short of x.
      const int w = metrics.horizontalAdvance(text);
      p.setFont(f);
      p.setPen(QColor(255, 255, 255));
      // Centring subtracts w / 2 with integer division: a width of 15 starts 7 to the left of x.
      p.drawText(QPoint(piece.x - (piece.h == HAlign::Centre ? w / 2 : w), piece.y + metrics.ascent()),
                 text);
    }
  }
  EXPECT_FALSE(litBox(drawn, 0).isEmpty());
  EXPECT_EQ(drawn, expected);
}

TEST(QtCanvas, CapitalsFontsShowCapitals) {
  QImage img = blankImage(10, 10);
  QPainter p(&img);
  QtCanvas canvas(p);
  canvas.font.size = 20;
  canvas.font.name = ".VnArial";
  const int capitals = canvas.textWidth("ABCDEF");
  const int small = canvas.textWidth("abcdef");
  canvas.font.name = ".VnArialH";
  // Lower-case letters in the 'H' face measure exactly as capitals in the plain face.
  EXPECT_EQ(canvas.textWidth("abcdef"), capitals);
  EXPECT_NE(small, capitals);
}

TEST(QtCanvas, DiagonalHatchesLeanTheWayTheirNamesSay) {
  auto hatch = [](BrushStyle style) {
    QImage img = blankImage(40, 40);
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.pen.style = PenStyle::Clear;
    canvas.brush.colour = colours::White;
    canvas.brush.style = style;
    // A Clear pen and a 0..40 rectangle leave only the hatch lines lit.
    canvas.rectangle(0, 0, 40, 40);
    p.end();
    return img;
  };
  // dx 1 checks the neighbour up and to the right (a "/" run), dx -1 the neighbour up and to the
  // left; sampling 10 to 29 keeps away from the edges.
  auto runs = [](const QImage &img, int dx) { // lit pixels whose neighbour (x+dx, y-1) is lit too
    int n = 0;
    for (int y = 10; y < 30; ++y)
      for (int x = 10; x < 30; ++x)
        if (rgbOf(img, x, y) && rgbOf(img, x + dx, y - 1)) ++n;
    return n;
  };
  QImage up = hatch(BrushStyle::BDiagonal); // "/"
  QImage down = hatch(BrushStyle::FDiagonal); // "\"
  EXPECT_GT(runs(up, 1), 20);
  EXPECT_EQ(runs(up, -1), 0);
  EXPECT_GT(runs(down, -1), 20);
  EXPECT_EQ(runs(down, 1), 0);
}

TEST(QtCanvas, BlackFillIgnoresTheBrush) {
  QImage img = blankImage(10, 10, Qt::white);
  {
    QPainter p(&img);
    QtCanvas canvas(p);
    canvas.brush.colour = colours::Red;
    // fillBlack covers x 0 to 9 and y 0 to 4, whatever the brush: row 4 is black and row 5 stays
    // white.
    canvas.fillBlack(0, 0, 10, 5);
  }
  EXPECT_EQ(rgbOf(img, 5, 4), 0u);
  EXPECT_EQ(rgbOf(img, 5, 5), 0xFFFFFFu);
}

TEST(RecordingCanvas, KeepsEveryCallWithItsState) {
  RecordingCanvas canvas;
  canvas.pen.colour = colours::Red;
  canvas.pen.width = 2;
  canvas.moveTo(1, 2);
  // lineTo records a line from the pen position, so the chain gives 1,2 to 3,4 and then 3,4 to
  // 5,6.
  canvas.lineTo(3, 4);
  canvas.lineTo(5, 6);
  canvas.brush.style = BrushStyle::Clear;
  canvas.ellipse(0, 0, 6, 6);
  canvas.font.escapement = 900;
  canvas.textBackground = TextBackground::Transparent;
  canvas.textOut(7, 8, "Tải");
  canvas.polygon({{0, 0}, {4, 0}, {4, 3}});
  canvas.arc(0, 0, 10, 10, 10, 5, 0, 5);
  EXPECT_EQ(canvas.figures(), (std::vector<std::string>{
                                  "line 1,2 3,4", "line 3,4 5,6", "ellipse 0,0 6,6", "text 7,8 Tải",
                                  "polygon 0,0 4,0 4,3", "arc 0,0 10,10 10,5 0,5"}));
  // ops lines up with figures: ops[0] is the first line, ops[2] the ellipse and ops[3] the text,
  // each with the state it was drawn in.
  const auto &ops = canvas.ops();
  EXPECT_EQ(ops[0].pen.colour, colours::Red);
  EXPECT_EQ(ops[0].pen.width, 2);
  EXPECT_EQ(ops[2].brush.style, BrushStyle::Clear);
  EXPECT_EQ(ops[3].font.escapement, 900);
  EXPECT_EQ(ops[3].textBackground, TextBackground::Transparent);
  EXPECT_EQ(canvas.penPos(), (Point{5, 6}));
  canvas.font.size = 10;
  // Width is counted in characters, not UTF-8 bytes, though ả takes three bytes.
  EXPECT_EQ(canvas.textWidth("Tải"), 18); // three characters of 6
  EXPECT_FALSE(canvas.isPrinter());
  // The constructor's flag makes a printer canvas.
  EXPECT_TRUE(RecordingCanvas(true).isPrinter());
}

TEST(SurfaceView, PaintsOnlyTheVisiblePartInSurfaceCoordinates) {
  SurfaceView view;
  view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view.resize(300, 200);
  view.show();
  QApplication::processEvents();
  const QSize port = view.viewport()->size();
  // The scroll-bar maxima show a 10000 by 10000 surface; scrolling to 1000, 9000 leaves the
  // viewport inside it.
  view.scrollTo(1000, 9000);
  EXPECT_EQ(view.scrollPosition(), QPoint(1000, 9000));
  EXPECT_EQ(view.visibleRect(), QRect(QPoint(1000, 9000), port));
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 10000 - port.width());
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 10000 - port.height());
  // Viewport points map to the surface by adding the scroll position.
  EXPECT_EQ(view.toSurface(QPoint(5, 7)), QPoint(1005, 9007));

  int calls = 0;
  view.setPainter([&calls](Canvas &c) {
    ++calls;
    c.fillBlack(0, 0, 10000, 10000);
    c.brush.colour = colours::Red;
    // The square spans surface x 1100 to 1109 and y 9050 to 9059, which lands at viewport (100,
    // 50).
    c.fillRect(1100, 9050, 1110, 9060);
    c.fillRect(5000, 5000, 5010, 5010); // far off the visible part
  });
  // Grabbing the viewport makes it paint, which runs the painter and raises calls above zero.
  QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_GT(calls, 0);
  EXPECT_EQ(shot.size(), port);
  EXPECT_EQ(rgbOf(shot, 105, 55), qRgb(255, 0, 0) & 0xFFFFFF);
  // The black fill matches the blank background, so only the red square counts as lit, and the far
  // square does not show.
  EXPECT_EQ(litBox(shot, 0), QRect(100, 50, 10, 10));

  view.scrollTo(4950, 4990);
  shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // After the scroll the far square's corner, 5000 minus 4950 and 5000 minus 4990, lands at (50,
  // 10).
  EXPECT_EQ(litBox(shot, 0), QRect(50, 10, 10, 10));
}
