// The viewer's reader of the project data file, on texts in memory.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/messages.h"
#include "post/project_reader.h"
#include "post_fixture.h"

using namespace zulpost;

namespace {

// Reads a text on construction. m and boxes are declared before outcome, so both exist when the
// read runs in outcome's initializer, and the tests then look in boxes for the messages shown.
struct Read {
  ResultModel m;
  zul::ScriptedBoxes boxes;
  ProjectReadOutcome outcome;
  // "/du an/proj.zul", space included, is the path that every expected message cites.
  explicit Read(const std::string &text) : outcome(ReadInputFile(m, text, "/du an/proj.zul")) {}
};

// The portal of the sample with its blocks, `sections` standing for its
// TIET DIEN lines and `after` for what follows the loads.
std::string portal(const std::string &sections, const std::string &after = "KET THUC\r\n") {
  // A 600 by 360 portal: four nodes, two columns and a beam (element 3 runs from node 4 up to node
  // 3), supports at nodes 1 and 4, a span load and a point load on element 2 in case 1, and a
  // horizontal load on node 3 in case 2.
  return "C Khung mau\r\n"
         "HE THONG\r\n"
         "DONVI=KN,CM PHANTICH=TH\r\n"
         "\r\n"
         "NUT\r\n"
         "1 0 0\r\n"
         "2 0 360\r\n"
         "3 600 360\r\n"
         "4 600 0\r\n"
         "PHAN TU\r\n"
         "1 1 2\r\n"
         "2 2 3\r\n"
         "3 4 3\r\n"
         "TIET DIEN\r\n" +
         sections +
         "DK BIEN\r\n"
         "1,4 BIEN=111\r\n"
         "TAI TRONG 2\r\n"
         "TH TAI 1 TINH TAI\r\n"
         "TAITHANH\r\n"
         "2 KIEU=PHANBODP 0,600,2.5,2.5\r\n"
         "2 KIEU=TAPTRUNGDP 300,0,-5,0\r\n"
         "TH TAI 2 GIO\r\n"
         "TAINUT\r\n"
         "3 GT=-0.8,0,0\r\n" +
         after;
}

} // namespace

