#include "canvas_qt.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QTextLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "qt_layer.h"

namespace zul {

bool isCapitalsFont(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n == ".vnarialh" || n == ".vntimeh";
}

QColor toQColor(Colour colour) { return QColor(redOf(colour), greenOf(colour), blueOf(colour)); }

Colour fromQColor(const QColor &colour) {
  return rgbColour(colour.red(), colour.green(), colour.blue());
}

namespace {

Qt::PenStyle qtPenStyle(PenStyle style) {
  switch (style) {
  case PenStyle::Solid: return Qt::SolidLine;
  case PenStyle::Dash: return Qt::DashLine;
  case PenStyle::Dot: return Qt::DotLine;
  case PenStyle::DashDot: return Qt::DashDotLine;
  case PenStyle::DashDotDot: return Qt::DashDotDotLine;
  case PenStyle::Clear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

Qt::BrushStyle qtBrushStyle(BrushStyle style) {
  switch (style) {
  case BrushStyle::Solid: return Qt::SolidPattern;
  case BrushStyle::Clear: return Qt::NoBrush;
  case BrushStyle::Horizontal: return Qt::HorPattern;
  case BrushStyle::Vertical: return Qt::VerPattern;
  case BrushStyle::FDiagonal: return Qt::FDiagPattern;
  case BrushStyle::BDiagonal: return Qt::BDiagPattern;
  case BrushStyle::Cross: return Qt::CrossPattern;
  case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
  }
  return Qt::SolidPattern;
}

// Box (x1, y1)-(x2, y2) with the right and bottom edges excluded, as the
// rectangle Qt outlines with a one-pixel pen.
QRect outlineBox(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(x1, y1, std::max(x2 - x1 - 1, 0), std::max(y2 - y1 - 1, 0));
}

QRect fillBox(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return QRect(x1, y1, x2 - x1, y2 - y1);
}

QPolygon toPolygon(const std::vector<Point> &points) {
  QPolygon poly;
  poly.reserve(static_cast<qsizetype>(points.size()));
  for (const Point &p : points) poly << QPoint(p.x, p.y);
  return poly;
}

} // namespace

QtCanvas::QtCanvas(QPainter &painter, bool printer, int pixelsPerInch)
    : Canvas(printer), p_(painter), pixelsPerInch_(pixelsPerInch > 0 ? pixelsPerInch : 96) {
  p_.setRenderHint(QPainter::Antialiasing, false);
}

QtCanvas::~QtCanvas() { flush(); }

bool QtCanvas::onPixels() const {
  return p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster &&
         p_.transform().type() <= QTransform::TxTranslate;
}

const QPen &QtCanvas::qpenOf(const Pen &canvasPen) {
  if (!qpenMade_ || !(qpenOf_ == canvasPen)) {
    QPen qp(toQColor(canvasPen.colour));
    qp.setStyle(qtPenStyle(canvasPen.style));
    qp.setWidth(std::max(canvasPen.width, 0));
    if (canvasPen.width > 2) {
      qp.setCapStyle(Qt::RoundCap);
      qp.setJoinStyle(Qt::RoundJoin);
    } else if (canvasPen.width == 2) {
      // Two pixels wide a round end covers the pixels of a square one (but
      // for a corner pixel at the end of a slanted line); Qt draws the
      // square one without turning curves into polygons.
      qp.setCapStyle(Qt::SquareCap);
      qp.setJoinStyle(Qt::RoundJoin);
    } else {
      qp.setCapStyle(Qt::SquareCap);
      qp.setJoinStyle(Qt::MiterJoin);
    }
    qpen_ = qp;
    qpenOf_ = canvasPen;
    qpenMade_ = true;
  }
  return qpen_;
}

void QtCanvas::usePen(bool withPen, bool withBrush) {
  flush();
  if (withPen && pen.style != PenStyle::Clear) {
    p_.setPen(qpenOf(pen));
  } else {
    p_.setPen(Qt::NoPen);
  }
  if (withBrush && brush.style != BrushStyle::Clear) {
    if (!qbrushMade_ || !(qbrushOf_ == brush)) {
      qbrush_ = QBrush(toQColor(brush.colour), qtBrushStyle(brush.style));
      qbrushOf_ = brush;
      qbrushMade_ = true;
    }
    p_.setBrush(qbrush_);
  } else {
    p_.setBrush(Qt::NoBrush);
  }
  p_.setCompositionMode(pen.mode == PenMode::NotXor ? QPainter::RasterOp_NotSourceXorDestination
                                                    : QPainter::CompositionMode_SourceOver);
}

void QtCanvas::flush() {
  if (lines_.empty()) return;
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // On pixels, a line along an axis one or two pixels wide covers the pixels
  // of a box: filled as such (two pixels wide with its square ends, it
  // reaches one pixel before its start and one row above). The lines are
  // all of one colour, so the order in which they are drawn does not show.
  if (linesPen_.width <= 2 && onPixels()) {
    const int grow = linesPen_.width == 2 ? 1 : 0;
    const QColor colour = toQColor(linesPen_.colour);
    size_t slanted = 0;
    for (const QLine &l : lines_) {
      if (l.x1() == l.x2() || l.y1() == l.y2())
        p_.fillRect(QRect(QPoint(std::min(l.x1(), l.x2()) - grow, std::min(l.y1(), l.y2()) - grow),
                          QPoint(std::max(l.x1(), l.x2()), std::max(l.y1(), l.y2()))),
                    colour);
      else
        lines_[slanted++] = l;
    }
    lines_.resize(slanted);
  }
  if (!lines_.empty()) {
    p_.setPen(qpenOf(linesPen_));
    p_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
  }
  lines_.clear();
}

void QtCanvas::drawLine(Point from, Point to) {
  if (pen.style == PenStyle::Clear) return;
  // Solid lines in the copy mode, drawn together, give the pixels they give
  // one by one; dashes and the not-xor mode are drawn at once.
  if (pen.style == PenStyle::Solid && pen.mode == PenMode::Copy) {
    if (!lines_.empty() && !(linesPen_ == pen)) flush();
    linesPen_ = pen;
    lines_.emplace_back(from.x, from.y, to.x, to.y);
    return;
  }
  usePen(true, false);
  p_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
  const bool outline = pen.style != PenStyle::Clear;
  // In the copy mode on pixels a solid inside is filled as such, and a
  // one-pixel solid outline drawn as its four sides with the lines: the
  // pixels of the painter's framed rectangle, without its path.
  const bool copy = pen.mode == PenMode::Copy && onPixels();
  if (brush.style != BrushStyle::Clear) {
    // The inside only, so that in the not-xor mode no pixel is painted twice.
    QRect inside = fillBox(x1, y1, x2, y2);
    if (outline) inside.adjust(1, 1, -1, -1);
    if (copy && brush.style == BrushStyle::Solid) {
      flush();
      p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
      if (inside.width() > 0 && inside.height() > 0) p_.fillRect(inside, toQColor(brush.colour));
    } else {
      usePen(false, true);
      if (inside.width() > 0 && inside.height() > 0) p_.drawRect(inside);
    }
  }
  if (outline) {
    const QRect box = outlineBox(x1, y1, x2, y2);
    if (copy && pen.style == PenStyle::Solid && pen.width <= 1 && box.width() > 0 && box.height() > 0) {
      const int l = box.left(), t = box.top(), r = l + box.width(), b = t + box.height();
      drawLine({l, t}, {r, t});
      drawLine({r, t}, {r, b});
      drawLine({r, b}, {l, b});
      drawLine({l, b}, {l, t});
    } else {
      usePen(true, false);
      p_.drawRect(box);
    }
  }
}

void QtCanvas::ellipse(int x1, int y1, int x2, int y2) {
  usePen(true, true);
  p_.drawEllipse(outlineBox(x1, y1, x2, y2));
}

void QtCanvas::polygon(const std::vector<Point> &points) {
  if (points.empty()) return;
  usePen(true, true);
  p_.drawPolygon(toPolygon(points), Qt::OddEvenFill);
}

void QtCanvas::polyline(const std::vector<Point> &points) {
  if (points.size() < 2 || pen.style == PenStyle::Clear) return;
  usePen(true, false);
  p_.drawPolyline(toPolygon(points));
}

void QtCanvas::arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  if (pen.style == PenStyle::Clear) return;
  const double cx = (x1 + x2) / 2.0;
  const double cy = (y1 + y2) / 2.0;
  const double toDegrees = 180.0 / std::numbers::pi;
  const double start = std::atan2(-(y3 - cy), x3 - cx) * toDegrees;
  const double end = std::atan2(-(y4 - cy), x4 - cx) * toDegrees;
  double span = end - start;
  while (span <= 0) span += 360.0; // equal rays: the whole ellipse
  usePen(true, false);
  p_.drawArc(outlineBox(x1, y1, x2, y2), static_cast<int>(std::lround(start * 16)),
             static_cast<int>(std::lround(span * 16)));
}

void QtCanvas::fillRect(int x1, int y1, int x2, int y2) {
  if (brush.style == BrushStyle::Clear) return;
  flush();
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.fillRect(fillBox(x1, y1, x2, y2), QBrush(toQColor(brush.colour), qtBrushStyle(brush.style)));
}

void QtCanvas::fillBlack(int x1, int y1, int x2, int y2) {
  flush();
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.fillRect(fillBox(x1, y1, x2, y2), Qt::black);
}

QFont QtCanvas::qfont() const {
  QFont f = fontByName(font.name, 0, font.bold, font.italic);
  // Points to pixels as the screen of the programs' design does it (96 per inch).
  const int pixels = (std::abs(font.size) * pixelsPerInch_ + 36) / 72;
  f.setPixelSize(std::max(pixels, 1));
  return f;
}

QtCanvas::TextFont &QtCanvas::textFont() {
  const bool same = textFont_ && textFont_->font.name == font.name && textFont_->font.size == font.size &&
                    textFont_->font.bold == font.bold && textFont_->font.italic == font.italic;
  if (!same) {
    const QFont f = qfont();
    const QFontMetrics metrics(f, p_.device());
    textFont_.emplace(
        TextFont{font, f, metrics, isCapitalsFont(font.name), metrics.ascent(), metrics.descent(), {}});
    ++textFontMade_;
  }
  return *textFont_;
}

QString QtCanvas::shown(const TextFont &tf, std::string_view utf8) const {
  QString text = qs(utf8);
  if (tf.capitals) text = text.toUpper();
  return text;
}

QtCanvas::TextFont::Glyphs &QtCanvas::glyphs(TextFont &tf, std::string_view utf8) {
  auto found = tf.laidOut.find(utf8);
  if (found != tf.laidOut.end()) return found->second;
  if (tf.laidOut.size() >= 4096) tf.laidOut.clear();
  QTextLayout layout(shown(tf, utf8), tf.qfont, p_.device());
  // The shaped glyphs kept past endLayout, so that glyphRuns does not
  // shape the text a second time.
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  // The line's advance is the width the font's metrics give the text: both
  // add up the same glyph advances, blanks at the ends included.
  const int width = line.isValid() ? qRound(line.horizontalAdvance()) : 0;
  // The glyphs of the one line; runs in several fonts are merged by font as
  // the layout merges them (most labels are one run in one font, and need
  // no merging).
  QList<QGlyphRun> runs;
  if (line.isValid()) runs = line.glyphRuns();
  if (runs.size() > 1) runs = layout.glyphRuns();
  return tf.laidOut
      .emplace(std::string(utf8),
               TextFont::Glyphs{std::move(runs), line.isValid() ? line.ascent() : 0, width})
      .first->second;
}

void QtCanvas::textOut(int x, int y, std::string_view utf8) {
  flush();
  TextFont &tf = textFont();
  // What drawText would lay out each time, laid out once per text on the
  // screen and on images (a text with control characters, and text for
  // other devices, is drawn as it comes).
  const bool plain = p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster &&
                     std::none_of(utf8.begin(), utf8.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  TextFont::Glyphs *laidOut = plain ? &glyphs(tf, utf8) : nullptr;
  const QString text = plain ? QString() : shown(tf, utf8);
  // The width only where the anchor or the background needs it.
  const bool opaque = textBackground == TextBackground::Opaque;
  int w = 0;
  if (opaque || textAlign.h != HAlign::Left) {
    w = laidOut ? laidOut->width : tf.metrics.horizontalAdvance(text);
  }
  const int ascent = tf.ascent;
  const int descent = tf.descent;
  int dx = 0;
  if (textAlign.h == HAlign::Centre) dx = -w / 2;
  if (textAlign.h == HAlign::Right) dx = -w;
  int baseline = 0;
  if (textAlign.v == VAlign::Top) baseline = ascent;
  if (textAlign.v == VAlign::Bottom) baseline = -descent;

  // Upright text is placed by its position alone; turned text turns the
  // painter about (x, y) for a moment.
  const bool turned = font.escapement != 0;
  std::optional<QTransform> saved;
  if (turned) {
    saved = p_.transform();
    p_.translate(x, y);
    p_.rotate(-font.escapement / 10.0);
    x = y = 0;
  }
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (opaque) p_.fillRect(QRect(x + dx, y + baseline - ascent, w, ascent + descent), toQColor(brush.colour));
  if (!textPenMade_ || textPenOf_ != font.colour) {
    textPen_ = QPen(toQColor(font.colour));
    textPenOf_ = font.colour;
    textPenMade_ = true;
  }
  p_.setPen(textPen_);
  if (painterTextFont_ != textFontMade_) {
    p_.setFont(tf.qfont);
    painterTextFont_ = textFontMade_;
  }
  if (laidOut) {
    for (const QGlyphRun &run : laidOut->runs)
      p_.drawGlyphRun(QPointF(x + dx, y + (baseline - laidOut->ascent)), run);
  } else {
    p_.drawText(QPoint(x + dx, y + baseline), text);
  }
  if (saved) p_.setTransform(*saved);
}

int QtCanvas::textWidth(std::string_view utf8) {
  const TextFont &tf = textFont();
  return tf.metrics.horizontalAdvance(shown(tf, utf8));
}

int QtCanvas::textHeight(std::string_view) { return textFont().metrics.height(); }

} // namespace zul
