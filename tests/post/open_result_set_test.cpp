// Opening a result set: the result files, their messages, the extents, and
// the opening as a whole (all or nothing, the recent-file list).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/profile_file.h"
#include "post/diagrams/force_diagrams.h"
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

// An envelope file of zeros for `elements` elements.
std::string zeroEnvelope(int elements) {
  std::string line;
  for (int j = 0; j < 27; ++j) line += " 0";
  std::string s;
  for (int i = 0; i < 2 * elements; ++i) s += line + "\r\n";
  return s;
}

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

// The one message of a damaged file shows the field as it was found; the
// other result files read as they are.
TEST(OpenResultSet, TheMessageOfADamagedFileShowsTheFieldAsFound) {
  struct Case {
    const char *ext;
    std::string bytes;
    std::string message; // % stands for the folder
  };
  const Case cases[] = {
      {".nl1",
       "    1     7.500    -1.000    -1.200    -7.500     1.000    -2.400\r\n"
       "    2     0.400    -7.500     7.500    -0.400    -7.500    -7.500\r\n"
       "    3     7.500     1.000     abc    -7.500    -1.000     2.400\r\n",
       "Sai kiểu dữ liệu: 'abc' không phải là số (tệp %/khung.nl1, dòng 3)"},
      {".nl2", "1.0 3.6 -0.5 -0.6 -3.6 0.5 -1.2\n",
       "Sai kiểu dữ liệu: '1.0' không phải là số nguyên (tệp %/khung.nl2, dòng 1)"},
      {".cv3", "1 0 0 0\n2 0.001 0 0\n3 0.001\n", "Dòng không đủ 4 số (tệp %/khung.cv3, dòng 3)"},
      {".bdb", "1 2 3\n4 x 6\n", "Sai kiểu dữ liệu: 'x' không phải là số (tệp %/khung.bdb, dòng 2)"},
      // A field of any length is cut in the message; a byte that shows
      // nothing appears as its code.
      {".cv1", "1 0 0 0\n2 0 " + std::string(45, '5') + "x 0\n",
       "Sai kiểu dữ liệu: '" + std::string(40, '5') + "…' không phải là số (tệp %/khung.cv1, dòng 2)"},
      {".nl1", "1\x7f 0 0 0 0 0 0\n",
       "Sai kiểu dữ liệu: '1(mã 127)' không phải là số nguyên (tệp %/khung.nl1, dòng 1)"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.ext);
    SampleCopy s;
    s.write(".bdb", sampleEnvelope());
    s.write(c.ext, c.bytes);
    Opened o(s.zul);
    ASSERT_TRUE(o.m);
    std::string expected = c.message + kKeptRecordsText;
    expected.replace(expected.find('%'), 1, s.dir.path());
    EXPECT_EQ(o.boxes.texts(), std::vector<std::string>{expected});
    if (!o.boxes.shown.empty()) {
      EXPECT_EQ(o.boxes.shown[0].button1, "Tiếp tục");
    }
    const std::string ext = c.ext;
    for (int k = 1; k <= 4; ++k)
      if (ext != ".nl" + std::to_string(k)) expectEndForces(*o.m, k, false);
    if (ext != ".cv3") {
      EXPECT_EQ(o.m->NodeTable[2].Dx[3], 0.001368);
    }
    if (ext != ".bdb") {
      EXPECT_EQ(o.m->ElementTable[1].Envelope1[0], 1100);
    }
  }
  // The first: elements 1 and 2 as in the file, element 3 zero.
  SampleCopy s;
  s.write(".bdb", sampleEnvelope());
  s.write(".nl1", cases[0].bytes);
  Opened o(s.zul);
  ASSERT_TRUE(o.m);
  EXPECT_EQ(o.m->EndForceTable[1].M2[1], -2.4);
  EXPECT_EQ(o.m->EndForceTable[2].N1[1], 0.4);
  EXPECT_EQ(o.m->EndForceTable[2].Element[1], 2);
  EXPECT_EQ(o.m->EndForceTable[3].Element[1], 0);
  EXPECT_EQ(o.m->EndForceTable[3].N1[1], 0);
}

