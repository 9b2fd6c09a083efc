// The THIET KE, TO HOP and BAN VE blocks of the project data file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/test_util.h"
#include "model/model_store.h"
#include "model/blocks.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "platform/messages.h"

using namespace Bien;

namespace {

std::string fixture(const std::string &name) {
  return zultest::sourceDir() + "/tests/model/fixtures/" + name;
}

// Reads a small model into `m`: nodes 1..3, elements 1..4, `cases` load
// cases; then the given blocks (LF line ends).
ReadStatus readInto(Model &m, const std::string &blocks, int cases) {
  ResetModel(m);
  std::string text = "NUT\n1 0 0\n2 1 0\n3 1 1\nPHAN TU\n1 1 2\n2 2 3\n3 1 3\n4 1 3\n";
  if (cases > 0) {
    text += "TAI TRONG " + std::to_string(cases) + "\n";
    for (int c = 1; c <= cases; ++c) text += "TH TAI " + std::to_string(c) + "\n";
  }
  text += blocks + "\nKET THUC\n";
  ReadStatus s = ReadModelBlocks(m, text, "t.zul");
  auto merge = [&](const ReadStatus &r) {
    s.Reported |= r.Reported;
    s.Stopped |= r.Stopped;
  };
  merge(ReadDesignBlock(m, text, "t.zul"));
  merge(ReadCombinationBlock(m, text, "t.zul"));
  merge(ReadDrawingBlock(m, text, "t.zul"));
  return s;
}

std::unique_ptr<Model> modelWith(const std::string &blocks, int cases = 3,
                                 ReadStatus *status = nullptr) {
  auto m = std::make_unique<Model>();
  ReadStatus s = readInto(*m, blocks, cases);
  if (status) *status = s;
  return m;
}

std::string saved(Model &m) {
  XulySL(m);
  return DataFileText(m);
}

bool hasLine(const std::string &text, const std::string &line) {
  return text.find("\r\n" + line + "\r\n") != std::string::npos;
}

// ------------------------------------------------------------ round trips

TEST(Blocks, FixturesRoundTripByteForByte) {
  for (const char *name : {"combo1", "combo2", "combo3"}) {
    zultest::TempDir dir;
    auto m = std::make_unique<Model>();
    ResetModel(*m);
    zul::ScriptedBoxes boxes;
    ASSERT_TRUE(LoadProject(*m, fixture(std::string(name) + ".zul")).ok()) << name;
    ASSERT_TRUE(SaveProject(*m, dir.file("p.zul")));
    EXPECT_EQ(zultest::readAll(dir.file("p.zul")),
              zultest::readAll(fixture(std::string(name) + ".zul")))
        << name;
    EXPECT_TRUE(boxes.shown.empty()) << name;
  }
}

TEST(Blocks, FixturesReadIntoTheModel) {
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  ASSERT_TRUE(LoadProject(*m, fixture("combo1.zul")).ok());
  EXPECT_EQ(m->CombinationMode, 1);
  EXPECT_EQ(m->CaseKinds[2].Kind, KindHT1);
  EXPECT_EQ(m->CaseKinds[2].BasicFactor2, 1.08);
  const TKe &c = m->ModelElements[5].Design;
  EXPECT_EQ(c.DesignKind, "COT");
  EXPECT_EQ(c.EndFixity, "N-TD");
  EXPECT_EQ(c.MaxBarDiameter, 25);
  EXPECT_EQ(m->ModelElements[8].Design.ElasticModulus, 21000000);
  EXPECT_EQ(m->ModelElements[8].Design.LengthFactorOutOfPlane, 0.8);
  EXPECT_EQ(m->ModelElements[4].Arch.AxisName, "A");
  EXPECT_EQ(m->ModelElements[1].Arch.SlabThicknessRight, 0.12);
  EXPECT_EQ(m->FrameName, "K-2");
  EXPECT_EQ(m->FrameCount, 3);
  EXPECT_EQ(m->EmbedmentDepth, 1.5);

  ASSERT_TRUE(LoadProject(*m, fixture("combo2.zul")).ok());
  EXPECT_EQ(m->CombinationMode, 2);
  EXPECT_EQ(m->GroupData.HTXK.Count, 2);
  EXPECT_EQ(m->GroupData.HTXK.Entries[2].Case, 2);
  EXPECT_EQ(m->GroupData.TT.Count, 1);
  ASSERT_EQ(m->GroupData.RelationCount, 2);
  EXPECT_EQ(m->GroupData.Relations[1].Count, 2);
  EXPECT_EQ(m->GroupData.Relations[1].Groups[1], GroupHTDL);
  EXPECT_EQ(m->GroupData.Relations[1].Groups[2], GroupHTXK);
  EXPECT_EQ(m->FrameScaleSetting, 100);
  EXPECT_EQ(m->TextHeightSetting, 2.5);
  EXPECT_EQ(m->DrawingLayers[2].Name, "Thep2");
  EXPECT_EQ(m->DrawingLayers[2].LineType, "HIDDEN");
  EXPECT_EQ(m->DrawingLayers[2].Colour, 0x0000FFu);
  // Nothing of the first project's design data is left.
  EXPECT_EQ(m->ModelElements[5].Design.DesignKind, "");
  EXPECT_EQ(m->ColumnDesignGroupCount, 0);
  EXPECT_EQ(m->CaseKinds[2].Kind, KindNone);

  ASSERT_TRUE(LoadProject(*m, fixture("combo3.zul")).ok());
  EXPECT_EQ(m->CombinationMode, 3);
  EXPECT_EQ(m->LongTermCombination, 2);
  ASSERT_EQ(m->ExplicitCombinationCount, 3);
  EXPECT_EQ(m->ExplicitCombinations[3].Count, 3);
  EXPECT_EQ(m->ExplicitCombinations[3].Terms[3].Case, 3);
  EXPECT_EQ(m->ExplicitCombinations[3].Terms[3].Factor, 0.9);
  EXPECT_EQ(m->GroupData.RelationCount, 0);
  EXPECT_EQ(m->FrameName, "K-1");
  EXPECT_EQ(m->FrameScaleSetting, 40);

  // A model without combination input writes no TO HOP block.
  ASSERT_TRUE(LoadProject(*m, fixture("frame.zul")).ok());
  EXPECT_EQ(m->CombinationMode, 0);
  EXPECT_EQ(saved(*m).find("TO HOP"), std::string::npos);
  // Nothing of the first project's combination, design or drawing data is left.
  EXPECT_EQ(saved(*m), zultest::readAll(fixture("frame.zul")));
}

// ------------------------------------------------------------ TO HOP

TEST(CombinationBlock, LinesOfTheExamples) {
  auto m = modelWith("", 10);
  m->CombinationMode = 1;
  m->CaseKinds[1] = {KindTT, 1, 1, 1, 0.95};
  m->CaseKinds[2] = {KindHT1, -100, -100, -100, -100}; // wider than its field
  m->CaseKinds[3] = {KindNone, 1, 1, 1, 1};             // no line
  m->CaseKinds[5] = {KindDD2, 0, 0, 1, 1};
  std::string text = saved(*m);
  EXPECT_TRUE(hasLine(text, "    1=TT       HSTH=1.00,1.00,1.00,0.95"));
  EXPECT_TRUE(hasLine(text, "    2=HT1 HSTH=-100.00,-100.00,-100.00,-100.00"));
  EXPECT_EQ(text.find("    3="), std::string::npos);
  EXPECT_TRUE(hasLine(text, "    5=DD2      HSTH=0.00,0.00,1.00,1.00"));
  auto back = modelWith(text.substr(text.find("\r\nTO HOP")), 10);
  EXPECT_EQ(back->CaseKinds[2].Kind, KindHT1);
  EXPECT_EQ(back->CaseKinds[2].SpecialFactor2, -100);
  EXPECT_EQ(back->CaseKinds[3].Kind, KindNone);
  EXPECT_EQ(back->CaseKinds[5].Kind, KindDD2);

  m->CombinationMode = 2;
  AddGroupEntry(m->GroupData.HTDL, {3, 1, 0.9, 0, 0});
  AddGroupRelation(m->GroupData, GroupRelation{2, {}});
  m->GroupData.Relations[1].Groups[1] = GroupHTDL;
  m->GroupData.Relations[1].Groups[2] = GroupHTXK;
  text = saved(*m);
  EXPECT_NE(text.find("\r\nTO HOP\r\nKTH=2\r\n  HTDL\r\n   3      HSTH=1.00,0.90,0.00,0.00\r\n"
                      "\r\n  QHNT\r\n   HTDL  HTXK\r\n"),
            std::string::npos);

  m->CombinationMode = 3;
  m->LongTermCombination = 1;
  int k = AddExplicitCombination(*m);
  AddCombinationTerm(m->ExplicitCombinations[k], 1, 1.0);
  k = AddExplicitCombination(*m);
  AddCombinationTerm(m->ExplicitCombinations[k], 1, 1.0);
  AddCombinationTerm(m->ExplicitCombinations[k], 3, 0.9);
  AddCombinationTerm(m->ExplicitCombinations[k], 10, -1.5); // eight characters
  text = saved(*m);
  EXPECT_TRUE(hasLine(text, "   1=TT"));
  EXPECT_TRUE(hasLine(text, "   2  1,1.00  3,0.90 10,-1.50"));
  back = modelWith(text.substr(text.find("\r\nTO HOP")), 10);
  ASSERT_EQ(back->ExplicitCombinations[2].Count, 3);
  EXPECT_EQ(back->ExplicitCombinations[2].Terms[3].Case, 10);
  EXPECT_EQ(back->ExplicitCombinations[2].Terms[3].Factor, -1.5);
}

TEST(CombinationBlock, ReadingRules) {
  // Mode 1: a kind word and the key in lower case are read in capitals; a
  // word that is no kind is no kind.
  auto m = modelWith("\nTO HOP\nC a comment\nKTH=1\n    5=DD2      HSTH=0.00,0.00,1.00,1.00\n"
                     "    6=dd2      hsth=1,2,3,4\n    2=tt2      HSTH=1,1,1,1\n",
                     6);
  EXPECT_EQ(m->CaseKinds[5].Kind, KindDD2);
  EXPECT_EQ(m->CaseKinds[5].SpecialFactor1, 1);
  EXPECT_EQ(m->CaseKinds[6].Kind, KindDD2);
  EXPECT_EQ(m->CaseKinds[6].BasicFactor2, 2);
  EXPECT_EQ(m->CaseKinds[6].SpecialFactor2, 4);
  EXPECT_EQ(m->CaseKinds[2].Kind, KindNone);
  EXPECT_EQ(m->CaseKinds[2].BasicFactor1, 1);

  // Mode 2: a case above the number of cases adds nothing; TT stays empty.
  m = modelWith("\nTO HOP\nKTH=2\n  HTDL\n   2 HSTH=1,1,1,1\n   4 HSTH=2,2,2,2\n", 3);
  EXPECT_EQ(m->GroupData.HTDL.Count, 1);
  EXPECT_EQ(m->GroupData.HTDL.Entries[1].BasicFactor1, 1);
  EXPECT_EQ(m->GroupData.TT.Count, 0);

  // Mode 3: a long-term number that is no number is said, and the block is
  // kept as the file has it; the load lost nothing.
  zul::ScriptedBoxes boxes;
  ReadStatus s;
  m = modelWith("\nTO HOP\nKTH=3\n   x=TT\n   1  1,1.00\n", 3, &s);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.texts()[0].rfind("Khối TO HOP: trường hợp tải trọng dài hạn không hợp lệ.", 0),
            0u);
  EXPECT_EQ(m->ExplicitCombinationCount, 1); // reading goes on
  EXPECT_EQ(m->KeptCombinationBlock,
            (std::vector<std::string>{"TO HOP", "KTH=3", "   x=TT", "   1  1,1.00"}));
  EXPECT_TRUE(s.ok());

