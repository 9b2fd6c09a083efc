// The printed diagrams and envelopes (post-render --print on a recording
// printer): the summary line, black lines in the settings' width, the print
// mapping of the page, the turned labels, a missing file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "../post/post_fixture.h"
#include "beam_fixture.h"

using beamtest::BeamProject;
using beamtest::has;

namespace {

std::vector<std::string> withPrefix(const std::vector<std::string> &lines, const std::string &prefix) {
  std::vector<std::string> out;
  for (const std::string &l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

// The beam on an A4 page: wider than high, so landscape 3508 x 2480. Both
// scales are the page's diagonal over the model's (10) times 0.6; the beam
// is centred: offset x (3508 - 10 scale) / 2, offset y 2480 / 2, so its axis
// lies at y = 2480 - 0 - 1240 = 1240 and its midspan at x = 1754 (when the
// picture lies under the title block there).
const double kPageScale = std::hypot(3508.0, 2480.0) / 10 * 0.6;

std::string y(double v) { return std::to_string(std::lround(v)); }

// The offsets of a page line "page W H orientation scale= offx= offy=".
struct Offsets {
  double x = 0, y = 0;
};
Offsets offsetsOf(const std::string &pageLine) {
  const size_t x = pageLine.find(" offx="), y = pageLine.find(" offy=");
  if (x == std::string::npos || y == std::string::npos) return {};
  return {std::stod(pageLine.substr(x + 6)), std::stod(pageLine.substr(y + 6))};
}

const std::string kBlack2 = " pen=0,2,solid,copy";

} // namespace

TEST(PrintDiagram, MomentOfTheBeamWithItsSummaryInBlackAtTheDiagramWidth) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-render beam.zul 5 --case 1 --print");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = r.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("page 3508 2480 landscape scale=257.7659", 0), 0u) << lines[0];
  // Centred on the page the moment (below) would reach up to 1240 - 4 scale
  // = 209, onto the summary line at 200: the picture moves down under it,
  // its scale kept. The beam's axis lies at y = 2480 - offset y, from
  // x = offset x to offset x + 10 scale.
  const Offsets at = offsetsOf(lines[0]);
  const double axis = 2480 - at.y, mid = at.x + 5 * kPageScale;
  EXPECT_GT(axis - 4 * kPageScale, 200 + 11); // below the summary's line
  EXPECT_EQ(lines[1],
            "text 1754 100 font=\".VnArialH\",16,b,-,0,0 align=centre,baseline bg=opaque "
            "\"Biểu đồ Mo men - Phương án: 1\"");
  // Before the frame, centred on the page at the baseline 200.
  EXPECT_EQ(lines[2].substr(0, lines[2].find(" bg=")),
            "text 1754 200 font=\".VnArial\",8,-,-,0,0 align=centre,baseline");
  EXPECT_NE(lines[2].find("\"Giá trị biểu đồ mômen lớn nhất:               10.000\""),
            std::string::npos);
  // k = 0.02 x 200 / 10 x scale: the midspan ordinate is 4 scale long.
  EXPECT_TRUE(has(lines, "line " + y(mid) + " " + y(axis - 4 * kPageScale) + " " + y(mid) + " " +
                             y(axis) + kBlack2));
  // Every line of the diagram is black in the settings' width (2 by default).
  EXPECT_GE(std::count_if(lines.begin(), lines.end(),
                          [](const std::string &l) { return l.find(kBlack2) != std::string::npos; }),
            17);
  // The values on paper: size 6, black; the left end 10 right of node 1 and
  // 50 below it.
  EXPECT_TRUE(has(lines, "text " + y(at.x + 10) + " " + y(axis + 50) +
                             " font=\".VnArial\",6,-,-,0,0 align=left,bottom bg=transparent "
                             "\"   0.000\""));
  EXPECT_EQ(lines.back(), "status \"Giá trị biểu đồ bao mômen lớn nhất =              10.000\"");

  // Without the values option the page carries none.
  beam.settings("[Cau hinh]\r\nGTBD=0\r\n[Heso]\r\nNetbieudo=5\r\n");
  const beamtest::ToolRun bare = beamtest::zultool(beam, "post-render beam.zul 5 --case 1 --print");
  for (const std::string &l : bare.lines()) EXPECT_EQ(l.find("font=\".VnArial\",6,"), std::string::npos) << l;
  const Offsets bareAt = offsetsOf(bare.lines().front());
  const double bareAxis = 2480 - bareAt.y, bareMid = bareAt.x + 5 * kPageScale;
  EXPECT_TRUE(has(bare.lines(), "line " + y(bareMid) + " " + y(bareAxis - 4 * kPageScale) + " " +
                                    y(bareMid) + " " + y(bareAxis) + " pen=0,5,solid,copy"));
}

TEST(PrintDiagram, LabelsOfVerticalElementsAreTurnedBy90Degrees) {
  posttest::SampleCopy sample;
  const std::string cmd = "cd '" + sample.dir.path() + "' && env XDG_CONFIG_HOME='" +
                          sample.dir.file("config") + "' '" + ZULTOOL_EXE +
                          "' post-render khung.zul 3 --case 1 --print >out.txt 2>err.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<std::string> labels;
  for (const std::string &l : beamtest::ToolRun{0, zultest::readAll(sample.dir.file("out.txt")), ""}.lines())
    if (l.find("font=\".VnArial\",6,") != std::string::npos) labels.push_back(l);
  ASSERT_EQ(labels.size(), 6u);
  // Columns 1 (1-2) and 3 (4-3) are drawn upwards, the beam 2 (2-3) to the
  // right; all three are compressed at both ends.
  const int escapement[6] = {900, 900, 0, 0, 900, 900};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(labels[static_cast<size_t>(i)].find(",0," + std::to_string(escapement[i]) + " align="),
              std::string::npos)
        << labels[static_cast<size_t>(i)];
    EXPECT_NE(labels[static_cast<size_t>(i)].find("(N)\""), std::string::npos);
  }
}

