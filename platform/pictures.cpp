/*
 * Draws small icons and cursors in code into transparent, antialiased pixmaps. glyphIcon paints a
 * tinted rounded square with its glyph centred on it. paintedCursor runs a caller's drawing twice,
 * so magnifierCursor only has to supply the strokes of its glass, handle and sign.
 */
#include "platform/pictures.h"

#include <QPainter>
#include <QPixmap>

#include "platform/qt_layer.h"

namespace zul {

QIcon glyphIcon(const char *glyph, QColor tint) {
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(tint);
  p.setPen(tint.darker(160));
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
  QFont f = fontByName("CD Sans Serif", 7, true);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, qs(glyph));
  return QIcon(pm);
}

QCursor paintedCursor(int hotX, int hotY, const std::function<void(QPainter &)> &draw) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  draw(p);
  // The black pass comes second, so it lands on the wider white one and leaves a white edge around
  // every stroke.
  p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
  draw(p);
  // The painter is ended before the pixmap is passed to QCursor, so the cursor is made from the
  // finished picture.
  p.end();
  return QCursor(pm, hotX, hotY);
}

QCursor magnifierCursor(bool plus) {
  return paintedCursor(12, 12, [plus](QPainter &p) {
    p.drawEllipse(QPointF(12, 12), 8, 8);
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.drawLine(QPointF(8, 12), QPointF(16, 12));
    if (plus) p.drawLine(QPointF(12, 8), QPointF(12, 16));
  });
}

} // namespace zul