  // Mode 3 without combinations writes the empty line only.
  m = modelWith("", 3);
  m->CombinationMode = 3;
  std::string text = saved(*m);
  EXPECT_EQ(text.find("TO HOP"), std::string::npos);
  EXPECT_NE(text.find("TH TAI 3 \r\n\r\n\r\nKET THUC"), std::string::npos);

  // Lines end at the next block heading also without the empty line before it.
  const std::string truss = "THIET KE\nDAN\n2 GM=0.9 MXY=1,1 AGY=0 LDG=150,400 R=21000 RC=13000 "
                            "FY=30000 PX=0.3 E=2100000\n";
  m = modelWith("\nTO HOP\nKTH=1\n    1=TT       HSTH=1.00,1.00,1.00,1.00\n" + truss, 3);
  EXPECT_EQ(m->CaseKinds[2].Kind, KindNone);
  m = modelWith("\nTO HOP\nKTH=2\n  HTDL\n   1 HSTH=1,1,1,1\n" + truss, 3);
  EXPECT_EQ(m->GroupData.HTDL.Count, 1);
  m = modelWith("\nTO HOP\nKTH=3\n   1=TT\n   1  1,1.00\n" + truss, 3);
  EXPECT_EQ(m->ExplicitCombinationCount, 1);

  // A mode the program does not know stops the reading.
  m = modelWith("\nTO HOP\nKTH=7\n  TT\n   1 HSTH=1,1,1,1\n", 3);
  EXPECT_EQ(m->CombinationMode, 7);
  EXPECT_EQ(m->GroupData.TT.Count, 0);
}