namespace {

// Result files of a row of three elements (rowProject(3, 1)), every number
// telling its place: record r of a file holds 100 r + f in its field f.
// The records: end forces one line per element (6 fields), displacements one
// line per node (3 fields), station forces 27 per element laid out 9 to a
// line, envelopes one line of 27 per element and line (element 2's first
// line is record 3). A fault lies in the first record of element or node 2.
enum class Fault { None, Text, Cut, Missing };

struct ResultKind {
  const char *ext;
  int records;      // in the file
  int fields;       // per record
  int faultRecord;  // the first record of element or node 2
  int faultLine;    // its first line
  bool numbered;    // each record starts with its element or node number
  int perLine;      // numbers to a line (numbered files: one record a line)
};

const ResultKind kKinds[] = {
    {".nl1", 3, 6, 2, 2, true, 0},
    {".cv1", 4, 3, 2, 2, true, 0},
    {".vu1", 3, 27, 2, 4, false, 9},
    {".bdb", 6, 27, 3, 3, false, 27},
};

double fieldValue(int record, int field) { return 100.0 * record + field; }

// The file of `kind` with `fault` in its fault record: "abc" for the
// record's third value, or the file ending after its second value.
std::string resultFile(const ResultKind &kind, Fault fault) {
  std::ostringstream s;
  for (int r = 1; r <= kind.records; ++r) {
    if (kind.numbered) s << r;
    for (int f = 1; f <= kind.fields; ++f) {
      if (r == kind.faultRecord && fault == Fault::Cut && f == 3) return s.str() + "\r\n";
      if (r == kind.faultRecord && fault == Fault::Text && f == 3)
        s << " abc";
      else
        s << " " << fieldValue(r, f);
      if (!kind.numbered && f % kind.perLine == 0) s << "\r\n";
    }
    if (kind.numbered) s << "\r\n";
  }
  return s.str();
}

// The values a reading holds, record by record, in the order of the file.
std::vector<std::vector<double>> heldValues(const ResultKind &kind, const ResultModel &m,
                                            std::vector<double> stationForces) {
  stationForces.resize(static_cast<size_t>(27 * kind.records)); // none read: nothing held
  std::vector<std::vector<double>> out;
  const std::string ext = kind.ext;
  for (int r = 1; r <= kind.records; ++r) {
    std::vector<double> v;
    if (ext == ".nl1") {
      const EndForceRecord &e = m.EndForceTable[r];
      v = {static_cast<double>(e.Element[1]), e.N1[1], e.Q1[1], e.M1[1], e.N2[1], e.Q2[1], e.M2[1]};
    } else if (ext == ".cv1") {
      const NodeRecord &n = m.NodeTable[r];
      v = {n.Dx[1], n.Dy[1], n.Rotation[1]};
    } else if (ext == ".vu1") {
      v.assign(stationForces.begin() + 27 * (r - 1), stationForces.begin() + 27 * r);
    } else {
      const KieuThanh &e = m.ElementTable[(r + 1) / 2];
      const StationValues &line = r % 2 ? e.Envelope1 : e.Envelope2;
      v.assign(line.begin(), line.end());
    }
    out.push_back(v);
  }
  return out;
}

// What the reading must hold: every record before the fault as written, the
// rest zero (an end-force slot names its element only when it was read).
std::vector<std::vector<double>> keptValues(const ResultKind &kind, Fault fault) {
  std::vector<std::vector<double>> out;
  const int kept = fault == Fault::None      ? kind.records
                   : fault == Fault::Missing ? 0
                                             : kind.faultRecord - 1;
  for (int r = 1; r <= kind.records; ++r) {
    std::vector<double> v;
    if (std::string(kind.ext) == ".nl1") v.push_back(r <= kept ? r : 0);
    for (int f = 1; f <= kind.fields; ++f) v.push_back(r <= kept ? fieldValue(r, f) : 0);
    out.push_back(v);
  }
  return out;
}

} // namespace

