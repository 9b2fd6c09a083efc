#pragma once
// Picking on the viewer's paint box: whether the mouse lies near an
// element's segment, and whether a point lies in a box. Both work in the
// paint box's pixels, on points already mapped from world coordinates, and
// keep no state.
namespace zulpost {

// The mouse (x, y) lies within 4 pixels of the segment (x1, y1)-(x2, y2),
// measured across it (in x for a steep segment, in y for a flat one), and
// strictly inside the segment's extent along it (y for a steep segment, x for
// a flat one). A segment of zero length is never hit.
bool HitSegment(int x, int y, double x1, double y1, double x2, double y2);

// (px, py) lies in the box with the corners a and b, given in either order;
// the edges belong to the box.
bool HitBox(double px, double py, double ax, double ay, double bx, double by);

} // namespace zulpost
