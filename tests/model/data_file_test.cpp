// The project data file: writer, reader, section-count file, load and save.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/test_util.h"
#include "model/blocks.h"
#include "model/model_store.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "platform/files.h"
#include "platform/messages.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Bien;

namespace {

std::string fixture(const std::string &name) {
  return zultest::sourceDir() + "/tests/model/fixtures/" + name;
}

std::unique_ptr<Model> freshModel() {
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  return m;
}

// Reads the text as the model blocks of a file named "t.zul".
std::unique_ptr<Model> readText(const std::string &text, ReadStatus *status = nullptr) {
  auto m = freshModel();
  ReadStatus s = ReadModelBlocks(*m, text, "t.zul");
  if (status) *status = s;
  return m;
}

std::string crlf(const std::string &lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The written file after the cleaning of a save.
std::string saved(Model &m) {
  XulySL(m);
  return DataFileText(m);
}

// ------------------------------------------------------------ round trips

TEST(DataFile, FixturesRoundTripByteForByte) {
  for (const char *name : {"frame", "long_lists"}) {
    zultest::TempDir dir;
    auto m = freshModel();
    zul::ScriptedBoxes boxes;
    LoadResult r = LoadProject(*m, fixture(std::string(name) + ".zul"));
    ASSERT_TRUE(r.ok()) << name;
    const std::string out = dir.file("copy.zul");
    ASSERT_TRUE(SaveProject(*m, out)) << name;
    EXPECT_EQ(zultest::readAll(out), zultest::readAll(fixture(std::string(name) + ".zul"))) << name;
    EXPECT_EQ(zultest::readAll(dir.file("copy.mct")),
              zultest::readAll(fixture(std::string(name) + ".mct")))
        << name;
    EXPECT_TRUE(boxes.shown.empty()) << name;
  }
}

TEST(DataFile, UserTextsComeBackAsWritten) {
  // The texts a person types, in small letters and TCVN3, in every field of
  // the file that holds one: load-case names, a rolled-steel name, an axis
  // name, the frame name, layer names and line types. Loading and saving
  // gives the same bytes. The TCVN3 codes are written out by hand:
  // "Tĩnh tải" = T \xdc n h blank t \xb6 i, "Hoạt" = H o \xb9 t,
  // "Gió trái" = G i \xe3 blank t r \xb8 i, "Trục" = T r \xf4 c, "Thép" = T h \xd0 p.
  std::string text = zultest::readAll(fixture("combo1.zul"));
  const std::pair<std::string, std::string> typed[] = {
      {"TH TAI 1 TINH TAI", "TH TAI 1 T\xdcnh t\xb6i"},
      {"TH TAI 2 HOAT TAI", "TH TAI 2 Ho\xb9t t\xb6i 1"},
      {"TH TAI 3 GIO TRAI", "TH TAI 3 Gi\xe3 tr\xb8i"},
      {"TD=THEPHINH 2LDC75x6", "TD=THEPHINH 2Ldc75x6"},
      {"TKT=A", "TKT=Tr\xf4" "c a"},
      {"TEN=K-2", "TEN=Khung-b"},
      {"Thep Continuous 1", "Th\xd0p dashed 1"},
  };
  for (const auto &[was, now] : typed) {
    const size_t at = text.find(was);
    ASSERT_NE(at, std::string::npos) << was;
    text.replace(at, was.size(), now);
  }
  zultest::TempDir dir;
  const std::string in = dir.file("typed.zul"), out = dir.file("copy.zul");
  zultest::writeAll(in, text);
  zultest::writeAll(dir.file("typed.mct"), zultest::readAll(fixture("combo1.mct")));
  auto m = freshModel();
  zul::ScriptedBoxes boxes;
  ASSERT_TRUE(LoadProject(*m, in).ok());
  EXPECT_EQ(m->CaseNames[1], "T\xdcnh t\xb6i");
  ASSERT_TRUE(SaveProject(*m, out));
  EXPECT_EQ(zultest::readAll(out), text);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST(DataFile, CaseNamesComeBackWithTheirBlanks) {
  // Names as the load-case dialog stores them, untrimmed: a blank after the
  // name, blanks before it, two blanks inside, blanks only, none. Each is the
  // rest of its TH TAI line after the number and one blank, and reads back
  // as it was typed; the second save is the first one's bytes.
  const std::string names[] = {"T\xdcnh t\xb6i ", "  Gi\xe3 tr\xb8i", "Ho\xb9t  T\xb6i 1", "   ", ""};
  auto m = freshModel();
  for (const std::string &name : names) ASSERT_NE(AddLoadCase(*m, name), 0);
  const std::string text = saved(*m);
  ASSERT_NE(text.find("TH TAI 1 T\xdcnh t\xb6i \r\nTH TAI 2   Gi\xe3"), std::string::npos);
  auto back = readText(text);
  ASSERT_EQ(back->ModelCaseCount, 5);
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(back->CaseNames[c], names[c - 1]) << c;
  EXPECT_EQ(saved(*back), text);
}

TEST(DataFile, FrameFixtureReadsIntoTheModel) {
  auto m = freshModel();
  ASSERT_TRUE(LoadProject(*m, fixture("frame.zul")).ok());
  EXPECT_EQ(m->ForceUnit, 3);
  EXPECT_EQ(m->LengthUnit, 1);
  EXPECT_EQ(m->ModelNodeCount, 6);
  EXPECT_EQ(m->ModelElementCount, 9);
  EXPECT_EQ(m->ModelCaseCount, 3);
  EXPECT_EQ(m->CaseNames[1], "T\xdcNH T\xb6I");
  EXPECT_EQ(m->CaseNames[3], "");
  const Phantu &e4 = m->ModelElements[4];
  EXPECT_EQ(e4.ReleaseCode, 1);
  EXPECT_EQ(e4.OutputSectionCount, 9);
  EXPECT_EQ(e4.MemberLoads[1].Count, 2);
  ASSERT_EQ(e4.ConcentratedLoads[1].Count, 3);
  EXPECT_EQ(e4.ConcentratedLoads[1].Axes[1], "DP");
  EXPECT_EQ(e4.ConcentratedLoads[1].Axes[3], "TT");
  EXPECT_EQ(e4.ConcentratedLoads[1].Fx[3], 5);
  EXPECT_EQ(m->ModelElements[7].SectionKind, "2LKD90x56x8");
  EXPECT_EQ(m->ModelElements[9].SectionValues[2], 3600);
  EXPECT_EQ(m->ModelNodes[5].SupportCode, 11);
  EXPECT_EQ(m->ModelNodes[6].SupportCode, 10);
  EXPECT_EQ(m->ModelNodes[1].Displacements[1].Dy, -0.5);
  // The load sequence fills the end copies and the last numbers.
  EXPECT_EQ(m->ModelElements[5].End2.Y, 670.5);
  EXPECT_EQ(m->LastNodeNumber, 6);
  EXPECT_EQ(m->LastElementNumber, 9);
  EXPECT_EQ(m->DrawingLimitX, 1050);
  EXPECT_EQ(m->DrawingLimitY, 670.5);
}

TEST(DataFile, HandEditedInputReadsAsWritten) {
  // LF line ends, lower-case headings, comments, blank lines and TC lists.
  zultest::TempDir dir;
  auto m = freshModel();
  zul::ScriptedBoxes boxes;
  ASSERT_TRUE(LoadProject(*m, fixture("handedited.zul")).ok());
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(m->ModelNodeCount, 3);
  EXPECT_EQ(m->ModelElementCount, 2);
  EXPECT_EQ(m->ModelNodes[3].SupportCode, 111); // TC: every node
  EXPECT_EQ(m->ModelElements[2].E, 2000000);     // TC: every element
  EXPECT_EQ(m->ModelElements[2].SelfWeightFactors[1], 1.1);
  EXPECT_EQ(m->CaseNames[1], "Tinh tai"); // names as typed, keywords in any case
  EXPECT_EQ(m->CaseNames[2], "gio");
  ASSERT_TRUE(SaveProject(*m, dir.file("out.zul")));
  EXPECT_EQ(zultest::readAll(dir.file("out.zul")),
            zultest::readAll(fixture("handedited.expected.zul")));
}

// A project at the tables' capacities whose value lists the writer cuts into
// many lines (one value over hundreds of elements or nodes, in every case)
// reads back to the same model: a value repeated on several lines is one
// entry of its list, so no list overflows and nothing is lost.
TEST(DataFile, CapacityProjectWithListsCutIntoManyLinesReadsBackUnchanged) {
  auto m = freshModel();
  for (int k = 1; k <= kMaxNodes; ++k) {
    const int i = NewNode(*m, k % 20, k / 20);
    m->ModelNodes[i].SupportCode = 111;
  }
  for (int c = 1; c <= kMaxCases; ++c) AddLoadCase(*m, "TH" + std::to_string(c));
  // Cases 1 to 9: one node load and one displacement on every node; case 10:
  // a load of its own on nodes 1 to 191, which fills the 200 node-load values.
  for (int c = 1; c <= 9; ++c) {
    AddNodeLoadValue(*m, {double(c), double(-c), 0});
    AddDisplacementValue(*m, {c / 1000.0, 0, 0});
    for (int n = 1; n <= kMaxNodes; ++n) {
      m->ModelNodes[n].NodeLoads[c] = {double(c), double(-c), 0};
      m->ModelNodes[n].Displacements[c] = {c / 1000.0, 0, 0};
    }
  }
  for (int n = 1; n <= 191; ++n) {
    AddNodeLoadValue(*m, {10, double(n), 0});
    m->ModelNodes[n].NodeLoads[10] = {10, double(n), 0};
  }
  ASSERT_EQ(m->NodeLoadValueCount, kMaxNodeLoadValues);

  TKe column;
  column.DesignKind = "COT";
  column.ConcreteGrade = 200;
  column.MainBarGroup = "AII";
  column.MinBarDiameter = 12;
  column.MaxBarDiameter = 20;
  column.StirrupGroup = "AI";
  column.StirrupLegs = 2;
  column.StirrupDiameter = 6;
  column.BarCentreDistance1 = column.BarCentreDistance2 = 0.04;
  column.MinSteelRatio = 0.05;
  column.BarLayout = "DX";
  column.EndFixity = "N-N";
  TKe beam = column;
  beam.DesignKind = "DAM";
  beam.BarLayout.clear();
  beam.EndFixity.clear();
  const TrucKT columnAxis{"COT", "A", "", 0.5, 0, 0, 0, 0};
  const TrucKT beamAxis{"DAM", "", "MT", 0, 0.3, 0.5, 0.1, 0.1};
  AddColumnDesignGroup(*m, column);
  AddBeamDesignGroup(*m, beam);
  AddAxisDef(*m, columnAxis); // the block lists the columns first
  AddAxisDef(*m, beamAxis);

  // Material 1 and section 1 on elements 1 to 351, one each of the other 49
  // on elements 352 to 400: both lists full.
  for (int k = 1; k <= kMaxListValues; ++k) {
    AddMaterialValue(*m, {2e6 + k, 2.5, 1e-5});
    KTTDGhi section{"CN", {}};
    section.Values[1] = 0.22;
    section.Values[2] = (30 + k) / 100.0;
    AddSectionDef(*m, section);
  }
  AddSelfWeightValue(*m, 1.1);
  AddReleaseCode(*m, 1);
  AddReleaseCode(*m, 2);
  for (int c = 1; c <= kMaxCases; ++c) {
    TaiThanh spread{"PHANBO", "DP", {}};
    spread.Values[2] = 1;
    spread.Values[3] = spread.Values[4] = c;
    TaiThanh point{"TAPTRUNG", "DP", {}};
    point.Values[1] = 0.5;
    point.Values[3] = -c;
    AddMemberLoadDef(*m, spread);
    AddMemberLoadDef(*m, point);
  }
  for (int e = 1; e <= kMaxElements; ++e) {
    const int i = NewElement(*m);
    Phantu &el = m->ModelElements[i];
    el.End1.Number = (e - 1) % kMaxNodes + 1;
    el.End2.Number = e % kMaxNodes + 1;
    const int k = e <= 351 ? 1 : e - 350;
    el.E = m->MaterialValues[k].E;
    el.TLR = 2.5;
    el.ALPHA = 1e-5;
    el.SectionKind = "CN";
    el.SectionValues = m->SectionDefs[k].Values;
    el.ReleaseCode = e <= 200 ? 1 : 2;
    el.Design = e <= 200 ? beam : column;
    el.Arch = e <= 200 ? beamAxis : columnAxis;
    for (int c = 1; c <= kMaxCases; ++c) {
      el.SelfWeightFactors[c] = 1.1;
      AddMemberLoad(*m, i, c, m->MemberLoadDefs[2 * c - 1]);
      AddConcentratedLoad(*m, i, c, "DP", 0.5, 0, -c, 0);
    }
  }
  const std::string text = saved(*m);

  zul::ScriptedBoxes boxes;
  auto back = freshModel();
  ASSERT_TRUE(ReadModelBlocks(*back, text, "cap.zul").ok());
  ASSERT_TRUE(ReadDesignBlock(*back, text, "cap.zul").ok());
  ASSERT_TRUE(ReadDrawingBlock(*back, text, "cap.zul").ok());
  EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().front();

  // Every list holds its distinct values once, in the order of the model.
  auto sameList = [](const auto &a, int na, const auto &b, int nb, const char *what) {
    ASSERT_EQ(nb, na) << what;
    for (int k = 1; k <= na; ++k) EXPECT_TRUE(a[k] == b[k]) << what << " " << k;
  };
  sameList(m->MaterialValues, 50, back->MaterialValues, back->MaterialValueCount, "materials");
  sameList(m->SectionDefs, 50, back->SectionDefs, back->SectionDefCount, "sections");
  sameList(m->NodeLoadValues, 200, back->NodeLoadValues, back->NodeLoadValueCount, "node loads");
  sameList(m->DisplacementValues, 9, back->DisplacementValues, back->DisplacementValueCount,
           "displacements");
  sameList(m->SelfWeightValues, 1, back->SelfWeightValues, back->SelfWeightValueCount, "self weight");
  sameList(m->MemberLoadDefs, 20, back->MemberLoadDefs, back->MemberLoadDefCount, "member loads");
  sameList(m->ReleaseCodes, 2, back->ReleaseCodes, back->ReleaseCodeCount, "releases");
  sameList(m->SupportCodes, 1, back->SupportCodes, back->SupportCodeCount, "supports");
  sameList(m->ColumnDesignGroups, 1, back->ColumnDesignGroups, back->ColumnDesignGroupCount, "columns");
  sameList(m->BeamDesignGroups, 1, back->BeamDesignGroups, back->BeamDesignGroupCount, "beams");
  sameList(m->AxisDefs, 2, back->AxisDefs, back->AxisDefCount, "axes");

  // Every node and element carries what it carried.
  ASSERT_EQ(back->ModelNodeCount, kMaxNodes);
  ASSERT_EQ(back->ModelElementCount, kMaxElements);
  for (int n = 1; n <= kMaxNodes; ++n) {
    const ModelNode &a = m->ModelNodes[n], &b = back->ModelNodes[n];
    EXPECT_EQ(b.SupportCode, a.SupportCode) << n;
    EXPECT_TRUE(b.NodeLoads == a.NodeLoads) << "node " << n;
    EXPECT_TRUE(b.Displacements == a.Displacements) << "node " << n;
  }
  EXPECT_EQ(back->ModelNodes[191].NodeLoads[10].Fy, 191); // case 10 of the last loaded node
  for (int e = 1; e <= kMaxElements; ++e) {
    const Phantu &a = m->ModelElements[e], &b = back->ModelElements[e];
    EXPECT_EQ(b.E, a.E) << e;
    EXPECT_TRUE(b.SectionValues == a.SectionValues) << e;
    EXPECT_EQ(b.ReleaseCode, a.ReleaseCode) << e;
    EXPECT_TRUE(b.SelfWeightFactors == a.SelfWeightFactors) << e;
    EXPECT_TRUE(b.MemberLoads == a.MemberLoads) << e;
    EXPECT_TRUE(b.ConcentratedLoads == a.ConcentratedLoads) << e;
    EXPECT_TRUE(SameColumnBeamDesign(b.Design, a.Design)) << e;
    EXPECT_EQ(b.Arch, a.Arch) << e;
  }
  // And it is written again as it was read.
  EXPECT_EQ(saved(*back), text);
}

// ------------------------------------------------------------ writer rules

TEST(Writer, CutListIntoPieces) {
  auto numbers = [](int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += (s.empty() ? "" : ",") + std::to_string(i);
    return s;
  };
  struct Case {
    std::string list;
    int limit;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", 50, {""}},
      {"1,2,3", 50, {"1,2,3"}},
      {"9," + numbers(21, 36), 50, {"9," + numbers(21, 36)}},        // 49 characters
      {numbers(1, 20), 50, {numbers(1, 19), "20"}},                  // exactly 50
      {numbers(21, 53), 50, {numbers(21, 36), numbers(37, 53)}},     // a remainder of 50 stays
      {"10,11,12,13", 5, {"10", "11", "12,13"}},
      {"1,2,3,4,5", 15, {"1,2,3,4,5"}},
  };
  for (const auto &c : cases) EXPECT_EQ(CutListIntoPieces(c.list, c.limit), c.pieces) << c.list;
  // The longest list there can be: 400 element numbers, every piece kept.
  std::string all = numbers(1, 400);
  auto pieces = CutListIntoPieces(all, 50);
  EXPECT_GT(pieces.size(), 20u);
  std::string joined;
  for (const auto &p : pieces) {
    EXPECT_LE(p.size(), 50u);
    joined += (joined.empty() ? "" : ",") + p;
  }
  EXPECT_EQ(joined, all);
}

TEST(Writer, NumberForms) {
  struct Case {
    double value;
    const char *text;
  } cases[] = {{3, "3"}, {4.5, "4.5"}, {-0.25, "-0.25"}, {2100000, "2100000"},
               {0.000001, "0.000001"}, {1e-20, "0"}, {0.1 + 0.2, "0.3"}, {-0.0, "0"}};
  for (const auto &c : cases) EXPECT_EQ(RealToText(c.value), c.text);
}

TEST(Writer, SmallModels) {
  auto m = freshModel();
  // Nodes only: NUT, no element blocks; no grid; units without flags end with a blank.
  NewNode(*m, 0.000001, 0);
  int n2 = NewNode(*m, 3, -1.5);
  m->ModelNodes[n2].SupportCode = 10;
  AddSupportCode(*m, 10);
  m->ModelNodes[1].SupportCode = 11;
  AddSupportCode(*m, 11);
  EXPECT_EQ(saved(*m), crlf("C Chuong trinh tinh toan khung phang\nHE THONG\nDONVI=T,M \n\n"
                            "NUT\n1 0.000001 0\n2 3 -1.5\n\nDK BIEN\n2 BIEN=010\n1 BIEN=011\n\n"
                            "KET THUC\n"));
  EXPECT_EQ(SectionCountText(*m), "");
  // Read back: the tiny coordinate and the two-digit codes.
  auto back = readText(DataFileText(*m));
  EXPECT_EQ(back->ModelNodes[1].X, 0.000001);
  EXPECT_EQ(back->ModelNodes[1].SupportCode, 11);
  EXPECT_EQ(back->ModelNodes[2].SupportCode, 10);

  // An element with an unset output section count, a case with an empty name.
  int e = NewElement(*m);
  m->ModelElements[e].End1.Number = 1;
  m->ModelElements[e].End2.Number = 2;
  AddLoadCase(*m, "");
  m->ModelElements[e].OutputSectionCount = 0;
  m->AnalyseCombination = 1;
  m->AnalyseDrawing = 1;
  std::string text = saved(*m);
  EXPECT_NE(text.find("DONVI=T,M PHANTICH=TH,BV\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nTAI TRONG 1\r\nTH TAI 1 \r\n\r\nKET THUC\r\n"), std::string::npos);
  EXPECT_EQ(text.find("VAT LIEU"), std::string::npos);
  EXPECT_EQ(text.find("TIET DIEN"), std::string::npos);
  EXPECT_EQ(SectionCountText(*m), "1 3\r\n");
}

TEST(Writer, XulySLRemovesRepeatsAndEmptyEntries) {
  auto m = freshModel();
  AddMaterialValue(*m, {2, 1, 0});
  AddMaterialValue(*m, {2, 1, 0});
  AddMaterialValue(*m, {3, 1, 0});
  AddSelfWeightValue(*m, 0);
  AddSelfWeightValue(*m, 1.1);
  KTTDGhi a{"I", {}}, b{"I", {}};
  for (int k = 1; k <= 6; ++k) a.Values[k] = b.Values[k] = k;
  b.Values[6] = 7;
  AddSectionDef(*m, a);
  AddSectionDef(*m, b);
  AddSectionDef(*m, a);
  AddNodeLoadValue(*m, {0, 0, 0});
  XulySL(*m);
  ASSERT_EQ(m->MaterialValueCount, 2);
  EXPECT_EQ(m->MaterialValues[1], (MaterialValue{2, 1, 0}));
  EXPECT_EQ(m->MaterialValues[2], (MaterialValue{3, 1, 0}));
  ASSERT_EQ(m->SelfWeightValueCount, 1);
  EXPECT_EQ(m->SelfWeightValues[1], 1.1);
  ASSERT_EQ(m->SectionDefCount, 2); // the sixth dimension tells them apart
  EXPECT_EQ(m->SectionDefs[2], b);
  EXPECT_EQ(m->NodeLoadValueCount, 0);
}

TEST(Writer, ValuesMissingFromTheirListsAreStillWritten) {
  auto m = freshModel();
  NewNode(*m, 0, 0);
  NewNode(*m, 4, 0);
  int e = NewElement(*m);
  Phantu &el = m->ModelElements[e];
  el.End1.Number = 1;
  el.End2.Number = 2;
  el.E = 2e6;
  el.SectionKind = "CN";
  el.SectionValues[1] = 0.2;
  el.SectionValues[2] = 0.3;
  el.ReleaseCode = 3;
  m->ModelNodes[1].SupportCode = 111;
  AddLoadCase(*m, "A");
  TaiThanh q{"PHANBO", "DP", {}};
  q.Values[2] = 4;
  q.Values[3] = q.Values[4] = -1;
  AddMemberLoad(*m, e, 1, q);
  AddConcentratedLoad(*m, e, 1, "TT", 2, 0, -5, 0);
  m->ModelNodes[2].NodeLoads[1] = {1, 0, 0};
  el.SelfWeightFactors[1] = 1.1;
  // No list holds any of these values.
  std::string text = saved(*m);
  for (const char *line : {"1 E=2000000 TLR=0 ALPHA=0", "1 TD=CN 0.2,0.3", "1 GT=0,0",
                           "1 BIEN=111", "1 KIEU=PHANBODP 0,4,-1,-1", "1 KIEU=TAPTRUNGTT 2,0,-5,0",
                           "2 GT=1,0,0", "1 GT=1.1"})
    EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
  auto back = readText(text);
  EXPECT_EQ(back->ModelElements[1].ConcentratedLoads[1].Fy[1], -5);
  EXPECT_EQ(back->ModelElements[1].MemberLoads[1].Loads[1], q);
}

// ------------------------------------------------------------ reader rules

TEST(Reader, LinesOfTheModelBlocks) {
  auto m = readText("HE THONG\nDONVI=KN,CM\nNUT\n1 0 0\n2 5 0\n3 5 5\nPHAN TU\n3 1 2\n4 2 3\n"
                    "5 1 3\nTIET DIEN\n5 TD=THEPHINH 2LKD75x6\n3 TD=TDBK 10,20\n"
                    "LIEN KET\n3,4 GT=1,0\n5 GT=1,1\nDK BIEN\n99 BIEN=111\n3 BIEN=10\n"
                    "TAI TRONG 1\nTH TAI 1 Tinh tai\nTAITHANH\n4 KIEU=TAMGIAC 0,1,0,-2\n"
                    "3 KIEU=XYZ 1,2\nTC KIEU=PHANBOTT 0,0,1,1\nCHUYENVI\n3 GT=0,0.01,0\n"
                    "TAINUT\nTC GT=1,1,1\nKET THUC\n");
  EXPECT_EQ(m->ForceUnit, 3);
  EXPECT_EQ(m->LengthUnit, 1);
  EXPECT_EQ(m->AnalyseCombination + m->AnalyseDesign + m->AnalyseDrawing, 0);
  EXPECT_EQ(m->ModelElements[3].SectionKind, "2LKD75x6");
  EXPECT_EQ(m->ModelElements[1].SectionKind, "TDBK");
  EXPECT_EQ(m->ModelElements[1].ReleaseCode, 2);
  EXPECT_EQ(m->ModelElements[2].ReleaseCode, 2);
  EXPECT_EQ(m->ModelElements[3].ReleaseCode, 0);
  EXPECT_EQ(m->ModelNodes[1].SupportCode, 0); // 99 names no node
  EXPECT_EQ(m->ModelNodes[3].SupportCode, 10);
  EXPECT_EQ(m->CaseNames[1], "Tinh tai");
  const TTphantu &t = m->ModelElements[2].MemberLoads[1];
  ASSERT_EQ(t.Count, 1); // TC names no element in a TAITHANH line
  EXPECT_EQ(t.Loads[1].Kind, "TAMGIAC");
  EXPECT_EQ(t.Loads[1].Axes, "");
  EXPECT_EQ(m->ModelElements[1].MemberLoads[1].Count, 0); // XYZ adds no load
  EXPECT_EQ(m->ModelNodes[3].Displacements[1].Dy, 0.01);  // by node number
  EXPECT_EQ(m->ModelNodes[1].NodeLoads[1].Fx, 0);
  EXPECT_NE(saved(*m).find("\r\n4 KIEU=TAMGIAC 0,1,0,-2\r\n"), std::string::npos);
}

TEST(Reader, BlocksEndAtEveryHeading) {
  // PHAN TU directly followed by LIEN KET; the last case followed by BAN VE;
  // DK BIEN followed by a THIET KE block of truss lines.
  ReadStatus s;
  auto m = readText("NUT\n1 0 0\n2 1 0\nPHAN TU\n1 1 2\nLIEN KET\n1 GT=0,1\n"
                    "DK BIEN\n1,2 BIEN=111\n\nTHIET KE\nDAN\n1,2 GM=0.9 MXY=1,1 AGY=0 LDG=150,400 "
                    "R=21000 RC=13000 FY=30000 PX=0.3 E=2100000\n"
                    "TAI TRONG 1\nTH TAI 1\nTAINUT\n1 GT=1,0,0\n\nBAN VE\nSL KHUNG\nTEN=K-1 SL=1\n"
                    "LOP VE\nTLK=40 TLMC=20 KTC=3\n0 Continuous 7\nKET THUC\n",
                    &s);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(m->ModelElementCount, 1);
  EXPECT_EQ(m->ModelElements[1].ReleaseCode, 1);
  EXPECT_EQ(m->ModelNodes[1].SupportCode, 111);
  EXPECT_EQ(m->ModelNodes[2].SupportCode, 111);
  EXPECT_EQ(m->SupportCodeCount, 1);
  EXPECT_EQ(m->NodeLoadValueCount, 1);

  // Only a line that begins with the words is the TAI TRONG heading.
  m = readText("NUT\n1 0 0\nDK BIEN\n1 BIEN=111 TAI TRONG\n  tai trong 1\nTH TAI 1\nTAINUT\n"
               "1 GT=1,0,0\nKET THUC\n",
               &s);
  EXPECT_TRUE(s.ok());
  EXPECT_EQ(m->ModelCaseCount, 1);
  EXPECT_EQ(m->ModelNodes[1].NodeLoads[1].Fx, 1);
}

TEST(Reader, BrokenInputsAreReportedWithFileAndLine) {
  std::string nodes400;
  std::string elements401 = "NUT\n1 0 0\n2 1 0\nPHAN TU\n";
  for (int i = 1; i <= 401; ++i) elements401 += std::to_string(i) + " 1 2\n";
  elements401 += "VAT LIEU\nTC E=5 TLR=0 ALPHA=0\nKET THUC\n";
  struct Case {
    std::string text;
    const char *message; // part of the message
    bool stopped;
    int nodes, elements;
  } cases[] = {
      {"NUT\n1 0 0\n2 1.2.3 0\n3 1 1\nKET THUC\n", "(tệp t.zul, dòng 3)", true, 1, 0},
      {"NUT\n1 0 0\n2 1 x 0\n3 1 1\nKET THUC\n", "(tệp t.zul, dòng 3)", false, 3, 0},
      {"NUT\n1 0 0\n2 1 0\n", "KET THUC, có thể tệp tin đã bị cắt cụt (tệp t.zul, dòng 3)", false,
       2, 0},
      {"NUT\n1 0 0\n3000000000 1 0\nKET THUC\n", "Số quá lớn: 3000000000 (tệp t.zul, dòng 3)", true,
       1, 0},
      {elements401, "(tệp t.zul, dòng 405)", false, 2, 400},
      {"HE LUOI\nSC=x\n1\nSH=1\n1\nKET THUC\n", "'x' không phải là số nguyên (tệp t.zul, dòng 2)", true,
       0, 0},
      {"HE LUOI\nSC=40\n1\nSH=1\n1\nNUT\n1 0 0\nKET THUC\n", "(tệp t.zul, dòng 2)", false, 1, 0},
      {"TAI TRONG 11\nKET THUC\n", "(tệp t.zul, dòng 1)", false, 0, 0},
      {"TAI TRONG 1\nTH TAI 1\nTRONGLUONG\n1 GT=abc\nKET THUC\n", "(tệp t.zul, dòng 4)", true,
       0, 0},
      // A NUL byte neither cuts the message nor loses the place; one line
      // number, the file's.
      {std::string("HE THONG\nDONVI=T,M\nNUT\n1 0 0\n2 1\0 0\nKET THUC\n", 45),
       "Có ký tự lạ: (mã 0) (tệp t.zul, dòng 5)", false, 2, 0},
      // Elements that name a node the file does not hold are left out: the
      // half-added form "2 2 0", a missing first end, and two at once.
      {"NUT\n1 0 0\n2 0 3\nPHAN TU\n1 1 2\n2 2 0\n3 2 1\nKET THUC\n",
       "Phần tử 2 nối với nút 0 không có trong số liệu nút (tệp t.zul, dòng 6)", false, 2, 2},
      {"NUT\n1 0 0\n2 0 3\nPHAN TU\n1 9 2\n2 1 2\nKET THUC\n",
       "Phần tử 1 nối với nút 9 không có trong số liệu nút (tệp t.zul, dòng 5)", false, 2, 1},
      {"NUT\n1 0 0\n2 0 3\nPHAN TU\n1 1 7\n2 1 2\n3 8 2\nKET THUC\n",
       "nút 7 không có trong số liệu nút (tệp t.zul, dòng 5), cùng 1 phần tử khác", false, 2, 1},
  };
  for (const auto &c : cases) {
    zul::ScriptedBoxes boxes;
    ReadStatus s;
    auto m = readText(c.text, &s);
    EXPECT_FALSE(s.ok()) << c.message;
    EXPECT_EQ(s.Stopped, c.stopped) << c.message;
    ASSERT_FALSE(boxes.shown.empty()) << c.message;
    EXPECT_NE(boxes.texts().back().find(c.message), std::string::npos) << boxes.texts().back();
    EXPECT_EQ(m->ModelNodeCount, c.nodes) << c.message;
    EXPECT_EQ(m->ModelElementCount, c.elements) << c.message;
    EXPECT_LE(m->ModelCaseCount, kMaxCases);
  }
  // A full table stops there; the tables after it are still read.
  zul::ScriptedBoxes boxes;
  auto m = readText(elements401);
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(m->ModelElements[400].E, 5);
}

TEST(Reader, SectionCountFile) {
  auto m = freshModel();
  for (int i = 0; i < 3; ++i) NewElement(*m);
  m->ModelElements[3].Number = 7;
  EXPECT_TRUE(ReadSectionCountFile(*m, "1 5\r\n7 9\r\n8 2\r\n", "t.mct").ok());
  EXPECT_EQ(m->ModelElements[1].OutputSectionCount, 5);
  EXPECT_EQ(m->ModelElements[2].OutputSectionCount, 0);
  EXPECT_EQ(m->ModelElements[3].OutputSectionCount, 9);
  EXPECT_EQ(SectionCountText(*m), "1 5\r\n2 3\r\n7 9\r\n");

  // A line that does not give both numbers is reported and changes nothing,
  // also when its only stray character is the last; blank lines are passed.
  zul::ScriptedBoxes boxes;
  const ReadStatus s = ReadSectionCountFile(*m, "1 2\r\n7 x\r\n\r\n  \r\n7\r\n", "t.mct");
  EXPECT_TRUE(s.Reported);
  EXPECT_FALSE(s.Stopped);
  EXPECT_EQ(m->ModelElements[1].OutputSectionCount, 2);
  EXPECT_EQ(m->ModelElements[3].OutputSectionCount, 9);
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{
                "Dòng cần hai số: số phần tử và số mặt cắt in ra (tệp t.mct, dòng 2)",
                "Dòng cần hai số: số phần tử và số mặt cắt in ra (tệp t.mct, dòng 5)"}));
}

// ------------------------------------------------------------ load and save

TEST(Project, AFailedLoadNeverOverwritesSilently) {
  zultest::TempDir dir;
  const std::string path = dir.file("broken.zul");
  const std::string original = "NUT\r\n1 0 0\r\n2 1.2.3 0\r\nKET THUC\r\n";
  zultest::writeAll(path, original);
  auto m = freshModel();
  zul::ScriptedBoxes boxes;
  LoadResult r = LoadProject(*m, path);
  EXPECT_TRUE(r.Found);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(m->ModelNodeCount, 1);

  boxes.clear();
  boxes.answers = {zul::kResultNo};
  EXPECT_FALSE(SaveProject(*m, path));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Query);
  EXPECT_EQ(zultest::readAll(path), original);
  EXPECT_FALSE(std::filesystem::exists(dir.file("broken.mct")));

