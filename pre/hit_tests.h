#pragma once
// Hit tests of the frame editor, all in paint-box pixels.
//
// An item (node, grid point, element end) has a display position relative to
// the model origin, Round(sx * ViewZoom), Round(sy * ViewZoom); the tests that
// take such positions add the view origin themselves. The mouse position is a
// paint-box pixel.

namespace zulpre {

struct PixelOrigin {
  int x = 0;
  int y = 0;
};

// Round(value), halves to even, kept within +-kPixelOffsetLimit: an offset
// from the view origin in paint-box pixels. Far beyond any screen, the limit
// lets the origin be added and two offsets be subtracted in int however far
// the view is zoomed in.
constexpr int kPixelOffsetLimit = 1 << 29;
int pixelOffset(double value);

// pixelOffset(screen * zoom): the display offset of a stored screen
// coordinate at the current zoom.
int zoomedOffset(int screen, double zoom);

// The item at paint-box pixel (px, py) is under the mouse (x, y): both
// distances below 10 pixels (a square, not a circle).
bool pointUnderMouse(int x, int y, int px, int py);

// The same test for an item given by its display offset.
bool NearPoint(PixelOrigin origin, int x, int y, int px, int py);
// (x1, y1), (x2, y2): opposite corners of a window in paint-box pixels; the
// item offset (px, py) lies in it, bounds included.
bool PointInBox(PixelOrigin origin, int x1, int y1, int x2, int y2, int px, int py);
// The mouse (x, y) is near the segment with the end offsets (ax, ay), (bx, by):
// within 10 pixels of its line and strictly inside its bounding box.
bool NearSegment(PixelOrigin origin, int x, int y, int ax, int ay, int bx, int by);
// Both segment ends lie in the window.
bool SegmentInBox(PixelOrigin origin, int x1, int y1, int x2, int y2, int ax, int ay, int bx,
                  int by);

} // namespace zulpre
