/*
 * Keeps the overlay's shapes until clear is called and paints them in a fixed order: new-element
 * lines in the element colour, then node squares, then the band last so it lies over the others.
 */
#include "pre/edit_overlay.h"

namespace zulpre {

// An equal band erases the one shown and any other band replaces it, so the host's draw-old,
// draw-new pair ends with only the new band showing.
void EditOverlay::toggle(const Band &band) {
  if (band_ && *band_ == band)
    band_.reset();
  else
    band_ = band;
}

void EditOverlay::clear() {
  band_.reset();
  marks_.clear();
  lines_.clear();
}

void EditOverlay::paint(zul::Canvas &canvas, zul::Colour nodeColour,
                        zul::Colour elementColour) const {
  for (const auto &[a, b] : lines_) {
    canvas.pen = {elementColour, 2, zul::PenStyle::Solid, zul::PenMode::Copy};
    canvas.line(a.x, a.y, b.x, b.y);
  }
  for (const Pixel &p : marks_) {
    canvas.pen = {zul::colours::Red, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
    canvas.brush = {nodeColour, zul::BrushStyle::Solid};
    canvas.rectangle(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
  }
  if (band_) {
    canvas.pen = {zul::colours::Red, 1, zul::PenStyle::Dot, zul::PenMode::NotXor};
    canvas.brush = {zul::colours::White, zul::BrushStyle::Clear};
    if (band_->kind == Band::Line)
      canvas.line(band_->a.x, band_->a.y, band_->b.x, band_->b.y);
    else
      canvas.rectangle(band_->a.x, band_->a.y, band_->b.x, band_->b.y);
  }
}

} // namespace zulpre
