// The section sheet as a whole: dimension blocks and their numbering, the
// steel schedule, and the merged drawing read by an independent reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "common/test_util.h"
#include "dxf/merge.h"
#include "dxf/passes.h"
#include "dxf/sections/section_sheet.h"
#include "dxf/sections/steel_schedule.h"
#include "sheet_fixture.h"

using namespace zuldxf;
using namespace sheettest;

namespace {

// Beam section of width b and depth h with fixed bars: two top groups, one bottom group, stirrups
// and a side group, marked 1 to 5, and a 0.1 slab on each side.
BeamSectionRecord beamSection(double b, double h, int number) {
  BeamSectionRecord s;
  s.Width = b;
  s.Depth = h;
  s.LeftSlabTop = 0;
  s.RightSlabTop = 0;
  s.LeftSlabThickness = 0.1;
  s.RightSlabThickness = 0.1;
  s.TopGroups[1] = group(2, 20, 1);
  s.TopGroups[2] = group(1, 18, 2);
  s.BottomGroups[1] = group(2, 22, 3);
  s.StirrupMark = 4;
  s.StirrupDiameter = 8;
  s.StirrupSpacing = 150;
  s.SideGroup = group(2, 12, 5);
  s.SectionNumber = number;
  return s;
}

// Column section of b by h with c1 main bars of 20 and c2 extra bars of 16. sampleJob passes a
// depth of 0 for its round section.
ColumnSectionRecord columnSection(double b, double h, int c1, int c2, int number) {
  ColumnSectionRecord s;
  s.Width = b;
  s.Depth = h;
  s.MainBars = group(c1, 20, 6);
  s.ExtraBars = group(c2, 16, 7);
  s.StirrupMark = 8;
  s.StirrupDiameter = 6;
  s.StirrupSpacing = 200;
  s.SectionNumber = number;
  return s;
}

// Bar-list text with CR LF ends, parsed by sampleJob and by the schedule test. The schedule test
// reads parsed items 0 to 2 by position.
const char *kTkt = "BANG THONG KE\r\n3\r\n12 2 1500 300 20 4\r\n7 4 200 400 6 30\r\n9 5 300 8 12\r\n";

// A frame with one beam to (6, 3.6), two beam sections and column sections
// rectangular, round, rectangular.
DxfJob sampleJob(const std::string &kind = "KHUNG", int sectionScale = 20) {
  DxfJob job;
  job.Params = params(100, sectionScale);
  job.Design.Beams.push_back(beam());
  job.Design.StructureKind = kind;
  job.Sections.BeamSections = {beamSection(0.3, 0.6, 1), beamSection(0.25, 0.5, 2)};
  job.Sections.ColumnSections = {columnSection(0.3, 0.4, 8, 0, 3), columnSection(0.4, 0, 6, 0, 4),
                                 columnSection(0.4, 0.4, 8, 4, 5)};
  job.TktFileName = "khung.tkt";
  std::string error;
  // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns a
  // value. A parse failure still fails the calling test.
  EXPECT_TRUE(ParseBarList(kTkt, job.TktFileName, job.BarList, error)) << error;
  return job;
}

// Index of a parsed sheet. It holds the block and DIMENSION names in order, and maps each name to
// its block's TEXT and to its DIMENSION entity.
struct Named {
  std::vector<std::string> blocks;     // block names in order
  std::vector<std::string> dimensions; // DIMENSION block names in order
  std::map<std::string, dxftest::Entity> blockText; // the TEXT of each block
  std::map<std::string, dxftest::Entity> dimension;
};

Named named(const std::string &blocks, const std::string &entities) {
  Named n;
  std::string current;
  for (const auto &e : dxftest::parseEntities(blocks)) {
    if (e.type == "BLOCK") {
      current = e.get("2");
      n.blocks.push_back(current);
    }
    // Each TEXT is filed under the most recent BLOCK name. If a block holds several TEXTs, only
    // the last one is kept.
    if (e.type == "TEXT") n.blockText[current] = e;
  }
  for (const auto &e : dxftest::parseEntities(entities))
    if (e.type == "DIMENSION") {
      n.dimensions.push_back(e.get("2"));
      // A repeated name overwrites its map entry but appears twice in dimensions, so the order
      // checks would still catch the duplicate.
      n.dimension[e.get("2")] = e;
    }
  return n;
}

std::vector<std::string> names(int from, int to) {
  std::vector<std::string> v;
  // Half-open range: names(0, 9) gives *D0 to *D8.
  for (int i = from; i < to; ++i) v.push_back("*D" + std::to_string(i));
  return v;
}

} // namespace

