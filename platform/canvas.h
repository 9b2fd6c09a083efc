#pragma once
// The canvas every painter of the suite draws on.
//
// Painters set the state (pen, brush, font, text alignment, text background)
// and call the drawing operations with integer pixel coordinates; they know
// nothing of widgets. Two back ends: QtCanvas draws through a QPainter (a
// widget, an image, the printer) and RecordingCanvas keeps every call with the
// state it was made in, for tests.
//
// The coordinate rules are those of the Windows drawing the programs were
// designed on: a rectangle or ellipse given by (x1, y1)-(x2, y2) covers the
// pixels x1..x2-1 and y1..y2-1 (right and bottom edges excluded); y grows
// downwards; turned text is given by its escapement in tenths of a degree,
// counter-clockwise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zul {

// A colour as the files write it: $00BBGGRR, red in the low byte.
using Colour = std::uint32_t;

constexpr Colour rgbColour(int r, int g, int b) {
  return static_cast<Colour>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Colour c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Colour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Colour c) { return static_cast<int>((c >> 16) & 0xFF); }

namespace colours {
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Red = 0x0000FF;
constexpr Colour Green = 0x008000; // the dark green of the highlight layers
constexpr Colour Lime = 0x00FF00;
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour Blue = 0xFF0000;
constexpr Colour Teal = 0x808000;
} // namespace colours

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point &, const Point &) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
// Copy paints the pen colour; NotXor paints NOT(pen XOR screen), so drawing
// the same figure twice restores what was there (rubber bands).
enum class PenMode { Copy, NotXor };
// FDiagonal: hatch lines from upper left to lower right ("\");
// BDiagonal: from lower left to upper right ("/").
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct Pen {
  Colour colour = colours::Black;
  int width = 1; // 0 is the thinnest line the device has
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  friend bool operator==(const Pen &, const Pen &) = default;
};

struct Brush {
  Colour colour = colours::White;
  BrushStyle style = BrushStyle::Solid;
  friend bool operator==(const Brush &, const Brush &) = default;
};

struct Font {
  std::string name = "CD Sans Serif"; // by name; platform/qt_layer maps it to an installed family
  int size = 8;                       // points
  bool bold = false;
  bool italic = false;
  Colour colour = colours::Black;
  int escapement = 0; // tenths of a degree, counter-clockwise (900 reads upwards)
  friend bool operator==(const Font &, const Font &) = default;
};

// Where the point given to textOut lies on the text.
enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Baseline, Bottom };
struct TextAlign {
  HAlign h = HAlign::Left;
  VAlign v = VAlign::Top;
  friend bool operator==(const TextAlign &, const TextAlign &) = default;
};

// Opaque text fills its cell with the brush colour first.
enum class TextBackground { Opaque, Transparent };

class Canvas {
public:
  explicit Canvas(bool printer = false) : printer_(printer) {}
  virtual ~Canvas() = default;

  // The state the painters set and rely on.
  Pen pen;
  Brush brush;
  Font font;
  TextAlign textAlign;
  TextBackground textBackground = TextBackground::Opaque;

  // A painter draws paper colours and sizes on the printer's canvas.
  bool isPrinter() const { return printer_; }

  void moveTo(int x, int y) { penPos_ = {x, y}; }
  // A line from the pen position to (x, y) with the pen; (x, y) becomes the
  // pen position.
  void lineTo(int x, int y) {
    drawLine(penPos_, {x, y});
    penPos_ = {x, y};
  }
  void line(int x1, int y1, int x2, int y2) {
    moveTo(x1, y1);
    lineTo(x2, y2);
  }
  Point penPos() const { return penPos_; }

  // Outline with the pen, inside filled with the brush.
  virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void polygon(const std::vector<Point> &points) = 0;
  // Pen only.
  virtual void polyline(const std::vector<Point> &points) = 0;
  // The part of the ellipse in the box (x1, y1)-(x2, y2) from the ray through
  // (x3, y3) counter-clockwise to the ray through (x4, y4), with the pen.
  virtual void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
  // Brush only, no outline.
  virtual void fillRect(int x1, int y1, int x2, int y2) = 0;
  // Black raster fill: ignores pen and brush.
  virtual void fillBlack(int x1, int y1, int x2, int y2) = 0;

  // Text (UTF-8) in the font, anchored at (x, y) by the text alignment and
  // turned by the font's escapement. Text in an "H" font (".VnArialH",
  // ".VnTimeH") is shown in capitals.
  virtual void textOut(int x, int y, std::string_view utf8) = 0;
  // Size of the text in the current font, in canvas units.
  virtual int textWidth(std::string_view utf8) = 0;
  virtual int textHeight(std::string_view utf8) = 0;

protected:
  // Only a back end that holds its own figures (the recording one) is copied.
  Canvas(const Canvas &) = default;
  Canvas &operator=(const Canvas &) = default;
  virtual void drawLine(Point from, Point to) = 0;

private:
  bool printer_;
  Point penPos_;
};

// True for the fonts that show every letter as a capital.
bool isCapitalsFont(std::string_view name);

} // namespace zul
