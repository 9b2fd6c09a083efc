// Whole runs in a scratch folder: the four outputs byte for byte, the
// section-count selection, and every way a run can fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <filesystem>
#include <map>
#include <regex>

#include "combine/zultohop.h"
#include "combine_test_util.h"
#include "common/test_util.h"
#include "platform/failing_disk.h"
#include "platform/file_sets/hidden_names.h"
#include "platform/file_sets/lock.h"
#include "platform/file_sets/waits.h"
#include "platform/other_program.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/tcvn3.h"

using namespace Zultohop;
using zultest::readAll;
using zultest::writeAll;

namespace {

// Renames that fail: onto a file of the given name, from a name that holds
// the given part. The others are made by the system. This program takes the
// place of the C library's rename.
struct FailingRename {
  std::string onto, fromPart;
};
std::vector<FailingRename> gFailingRenames;

} // namespace

extern "C" int rename(const char *from, const char *to) {
  for (const auto &r : gFailingRenames)
    if (std::filesystem::path(to).filename() == r.onto &&
        std::string(from).find(r.fromPart) != std::string::npos) {
      errno = EIO;
      return -1;
    }
  return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

namespace {

using combinetest::kFixtures;
using combinetest::kOutputs;

struct Project : combinetest::FixtureProject {
  using FixtureProject::FixtureProject;
  int run(zul::ScriptedBoxes &boxes, MemberReading reading = MemberReading::AsTheMachineAllows) {
    boxes.clear();
    return MainCombination(dir.path(), reading);
  }
  void replaceInFile(const std::string &ext, const std::string &from, const std::string &to) {
    std::string text = readAll(base + ext);
    auto p = text.find(from);
    ASSERT_NE(p, std::string::npos) << from;
    text.replace(p, from.size(), to);
    writeAll(base + ext, text);
  }
  // The members of `vux`, each printed at its default sections (no
  // section-count file).
  void useMembers(const std::string &vux) {
    std::filesystem::remove(base + ".mct");
    writeAll(base + ".vux", vux);
  }
  bool anyOutput() const {
    for (const char *ext : kOutputs)
      if (std::filesystem::exists(base + ext)) return true;
    return false;
  }
};

// Both ways of taking the members through a run, whatever the machine's load.
const MemberReading kReadings[] = {MemberReading::SideBySide, MemberReading::InTurn};
std::string readingName(MemberReading r) {
  return r == MemberReading::SideBySide ? ", read on a second thread" : ", read in turn";
}

} // namespace

TEST(Run, WritesTheFourFilesInEachMode) {
  struct Case { const char *zul; const char *tt; };
  const Case cases[] = {{"mode1.zul", "expected1.tt"}, {"mode2.zul", "expected1.tt"},
                        {"mode3.zul", "expected2.tt"}};
  for (const auto &c : cases)
    for (MemberReading reading : kReadings) {
      SCOPED_TRACE(std::string(c.zul) + readingName(reading));
      Project p(c.zul);
      zul::ScriptedBoxes boxes;
      EXPECT_EQ(p.run(boxes, reading), 0);
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_EQ(readAll(p.base + ".th"), readAll(kFixtures + "expected.th"));
      EXPECT_EQ(readAll(p.base + ".th1"), readAll(kFixtures + "expected.th1"));
      EXPECT_EQ(readAll(p.base + ".tt"), readAll(kFixtures + c.tt));
      EXPECT_EQ(readAll(p.base + ".bdb"), readAll(kFixtures + "expected.bdb"));
    }
}

// A member-force file of many members (more than the reader runs ahead of
// the writer) gives the same four files read on a second thread and read in
// turn; a line that cannot be read far into it ends either run with the same
// message, the old outputs kept and nothing left beside them.
TEST(Run, BothWaysOfReadingGiveTheSameFiles) {
  // Member k: "# k k/10", then per load case a line of 27 numbers that
  // differ from member to member and from station to station.
  constexpr int kMembers = 90;
  std::string vux = "Noi luc cac phan tu\r\n";
  for (int k = 1; k <= kMembers; ++k) {
    vux += "# " + std::to_string(k) + " " + std::to_string(k) + "e-1\r\n";
    for (int c = 1; c <= 2; ++c) {
      for (int v = 0; v < 27; ++v)
        vux += (v ? " " : "") + std::to_string((k * 7 + v * 3 + c * 5) % 41 - 20) + "." +
               std::to_string((k + v) % 10);
      vux += "\r\n";
    }
  }
  // Member 77's first case: line 2 + 76 * 3 + 1.
  const std::string bad = "1,5";
  std::string badVux = vux;
  {
    size_t at = 0;
    for (int line = 1; line < 2 + 76 * 3 + 1; ++line) at = badVux.find('\n', at) + 1;
    const size_t second = badVux.find(' ', at) + 1; // the second number of the line
    badVux.replace(second, badVux.find(' ', second) - second, bad);
  }
  std::map<std::string, std::string> first;
  for (MemberReading reading : kReadings) {
    SCOPED_TRACE(readingName(reading));
    Project p;
    p.useMembers(vux);
    zul::ScriptedBoxes boxes;
    ASSERT_EQ(p.run(boxes, reading), 0);
    EXPECT_TRUE(boxes.shown.empty());
    for (const char *ext : kOutputs) {
      const std::string bytes = readAll(p.base + ext);
      if (first.count(ext) == 0) first[ext] = bytes;
      EXPECT_EQ(bytes, first[ext]) << ext;
    }
    EXPECT_NE(first[".th"].find("\r\n90---\r\n"), std::string::npos);

    for (const char *ext : kOutputs) writeAll(p.base + ext, std::string("cu ") + ext);
    writeAll(p.base + ".vux", badVux);
    EXPECT_EQ(p.run(boxes, reading), 1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Tệp tin " + p.base + ".vux, dòng " +
                                                      std::to_string(2 + 76 * 3 + 1) + ": nội lực \"" +
                                                      bad + "\" không phải là số."});
    for (const char *ext : kOutputs) EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
    for (const auto &e : std::filesystem::directory_iterator(p.dir.path()))
      EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
  }
}

