// The frame dimensions: which are written, their numbers, geometry and texts.
#include <gtest/gtest.h>

#include "dxf/dimensions.h"
#include "dxf/framework.h"
#include "dxf/merge.h"
#include "dxf/passes.h"
#include "dxf_tags.h"

using namespace zuldxf;

namespace {

// Drawing parameters with the table defaults and the given elevation scale; at 1:100 a metre is
// drawn 10 units, so 6 m becomes 60.
DrawingParams params(int scale) {
  DrawingParams p;
  SetTableDefaults(p);
  p.FrameScale = scale;
  return p;
}

// A column with its axis at x and one storey per level in the order given; only StoreyLevel is
// set, so the section sizes stay 0.
ColumnRecord column(double axis, std::vector<double> levels) {
  ColumnRecord c;
  c.AxisX = axis;
  for (double l : levels) {
    StoreyItem s;
    s.StoreyLevel = l;
    c.Storeys.push_back(s);
  }
  return c;
}

// A beam from x1 to x2 on supports with the given axes (0.3 wide).
BeamRecord beam(double x1, double x2, std::vector<double> axes) {
  BeamRecord b;
  b.X1 = x1;
  b.X2 = x2;
  for (double a : axes) b.Segments.push_back({a - 0.15, a + 0.15, a});
  return b;
}

// Reduces each dimension to "h" or "v" for horizontal or vertical plus its text, so a case lists
// order and values in one vector.
std::vector<std::string> texts(const std::vector<DimensionGeometry> &dims) {
  std::vector<std::string> out;
  for (const auto &d : dims) out.push_back(std::string(d.vertical ? "v" : "h") + d.text);
  return out;
}

} // namespace

// Two columns 6 m apart at 1:100 give one span dimension 60 units long, written both as a block
// and as the DIMENSION entity that names it.
TEST(FrameDimensions, SpanBlockAndEntity) {
  DesignData d;
  d.Columns = {column(0, {}), column(6, {})};
  DrawingParams p = params(100);
  // With no storeys and no beams, only the span between the two axes is made.
  auto dims = FrameDimensions(d, p);
  ASSERT_EQ(dims.size(), 1u);
  DxfOut blocks, entities;
  WriteDimensionBlock(blocks, p, dims[0], 0);
  WriteDimensionEntity(entities, p, dims[0], 0);
  auto e = dxftest::parse(entities.bytes());
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, "DIMENSION");
  EXPECT_EQ(e[0].value(8), "text");
  // The index passed to the writers names the block "*D" plus that index, and the entity refers to
  // the block by that name.
  EXPECT_EQ(e[0].value(2), "*D0");
  // The text is the span in millimetres, 6 m as 6000, whatever the scale.
  EXPECT_EQ(e[0].value(1), "6000");
  // The extension lines start at y -25 and the dimension line lies 10 below, at -35; the text
  // middle is 5 above that line, at the span's mid x 30.
  EXPECT_EQ(e[0].value(10), "60.000");
  EXPECT_EQ(e[0].value(20), "-35.000");
  EXPECT_EQ(e[0].value(30), "  0.0");
  EXPECT_EQ(e[0].value(11), "30.000");
  EXPECT_EQ(e[0].value(21), "-30.000");
  EXPECT_EQ(e[0].value(13), "0.000");
  EXPECT_EQ(e[0].value(23), "-25.000");
  EXPECT_EQ(e[0].value(14), "60.000");
  EXPECT_EQ(e[0].value(24), "-25.000");
  EXPECT_EQ(e[0].value(3), "CTVORP");
  // A horizontal dimension writes no rotation group 50; the vertical one in
  // OverhangAndStoreyGeometry writes 90.
  EXPECT_EQ(e[0].count(50), 0);
  EXPECT_EQ(e[0].count(70), 0);

  auto crlf = [](std::initializer_list<const char *> lines) {
    std::string s;
    for (const char *l : lines) s += std::string(l) + "\r\n";
    return s;
  };
  // A block LINE on layer 0 with line type BYBLOCK, its coordinates written to one decimal and
  // padded to five characters.
  auto lineGroups = [&](const char *x1, const char *y1, const char *x2, const char *y2) {
    return crlf({"  0", "LINE", "  8", "0", "  6", "BYBLOCK", " 10", x1, " 20", y1, " 30", "0.0", " 11", x2, " 21",
                 y2, " 31", "0.0"});
  };
  // Definition points go on layer DEFPOINTS with colour 0 and line type BYBLOCK.
  auto point = [&](const char *x, const char *y) {
    return crlf({"  0", "POINT", "  8", "DEFPOINTS", "  6", "BYBLOCK", " 62", "     0", " 10", x, " 20", y, " 30",
                 "0.0"});
  };
  // Two extension lines from y -25 to -35, the dimension line at -35, ticks 1.5 each way about its
  // ends, the text with its first point 1.5 above the line and its aligned point at the text
  // middle, then three definition points.
  std::string expected =
      crlf({"  0", "BLOCK", "  8", "0", "  2", "*D0", " 70", "    65", " 10", "0.0", " 20", "0.0", " 30", "0.0",
            "  3", "*D"}) +
      lineGroups("  0.0", "-25.0", "  0.0", "-35.0") + lineGroups(" 60.0", "-25.0", " 60.0", "-35.0") +
      lineGroups("  0.0", "-35.0", " 60.0", "-35.0") + lineGroups(" -1.5", "-36.5", "  1.5", "-33.5") +
      lineGroups(" 58.5", "-36.5", " 61.5", "-33.5") +
      crlf({"  0", "TEXT", "  8", "0", "  6", "BYBLOCK", " 10", " 30.0", " 20", "-33.5", " 30", "0.0", " 40", "3.0",
            "  1", "6000", " 72", "     1", " 11", " 30.0", " 21", "-30.0", " 31", "0.0", " 73", "     2"}) +
      point("  0.0", "-25.0") + point(" 60.0", "-25.0") + point(" 60.0", "-35.0") +
      crlf({"  0", "ENDBLK", "  8", "0"});
  EXPECT_EQ(blocks.bytes(), expected);

  // At scale 50 the same frame draws twice as large, the text is the same.
  dims = FrameDimensions(d, params(50));
  EXPECT_EQ(dims[0].text, "6000");
  EXPECT_DOUBLE_EQ(dims[0].textX, 60);
  EXPECT_DOUBLE_EQ(dims[0].defX, 120);
}

