// zultool post-report and post-list on the sample and on a long row of
// elements: the texts as worked by hand from the result files, the messages,
// and the PDFs of the real print path read back with poppler.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "../post/post_fixture.h"
#include "platform/print_test_util.h"

namespace {

using posttest::ToolRun;

// zultool with a settings folder of its own.
ToolRun tool(const std::string &args) { return posttest::runZultool(args); }

std::string inQuotes(const std::string &path) { return "'" + path + "'"; }

std::string lastLine(const std::string &text) {
  std::istringstream s(text);
  std::string line, last;
  while (std::getline(s, line)) last = line;
  return last;
}

const std::string kForceHeads =
    "print \"                    Nội lực điểm đầu                   Nội lực điểm cuối\"\n"
    "print \"Phần tử        N           Q           M           N           Q           M\"\n"
    "print \"\"\n";

} // namespace

TEST(PostReportTool, CombinationTableAfterZultohopIsTheFileDecoded) {
  ZUL_NEEDS(zultest::haveTcvnIconv(), "ZUL_REQUIRE_ICONV", "iconv with TCVN5712-1 (glibc)");
  posttest::SampleCopy sample;
  ASSERT_EQ(sample.runZultohop(), 0);
  const ToolRun r = tool("post-report " + inQuotes(sample.zul) + " th");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // glibc's decoder, with the line ends as the window shows them.
  const std::string expected =
      printtest::run("iconv -f TCVN5712-1 -t UTF-8 " + inQuotes(sample.file(".th")) + " | tr -d '\\r'");
  ASSERT_GT(expected.size(), 1000u);
  EXPECT_EQ(r.out, expected);
}

TEST(PostReportTool, MissingFilesGiveTheirMessagesAndBadCommandLinesTwo) {
  posttest::SampleCopy sample;
  ASSERT_EQ(sample.runZultohop(), 0);
  sample.remove(".nlf");
  ToolRun r = tool("post-report " + inQuotes(sample.zul) + " nlf");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Không có tập tin nội lực!.\n");

  // The steel summary without the beam table: the steel message.
  sample.write(".thp", "THEP\r\n");
  r = tool("post-report " + inQuotes(sample.zul) + " thd");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Không có tập tin tính cốt thép!.\n");
  r = tool("post-report " + inQuotes(sample.zul) + " thp");
  EXPECT_EQ(r.out, "THEP\n");

  // "&Tổ hợp" looks at the combination table only.
  for (const char *ext : {".nlf", ".cvi", ".thp", ".nl1", ".cv1"}) sample.remove(ext);
  r = tool("post-report " + inQuotes(sample.zul) + " th");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Kết quả tổ hợp nội lực\n", 0), 0u);

  for (const char *args : {" vux", " th --what", "", " th extra"})
    EXPECT_EQ(tool("post-report " + inQuotes(sample.zul) + args).status, 2) << args;
  EXPECT_EQ(tool("post-report /no/such/khung.zul th").status, 1);
}

// The sample at --scale 20: node 2 (1250,19428), node 3 (1370,19428), the
// feet at y 19500. khung.nl1, element 2: 1.305 -7.500 -3.135 -1.305 -7.500 3.135.
TEST(PostListTool, EndForcesOfTheElementsWhollyInsideTheBand) {
  const std::string sample = inQuotes(zultest::sourceDir() + "/examples/khung.zul");
  const std::string expected =
      "caption \"Chi tiết nội lực phần tử - Phương án tải trọng 1\"\n"
      "screen \"\\t  2\\t\\t   1.305\\t\\t  -7.500\\t\\t  -3.135\\t\\t  -1.305\\t\\t  -7.500\\t\\t   3.135\"\n" +
      kForceHeads + "print \"     2       1.305      -7.500      -3.135      -1.305      -7.500       3.135\"\n";
  // Around the beam, and a band of no height through its two ends.
  for (const char *band : {" 1240 19420 1380 19440", " 1370 19428 1250 19428"}) {
    const ToolRun r = tool("post-list " + sample + " forces 1" + band + " --scale 20");
    EXPECT_EQ(r.status, 0) << band;
    EXPECT_EQ(r.out, expected) << band;
  }
  // Node 2 one pixel outside: nothing.
  ToolRun r = tool("post-list " + sample + " forces 1 1251 19420 1380 19440 --scale 20");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");

  // The default fit (1000 x 700): scale 0.8 min(1000 / 6, 700 / 3.6) = 133.33;
  // node 2 at (1250, 19500 - 480) = (1250,19020), node 3 at (2050,19020).
  // khung.nl4, element 2: 0.399 -0.226 -0.677 -0.399 0.226 -0.680.
  r = tool("post-list " + sample + " forces 4 1250 19020 2050 19020");
  EXPECT_EQ(r.out,
            "caption \"Chi tiết nội lực phần tử - Phương án tải trọng 4\"\n"
            "screen \"\\t  2\\t\\t   0.399\\t\\t  -0.226\\t\\t  -0.677\\t\\t  -0.399\\t\\t   0.226\\t\\t  -0.680\"\n" +
                kForceHeads +
                "print \"     2       0.399      -0.226      -0.677      -0.399       0.226      -0.680\"\n");

  for (const char *args : {" forces 5 0 0 1 1", " forces 0 0 0 1 1", " moments 1 0 0 1 1", " forces 1 0 0 1",
                           " forces 1 0 0 1 x", " forces 1 0 0 1 1 --fit 0x1"})
    EXPECT_EQ(tool("post-list " + sample + args).status, 2) << args;
}