// Many members, some with names longer than a member's whole text usually
// is: each table is the hand-worked table of the one-member fixture with its
// member's part once per member, whole and in order, though the tables go to
// their files in pieces as they grow.
TEST(Run, LongTablesHoldEveryMemberWholeAndInOrder) {
  const std::string vux = readAll(kFixtures + "frame.vux");
  const size_t header = vux.find("# 7 8\r\n");
  ASSERT_NE(header, std::string::npos);
  const std::string forces = vux.substr(header + 7); // member 7's two lines
  std::vector<std::string> names;
  for (int k = 1; k <= 400; ++k) {
    const size_t length = k % 97 == 0 ? 9000 : k % 31 == 0 ? 4000 : k % 13 == 0 ? 3000 : 0;
    names.push_back(length ? std::string(length, static_cast<char>('A' + k % 26)) : std::to_string(k));
  }
  std::string many = vux.substr(0, header);
  for (const auto &name : names) many += "# " + name + " 8\r\n" + forces;

  // A table of the fixture: its headings, and member 7's part after "7---".
  auto split = [](const char *file) {
    const std::string one = readAll(kFixtures + file);
    const size_t at = one.find("\r\n7---\r\n");
    EXPECT_NE(at, std::string::npos) << file;
    return std::pair(one.substr(0, at + 2), one.substr(at + 8));
  };
  auto expected = [&](const char *file) {
    const auto [headings, part] = split(file);
    std::string text = headings;
    for (const auto &name : names) text += name + "---\r\n" + part;
    return text;
  };
  // Without a section-count file every member prints three sections: the
  // blocks of stations 1, 5 and 9 of its full table, numbered 1 to 3.
  std::string th = split("expected.th").first;
  {
    const std::string full = split("expected.th1").second;
    std::vector<std::string> blocks; // each with its blank line
    for (size_t b = 0; b < full.size();) {
      const size_t end = full.find("\r\n\r\n", b) + 4;
      blocks.push_back(full.substr(b, end - b));
      b = end;
    }
    ASSERT_EQ(blocks.size(), 9u);
    for (const auto &name : names) {
      th += name + "---\r\n";
      for (size_t p = 0; p < 3; ++p) th += " " + std::to_string(p + 1) + blocks[4 * p].substr(2);
    }
  }
  std::string bdb;
  for (size_t k = 0; k < names.size(); ++k) bdb += readAll(kFixtures + "expected.bdb");

  for (MemberReading reading : kReadings) {
    SCOPED_TRACE(readingName(reading));
    Project p;
    p.useMembers(many);
    zul::ScriptedBoxes boxes;
    ASSERT_EQ(p.run(boxes, reading), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(readAll(p.base + ".th") == th);
    EXPECT_TRUE(readAll(p.base + ".th1") == expected("expected.th1"));
    EXPECT_TRUE(readAll(p.base + ".tt") == expected("expected1.tt"));
    EXPECT_TRUE(readAll(p.base + ".bdb") == bdb);
    EXPECT_GT(readAll(p.base + ".th1").size(), 4u * 64 * 1024);
  }
}

TEST(Run, SectionCountsChooseThePrintedStations) {
  // `printed`: the abscissae of the printed stations, member after member.
  // With `secondMember` the member-force file holds a member 8 after member 7.
  struct Case { const char *mct; std::vector<std::string> printed; bool secondMember = false; };
  const std::vector<std::string> all = {"0.00", "1.00", "2.00", "3.00", "4.00",
                                        "5.00", "6.00", "7.00", "8.00"};
  std::string zeros = "0";
  for (int i = 1; i < 27; ++i) zeros += " 0";
  const std::string memberEight = "# 8 4\r\n" + zeros + "\r\n" + zeros + "\r\n";
  const Case cases[] = {
      {"7 2\r\n", {"0.00", "8.00"}},
      {"7 3\r\n", {"0.00", "4.00", "8.00"}},
      {"7 5\r\n", {"0.00", "2.00", "4.00", "6.00", "8.00"}},
      {"7 9\r\n", all},
      {"8 9\r\n", {"0.00", "4.00", "8.00"}}, // a line of another element
      {"7 4\r\n", {"0.00", "4.00", "8.00"}}, // no count of the four
      {"7 1\r\n", {"0.00", "4.00", "8.00"}},
      {"7 0\r\n", {"0.00", "4.00", "8.00"}},
      {"", {"0.00", "4.00", "8.00"}},        // fewer lines than members
      {nullptr, {"0.00", "4.00", "8.00"}},   // no section-count file
      // One line per member, in member order, whether it matches or not.
      {"7 2\r\n8 5\r\n", {"0.00", "8.00", "0.00", "1.00", "2.00", "3.00", "4.00"}, true},
      {"8 5\r\n7 2\r\n", {"0.00", "4.00", "8.00", "0.00", "2.00", "4.00"}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.mct ? c.mct : "none");
    Project p;
    if (c.mct)
      writeAll(p.base + ".mct", c.mct);
    else
      std::filesystem::remove(p.base + ".mct");
    if (c.secondMember) writeAll(p.base + ".vux", readAll(p.base + ".vux") + memberEight);
    zul::ScriptedBoxes boxes;
    ASSERT_EQ(p.run(boxes), 0);
    std::vector<std::string> printed;
    const std::regex first(R"(^ ?(\d+) +(\d+\.\d\d) +Qln)");
    int label = 0;
    for (const auto &line : zul::splitLines(readAll(p.base + ".th"))) {
      if (line.size() > 3 && line.compare(line.size() - 3, 3, "---") == 0) label = 0;
      std::smatch m;
      if (std::regex_search(line, m, first)) {
        EXPECT_EQ(std::stoi(m[1]), ++label);
        printed.push_back(m[2]);
      }
    }
    EXPECT_EQ(printed, c.printed);
  }
}

TEST(Run, SilentEndsWriteNothing) {
  struct Case { const char *what; const char *from; const char *to; };
  const Case cases[] = {
      {"no TH in PHANTICH=", "PHANTICH=TH", "PHANTICH=CT,BV"},
      {"no PHANTICH=", "PHANTICH=TH", ""},
      {"heading with more after it", "TO HOP", "TO HOPX"}, // begins with the heading: runs
      {"no TO HOP at all", "TO HOP\r\n", "\r\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    p.replaceInFile(".zul", c.from, c.to);
    zul::ScriptedBoxes boxes;
    EXPECT_EQ(p.run(boxes), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(p.anyOutput(), std::string(c.what) == "heading with more after it");
  }
  Project p;
  writeAll(p.dir.file("zulin.sys"), "\r\n" + p.base + ".zul\r\n");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(p.run(boxes), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(p.anyOutput());
}

// A data file whose TO HOP block is gone (ZULPre writes none where the
// rules were cleared) beside the tables of an earlier run: the run says that
// those tables stand and do not follow the data, names them, and leaves them.
TEST(Run, NoBlockBesideTablesOfAnEarlierRunIsSaid) {
  Project p;
  {
    zul::ScriptedBoxes boxes;
    ASSERT_EQ(p.run(boxes), 0);
  }
  std::filesystem::remove(p.base + ".bdb");
  const std::string th = readAll(p.base + ".th");
  p.replaceInFile(".zul", "TO HOP\r\n", "\r\n");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(p.run(boxes), 1);
  const std::string name = zul::fileNameOf(p.base);
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{
                "Tệp tin số liệu không có khối TO HOP nên không tổ hợp; các bảng tổ hợp của lần "
                "chạy trước (" + name + ".th, " + name + ".th1, " + name +
                ".tt) vẫn còn bên cạnh dự án nhưng không theo số liệu này."});
  EXPECT_EQ(readAll(p.base + ".th"), th);
  EXPECT_FALSE(std::filesystem::exists(p.base + ".bdb"));
}

TEST(Run, CommentsBeforeTheUnitsLineArePassedOver) {
  Project p;
  p.replaceInFile(".zul", "HE THONG\r\n", "HE THONG\r\nC mot ghi chu\r\nc  them ghi chu\r\n");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(p.run(boxes), 0);
  EXPECT_EQ(readAll(p.base + ".bdb"), readAll(kFixtures + "expected.bdb"));
}

TEST(Run, MemberForceFileWithoutMembersGivesTheHeadersOnly) {
  Project p;
  writeAll(p.base + ".vux", "Noi luc\r\n\r\n");
  zul::ScriptedBoxes boxes;
  ASSERT_EQ(p.run(boxes), 0);
  EXPECT_EQ(readAll(p.base + ".bdb"), "");
  const std::string th1 = readAll(kFixtures + "expected.th1");
  EXPECT_EQ(readAll(p.base + ".th1"), th1.substr(0, th1.find("7---")));
  const std::string tt = readAll(kFixtures + "expected1.tt");
  EXPECT_EQ(readAll(p.base + ".tt"), tt.substr(0, tt.find("7---")));
}

TEST(Run, Mode3LongTermNumberThatIsNoIntegerFallsBackToCombination1) {
  Project p("mode3.zul");
  p.replaceInFile(".zul", "   2=TT", "   X=TT");
  zul::ScriptedBoxes boxes;
  EXPECT_EQ(p.run(boxes), 0);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Trường hợp tải trọng dài hạn không hợp lệ."});
  EXPECT_EQ(readAll(p.base + ".tt"), readAll(kFixtures + "expected1.tt"));
}

TEST(Run, FailuresKeepTheOldOutputs) {
  using Files = std::function<void(Project &)>;
  struct Case { const char *what; Files change; std::vector<std::string> messages; };
  auto zul = [](const char *from, const char *to) {
    return [=](Project &p) { p.replaceInFile(".zul", from, to); };
  };
  const std::string dataError = "Có lỗi trong tệp tin số liệu.";
  const std::vector<Case> cases = {
      {"no pointer file", [](Project &p) { std::filesystem::remove(p.dir.file("zulin.sys")); },
       {"Không mở được tệp tin ZULIN.SYS"}},
      {"no data file", [](Project &p) { std::filesystem::remove(p.base + ".zul"); },
       {"Không mở được tệp tin số liệu."}},
      {"no HE THONG", zul("HE THONG", "HE THONX"), {"Không tìm thấy khối HE THONG trong @.zul"}},
      {"load-case count 0", zul("TAI TRONG 2", "TAI TRONG 0"),
       {"Không đọc được số trường hợp tải trọng.", dataError}},
      {"load-case count not a number", zul("TAI TRONG 2", "TAI TRONG hai"),
       {"Không đọc được số trường hợp tải trọng.", dataError}},
      {"21 load cases", zul("TAI TRONG 2", "TAI TRONG 21"),
       {"Dự án có 21 trường hợp tải trọng; chương trình chỉ tổ hợp được 20 trường hợp.",
        dataError}},
      {"factor not a number", zul("HSTH=2.00,1.00", "HSTH=2.0O,1.00"),
       {"Tệp tin @.zul, dòng 16: hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy.",
        dataError}},
      // A value past what the tables can write (no number reaches them as INF or
      // with hundreds of digits): the factor, the force or the member length
      // where it is read, a combined force at its member.
      {"factor too large", zul("HSTH=2.00,1.00", "HSTH=1e308,1.00"),
       {"Tệp tin @.zul, dòng 16: giá trị \"1e308\" quá lớn; các bảng tổ hợp chỉ ghi được số "
        "nhỏ hơn 10^12 về giá trị tuyệt đối.",
        dataError}},
      {"force too large",
       [](Project &p) { p.replaceInFile(".vux", "-4 1.5 -7.9228", "-4 -1e12 -7.9228"); },
       {"Tệp tin @.vux, dòng 4: giá trị \"-1e12\" quá lớn; các bảng tổ hợp chỉ ghi được số "
        "nhỏ hơn 10^12 về giá trị tuyệt đối."}},
      {"member length too large", [](Project &p) { p.replaceInFile(".vux", "# 7 8", "# 7 8e300"); },
       {"Tệp tin @.vux, dòng 2: giá trị \"8e300\" quá lớn; các bảng tổ hợp chỉ ghi được số "
        "nhỏ hơn 10^12 về giá trị tuyệt đối."}},
      {"combined force too large",
       [](Project &p) {
         p.replaceInFile(".zul", "HSTH=2.00,1.00", "HSTH=1e11,1.00");
         p.replaceInFile(".vux", "-4 1.5 -7.9228", "-4 1e11 -7.9228");
       },
       {"Tệp tin @.vux, dòng 2: nội lực tổ hợp của phần tử 7 lớn quá; các bảng tổ hợp chỉ ghi "
        "được số nhỏ hơn 10^12 về giá trị tuyệt đối."}},
      {"no member-force file", [](Project &p) { std::filesystem::remove(p.base + ".vux"); },
       {"Không mở được tệp tin: @.vux"}},
      {"force not a number",
       [](Project &p) { p.replaceInFile(".vux", "-4 1.5 -7.9228", "-4 1,5 -7.9228"); },
       {"Tệp tin @.vux, dòng 4: nội lực \"1,5\" không phải là số."}},
      {"member-force file ends inside a member",
       [](Project &p) {
         std::string t = readAll(p.base + ".vux");
         writeAll(p.base + ".vux", t.substr(0, t.rfind("-4 1.5")));
       },
       {"Tệp tin @.vux kết thúc giữa phần tử 7 (dòng 2): thiếu nội lực của trường hợp tải "
        "trọng 2."}},
      {"too few numbers on a member line", [](Project &p) { p.replaceInFile(".vux", "  1 1 -1", ""); },
       {"Tệp tin @.vux, dòng 3: dòng nội lực có ít hơn 27 số."}},
      {"section-count line that is no pair of integers",
       [](Project &p) { writeAll(p.base + ".mct", "7 hai\r\n"); },
       {"Tệp tin @.mct, dòng 1: cần hai số nguyên: số phần tử và số mặt cắt in ra."}},
      {"no combination", zul("1=TT ", "1=XX "),
       {"Các quy tắc trong khối TO HOP không cho tổ hợp nào; không ghi kết quả tổ hợp."}},
      {"mode 4", zul("KTH=1", "KTH=4"),
       {"Các quy tắc trong khối TO HOP không cho tổ hợp nào; không ghi kết quả tổ hợp."}},
      {"long-term combination beyond the list",
       [](Project &p) {
         writeAll(p.base + ".zul", readAll(kFixtures + "mode3.zul"));
         p.replaceInFile(".zul", "   2=TT", "   5=TT");
       },
       {"Tổ hợp dài hạn số 5 không có trong khối TO HOP (có 2 tổ hợp)."}},
      {"an output that cannot be replaced",
       [](Project &p) {
         std::filesystem::remove(p.base + ".bdb");
         std::filesystem::create_directory(p.base + ".bdb");
       },
       {"Không ghi được tệp @.bdb (không phải là tệp); các kết quả tổ hợp cũ được giữ nguyên."}},
  };
  for (const auto &c : cases)
    for (MemberReading reading : kReadings) {
      SCOPED_TRACE(std::string(c.what) + readingName(reading));
      Project p;
      for (const char *ext : kOutputs) writeAll(p.base + ext, std::string("cu ") + ext);
      c.change(p);
      zul::ScriptedBoxes boxes;
      EXPECT_EQ(p.run(boxes, reading), 1);
      std::vector<std::string> expected;
      for (std::string m : c.messages) {
        auto at = m.find('@');
        if (at != std::string::npos) m.replace(at, 1, p.base);
        expected.push_back(m);
      }
      EXPECT_EQ(boxes.texts(), expected);
      for (const char *ext : kOutputs) {
        if (std::filesystem::is_directory(p.base + ext)) continue; // the case that blocks one
        ASSERT_TRUE(std::filesystem::is_regular_file(p.base + ext)) << ext << " is gone";
        EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
      }
      for (const auto &e : std::filesystem::directory_iterator(p.dir.path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
    }
}

// Another Zultohop run writes the tables all along (its commit slow, as on a
// network drive): this run, which reads no table, reads the project at once,
// waits for the tables once, and is refused saying the wait it made; the old
// tables stay.
TEST(Run, ARunWhileAnotherWritesTheTablesWaitsOnceAndSaysThatWait) {
  Project p;
  for (const char *ext : kOutputs) writeAll(p.base + ext, std::string("cu ") + ext);
  const std::string lock = zul::detail::hiddenPath(p.base + ".th", zul::detail::Hidden::Lock);
  OtherProgram other([&](OtherProgram &me) {
    zul::detail::SetLock held;
    if (held.take(lock, false) != 0) return 3;
    me.tell("h");
    me.awaitGo();
    held.release();
    return 0;
  });
  ASSERT_EQ(other.heard(), 'h');
  const int savedWait = zul::detail::recordWaitMilliseconds;
  zul::detail::recordWaitMilliseconds = 300;
  static std::vector<bool> waits;
  waits.clear();
  zul::setRecordWaitHook([](bool waiting) { waits.push_back(waiting); });
  zul::ScriptedBoxes boxes;
  const int status = p.run(boxes);
  zul::setRecordWaitHook(nullptr);
  zul::detail::recordWaitMilliseconds = savedWait;
  other.go();
  EXPECT_EQ(other.finished(), 0);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(waits, (std::vector<bool>{true, false}));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Không ghi được tệp " + p.base +
                                                    ".th (một chương trình khác đang ghi chính các tệp này; "
                                                    "đã chờ 1 giây mà chương trình ấy vẫn chưa ghi xong, mời "
                                                    "bạn ghi lại sau); các kết quả tổ hợp cũ được giữ nguyên."});
  for (const char *ext : kOutputs) EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
}

// A section-count file that cannot be looked at (an error of the disk on the
// look at its name, or on the folder's listing where it is named in other
// capitals) is no file that is not there: the run does not print the default
// sections in silence, it ends with the reason and keeps the old tables.
TEST(Run, ASectionCountFileThatCannotBeLookedAtIsSaidAndNothingIsWritten) {
  struct Case { const char *what; bool otherCapitals; };
  const Case cases[] = {{"its name cannot be looked at", false}, {"named in other capitals", true}};
  for (const Case &c : cases)
    for (MemberReading reading : kReadings) {
      SCOPED_TRACE(std::string(c.what) + readingName(reading));
      Project p;
      for (const char *ext : kOutputs) writeAll(p.base + ext, std::string("cu ") + ext);
      if (c.otherCapitals) std::filesystem::rename(p.base + ".mct", p.dir.file("PROJ.MCT"));
      zul::ScriptedBoxes boxes;
      {
        // Every listing fails; so does the look at the name itself.
        FailingDisk failing(p.base + ".mct", true, true);
        EXPECT_EQ(p.run(boxes, reading), 1);
      }
      EXPECT_EQ(boxes.texts(),
                std::vector<std::string>{"Không đọc được tệp " + p.base + ".mct: lỗi đọc ghi trên ổ đĩa."});
      for (const char *ext : kOutputs) EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
      for (const auto &e : std::filesystem::directory_iterator(p.dir.path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << "left behind: " << e.path();
    }
}

// The tables replace the old ones one after another; when one cannot take
// its place, those before it are put back. The message says that the old
// results are kept only when every one was put back; a table that could not
// be is named with the place of its old file, which is left there, also by
// the runs after.
TEST(Run, APutBackThatFailsIsSaidAndTheOldResultsAreNotCalledKept) {
  struct Case { const char *what; std::vector<FailingRename> failing; bool kept; };
  const Case cases[] = {
      // The tables take their places in the order .th, .th1, .tt, .bdb.
      {"the .tt fails, .th1 and .th put back", {{"proj.tt", ""}}, true},
      {"the .tt fails, .th1 not put back", {{"proj.tt", ""}, {"proj.th1", ".proj.th1~zul-cu."}}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    for (const char *ext : kOutputs) writeAll(p.base + ext, std::string("cu ") + ext);
    zul::ScriptedBoxes boxes;
    gFailingRenames = c.failing;
    const int status = p.run(boxes);
    gFailingRenames.clear();
    EXPECT_EQ(status, 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string text = boxes.texts()[0];
    const std::string head = "Không ghi được tệp " + p.base + ".tt (đổi tên: ";
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    const std::string keptEnd = "); các kết quả tổ hợp cũ được giữ nguyên.";
    std::vector<std::string> hidden;
    for (const auto &e : std::filesystem::directory_iterator(p.dir.path()))
      if (e.path().filename().string()[0] == '.') hidden.push_back(e.path());
    if (c.kept) {
      ASSERT_GT(text.size(), keptEnd.size());
      EXPECT_EQ(text.substr(text.size() - keptEnd.size()), keptEnd) << text;
      for (const char *ext : kOutputs) EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
      EXPECT_EQ(hidden, std::vector<std::string>{});
    } else {
      // Said once, as it is: the new .th1 stands, its old file is beside it.
      EXPECT_EQ(text.find("giữ nguyên"), std::string::npos) << text;
      ASSERT_EQ(hidden.size(), 1u);
      const std::string left = "); tệp " + p.base + ".th1 đã bị thay, tệp cũ còn ở " + hidden[0] +
                               " (một tệp ẩn: tên bắt đầu bằng dấu chấm).";
      ASSERT_GT(text.size(), left.size());
      EXPECT_EQ(text.substr(text.size() - left.size()), left) << text;
      EXPECT_EQ(readAll(hidden[0]), "cu .th1");
      EXPECT_EQ(readAll(p.base + ".th1"), readAll(kFixtures + "expected.th1"));
      for (const char *ext : {".th", ".tt", ".bdb"})
        EXPECT_EQ(readAll(p.base + ext), std::string("cu ") + ext) << ext;
      // The old file the message named is the user's only copy of it: the
      // next run, which tidies what a killed run left, keeps it.
      EXPECT_EQ(p.run(boxes), 0);
      EXPECT_EQ(readAll(hidden[0]), "cu .th1");
    }
  }
}

TEST(Run, ExampleProject) {
  // The sample of examples/, run in a copy with its pointer file made for the copy.
  zultest::TempDir dir;
  const std::string examples = zultest::sourceDir() + "/examples/";
  for (const char *name : {"khung.zul", "khung.mct", "khung.vux"})
    writeAll(dir.file(name), readAll(examples + name));
  writeAll(dir.file("zulin.sys"), dir.file("khung.zul") + "\r\n");
  zul::ScriptedBoxes boxes;
  ASSERT_EQ(MainCombination(dir.path()), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(zul::splitLines(readAll(dir.file("khung.bdb"))).size(), 2u * 3);
  const std::string th = readAll(dir.file("khung.th"));
  EXPECT_NE(th.find(zul::utf8ToTcvn3("Số trường hợp tải trọng  : 4\r\n")), std::string::npos);
  for (const char *member : {"\r\n1---\r\n", "\r\n2---\r\n", "\r\n3---\r\n"})
    EXPECT_NE(th.find(member), std::string::npos) << member;
}

TEST(Run, TheProgramReportsOnStandardErrorAndFails) {
  zultest::TempDir dir;
  const std::string err = dir.file("err.txt");
  const std::string cmd = "cd '" + dir.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          "-u QT_QPA_PLATFORM '" + ZULTOHOP_EXE + "' 2>'" + err + "'";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(readAll(err), "Không mở được tệp tin ZULIN.SYS\n");

  Project p;
  const std::string ok = "cd '" + p.dir.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                         "-u QT_QPA_PLATFORM '" + ZULTOHOP_EXE + "' 2>'" + err + "'";
  status = std::system(ok.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readAll(err), "");
  EXPECT_EQ(readAll(p.base + ".bdb"), readAll(kFixtures + "expected.bdb"));
}

namespace {

std::string gProjectZul;

} // namespace

// ZULPre saves the project while a run reads it: held between the data file
// and its section-count file while a whole save runs (another combination
// mode and other section counts), the run reads both again and its tables
// are those of the new project with its new section counts: the long-term
// table of the new mode, every member printed at the new five stations.
TEST(Run, AWholeSaveBetweenTheDataFileAndItsSectionCountsIsReadWhole) {
  Project p;
  writeAll(p.base + ".mct", "7 2\r\n");
  gProjectZul = p.base + ".zul";
  static int saves;
  saves = 0;
  // The save stands for a program that takes no lock (as an earlier version
  // of the suite): a save that takes the set's lock waits for the reading
  // to end, so that only such a one comes between the files.
  const auto keptLock = zul::detail::lockFile;
  zul::detail::lockFile = [](int, int) { return 0; };
  zul::setSetReadingStepHook([](const std::string &path) {
    if (path != gProjectZul || saves++ != 0) return;
    zul::FileSetWriter set;
    EXPECT_TRUE(set.open({gProjectZul, zul::baseName(gProjectZul) + ".mct"}) &&
                set.append(0, readAll(kFixtures + "mode3.zul")) && set.append(1, "7 5\r\n") &&
                set.commit());
  });
  zul::ScriptedBoxes boxes;
  const int status = p.run(boxes);
  zul::setSetReadingStepHook(nullptr);
  zul::detail::lockFile = keptLock;
  ASSERT_EQ(status, 0);
  EXPECT_EQ(saves, 2);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(readAll(p.base + ".tt") == readAll(kFixtures + "expected2.tt"));
  std::vector<std::string> printed;
  const std::regex first(R"(^ ?\d+ +(\d+\.\d\d) +Qln)");
  for (const auto &line : zul::splitLines(readAll(p.base + ".th"))) {
    std::smatch m;
    if (std::regex_search(line, m, first)) printed.push_back(m[1]);
  }
  EXPECT_EQ(printed, (std::vector<std::string>{"0.00", "2.00", "4.00", "6.00", "8.00"}));
}