// Every result file, whatever its fault, gives one message that names the
// file and the line and says what is kept: the records before the fault,
// zeros from the faulty record on. Never the "missing" text for a file that
// is there; a missing file gives that text and zeros.
TEST(ResultFiles, ADamagedFileIsSaidOnceAndKeepsTheRecordsBeforeTheFault) {
  const std::map<std::string, std::string> missingText = {
      {".nl1", kNl}, {".cv1", kCv}, {".bdb", kBdb}, {".vu1", "Không tìm thấy tệp tin %/p.vu1"}};
  for (const ResultKind &kind : kKinds)
    for (Fault fault : {Fault::None, Fault::Text, Fault::Cut, Fault::Missing}) {
      SCOPED_TRACE(std::string(kind.ext) + " fault " + std::to_string(static_cast<int>(fault)));
      zultest::TempDir dir;
      const std::string zul = dir.file("p.zul");
      zultest::writeAll(zul, posttest::rowProject(3, 1));
      for (const ResultKind &other : kKinds)
        zultest::writeAll(dir.file(std::string("p") + other.ext), resultFile(other, Fault::None));
      const std::string file = dir.file(std::string("p") + kind.ext);
      if (fault == Fault::Missing)
        std::filesystem::remove(file);
      else
        zultest::writeAll(file, resultFile(kind, fault));

      std::string expected;
      const std::string where = "(tệp " + file + ", dòng " + std::to_string(kind.faultLine) + ")";
      if (fault == Fault::Text)
        expected = "Sai kiểu dữ liệu: 'abc' không phải là số " + where + kKeptRecordsText;
      else if (fault == Fault::Cut && kind.numbered) // a line short of its record
        expected = "Dòng không đủ " + std::to_string(kind.fields + 1) + " số " + where +
                   kKeptRecordsText;
      else if (fault == Fault::Cut)
        expected = "Bản ghi không đủ số, tệp tin bị cắt cụt " + where + kKeptRecordsText;
      else if (fault == Fault::Missing) {
        expected = missingText.at(kind.ext);
        if (expected.find('%') != std::string::npos) expected.replace(expected.find('%'), 1, dir.path());
      }

      Opened o(zul);
      ASSERT_TRUE(o.m);
      // The station forces are read by the views, through the same reader.
      std::vector<double> stationForces;
      std::string vuMessage;
      const ResultFileRead vu =
          LoadStationForces(dir.file("p.vu1"), o.m->ElementCount, stationForces, vuMessage);
      std::vector<std::string> said = o.boxes.texts();
      if (vu != ResultFileRead::Read) said.push_back(vuMessage);
      EXPECT_EQ(said, expected.empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{expected});
      if (fault == Fault::Missing && std::string(kind.ext) == ".vu1") continue; // nothing to draw
      EXPECT_EQ(heldValues(kind, *o.m, stationForces), keptValues(kind, fault));
    }
}

TEST(OpenResultSet, PostOpenOfADamagedEndForceFileSaysItOnceAndListsWhatIsKept) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file("p.zul"), posttest::rowProject(3, 1));
  for (const ResultKind &kind : kKinds)
    zultest::writeAll(dir.file(std::string("p") + kind.ext),
                      resultFile(kind, kind.ext == std::string(".nl1") ? Fault::Text : Fault::None));
  const posttest::ToolRun r = posttest::runZultool("post-open '" + dir.file("p.zul") + "'");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "Sai kiểu dữ liệu: 'abc' không phải là số (tệp " + dir.file("p.nl1") +
                       ", dòng 2)" + kKeptRecordsText + "\n");
  EXPECT_EQ(r.err.find(kNl), std::string::npos);
  EXPECT_NE(r.out.find("\nendforce 1 1 101 102 103 104 105 106\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nendforce 1 2 0 0 0 0 0 0\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nendforce 1 3 0 0 0 0 0 0\n"), std::string::npos) << r.out;
}