// khung.cv3: node 1 and 4 fixed, node 2 0.001368 0.000005 0.000112, node 3
// 0.001360 -0.000005 0.000111; "%8.5f" on screen, "%12.5f" in print.
TEST(PostListTool, DisplacementsOfTheNodesInsideTheBand) {
  const std::string sample = inQuotes(zultest::sourceDir() + "/examples/khung.zul");
  const ToolRun r = tool("post-list " + sample + " displacements 3 1240 19420 1380 19500 --scale 20");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "caption \"Chi tiết chuyển vị nút - Phương án tải trọng 3\"\n"
                   "screen \"\\t  1\\t\\t 0.00000\\t\\t 0.00000\\t\\t 0.00000\"\n"
                   "screen \"\\t  2\\t\\t 0.00137\\t\\t 0.00001\\t\\t 0.00011\"\n"
                   "screen \"\\t  3\\t\\t 0.00136\\t\\t-0.00001\\t\\t 0.00011\"\n"
                   "screen \"\\t  4\\t\\t 0.00000\\t\\t 0.00000\\t\\t 0.00000\"\n"
                   "print \"    Nút      Dx(m)      Dy(m)  Góc TETA(radial)\"\n"
                   "print \"\"\n"
                   "print \"     1     0.00000     0.00000     0.00000\"\n"
                   "print \"     2     0.00137     0.00001     0.00011\"\n"
                   "print \"     3     0.00136    -0.00001     0.00011\"\n"
                   "print \"     4     0.00000     0.00000     0.00000\"\n");
  // With the user's separators.
  const ToolRun comma =
      tool("post-list " + sample + " displacements 3 1250 19428 1250 19428 --scale 20 --decimal , --group .");
  EXPECT_EQ(lastLine(comma.out), "print \"     2     0,00137     0,00001     0,00011\"");
}