TEST(SectionSheet, DimensionNumberingAndTexts) {
  DxfJob job = sampleJob();
  Drawing d = WriteSectionsDrawing(job);
  // Nine blocks: two per beam section and two per rectangular column, plus one for the round
  // column (2 + 2 + 2 + 1 + 2).
  EXPECT_EQ(d.dimensionBlockCount, 9);
  const Named n = named(d.blocks.bytes(), d.entities.bytes());
  EXPECT_EQ(n.blocks, names(0, 9));
  EXPECT_EQ(n.dimensions, names(0, 9));
  // Sizes in millimetres, in drawing order. For example, 0.3 and 0.6 m give 300 and 600. *D6 is
  // the round column's single diameter, so it is the only column entry that is neither vertical
  // nor paired.
  const char *texts[9] = {"300", "600", "250", "500", "300", "400", "400", "400", "400"};
  const bool vertical[9] = {false, true, false, true, false, true, false, false, true};
  for (int k = 0; k < 9; ++k) {
    const std::string name = "*D" + std::to_string(k);
    SCOPED_TRACE(name);
    EXPECT_EQ(n.blockText.at(name).get("1"), texts[k]);
    EXPECT_EQ(n.dimension.at(name).get("1"), texts[k]);
    // Group 50 is present only on the vertical (depth) dimensions, and both the entity and its
    // block's TEXT must agree.
    EXPECT_EQ(n.dimension.at(name).has("50"), vertical[k]);
    EXPECT_EQ(n.blockText.at(name).has("50"), vertical[k]);
  }
  // A vertical block text carries 50, 41 and 7 between 1 and 72.
  std::vector<std::string> codes;
  // Codes keep the writer's right-aligned padding, so the expected list is padded the same way.
  for (const auto &g : n.blockText.at("*D1").groups) codes.push_back(g.first);
  EXPECT_EQ(codes, (std::vector<std::string>{"  0", "  8", "  6", " 10", " 20", " 30", " 40", "  1", " 50",
                                             " 41", "  7", " 72", " 11", " 21", " 31", " 73"}));
  // Beam section 1 (bottom face at y 6): the width dimension line 20 below it.
  EXPECT_EQ(n.dimension.at("*D0").get("20"), "-14.000");
  EXPECT_EQ(n.dimension.at("*D0").get("23"), "-9.000");
}

TEST(SectionSheet, ContinuousBeamAndNoBeams) {
  DxfJob dlt = sampleJob("dlt");
  Drawing d = WriteSectionsDrawing(dlt);
  // With kind "dlt" only the two beam sections get dimensions: 2 × 2 = 4.
  EXPECT_EQ(d.dimensionBlockCount, 4);
  Named n = named(d.blocks.bytes(), d.entities.bytes());
  EXPECT_EQ(n.blocks, names(0, 4));
  EXPECT_EQ(n.dimensions, names(0, 4));
  // No column section drawn; the schedule is still there.
  const auto e = dxftest::parseEntities(d.entities.bytes());
  int titles = 0, schedule = 0;
  for (const auto &x : e) {
    // A title is a text starting with the DXF underline code %%u. rfind at position 0 is used as a
    // starts-with test.
    if (x.get("1").rfind("%%u", 0) == 0) ++titles;
    if (x.get("1") == "TE/MN") ++schedule;
  }
  EXPECT_EQ(titles, 2);
  EXPECT_EQ(schedule, 1);

  // Without beams the sheet is laid out from zero.
  DxfJob none = sampleJob();
  none.Design.Beams.clear();
  none.Sections.BeamSections.clear();
  // With beams and beam sections removed, two 0.3 by 0.4 columns give 2 × 2 = 4 dimensions.
  none.Sections.ColumnSections = {columnSection(0.3, 0.4, 8, 0, 1), columnSection(0.3, 0.4, 8, 0, 2)};
  d = WriteSectionsDrawing(none);
  EXPECT_EQ(d.dimensionBlockCount, 4);
  n = named(d.blocks.bytes(), d.entities.bytes());
  EXPECT_EQ(n.dimensions, names(0, 4));
  EXPECT_EQ(n.dimension.at("*D0").get("13"), "510.000"); // 30 + 80 + 400
}

