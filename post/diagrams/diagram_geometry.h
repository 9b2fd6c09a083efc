#pragma once
// What the force diagrams and the envelopes share: where an element lies on
// the device, its orientation case, its nine station points and the
// ordinates of its station values (the mapping onto the view or the page,
// DeviceMapping, is the frame painter's).
//
// Device frame: on the view's paint box and on the printed page alike x grows
// to the right and y downwards. For one element P1 and P2 are the device
// points of node 1 and node 2, L = |P2 - P1| and (cs, sn) = (P2 - P1) / L.
// The normals are n+ = (sn, -cs), the left of the direction from node 1 to
// node 2 as seen on the screen (upwards for an element drawn from left to
// right), and n- = (-sn, cs).
//
// Orientation case, by comparing the device coordinates exactly:
//   1 x1 > x2, y1 > y2  node 2 up and to the left of node 1
//   2 x1 > x2, y1 < y2  down and to the left
//   3 x1 < x2, y1 > y2  up and to the right
//   4 x1 < x2, y1 < y2  down and to the right
//   5 x1 = x2, y1 > y2  straight up
//   6 x1 = x2, y1 < y2  straight down
//   7 x1 > x2, y1 = y2  straight left
//   8 x1 < x2, y1 = y2  straight right
// Two ends at one device point (or a coordinate that is no finite number)
// fall in no case: the element is not drawn.
//
// Stations: station m (0..8) lies at m/8 of the element from node 1. The
// values of station 0 are stored with the opposite sign to the other eight,
// so its ordinate is the negated value: u(0) = -v(0), u(m) = v(m).
#include <array>
#include <optional>

#include "platform/canvas.h"
#include "post/frame_painter.h"

namespace zulpost {

enum OrientationCase : int {
  OrientationNone = 0,
  OrientationUpLeft = 1,
  OrientationDownLeft = 2,
  OrientationUpRight = 3,
  OrientationDownRight = 4,
  OrientationUp = 5,
  OrientationDown = 6,
  OrientationLeft = 7,
  OrientationRight = 8,
};

// The case of an element whose ends lie at (x1, y1) and (x2, y2) on the device.
int ClassifyOrientation(double x1, double y1, double x2, double y2);

struct DevicePoint {
  double x = 0, y = 0;
};

constexpr int kStationPointCount = 9;
using StationPoints = std::array<DevicePoint, kStationPointCount>;
using StationOrdinates = std::array<double, kStationPointCount>;

// An element placed on the device.
struct DeviceElement {
  DevicePoint P1, P2;
  double L = 0, cs = 0, sn = 0;
  int Case = OrientationNone;
  DevicePoint NormalPlus() const { return {sn, -cs}; }
  DevicePoint NormalMinus() const { return {-sn, cs}; }
};

// The element from (x1, y1) to (x2, y2) on the device; nothing when it falls
// in no orientation case (L, cs and sn are only worked out after that test).
std::optional<DeviceElement> PlaceElement(double x1, double y1, double x2, double y2);

// S(0) = P1, S(8) = P2 and the seven points between, by successive halving
// (the midpoint, then the midpoints of the halves, then of the quarters).
StationPoints LayOutStations(DevicePoint p1, DevicePoint p2);

// The ordinates u(0..8) of one component (0 N, 1 Q, 2 M) of an element's 27
// station values.
StationOrdinates OrdinatesOf(const double *values27, int component);

// O(m) = S(m) + k u(m) n for m = 0..8.
StationPoints OffsetPoints(const StationPoints &stations, const StationOrdinates &u, double k,
                           DevicePoint normal);

} // namespace zulpost
