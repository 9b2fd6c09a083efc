#pragma once
// The project's units (Model::ForceUnit: 0 T, 1 KG, 2 G, 3 KN, 4 N;
// Model::LengthUnit: 0 M, 1 CM, 2 MM): their words on the data file's
// "DONVI=" line and their sizes. A number out of range counts as T or M.
#include <cstdint>

namespace Bien {

const char *ForceUnitWord(uint8_t unit);  // "T", "KG", "G", "KN", "N"
const char *LengthUnitWord(uint8_t unit); // "M", "CM", "MM"

// How many of the force unit make one kilogram (1 T = 1000 KG = 10 KN).
double ForceUnitsPerKilogram(uint8_t unit);
// How many of the length unit make one metre.
double LengthUnitsPerMetre(uint8_t unit);

} // namespace Bien