  // Another name is written without a question; the same name after "yes".
  boxes.clear();
  EXPECT_TRUE(SaveProject(*m, dir.file("other.zul")));
  EXPECT_TRUE(boxes.shown.empty() || boxes.shown[0].kind != zul::BoxKind::Query);
  boxes.clear();
  boxes.answers = {zul::kResultYes};
  EXPECT_TRUE(SaveProject(*m, path));
  EXPECT_EQ(zultest::readAll(path), zultest::readAll(dir.file("other.zul")));
  boxes.clear();
  EXPECT_TRUE(SaveProject(*m, path)); // saved once: no more questions
  EXPECT_TRUE(boxes.shown.empty());

  // The other broken inputs: a file cut short, a 401st element, an element to a
  // node the file does not hold.
  std::string elements401 = "NUT\r\n1 0 0\r\n2 1 0\r\nPHAN TU\r\n";
  for (int i = 1; i <= 401; ++i) elements401 += std::to_string(i) + " 1 2\r\n";
  elements401 += "KET THUC\r\n";
  const std::string missingNode = "NUT\r\n1 0 0\r\n2 1 0\r\nPHAN TU\r\n1 1 2\r\n2 2 0\r\nKET THUC\r\n";
  for (const std::string &text :
       {std::string("NUT\r\n1 0 0\r\n2 1 0\r\n"), elements401, missingNode}) {
    zultest::writeAll(path, text);
    boxes.clear();
    EXPECT_FALSE(LoadProject(*m, path).ok());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_NE(boxes.texts().back().find("(tệp " + path + ", dòng "), std::string::npos)
        << boxes.texts().back();
    boxes.clear();
    boxes.answers = {zul::kResultNo};
    EXPECT_FALSE(SaveProject(*m, path));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Query);
    EXPECT_EQ(zultest::readAll(path), text);
  }
}

