/*
 * Looks up each force or length unit number in parallel tables for its word and its size; a number
 * past a table's end takes the first entry.
 */
#include "model/units.h"

namespace Bien {

const char *ForceUnitWord(uint8_t unit) {
  static const char *const words[] = {"T", "KG", "G", "KN", "N"};
  return unit < 5 ? words[unit] : words[0];
}

const char *LengthUnitWord(uint8_t unit) {
  static const char *const words[] = {"M", "CM", "MM"};
  return unit < 3 ? words[unit] : words[0];
}

double ForceUnitsPerKilogram(uint8_t unit) {
  // A factor of 0.01 for KN gives 1 T = 1000 KG = 1000 × 0.01 = 10 KN.
  static const double factors[] = {0.001, 1, 1000, 0.01, 10};
  return unit < 5 ? factors[unit] : factors[0];
}

double LengthUnitsPerMetre(uint8_t unit) {
  static const double factors[] = {1, 100, 1000};
  return unit < 3 ? factors[unit] : factors[0];
}

} // namespace Bien
