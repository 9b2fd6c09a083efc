// The TO HOP block that the pre-processor writes, read back by the
// combination program's own reader into the same rules and combinations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combine/zultohop.h"
#include "common/test_util.h"
#include "model/model_store.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "platform/files.h"
#include "platform/messages.h"

using namespace Bien;

namespace {

Zultohop::ControlInfo readByCombination(Model &m) {
  XulySL(m);
  Zultohop::ControlInfo info;
  EXPECT_TRUE(Zultohop::ReadControlInfo(zul::splitLines(DataFileText(m)), "x.zul", info));
  return info;
}

std::unique_ptr<Model> load(const char *name) {
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  EXPECT_TRUE(
      LoadProject(*m, zultest::sourceDir() + "/tests/model/fixtures/" + name).ok());
  return m;
}

TEST(TohopAcrossPrograms, ModeOneKindsAndFactors) {
  zul::ScriptedBoxes boxes;
  auto m = load("combo1.zul");
  m->CaseKinds[2] = {KindHT1, -100.5, -100, 1000, -100}; // wider than the field
  auto info = readByCombination(*m);
  ASSERT_EQ(info.mode, 1);
  for (int c = 1; c <= m->ModelCaseCount; ++c) {
    const CaseTypeRecord &p = m->CaseKinds[c];
    EXPECT_EQ(info.caseTypes[c].kind, p.Kind) << c;
    EXPECT_EQ(info.caseTypes[c].f[0], p.BasicFactor1) << c;
    EXPECT_EQ(info.caseTypes[c].f[1], p.BasicFactor2) << c;
    EXPECT_EQ(info.caseTypes[c].f[2], p.SpecialFactor1) << c;
    EXPECT_EQ(info.caseTypes[c].f[3], p.SpecialFactor2) << c;
  }
}

TEST(TohopAcrossPrograms, ModeTwoGroupsAndRelations) {
  zul::ScriptedBoxes boxes;
  auto m = load("combo2.zul");
  auto info = readByCombination(*m);
  ASSERT_EQ(info.mode, 2);
  const LoadGroup *groups[6] = {nullptr, &m->GroupData.TT, &m->GroupData.HTDL,
                                &m->GroupData.HTXK, &m->GroupData.HTDT, &m->GroupData.HTDB};
  for (int code = 1; code <= 5; ++code) {
    ASSERT_EQ(static_cast<int>(info.groups[code].size()), groups[code]->Count) << code;
    for (int e = 1; e <= groups[code]->Count; ++e) {
      EXPECT_EQ(info.groups[code][e - 1].loadCase, groups[code]->Entries[e].Case);
      EXPECT_EQ(info.groups[code][e - 1].f[1], groups[code]->Entries[e].BasicFactor2);
    }
  }
  ASSERT_EQ(static_cast<int>(info.relations.size()), m->GroupData.RelationCount);
  for (int r = 1; r <= m->GroupData.RelationCount; ++r)
    for (int k = 1; k <= m->GroupData.Relations[r].Count; ++k)
      EXPECT_EQ(info.relations[r - 1].groups[k - 1], m->GroupData.Relations[r].Groups[k]);
}

TEST(TohopAcrossPrograms, ModeThreeCombinations) {
  zul::ScriptedBoxes boxes;
  auto m = load("combo3.zul");
  int k = AddExplicitCombination(*m);
  AddCombinationTerm(m->ExplicitCombinations[k], 3, -12.5);
  AddCombinationTerm(m->ExplicitCombinations[k], 2, -100.25); // wider than the field
  auto info = readByCombination(*m);
  ASSERT_EQ(info.mode, 3);
  EXPECT_EQ(info.longTermCombination, m->LongTermCombination);
  ASSERT_EQ(static_cast<int>(info.combinations.size()), m->ExplicitCombinationCount);
  for (int i = 1; i <= m->ExplicitCombinationCount; ++i) {
    const Knhomtai &c = m->ExplicitCombinations[i];
    ASSERT_EQ(static_cast<int>(info.combinations[i - 1].terms.size()), c.Count) << i;
    for (int t = 1; t <= c.Count; ++t) {
      EXPECT_EQ(info.combinations[i - 1].terms[t - 1].loadCase, c.Terms[t].Case);
      EXPECT_EQ(info.combinations[i - 1].terms[t - 1].factor, c.Terms[t].Factor);
    }
  }
}


// A TO HOP block of the sample project, opened and saved as ZULPre does with
// no change: Zultohop's four tables are the same bytes before and after, and
// the saved block is the one given (the block itself when the dialogs wrote
// it). A block with a line Zultohop refuses, or one that gives it no rules,
// is said by ZULPre when it opens the project, and its save, which asks
// nothing (the load lost nothing), writes the block as it stands: Zultohop
// refuses it the same way before and after.
struct KeptBlock {
  const char *name;
  std::vector<std::string> block; // from TO HOP to the line before the empty one
  std::vector<std::string> saved; // what the save writes in its place ({}: the block)
  // A block that cannot be kept: what ZULPre says of it (after "Khối TO HOP: "),
  // and the line of the block it names (0: TO HOP).
  std::string said = {};
  int line = 0;
  // Zultohop's message for it: the same words after the file and line
  // ({}), or this one.
  std::string refusal = {};
  // A block Zultohop warns of and still combines: its one message (status
  // 0, the tables written).
  std::string warning = {};
};

std::string crlf(const std::vector<std::string> &lines) {
  std::string text;
  for (const auto &l : lines) text += l + "\r\n";
  return text;
}

// What a run of Zultohop on the project in `dir` gives: its status, its
// messages and its four tables (removed after, so that the next run's are
// its own).
struct RunOutcome {
  int status = -1;
  std::vector<std::string> messages;
  std::vector<std::string> tables;
};

RunOutcome runOf(const zultest::TempDir &dir, const std::string &base) {
  zul::ScriptedBoxes boxes;
  RunOutcome r;
  r.status = Zultohop::MainCombination(dir.path());
  r.messages = boxes.texts();
  for (const char *ext : {".th", ".th1", ".tt", ".bdb"}) {
    r.tables.push_back(std::filesystem::exists(base + ext) ? zultest::readAll(base + ext) : "");
    std::filesystem::remove(base + ext);
  }
  return r;
}

// The first line in which two tables differ ("" when they do not).
std::string firstDifference(const std::string &a, const std::string &b) {
  const auto la = zul::splitLines(a), lb = zul::splitLines(b);
  for (size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const std::string x = i < la.size() ? la[i] : "(none)", y = i < lb.size() ? lb[i] : "(none)";
    if (x != y) return "line " + std::to_string(i + 1) + ": " + x + " | " + y;
  }
  return "";
}

const std::string kNoRules =
    "Các quy tắc trong khối TO HOP không cho tổ hợp nào; không ghi kết quả tổ hợp.";
const std::string kFactors = "hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy.";
const std::string kNoFactors = "\" không có hệ số tổ hợp; sau trường hợp tải trọng phải có dấu "
                               "cách rồi HSTH= và bốn số cách nhau bởi dấu phẩy.";
const std::string kNoNumber =
    "\" không bắt đầu bằng số thứ tự của tổ hợp; một dòng tổ hợp là số thứ tự của tổ hợp rồi các "
    "thành phần (trường hợp tải trọng, dấu phẩy, hệ số) cách nhau bằng dấu cách.";

TEST(TohopAcrossPrograms, OpenAndSaveKeepsWhatZultohopMakes) {
  const std::string mode1[] = {"    1=TT       HSTH=1.10,1.10,1.00,1.00",
                               "    2=HT1      HSTH=1.20,1.08,1.00,1.00",
                               "    3=GX1      HSTH=1.20,1.08,0.00,0.00",
                               "    4=GX2      HSTH=1.20,1.08,0.00,0.00"};
  const KeptBlock rows[] = {
      {"factors with more than two decimals",
       {"TO HOP", "KTH=1", "    1=TT       HSTH=1.105,1.1049,1.00,1.00",
        "    2=HT1      HSTH=1,0.1875,1.00,1.00", "    3=GX1      HSTH=1.20,1.08,0.00,0.00",
        "    4=GX2      HSTH=1.20,1.08,0.00,0.00"},
       {"TO HOP", "KTH=1", "    1=TT    HSTH=1.105,1.1049,1.00,1.00",
        "    2=HT1    HSTH=1.00,0.1875,1.00,1.00", "    3=GX1      HSTH=1.20,1.08,0.00,0.00",
        "    4=GX2      HSTH=1.20,1.08,0.00,0.00"}},
      {"mode 3, a factor that two decimals make 0",
       {"TO HOP", "KTH=3", "   1=tt", "   1  1,1.00", "   2  1,1.00  2,0.1875",
        "   3  1,1.00  3,-0.0004  2,1e-2"},
       {"TO HOP", "KTH=3", "   1=TT", "   1  1,1.00", "   2  1,1.00 2,0.1875",
        "   3  1,1.00 3,-0.0004  2,0.01"}},
      {"mode 1, kind words in lower case",
       {"TO HOP", "kth=1", "    1=tt       HSTH=1.10,1.10,1.00,1.00",
        "    2=Ht1      hsth=1.20,1.08,1.00,1.00", "    3=gx1      HSTH=1.20,1.08,0.00,0.00",
        "    4=GX2      HSTH=1.20,1.08,0.00,0.00"},
       {"TO HOP", "KTH=1", mode1[0], mode1[1], mode1[2], mode1[3]}},
      {"mode 2, group words in lower case",
       {"TO HOP", "KTH=2", "  TT", "   1      HSTH=1.10,1.10,0.00,0.00", "", "  htdl",
        "   2      hsth=1.20,1.08,0.00,0.00", "", "  HTXK", "   3      HSTH=1.20,1.08,0.00,0.00",
        "   4      HSTH=1.20,1.08,0.00,0.00", "", "  QHNT", " htdl  htxk"},
       {"TO HOP", "KTH=2", "  TT", "   1      HSTH=1.10,1.10,0.00,0.00", "", "  HTDL",
        "   2      HSTH=1.20,1.08,0.00,0.00", "", "  HTXK", "   3      HSTH=1.20,1.08,0.00,0.00",
        "   4      HSTH=1.20,1.08,0.00,0.00", "", "  QHNT", "   HTDL  HTXK"}},
      {"mode 1 as the dialogs write it", {}, {}}, // the sample's own block
      {"mode 2 as the dialogs write it",
       {"TO HOP", "KTH=2", "  TT", "   1      HSTH=1.10,1.10,0.00,0.00", "", "  HTDL",
        "   2      HSTH=1.20,1.08,0.00,0.00", "", "  HTXK", "   3      HSTH=1.20,0.95,0.00,0.00",
        "   4      HSTH=1.20,0.95,0.00,0.00", "", "  QHNT", "   HTDL  HTXK"},
       {}},
      {"mode 3 as the dialogs write it",
       {"TO HOP", "KTH=3", "   2=TT", "   1  1,1.00", "   2  1,1.10  2,1.20", "   3  1,0.90 4,-1.25",
        "   4  1,1.10  2,1.08  3,1.08", ""},
       {}},

      // A tab is a blank wherever it stands in the block.
      {"a tab after a mode-3 line's last term",
       {"TO HOP", "KTH=3", "   1=TT", "   1  1,1.00", "   2  1,1.00  2,1.00\t", "   3  1,1.00  3,1.00"},
       {"TO HOP", "KTH=3", "   1=TT", "   1  1,1.00", "   2  1,1.00  2,1.00", "   3  1,1.00  3,1.00"}},
      {"tabs after HSTH= and between a kind word and HSTH=",
       {"TO HOP", "KTH=1", "    1=TT       HSTH=1.10,1.10,1.00,0.95\t", "    2=HT1\tHSTH=1.20,1.08,1.00,1.00",
        "    3=GX1 \t HSTH=1.20,1.08,0.00,0.00", mode1[3]},
       {"TO HOP", "KTH=1", "    1=TT       HSTH=1.10,1.10,1.00,0.95", mode1[1], mode1[2], mode1[3]}},
      {"a tab after the heading", {"TO HOP\t", "KTH=1", mode1[0], mode1[1], mode1[2], mode1[3]},
       {"TO HOP", "KTH=1", mode1[0], mode1[1], mode1[2], mode1[3]}},
      {"tabs in the lines of mode 1", {"TO HOP", "KTH=1", "\t1=TT\tHSTH=1.10,1.10,1.00,1.00",
        "    2=HT1\tHSTH=1.20,1.08,1.00,1.00", mode1[2], mode1[3]},
       {"TO HOP", "KTH=1", mode1[0], mode1[1], mode1[2], mode1[3]}},
      {"tabs in the lines of mode 2",
       {"TO HOP", "KTH=2", "  TT\t", "   1      HSTH=1.10,1.10,0.00,0.00", "", "  HTDL",
        "   2\tHSTH=1.20,1.08,0.00,0.00", "", "\tHTXK", "   3      HSTH=1.20,1.08,0.00,0.00",
        "\t4\tHSTH=1.20,1.08,0.00,0.00", "", "  QHNT", " HTDL\tHTXK"},
       {"TO HOP", "KTH=2", "  TT", "   1      HSTH=1.10,1.10,0.00,0.00", "", "  HTDL",
        "   2      HSTH=1.20,1.08,0.00,0.00", "", "  HTXK", "   3      HSTH=1.20,1.08,0.00,0.00",
        "   4      HSTH=1.20,1.08,0.00,0.00", "", "  QHNT", "   HTDL  HTXK"}},
      {"a tab and blanks before a mode-3 line's number, and tabs between its words",
       {"TO HOP", "KTH=3", "\t 2=TT", " \t  1  1,1.00", "\t2\t1,1.00\t2,1.00", "   3  1,1.00 \t3,0.90"},
       {"TO HOP", "KTH=3", "   2=TT", "   1  1,1.00", "   2  1,1.00  2,1.00", "   3  1,1.00  3,0.90"}},

      // Lines that give Zultohop no number where it reads one.
      {"a term's factor that is no number",
       {"TO HOP", "KTH=3", "   1=TT", "   1  1,1.00", "   2  1,abc  3,1.00"}, {},
       "hệ số của \"1,abc\" không phải là số.", 4},
      {"a term's factor of two points",
       {"TO HOP", "KTH=3", "   1=TT", "   1  1,1.0.5"}, {}, "hệ số của \"1,1.0.5\" không phải là số.",
       3},
      {"a factor of HSTH= that is no number",
       {"TO HOP", "KTH=1", "    1=TT       HSTH=1.10,abc,1.00,1.00", mode1[1], mode1[2], mode1[3]},
       {}, kFactors, 2},
      {"HSTH= of one number", {"TO HOP", "KTH=1", mode1[0], "    2=HT1      HSTH=1.20"}, {}, kFactors, 3},
      {"HSTH= of two numbers",
       {"TO HOP", "KTH=2", "  TT", "   1      HSTH=1.10,1.10", ""}, {}, kFactors, 3},
      {"HSTH= of five numbers",
       {"TO HOP", "KTH=1", mode1[0], mode1[1], "    3=GX1      HSTH=1.20,1.08,0.00,0.00,1"}, {},
       kFactors, 4},
      {"a blank after a comma of HSTH=",
       {"TO HOP", "KTH=1", "    1=TT       HSTH=1.20, 1.08,1.00,0.90", mode1[1]}, {}, kFactors, 2},
      {"a mode-1 line with no blank before HSTH=",
       {"TO HOP", "KTH=1", mode1[0], "    2=Ht1hsth=1.20,1.20,1.00,0.90", mode1[2], mode1[3]}, {},
       "dòng \"2=Ht1hsth=1.20,1.20,1.00,0.90" + kNoFactors, 3},
      {"a mode-1 line without HSTH=", {"TO HOP", "KTH=1", mode1[0], "    2=HT1", mode1[2], mode1[3]},
       {}, "dòng \"2=HT1" + kNoFactors, 3},
      {"a group's line without HSTH=",
       {"TO HOP", "KTH=2", "  TT", "   1      HSTH=1.10,1.10,0.00,0.00", "", "  HTDL", "   2", ""},
       {}, "dòng \"2" + kNoFactors, 6},
      {"a mode-3 line without its number",
       {"TO HOP", "KTH=3", "   1=TT", "   1,1.00  2,1.00"}, {}, "dòng \"1,1.00  2,1.00" + kNoNumber, 3},

      // Blocks that ZULPre's save left out.
      {"an empty line between TO HOP and KTH=",
       {"TO HOP", "", "C the rules", "KTH=1", mode1[0], "", mode1[1], mode1[2], mode1[3]},
       {"TO HOP", "KTH=1", mode1[0], mode1[1], mode1[2], mode1[3]}},
      {"a mode the programs do not know", {"TO HOP", "KTH=7", mode1[0], mode1[1]}, {},
       "không có dòng KTH= cho biết kiểu tổ hợp 1, 2 hoặc 3.", 1, kNoRules},
      {"no KTH= line", {"TO HOP", mode1[0], mode1[1]}, {},
       "không có dòng KTH= cho biết kiểu tổ hợp 1, 2 hoặc 3.", 1, kNoRules},
      {"mode 3 of no combination", {"TO HOP", "KTH=3", "   1=TT"}, {}, "", 0, kNoRules},

      // A head line whose N is no whole number: Zultohop warns and takes
      // combination 1, before the save and after it.
      {"a long-term number that is no whole number",
       {"TO HOP", "KTH=3", "   2x=TT", "   1  1,1.00", "   2  1,1.00  2,1.00"}, {},
       "trường hợp tải trọng dài hạn không hợp lệ.", 2, {},
       "Trường hợp tải trọng dài hạn không hợp lệ."},
  };
  const std::string sample = zultest::readAll(zultest::sourceDir() + "/examples/khung.zul");
  const auto from = sample.find("TO HOP\r\n");
  const auto to = sample.find("\r\n\r\nBAN VE");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const int headingLine = static_cast<int>(std::count(sample.begin(), sample.begin() + from, '\n')) + 1;
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    const std::string block = row.block.empty() ? sample.substr(from, to + 2 - from) : crlf(row.block);
    const std::string saved = row.saved.empty() ? block : crlf(row.saved);
    zultest::TempDir dir;
    const std::string base = dir.file("khung");
    zultest::writeAll(base + ".zul", sample.substr(0, from) + block + sample.substr(to + 2));
    for (const char *ext : {".vux", ".mct"})
      zultest::writeAll(base + ext, zultest::readAll(zultest::sourceDir() + "/examples/khung" + ext));
    zultest::writeAll(dir.file("zulin.sys"), base + ".zul\r\n");
    const int line = headingLine + row.line;
    std::vector<std::string> messages;
    if (!row.warning.empty())
      messages = {row.warning};
    else if (!row.refusal.empty())
      messages = {row.refusal};
    else if (!row.said.empty())
      messages = {Zultohop::AtLine(base + ".zul", static_cast<size_t>(line)) + row.said,
                  "Có lỗi trong tệp tin số liệu."};
    const auto before = runOf(dir, base);
    EXPECT_EQ(before.messages, messages);
    const bool runs = messages.empty() || !row.warning.empty();
    EXPECT_EQ(before.status, runs ? 0 : 1);

    zul::ScriptedBoxes boxes;
    auto m = std::make_unique<Model>();
    ResetModel(*m);
    // A block kept as it stands is said with its line, and the load loses
    // nothing by it: the save asks nothing (it asked whether to lose "the
    // part not read", of which there is none).
    EXPECT_TRUE(LoadProject(*m, base + ".zul").ok());
    if (row.said.empty()) {
      EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.texts()[0]);
    } else {
      EXPECT_EQ(boxes.shown.size(), 1u);
      const std::string said = "Khối TO HOP: " + row.said + " (tệp " + base + ".zul, dòng " +
                               std::to_string(line) + ") ";
      for (const auto &text : boxes.texts()) EXPECT_EQ(text.rfind(said, 0), 0u) << text;
      boxes.clear();
    }
    EXPECT_TRUE(SaveProject(*m, base + ".zul"));
    EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? "" : boxes.texts()[0]);
    const std::string text = zultest::readAll(base + ".zul");
    EXPECT_NE(text.find("\r\n" + saved), std::string::npos) << text;

    const auto after = runOf(dir, base);
    EXPECT_EQ(after.messages, before.messages);
    EXPECT_EQ(after.status, before.status);
    for (size_t t = 0; t < before.tables.size(); ++t) {
      EXPECT_EQ(before.tables[t].empty(), !runs) << t;
      EXPECT_EQ(firstDifference(before.tables[t], after.tables[t]), "") << t;
      EXPECT_TRUE(before.tables[t] == after.tables[t]) << t; // the line ends too
    }
  }
}

} // namespace
