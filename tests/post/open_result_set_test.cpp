// Opening a result set: the result files, their messages, the extents, and
// the opening as a whole (all or nothing, the recent-file list).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/profile_file.h"
#include "post/open_result_set.h"
#include "post/result_files.h"
#include "post_fixture.h"

using namespace zulpost;
using posttest::SampleCopy;

namespace {

const std::string kNl = kNoEndForceFileText;
const std::string kCv = kNoDisplacementFileText;
const std::string kBdb = kNoEnvelopeFileText;

// An envelope file for the sample's three elements: element i, line l,
// value j (0..26) is 1000 i + 100 l + j.
std::string sampleEnvelope() {
  std::ostringstream s;
  for (int i = 1; i <= 3; ++i)
    for (int l = 1; l <= 2; ++l) {
      for (int j = 0; j < 27; ++j) s << " " << 1000 * i + 100 * l + j;
      s << "\r\n";
    }
  return s.str();
}

double envelopeValue(int i, int l, int j) { return 1000 * i + 100 * l + j; }

struct Opened {
  zul::ScriptedBoxes boxes;
  std::optional<ResultModel> m;
  explicit Opened(const std::string &file, const ViewerSettings &s = {})
      : m(ReadResultSet(file, s)) {}
};

// The end forces of the sample's case k, element i, as khung.nl<k> gives them.
const double kEndForces[4][3][6] = {
    {{7.5, 1.305, 1.563, -7.5, -1.305, 3.135},
     {1.305, -7.5, -3.135, -1.305, -7.5, 3.135},
     {7.5, -1.305, -1.563, -7.5, 1.305, -3.135}},
    {{3.6, 0.626, 0.75, -3.6, -0.626, 1.505},
     {0.626, -3.6, -1.505, -0.626, -3.6, 1.505},
     {3.6, -0.626, -0.75, -3.6, 0.626, -1.505}},
    {{-0.226, -0.401, -0.763, 0.226, 0.401, -0.68},
     {0.399, 0.226, 0.68, -0.399, -0.226, 0.677},
     {0.226, -0.399, -0.759, -0.226, 0.399, -0.677}},
    {{0.226, 0.399, 0.759, -0.226, -0.399, 0.677},
     {0.399, -0.226, -0.677, -0.399, 0.226, -0.68},
     {-0.226, 0.401, 0.763, 0.226, -0.401, 0.68}}};

void expectEndForces(const ResultModel &m, int k, bool zero) {
  for (int i = 1; i <= 3; ++i) {
    const EndForceRecord &r = m.EndForceTable[i];
    const double *f = kEndForces[k - 1][i - 1];
    EXPECT_EQ(r.Element[k], zero ? 0 : i) << "case " << k << " element " << i;
    const double got[6] = {r.N1[k], r.Q1[k], r.M1[k], r.N2[k], r.Q2[k], r.M2[k]};
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(got[c], zero ? 0 : f[c]) << "case " << k << " element " << i << " value " << c;
  }
}

} // namespace

TEST(OpenResultSet, MissingResultFilesGiveTheirMessagesOnceEachInOrder) {
  struct Case {
    std::vector<std::string> removed;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {{}, {}},
      {{".nl2"}, {kNl}},
      {{".cv1", ".cv2", ".cv3", ".cv4"}, {kCv, kCv, kCv, kCv}},
      {{".bdb"}, {kBdb}},
      {{".bdb", ".cv3", ".nl4", ".nl1"}, {kNl, kNl, kCv, kBdb}},
  };
  for (const auto &c : cases) {
    SampleCopy s;
    s.write(".bdb", sampleEnvelope());
    std::string trace;
    for (const auto &ext : c.removed) {
      s.remove(ext);
      trace += ext + " ";
    }
    SCOPED_TRACE("removed: " + trace);
    Opened o(s.zul);
    ASSERT_TRUE(o.m);
    EXPECT_EQ(o.boxes.texts(), c.messages);
    for (const auto &b : o.boxes.shown) EXPECT_EQ(b.button1, "Tiếp tục");
    auto removed = [&](const std::string &ext) {
      return std::find(c.removed.begin(), c.removed.end(), ext) != c.removed.end();
    };
    for (int k = 1; k <= 4; ++k) expectEndForces(*o.m, k, removed(".nl" + std::to_string(k)));
    // Node 2's sway in the wind cases comes from khung.cv3 and khung.cv4.
    EXPECT_EQ(o.m->NodeTable[2].Dx[3], removed(".cv3") ? 0 : 0.001368);
    EXPECT_EQ(o.m->NodeTable[3].Rotation[4], removed(".cv4") ? 0 : -0.000112);
    EXPECT_EQ(o.m->NodeTable[2].Dy[1], removed(".cv1") ? 0 : -0.000152);
    for (int i = 1; i <= 3; ++i)
      for (int j = 0; j < 27; ++j) {
        EXPECT_EQ(o.m->ElementTable[i].Envelope1[j], removed(".bdb") ? 0 : envelopeValue(i, 1, j));
        EXPECT_EQ(o.m->ElementTable[i].Envelope2[j], removed(".bdb") ? 0 : envelopeValue(i, 2, j));
      }
  }
}

