#pragma once
// The distinct beam and column cross-sections of the frame and the places
// (cuts) where the elevation marks them.
#include <array>
#include <vector>

#include "design_data.h"

namespace zuldxf {

struct BarGroup {
  int Count = 0;
  int Diameter = 0; // mm
  int Mark = 0;
  bool operator==(const BarGroup &) const = default;
};

struct BeamSectionRecord {
  double Width = 0, Depth = 0;
  double LeftSlabTop = 0, RightSlabTop = 0, LeftSlabThickness = 0, RightSlabThickness = 0;
  std::array<BarGroup, 5> TopGroups{};    // [1..4]
  std::array<BarGroup, 5> BottomGroups{}; // [1..4]
  int StirrupMark = 0;
  int StirrupDiameter = 0;
  int StirrupSpacing = 0; // mm
  BarGroup SideGroup;
  int SectionNumber = 0;
};

struct ColumnSectionRecord {
  double Depth = 0; // the storey's SectionH; 0 for a round column
  double Width = 0; // the storey's SectionB
  BarGroup MainBars;
  BarGroup ExtraBars;
  int StirrupMark = 0;
  int StirrupDiameter = 0;
  int StirrupSpacing = 0;
  int SectionNumber = 0;
};

struct SectionCutRecord {
  double CutX = 0;
  double CutY = 0;
  double CutSize = 0;
  int CutSectionNumber = 0;
};

// Beam sections are numbered 1..n, column sections n + 1 .. n + m.
struct SectionTables {
  std::vector<BeamSectionRecord> BeamSections;
  std::vector<ColumnSectionRecord> ColumnSections;
  std::vector<SectionCutRecord> BeamCuts;
  std::vector<SectionCutRecord> ColumnCuts;
};

// Finds the cuts of every beam and column, builds the section at each cut,
// merges equal sections and numbers the distinct ones.
SectionTables CollectSections(const DesignData &design);

} // namespace zuldxf