TEST(PrintDiagram, AMissingStationFileStartsNoJob) {
  BeamProject beam;
  beam.remove(".vu1");
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-render beam.zul 5 --case 1 --print");
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(r.lines().empty());
  EXPECT_EQ(r.lines()[0], "page none");
  EXPECT_NE(r.err.find("Không có tập tin nội lực!.\n"), std::string::npos) << r.err;
}

// The envelope page: title, frame, summary, curves. M at s = 6 x scale / 50:
// the largest value 12 stands 1.44 scale above the axis at midspan.
TEST(PrintDiagram, EnvelopePageWithTitleSummaryAndCurves) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-render beam.zul 6 --component M --print");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = r.lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines[1].find("\"Biểu đồ bao mo men\""), std::string::npos);
  const std::vector<std::string> summary = withPrefix(lines, "text 1754 200 ");
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_NE(summary[0].find("\"Giá trị biểu đồ bao mômen lớn nhất:               12.000 - tại phần tử 7\""),
            std::string::npos);
  // After the frame: the frame's black lines of width 4 come first.
  const auto frameLine = std::find_if(lines.begin(), lines.end(), [](const std::string &l) {
    return l.find("pen=0,4,") != std::string::npos;
  });
  EXPECT_LT(frameLine - lines.begin(),
            std::find(lines.begin(), lines.end(), summary[0]) - lines.begin());
  EXPECT_TRUE(has(lines, "line 1754 1240 1754 " + y(1240 - 1.44 * kPageScale) + kBlack2));
  EXPECT_EQ(lines.back(),
            "status \"Giá trị biểu đồ bao mômen lớn nhất =              12.000 - tại phần tử 7\"");

  const beamtest::ToolRun q = beamtest::zultool(beam, "post-render beam.zul 6 --component Q --print");
  EXPECT_NE(q.out.find("\"Biểu đồ bao lực cắt\""), std::string::npos);
  EXPECT_NE(q.out.find("\"Giá trị biểu đồ bao lực cắt lớn nhất:                5.000 - tại phần tử 7\""),
            std::string::npos);
}