TEST(OpenResultSet, ARecordThatCannotBeReadIsReportedOnceAndItsFileReadsAsMissing) {
  struct Case {
    const char *ext;
    std::string bytes;
    std::vector<std::string> messages; // the first names the file
  };
  const Case cases[] = {
      {".nl1",
       "    1     7.500    -1.000    -1.200    -7.500     1.000    -2.400\r\n"
       "    2     0.400    -7.500     7.500    -0.400    -7.500    -7.500\r\n"
       "    3     7.500     1.000     abc    -7.500    -1.000     2.400\r\n",
       {"Sai kiểu dữ liệu: 'abc' không phải là số (tệp %/khung.nl1, dòng 3)", kNl}},
      {".nl2", "1.0 3.6 -0.5 -0.6 -3.6 0.5 -1.2\n",
       {"Sai kiểu dữ liệu: '1.0' không phải là số nguyên (tệp %/khung.nl2, dòng 1)", kNl}},
      {".cv3", "1 0 0 0\n2 0.001 0 0\n3 0.001\n",
       {"Bản ghi không đủ số, tệp tin bị cắt cụt (tệp %/khung.cv3, dòng 3)", kCv}},
      {".bdb", "1 2 3\n4 x 6\n",
       {"Sai kiểu dữ liệu: 'x' không phải là số (tệp %/khung.bdb, dòng 2)", kBdb}},
      // A field of any length is cut in the message; a byte that shows
      // nothing appears as its code.
      {".cv1", "1 0 0 0\n2 0 " + std::string(45, '5') + "x 0\n",
       {"Sai kiểu dữ liệu: '" + std::string(40, '5') + "…' không phải là số (tệp %/khung.cv1, dòng 2)",
        kCv}},
      {".nl1", "1\x7f 0 0 0 0 0 0\n",
       {"Sai kiểu dữ liệu: '1(mã 127)' không phải là số nguyên (tệp %/khung.nl1, dòng 1)", kNl}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ext);
    SampleCopy s;
    s.write(".bdb", sampleEnvelope());
    s.write(c.ext, c.bytes);
    Opened o(s.zul);
    ASSERT_TRUE(o.m);
    std::vector<std::string> expected = c.messages;
    expected[0].replace(expected[0].find('%'), 1, s.dir.path());
    EXPECT_EQ(o.boxes.texts(), expected);
    const std::string ext = c.ext;
    for (int k = 1; k <= 4; ++k) expectEndForces(*o.m, k, ext == ".nl" + std::to_string(k));
    EXPECT_EQ(o.m->NodeTable[2].Dx[3], ext == ".cv3" ? 0 : 0.001368);
    EXPECT_EQ(o.m->ElementTable[1].Envelope1[0], ext == ".bdb" ? 0 : 1100);
  }
}

