#pragma once
// The canvas over a QPainter: a widget, an image or the printer.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <QPen>

#include <QLine>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "canvas.h"

class QPainter;

namespace zul {

QColor toQColor(Colour colour);
Colour fromQColor(const QColor &colour);

class QtCanvas : public Canvas {
public:
  // Draws through `painter`, which stays the caller's. `pixelsPerInch` turns
  // font points into device pixels: 96 for the screen and for images, the
  // printer's resolution on paper. Antialiasing of figures is switched off so
  // that pixels land where the coordinates say.
  //
  // Lines drawn one after another with the same solid pen are handed to the
  // painter together (the next figure, text, pen or the canvas's end draws
  // them): code that draws on the painter itself while the canvas lives
  // calls flush() first.
  explicit QtCanvas(QPainter &painter, bool printer = false, int pixelsPerInch = 96);
  QtCanvas(const QtCanvas &) = delete;
  QtCanvas &operator=(const QtCanvas &) = delete;
  ~QtCanvas() override;

  // Draws the lines not drawn yet.
  void flush();

  void rectangle(int x1, int y1, int x2, int y2) override;
  void ellipse(int x1, int y1, int x2, int y2) override;
  void polygon(const std::vector<Point> &points) override;
  void polyline(const std::vector<Point> &points) override;
  void arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void fillRect(int x1, int y1, int x2, int y2) override;
  void fillBlack(int x1, int y1, int x2, int y2) override;
  void textOut(int x, int y, std::string_view utf8) override;
  int textWidth(std::string_view utf8) override;
  int textHeight(std::string_view utf8) override;

  // The Qt font that stands for the canvas font.
  QFont qfont() const;

protected:
  void drawLine(Point from, Point to) override;

private:
  void usePen(bool withPen, bool withBrush);
  // Drawing on an image or a widget, moved at most: pixels are where the
  // coordinates say.
  bool onPixels() const;
  // The Qt pen of a canvas pen, kept for the last one asked for.
  const QPen &qpenOf(const Pen &pen);
  // The Qt font and its metrics for the canvas font, made again only when
  // the font changes (a repaint writes hundreds of labels in a few fonts).
  struct TextFont {
    Font font;
    QFont qfont;
    QFontMetrics metrics;
    bool capitals = false;
    int ascent = 0, descent = 0;
    // Texts laid out in this font, by their UTF-8: their glyphs, where the
    // baseline lies below the top of their line, and their width. Labels repeat ("-1.75" on every beam), and the layout
    // is most of the cost of drawing one.
    struct Glyphs {
      QList<QGlyphRun> runs;
      qreal ascent = 0;
      int width = 0;
    };
    struct Hash {
      using is_transparent = void;
      size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Glyphs, Hash, std::equal_to<>> laidOut;
  };
  TextFont &textFont();
  // The text as Qt shows it in the font (capitals in an "H" font).
  QString shown(const TextFont &font, std::string_view utf8) const;
  TextFont::Glyphs &glyphs(TextFont &font, std::string_view utf8);
  QPainter &p_;
  int pixelsPerInch_;
  // The Qt pen and brush of the last figure, made again only when the
  // canvas pen or brush changes.
  Pen qpenOf_;
  QPen qpen_;
  bool qpenMade_ = false;
  Brush qbrushOf_;
  QBrush qbrush_;
  bool qbrushMade_ = false;
  // Lines waiting to be drawn with `linesPen_`.
  std::vector<QLine> lines_;
  Pen linesPen_;
  std::optional<TextFont> textFont_;
  int textFontMade_ = 0;     // how many times textFont_ was made
  int painterTextFont_ = -1; // the textFont_ the painter was last given
  Colour textPenOf_ = 0;
  QPen textPen_;
  bool textPenMade_ = false;
};

} // namespace zul