TEST(OpenResultSet, RecordsInAnyOrderAndNodesByTheirNumbers) {
  zultest::TempDir dir;
  const std::string zul = dir.file("p.zul");
  zultest::writeAll(zul, "HE THONG\nDONVI=T,M\nNUT\n17 0 0\n5 0 3\n9 4 3\n17 4 0\n"
                         "PHAN TU\n1 17 5\n2 5 9\n3 9 17\nTAI TRONG 1\nTH TAI 1 X\nKET THUC\n");
  // Out of order, past the table, with text after a record and twice for
  // element 2.
  zultest::writeAll(dir.file("p.nl1"), "3 31 32 33 34 35 36\n0 9 9 9 9 9 9\n"
                                       "2 1 1 1 1 1 1 trailing text\n4 9 9 9 9 9 9\n"
                                       "1 11 12 13 14 15 16\n2 21 22 23 24 25 26\n");
  zultest::writeAll(dir.file("p.cv1"), "9 0.9 0.91 0.92\n17 0.17 0.171 0.172\n8 1 1 1\n");
  zultest::writeAll(dir.file("p.bdb"), zeroEnvelope(3));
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

// A file of one record a line (.nl<k>, .cv<k>): a line with fewer numbers
// than its record is a damaged record, said at its line; the records before
// it are kept and it never takes the missing numbers from the next line.
// Lines without a number and numbers after a record are passed over.
TEST(ResultFiles, ALineShortOfItsRecordIsADamagedRecord) {
  struct Case {
    const char *what;
    bool endForces;        // .nl (element index + 6) or .cv (node number + 3)
    std::string bytes;
    int faultLine;         // 0: read to the end
    std::vector<int> kept; // the elements or nodes (1..3) whose records are read
  };
  // Record i of an end-force file: i, then 10 i + 1 .. 10 i + 6; of a
  // displacement file: i, then 10 i + 1 .. 10 i + 3.
  const std::string nl1 = "1 11 12 13 14 15 16\n", nl3 = "3 31 32 33 34 35 36\n";
  const std::string cv1 = "1 11 12 13\n", cv3 = "3 31 32 33\n";
  const Case cases[] = {
      {"nl short by one", true, nl1 + "2 21 22 23 24 25\n" + nl3, 2, {1}},
      {"nl short by several", true, nl1 + "2 21 22\n" + nl3, 2, {1}},
      {"nl index alone", true, nl1 + "2\n" + nl3, 2, {1}},
      {"nl first line short, CR LF", true, "1 11 12 13 14 15\r\n2 21 22 23 24 25 26\r\n", 1, {}},
      {"nl short, lone CR", true, "1 11 12 13 14 15 16\r2 21 22 23 24\r3 31 32 33 34 35 36\r", 2, {1}},
      {"nl last line short, no line end", true, nl1 + nl3 + "2 21 22 23 24 25", 3, {1, 3}},
      {"nl short after empty lines", true, "\n" + nl1 + " \t\r\n\n2 21 22 23 24 25\n", 5, {1}},
      {"nl empty and blank lines", true, "\n" + nl1 + "  \n\r\n\t\n" + nl3 + "2 21 22 23 24 25 26\n\n", 0, {1, 2, 3}},
      {"nl extra numbers", true, "1 11 12 13 14 15 16 17 18\n2 21 22 23 24 25 26 2\n" + nl3, 0, {1, 2, 3}},
      {"cv short by one", false, cv1 + "2 21 22\n" + cv3, 2, {1}},
      {"cv short by several", false, cv1 + "2\n" + cv3, 2, {1}},
      {"cv last line short", false, cv1 + cv3 + "2 21 22", 3, {1, 3}},
      {"cv extra numbers", false, "1 11 12 13 14\n2 21 22 23 2 2 2\n" + cv3, 0, {1, 2, 3}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ResultModel m;
    m.ElementCount = m.NodeCount = 3;
    m.ElementTable.resize(3);
    m.NodeTable.resize(3);
    for (int i = 1; i <= 3; ++i) m.NodeTable[i].Number = i;
    SizeResultTables(m);
    const int fields = c.endForces ? 6 : 3;
    const ResultReadStatus status =
        c.endForces ? ReadEndForceFile(m, 1, c.bytes) : ReadDisplacementFile(m, 1, c.bytes);
    DisplacementShape shape;
    const ResultReadStatus shapeStatus =
        c.endForces ? ResultReadStatus() : ReadDisplacementShape(c.bytes, shape);
    if (c.faultLine == 0) {
      EXPECT_FALSE(status);
      EXPECT_FALSE(shapeStatus);
    } else {
      // Every row is checked: no assertion ends the table.
      EXPECT_TRUE(status);
      if (status) {
        EXPECT_EQ(status->What, ResultReadError::CutShort);
        EXPECT_EQ(status->Line, c.faultLine);
        EXPECT_EQ(ResultReadMessage(*status, "/d/p.x"),
                  "Dòng không đủ " + std::to_string(fields + 1) + " số (tệp /d/p.x, dòng " +
                      std::to_string(c.faultLine) + ")");
      }
      if (!c.endForces) {
        EXPECT_TRUE(shapeStatus);
        if (shapeStatus) {
          EXPECT_EQ(shapeStatus->Line, c.faultLine);
          EXPECT_EQ(shapeStatus->Needed, 4);
        }
      }
    }
    for (int i = 1; i <= 3; ++i) {
      const bool read = std::find(c.kept.begin(), c.kept.end(), i) != c.kept.end();
      std::vector<double> expected, got;
      for (int f = 1; f <= fields; ++f) expected.push_back(read ? 10 * i + f : 0);
      if (c.endForces) {
        const EndForceRecord &r = m.EndForceTable[i];
        EXPECT_EQ(r.Element[1], read ? i : 0) << "element " << i;
        got = {r.N1[1], r.Q1[1], r.M1[1], r.N2[1], r.Q2[1], r.M2[1]};
      } else {
        const NodeRecord &n = m.NodeTable[i];
        got = {n.Dx[1], n.Dy[1], n.Rotation[1]};
        EXPECT_EQ(shape.count(i), read ? 1u : 0u) << "node " << i;
        if (read) {
          EXPECT_EQ((std::vector<double>{shape[i].Dx, shape[i].Dy}),
                    (std::vector<double>{10.0 * i + 1, 10.0 * i + 2}));
        }
      }
      EXPECT_EQ(got, expected) << (c.endForces ? "element " : "node ") << i;
    }
  }
}

TEST(ResultFiles, EnvelopeAndStationFilesInAnyLayoutAndCutShort) {
  ResultModel m;
  m.ElementCount = 2;
  m.ElementTable.resize(2);
  // Element 1's first line is split over two lines and the rest of the line
  // after its 27 numbers is passed over; its second line and element 2 are
  // missing: the file is cut short where its last number stands.
  std::string first;
  for (int j = 1; j <= 27; ++j) first += std::to_string(j) + (j == 10 ? "\n" : " ");
  const ResultReadStatus cut = ReadEnvelopeFile(m, first + "rest of the line 1 2 3\n");
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->What, ResultReadError::CutShort);
  EXPECT_EQ(cut->Line, 2);
  for (int j = 0; j < 27; ++j) {
    EXPECT_EQ(m.ElementTable[1].Envelope1[j], j + 1);
    EXPECT_EQ(m.ElementTable[1].Envelope2[j], 0);
    EXPECT_EQ(m.ElementTable[2].Envelope1[j], 0);
  }
  std::string whole = first + "rest of the line 1 2 3\n";
  for (int l = 0; l < 3; ++l) whole += first + "\n";
  EXPECT_FALSE(ReadEnvelopeFile(m, whole));
  EXPECT_EQ(m.ElementTable[2].Envelope2[26], 27);

  // Station forces: 27 per element in any layout.
  std::string numbers = "1\n2\t3\r\n\r\n4 5";
  for (int k = 6; k <= 54; ++k) numbers += " " + std::to_string(k);
  std::vector<double> v;
  EXPECT_FALSE(ReadStationForceFile(numbers, 2, v));
  ASSERT_EQ(v.size(), 54u);
  for (size_t k = 0; k < v.size(); ++k) EXPECT_EQ(v[k], double(k + 1)) << k;
  // Cut inside element 2: element 1 kept, element 2 zero.
  const ResultReadStatus short54 = ReadStationForceFile(numbers.substr(0, numbers.size() - 3), 2, v);
  ASSERT_TRUE(short54);
  EXPECT_EQ(short54->What, ResultReadError::CutShort);
  EXPECT_EQ(short54->Line, 4);
  for (size_t k = 0; k < v.size(); ++k) EXPECT_EQ(v[k], k < 27 ? double(k + 1) : 0.0) << k;
  // A text in element 2: the same.
  std::string bad27;
  for (int k = 1; k <= 27; ++k) bad27 += std::to_string(k) + " ";
  auto bad = ReadStationForceFile(bad27 + "1 2\n3 4,5 6\n", 2, v);
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->Line, 2);
  EXPECT_EQ(bad->Token, "4,5");
  for (size_t k = 0; k < v.size(); ++k) EXPECT_EQ(v[k], k < 27 ? double(k + 1) : 0.0) << k;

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
  zultest::writeAll(dir.file("khung.bdb"), zeroEnvelope(1));
  Opened o(dir.file("khung.zul"));
  ASSERT_TRUE(o.m);
  EXPECT_EQ(o.boxes.texts(),
            (std::vector<std::string>{
                "Có ký tự lạ: x (tệp " + dir.file("Khung.ZUL") + ", dòng 5)",
                "Sai kiểu dữ liệu: 'abc' không phải là số (tệp " + dir.file("KHUNG.NL1") +
                    ", dòng 2)" + kKeptRecordsText}));
}

