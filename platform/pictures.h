#pragma once
// Small pictures the programs draw in code: toolbar glyphs and mouse cursors.
#include <QColor>
#include <QCursor>
#include <QIcon>

#include <functional>

class QPainter;

namespace zul {

// A toolbar picture: a short glyph (UTF-8) on a tinted rounded square.
QIcon glyphIcon(const char *glyph, QColor tint);

// A 32 x 32 cursor with its hot spot at (hotX, hotY): `draw` is run twice,
// with a wide white pen and then a narrower black one, so that the strokes
// show on any background.
QCursor paintedCursor(int hotX, int hotY, const std::function<void(QPainter &)> &draw);

// A magnifying glass with a plus (or a minus) in its lens.
QCursor magnifierCursor(bool plus);

} // namespace zul
