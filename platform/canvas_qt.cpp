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

void QtCanvas::usePen(bool withPen, bool withBrush) {
  if (withPen && pen.style != PenStyle::Clear) {
    if (!qpenMade_ || !(qpenOf_ == pen)) {
      QPen qp(toQColor(pen.colour));
      qp.setStyle(qtPenStyle(pen.style));
      qp.setWidth(std::max(pen.width, 0));
      if (pen.width > 1) {
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
      } else {
        qp.setCapStyle(Qt::SquareCap);
        qp.setJoinStyle(Qt::MiterJoin);
      }
      qpen_ = qp;
      qpenOf_ = pen;
      qpenMade_ = true;
    }
    p_.setPen(qpen_);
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

void QtCanvas::drawLine(Point from, Point to) {
  if (pen.style == PenStyle::Clear) return;
  usePen(true, false);
  p_.drawLine(from.x, from.y, to.x, to.y);
}

void QtCanvas::rectangle(int x1, int y1, int x2, int y2) {
  const bool outline = pen.style != PenStyle::Clear;
  if (brush.style != BrushStyle::Clear) {
    // The inside only, so that in the not-xor mode no pixel is painted twice.
    usePen(false, true);
    QRect inside = fillBox(x1, y1, x2, y2);
    if (outline) inside.adjust(1, 1, -1, -1);
    if (inside.width() > 0 && inside.height() > 0) p_.drawRect(inside);
  }
  if (outline) {
    usePen(true, false);
    p_.drawRect(outlineBox(x1, y1, x2, y2));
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
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.fillRect(fillBox(x1, y1, x2, y2), QBrush(toQColor(brush.colour), qtBrushStyle(brush.style)));
}

void QtCanvas::fillBlack(int x1, int y1, int x2, int y2) {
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
    textFont_.emplace(TextFont{font, f, QFontMetrics(f, p_.device()), isCapitalsFont(font.name), {}});
  }
  return *textFont_;
}

const QtCanvas::TextFont::Glyphs &QtCanvas::glyphs(TextFont &tf, const QString &text) {
  auto found = tf.laidOut.constFind(text);
  if (found != tf.laidOut.constEnd()) return *found;
  if (tf.laidOut.size() >= 4096) tf.laidOut.clear();
  QTextLayout layout(text, tf.qfont, p_.device());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return *tf.laidOut.insert(text, {layout.glyphRuns(), line.isValid() ? line.ascent() : 0});
}

void QtCanvas::textOut(int x, int y, std::string_view utf8) {
  TextFont &tf = textFont();
  QString text = qs(utf8);
  if (tf.capitals) text = text.toUpper();
  // The width only where the anchor or the background needs it.
  const bool opaque = textBackground == TextBackground::Opaque;
  const int w = opaque || textAlign.h != HAlign::Left ? tf.metrics.horizontalAdvance(text) : 0;
  const int ascent = tf.metrics.ascent();
  const int descent = tf.metrics.descent();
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
  p_.setFont(tf.qfont);
  // What drawText would lay out each time, laid out once per text on the
  // screen and on images (a text with control characters, and text for
  // other devices, is drawn as it comes).
  const bool plain = p_.paintEngine() && p_.paintEngine()->type() == QPaintEngine::Raster &&
                     std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20; });
  if (plain) {
    const TextFont::Glyphs &g = glyphs(tf, text);
    for (const QGlyphRun &run : g.runs)
      p_.drawGlyphRun(QPointF(x + dx, y + (baseline - g.ascent)), run);
  } else {
    p_.drawText(QPoint(x + dx, y + baseline), text);
  }
  if (saved) p_.setTransform(*saved);
}

int QtCanvas::textWidth(std::string_view utf8) {
  const TextFont &tf = textFont();
  QString text = qs(utf8);
  if (tf.capitals) text = text.toUpper();
  return tf.metrics.horizontalAdvance(text);
}

int QtCanvas::textHeight(std::string_view) { return textFont().metrics.height(); }

} // namespace zul
