// The collection of the distinct cross-sections and of their cuts.
#include <gtest/gtest.h>

#include "dxf/section_collection.h"

using namespace zuldxf;

namespace {

BeamRecord beam(std::vector<SegmentItem> supports, std::vector<BarItem> bars) {
  BeamRecord b;
  b.X2 = 9;
  b.Y1 = b.Y2 = b.Level = 3.6;
  b.Depth = b.CutDepth = 0.5;
  b.Width = b.CutWidth = 0.22;
  b.Segments = std::move(supports);
  b.Bars = std::move(bars);
  return b;
}

const std::vector<SegmentItem> kThreeSupports = {{0, 0.3, 0.15}, {4.35, 4.65, 4.5}, {8.7, 9, 8.85}};
const std::vector<SegmentItem> kTwoSupports = {{0, 0.3, 0.15}, {5.7, 6, 5.85}};

ColumnRecord column(double axis, std::vector<StoreyItem> storeys, std::vector<BarItem> bars) {
  ColumnRecord c;
  c.AxisX = axis;
  c.Storeys = std::move(storeys);
  c.Bars = std::move(bars);
  return c;
}

StoreyItem storey(double b, double h, double faceTop, double level, double offset = 0) {
  StoreyItem s;
  s.StoreyKind = 1;
  s.SectionB = b;
  s.SectionH = h;
  s.FaceTopLevel = faceTop;
  s.StoreyLevel = level;
  s.XOffset = offset;
  return s;
}

std::vector<int> numbers(const std::vector<SectionCutRecord> &cuts) {
  std::vector<int> out;
  for (const auto &c : cuts) out.push_back(c.CutSectionNumber);
  return out;
}

} // namespace

TEST(SectionCollection, CutsOfThreeSupports) {
  // Top bars over supports 1 and 2 alike, another over support 3; bottom
  // bars through, extra bottom bars in both spans.
  DesignData d;
  d.Beams = {beam(kThreeSupports, {{1, 16, 0, 9, 2, 4},
                                   {2, 18, 0, 1.5, 2, 1},
                                   {2, 18, 3.5, 5.5, 2, 1},
                                   {3, 16, 1, 3.5, 1, 3},
                                   {3, 16, 5.5, 8, 1, 3},
                                   {4, 20, 7.5, 9, 2, 1}})};
  SectionTables t = CollectSections(d);
  ASSERT_EQ(t.BeamCuts.size(), 5u);
  const double x[] = {0.3, 2.325, 4.65, 6.675, 8.4};
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(t.BeamCuts[i].CutX, x[i]) << i;
    EXPECT_EQ(t.BeamCuts[i].CutY, 3.6);
    EXPECT_EQ(t.BeamCuts[i].CutSize, 0.5);
  }
  EXPECT_EQ(numbers(t.BeamCuts), (std::vector<int>{1, 2, 1, 2, 3})); // A B A B C
  ASSERT_EQ(t.BeamSections.size(), 3u);
  EXPECT_EQ(t.BeamSections[0].TopGroups[1], (BarGroup{2, 18, 2}));
  EXPECT_EQ(t.BeamSections[0].BottomGroups[1], (BarGroup{2, 16, 1}));
  EXPECT_EQ(t.BeamSections[1].BottomGroups[3], (BarGroup{1, 16, 3}));
  EXPECT_EQ(t.BeamSections[1].TopGroups[1], BarGroup{});
  EXPECT_EQ(t.BeamSections[2].TopGroups[1], (BarGroup{2, 20, 4}));
  EXPECT_EQ(t.BeamSections[2].SectionNumber, 3);

  // One support or none: no cut.
  d.Beams = {beam({{0, 0.3, 0.15}}, {}), beam({}, {})};
  EXPECT_TRUE(CollectSections(d).BeamCuts.empty());
  EXPECT_TRUE(CollectSections(d).BeamSections.empty());
}

TEST(SectionCollection, BarGroupsByKind) {
  DesignData d;
  d.Beams = {beam(kTwoSupports, {{1, 18, 0, 6, 2, 1},
                                 {2, 14, 0, 6, 1, 1},
                                 {3, 16, 0, 6, 3, 1},
                                 {4, 12, 0, 6, 2, 2},
                                 {5, 12, 0, 6, 2, 3},
                                 {6, 20, 0, 6, 2, 4},
                                 {7, 14, 0, 6, 1, 4},
                                 {8, 16, 0, 6, 2, 4},
                                 {9, 16, 0, 6, 2, 7}})};
  d.Beams[0].Pairs = {{11, 12}};
  SectionTables t = CollectSections(d);
  ASSERT_EQ(t.BeamSections.size(), 1u);
  const BeamSectionRecord &s = t.BeamSections[0];
  EXPECT_EQ(s.TopGroups[1].Mark, 1);
  EXPECT_EQ(s.TopGroups[2].Mark, 2);
  EXPECT_EQ(s.TopGroups[3].Mark, 4);
  EXPECT_EQ(s.TopGroups[4].Mark, 3);
  EXPECT_EQ(s.BottomGroups[1].Mark, 6);
  EXPECT_EQ(s.BottomGroups[2].Mark, 7);
  EXPECT_EQ(s.BottomGroups[3].Mark, 5);
  EXPECT_EQ(s.BottomGroups[4].Mark, 8);
  EXPECT_EQ(s.SideGroup, (BarGroup{2, 12, 11}));
  d.Beams[0].Pairs.clear();
  EXPECT_EQ(CollectSections(d).BeamSections[0].SideGroup, BarGroup{});
}