TEST(OpenResultSet, RecordsInAnyOrderAndNodesByTheirNumbers) {
  zultest::TempDir dir;
  const std::string zul = dir.file("p.zul");
  zultest::writeAll(zul, "HE THONG\nDONVI=T,M\nNUT\n17 0 0\n5 0 3\n9 4 3\n17 4 0\n"
                         "PHAN TU\n1 17 5\n2 5 9\n3 9 17\nTAI TRONG 1\nTH TAI 1 X\nKET THUC\n");
  // Out of order, across lines, past the table and twice for element 2.
  zultest::writeAll(dir.file("p.nl1"), "3 31 32 33 34 35 36\n0 9 9 9 9 9 9\n"
                                       "2 1 1 1\n 1 1 1 trailing text\n4 9 9 9 9 9 9\n"
                                       "1 11 12 13 14 15 16\n2 21 22 23 24 25 26\n");
  zultest::writeAll(dir.file("p.cv1"), "9 0.9 0.91 0.92\n17 0.17 0.171 0.172\n8 1 1 1\n");
  zultest::writeAll(dir.file("p.bdb"), "");
  Opened o(zul);
  ASSERT_TRUE(o.m);
  EXPECT_EQ(o.boxes.texts(), std::vector<std::string>{});
  const ResultModel &m = *o.m;
  for (int i = 1; i <= 3; ++i) {
    const EndForceRecord &r = m.EndForceTable[i];
    EXPECT_EQ(r.Element[1], i);
    EXPECT_EQ(r.N1[1], 10 * i + 1);
    EXPECT_EQ(r.M2[1], 10 * i + 6);
  }
  // Both nodes numbered 17 (slots 1 and 4) get the record of 17.
  for (int n : {1, 4}) {
    EXPECT_EQ(m.NodeTable[n].Dx[1], 0.17);
    EXPECT_EQ(m.NodeTable[n].Rotation[1], 0.172);
  }
  EXPECT_EQ(m.NodeTable[3].Dy[1], 0.91);
  EXPECT_EQ(m.NodeTable[2].Dx[1], 0);

  // The same records reversed fill the same slots.
  zultest::writeAll(dir.file("p.nl1"), "2 21 22 23 24 25 26\n1 11 12 13 14 15 16\n"
                                       "3 31 32 33 34 35 36\n");
  Opened reversed(zul);
  ASSERT_TRUE(reversed.m);
  EXPECT_EQ(posttest::dump(*reversed.m), posttest::dump(m));
}

TEST(ResultFiles, EnvelopeAndStationFilesMissingValuesAtTheEndReadAsZero) {
  ResultModel m;
  m.ElementCount = 2;
  m.ElementTable.resize(2);
  // Element 1's first line is split over two lines; its second line and
  // element 2 are missing.
  std::string first;
  for (int j = 1; j <= 27; ++j) first += std::to_string(j) + (j == 10 ? "\n" : " ");
  EXPECT_FALSE(ReadEnvelopeFile(m, first + "rest of the line 1 2 3\n"));
  for (int j = 0; j < 27; ++j) {
    EXPECT_EQ(m.ElementTable[1].Envelope1[j], j + 1);
    EXPECT_EQ(m.ElementTable[1].Envelope2[j], 0);
    EXPECT_EQ(m.ElementTable[2].Envelope1[j], 0);
  }

  // Station forces: 27 per element in any layout, the rest 0.
  std::vector<double> v;
  EXPECT_FALSE(ReadStationForceFile("1\n2\t3\r\n\r\n4 5", 2, v));
  ASSERT_EQ(v.size(), 54u);
  for (size_t k = 0; k < v.size(); ++k) EXPECT_EQ(v[k], k < 5 ? double(k + 1) : 0.0) << k;
  auto bad = ReadStationForceFile("1 2\n3 4,5 6\n", 1, v);
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->Line, 2);
  EXPECT_EQ(bad->Token, "4,5");
  EXPECT_EQ(v[2], 3);
  EXPECT_EQ(v[3], 0);

  // The sample's station forces are the member forces of khung.vux.
  const std::string vux = zultest::readAll(zultest::sourceDir() + "/examples/khung.vux");
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_FALSE(ReadStationForceFile(
        zultest::readAll(zultest::sourceDir() + "/examples/khung.vu" + std::to_string(k)), 3, v));
    std::vector<double> expected;
    std::istringstream lines(vux);
    std::string line;
    int member = 0, row = 0;
    while (std::getline(lines, line)) {
      if (line.rfind("# ", 0) == 0) {
        ++member;
        row = 0;
      } else if (member > 0 && ++row == k && row <= 4) {
        auto n = posttest::numbersOf(line);
        expected.insert(expected.end(), n.begin(), n.end());
      }
    }
    EXPECT_EQ(v, expected);
  }
}

TEST(OpenResultSet, MessagesNameTheFilesFoundInOtherCapitals) {
  // Projects come from Windows: the project and a result file are found
  // under other capitals, and a line that cannot be read is reported in the
  // file that is there to be mended.
  zultest::TempDir dir;
  zultest::writeAll(dir.file("Khung.ZUL"), "HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 x 0\n"
                                           "PHAN TU\n1 1 2\nTAI TRONG 1\nTH TAI 1 X\n");
  zultest::writeAll(dir.file("KHUNG.NL1"), "1 1 2 3 4 5 6\n1 7 abc 9 10 11 12\n");
  zultest::writeAll(dir.file("khung.cv1"), "");
  zultest::writeAll(dir.file("khung.bdb"), "");
  Opened o(dir.file("khung.zul"));
  ASSERT_TRUE(o.m);
  EXPECT_EQ(o.boxes.texts(),
            (std::vector<std::string>{
                "Có ký tự lạ: x (tệp " + dir.file("Khung.ZUL") + ", dòng 5)",
                "Sai kiểu dữ liệu: 'abc' không phải là số (tệp " + dir.file("KHUNG.NL1") +
                    ", dòng 2)",
                kNl}));
}