TEST(ProjectReader, ReadsThePortalsBlocks) {
  Read r(portal("1,3 TD=CN 22,30\r\n2 TD=I 20,40,1,1.5,0.8,0.6\r\n"));
  ASSERT_EQ(r.outcome, ProjectReadOutcome::Read);
  EXPECT_TRUE(r.boxes.shown.empty());
  // "supports 2" counts the two nodes named on the single DK BIEN line. The element loads show
  // kinds 1 and 2 with a zero fifth value, and no end lines appear because the read leaves
  // EndForceTable too short.
  EXPECT_EQ(posttest::dump(r.m),
            "units KN,CM nodes 4 elements 3 cases 2 supports 2\n"
            "node 1 1 0 0 111\n"
            "  case 1 load 0 0 0 d 0 0 0\n"
            "  case 2 load 0 0 0 d 0 0 0\n"
            "node 2 2 0 360 0\n"
            "  case 1 load 0 0 0 d 0 0 0\n"
            "  case 2 load 0 0 0 d 0 0 0\n"
            "node 3 3 600 360 0\n"
            "  case 1 load 0 0 0 d 0 0 0\n"
            "  case 2 load -0.8 0 0 d 0 0 0\n"
            "node 4 4 600 0 111\n"
            "  case 1 load 0 0 0 d 0 0 0\n"
            "  case 2 load 0 0 0 d 0 0 0\n"
            "element 1 1 1 2 0 0 0 360 section 1 22 30 0 0 0 0 ''\n"
            "  envelope 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0 0"
            " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
            "element 2 2 2 3 0 360 600 360 section 5 20 40 1 1.5 0.8 0.6 ''\n"
            "  case 1 load 1 0 600 2.5 2.5 0\n"
            "  case 1 load 2 300 0 -5 0 0\n"
            "  envelope 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0 0"
            " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
            "element 3 3 4 3 600 0 600 360 section 1 22 30 0 0 0 0 ''\n"
            "  envelope 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 / 0 0 0 0 0 0 0 0 0 0 0"
            " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
}

// Each line starts with TC, so it applies to all three elements. dims lists up to six values, and
// the rest are zero by aggregate initialization.
TEST(ProjectReader, SectionsOfEveryKind) {
  struct Case {
    const char *line;
    int32_t kind;
    double dims[6];
    const char *name;
  };
  const Case cases[] = {
      {"TC TD=TR 0.4", SectionTR, {0.4}, ""},
      {"TC TD=TE 0.4,0.5,0.1,0.12", SectionTE, {0.4, 0.5, 0.1, 0.12}, ""},
      {"TC TD=HOP 0.4,0.5,0.01,0.02", SectionHOP, {0.4, 0.5, 0.01, 0.02}, ""},
      {"TC TD=THEPHINH I20a", SectionRolledI, {}, "I20a"},
      {"TC TD=THEPHINH C20", SectionRolledC, {}, "C20"},
      {"TC TD=THEPHINH LDC75x6", SectionLDC, {}, "LDC75x6"},
      {"TC TD=THEPHINH LKD90x56x8", SectionLKD, {}, "LKD90x56x8"},
      {"TC TD=THEPHINH 2C16", Section2C, {}, "2C16"},
      {"TC TD=THEPHINH 2LDC63x5", Section2LDC, {}, "2LDC63x5"},
      {"TC TD=THEPHINH 2LKD80x8", Section2LKD, {}, "2LKD80x8"},
      {"TC TD=TDBK 0.05,0.002", SectionTDBK, {0.05, 0.002}, ""},
      // An unknown kind or profile sets nothing.
      {"TC TD=XYZ 1,2", SectionNone, {}, ""},
      {"TC TD=THEPHINH H300", SectionNone, {}, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.line);
    Read r(portal(std::string(c.line) + "\r\n"));
    ASSERT_EQ(r.outcome, ProjectReadOutcome::Read);
    EXPECT_TRUE(r.boxes.shown.empty());
    for (int e = 1; e <= 3; ++e) {
      const Kieu_TD &s = r.m.ElementTable[e].Section;
      EXPECT_EQ(s.Kind, c.kind);
      // Dim runs from 1 to 6 while dims is 0-based, hence d - 1; the trailing d names the failing
      // dimension.
      for (int d = 1; d <= 6; ++d) EXPECT_EQ(s.Dim[d], c.dims[d - 1]) << d;
      EXPECT_EQ(s.Name, c.name);
    }
  }
}

// Nodes 5, 7 and 9 and elements 10 and 20 are not numbered as their slots, and the text uses LF
// endings only. TC must still reach slots 1 to n, and element ends must be found by looking node
// numbers up.
TEST(ProjectReader, TcNamesEveryElementAndNodeWhateverTheirNumbers) {
  const std::string text = "HE THONG\nDONVI=T,M\nNUT\n5 0 0\n7 0 3\n9 4 3\n"
                           "PHAN TU\n10 5 7\n20 7 9\n"
                           "TIET DIEN\nTC TD=CN 0.2,0.4\n"
                           "DK BIEN\nTC BIEN=110\n"
                           "TAI TRONG 1\nTH TAI 1 X\nTAITHANH\nTC KIEU=DOCTRUC 1.5,2\n"
                           "TAINUT\nTC GT=0,-1,0\nKET THUC\n";
  Read r(text);
  ASSERT_EQ(r.outcome, ProjectReadOutcome::Read);
  EXPECT_TRUE(r.boxes.shown.empty());
  // TC in DK BIEN counts once per node, so three nodes give 3.
  EXPECT_EQ(r.m.SupportEntryCount, 3);
  for (int e = 1; e <= 2; ++e) {
    const KieuThanh &el = r.m.ElementTable[e];
    EXPECT_EQ(el.Section.Kind, SectionCN);
    EXPECT_EQ(el.Section.Dim[1], 0.2);
    EXPECT_EQ(el.Section.Dim[2], 0.4);
    ASSERT_EQ(el.Loads[1].Count, 1);
    EXPECT_EQ(el.Loads[1].Kind[1], LoadDOCTRUC);
    EXPECT_EQ(el.Loads[1].Value1[1], 1.5);
    EXPECT_EQ(el.Loads[1].Value2[1], 2);
    // DOCTRUC is given two values, so the third stays zero.
    EXPECT_EQ(el.Loads[1].Value3[1], 0);
  }
  // Element 20 joins node 7 (0,3) and node 9 (4,3), although no node sits in slot 7 or 9.
  EXPECT_EQ(r.m.ElementTable[2].X1, 0);
  EXPECT_EQ(r.m.ElementTable[2].Y1, 3);
  EXPECT_EQ(r.m.ElementTable[2].X2, 4);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(r.m.NodeTable[n].Restraint, 110);
    EXPECT_EQ(r.m.NodeTable[n].Load[1].Fy, -1);
  }
}