namespace {

// Writes past `bytes` fail as on a full disk while it lives.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    set_ = ::getrlimit(RLIMIT_FSIZE, &saved_) == 0;
    rlimit small = saved_;
    small.rlim_cur = bytes;
    set_ = set_ && ::setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    if (set_) ::setrlimit(RLIMIT_FSIZE, &saved_);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;
  bool inForce() const { return set_; }

private:
  rlimit saved_{};
  bool set_ = false;
};

} // namespace

// The data file and its section-count file are one set: when either cannot
// be written, both keep exactly their old bytes, and the message names the
// file and the reason. Every fault is met whoever runs the test, root
// included.
TEST(Project, AFailedSaveLeavesBothFilesAsTheyWere) {
  namespace fs = std::filesystem;
  const std::string oldZul = "NUT\r\n1 0 0\r\nKET THUC\r\n", oldMct = "1 5\r\n";
  enum Fault { ReadOnlyData, FolderForCounts, ReadOnlyCounts, ReadOnlyFolder, DiskFull };
  const struct {
    Fault fault;
    const char *failing; // the file the message names
    std::string reason;
  } cases[] = {
      {ReadOnlyData, "khung.zul", "tệp chỉ đọc"},
      {FolderForCounts, "khung.mct", "không phải là tệp"},
      {ReadOnlyCounts, "khung.mct", "tệp chỉ đọc"},
      {ReadOnlyFolder, "khung.zul", "tạo tệp tạm: không có quyền ghi vào thư mục"},
      {DiskFull, "khung.zul", "ghi: tệp lớn quá mức hệ thống cho phép"},
  };
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  for (const auto &c : cases) {
    zultest::TempDir top;
    // Open to everyone, so that only the project folder's own mode stands in
    // the way of an ordinary user.
    fs::permissions(top.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const std::string folder = top.file("du an");
    fs::create_directory(folder);
    const std::string zul = folder + "/khung.zul", mct = folder + "/khung.mct";
    zultest::writeAll(zul, oldZul);
    if (c.fault == FolderForCounts) {
      fs::create_directory(mct);
      zultest::writeAll(mct + "/giu", oldMct);
    } else {
      zultest::writeAll(mct, oldMct);
    }
    if (c.fault == ReadOnlyData) fs::permissions(zul, readOnly);
    if (c.fault == ReadOnlyCounts) fs::permissions(mct, readOnly);
    if (c.fault == ReadOnlyFolder)
      fs::permissions(folder, readOnly | fs::perms::owner_exec | fs::perms::group_exec |
                                  fs::perms::others_exec);
    auto m = freshModel();
    zul::ScriptedBoxes boxes;
    ASSERT_TRUE(LoadProject(*m, fixture("frame.zul")).ok());
    {
      std::optional<zultest::OrdinaryUserRights> ordinary;
      std::optional<FileSizeLimit> limit;
      if (c.fault == ReadOnlyFolder) {
        ordinary.emplace();
        ASSERT_TRUE(ordinary->inForce()) << "root's right to write anywhere cannot be dropped";
      }
      if (c.fault == DiskFull) {
        limit.emplace(16); // the data file is longer
        ASSERT_TRUE(limit->inForce());
      }
      EXPECT_FALSE(SaveProject(*m, zul)) << c.failing;
    }
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi "
                                       "thực hiện ghi\nKhông ghi được tệp " +
                                       folder + "/" + c.failing + " (" + c.reason + ")"})
        << c.failing;
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(zultest::readAll(zul), oldZul) << c.failing;
    if (c.fault == FolderForCounts) {
      EXPECT_EQ(zultest::readAll(mct + "/giu"), oldMct);
    } else {
      EXPECT_EQ(zultest::readAll(mct), oldMct) << c.failing;
    }
    int entries = 0;
    for (auto &e : fs::directory_iterator(folder)) (void)e, ++entries;
    EXPECT_EQ(entries, 2) << c.failing; // nothing left beside them
  }
}

