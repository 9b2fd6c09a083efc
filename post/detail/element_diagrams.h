#pragma once
// The one-element force diagrams of the force details: one element's N, Q or
// M of one load case drawn along a fixed straight axis, whatever the
// element's length and direction, with its values at the nine stations.
//
// Station values: v(k), k = 0..8, of component c of element `index` are the
// entries 27 (index - 1) + 3k + c of the station values given (the station
// buffer of the case). Station 0 is stored with the opposite sign, so it is
// plotted from u(0) = -v(0) (OrdinatesOf), u(k) = v(k) otherwise.
//
// Axis and scale (device units, y down):
//   screen (the form's Image)  node 1 (0, 75), node 2 (315, 75);
//                              Z = 42.5 / m
//   printer (the element sheet) node 1 (1000, 2500), node 2 (1000, 1300);
//                              Z = 250 / m
// with m the largest |v(k)|; all nine 0 gives Z = 0 (everything on the axis).
// Station k stands at its own axis point (forward) or at the axis point of
// station 8 - k (reversed); its offset point is that point moved by Z u(k)
// along the value side: up on the screen, or down for the moment with flag
// 1; to the left (smaller x) on paper.
//
//   member                  flag 0              flag 1
//   DrawElementMoment       forward, up         forward, down
//   DrawElementShearForce   forward, up         reversed, up
//   DrawElementAxialForce   forward, up (the flag is not read)
//   PrintElementMoment      forward, left       reversed, left
//   PrintElementShearForce  forward, left (the flag is not read)
//   PrintElementAxialForce  forward, left (the flag is not read)
// The flag is the element's SlotOrderFlags entry, left by the last whole-frame
// diagram drawn of it.
//
// Lines, blue ($FF0000) of width 1: on paper first the axis; then the
// outline from node 1 to the offset point at the node-1 end, along the offset
// points to the one at the node-2 end and back to node 2; then the seven
// ordinates from the interior offset points to their axis points. The screen
// members draw no axis (the form's red axis is there already).
//
// Texts: A, C and B are the offset points at the node-1 end, of station 4 and
// at the node-2 end, each labelled with |v| of its station in the general form
// of 5 significant digits (exponent of at least 3 digits):
//   DrawElementMoment       (A.x + 10, A.y - 10), (C.x, C.y + 10), (B.x - 35, B.y + 10);
//                           L08 ... L88 get |v(0)| ... |v(8)|
//   DrawElementShearForce   (A.x + 10, A.y), C, (B.x - 35, B.y); L08 ... L88 get
//                           |v(0)| ... |v(8)|, or |v(8)| ... |v(0)| with flag 1
//   Print... (M and Q)      (A.x - 10, A.y - 10), (C.x, C.y + 10), (B.x - 35, B.y + 10)
//                           in the caller's font, then the table: "VnMono" 8
//                           turned 90 degrees, right- and bottom-aligned,
//                           the caption "  0 L: " ... "  1 L: " of axis point
//                           j at (1100 + 50 j, 750) and under it at
//                           (1100 + 50 j, 550) the |v| of the station drawn
//                           there, with thousands separators, 3 decimals and
//                           5 significant digits
//   DrawElementAxialForce   L08 v(0), L88 -v(8); lbNJ "N" + node 1 + "=", lbNK
//                           "N" + node 2 + "="; v(0) and -v(8) at (2, 85) and
//                           (277.625, 85) below the axis, or at y 55 above it
//   PrintElementAxialForce  |v(0)| at (1050, 550) and |v(8)| at (1100, 550)
//                           (the table's form), then v(0) and -v(8) at
//                           (1100, 2490) and (1100, 1440) right of the axis,
//                           or at x 900 left of it
// The axial texts go to the side where the outline lies: below (right) when
// v(0) > 0, above (left) when v(0) < 0; when v(0) is 0 the side of -v(8)
// decides, and below (right) when both are 0.
//
// On the screen every text is kept inside the form's drawing area
// (kForceImageWidth x kForceImageHeight): a text that its place would take
// past an edge (a value far below the axis at a text written below its
// point, a long number at the right end) is moved the least that brings it
// onto that edge. The texts are written from their top left corner, as the
// area's canvas writes.
//
// Labels are written into the form model given; the drawings keep nothing.
// An index outside the model's elements, or station values too short for
// it, draws and writes from zeros.
#include <vector>

#include "platform/canvas.h"
#include "post/detail/detail_model.h"
#include "post/result_model.h"

namespace zulpost {

inline constexpr zul::Colour kElementDiagramColour = 0xFF0000;

// The drawing area (Image) of the force forms, inside the frame of its panel.
inline constexpr int kForceImageWidth = 341;
inline constexpr int kForceImageHeight = 136;

// The station values as the detail shows them.
std::string DetailValueText(double value);      // general form, 5 digits
std::string DetailTableValueText(double value); // number form, 5 digits, 3 decimals

void DrawElementMoment(zul::Canvas &canvas, const ResultModel &model,
                       const std::vector<double> &values, int component, int index,
                       DetailFormModel &form);
void DrawElementShearForce(zul::Canvas &canvas, const ResultModel &model,
                           const std::vector<double> &values, int component, int index,
                           DetailFormModel &form);
void DrawElementAxialForce(zul::Canvas &canvas, const ResultModel &model,
                           const std::vector<double> &values, int component, int index,
                           DetailFormModel &form);
void PrintElementMoment(zul::Canvas &canvas, const ResultModel &model,
                        const std::vector<double> &values, int component, int index);
void PrintElementShearForce(zul::Canvas &canvas, const ResultModel &model,
                            const std::vector<double> &values, int component, int index);
void PrintElementAxialForce(zul::Canvas &canvas, const ResultModel &model,
                            const std::vector<double> &values, int component, int index);

} // namespace zulpost
