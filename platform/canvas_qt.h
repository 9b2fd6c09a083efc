#pragma once
// The canvas over a QPainter: a widget, an image or the printer.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPen>

#include <optional>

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
  explicit QtCanvas(QPainter &painter, bool printer = false, int pixelsPerInch = 96);
  QtCanvas(const QtCanvas &) = delete;
  QtCanvas &operator=(const QtCanvas &) = delete;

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
  // The Qt font and its metrics for the canvas font, made again only when
  // the font changes (a repaint writes hundreds of labels in a few fonts).
  struct TextFont {
    Font font;
    QFont qfont;
    QFontMetrics metrics;
    bool capitals = false;
    // Texts laid out in this font: their glyphs, and where the baseline
    // lies below the top of their line. Labels repeat ("-1.75" on every
    // beam), and the layout is most of the cost of drawing one.
    struct Glyphs {
      QList<QGlyphRun> runs;
      qreal ascent = 0;
    };
    QHash<QString, Glyphs> laidOut;
  };
  TextFont &textFont();
  const TextFont::Glyphs &glyphs(TextFont &font, const QString &text);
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
  std::optional<TextFont> textFont_;
  Colour textPenOf_ = 0;
  QPen textPen_;
  bool textPenMade_ = false;
};

} // namespace zul
