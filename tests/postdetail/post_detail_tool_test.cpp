// zultool post-detail on the hand-made beam (beam_fixture.h): the forms as
// they are shown, the printed sheets, the user's separators, the envelope
// detail, and what the tool refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../postdiagrams/beam_fixture.h"
#include "common/test_util.h"

using beamtest::BeamProject;

namespace {

bool has(const std::vector<std::string> &lines, const std::string &line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lines from the first that starts with `from` to the end.
std::vector<std::string> from(const std::vector<std::string> &lines, const std::string &first) {
  auto at = std::find_if(lines.begin(), lines.end(),
                         [&](const std::string &l) { return l.rfind(first, 0) == 0; });
  return std::vector<std::string>(at, lines.end());
}

// The beam with its section line replaced.
void setSection(const BeamProject &beam, const std::string &section) {
  std::string zul = zultest::readAll(beam.zul);
  zul.replace(zul.find("TD=CN 0.22,0.5"), 14, section);
  beam.write(".zul", zul);
}

const std::string kBlue = " pen=16711680,1,solid,copy";

} // namespace

// The moment detail of the beam: the nine station labels of M(x) = 0.4 x
// (10 - x) in the general form of five digits, the frame's largest moment,
// the caption and title, the rectangle's panel and the element's fields, all
// in name order; then the drawing: the white area, the red axis, the three
// texts and the parabola whose peak (station 4, M = 10) lies 42.5 pixels
// above the axis at x 157.5 (pixels 158, 32).
TEST(PostDetailTool, MomentDetailOfTheBeam) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-detail beam.zul 5 1 --case 1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = r.lines();
  const std::vector<std::string> head = {
      "form TfrmQuerymm",
      "caption \"Chi tiết phần tử: 7\"",
      "title \"Chi tiết nội lực cấu kiện\"",
      "panel pnCN",
      "label L08 \"0\"",
      "label L18 \"4.375\"",
      "label L28 \"7.5\"",
      "label L38 \"9.375\"",
      "label L48 \"10\"",
      "label L58 \"9.375\"",
      "label L68 \"7.5\"",
      "label L78 \"4.375\"",
      "label L88 \"0\"",
      "label lbDV \"T,M\"",
      "label lbH \"0.500\"",
      "label lbL \"10.000\"",
      "label lbMMAX \"10.000\"",
      "label lbTenNut1 \"1\"",
      "label lbTenNut2 \"2\"",
      "label lbTenThanh \"7\"",
      "label lbW \"0.220\"",
      "label lbX1 \"0.000\"",
      "label lbX2 \"10.000\"",
      "label lbY1 \"0.000\"",
      "label lbY2 \"0.000\"",
      "label lbn1 \"1\"",
      "label lbn2 \"2\"",
      "image:",
      "rect 0 0 320 130 pen=16777215,1,solid,copy brush=16777215,solid",
      "line 0 75 320 75 pen=255,3,solid,copy",
  };
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(head.size())),
            head);
  EXPECT_TRUE(has(lines, "text 168 52 font=\"CD Sans Serif\",8,-,-,0,0 align=left,top "
                         "bg=transparent \"10\""));
  EXPECT_TRUE(has(lines, "line 118 35 158 32" + kBlue));
  EXPECT_TRUE(has(lines, "line 158 32 197 35" + kBlue));
  EXPECT_TRUE(has(lines, "line 158 32 158 75" + kBlue));
  EXPECT_EQ(lines.back(), "line 276 56 276 75" + kBlue);
}

// --sheet answers "&In": the form's lines, then the portrait A4 page with the
// frame first, the largest-value line at x 1600, the caption at x 1050, the
// title with the element's number at x 2130, and the diagram standing
// upright with its peak 250 left of the axis.
TEST(PostDetailTool, MomentSheet) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-detail beam.zul 5 1 --case 1 --sheet");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> page = from(r.lines(), "page");
  ASSERT_GE(page.size(), 3u);
  EXPECT_EQ(page[0], "page 2480 3508 portrait");
  EXPECT_EQ(page[1], "rect 100 100 2200 3200 pen=0,1,solid,copy brush=16777215,solid");
  EXPECT_EQ(page[2], "rect 400 1300 600 2500 pen=0,3,solid,copy brush=16777215,solid");
  const std::string turned8 = "font=\".VnArial\",8,-,-,0,900 align=left,bottom bg=opaque ";
  EXPECT_TRUE(has(page, "text 1600 1000 " + turned8 + "\"Giá trị Mô men lớn nhất: 10.000\""));
  EXPECT_TRUE(has(page, "text 1050 1000 " + turned8 + "\"Giá trị Mô men tại:\""));
  EXPECT_TRUE(has(page, "text 2130 3000 font=\".VnArialH\",14,-,-,0,900 align=left,bottom "
                        "bg=opaque \"Chi tiết nội lực cấu kiện 7\""));
  EXPECT_TRUE(has(page, "line 766 2050 750 1900" + kBlue));
  EXPECT_TRUE(has(page, "line 750 1900 1000 1900" + kBlue));

  // Without --sheet the form is closed: no page.
  const beamtest::ToolRun closed = beamtest::zultool(beam, "post-detail beam.zul 5 1");
  EXPECT_TRUE(from(closed.lines(), "page").empty());
}