TEST(OpenResultSet, ExtentsAndBaseNames) {
  zultest::TempDir dir;
  // A continuous beam: nothing rises, so the height is 0.
  const std::string beam = dir.file("dam"); // no '.': the whole name is the base
  zultest::writeAll(beam, posttest::rowProject(3, 1));
  zultest::writeAll(beam + ".nl1", "1 1 2 3 4 5 6\n");
  zultest::writeAll(beam + ".cv1", "");
  zultest::writeAll(beam + ".bdb", "");
  Opened b(beam);
  ASSERT_TRUE(b.m);
  EXPECT_TRUE(b.boxes.shown.empty());
  EXPECT_EQ(b.m->BaseName, beam);
  EXPECT_EQ(b.m->EndForceTable[1].M2[1], 6);
  EXPECT_EQ(b.m->MaxElementLength, 1);
  EXPECT_EQ(b.m->AxisArrowLength, 4);
  EXPECT_EQ(b.m->ReferenceLength, 20);
  EXPECT_EQ(b.m->ModelMaxX, 3);
  EXPECT_EQ(b.m->ModelMaxY, 0);

  // The sample: the beam is the longest (6), the columns rise to 3.6.
  SampleCopy s;
  Opened o(s.zul);
  ASSERT_TRUE(o.m);
  EXPECT_EQ(o.m->BaseName, s.dir.file("khung"));
  EXPECT_EQ(o.m->MaxElementLength, 6);
  EXPECT_EQ(o.m->AxisArrowLength, 24);
  EXPECT_EQ(o.m->ReferenceLength, 120);
  EXPECT_EQ(o.m->ModelMaxX, 6);
  EXPECT_EQ(o.m->ModelMaxY, 3.6);
  // An inclined element from (3, 4) down to (0, 0): length 5, the larger x and y.
  zultest::writeAll(dir.file("xien.zul"), "HE THONG\nDONVI=T,M\nNUT\n1 3 4\n2 0 0\n"
                                          "PHAN TU\n1 1 2\nTAI TRONG 0\n");
  Opened x(dir.file("xien.zul"));
  ASSERT_TRUE(x.m);
  EXPECT_EQ(x.m->MaxElementLength, 5);
  EXPECT_EQ(x.m->ReferenceLength, 100);
  EXPECT_EQ(x.m->ModelMaxX, 3);
  EXPECT_EQ(x.m->ModelMaxY, 4);
  // Result files named in other capitals (projects come from Windows).
  std::filesystem::rename(s.file(".nl1"), s.dir.file("KHUNG.NL1"));
  Opened upper(s.zul);
  EXPECT_EQ(upper.boxes.texts(), std::vector<std::string>{kBdb});
  expectEndForces(*upper.m, 1, false);
}