// A row of 170 elements, each 1 m, at --scale 10: nodes at x = 1250 + 10 i,
// y = 19500, so the band (1250,19500)-(2950,19500) holds all of them by its
// edges. Element i has N1 = i + 0.25 and the other five forces 0.5, -1, 2,
// -3.75, 4 (all exact in binary). The print box holds 3 heads + 170 rows =
// 173 lines; a page holds (3508 - 118 - 118) / 40 = 81 lines (1 cm margins,
// 8 pt lines 9.6 pt = 40 units apart; the 14 pt header at 0.6 cm ends above
// the top margin... or at most a few units below it, which still leaves 81),
// so the PDF has 81 + 81 + 11 lines on three pages.
TEST(PostListTool, LongListingPrintsPagesWithHeaderAndNumbers) {
  ZUL_NEEDS(printtest::havePoppler(), "ZUL_REQUIRE_POPPLER", "pdfinfo/pdftotext (poppler-utils)");
  zultest::TempDir dir;
  const std::string zul = dir.file("day.zul");
  zultest::writeAll(zul, posttest::rowProject(170, 1));
  std::string nl1;
  for (int i = 1; i <= 170; ++i) nl1 += std::to_string(i) + " " + std::to_string(i) + ".25 0.5 -1 2 -3.75 4\r\n";
  zultest::writeAll(dir.file("day.nl1"), nl1);
  const std::string pdf = dir.file("out.pdf");
  const ToolRun r =
      tool("post-list " + inQuotes(zul) + " forces 1 1250 19500 2950 19500 --scale 10 --pdf " + inQuotes(pdf));
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream out(r.out);
  std::vector<std::string> lines;
  for (std::string l; std::getline(out, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 1u + 170 + 173);
  char row[200];
  std::snprintf(row, sizeof row, "print \"%6d%12.3f%12.3f%12.3f%12.3f%12.3f%12.3f\"", 170, 170.25, 0.5, -1.0, 2.0,
                -3.75, 4.0);
  EXPECT_EQ(lines.back(), row);

  EXPECT_EQ(printtest::pdfPages(pdf), 3);
  const auto [w, h] = printtest::pdfPageSize(pdf);
  EXPECT_NEAR(w, 595, 1);
  EXPECT_NEAR(h, 842, 1);
  const auto pages = printtest::pdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const std::string &text = pages[static_cast<size_t>(p)];
    EXPECT_NE(text.find("CHI TIẾT NỘI LỤC PHẦN TỬ - PHƯƠNG ÁN TẢI TRỌNG 1"), std::string::npos);
    EXPECT_NE(text.find("Trang " + std::to_string(p + 1)), std::string::npos);
  }
  // The rows of each page, by their N1 (i.250): page 1 holds the heads and
  // rows 1 to 78, page 2 rows 79 to 159, page 3 rows 160 to 170. The heads
  // start 1.5 cm from the left edge (42.5 pt).
  std::vector<std::vector<int>> rowsOf(3);
  double left = 1e9;
  for (const auto &word : printtest::pdfWords(pdf)) {
    if (word.page == 0 && word.text == "Phần") left = word.xMin;
    if (word.text.size() > 4 && word.text.compare(word.text.size() - 4, 4, ".250") == 0)
      rowsOf.at(static_cast<size_t>(word.page)).push_back(std::atoi(word.text.c_str()));
  }
  const int firstRow[] = {1, 79, 160}, lastRow[] = {78, 159, 170};
  for (size_t p = 0; p < 3; ++p) {
    ASSERT_EQ(rowsOf[p].size(), static_cast<size_t>(lastRow[p] - firstRow[p] + 1)) << p;
    EXPECT_EQ(rowsOf[p].front(), firstRow[p]);
    EXPECT_EQ(rowsOf[p].back(), lastRow[p]);
  }
  EXPECT_NEAR(left, 1.5 / 2.54 * 72, 1);
}

TEST(PostReportTool, ReportPdfIsPortraitWithOneInchMargins) {
  ZUL_NEEDS(printtest::havePoppler(), "ZUL_REQUIRE_POPPLER", "pdfinfo/pdftotext (poppler-utils)");
  posttest::SampleCopy sample;
  const std::string pdf = sample.dir.file("report.pdf");
  const ToolRun r = tool("post-report " + inQuotes(sample.zul) + " cvi --pdf " + inQuotes(pdf));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(printtest::pdfPages(pdf), 1);
  const auto [w, h] = printtest::pdfPageSize(pdf);
  EXPECT_NEAR(w, 595, 1);
  EXPECT_NEAR(h, 842, 1);
  // khung.cvi begins "Kết quả chuyển vị nút"; the text at 1 inch (72 pt) from
  // the left and the top, "Trang 1" ending 1 inch from the right edge.
  bool first = true;
  for (const auto &word : printtest::pdfWords(pdf)) {
    if (first) {
      EXPECT_EQ(word.text, "Kết");
      EXPECT_NEAR(word.xMin, 72, 1);
      EXPECT_NEAR(word.yMin, 72, 4);
      first = false;
    }
    if (word.text == "1" && word.yMin > 800) {
      EXPECT_NEAR(word.xMax, 595.3 - 72, 1);
    }
  }
  EXPECT_FALSE(first);
  EXPECT_NE(printtest::pdfPageTexts(pdf).at(0).find("Trang 1"), std::string::npos);

  // An output that cannot be written: reported, status 1.
  const ToolRun bad = tool("post-report " + inQuotes(sample.zul) + " cvi --pdf /no/such/folder/r.pdf");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err, "");
}