// A beam line without a section (line D of 0 alone reads depth and width 0)
// or with a depth or a width that its dimensions would write as 0 mm (0 or
// less, or under half a millimetre) has no cut and no section; the sections
// of the beam line after it are numbered from 1, the columns' on.
TEST(SectionCollection, ABeamLineWithoutASectionIsNotCut) {
  const struct {
    double depth, width;
  } sizes[] = {{0, 0},      {0, 0.22},         {0.5, 0},      {-0.5, 0.22},
               {0.5, -0.22}, {0.00001, 0.22}, {0.0004, 0.22}, {0.5, 0.0004}};
  for (const auto &size : sizes) {
    DesignData d;
    BeamRecord none = beam(kTwoSupports, {{7, 20, 0, 6, 2, 4}});
    none.CutDepth = size.depth;
    none.CutWidth = size.width;
    d.Beams = {none, beam(kTwoSupports, {{1, 16, 0, 6, 2, 4}, {2, 18, 5.0, 6, 2, 1}})};
    d.Columns = {column(0, {storey(0.3, 0.4, 3.1, 3.6)}, {{5, 20, 0, 4.2, 4, 1}})};
    const SectionTables t = CollectSections(d);
    SCOPED_TRACE(std::to_string(size.depth) + " x " + std::to_string(size.width));
    ASSERT_EQ(t.BeamCuts.size(), 3u);
    EXPECT_DOUBLE_EQ(t.BeamCuts[0].CutX, 0.3); // the second beam line's first cut
    EXPECT_EQ(numbers(t.BeamCuts), (std::vector<int>{1, 1, 2}));
    ASSERT_EQ(t.BeamSections.size(), 2u);
    EXPECT_EQ(t.BeamSections[0].BottomGroups[1].Mark, 1);
    EXPECT_EQ(numbers(t.ColumnCuts), (std::vector<int>{3}));
  }
  // 0.6 mm, written 1: the beam line is cut.
  DesignData d;
  BeamRecord thin = beam(kTwoSupports, {{7, 20, 0, 6, 2, 4}});
  thin.CutDepth = thin.CutWidth = 0.0006;
  d.Beams = {thin};
  EXPECT_EQ(numbers(CollectSections(d).BeamCuts), (std::vector<int>{1, 1, 1}));
}

TEST(SectionCollection, MergingAndNumbering) {
  // A and B alike, C different: the remaining sections are 1 and 2, cut C carries 2.
  DesignData d;
  d.Beams = {beam(kTwoSupports, {{1, 16, 0, 6, 2, 4}, {2, 18, 5.0, 6, 2, 1}})};
  SectionTables t = CollectSections(d);
  EXPECT_EQ(numbers(t.BeamCuts), (std::vector<int>{1, 1, 2}));
  ASSERT_EQ(t.BeamSections.size(), 2u);
  EXPECT_EQ(t.BeamSections[1].SectionNumber, 2);

  // Two beams whose sections differ only in the bar counts: one section,
  // with the first one's counts.
  d.Beams = {beam(kTwoSupports, {{1, 16, 0, 9, 2, 4}}), beam(kTwoSupports, {{1, 16, 0, 9, 3, 4}})};
  t = CollectSections(d);
  ASSERT_EQ(t.BeamSections.size(), 1u);
  EXPECT_EQ(t.BeamSections[0].BottomGroups[1].Count, 2);
  EXPECT_EQ(numbers(t.BeamCuts), (std::vector<int>(6, 1)));

  // Sections are compared at full precision and handed over with 6 decimals:
  // widths 0.22 and 0.2200001 stay two sections, both 0.22 on the sheet.
  BeamRecord wider = beam(kTwoSupports, {{1, 16, 0, 9, 2, 4}});
  wider.CutWidth = 0.2200001;
  d.Beams = {beam(kTwoSupports, {{1, 16, 0, 9, 2, 4}}), wider};
  t = CollectSections(d);
  ASSERT_EQ(t.BeamSections.size(), 2u);
  EXPECT_EQ(t.BeamSections[1].Width, 0.22);
  EXPECT_EQ(numbers(t.BeamCuts), (std::vector<int>{1, 1, 1, 2, 2, 2}));

  // Four distinct beam sections: the first column section is 5; columns
  // differing only in counts stay apart.
  d.Beams = {beam(kTwoSupports, {{1, 16, 0, 9, 2, 4}, {2, 18, 5.0, 9, 2, 1}}),
             beam(kTwoSupports, {{3, 16, 0, 9, 2, 4}, {4, 18, 5.0, 9, 2, 1}})};
  d.Columns = {column(0, {storey(0.3, 0.4, 3.1, 3.6)}, {{5, 20, 0, 4.2, 4, 1}}),
               column(6, {storey(0.3, 0.4, 3.1, 3.6)}, {{5, 20, 0, 4.2, 6, 1}}),
               column(12, {storey(0.3, 0.4, 3.1, 3.6)}, {{5, 20, 0, 4.2, 4, 1}})};
  t = CollectSections(d);
  ASSERT_EQ(t.BeamSections.size(), 4u);
  ASSERT_EQ(t.ColumnSections.size(), 2u);
  EXPECT_EQ(t.ColumnSections[0].SectionNumber, 5);
  EXPECT_EQ(t.ColumnSections[1].SectionNumber, 6);
  EXPECT_EQ(numbers(t.ColumnCuts), (std::vector<int>{5, 6, 5}));
}