// A block kept as the file has it (here for a factor that is no number) is
// said when the project opens, but the load loses nothing by it: the save
// asks nothing and writes the file byte for byte. Another fault of the same
// opening, one that did lose data, still makes the save ask first.
TEST(CombinationBlock, AKeptBlockAloneMakesTheSaveAskNothing) {
  const std::string head =
      "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=T,M \r\n\r\nNUT\r\n1 0 0\r\n"
      "2 0 3\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\nTAI TRONG 3\r\nTH TAI 1 A\r\nTH TAI 2 B\r\n"
      "TH TAI 3 C\r\n\r\n";
  const std::string block = "TO HOP\r\nKTH=3\r\n   1=TT\r\n   1  1,1.00\r\n   2  1,abc  3,1.00\r\n\r\n";
  const std::string question = "Tệp tin dữ liệu ";
  struct Row {
    const char *name;
    std::string text;
    bool asks;
  } rows[] = {
      {"the kept block alone", head + block + "KET THUC\r\n", false},
      {"and the file cut short before KET THUC", head + block, true},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    zultest::TempDir dir;
    const std::string path = dir.file("p.zul");
    zultest::writeAll(path, row.text);
    zul::ScriptedBoxes boxes;
    auto m = std::make_unique<Model>();
    ResetModel(*m);
    EXPECT_EQ(LoadProject(*m, path).ok(), !row.asks);
    // Said whole: the dialogs hold only the lines above the one refused
    // (combination 2 is not in them), and the words say so.
    const std::string said =
        "Khối TO HOP: hệ số của \"1,abc\" không phải là số. (tệp " + path +
        ", dòng 21) Khi ghi, khối TO HOP được giữ nguyên như trong tệp cho đến khi tổ hợp được "
        "nhập lại bằng hộp thoại; Zultohop không tổ hợp được theo khối này. Các hộp thoại tổ hợp "
        "chỉ có những gì đứng trước dòng này: khi nhập lại tổ hợp bằng hộp thoại, hãy nhập cả "
        "phần từ dòng này trở đi.";
    ASSERT_EQ(boxes.shown.size(), row.asks ? 2u : 1u);
    EXPECT_EQ(boxes.texts().back(), said);
    EXPECT_EQ(m->ExplicitCombinationCount, 1);
    boxes.clear();
    EXPECT_TRUE(SaveProject(*m, path));
    if (row.asks) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.texts()[0].rfind(question, 0), 0u) << boxes.texts()[0];
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << boxes.texts()[0];
      EXPECT_EQ(zultest::readAll(path), row.text);
    }
  }
}

