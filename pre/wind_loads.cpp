/*
 * Computes the standard's wind loads and puts them on elements. The tables give W0 and k per
 * terrain. WindLoadAt combines the interpolated k, the pressure converted to model units and the
 * dialog's factors, and WindLoadOn evaluates it at both end heights of an element. ApplyWindLoads
 * adds that load to each flagged element in the current case and records it in the element's wind
 * slot; CarriesWindLoad later compares the slot with the element's loads.
 */
#include "pre/wind_loads.h"

#include <cmath>

#include "model/units.h"
#include "platform/rounding.h"
#include "pre/item_operations.h"
#include "pre/load_cases.h"

namespace zulpre {

namespace {

// W0 in KG/m² by zone, for terrain A and for terrain B or C.
const double kPressures[kStandardWindZones][2] = {
    {55, 65}, {83, 95}, {110, 125}, {155, 155}, {185, 185},
};

struct StandardRow {
  double height;
  double k[3]; // terrain A, B, C
};

const StandardRow kHeights[kStandardWindHeightRows] = {
    {3, {1.00, 0.80, 0.47}},   {5, {1.07, 0.88, 0.54}},   {10, {1.18, 1.00, 0.66}},
    {15, {1.24, 1.08, 0.74}},  {20, {1.29, 1.13, 0.80}},  {30, {1.37, 1.22, 0.89}},
    {40, {1.43, 1.28, 0.97}},  {50, {1.47, 1.34, 1.03}},  {60, {1.51, 1.38, 1.08}},
    {80, {1.57, 1.45, 1.18}},  {100, {1.62, 1.51, 1.25}}, {150, {1.72, 1.63, 1.40}},
    {200, {1.79, 1.71, 1.52}}, {250, {1.84, 1.78, 1.62}}, {300, {1.84, 1.84, 1.70}},
    {350, {1.84, 1.84, 1.78}}, {400, {1.84, 1.84, 1.84}},
};

// The y coordinate of the node numbered like an element end (the end's own
// copy when no node has the number).
double endHeight(const Bien::Model &m, const Bien::ModelNode &end) {
  // The element end is matched to a node by number, so the node table's y takes precedence over
  // the end's stored copy.
  for (int k = 1; k <= m.ModelNodeCount; ++k)
    if (m.ModelNodes[k].Number == end.Number) return m.ModelNodes[k].Y;
  return end.Y;
}

Bien::TaiThanh windLoad(double q1, double q2) {
  Bien::TaiThanh load;
  load.Kind = "PHANBO";
  load.Axes = "TT";
  load.Values[1] = q1;
  load.Values[2] = q2;
  return load;
}

} // namespace

double StandardWindPressure(int zone, int terrain) {
  if (zone < 0 || zone >= kStandardWindZones) zone = 0;
  // A zone out of range falls back to zone 0, and any terrain other than 0 reads the B-or-C
  // column.
  return kPressures[zone][terrain == 0 ? 0 : 1];
}

std::vector<WindHeightRow> StandardWindHeights(int terrain) {
  if (terrain < 0 || terrain > 2) terrain = 0;
  std::vector<WindHeightRow> rows;
  for (const StandardRow &r : kHeights) rows.push_back({r.height, r.k[terrain]});
  return rows;
}

double WindHeightFactor(const std::vector<WindHeightRow> &heights, double z) {
  if (heights.empty()) return 0;
  size_t i = 0;
  while (i < heights.size() && !(heights[i].Height > z)) ++i;
  if (i == 0) return heights.front().K;
  if (i == heights.size()) return heights.back().K;
  const WindHeightRow &a = heights[i - 1], &b = heights[i];
  return a.K + (b.K - a.K) / (b.Height - a.Height) * (z - a.Height);
}

double WindPressure(const Bien::Model &m, const WindParameters &p) {
  if (p.UserPressure) return p.W0;
  const double perSquare = Bien::LengthUnitsPerMetre(m.LengthUnit) * Bien::LengthUnitsPerMetre(m.LengthUnit);
  // Pressure is per area, so KG/m² is multiplied by the force factor and divided by the square of
  // the length units per metre.
  return p.W0 * Bien::ForceUnitsPerKilogram(m.ForceUnit) / perSquare;
}

double WindLoadAt(const Bien::Model &m, const WindParameters &p, double y) {
  // The standard table is in metres, so the model y is converted to metres; a user's table is
  // already in model units.
  const double z = p.StandardHeights ? y / Bien::LengthUnitsPerMetre(m.LengthUnit) : y;
  const double q = p.C * WindHeightFactor(p.Heights, z) * WindPressure(m, p) * p.N * p.B;
  if (m.LengthUnit != 0) return q;
  const double hundredths = q * 100;
  // Beyond the integers of the rounding the load has no hundredths left to round.
  if (std::fabs(hundredths) >= 1e9) return q;
  // Example: q = 0.125 gives 12.5 hundredths, which rounds to 12, so the load is 0.12.
  return zul::roundHalfEven(hundredths) / 100.0;
}

Bien::TaiThanh WindLoadOn(const Bien::Model &m, const WindParameters &p, int i) {
  const Bien::Phantu &e = m.ModelElements[i];
  return windLoad(WindLoadAt(m, p, endHeight(m, e.End1)), WindLoadAt(m, p, endHeight(m, e.End2)));
}

bool CarriesWindLoad(const Bien::Model &m, int i, int c) {
  const Bien::Phantu &e = m.ModelElements[i];
  const Bien::WindSlot &slot = e.WindSlots[c];
  // An all-zero slot means no wind load was recorded for this element in case c.
  if (slot.Q1 == 0 && slot.Q2 == 0) return false;
  const Bien::TTphantu &loads = e.MemberLoads[c];
  const Bien::TaiThanh wind = windLoad(slot.Q1, slot.Q2);
  for (int k = 1; k <= loads.Count && k <= Bien::kMaxMemberLoads; ++k)
    if (loads.Loads[k] == wind) return true;
  return false;
}

bool ApplyWindLoads(Bien::Model &m, const WindParameters &p) {
  if (!HasCurrentCase(m)) return false;
  const int c = m.CurrentCase;
  bool all = true;
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    Bien::Phantu &e = m.ModelElements[i];
    if (e.WindSlots[c].Chosen == 0) continue;
    const Bien::TaiThanh load = WindLoadOn(m, p, i);
    // The || stops at a full element, so the definition is listed only when the element has room.
    // A refused element keeps its old slot values.
    if (!Bien::RoomForMemberLoads(m, i, c, 1) || !ListMemberLoadDef(m, load)) {
      all = false;
      continue;
    }
    Bien::AddMemberLoad(m, i, c, load);
    e.WindSlots[c].Q1 = load.Values[1];
    e.WindSlots[c].Q2 = load.Values[2];
  }
  // The flags are cleared for refused elements too, so a later apply does not retry them.
  for (int i = 1; i <= m.ModelElementCount; ++i) m.ModelElements[i].WindSlots[c].Chosen = 0;
  return all;
}

} // namespace zulpre
