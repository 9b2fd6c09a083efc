#pragma once
// Where the cross-sections of the section sheet stand and the points they are
// drawn with. Coordinates are drawing units (millimetres of the sheet);
// lengths of the design tables are metres.
#include <array>

namespace zuldxf {

struct SheetPoint {
  double x = 0;
  double y = 0;
};

// The reference corner of the sheet: the largest beam end, in metres (0 and 0
// when the frame has no beams).
struct SheetAnchor {
  double largestEndX = 0;
  double largestEndY = 0;
};

// Cell of slot a on the five-wide grid: column 1..5, row from 0.
struct SheetCell {
  int col = 1;
  int row = 0;
};
SheetCell SectionCell(int a);

constexpr int kMarkBubbleRadius = 3;

// Geometry of one beam cross-section.
struct BeamSectionGeometry {
  double X0 = 0, Y0 = 0;            // top-left corner of the outline
  std::array<SheetPoint, 21> P{};   // outline points P1..P20 (index 0 unused)
  std::array<SheetPoint, 5> S{};    // stirrup corners S1..S4 (index 0 unused)
  double xL = 0, xR = 0, xM = 0, x1 = 0, x2 = 0; // bar columns
  double yT = 0, yT2 = 0, yB = 0, yB2 = 0, yM = 0; // bar rows
  double widthOnSheet = 0;          // b * 1000 / T
};

struct BeamSectionShape {
  double Width = 0, Depth = 0;
  double LeftSlabTop = 0, RightSlabTop = 0, LeftSlabThickness = 0, RightSlabThickness = 0;
};

BeamSectionGeometry LayOutBeamSection(int a, const BeamSectionShape &shape, const SheetAnchor &anchor,
                                      int frameScale, int sectionScale);

// Whether a rectangle's stirrup, 20 mm inside its outline, has room: both
// its sides, from its top-left to its bottom-right corner as the sheet writes
// them (to thousandths), longer than 0. A beam or a column 40 mm wide or deep
// or less has none, and its section is drawn without the stirrup.
bool StirrupHasRoom(const SheetPoint &topLeft, const SheetPoint &bottomRight);

// The four points of a beam section's width and depth dimensions (index 1..4).
struct DimensionPoints {
  std::array<double, 5> X{};
  std::array<double, 5> Y{};
};
DimensionPoints BeamSectionDimensionPoints(const BeamSectionGeometry &g, double width, int sectionScale);

// Geometry of one column cross-section (rectangular; for a round one only the
// origin, which is its centre, and P1 = the origin are meaningful).
struct ColumnSectionGeometry {
  double X0 = 0, Y0 = 0;
  std::array<SheetPoint, 5> P{}; // P1 top left, P2 top right, P3 bottom right, P4 bottom left
  std::array<SheetPoint, 5> S{}; // stirrup corners
  SheetPoint M;                  // middle of the corner bars
  SheetPoint B1;                 // the top-left corner bar
  double b = 0, h = 0;           // width and depth on the sheet
};
ColumnSectionGeometry LayOutColumnSection(int a, double width, double depth, const SheetAnchor &anchor,
                                          int frameScale, int columnScale);

} // namespace zuldxf