TEST(OpenResultSet, AllOrNothingAndTheRecentFileList) {
  zultest::TempDir config;
  const std::string ini = config.file("zul/DUZURE.INI");
  std::filesystem::create_directories(config.file("zul"));
  zultest::writeAll(ini, "[Cau hinh]\r\nGTBD=0\r\nTruc dia phuong=1\r\n[Heso]\r\nNetkhung=6\r\n");
  SampleCopy s;
  s.write(".bdb", sampleEnvelope());
  zul::ScriptedBoxes boxes;
  ResultModel m;
  ASSERT_TRUE(OpenResultSet(m, s.zul, ini));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(m.ShowDiagramValues);
  EXPECT_TRUE(m.ShowLocalAxes);
  EXPECT_EQ(m.FrameLineWidth, 6);
  EXPECT_EQ(m.DiagramLineWidth, 2);
  EXPECT_EQ(m.CurrentFileName, s.zul);
  EXPECT_EQ(m.DrawScale, 20);
  EXPECT_EQ(m.StationBuffer.size(), 81u);
  EXPECT_EQ(LoadCaseChooserItems(m), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(UnitsLabelText(m), "Đơn vị tính: T,M");
  EXPECT_EQ(DataFileStatusText(s.zul), " Số liệu: " + s.zul);
  const std::string opened = posttest::dump(m);
  const std::string settings = zultest::readAll(ini);
  EXPECT_EQ(settings, "[Cau hinh]\r\nGTBD=0\r\nTruc dia phuong=1\r\n[Heso]\r\nNetkhung=6\r\n"
                      "[MRU]\r\nFILE1=" + s.zul + "\r\n");

  // What the views filled is stale after the next opening.
  m.SteelAreaTable[2].Area[3] = 4.5;
  m.SteelAreaTable[2].Kind = 1;
  m.DesignCheckTable[3].ColumnArea[2] = 1;
  m.SlotOrderFlags[1] = 1;
  m.MaxAxialForce = m.MaxShearForce = m.MaxMoment = 3;
  m.EnvelopeMaxElement = {1, 2, 3};
  m.MaxColumnSteelElement = m.MaxBeamSteelElement = 2;
  m.DimensionCount = 1;
  m.ViewMode = ViewMoment;
  m.MouseMode = MouseDetail;
  m.DrawScale = 55;
  ASSERT_TRUE(OpenResultSet(m, s.zul, ini));
  EXPECT_EQ(posttest::dump(m), opened); // the loads are not counted twice
  EXPECT_EQ(m.SteelAreaTable[2].Area[3], 0);
  EXPECT_EQ(m.SteelAreaTable[2].Kind, 0);
  EXPECT_EQ(m.DesignCheckTable[3].ColumnArea[2], 0);
  EXPECT_EQ(m.SlotOrderFlags[1], 0);
  EXPECT_EQ(m.MaxAxialForce + m.MaxShearForce + m.MaxMoment, 0);
  EXPECT_EQ(m.EnvelopeMaxElement, (std::array<int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(m.MaxColumnSteelElement + m.MaxBeamSteelElement + m.DimensionCount, 0);
  EXPECT_EQ(m.ViewMode, ViewNothing);
  EXPECT_EQ(m.MouseMode, MouseNothing);
  EXPECT_EQ(m.DrawScale, 20);

  // A missing project and a refused one leave the model and the list as they were.
  const std::string missing = s.dir.file("khong co.zul");
  const std::string big = s.dir.file("lon.zul");
  zultest::writeAll(big, posttest::rowProject(401, 1));
  for (const std::string &name : {missing, big}) {
    SCOPED_TRACE(name);
    boxes.clear();
    EXPECT_FALSE(OpenResultSet(m, name, ini));
    ASSERT_EQ(boxes.shown.size(), 1u);
    if (name == missing) {
      EXPECT_EQ(boxes.shown[0].text, "Không tìm thấy tệp tin " + missing);
    }
    EXPECT_EQ(posttest::dump(m), opened);
    EXPECT_EQ(m.CurrentFileName, s.zul);
    EXPECT_EQ(zultest::readAll(ini), settings);
  }

  // Five more projects: the list keeps four, newest first; reopening one moves it up.
  std::vector<std::string> names;
  for (int i = 1; i <= 5; ++i) {
    names.push_back(s.dir.file("p" + std::to_string(i) + ".zul"));
    zultest::writeAll(names.back(), posttest::rowProject(1, 0));
    ASSERT_TRUE(OpenResultSet(m, names.back(), ini));
  }
  ASSERT_TRUE(OpenResultSet(m, names[2], ini));
  const auto p = zul::ProfileFile::open(ini);
  EXPECT_EQ(ReadRecentList(p), (std::vector<std::string>{names[2], names[4], names[3], names[1]}));
  EXPECT_EQ(m.ElementCount, 1);
  EXPECT_EQ(m.ModelMaxX, 1);
  EXPECT_EQ(m.ModelMaxY, 0);

  // A relative name goes into the list as its full path.
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(s.dir.path());
  const bool ok = OpenResultSet(m, "p1.zul", ini);
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ReadRecentList(zul::ProfileFile::open(ini)).front(), names[0]);
  EXPECT_EQ(m.BaseName, "p1");

  // Refresh opens the current name again and takes up what changed on disk.
  ASSERT_TRUE(OpenResultSet(m, s.zul, ini));
  s.write(".nl1", "1 9 9 9 9 9 9\n");
  ASSERT_TRUE(OpenResultSet(m, m.CurrentFileName, ini));
  EXPECT_EQ(m.CurrentFileName, s.zul);
  EXPECT_EQ(m.EndForceTable[1].N1[1], 9);
  EXPECT_EQ(m.EndForceTable[2].Element[1], 0);
  EXPECT_EQ(m.EndForceTable[2].N1[2], 0.626);
}