TEST(OpenResultSet, ExtentsAndBaseNames) {
  zultest::TempDir dir;
  // A continuous beam: nothing rises, so the height is 0.
  const std::string beam = dir.file("dam"); // no '.': the whole name is the base
  zultest::writeAll(beam, posttest::rowProject(3, 1));
  zultest::writeAll(beam + ".nl1", "1 1 2 3 4 5 6\n");
  zultest::writeAll(beam + ".cv1", "");
  zultest::writeAll(beam + ".bdb", zeroEnvelope(3));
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

// The settings file is written when the recent-file list changes, and only
// then: opening the project that is on top already leaves the file as it is
// (its time of writing stays where the test set it).
TEST(OpenResultSet, RecentListWrittenOnlyWhenItChanges) {
  zultest::TempDir config;
  const std::string ini = config.file("DUZURE.INI");
  SampleCopy s;
  const std::string other = s.dir.file("p1.zul");
  zultest::writeAll(other, posttest::rowProject(1, 0));
  zul::ScriptedBoxes boxes;
  ResultModel m;
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  struct Step {
    std::string name;
    bool written;
    std::vector<std::string> list;
  };
  const Step steps[] = {
      {s.zul, true, {s.zul}},        {s.zul, false, {s.zul}},
      {other, true, {other, s.zul}}, {other, false, {other, s.zul}},
      {s.zul, true, {s.zul, other}}, {s.zul, false, {s.zul, other}},
  };
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    if (std::filesystem::exists(ini)) std::filesystem::last_write_time(ini, past);
    std::vector<std::string> list{"stale"};
    ASSERT_TRUE(OpenResultSet(m, step.name, ini, &list));
    EXPECT_EQ(std::filesystem::last_write_time(ini) != past, step.written);
    EXPECT_EQ(list, step.list);
    EXPECT_EQ(ReadRecentList(zul::ProfileFile::open(ini)), step.list);
  }
}