// A data file named as its own section-count file ("khung.mct": its base
// name + ".mct" is the name itself) would be written over by the section
// counts, the model lost while the save said it was done: refused, and
// whatever stood under that name kept.
TEST(Project, ADataFileUnderTheNameOfItsSectionCountFileIsRefused) {
  for (bool existed : {true, false}) {
    zultest::TempDir dir;
    const std::string path = dir.file("khung.mct");
    if (existed) zultest::writeAll(path, "1 5\r\n");
    auto m = freshModel();
    zul::ScriptedBoxes boxes;
    ASSERT_TRUE(LoadProject(*m, fixture("frame.zul")).ok());
    EXPECT_FALSE(SaveProject(*m, path)) << existed;
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi "
                                       "thực hiện ghi\nKhông ghi được tệp " +
                                       path + " (trùng tên với một tệp khác được ghi cùng lúc)"})
        << existed;
    if (existed) {
      EXPECT_EQ(zultest::readAll(path), "1 5\r\n");
    }
    int entries = 0;
    for (auto &e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
    EXPECT_EQ(entries, existed ? 1 : 0) << existed;
  }
}

TEST(Project, SectionCountFileBesideADottedFolder) {
  zultest::TempDir dir;
  std::filesystem::create_directory(dir.file("du.an.2"));
  auto m = freshModel();
  ASSERT_TRUE(LoadProject(*m, fixture("frame.zul")).ok());
  for (const char *name : {"khung.zul", "khung"}) {
    const std::string path = dir.file("du.an.2/") + name;
    ASSERT_TRUE(SaveProject(*m, path)) << name;
    EXPECT_EQ(zultest::readAll(dir.file("du.an.2/khung.mct")),
              zultest::readAll(fixture("frame.mct")));
    auto again = freshModel();
    ASSERT_TRUE(LoadProject(*again, path).ok()) << name;
    EXPECT_EQ(again->ModelElements[4].OutputSectionCount, 9) << name;
    std::filesystem::remove(dir.file("du.an.2/khung.mct"));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("du.mct")));
}

