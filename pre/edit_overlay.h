#pragma once
// What the frame editor draws over the picture between two redraws: the
// rubber band (one figure, drawn dotted red in not-xor mode), the square of a
// picked element end and the line of a new element. A host keeps one and
// paints it after the picture; a redraw of the picture clears it.
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "pre/frame_editor.h"

namespace zulpre {

class EditOverlay {
public:
  // Not-xor drawing: drawing the band that is shown erases it; drawing
  // another one shows that one.
  void bandLine(Pixel a, Pixel b) { toggle({Band::Line, a, b}); }
  void bandRectangle(Pixel a, Pixel b) { toggle({Band::Rectangle, a, b}); }
  void markNode(Pixel p) { marks_.push_back(p); }
  void newElement(Pixel a, Pixel b) { lines_.push_back({a, b}); }
  void clear();
  bool empty() const { return !band_ && marks_.empty() && lines_.empty(); }

  void paint(zul::Canvas &canvas, zul::Colour nodeColour, zul::Colour elementColour) const;

private:
  struct Band {
    enum Kind { Line, Rectangle } kind;
    Pixel a, b;
    bool operator==(const Band &) const = default;
  };
  void toggle(const Band &band);
  std::optional<Band> band_;
  std::vector<Pixel> marks_;
  std::vector<std::pair<Pixel, Pixel>> lines_;
};

} // namespace zulpre