// The order is fixed: spans between neighbouring columns from left to right, then the left
// overhang, then the right one, then the storey heights as vertical dimensions.
TEST(FrameDimensions, WhichDimensionsAndTheirOrder) {
  struct Case {
    const char *name;
    std::vector<ColumnRecord> columns;
    std::vector<BeamRecord> beams;
    std::vector<std::string> texts;
  } cases[] = {
      {"ends on the outer columns",
       {column(0, {3.6}), column(6, {3.6}), column(10, {3.6})},
       {beam(0, 6, {0, 6}), beam(6, 10, {6, 10}), beam(0, 10, {0, 6, 10})},
       {"h6000", "h4000", "v3600"}},
      {"left overhang only",
       {column(1.5, {3.6}), column(7.5, {3.6})},
       {beam(0, 7.5, {1.5, 7.5})},
       {"h6000", "h1500", "v3600"}},
      {"both overhangs",
       {column(1.5, {3.6}), column(7.5, {3.6})},
       {beam(0, 8.7, {1.5, 7.5})},
       {"h6000", "h1500", "h1200", "v3600"}},
      {"right overhang within the last column",
       {column(1.5, {3.6}), column(7.5, {3.6})},
       {beam(0, 7.4, {1.5, 7.2})},
       {"h6000", "v3600"}},
      {"storeys of the first tallest column",
       {column(0, {3.6, 7.2, 10.8}), column(6, {3.3, 6.55, 9.8, 13.1}), column(12, {1, 2, 3, 4})},
       {},
       {"h6000", "h6000", "v3300", "v3250", "v3250", "v3300"}},
      {"no columns", {}, {beam(0, 6, {0, 6})}, {}},
      {"a beam without supports", {column(0, {3}), column(6, {3})}, {beam(-1, 7, {})}, {"h6000", "v3000"}},
  };
  // Overhangs run from a beam's end to the outer column axis, 1500 for a start at 0 before an axis
  // at 1.5 and 1200 for an end at 8.7 past 7.5; storey texts are level differences, 6.55 - 3.3 =
  // 3.25 m giving 3250.
  for (const Case &c : cases) {
    DesignData d;
    d.Columns = c.columns;
    d.Beams = c.beams;
    EXPECT_EQ(texts(FrameDimensions(d, params(100))), c.texts) << c.name;
  }
}