TEST(ProjectReader, ReleasesAndADrawingBlockReadAsWithoutThem) {
  // The sample's own text, and the same with LIEN KET and without TO HOP,
  // so that its drawing block follows the last case's node loads: its line
  // "3 LT=0 TKT=B" must not be read as a load of node 3.
  const std::string sample =
      zultest::readAll(zultest::sourceDir() + "/examples/khung.zul");
  // Removes the text from the first "from" up to, but not including, the first "to", so both
  // markers must occur in the sample.
  auto cut = [&](const std::string &from, const std::string &to) {
    std::string s = sample;
    const size_t a = s.find(from), b = s.find(to);
    s.erase(a, b - a);
    return s;
  };
  std::string withReleases = cut("TO HOP", "BAN VE");
  // Puts a LIEN KET block just before DK BIEN; the dump comparison below requires that it leaves
  // the model unchanged.
  withReleases.insert(withReleases.find("DK BIEN"), "LIEN KET\r\n2 GT=0,1\r\n\r\n");
  // Removes everything from TO HOP up to KET THUC, so neither the combination block nor the
  // drawing block is left.
  const std::string bare = cut("TO HOP", "KET THUC");
  Read plain(bare), full(withReleases), original(sample);
  for (Read *r : {&plain, &full, &original}) {
    ASSERT_EQ(r->outcome, ProjectReadOutcome::Read);
    EXPECT_TRUE(r->boxes.shown.empty());
  }
  EXPECT_EQ(posttest::dump(full.m), posttest::dump(plain.m));
  EXPECT_EQ(posttest::dump(original.m), posttest::dump(plain.m));
  // Case 4's load on node 3 is still -0.8, so the drawing block's line for node 3 did not
  // overwrite it.
  EXPECT_EQ(full.m.NodeTable[3].Load[4].Fx, -0.8);
}

TEST(ProjectReader, CaseHeadingsAndTheCaseCountOnlyAtTheStartOfALine) {
  // Comments that speak of "TAI TRONG" and "TH TAI" before the real lines:
  // neither is a heading.
  const std::string text = "C Khung chiu TAI TRONG 9 truong hop\n"
                           "c TH TAI 1 la tinh tai\n"
                           "HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 1 0\nPHAN TU\n1 1 2\n"
                           "TAI TRONG 2\n"
                           "TH TAI 2 HOAT\nTAITHANH\n1 KIEU=PHANBOTT 0,1,0,-2\n"
                           "TH TAI 1 TINH\nTAITHANH\n1 KIEU=THANG 0,0.2,0.8,-1,-3\n"
                           "KET THUC\n";
  Read r(text);
  ASSERT_EQ(r.outcome, ProjectReadOutcome::Read);
  EXPECT_TRUE(r.boxes.shown.empty());
  // The count comes from the line starting "TAI TRONG 2", not from the 9 in the comment line.
  EXPECT_EQ(r.m.LoadCaseCount, 2);
  // Cases are filed by number, not by order: case 2 comes first in the text, yet each lands in its
  // own slot.
  const KieuThanh &e = r.m.ElementTable[1];
  ASSERT_EQ(e.Loads[1].Count, 1);
  EXPECT_EQ(e.Loads[1].Kind[1], LoadTHANG);
  EXPECT_EQ(e.Loads[1].Value5[1], -3);
  ASSERT_EQ(e.Loads[2].Count, 1);
  EXPECT_EQ(e.Loads[2].Kind[1], LoadPHANBOTT);
  EXPECT_EQ(e.Loads[2].Value4[1], -2);
}