// ------------------------------------------------------------ THIET KE

TEST(DesignBlock, EveryMessageForItsFault) {
  const std::string col = " BT=200 CT=AII,12,20 CD=AI,2,6 ABV=0.04,0.04 MUY=0.05 KDT=DX LK=N-N";
  const std::string beam = " BT=200 CT=AII,12,20 CD=AI,2,6 ABV=0.04,0.04 MUY=0.05";
  const std::string truss =
      " GM=0.9 MXY=1,1 AGY=0 LDG=150,400 R=21000 RC=13000 FY=30000 PX=0.3 E=2100000";
  auto replaced = [](std::string s, const std::string &from, const std::string &to) {
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string block;
    const char *message;
  } cases[] = {
      {"COT\n1" + replaced(col, "BT=200", "XX=200"), "Không tìm thấy dữ liệu về bê tông trong cột"},
      {"COT\n1" + replaced(col, "CT=", "XX="), "Không tìm thấy dữ liệu về cốt thép trong cột."},
      {"COT\n1" + replaced(col, "CD=", "XX="), "Không tìm thấy dữ liệu về cốt đai trong cột."},
      {"COT\n1" + replaced(col, "ABV=", "XX="),
       "Không tìm thấy dữ liệu về chiều dày lớp bảo vệ thép trong cột."},
      {"COT\n1" + replaced(col, "MUY=", "XX="),
       "Không tìm thấy dữ liệu về hàm lượng thép nhỏ nhất trong cột."},
      {"COT\n1" + replaced(col, "KDT=", "XX="), "Không tìm thấy dữ liệu về kiểu đặt thép trong cột."},
      {"COT\n1" + replaced(col, "LK=", "XX="), "Không tìm thấy dữ liệu về kiểu liên kết hai đầu cột."},
      {"COT\n1" + replaced(col, "BT=200", "BT=220"), "Sai dữ liệu về mác bê tông cột."},
      {"COT\n1" + replaced(col, "AII,12", "AV,12"), "Sai dữ liệu về nhóm thép trong cột."},
      {"COT\n1" + replaced(col, ",12,", ",x,"), "Sai dữ liệu về đường kính thép nhỏ nhất cột."},
      {"COT\n1" + replaced(col, ",20 ", ",y "), "Sai dữ liệu về đường kính thép lớn nhất cột."},
      {"COT\n1" + replaced(col, ",12,", ",0,"), "Không tồn tại đường kính thép trong cột."},
      {"COT\n1" + replaced(col, ",20 ", ",256 "), "Sai dữ liệu về đường kính thép lớn nhất cột."},
      {"COT\n1" + replaced(col, "AI,2", "BI,2"), "Sai dữ liệu về nhóm thép đai trong cột."},
      {"COT\n1" + replaced(col, ",2,6", ",2.5,6"), "Sai dữ liệu về số nhánh thép đai trong cột."},
      {"COT\n1" + replaced(col, ",2,6", ",2,6.5"), "Sai dữ liệu về đường kính thép đai cột."},
      {"COT\n1" + replaced(col, ",2,6", ",2,0"), "Sai dữ liệu về đường kính thép đai cột."},
      {"COT\n1" + replaced(col, "0.04,0.04", "0.04,z"), "Sai dữ liệu về lớp bảo vệ thép cột."},
      {"COT\n1" + replaced(col, "MUY=0.05", "MUY=q"),
       "Sai dữ liệu về hàm lượng thép nhỏ nhất trong cột."},
      {"COT\n1" + replaced(col, "KDT=DX", "KDT=D"), "Sai dữ liệu về kiểu đặt thép cột."},
      {"COT\n1" + replaced(col, "LK=N-N", "LK=N-X"), "Sai dữ liệu về liên kết giữa 2 đầu cột."},
      {"DAM\n1" + replaced(beam, "BT=", "XX="), "Không tìm thấy dữ liệu về bê tông trong dầm"},
      {"DAM\n1" + replaced(beam, "CT=", "XX="), "Không tìm thấy dữ liệu về cốt thép trong dầm."},
      {"DAM\n1" + replaced(beam, "CD=", "XX="), "Không tìm thấy dữ liệu về cốt đai trong dầm."},
      {"DAM\n1" + replaced(beam, "ABV=", "XX="),
       "Không tìm thấy dữ liệu về chiều dày lớp bảo vệ thép trong dầm."},
      {"DAM\n1" + replaced(beam, "MUY=", "XX="),
       "Không tìm thấy dữ liệu về hàm lượng thép nhỏ nhất trong dầm."},
      {"DAM\n1 bt=200 ct=AII,12,20 cd=AI,2,6 abv=0.04,0.04 muy=0.05",
       "Không tìm thấy dữ liệu về bê tông trong dầm"},
      {"DAM\n1" + replaced(beam, "BT=200", "BT=100"), "Sai dữ liệu về mác bê tông dầm."},
      {"DAM\n1" + replaced(beam, "AII,12", "A2,12"), "Sai dữ liệu về nhóm thép trong dầm."},
      {"DAM\n1" + replaced(beam, ",12,", ",-3,"), "Sai dữ liệu về đường kính thép nhỏ nhất dầm."},
      {"DAM\n1" + replaced(beam, ",20 ", ",x "), "Sai dữ liệu về đường kính thép lớn nhất dầm."},
      {"DAM\n1" + replaced(beam, ",20 ", ",0.4 "), "Không tồn tại đường kính thép trong dầm."},
      {"DAM\n1" + replaced(beam, "AI,2", "X,2"), "Sai dữ liệu về nhóm thép đai trong dầm."},
      {"DAM\n1" + replaced(beam, ",2,6", ",n,6"), "Sai dữ liệu về số nhánh thép đai trong dầm."},
      {"DAM\n1" + replaced(beam, ",2,6", ",2,300"), "Sai dữ liệu về đường kính thép đai dầm."},
      {"DAM\n1" + replaced(beam, "0.04,0.04", "a,0.04"), "Sai dữ liệu về lớp bảo vệ thép dầm."},
      {"DAM\n1" + replaced(beam, "MUY=0.05", "MUY=.."),
       "Sai dữ liệu về hàm lượng thép nhỏ nhất trong dầm."},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  static const char *const trussKeys[] = {"GM=", "MXY=", "AGY=", "LDG=", "R=", "RC=", "FY=", "PX=", "E="};
  static const char *const trussMissing[] = {
      "Không tìm thấy dữ liệu về HS điều kiện làm việc trong dàn",
      "Không tìm thấy dữ liệu về hệ số chiều dài tính toán trong dàn.",
      "Không tìm thấy dữ liệu về diện tích giảm yếu trong dàn.",
      "Không tìm thấy dữ liệu về độ mảnh giới hạn trong dàn.",
      "Không tìm thấy dữ liệu về cường độ kéo (nén) trong dàn.",
      "Không tìm thấy dữ liệu về cường độ chịu cắt trong dàn.",
      "Không tìm thấy dữ liệu về giới hạn chảy trong dàn.",
      "Không tìm thấy dữ liệu về hệ số Poát xông trong dàn.",
      "Không tìm thấy dữ liệu về mô đun đàn hồi trong dàn."};
  static const char *const trussBad[] = {
      "Sai dữ liệu về HS điều kiện làm việc trong dàn.",
      "Sai dữ liệu về hệ số chiều dài tính toán trong dàn.",
      "Sai dữ liệu về diện tích giảm yếu trong dàn.",
      "Sai dữ liệu về độ mảnh giới hạn trong dàn.",
      "Sai dữ liệu về cường độ kéo (nén) trong dàn.",
      "Sai dữ liệu về cường độ chịu cắt trong dàn.",
      "Sai dữ liệu về giới hạn chảy trong dàn.",
      "Sai dữ liệu về hệ số Poát xông trong dàn.",
      "Sai dữ liệu về mô đun đàn hồi trong dàn."};
  for (int k = 0; k < 9; ++k) {
    // A key is removed by giving its field another name; a value spoilt by a letter.
    std::string key = std::string(" ") + trussKeys[k];
    std::string without = replaced(truss, key, " Q" + std::to_string(k) + "=");
    if (k == 4) without = replaced(without, " RC=", " QQ="); // RC= holds an R too
    all.push_back({"DAN\n1" + without, trussMissing[k]});
    size_t at = truss.find(key) + key.size();
    std::string bad = truss;
    bad.insert(at, "w");
    all.push_back({"DAN\n1" + bad, trussBad[k]});
  }
  auto m = std::make_unique<Model>(); // one model, reset for every case
  for (const auto &c : all) {
    zul::ScriptedBoxes boxes;
    ReadStatus s = readInto(*m, "\nTHIET KE\n" + c.block + "\n", 0);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.block;
    EXPECT_EQ(boxes.texts()[0], std::string(c.message) + " (tệp t.zul, dòng 13)") << c.block;
    EXPECT_EQ(boxes.shown[0].button1, "&Nhận");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(m->ModelElements[1].Design.DesignKind, "") << c.block;
  }
}

TEST(DesignBlock, ReadingAndWritingRules) {
  const std::string col = " BT=200 CT=AII,12,20 CD=AI,2,6 ABV=0.04,0.04 MUY=0.05 KDT=DX";
  zul::ScriptedBoxes boxes;
  // Lower-case column lines are read; K-N and TD-N are stored turned round;
  // a later beam line with TC overwrites the column data of every element.
  auto m = modelWith("\nTHIET KE\nCOT\n1,2" + col + " LK=K-N\n3" +
                     " bt=200 ct=aii,12,20 cd=ai,2,6 abv=0.04,0.04 muy=0.05 kdt=dx lk=td-n\n"
                     "4,99" + col + " LK=N-N\nDAM\nTC BT=300 CT=AIII,14,22 CD=AI,2,8 "
                     "ABV=0.03,0.03 MUY=0.1\n",
                     0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(m->ColumnDesignGroupCount, 3);
  EXPECT_EQ(m->ColumnDesignGroups[1].EndFixity, "N-K");
  EXPECT_EQ(m->ColumnDesignGroups[2].EndFixity, "N-TD");
  EXPECT_EQ(m->ModelElements[4].Design.DesignKind, "DAM");
  EXPECT_EQ(m->ModelElements[4].Design.ConcreteGrade, 300);
  EXPECT_EQ(m->ModelElements[3].Design.EndFixity, "N-TD"); // kept from the column line

  // Writing: groups by kind, element lists cut at 15 and 20 characters.
  auto w = modelWith("", 0);
  for (int i = 0; i < 8; ++i) {
    int e = NewElement(*w);
    w->ModelElements[e].Number = 100 + i;
  }
  TKe c;
  c.DesignKind = "COT";
  c.ConcreteGrade = 200;
  c.MainBarGroup = "AII";
  c.MinBarDiameter = 12;
  c.MaxBarDiameter = 20;
  c.StirrupGroup = "AI";
  c.StirrupLegs = 2;
  c.StirrupDiameter = 6;
  c.BarCentreDistance1 = c.BarCentreDistance2 = 0.04;
  c.MinSteelRatio = 0.05;
  c.BarLayout = "DX";
  c.EndFixity = "N-N";
  for (int e = 5; e <= 12; ++e) w->ModelElements[e].Design = c;
  AddColumnDesignGroup(*w, c);
  AddColumnDesignGroup(*w, c); // a repeat: written once
  std::string text = saved(*w);
  const std::string tail = " BT=200 CT=AII,12,20 CD=AI,2,6 ABV=0.04,0.04 MUY=0.05 KDT=DX LK=N-N";
  EXPECT_NE(text.find("\r\nTHIET KE\r\nCOT\r\n100,101,102" + tail + "\r\n103,104,105" + tail +
                      "\r\n106,107" + tail + "\r\n\r\nKET THUC"),
            std::string::npos);
  // Beams: pieces of 20 characters.
  for (int e = 5; e <= 12; ++e) {
    w->ModelElements[e].Design.DesignKind = "DAM";
    w->ModelElements[e].Design.EndFixity.clear();
    w->ModelElements[e].Design.BarLayout.clear();
  }
  text = saved(*w);
  const std::string beamTail = " BT=200 CT=AII,12,20 CD=AI,2,6 ABV=0.04,0.04 MUY=0.05";
  EXPECT_NE(text.find("\r\nDAM\r\n100,101,102,103,104" + beamTail + "\r\n105,106,107" + beamTail),
            std::string::npos);
  EXPECT_EQ(text.find("\r\nCOT\r\n"), std::string::npos);
  // No design data: no block, not even its empty line.
  for (int e = 5; e <= 12; ++e) w->ModelElements[e].Design = TKe{};
  EXPECT_EQ(saved(*w).find("THIET KE"), std::string::npos);
}

// ------------------------------------------------------------ BAN VE

TEST(DrawingBlock, Rules) {
  auto m = modelWith("", 0);
  EXPECT_EQ(saved(*m).find("BAN VE"), std::string::npos); // no architectural data
  // Column data only; a frame name with a blank is cut where it is read.
  for (int e = 1; e <= 4; ++e) {
    m->ModelElements[e].Number = 1000 + e;
    m->ModelElements[e].Arch = TrucKT{"COT", "A", "", 0.1, 0, 0, 0, 0};
  }
  m->FrameName = "K 1";
  std::string text = saved(*m);
  EXPECT_NE(text.find("\r\nBAN VE\r\nSL COT\r\nNGAM=0 HSCT=0\r\n1001,1002,1003 LT=0.1 TKT=A\r\n"
                      "1004 LT=0.1 TKT=A\r\nSL KHUNG\r\nTEN=K 1 SL=1\r\nLOP VE\r\n"
                      "TLK=40 TLMC=20 KTC=3\r\n0 Continuous 7\r\nThep Continuous 1\r\n"
                      "Text Continuous 3\r\nDefpoints Continuous 5\r\nGchan Continuous 8\r\n\r\n"
                      "KET THUC\r\n"),
            std::string::npos);
  EXPECT_EQ(text.find("SL DAM"), std::string::npos);
  auto back = modelWith(text.substr(text.find("\r\nBAN VE")), 0);
  EXPECT_EQ(back->FrameName, "K");
  EXPECT_EQ(back->DrawingLayers[3].Colour, 0x00FF00u);
  EXPECT_EQ(back->AxisDefCount, 1); // one value over two lines is one entry
  // Lower-case headings; colour numbers beyond the table are kept.
  back = modelWith("\nban ve\nlop ve\nTLK=100 TLMC=25 KTC=2.5\nA B 1\nC D 2\nE F 3\nG H 4\nI J 12\n",
                   0);
  EXPECT_EQ(back->FrameScaleSetting, 100);
  EXPECT_EQ(back->DrawingLayers[5].Colour, 12u);
  EXPECT_EQ(ColorToNumber(12), 12);
  EXPECT_EQ(ColorToNumber(0x008000), 3); // green: the nearest table colour
  EXPECT_EQ(ColorToNumber(0xFFFFFF), 7);
  // A layer line without its colour number.
  zul::ScriptedBoxes boxes;
  ReadStatus s;
  modelWith("\nBAN VE\nLOP VE\nTLK=40 TLMC=20 KTC=3\n0 Continuous\n", 0, &s);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.texts()[0].find("(tệp t.zul, dòng"), std::string::npos);
  EXPECT_FALSE(s.ok());
}

} // namespace