TEST(Project, LoadingASecondProjectKeepsNothingOfTheFirst) {
  zultest::TempDir dir;
  auto m = freshModel();
  ASSERT_TRUE(LoadProject(*m, fixture("frame.zul")).ok());
  ASSERT_TRUE(LoadProject(*m, fixture("handedited.zul")).ok());
  ASSERT_TRUE(SaveProject(*m, dir.file("b.zul")));
  EXPECT_EQ(zultest::readAll(dir.file("b.zul")),
            zultest::readAll(fixture("handedited.expected.zul")));
  EXPECT_EQ(m->ModelElements[4].OutputSectionCount, 0);
  // A missing file leaves an empty model.
  LoadResult r = LoadProject(*m, dir.file("missing.zul"));
  EXPECT_FALSE(r.Found);
  EXPECT_EQ(m->ModelNodeCount, 0);
}

TEST(Project, EndCopiesTakeTheLastNodeOfTheirNumber) {
  auto m = freshModel();
  zultest::TempDir dir;
  zultest::writeAll(dir.file("t.zul"), "NUT\n5 0 0\n5 2 3\n6 1 1\nPHAN TU\n9 5 6\nKET THUC\n");
  int zooms = 0;
  ASSERT_TRUE(LoadProject(*m, dir.file("t.zul"), [&](Model &mm) {
                ++zooms;
                mm.ViewScale = 10;
              }).ok());
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(m->ModelElements[1].End1.X, 2);
  EXPECT_EQ(m->ModelElements[1].End1.ScreenY, -30);
  EXPECT_EQ(m->ModelNodes[3].ScreenX, 10);
  EXPECT_EQ(m->LastNodeNumber, 6);
  EXPECT_EQ(m->LastElementNumber, 9);
  EXPECT_EQ(m->ModelMinX, 0);
}

} // namespace

