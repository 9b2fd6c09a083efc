/*
 * Holds the four profile tables and the grade table as constant arrays private to this file, and
 * hands them out as spans. A SteelFamily value picks both a table and its list prefix. The two are
 * joined to build the dialog line and the section name for a 1-based row. SteelFamilyByPrefix maps
 * a name prefix back to its family.
 */
#include "model/steel_tables.h"

#include <iterator>

#include "model/text_helpers.h"

namespace Bien {

namespace {

// Rows stay in dialog order: the 1-based row passed to SteelListLine is the array index plus one,
// so inserting or reordering rows changes which section an existing row number names.
constexpr TDThep kIBeam[] = {
    {"10"}, {"12"}, {"14"}, {"16"}, {"18"}, {"18a"}, {"20"}, {"20a"}, {"22"}, {"22a"}, {"24"},
    {"24a"}, {"27"}, {"27a"}, {"30"}, {"30a"}, {"33"}, {"36"}, {"40"}, {"45"}, {"50"}, {"55"},
    {"60"}, {"65"}, {"70"}, {"70a"}, {"70b"},
};
// Each static_assert pins a table's row count, so adding or dropping a row fails the build until
// the count is updated as well.
static_assert(std::size(kIBeam) == 27);

constexpr TDThep kChannel[] = {
    {"5"}, {"6.5"}, {"8"}, {"10"}, {"12"}, {"14"}, {"14a"}, {"16"}, {"16a"}, {"18"}, {"18a"},
    {"20"}, {"20a"}, {"22"}, {"22a"}, {"24"}, {"24a"}, {"27"}, {"30"}, {"33"}, {"36"}, {"40"},
};
static_assert(std::size(kChannel) == 22);

constexpr TDThep kEqualAngle[] = {
    {"20x3"}, {"20x4"}, {"25x3"}, {"25x4"}, {"28x3"}, {"32x3"}, {"32x4"}, {"36x3"}, {"36x4"},
    {"40x3"}, {"40x4"}, {"45x3"}, {"45x4"}, {"45x5"}, {"50x3"}, {"50x4"}, {"50x5"}, {"56x3.5"},
    {"56x4"}, {"56x5"}, {"63x4"}, {"63x5"}, {"63x6"}, {"70x4.5"}, {"70x5"}, {"70x6"}, {"70x7"},
    {"70x8"}, {"75x5"}, {"75x6"}, {"75x7"}, {"75x8"}, {"75x9"}, {"80x5.5"}, {"80x6"}, {"80x7"},
    {"80x8"}, {"90x6"}, {"90x7"}, {"90x8"}, {"90x9"}, {"100x6.5"}, {"100x7"}, {"100x8"}, {"100x10"},
    {"100x12"}, {"100x14"}, {"100x16"}, {"110x7"}, {"110x8"}, {"125x8"}, {"125x9"}, {"125x10"},
    {"125x12"}, {"125x14"}, {"125x16"}, {"140x9"}, {"140x10"}, {"140x12"}, {"160x10"}, {"160x11"},
    {"160x12"}, {"160x14"}, {"160x16"}, {"160x18"}, {"160x20"}, {"180x11"}, {"180x12"}, {"200x12"},
    {"200x13"}, {"200x14"}, {"200x16"}, {"200x20"}, {"200x25"}, {"200x30"}, {"220x14"}, {"220x16"},
    {"250x16"}, {"250x18"}, {"250x20"}, {"250x22"}, {"250x25"}, {"250x28"}, {"250x30"},
};
static_assert(std::size(kEqualAngle) == 84);

constexpr TDThep kUnequalAngle[] = {
    {"25x16x3"}, {"32x20x3"}, {"32x20x4"}, {"40x25x3"}, {"40x25x4"}, {"45x28x3"}, {"45x28x4"},
    {"50x32x3"}, {"50x32x4"}, {"56x36x3.5"}, {"56x36x4"}, {"56x36x5"}, {"63x40x4"}, {"63x40x5"},
    {"63x40x6"}, {"63x40x8"}, {"70x45x4.5"}, {"70x45x5"}, {"75x50x5"}, {"75x50x6"}, {"75x50x8"},
    {"80x50x5"}, {"80x50x6"}, {"90x56x5.5"}, {"90x56x6"}, {"90x56x8"}, {"100x63x6"}, {"100x63x7"},
    {"100x63x8"}, {"100x63x10"}, {"110x70x6.5"}, {"110x70x7"}, {"110x70x8"}, {"125x80x7"},
    {"125x80x8"}, {"125x80x10"}, {"125x80x12"}, {"140x90x8"}, {"140x90x10"}, {"160x100x9"},
    {"160x100x10"}, {"160x100x12"}, {"160x100x14"}, {"180x110x10"}, {"180x110x12"}, {"180x110x11"},
    {"200x125x12"}, {"200x125x14"}, {"200x125x16"}, {"250x160x12"}, {"250x160x16"}, {"250x160x18"},
    {"250x160x20"},
};
static_assert(std::size(kUnequalAngle) == 53);
// The values follow KThep's field order: name, tensile, compressive and shear strength, elastic
// modulus, yield limit.
constexpr KThep kGrades[] = {
    {"BCT3KP2-G", 21500, 21500, 12500, 21000000, 30000},
    {"BCT3KP2-T", 22000, 22000, 12500, 21000000, 30000},
    {"BCT3KPC61-T", 23000, 23000, 13000, 21000000, 30000},
    {"BCT3KPC62-T", 27000, 27000, 15500, 21000000, 30000},
    {"BCT3KPC51-T", 24000, 24000, 14000, 21000000, 30000},
    {"BCT3KPC52-T", 27000, 27000, 15500, 21000000, 30000},
    {"09G2-G", 29000, 29000, 17000, 21000000, 30000},
    {"18KP-G", 22000, 22000, 12500, 21000000, 30000},
    {"2CGp1-T", 33500, 33500, 19500, 21000000, 30000},
    {"G2CGp2-T", 33500, 33500, 20500, 21000000, 30000},
    {"14G2-G", 32000, 32000, 18500, 21000000, 30000},
    {"15XCHD-G", 33000, 33000, 19000, 21000000, 30000},
    {"10XCHD-G", 33500, 33500, 20500, 21000000, 30000},
};

} // namespace

std::span<const TDThep> IBeamTable() { return kIBeam; }
std::span<const TDThep> ChannelTable() { return kChannel; }
std::span<const TDThep> EqualAngleTable() { return kEqualAngle; }
std::span<const TDThep> UnequalAngleTable() { return kUnequalAngle; }

// An enum value outside the four can only come from a cast; it falls out of the switch and gets an
// empty span, which SteelListLine treats as a table with no rows.
std::span<const TDThep> SteelTable(SteelFamily family) {
  switch (family) {
  case SteelFamily::IBeam: return kIBeam;
  case SteelFamily::Channel: return kChannel;
  case SteelFamily::EqualAngle: return kEqualAngle;
  case SteelFamily::UnequalAngle: return kUnequalAngle;
  }
  return {};
}

const char *SteelListPrefix(SteelFamily family) {
  switch (family) {
  case SteelFamily::IBeam: return "I";
  case SteelFamily::Channel: return "C";
  case SteelFamily::EqualAngle: return "LDC";
  case SteelFamily::UnequalAngle: return "LKD";
  }
  return "";
}

std::string SteelListLine(SteelFamily family, int row) {
  auto table = SteelTable(family);
  // Row 0, negative rows and rows past the end give an empty string; for example, IBeam row 6
  // reads index 5 and gives "I18a".
  if (row < 1 || row > static_cast<int>(table.size())) return {};
  return std::string(SteelListPrefix(family)) + table[static_cast<size_t>(row - 1)].Name;
}

std::string SteelSectionNameFor(SteelFamily family, int row, bool twoMembers) {
  std::string line = SteelListLine(family, row);
  // Returning early keeps an invalid row empty instead of turning it into a bare "2".
  if (line.empty()) return {};
  // Only channels and angles get the pair marker: Channel row 8 with twoMembers gives "2C16",
  // while an I-beam ignores twoMembers.
  if (twoMembers && family != SteelFamily::IBeam) return "2" + line;
  return line;
}

std::optional<SteelFamily> SteelFamilyByPrefix(std::string_view prefix) {
  // Upper-casing first lets "ldc" or "2c" match, and exactly one leading "2" is dropped, so "2c"
  // ends as "C" and gives Channel.
  std::string p = Thu_vien::UpperCased(prefix);
  if (!p.empty() && p[0] == '2') p.erase(0, 1);
  // The length test uses the original prefix, so "I" and "i" give IBeam while "2I" gives nothing,
  // keeping an I-beam single.
  if (p == "I" && prefix.size() == 1) return SteelFamily::IBeam;
  if (p == "C") return SteelFamily::Channel;
  if (p == "LDC") return SteelFamily::EqualAngle;
  if (p == "LKD") return SteelFamily::UnequalAngle;
  return std::nullopt;
}

std::span<const KThep> SteelGrades() { return kGrades; }

} // namespace Bien