// At 1:100, a left overhang from 1 to 1.5 m, a right one from 7.5 to 8.7 m, and two storeys of
// 3.25 m.
TEST(FrameDimensions, OverhangAndStoreyGeometry) {
  DesignData d;
  d.Columns = {column(1.5, {3.25, 6.5}), column(7.5, {3.25, 6.5})};
  d.Beams = {beam(1, 8.7, {1.5, 7.5})};
  auto dims = FrameDimensions(d, params(100));
  ASSERT_EQ(dims.size(), 5u);
  // Left overhang from the beam's start at x = 1 m, not from the origin.
  EXPECT_DOUBLE_EQ(dims[1].ext1X, 10);
  EXPECT_DOUBLE_EQ(dims[1].ext2X, 15);
  EXPECT_DOUBLE_EQ(dims[1].textX, 12.5);
  EXPECT_EQ(dims[1].text, "500");
  // Compared within 1e-9 because 8.7 has no exact binary form; the text sits at the middle of 75
  // and 87, at 81.
  EXPECT_NEAR(dims[2].ext1X, 75, 1e-9);
  EXPECT_NEAR(dims[2].defX, 87, 1e-9);
  EXPECT_NEAR(dims[2].textX, 81, 1e-9);
  // Storeys: from 0 to 3.25, then 3.25 to 6.5, left of the first axis at
  // x = 15: extension lines from 15 - 35, dimension line at 15 - 40, text at
  // 15 - 45.
  EXPECT_TRUE(dims[3].vertical);
  EXPECT_DOUBLE_EQ(dims[3].ext1X, -20);
  EXPECT_DOUBLE_EQ(dims[3].ext1Y, 0);
  EXPECT_DOUBLE_EQ(dims[3].ext2Y, 32.5);
  EXPECT_DOUBLE_EQ(dims[3].defX, -25);
  EXPECT_DOUBLE_EQ(dims[3].defY, 32.5);
  EXPECT_DOUBLE_EQ(dims[3].textX, -30);
  EXPECT_DOUBLE_EQ(dims[3].textY, 16.25);
  EXPECT_EQ(dims[3].text, "3250");
  // The second storey starts where the first ends, at 32.5 units, and its text middle is at (32.5
  // + 65) / 2 = 48.75.
  EXPECT_DOUBLE_EQ(dims[4].ext1Y, 32.5);
  EXPECT_DOUBLE_EQ(dims[4].textY, 48.75);

  DrawingParams p = params(100);
  DxfOut blocks, entities;
  // Index 3 names both the block and the entity "*D3".
  WriteDimensionBlock(blocks, p, dims[3], 3);
  WriteDimensionEntity(entities, p, dims[3], 3);
  auto b = dxftest::parse(blocks.bytes());
  ASSERT_EQ(b.size(), 11u); // block, 5 lines, text, 3 points, end
  EXPECT_EQ(b[6].type, "TEXT");
  // The vertical text is turned 90 degrees, with width factor 0.85 and style ROMANS; the
  // horizontal block text in SpanBlockAndEntity writes none of these groups.
  EXPECT_EQ(b[6].value(50), "90.0");
  EXPECT_EQ(b[6].value(41), "0.850");
  EXPECT_EQ(b[6].value(7), "ROMANS");
  // The text's first point lies 1.5 off the dimension line at x -25, toward the text at -30, as
  // the horizontal text's first point lies 1.5 above its line.
  EXPECT_EQ(b[6].value(10), "-26.5");
  EXPECT_EQ(b[6].value(20), " 16.3"); // 16.25: halves away from zero
  EXPECT_EQ(b[4].value(10), "-26.5"); // tick falling to the right at the lower end
  EXPECT_EQ(b[4].value(20), "  1.5");
  EXPECT_EQ(b[7].value(10), "-25.0");
  EXPECT_EQ(b[7].value(20), "  0.0");
  auto e = dxftest::parse(entities.bytes());
  EXPECT_EQ(e[0].value(2), "*D3");
  EXPECT_EQ(e[0].value(50), "90.0");
}

