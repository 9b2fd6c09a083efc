#pragma once
// Wind loads from the loading standard TCVN 2737: the basic pressure W0 by
// pressure zone and terrain, the height factor k(z) by terrain, and the
// linearly varying horizontal load they give an element:
//   q = c · k(z) · W · n · B
// at each end node, z the node's height (its y coordinate), W the pressure in
// the model's force per square length unit, c the aerodynamic factor, n the
// overload factor and B the width that receives the wind. In metres q is
// rounded to two decimals (halves to even); in centimetres or millimetres the
// loads are far below 0.01 and are kept as computed.
#include <vector>

#include "model/model_store.h"

namespace zulpre {

constexpr int kMaxWindHeightRows = 100;
constexpr int kStandardWindZones = 5;   // "I" .. "V"
constexpr int kStandardWindHeightRows = 17;

struct WindHeightRow {
  double Height = 0; // metres in the standard's table; model units in the user's
  double K = 0;
  bool operator==(const WindHeightRow &) const = default;
};

// W0 of the standard in KG per square metre; zone 0..4, terrain 0..2 (A, B, C).
double StandardWindPressure(int zone, int terrain);
// The standard's height-factor table for a terrain 0..2 (17 rows).
std::vector<WindHeightRow> StandardWindHeights(int terrain);

// What the wind dialog accepted.
struct WindParameters {
  bool UserPressure = false; // W0 typed, in model units; else the standard's, KG/m²
  double W0 = 0;
  double B = 0; // width receiving the wind, model length unit
  double C = 0; // aerodynamic factor
  double N = 0; // overload factor
  bool StandardHeights = true; // heights of the table in metres
  std::vector<WindHeightRow> Heights;
};

// k at height z: the first row's k below the first height, the last row's k
// at or above the last height, and straight-line interpolation between.
// An empty table gives 0.
double WindHeightFactor(const std::vector<WindHeightRow> &heights, double z);

// W: the pressure in the model's force per square length unit.
double WindPressure(const Bien::Model &m, const WindParameters &p);

// q at a node of height y (model units).
double WindLoadAt(const Bien::Model &m, const WindParameters &p, double y);

// The wind load of element i: "PHANBO" "TT" with q at its two ends.
Bien::TaiThanh WindLoadOn(const Bien::Model &m, const WindParameters &p, int i);

// Whether element i already carries the wind load of its wind slot in case c.
bool CarriesWindLoad(const Bien::Model &m, int i, int c);

// For every element whose wind flag of the current case is set: its wind
// slot takes q at its two ends and it gets the member load "PHANBO" "TT"
// q1, q2, 0, 0, 0 in the current case, listed among the member-load
// definitions; then every flag of the case is cleared. False when an element
// or the definition list was full (with the store's message): that element
// got nothing.
bool ApplyWindLoads(Bien::Model &m, const WindParameters &p);

} // namespace zulpre
