// View mode 9: the text angle, the texts of columns, beams and truss members
// with their points and colours, print mode 9 and the design-check button
// without a design-area file.
#include <gtest/gtest.h>

#include "design_fixture.h"
#include "post/design_check_view.h"

using namespace zulpost;
using designtest::lines;
using designtest::linesWith;
using designtest::runTool;

TEST(DesignCheckView, TextAngleFollowsTheElementTheSameForItsReverse) {
  // The escapement every text along an element is written with (design
  // checks, steel areas on paper, diagram values) is the angle rounded.
  struct Case {
    double x1, y1, x2, y2, angle;
    int escapement;
  } cases[] = {
      {0, 0, 100, 0, 0, 0},     {100, 0, 0, 0, 0, 0},        // horizontal, both ways
      {0, 100, 0, 0, 900, 900}, {0, 0, 0, 100, 900, 900},    // vertical: upwards, both ways
      {0, 0, 40, -30, 368.69897645844, 369}, {40, -30, 0, 0, 368.69897645844, 369}, // rising right 3:4
      {0, 0, 40, 30, -368.69897645844, -369}, {40, 30, 0, 0, -368.69897645844, -369}, // falling right
      // Ends on both sides of the device origin: the differences are signed.
      {-100, 5, 100, 5, 0, 0},  {-30, -40, 30, 40, -531.301023541560, -531},
      // 1 up in 1000: 0.0573 degrees, 0.573 tenths, written at 1.
      {0, 0, 1000, -1, 0.572957604145006, 1},
  };
  for (const Case &c : cases) {
    EXPECT_NEAR(ElementTextAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-9)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(ElementTextEscapement(c.x1, c.y1, c.x2, c.y2), c.escapement)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

namespace {

std::string checkText(int x, int y, int colour, int escapement, const char *align, const std::string &text) {
  return "text " + std::to_string(x) + " " + std::to_string(y) + " font=\".VnTime\",8,-,-," +
         std::to_string(colour) + "," + std::to_string(escapement) + " align=" + align +
         ",baseline bg=transparent \"" + text + "\"";
}

} // namespace

TEST(DesignCheckView, SampleColumnsAndBeamAtScale20AsWorkedByHand) {
  posttest::SampleCopy s;
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 9 --scale 20");
  ASSERT_EQ(r.status, 0);
  // Column 1 (1250, 19500) -> (1250, 19428), turned 900: fields 3 and 6 at
  // node 1, 5 and 8 at node 2. The beam (1250, 19428) -> (1370, 19428), xm
  // 1310: fields 3, 5, 7. Column 3 at x 1370.
  const int magenta = 16711935, yellow = 65535;
  EXPECT_EQ(linesWith(r.out, ".VnTime\",8,-"),
            (std::vector<std::string>{
                checkText(1246, 19504, magenta, 900, "right", "3.08"), // x1 - 4, y1 + 4
                checkText(1260, 19504, magenta, 900, "right", "3.08"), // x1 + 10, y1 + 4
                checkText(1246, 19424, magenta, 900, "left", "4.02"),  // x2 - 4, y2 - 4
                checkText(1260, 19424, magenta, 900, "left", "4.02"),  // x2 + 10, y2 - 4
                checkText(1265, 19418, yellow, 0, "left", "4.02"),     // x1 + 15, y1 - 10
                checkText(1310, 19448, yellow, 0, "centre", "4.02"),   // xm, ym + 20
                checkText(1355, 19418, yellow, 0, "right", "7.63"),    // x2 - 15, y2 - 10
                checkText(1366, 19504, magenta, 900, "right", "3.08"),
                checkText(1380, 19504, magenta, 900, "right", "3.08"),
                checkText(1366, 19424, magenta, 900, "left", "4.02"),
                checkText(1380, 19424, magenta, 900, "left", "4.02"),
            }));
  EXPECT_EQ(lines(r.out).back(), "status \"\""); // the design checks leave the status alone
}

TEST(DesignCheckView, TrussTextsGreenWhenBothChecksPassZerosWrittenReverseAtTheSameAngle) {
  // Nodes (0, 0), (4, 3), (8, 0) at the scale 20: (1250, 19500), (1330,
  // 19440), (1410, 19500). Element 1 rises 3:4 to the right (both checks
  // pass), element 2 is its reverse (one check fails), element 3 lies flat
  // with zeros.
  designtest::DesignProject p(
      designtest::project({"1 0 0", "2 4 3", "3 8 0"}, {"1 1 2", "2 2 1", "3 1 3"}),
      "1 2 -1.2 -0.8 1 2.5 1.9 1\r\n2 2 -0.5 -0.9 1 1.7 2.1 0\r\n3 2 0 0 0 0 0 0\r\n");
  const auto r = runTool("post-render", p.arg() + " 9 --scale 20");
  ASSERT_EQ(r.status, 0);
  // Midpoint (1290, 19470); atan(60 / 80) = 36.87 degrees, 369 tenths either way.
  EXPECT_EQ(linesWith(r.out, ".VnTime\",8,-"),
            (std::vector<std::string>{
                checkText(1286, 19466, 65280, 369, "centre", "-1.2-2.5"), // y1 > y2: xm - 4, ym - 4
                checkText(1290, 19465, 32768, 369, "centre", "-0.9-2.1"), // xm, ym - 5
                checkText(1330, 19495, 32768, 0, "centre", "0-0"),
            }));
  // On paper the same texts in black.
  const auto print = runTool("post-render", p.arg() + " 9 --print");
  ASSERT_EQ(print.status, 0);
  EXPECT_EQ(lines(print.out)[1].find("\"Kết quả thiết kế kiểm tra cấu kiện\"") != std::string::npos, true);
  const std::vector<std::string> paper = linesWith(print.out, ".VnTime\",8,-");
  ASSERT_EQ(paper.size(), 3u);
  EXPECT_NE(paper[0].find(",0,369 align=centre,baseline bg=transparent \"-1.2-2.5\""), std::string::npos);
  EXPECT_NE(paper[1].find(",0,369 align=centre,baseline bg=transparent \"-0.9-2.1\""), std::string::npos);
  EXPECT_NE(paper[2].find(",0,0 align=centre,baseline bg=transparent \"0-0\""), std::string::npos);
}

TEST(DesignCheckView, ShownSeparatorsAndSettingsAndALineOfAnotherKind) {
  posttest::SampleCopy s;
  // Column 1 of an unknown kind: the cleared slot counts as a column of zeros.
  s.write(".sdt", "1 3 3.08 2.26 4.02 3.08 2.26 4.02\r\n2 1 6.28 2.26 6.28 2.26 4.91 2.26\r\n"
                  "3 0 4.02 2.26 3.08 4.02 2.26 3.08\r\n");
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 9 --scale 20 --decimal , --group .",
                         "[Cau hinh]\r\nHien thep dam=0\r\n[Mau]\r\nMauThepCot=255\r\n");
  EXPECT_EQ(linesWith(r.out, ".VnTime\",8,-"),
            (std::vector<std::string>{
                checkText(1246, 19504, 255, 900, "right", "0"), checkText(1260, 19504, 255, 900, "right", "0"),
                checkText(1246, 19424, 255, 900, "left", "0"), checkText(1260, 19424, 255, 900, "left", "0"),
                checkText(1366, 19504, 255, 900, "right", "4,02"), checkText(1380, 19504, 255, 900, "right", "4,02"),
                checkText(1366, 19424, 255, 900, "left", "3,08"), checkText(1380, 19424, 255, 900, "left", "3,08"),
            }));
}

TEST(DesignCheckView, MissingFileGivesTheMessageAndTheFrameAlone) {
  posttest::SampleCopy s;
  s.remove(".sdt");
  const auto r = runTool("post-render", designtest::sampleArg(s) + " 9 --scale 20");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(linesWith(r.err, "diện tích thép"),
            (std::vector<std::string>{
                "Không có tập tin diện tích thép!. Sơ đồ diện tích thép sẽ không thể hiện đúng."}));
  const auto frame = runTool("post-render", designtest::sampleArg(s) + " 1 --scale 20");
  EXPECT_EQ(r.out, frame.out);
  // The print of mode 9 needs no file: the title and the frame.
  const auto print = runTool("post-render", designtest::sampleArg(s) + " 9 --print");
  EXPECT_NE(lines(print.out).front(), "page none");
  EXPECT_TRUE(linesWith(print.out, ".VnTime\",8,-").empty());
}