// The elevation's BLOCKS and ENTITIES carry the same dimensions: block k is
// named by the k-th DIMENSION, and the count is what the merge numbers on from.
TEST(FrameDimensions, BlocksMatchEntities) {
  // Scale 50, three columns at 0, 6 and 10.5 with two storeys each; the first beam reaches 1.2 m
  // left of the first axis and the second reaches 1.2 m right of the last.
  DxfJob job;
  job.Params = params(50);
  job.Design.Columns = {column(0, {3.6, 7.2}), column(6, {3.6, 7.2}), column(10.5, {3.6, 7.2})};
  job.Design.Beams = {beam(-1.2, 10.5, {0, 6, 10.5}), beam(0, 11.7, {0, 6, 10.5})};
  Drawing d = WriteFrameDrawing(job);
  // The two spans give 6000 and 4500, each beam gives one 1200 overhang, and the two storeys give
  // 3600 each.
  EXPECT_EQ(d.dimensionBlockCount, 6); // 2 spans, 2 overhangs, 2 storeys
  std::vector<std::string> blockNames, blockTexts;
  for (const auto &e : dxftest::parse(d.blocks.bytes()))
    if (e.type == "BLOCK") blockNames.push_back(e.value(2) + " " + e.value(1));
  for (const auto &e : dxftest::parse(d.blocks.bytes()))
    if (e.type == "TEXT") blockTexts.push_back(e.value(1));
  std::vector<std::string> dimTexts;
  for (const auto &e : dxftest::parse(d.entities.bytes()))
    if (e.type == "DIMENSION") dimTexts.push_back(e.value(2) + " " + e.value(1));
  ASSERT_EQ(blockNames.size(), 6u);
  for (size_t k = 0; k < blockNames.size(); ++k) {
    // Matching by index checks that the k-th DIMENSION names block k and carries the same text as
    // that block's TEXT.
    EXPECT_EQ(blockNames[k], "*D" + std::to_string(k) + " ");
    EXPECT_EQ(dimTexts[k], "*D" + std::to_string(k) + " " + blockTexts[k]);
  }
  EXPECT_EQ(blockTexts, (std::vector<std::string>{"6000", "4500", "1200", "1200", "3600", "3600"}));
}

// A frame without beams, without columns, or with a beam on no support goes
// through both passes and the merge, drawing what it can: the dimensions it
// has, each block named by its DIMENSION.
TEST(FrameDimensions, IncompleteFramesGoThroughBothPasses) {
  // With no beams there is a span and one storey; with no columns there is nothing, even with a
  // beam; a beam on no supports adds nothing to the span and storey.
  struct Case {
    const char *name;
    std::vector<ColumnRecord> columns;
    std::vector<BeamRecord> beams;
    int dimensions;
  } cases[] = {
      {"no beams", {column(0, {3.6}), column(6, {3.6})}, {}, 2},
      {"no columns", {}, {beam(0, 6, {0, 6})}, 0},
      {"a beam without supports", {column(0, {3}), column(6, {3})}, {beam(-1, 7, {})}, 2},
      {"nothing", {}, {}, 0},
  };
  for (const Case &c : cases) {
    DxfJob job;
    job.Params = params(50);
    // Both section scales are set, and each beam and storey gets a nonzero section before the
    // sections drawing is written.
    job.Params.BeamSectionScale = job.Params.ColumnSectionScale = 25;
    job.Design.Columns = c.columns;
    job.Design.Beams = c.beams;
    for (BeamRecord &b : job.Design.Beams) {
      b.Width = 0.22;
      b.Depth = 0.5;
    }
    for (ColumnRecord &col : job.Design.Columns)
      for (StoreyItem &s : col.Storeys) s.SectionB = s.SectionH = 0.3;
    const Drawing frame = WriteFrameDrawing(job);
    // The count the elevation reports must equal the number of DIMENSION entities it actually
    // wrote.
    EXPECT_EQ(frame.dimensionBlockCount, c.dimensions) << c.name;
    int dims = 0;
    for (const auto &e : dxftest::parse(frame.entities.bytes()))
      if (e.type == "DIMENSION") ++dims;
    EXPECT_EQ(dims, c.dimensions) << c.name;
    // Merging the elevation with the sections must still run to the end and close with the EOF
    // group.
    const std::string merged = MergeDrawings(frame, WriteSectionsDrawing(job));
    EXPECT_TRUE(merged.ends_with("  0\r\nEOF\r\n")) << c.name;
  }
}