namespace {

// The fixture frame as it stands after another program's save: node 6 moved
// up to 700 and element 4 printed at 7 sections. Made from the fixture's
// text, not by the writer under test.
std::string movedFrameText(const std::string &ext) {
  std::string text = zultest::readAll(fixture("frame" + ext));
  const std::string from = ext == ".zul" ? "6 1050 670.5" : "4 9", to = ext == ".zul" ? "6 1050 700" : "4 7";
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> gProjectSet;

// Puts the moved frame in place as a save of another program does: both
// files together.
bool saveMovedFrame() {
  zul::FileSetWriter set;
  return set.open(gProjectSet) && set.append(0, movedFrameText(".zul")) &&
         set.append(1, movedFrameText(".mct")) && set.commit();
}

// Whether the model is the fixture frame (false) or the moved one (true);
// nothing when it is neither, or mixed.
std::optional<bool> movedFrame(const Model &m) {
  const double y = m.ModelNodes[6].Y;
  const int sections = m.ModelElements[4].OutputSectionCount;
  if (y == 670.5 && sections == 9) return false;
  if (y == 700 && sections == 7) return true;
  return std::nullopt;
}

} // namespace

// Another program saves the project while ZULPre reads it: held between its
// data file and its section-count file while a whole save runs, the load
// takes the new data file with the new section-count file, and a save of
// what was loaded leaves the disk as one save (here the other program's,
// which the load took whole).
TEST(Project, ALoadBetweenWhoseFilesAnotherProgramSavesTakesOneWholeSet) {
  zultest::TempDir dir;
  gProjectSet = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(gProjectSet[0], zultest::readAll(fixture("frame.zul")));
  zultest::writeAll(gProjectSet[1], zultest::readAll(fixture("frame.mct")));
  static int saves;
  saves = 0;
  // The save stands for a program that takes no lock (as an earlier version
  // of the suite): a save that takes the set's lock waits for the reading
  // to end, so that only such a one comes between the files.
  const auto keptLock = zul::detail::lockFile;
  zul::detail::lockFile = [](int, int) { return 0; };
  zul::setSetReadingStepHook([](const std::string &path) {
    if (path == gProjectSet[0] && saves++ == 0) {
      EXPECT_TRUE(saveMovedFrame());
    }
  });
  auto m = freshModel();
  zul::ScriptedBoxes boxes;
  const LoadResult r = LoadProject(*m, gProjectSet[0]);
  zul::setSetReadingStepHook(nullptr);
  zul::detail::lockFile = keptLock;
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(saves, 2); // the data file read twice
  EXPECT_EQ(movedFrame(*m), std::optional<bool>(true));
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_TRUE(SaveProject(*m, gProjectSet[0]));
  EXPECT_EQ(zultest::readAll(gProjectSet[0]), movedFrameText(".zul"));
  EXPECT_EQ(zultest::readAll(gProjectSet[1]), movedFrameText(".mct"));
}

// A save of the project cut short (its program killed between its renames)
// after this program first opened it: the next opening in the same process
// finishes it, says so, and loads the whole new set.
TEST(Project, ALoadFinishesASaveCutShortSinceTheFirstOpening) {
  zultest::TempDir dir;
  gProjectSet = {dir.file("k.zul"), dir.file("k.mct")};
  zultest::writeAll(gProjectSet[0], zultest::readAll(fixture("frame.zul")));
  zultest::writeAll(gProjectSet[1], zultest::readAll(fixture("frame.mct")));
  auto m = freshModel();
  zul::ScriptedBoxes boxes;
  ASSERT_TRUE(LoadProject(*m, gProjectSet[0]).ok());
  EXPECT_EQ(movedFrame(*m), std::optional<bool>(false));
  // Another program's save, killed after its first rename.
  const pid_t child = ::fork();
  if (child == 0) {
    zul::setCommitStepHook([](size_t step) {
      if (step == 1) ::raise(SIGKILL);
    });
    saveMovedFrame();
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  ASSERT_EQ(zultest::readAll(gProjectSet[1]), zultest::readAll(fixture("frame.mct")));
  ASSERT_TRUE(LoadProject(*m, gProjectSet[0]).ok());
  EXPECT_EQ(movedFrame(*m), std::optional<bool>(true));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Lần ghi trước của các tệp " + gProjectSet[0] + ", " +
                                                    gProjectSet[1] +
                                                    " đã bị ngắt giữa chừng (chương trình bị dừng hay "
                                                    "mất điện); nay đã ghi nốt: các tệp đều là bản của "
                                                    "lần ghi ấy."});
  EXPECT_EQ(zultest::readAll(gProjectSet[1]), movedFrameText(".mct"));
  EXPECT_EQ(zultest::hiddenEntries(dir.path()), std::vector<std::string>{});
}