// View 1: the section form with the rectangle's width and height and the
// length; its sheet titled at x 2050.
TEST(PostDetailTool, SectionDetailOfTheBeam) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-detail beam.zul 1 1 --sheet");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = r.lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "form TfrmQuery");
  EXPECT_EQ(lines[1], "caption \"frmQuery\"");
  EXPECT_EQ(lines[2], "title \"Chi tiết phần tử: 7\"");
  EXPECT_EQ(lines[3], "panel pnCN");
  EXPECT_TRUE(has(lines, "label lbW \"0.220\""));
  EXPECT_TRUE(has(lines, "label lbH \"0.500\""));
  EXPECT_TRUE(has(lines, "label lbL \"10.000\""));
  const std::vector<std::string> page = from(lines, "page");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page[0], "page 2480 3508 portrait");
  EXPECT_TRUE(has(page, "text 2050 3000 font=\".VnArialH\",14,-,-,0,900 align=left,top "
                        "bg=opaque \"Chi tiết nội lực cấu kiện 7\""));
}

// A general section shows "A= ... - I= ..." in the shortest form; with a
// comma for decimals and a point between thousands a width of 1234.5 shows
// as 1.234,500. The general section's page prints its text beside "TDBK".
TEST(PostDetailTool, GeneralSectionAndTheUsersSeparators) {
  BeamProject general, wide;
  setSection(general, "TD=TDBK 0.05,0.000417");
  setSection(wide, "TD=CN 1234.5,0.5");
  const beamtest::ToolRun g = beamtest::zultool(general, "post-detail beam.zul 1 1 --sheet");
  ASSERT_EQ(g.status, 0) << g.err;
  EXPECT_TRUE(has(g.lines(), "panel pnTDBK"));
  EXPECT_TRUE(has(g.lines(), "label lbTD \"A= 0.05 - I= 0.000417\""));
  EXPECT_TRUE(has(g.lines(), "text 650 1027 font=\".VnArialH\",8,-,-,0,900 align=left,top "
                             "bg=opaque \"A= 0.05 - I= 0.000417\""));
  const beamtest::ToolRun m = beamtest::zultool(general, "post-detail beam.zul 5 1 --sheet");
  EXPECT_TRUE(has(m.lines(), "text 650 1027 font=\".VnArialH\",8,-,-,0,900 align=left,top "
                             "bg=opaque \"A= 0.05 - I= 0.000417\""));
  const beamtest::ToolRun w =
      beamtest::zultool(wide, "post-detail beam.zul 1 1 --decimal , --group .");
  ASSERT_EQ(w.status, 0) << w.err;
  EXPECT_TRUE(has(w.lines(), "label lbW \"1.234,500\""));
  EXPECT_TRUE(has(w.lines(), "label lbL \"10,000\""));
}

// The envelope detail of M: the stored values in the 54 labels (station 0 as
// stored); an empty envelope (no envelope file) draws no curve, shows 0 and
// prints 0.000.
TEST(PostDetailTool, EnvelopeDetailAndAnEmptyEnvelope) {
  BeamProject beam;
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-detail beam.zul 6 1 --component M");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = r.lines();
  EXPECT_EQ(lines[0], "form TfrmQuerybao");
  EXPECT_TRUE(has(lines, "label MM48L \"12\""));
  EXPECT_TRUE(has(lines, "label MM08N \"5\""));
  EXPECT_TRUE(has(lines, "label LC08L \"-5\""));
  EXPECT_TRUE(has(lines, "label LD88N \"-1\""));

  beam.remove(".bdb");
  const beamtest::ToolRun e = beamtest::zultool(beam, "post-detail beam.zul 6 1 --component M --sheet");
  ASSERT_EQ(e.status, 0) << e.err;
  const std::vector<std::string> empty = e.lines();
  EXPECT_TRUE(has(empty, "label MM48L \"0\""));
  const std::vector<std::string> image = from(empty, "image:");
  const std::vector<std::string> page = from(empty, "page");
  // The image holds the white area and the axis only.
  EXPECT_EQ(image.size() - page.size(), 3u);
  EXPECT_TRUE(has(page, "text 1700 160 font=\"VnMono\",8,-,-,0,900 align=right,bottom "
                        "bg=opaque \"0.000\""));
}

// Views 3 to 5 without the case's file: the view command's message and the
// click's, no form. An element index of 0 or past the count is refused.
TEST(PostDetailTool, MissingStationFileAndIndexesRefused) {
  BeamProject beam;
  beam.remove(".vu1");
  const beamtest::ToolRun r = beamtest::zultool(beam, "post-detail beam.zul 4 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  const std::string message = "Không có tập tin ứng suất!. Biểu đồ nội lực sẽ không thể hiện đúng.\n";
  EXPECT_EQ(r.err, message + message);
  for (const char *index : {"0", "2"}) {
    const beamtest::ToolRun bad =
        beamtest::zultool(beam, std::string("post-detail beam.zul 1 ") + index);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, std::string("không có phần tử ") + index + "\n");
  }
}
