// zultool post-render on the sample and on small projects: the drawing of the
// frame view compared with the drawings worked by hand in fixtures/.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "../post/post_fixture.h"
#include "common/test_util.h"

namespace {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// zultool post-render with a settings folder of its own (`settings`: the
// contents of DUZURE.INI, none when empty).
ToolRun render(const std::string &args, const std::string &settings = "") {
  zultest::TempDir dir;
  if (!settings.empty()) {
    std::system(("mkdir -p '" + dir.file("config/zul") + "'").c_str());
    zultest::writeAll(dir.file("config/zul/DUZURE.INI"), settings);
  }
  const std::string cmd = "env XDG_CONFIG_HOME='" + dir.file("config") + "' '" + ZULTOOL_EXE +
                          "' post-render " + args + " >'" + dir.file("out") + "' 2>'" +
                          dir.file("err") + "'";
  const int status = std::system(cmd.c_str());
  ToolRun r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = zultest::readAll(dir.file("out"));
  r.err = zultest::readAll(dir.file("err"));
  return r;
}

std::string fixture(const std::string &name) {
  return zultest::readAll(zultest::sourceDir() + "/tests/postview/fixtures/" + name);
}

std::string sample() { return "'" + zultest::sourceDir() + "/examples/khung.zul'"; }

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  std::istringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

} // namespace

TEST(PostRender, FrameOfTheSampleAtScale20AsWorkedByHand) {
  const ToolRun r = render(sample() + " 1 --scale 20");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, fixture("khung_view1_scale20.txt"));
}

TEST(PostRender, LocalAxesAreAddedAfterTheSupportsAndNodeNumbersCanBeDropped) {
  const std::string base = fixture("khung_view1_scale20.txt");
  std::vector<std::string> expected = lines(base);
  const std::vector<std::string> axes = lines(fixture("khung_local_axes.txt"));
  expected.insert(expected.end() - 1, axes.begin(), axes.end()); // before the status line
  // The view's canvas keeps its pen from one redraw to the next: the black
  // fill now takes the white of the last arrow head.
  expected[1] = "fillrect 0 0 20000 20000 pen=16777215,1,solid,copy brush=0,solid";
  const ToolRun withAxes = render(sample() + " 1 --scale 20", "[Cau hinh]\r\nTruc dia phuong=1\r\n");
  EXPECT_EQ(lines(withAxes.out), expected);

  // Without node numbers: the same drawing less the white number texts; the boxes stay.
  std::vector<std::string> noNumbers;
  for (const std::string &l : lines(base))
    if (l.find(",16777215,0 align") == std::string::npos) noNumbers.push_back(l);
  ASSERT_EQ(noNumbers.size(), lines(base).size() - 6);
  const ToolRun without = render(sample() + " 1 --scale 20", "[Cau hinh]\r\nHien ten nut=0\r\n");
  EXPECT_EQ(lines(without.out), noNumbers);

  // Element numbers off and colours from the file.
  const ToolRun colours =
      render(sample() + " 1 --scale 20", "[Cau hinh]\r\nHien ten thanh=0\r\n[Mau]\r\nMauPhanTu=65280\r\n");
  const std::string out = colours.out;
  EXPECT_EQ(out.find(",16711680,0 align"), std::string::npos);
  EXPECT_NE(out.find("line 1250 19500 1250 19428 pen=65280,2,solid,copy"), std::string::npos);
}

TEST(PostRender, FitGivesTheScaleAndScrollPositionOfTheFitRule) {
  // The sample: ModelMaxX 6, ModelMaxY 3.6; 0.8 min(1000/6, 700/3.6) = 133.33...
  EXPECT_EQ(lines(render(sample() + " 1").out).front(),
            "view scale=133.333333333333 left=-1200 top=-18850");
  // 0.8 min(500/6, 400/3.6) = 66.66...; top 400 - 19550.
  EXPECT_EQ(lines(render(sample() + " 1 --fit 500x400").out).front(),
            "view scale=66.6666666666667 left=-1200 top=-19150");
  // A continuous beam of three 1 m spans: ModelMaxY 0 counts as 1;
  // 0.8 min(1000/3, 700/1) = 266.66...
  zultest::TempDir dir;
  zultest::writeAll(dir.file("dam.zul"), posttest::rowProject(3, 1));
  const ToolRun beam = render("'" + dir.file("dam.zul") + "' 1");
  EXPECT_EQ(beam.status, 0);
  EXPECT_EQ(lines(beam.out).front(), "view scale=266.666666666667 left=-1200 top=-18850");
}

TEST(PostRender, ViewZeroIsEmptyAndBadCommandLinesEndWithTwo) {
  const ToolRun empty = render(sample() + " 0");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(lines(empty.out).size(), 2u); // the view line and the status
  for (const char *args : {" 10", " 1 --fit 0x700", " 1 --scale -2", " 1 --component X", " 2 --case 9",
                           " 1 --what"})
    EXPECT_EQ(render(sample() + args).status, 2) << args;
  EXPECT_EQ(render("/no/such/project.zul 1").status, 1);
}

TEST(PostRender, PngIsTheVisibleWindowWithRedElementsOnBlack) {
  zultest::TempDir dir;
  const ToolRun r = render(sample() + " 1 --fit 400x300 --png '" + dir.file("v.png") + "'");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out).size(), 2u);
  QImage image(QString::fromStdString(dir.file("v.png")));
  ASSERT_EQ(image.size(), QSize(400, 300));
  int red = 0, black = 0, other = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      else if (c.red() == 0 && c.green() == 0 && c.blue() == 0) ++black;
      else ++other;
    }
  EXPECT_GT(red, 500);                 // two columns and a beam, two pixels wide
  EXPECT_GT(black, 400 * 300 * 9 / 10); // on black
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));
}
