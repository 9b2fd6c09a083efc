#pragma once
// Rolled-steel section tables and steel grades.
//
// The four profile families and their rows, in the order the profile dialog
// lists them. A profile is known to the rest of the suite only by its name:
// the family prefix ("2" before it for a pair of channels or angles) followed
// by the row name, e.g. I20a, 2C16, LDC75x6, 2LKD90x56x8. The section
// properties of the rows are read by nothing and are not carried.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Bien {

// One table row.
struct TDThep {
  const char *Name;
};

// Families in the order of the dialog's radio group.
enum class SteelFamily { IBeam = 0, Channel = 1, EqualAngle = 2, UnequalAngle = 3 };

std::span<const TDThep> IBeamTable();
std::span<const TDThep> ChannelTable();
std::span<const TDThep> EqualAngleTable();
std::span<const TDThep> UnequalAngleTable();
std::span<const TDThep> SteelTable(SteelFamily family);

// The list prefix of a family: "I", "C", "LDC", "LKD".
const char *SteelListPrefix(SteelFamily family);
// The line of row k (1-based) in the dialog's list: prefix + row name.
std::string SteelListLine(SteelFamily family, int row);
// The section name the dialog builds for row k (1-based): prefix + row name,
// with "2" before the prefix for a pair of channels or angles (an I-beam is
// always single).
std::string SteelSectionNameFor(SteelFamily family, int row, bool twoMembers);
// The family a section-name prefix names ("I", "C", "LDC", "LKD", with or
// without the leading "2", any case).
std::optional<SteelFamily> SteelFamilyByPrefix(std::string_view prefix);

// One steel grade of the truss design dialog (values in T/m²).
struct KThep {
  const char *Name;
  double TensileStrength;
  double CompressiveStrength;
  double ShearStrength;
  double ElasticModulus;
  double YieldLimit;
};

// The thirteen grades in the dialog's order.
std::span<const KThep> SteelGrades();

} // namespace Bien