TEST(SectionCollection, ColumnCuts) {
  DesignData d;
  ColumnRecord c = column(6, {storey(0.3, 0.4, 3.1, 3.6, 0.05), storey(0.3, 0, 6.7, 7.2)},
                          {{1, 20, -0.5, 4.2, 4, 1}, {2, 18, -0.5, 4.2, 2, 2}, {3, 22, 0, 2, 4, 1}, {4, 18, 3.6, 7.2, 4, 1}});
  c.Runs = {{7, 6, 0, 3.1, 150}, {8, 8, 3.6, 6.7, 100}};
  d.Columns = {c};
  SectionTables t = CollectSections(d);
  ASSERT_EQ(t.ColumnCuts.size(), 2u);
  // Storey 1 from the first bar's start: -0.5 + (3.1 + 0.5) / 3.
  EXPECT_DOUBLE_EQ(t.ColumnCuts[0].CutY, 0.7);
  EXPECT_DOUBLE_EQ(t.ColumnCuts[0].CutX, 6.05);
  EXPECT_EQ(t.ColumnCuts[0].CutSize, 0.3);
  EXPECT_NEAR(t.ColumnCuts[1].CutY, 3.6 + 3.1 / 3, 1e-12);
  ASSERT_EQ(t.ColumnSections.size(), 2u);
  const ColumnSectionRecord &s1 = t.ColumnSections[0];
  EXPECT_EQ(s1.MainBars.Mark, 3); // the later kind 1 bar across the cut
  EXPECT_EQ(s1.ExtraBars.Mark, 2);
  EXPECT_EQ(s1.StirrupMark, 7);
  EXPECT_EQ(s1.Depth, 0.4);
  EXPECT_EQ(t.ColumnSections[1].Depth, 0); // round
  EXPECT_EQ(t.ColumnSections[1].MainBars.Mark, 4);
  EXPECT_EQ(t.ColumnSections[1].StirrupSpacing, 100);

  // Storey 1 without a face level starts from 0; a member without runs
  // takes zeros, not the runs of the member before it.
  ColumnRecord flat = column(0, {storey(0.3, 0.3, 0, 3.6)}, {{1, 20, -0.5, 4.2, 4, 1}});
  d.Columns = {c, flat};
  t = CollectSections(d);
  EXPECT_EQ(t.ColumnCuts[2].CutY, 0);
  EXPECT_EQ(t.ColumnSections.back().StirrupMark, 0);
  EXPECT_EQ(t.ColumnSections.back().StirrupDiameter, 0);
}

// The section and cut tables grow past the sizes the fixed work tables had
// (100 sections, 500 cuts): nothing is dropped or numbered twice.
TEST(SectionCollection, ManySectionsAndCutsAreAllKept) {
  DesignData d;
  for (int i = 0; i < 120; ++i) {
    BeamRecord b = beam(kThreeSupports, {{1, 16, 0, 9, 2, 4}});
    b.Width = b.CutWidth = 0.2 + 0.001 * i;
    d.Beams.push_back(b);
  }
  const SectionTables t = CollectSections(d);
  EXPECT_EQ(t.BeamCuts.size(), 600u);
  ASSERT_GE(t.BeamSections.size(), 120u);
  for (size_t k = 0; k < t.BeamSections.size(); ++k) EXPECT_EQ(t.BeamSections[k].SectionNumber, int(k) + 1);
  EXPECT_EQ(t.BeamCuts.back().CutSectionNumber, static_cast<int>(t.BeamSections.size()));
  EXPECT_DOUBLE_EQ(t.BeamSections.back().Width, 0.319);
}