TEST(SectionSheet, RoundSectionBlockAndEntityAgreeAtTheProjectScale) {
  // Section scale 25 instead of the default 20, so block and entity are checked to use the same
  // scale.
  DxfJob job = sampleJob("KHUNG", 25);
  Drawing d = WriteSectionsDrawing(job);
  const Named n = named(d.blocks.bytes(), d.entities.bytes());
  const auto &dim = n.dimension.at("*D6"); // the round section's diameter
  EXPECT_EQ(dim.get("1"), "400");
  // R = 8 at 1:25; section 2 of the column grid: centre (6000/100 + 30 + 160 + 400, 36).
  EXPECT_EQ(dim.get("13"), "642.000");
  EXPECT_EQ(dim.get("14"), "658.000");
  EXPECT_EQ(dim.get("24"), "20.000");
  // The block's definition points are the same numbers.
  std::vector<std::pair<double, double>> points;
  bool in = false;
  for (const auto &e : dxftest::parseEntities(d.blocks.bytes())) {
    // in is reset at every BLOCK, so only the POINTs inside *D6's definition are collected.
    if (e.type == "BLOCK") in = e.get("2") == "*D6";
    if (in && e.type == "POINT") points.push_back({e.num("10"), e.num("20")});
  }
  // Only the x of the first two points and the y of the third are compared.
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[0].first, 642);
  EXPECT_DOUBLE_EQ(points[1].first, 658);
  EXPECT_DOUBLE_EQ(points[2].second, 16);
}

