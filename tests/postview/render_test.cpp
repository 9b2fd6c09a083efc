// zultool post-render on the sample and on small projects: the drawing of the
// frame view compared with the drawings worked by hand in fixtures/.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "../post/post_fixture.h"
#include "common/test_util.h"
#include "platform/numbers.h"

namespace {

using posttest::ToolRun;

// zultool post-render with a settings folder of its own (`settings`: the
// contents of DUZURE.INI, none when empty).
ToolRun render(const std::string &args, const std::string &settings = "") {
  return posttest::runZultool("post-render " + args, settings);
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

namespace {

// The frame drawing of view 1 at scale 20 without its status line: every
// view of the sample draws it first.
std::vector<std::string> frameLines() {
  std::vector<std::string> l = lines(fixture("khung_view1_scale20.txt"));
  l.pop_back();
  return l;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The lines of `text` that are one of `wanted`, in order.
std::vector<std::string> only(const std::string &text, const std::vector<std::string> &wanted) {
  std::vector<std::string> out;
  for (const std::string &l : lines(text))
    if (std::find(wanted.begin(), wanted.end(), l) != wanted.end()) out.push_back(l);
  return out;
}

size_t count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string inQuotes(const std::string &path) { return "'" + path + "'"; }

// The numbers of a page line "page W H orientation scale=S offx=X offy=Y".
std::vector<double> pageNumbers(const std::string &line) {
  std::vector<double> out;
  std::istringstream in(line);
  for (std::string token; in >> token;) {
    const size_t eq = token.find('=');
    if (auto v = zul::parseRealStrict(eq == std::string::npos ? token : token.substr(eq + 1)))
      out.push_back(*v);
  }
  return out;
}

// The drawing lines of a print dump with a point outside the page W x H.
std::vector<std::string> offPage(const std::string &dump, double w, double h) {
  std::vector<std::string> out;
  for (const std::string &l : lines(dump)) {
    std::istringstream in(l);
    std::string kind;
    in >> kind;
    if (kind != "line" && kind != "rect" && kind != "ellipse" && kind != "fillrect" &&
        kind != "polygon" && kind != "polyline" && kind != "arc" && kind != "text")
      continue;
    std::vector<double> v;
    for (std::string t; in >> t && t.find('=') == std::string::npos && t[0] != '"';)
      if (auto n = zul::parseRealStrict(t)) v.push_back(*n);
    if (kind == "polygon" || kind == "polyline") v.erase(v.begin());
    if (kind == "text") v.resize(2);
    for (size_t i = 0; i + 1 < v.size(); i += 2)
      if (v[i] < 0 || v[i] > w || v[i + 1] < 0 || v[i + 1] > h) {
        out.push_back(l);
        break;
      }
  }
  return out;
}

} // namespace

TEST(PostRender, LoadViewOfTheSampleAsWorkedByHand) {
  const ToolRun r1 = render(sample() + " 2 --case 1 --scale 20");
  EXPECT_EQ(r1.status, 0);
  EXPECT_EQ(lines(r1.out), joined(joined(frameLines(), lines(fixture("khung_loads_case1_scale20.txt"))),
                                  {"status \"\""}));
  // A case without member loads: LoadScale 1, the node load's arrow 0.8 20 long.
  const ToolRun r3 = render(sample() + " 2 --case 3 --scale 20");
  EXPECT_EQ(lines(r3.out), joined(joined(frameLines(), lines(fixture("khung_loads_case3_scale20.txt"))),
                                  {"status \"\""}));
  // The shown numbers take the separators given.
  const ToolRun comma = render(sample() + " 2 --case 1 --scale 20 --decimal , --group .");
  EXPECT_EQ(count(comma.out, "\"    2,50\""), 2u);
  // A load factor that is no number counts as 1 and the status names it.
  const ToolRun bad = render(sample() + " 2 --case 1 --scale 20", "[Heso]\r\nTaitrong=abc\r\n");
  EXPECT_EQ(lines(bad.out), joined(joined(frameLines(), lines(fixture("khung_loads_case1_scale20.txt"))),
                                   {"status \"Hệ số \"TaiTrong\" trong DUZURE.INI không phải là số, lấy bằng 1.\""}));
  // "0,5" halves the symbols: h = 12.5 -> the top line at 19428 - 12.5 = 19415.5 -> 19416.
  const ToolRun half = render(sample() + " 2 --case 1 --scale 20", "[Heso]\r\nTaiTrong=0,5\r\n");
  EXPECT_NE(half.out.find("line 1250 19416 1370 19416 pen=16777215,1,solid,copy"), std::string::npos);
}

TEST(PostRender, DisplacedShapeOfTheSampleAndItsMissingFile) {
  const ToolRun r = render(sample() + " 8 --case 3 --scale 20");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(lines(r.out), joined(frameLines(), lines(fixture("khung_shape_case3_scale20.txt"))));

  posttest::SampleCopy copy;
  copy.remove(".cv3");
  const ToolRun missing = render(inQuotes(copy.zul) + " 8 --case 3 --scale 20");
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(lines(missing.out), joined(frameLines(), {"status \"\""}));
  EXPECT_EQ(lines(missing.err).back(),
            "Không có tập tin chuyển vị!. Biểu đồ chuyển vị sẽ không thể hiện đúng.");
}

TEST(PostRender, DisplacedShapeFindsNodesByNumber) {
  zultest::TempDir dir;
  // Nodes numbered 10, 20, 30; a record of a number that no node has does
  // not count in the maxima.
  zultest::writeAll(dir.file("p.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n10 0 0\r\n"
                                       "20 0 2\r\n30 4 2\r\n\r\nPHAN TU\r\n1 10 20\r\n2 20 30\r\n\r\n"
                                       "TAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  zultest::writeAll(dir.file("p.cv1"), "   10 0 0 0\r\n   20 0.01 -0.002 0\r\n   30 0.005 0.003 0\r\n"
                                       "   99 0.5 0.5 0\r\n");
  // Node 20 (1250,19460) moves by (10, +2) view units, node 30 (1330,19460) by (5, -3).
  const std::vector<std::string> out = lines(render(inQuotes(dir.file("p.zul")) + " 8 --scale 20").out);
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(out.end() - 3, out.end()),
            (std::vector<std::string>{
                "line 1250 19500 1260 19462 pen=16777215,1,solid,copy",
                "line 1260 19462 1335 19457 pen=16777215,1,solid,copy",
                "status \"Chuyển vị lớn nhất phương X:    1.000(cm) - Chuyển vị lớn nhất phương Y:    0.300(cm)\""}));

  // A node numbered 350.
  zultest::writeAll(dir.file("q.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n1 0 0\r\n"
                                       "350 0 3\r\n\r\nPHAN TU\r\n1 1 350\r\n\r\n"
                                       "TAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  zultest::writeAll(dir.file("q.cv1"), "  350 0.02 0.004 0\r\n");
  const std::vector<std::string> q = lines(render(inQuotes(dir.file("q.zul")) + " 8 --scale 20").out);
  ASSERT_GE(q.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(q.end() - 2, q.end()),
            (std::vector<std::string>{
                "line 1250 19500 1270 19436 pen=16777215,1,solid,copy",
                "status \"Chuyển vị lớn nhất phương X:    2.000(cm) - Chuyển vị lớn nhất phương Y:    0.400(cm)\""}));
}

TEST(PostRender, DimensionsMeasuredWithTheMouse) {
  const ToolRun r = render(sample() + " 1 --scale 20 --dims 1-4");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> out = lines(r.out);
  const std::vector<std::string> dims = lines(fixture("khung_dimension_1_4.txt"));
  ASSERT_EQ(out.size(), frameLines().size() + dims.size() + 1);
  // After the supports, before the status.
  EXPECT_EQ(std::vector<std::string>(out.end() - 7, out.end() - 1), dims);
  // The frame as before; its numbers now take the font the dimension's text
  // left on the view's canvas, as every painter takes the canvas's state.
  auto withoutFonts = [](std::vector<std::string> l) {
    for (std::string &s : l)
      if (const size_t f = s.find(" font="); f != std::string::npos) s.erase(f, s.find(" align=") - f);
    return l;
  };
  const std::vector<std::string> frame = frameLines();
  EXPECT_EQ(withoutFonts(std::vector<std::string>(out.begin() + 2, out.end() - 7)),
            withoutFonts(std::vector<std::string>(frame.begin() + 2, frame.end())));

  // The same pair the other way round, and a node with itself.
  const std::string present = "Khoảng cách đã có, bạn không thể đo được nữa !";
  const std::string same = "Hai nút trùng nhau, không được chọn như vậy!";
  const ToolRun again = render(sample() + " 1 --scale 20 --dims 1-4,4-1,2-2");
  EXPECT_EQ(only(again.err, {present, same}), (std::vector<std::string>{present, same}));
  EXPECT_EQ(count(again.out, "\"6.00\""), 1u);

  // 51 distinct pairs of a row of 11 nodes: the 51st is refused.
  zultest::TempDir dir;
  zultest::writeAll(dir.file("row.zul"), posttest::rowProject(10, 1));
  std::string pairs;
  int n = 0;
  for (int a = 1; a <= 11 && n < 51; ++a)
    for (int b = a + 1; b <= 11 && n < 51; ++b, ++n) pairs += (pairs.empty() ? "" : ",") + std::to_string(a) + "-" + std::to_string(b);
  const ToolRun full = render(inQuotes(dir.file("row.zul")) + " 1 --dims " + pairs);
  EXPECT_EQ(full.status, 0);
  EXPECT_EQ(count(full.err, "Không thể đo thêm kích thước."), 1u);
  EXPECT_EQ(count(full.out, "align=centre,top"), 50u); // the dimension texts
  EXPECT_EQ(render(sample() + " 1 --dims 1-5").status, 2); // no node 5
  EXPECT_EQ(render(sample() + " 1 --dims 1").status, 2);
}

TEST(PostRender, DimensionTextHasThousandsSeparators) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file("w.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n1 0 0\r\n"
                                       "2 1234.5 0\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\n"
                                       "TAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  const std::string project = inQuotes(dir.file("w.zul")) + " 1 --scale 0.1 --dims 2-1";
  EXPECT_EQ(count(render(project).out, "\"1,234.50\""), 1u);
  EXPECT_EQ(count(render(project + " --decimal , --group .").out, "\"1.234,50\""), 1u);
}

TEST(PostRender, PrintStartsWithThePageLineAndTheTitle) {
  // Landscape A4, 3508 x 2480: the scale sqrt(3508^2 + 2480^2) / sqrt(6^2 + 3.6^2) 0.6
  // = 4296.0987 / 6.9971 0.6 = 368.3874; offsets (3508 - 6 s) / 2 = 648.8377 and
  // (2480 - 3.6 s) / 2 = 576.9026 would put the beam at y = 576.9 and the
  // load's top line (below) at 116, into the title's line: the page keeps the
  // scale and moves the picture down under the title (where to, the extents
  // tests check), leaving it centred across within a unit.
  const ToolRun r = render(sample() + " 2 --case 1 --print");
  EXPECT_EQ(r.status, 0);
  const std::vector<std::string> out = lines(r.out);
  ASSERT_GE(out.size(), 3u);
  const std::vector<double> page = pageNumbers(out[0]);
  EXPECT_EQ(out[0].rfind("page 3508 2480 landscape scale=", 0), 0u) << out[0];
  ASSERT_EQ(page.size(), 5u);
  const double s = page[2], offX = page[3], offY = page[4];
  EXPECT_NEAR(s, 368.3874, 1e-4);
  EXPECT_NEAR(offX, 648.8377, 1);
  EXPECT_LT(offY, 576.9026 - 116);
  EXPECT_EQ(out[1], "text 1754 100 font=\".VnArialH\",16,b,-,0,0 align=centre,baseline bg=opaque "
                    "\"Sơ đồ tải trọng - Phương án: 1\"");
  // The beam at y = 2480 - 3.6 s - offY, x from offX to offX + 6 s. The
  // symbols take the case's load scale as on the screen (6 / (2 6) = 0.5):
  // S = 0.5 s = 184.1937, the load 2.5 drawn 2.5 S = 460.48 above the beam;
  // the values at the integer halves of the top line and the beam.
  const long beam = std::lround(2480 - 3.6 * s - offY), top = std::lround(2480 - 3.6 * s - offY - 2.5 * 0.5 * s);
  const std::string left = std::to_string(std::lround(offX)), right = std::to_string(std::lround(offX + 6 * s));
  const std::string middle = std::to_string(std::lround(offX + 3 * s));
  const std::string b = std::to_string(beam), t = std::to_string(top);
  EXPECT_NE(r.out.find("line " + left + " " + t + " " + right + " " + t + " pen=0,1,solid,copy"), std::string::npos);
  EXPECT_NE(r.out.find("line " + left + " " + t + " " + left + " " + b + " pen=0,1,solid,copy"), std::string::npos);
  EXPECT_NE(r.out.find("text " + left + " " + std::to_string((top + beam) / 2) + " "), std::string::npos);
  EXPECT_NE(r.out.find("line " + middle + " " + t + " " + middle + " " + b + " pen=0,1,solid,copy"),
            std::string::npos);
  EXPECT_EQ(out.back(), "status \"\"");
  // Every load case of the sample prints within the page.
  for (int k = 1; k <= 4; ++k) {
    const ToolRun load = render(sample() + " 2 --print --case " + std::to_string(k));
    EXPECT_EQ(offPage(load.out, 3508, 2480), std::vector<std::string>{}) << "case " << k;
  }

  // "IN" = 0.5 halves the scale and keeps the frame centred.
  const std::vector<double> halfPage =
      pageNumbers(lines(render(sample() + " 1 --print", "[Heso]\r\nIN=0.5\r\n").out)[0]);
  ASSERT_EQ(halfPage.size(), 5u);
  EXPECT_NEAR(halfPage[2], 184.1937, 1e-4);
  EXPECT_NEAR(halfPage[3], 1201.4189, 1e-4);
  EXPECT_NEAR(halfPage[4], 908.4513, 1e-4);
  const ToolRun badFactor = render(sample() + " 1 --print", "[Heso]\r\nIN=x\r\n");
  EXPECT_NEAR(pageNumbers(lines(badFactor.out)[0])[2], 368.3874, 1e-4);
  EXPECT_EQ(lines(badFactor.out).back(),
            "status \"Hệ số \"IN\" trong DUZURE.INI không phải là số, lấy bằng 1.\"");

  // View 0 prints nothing.
  EXPECT_EQ(lines(render(sample() + " 0 --print").out),
            (std::vector<std::string>{"page none", "status \"\""}));
}

TEST(PostRender, PrintOrientationTitlesAndRefusals) {
  zultest::TempDir dir;
  // A column 5 high: portrait, 2480 x 3508; s = sqrt(2480^2 + 3508^2) / 5 0.6 = 515.5318.
  zultest::writeAll(dir.file("c.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n1 0 0\r\n"
                                       "2 0 5\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\n"
                                       "TAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  const std::vector<std::string> column = lines(render(inQuotes(dir.file("c.zul")) + " 1 --print").out);
  EXPECT_EQ(column[0].rfind("page 2480 3508 portrait scale=", 0), 0u) << column[0];
  EXPECT_NEAR(pageNumbers(column[0])[2], 515.5318, 1e-4);
  EXPECT_NEAR(pageNumbers(column[0])[4], 465.1704, 1e-4);
  EXPECT_NE(column[1].find("\"Sơ đồ khung\""), std::string::npos);

  // Negative coordinates count: the box from the origin out to the farthest
  // node on either side is centred. A portal from x = -3 to 3, 4 high: 6 wide,
  // landscape, s = 4296.0987 / sqrt(52) 0.6 = 357.4570, offsets
  // (3508 - (-3 + 3) s) / 2 = 1754 and (2480 - 4 s) / 2 = 525.0860; its
  // columns at 1754 -+ 3 s = 681.63 and 2826.37.
  zultest::writeAll(dir.file("p.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n1 -3 0\r\n"
                                       "2 -3 4\r\n3 3 4\r\n4 3 0\r\n\r\nPHAN TU\r\n1 1 2\r\n"
                                       "2 2 3\r\n3 4 3\r\n\r\nTAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  const ToolRun portal = render(inQuotes(dir.file("p.zul")) + " 1 --print");
  const std::vector<std::string> p = lines(portal.out);
  EXPECT_EQ(p[0].rfind("page 3508 2480 landscape scale=", 0), 0u) << p[0];
  ASSERT_EQ(pageNumbers(p[0]).size(), 5u);
  EXPECT_NEAR(pageNumbers(p[0])[2], 357.4570, 1e-4);
  EXPECT_NEAR(pageNumbers(p[0])[3], 1754, 1e-9);
  EXPECT_NEAR(pageNumbers(p[0])[4], 525.0860, 1e-4);
  EXPECT_NE(portal.out.find("line 682 1955 682 525 "), std::string::npos);
  EXPECT_NE(portal.out.find("line 682 525 2826 525 "), std::string::npos);
  EXPECT_EQ(offPage(portal.out, 3508, 2480), std::vector<std::string>{});

  // Nodes all at x <= 0 and y <= 0: (-1,-1) and (-3,-1), the box (-3,-1) - (0,0),
  // s = 4296.0987 / sqrt(10) 0.6 = 815.1274, offsets (3508 + 3 s) / 2 = 2976.6911
  // and (2480 + s) / 2 = 1647.5637; the element at y = 2480 + s - 1647.56.
  zultest::writeAll(dir.file("n.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n1 -1 -1\r\n"
                                       "2 -3 -1\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\n"
                                       "TAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  const ToolRun negative = render(inQuotes(dir.file("n.zul")) + " 1 --print");
  const std::vector<double> n = pageNumbers(lines(negative.out).front());
  ASSERT_EQ(n.size(), 5u);
  EXPECT_NEAR(n[2], 815.1274, 1e-4);
  EXPECT_NEAR(n[3], 2976.6911, 1e-4);
  EXPECT_NEAR(n[4], 1647.5637, 1e-4);
  EXPECT_NE(negative.out.find("line 2162 1648 531 1648 "), std::string::npos);

  // Every node at the origin: no size, no scale, no job.
  zultest::writeAll(dir.file("o.zul"), "HE THONG\r\nDONVI=T,M PHANTICH=TH\r\n\r\nNUT\r\n1 0 0\r\n"
                                       "2 0 0\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\n"
                                       "TAI TRONG 1\r\nTH TAI 1 A\r\n\r\nKET THUC\r\n");
  const ToolRun none = render(inQuotes(dir.file("o.zul")) + " 1 --print");
  EXPECT_EQ(lines(none.out).front(), "page none");
  EXPECT_EQ(lines(none.err).back(), "Sơ đồ không có kích thước, không in được.");

  // The displaced shape: its title with the case; without its file no job.
  const ToolRun shape = render(sample() + " 8 --case 3 --print");
  const std::vector<std::string> s = lines(shape.out);
  EXPECT_NE(s[1].find("\"Sơ đồ chuyển vị - Phương án: 3\""), std::string::npos);
  // Node 2 at (648.84, 576.90) moves by 10000 (0.001368, 0.000005) = (13.68, 0.05) page units.
  EXPECT_NE(shape.out.find("line 649 1903 663 577 pen=0,1,solid,copy"), std::string::npos);
  posttest::SampleCopy copy;
  copy.remove(".cv3");
  const ToolRun missing = render(inQuotes(copy.zul) + " 8 --case 3 --print");
  EXPECT_EQ(lines(missing.out).front(), "page none");
  EXPECT_EQ(lines(missing.err).back(), "Không có tập tin chuyển vị!.");
}

TEST(PostPrint, FrameIntoAOnePageLandscapePdf) {
  ZUL_NEEDS(zultest::haveCommands("pdftotext pdfinfo"), "ZUL_REQUIRE_POPPLER", "pdftotext/pdfinfo (poppler-utils)");
  zultest::TempDir dir;
  const std::string pdf = dir.file("out.pdf");
  const std::string cmd = "env XDG_CONFIG_HOME='" + dir.file("config") + "' '" + ZULTOOL_EXE +
                          "' post-print " + sample() + " 1 --dims 1-4 --pdf '" + pdf + "' >'" +
                          dir.file("out") + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto run = [](const std::string &c) {
    std::string text;
    if (FILE *p = popen(c.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
      pclose(p);
    }
    return text;
  };
  const std::string info = run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       842 x 595 pts (A4)"), std::string::npos) << info;
  const std::string text = run("pdftotext '" + pdf + "' -");
  EXPECT_NE(text.find("SƠ ĐỒ KHUNG"), std::string::npos) << text;
  EXPECT_NE(text.find("6.00"), std::string::npos) << text;
  EXPECT_TRUE(zultest::readAll(dir.file("out")).empty());

  // A PDF that cannot be written: the message, exit status 1.
  const std::string bad = "env XDG_CONFIG_HOME='" + dir.file("config") + "' '" + ZULTOOL_EXE +
                          "' post-print " + sample() + " 1 --pdf /no/such/folder/out.pdf >/dev/null 2>&1";
  const int status = std::system(bad.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
}