namespace {

std::string gSampleZul;

} // namespace

// ZULPre saves the project while the viewer opens it: held between the data
// file and the result files while a whole save runs (node 2 moved up), the
// opening reads again and shows the new project. A result file missing at
// both readings is said once.
TEST(OpenResultSet, AWholeSaveWhileTheSetIsReadIsReadAgain) {
  for (const bool envelopeMissing : {false, true}) [&] {
    SCOPED_TRACE(envelopeMissing ? "the envelope file missing" : "every result file there");
    SampleCopy s;
    if (!envelopeMissing) s.write(".bdb", sampleEnvelope());
    ASSERT_EQ(std::filesystem::exists(s.file(".bdb")), !envelopeMissing);
    gSampleZul = s.zul;
    static int saves;
    saves = 0;
    // The save stands for a program that takes no lock (as an earlier version
    // of the suite): a save that takes the set's lock waits for the reading
    // to end, so that only such a one comes between the files.
    const auto keptLock = zul::detail::lockFile;
    zul::detail::lockFile = [](int, int) { return 0; };
    zul::setSetReadingStepHook([](const std::string &path) {
      if (path != gSampleZul || saves++ != 0) return;
      std::string zul = zultest::readAll(gSampleZul);
      const size_t at = zul.find("\r\n2 0 3.6\r\n");
      ASSERT_NE(at, std::string::npos);
      zul.replace(at, 11, "\r\n2 0 4.2\r\n");
      const std::string mct = zul::baseName(gSampleZul) + ".mct";
      zul::FileSetWriter set;
      EXPECT_TRUE(set.open({gSampleZul, mct}) && set.append(0, zul) &&
                  set.append(1, zultest::readAll(mct)) && set.commit());
    });
    Opened o(s.zul);
    zul::setSetReadingStepHook(nullptr);
    zul::detail::lockFile = keptLock;
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(o.boxes.texts(),
              envelopeMissing ? std::vector<std::string>{kBdb} : std::vector<std::string>{});
    ASSERT_TRUE(o.m);
    EXPECT_EQ(o.m->NodeTable[2].Y, 4.2);
    EXPECT_EQ(o.m->ElementTable[1].Envelope1[0], envelopeMissing ? 0 : envelopeValue(1, 1, 0));
  }();
}