TEST(ProjectReader, TextWhereANumberBelongsIsReportedWithFileAndLine) {
  struct Case {
    const char *what;
    std::string text;
    std::vector<std::string> messages;
  };
  const std::string head = "HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 1 0\nPHAN TU\n1 1 2\n";
  // The explicit length 36 keeps the text past its embedded NUL, which conversion from a plain
  // literal would stop at. In the long case the 51-character field "7…7x" is cut to its first 40
  // characters plus an ellipsis.
  const Case cases[] = {
      {"case number",
       head + "TAI TRONG 2\nTH TAI X GIO\nTAINUT\n1 GT=1,0,0\nTH TAI 2 X\nTAINUT\n2 GT=2,0,0\n",
       {"Sai kiểu dữ liệu: số trường hợp tải 'X' không phải là số nguyên (tệp /du an/proj.zul, "
        "dòng 9)"}},
      {"node coordinate", "HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 1.2.3 0\nPHAN TU\n1 1 2\n",
       {"Sai kiểu dữ liệu: '1.2.3' không phải là số (tệp /du an/proj.zul, dòng 5)"}},
      {"letter in an element line", "HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 1 0\nPHAN TU\n1 1 x2\n",
       {"Có ký tự lạ: x (tệp /du an/proj.zul, dòng 7)"}},
      {"case count", head + "TAI TRONG a2\n",
       {"Có ký tự lạ: a (tệp /du an/proj.zul, dòng 8)"}},
      // One line number, the file's; a byte that shows nothing, as its code;
      // a field of any length, cut in the message.
      {"NUL byte in a node line", std::string("HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 1\0 0\n", 36),
       {"Có ký tự lạ: (mã 0) (tệp /du an/proj.zul, dòng 5)"}},
      {"long case number",
       head + "TAI TRONG 1\nTH TAI " + std::string(50, '7') + "x\nTAINUT\n1 GT=1,0,0\n",
       {"Sai kiểu dữ liệu: số trường hợp tải '" + std::string(40, '7') +
        "…' không phải là số nguyên (tệp /du an/proj.zul, dòng 9)"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Read r(c.text);
    // A bad field is reported but does not refuse the file.
    EXPECT_EQ(r.outcome, ProjectReadOutcome::Read);
    EXPECT_EQ(r.boxes.texts(), c.messages);
  }
  // The case with the bad number has no loads; the other reads whole.
  Read r(cases[0].text);
  EXPECT_EQ(r.m.NodeTable[1].Load[1].Fx, 0);
  EXPECT_EQ(r.m.NodeTable[2].Load[2].Fx, 2);
  // The line that could not be read gives zeros: element 1 from node 1 to node 0.
  Read e(cases[2].text);
  EXPECT_EQ(e.m.ElementTable[1].Number, 0);
  EXPECT_EQ(e.m.ElementTable[1].Node2, 0);
}

TEST(ProjectReader, CapacitiesAreWhatThePreProcessorWrites) {
  struct Case {
    const char *what;
    std::string text;
    bool refused;
    std::string message;
  };
  // Nodes are numbered 7, 14 and so on up to 7000 at x = 1 to 1000, so no number matches its slot;
  // nodes1001 adds node 9999 as the 1001st node.
  std::string nodes1000 = "HE THONG\nDONVI=T,M\nNUT\n", nodes1001;
  for (int i = 1; i <= 1000; ++i) nodes1000 += std::to_string(i * 7) + " " + std::to_string(i) + " 0\n";
  nodes1001 = nodes1000 + "9999 0 5\n";
  // Element 7 runs from node 7 to node 7000.
  nodes1000 += "PHAN TU\n7 7 7000\nTAI TRONG 0\n";
  nodes1001 += "PHAN TU\n7 7 7000\nTAI TRONG 0\n";
  std::string loads30 = "TAITHANH\n", loads31;
  // Thirty point loads on element 400; withLoads places them after the TH TAI 20 heading so that
  // they belong to case 20.
  for (int j = 1; j <= 30; ++j) loads30 += "400 KIEU=TAPTRUNGTT " + std::to_string(j) + ",0,-1,0\n";
  loads31 = loads30 + "400 KIEU=DOCTRUC 1,1\n";
  auto withLoads = [](int elements, const std::string &loads) {
    std::string t = posttest::rowProject(elements, 20);
    // rowProject writes no loads, so the TAITHANH block is inserted right after the last heading's
    // line.
    t.insert(t.find("TH TAI 20") + std::string("TH TAI 20 TRUONG HOP 20\r\n").size(), loads);
    return t;
  };
  std::string tooManyCases = posttest::rowProject(2, 1);
  // 11 is the length of "TAI TRONG 1". The new count is past any int and must be refused with the
  // same message as 21 cases.
  tooManyCases.replace(tooManyCases.find("TAI TRONG 1"), 11, "TAI TRONG 99999999999");
  const Case cases[] = {
      {"400 elements, 20 cases, 30 loads", withLoads(400, loads30), false, ""},
      {"401 elements", posttest::rowProject(401, 1), true,
       "Không mở được số liệu: chương trình chỉ đọc được tối đa 400 phần tử (tệp /du an/proj.zul, "
       "dòng 809)."},
      {"1000 nodes", nodes1000, false, ""},
      {"1001 nodes", nodes1001, true,
       "Không mở được số liệu: chương trình chỉ đọc được tối đa 1000 nút (tệp /du an/proj.zul, "
       "dòng 1004)."},
      {"21 cases", posttest::rowProject(2, 21), true,
       "Không mở được số liệu: chương trình chỉ đọc được tối đa 20 trường hợp tải trọng (tệp "
       "/du an/proj.zul, dòng 13)."},
      {"a case count past every integer", tooManyCases, true,
       "Không mở được số liệu: chương trình chỉ đọc được tối đa 20 trường hợp tải trọng (tệp "
       "/du an/proj.zul, dòng 13)."},
      {"31 loads", withLoads(400, loads31), true,
       "Không mở được số liệu: chương trình chỉ đọc được tối đa 30 tải trọng trên một phần tử trong "
       "một trường hợp tải (tệp /du an/proj.zul, dòng 861)."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Read r(c.text);
    // A refused file shows exactly one message; an accepted one shows none.
    EXPECT_EQ(r.outcome, c.refused ? ProjectReadOutcome::Refused : ProjectReadOutcome::Read);
    if (c.refused) {
      EXPECT_EQ(r.boxes.texts(), std::vector<std::string>{c.message});
    } else {
      EXPECT_TRUE(r.boxes.shown.empty());
    }
  }
  // Reads the largest accepted project again to check that each limit was filled: element 400 in
  // case 20 holds all 30 loads in their order.
  Read full(cases[0].text);
  EXPECT_EQ(full.m.ElementCount, 400);
  EXPECT_EQ(full.m.LoadCaseCount, 20);
  const ElementLoadBlock &b = full.m.ElementTable[400].Loads[20];
  ASSERT_EQ(b.Count, 30);
  for (int j = 1; j <= 30; ++j) {
    EXPECT_EQ(b.Kind[j], LoadTAPTRUNGTT);
    EXPECT_EQ(b.Value1[j], j);
    EXPECT_EQ(b.Value3[j], -1);
  }
  // Node numbers are looked up, not used as indexes: node 7000 is slot 1000.
  Read nodes(nodes1000);
  EXPECT_EQ(nodes.m.NodeCount, 1000);
  // Element 7 joins node 7 (x = 1) and node 7000 (x = 1000).
  EXPECT_EQ(nodes.m.ElementTable[1].X1, 1);
  EXPECT_EQ(nodes.m.ElementTable[1].X2, 1000);
}