TEST(SectionSheet, MergeNumbersSheetBlocksAfterTheFrame) {
  DxfJob job = sampleJob();
  Drawing frame;
  WriteTablesSection(frame.tables, job.Params);
  // Three dimensions numbered 0 to 2, 10 units wide each, are written straight into the frame's
  // blocks and entities.
  for (int k = 0; k < 3; ++k) {
    DimensionGeometry g;
    g.ext1X = 10.0 * k;
    g.ext2X = 10.0 * k + 10;
    g.defX = g.ext2X;
    g.defY = -35;
    g.ext1Y = g.ext2Y = -25;
    g.textX = g.ext1X + 5;
    g.textY = -30;
    g.text = "1000";
    WriteDimensionBlock(frame.blocks, job.Params, g, k);
    WriteDimensionEntity(frame.entities, job.Params, g, k);
  }
  // Set by hand because the frame is built with the writers directly. With it at 3, the sheet's
  // nine blocks are expected to become *D3 to *D11.
  frame.dimensionBlockCount = 3;
  Drawing sheet = WriteSectionsDrawing(job);
  const std::string merged = MergeDrawings(frame, sheet);
  std::vector<std::string> blocks, dims, groupThree;
  for (const auto &e : dxftest::parseEntities(merged)) {
    if (e.type == "BLOCK") {
      blocks.push_back(e.get("2"));
      groupThree.push_back(e.get("3"));
    }
    if (e.type == "DIMENSION") dims.push_back(e.get("2"));
  }
  EXPECT_EQ(blocks, names(0, 12));
  EXPECT_EQ(dims, names(0, 12));
  // Every block keeps *D in group 3, whatever its new number.
  for (const auto &g : groupThree) EXPECT_EQ(g, "*D");

  // An independent reader takes the whole drawing without complaint.
  zultest::TempDir dir;
  const std::string path = dir.file("sheet.dxf");
  zultest::writeAll(path, merged);
  // The checker script runs under python3, and a non-zero exit status fails the test.
  const std::string cmd = "/usr/bin/python3 " + zultest::sourceDir() + "/tests/dxf/dxf_check.py " + path;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(SteelSchedule, PlaceRowsAndTotals) {
  const DrawingParams p = params();
  std::vector<BarListItem> items;
  std::string error;
  ASSERT_TRUE(ParseBarList(kTkt, "k.tkt", items, error)) << error;
  // Three column sections: row 1 of the column grid, column 1.
  const SheetPoint o = ScheduleOrigin(3, SheetAnchor{6, 3.6}, p);
  EXPECT_DOUBLE_EQ(o.x, 570);
  EXPECT_DOUBLE_EQ(o.y, -44);
  EXPECT_DOUBLE_EQ(ScheduleOrigin(5, SheetAnchor{6, 3.6}, p).y, -124);
  EXPECT_DOUBLE_EQ(ScheduleOrigin(6, SheetAnchor{6, 3.6}, p).y, -124);

  DxfOut out;
  SheetWriter w(out, p);
  WriteSteelSchedule(w, items, 3, SheetAnchor{6, 3.6});
  // Entities are addressed by position, so the writer's order is part of the contract. The header
  // takes 0 to 25, and row 1 starts at 26.
  const auto e = dxftest::parseEntities(out.bytes());
  // Header: 11 LINEs and 15 TEXTs in the ROMANC style.
  expectEntities(e, 0, {L("text", 570, -44, 770, -44), L("text", 770, -44, 770, -64)});
  expectEntities(e, 11, {M(580, -49, 2.5, "TE/MN"), M(580, -59, 2.5, "CK"), M(597.5, -49, 2.5, "SO/M/S")});
  // Header texts end with style ROMANC as their last group. Row texts use ROMANS instead.
  EXPECT_EQ(e[11].groups.back(), (std::pair<std::string, std::string>("7", "ROMANC")));
  expectEntity(e[15], M(642.5, -49, 2.5, "HI/FNH DA/JNG KI/SCH TH/}/{/SC"), "heading 3");
  expectEntity(e[16], M(687.5, -49, 2.5, "/DK"), "heading 4");
  // Row 1: item 12, bent bar, middle at y -69.
  expectEntities(e, 26,
                 {M(597.5, -69, 2.5, "12"), M(642.5, -69, 2.5, "1500"), M(687.5, -69, 2.5, "20"),
                  M(705, -69, 2.5, "1800"), M(722.5, -69, 2.5, "4"), M(740, -69, 2.5, " 7.20"),
                  M(760, -69, 2.5, "   17.76")});
  EXPECT_EQ(e[26].groups.back(), (std::pair<std::string, std::string>("7", "ROMANS")));
  // After its seven texts, row 1 has eight vertical cell lines and its bottom line, then two bar
  // lines on layer thep and the length label. That is 19 entities, ending at 44.
  expectEntities(e, 33,
                 {L("text", 590, -64, 590, -74), L("text", 605, -64, 605, -74), L("text", 680, -64, 680, -74),
                  L("text", 695, -64, 695, -74), L("text", 715, -64, 715, -74), L("text", 730, -64, 730, -74),
                  L("text", 750, -64, 750, -74), L("text", 770, -64, 770, -74), L("text", 590, -74, 770, -74),
                  L("thep", 620, -56.5 - 10, 665, -66.5), L("thep", 620, -66.5, 620, -71.5),
                  M(615, -69, 2.5, " 300")});
  // Row 2: the stirrup of 6 mm, hooks of 50.
  expectEntities(e, 45 + 7 + 9,
                 {L("thep", 630, -81.5, 655, -81.5), L("thep", 630, -76.5, 656.25, -76.5),
                  L("thep", 630, -81.5, 630, -76.5), L("thep", 655, -81.5, 655, -75.25),
                  M(625, -79, 2.5, " 400"), M(660, -76.5, 2.5, "  50")});
  // Row 3: the ring, a CIRCLE on the bar layer.
  const auto &ring = e[45 + 16 + 6 + 16];
  EXPECT_EQ(ring.type, "CIRCLE");
  EXPECT_EQ(ring.get("8"), "thep");
  EXPECT_EQ(ring.get("10"), "642.500");
  EXPECT_EQ(ring.get("20"), "-89.000");
  EXPECT_EQ(ring.get("40"), "3.750");
  // Closing line, totals and borders.
  const size_t t = 45 + 16 + 6 + 17;
  expectEntity(e[t], L("text", 570, -94, 590, -94), "closing line");
  // Weights come from RowWeightKg, so the expected totals follow it. items[1] and items[2] are
  // summed into the first total and items[0] alone into the third, which leaves the middle total
  // at zero.
  const double w12 = RowWeightKg(items[0]), w8 = RowWeightKg(items[2]), w6 = RowWeightKg(items[1]);
  const std::string totals[3] = {
      "Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh <=10 :" + FormatTonnes(w6 + w8) + " Ta/m/sn.",
      "Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh <=18 :0.000 Ta/m/sn.",
      "Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh > 18 :" + FormatTonnes(w12) + " Ta/m/sn."};
  for (int k = 0; k < 3; ++k) {
    const auto &x = e[t + 1 + static_cast<size_t>(k)];
    EXPECT_EQ(x.get("1"), totals[k]);
    EXPECT_EQ(x.get("10"), "670.000");
    // Totals stack 10 apart below the closing line at -94: -104, -114 and -124.
    EXPECT_NEAR(x.num("20"), -94 - 10.0 * (k + 1), 1e-9);
    EXPECT_EQ(x.get("40"), "5.000");
    EXPECT_EQ(x.get("41"), "0.750");
    EXPECT_EQ(x.get("7"), "ROMANC");
  }
  // The left, bottom and right borders run from y -64 down to -134, 10 below the last total.
  expectEntities(e, t + 4,
                 {L("text", 570, -64, 570, -134), L("text", 570, -134, 770, -134),
                  L("text", 770, -64, 770, -134)});
  EXPECT_EQ(e.size(), t + 7);
}

TEST(SteelSchedule, EmptyList) {
  const DrawingParams p = params();
  DxfOut out;
  SheetWriter w(out, p);
  WriteSteelSchedule(w, {}, 0, SheetAnchor{});
  const auto e = dxftest::parseEntities(out.bytes());
  // An empty list still writes the 11 + 15 header entities, the closing line, three totals and
  // three borders (33 in all). The first total is therefore at 27.
  ASSERT_EQ(e.size(), 11u + 15 + 1 + 3 + 3);
  EXPECT_EQ(e[27].get("1"), "Tro/jng l/]/[/jng the/sp co/s /d/]/[/fng ki/snh <=10 :0.000 Ta/m/sn.");
}