// A Zultohop run cut short (killed after its first three tables were put in
// place, before the envelope file) after the viewer first opened the
// project: the next opening in the same process (a refresh) finishes it,
// says so, and shows the new envelopes.
TEST(OpenResultSet, AnOpeningFinishesTablesCutShortSinceTheFirst) {
  SampleCopy s;
  s.write(".bdb", zeroEnvelope(3));
  {
    Opened first(s.zul);
    ASSERT_TRUE(first.m);
    EXPECT_EQ(first.m->ElementTable[1].Envelope1[0], 0);
  }
  const std::vector<std::string> tables = {s.file(".th"), s.file(".th1"), s.file(".tt"), s.file(".bdb")};
  const pid_t child = ::fork();
  if (child == 0) {
    zul::setCommitStepHook([](size_t step) {
      if (step == 3) ::raise(SIGKILL);
    });
    zul::FileSetWriter set;
    if (set.open(tables) && set.append(0, "th\r\n") && set.append(1, "th1\r\n") &&
        set.append(2, "tt\r\n") && set.append(3, sampleEnvelope()))
      set.commit();
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(zultest::readAll(s.file(".bdb")), zeroEnvelope(3));
  Opened again(s.zul);
  ASSERT_TRUE(again.m);
  EXPECT_EQ(again.m->ElementTable[1].Envelope1[0], envelopeValue(1, 1, 0));
  std::string names;
  for (const std::string &t : tables) names += (names.empty() ? "" : ", ") + t;
  EXPECT_EQ(again.boxes.texts(),
            std::vector<std::string>{"Lần ghi trước của các tệp " + names +
                                     " đã bị ngắt giữa chừng (chương trình bị dừng hay mất điện); "
                                     "nay đã ghi nốt: các tệp đều là bản của lần ghi ấy."});
  EXPECT_EQ(zultest::hiddenEntries(s.dir.path()), std::vector<std::string>{});
}
