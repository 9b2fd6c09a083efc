// The viewer's settings file: profile semantics, the snapshot's keys and
// defaults, and the recent-file list.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/test_util.h"
#include "platform/profile_file.h"
#include "post/settings.h"

using zul::ProfileFile;
using namespace zulpost;

TEST(ProfileFile, NamesMatchWithoutRegardToCaseOrTheBlanksAroundThem) {
  // The sample bytes mix CRLF and LF line ends, and the section and key names use different case
  // and padding from the names looked up below.
  const ProfileFile p = ProfileFile::fromBytes("[ cau HINH ]\r\n"
                                               "  hien TEN nut = 0\r\n"
                                               "HIEN TEN THANH=0\n"
                                               "[mau]\n"
                                               "MauPhanTu=123\n"
                                               "mautenphantu = 456 \n"
                                               "[HESO]\n"
                                               "taitrong=2.5\n"
                                               "In=3\n");
  // "Cau hinh" finds "[ cau HINH ]" and "Hien ten nut" finds "  hien TEN nut ", so a lookup
  // ignores case and the blanks around a name.
  EXPECT_EQ(p.readString("Cau hinh", "Hien ten nut", "x"), "0");
  const ViewerSettings s = ReadViewerSettings(p);
  EXPECT_FALSE(s.ShowNodeNumbers);
  EXPECT_FALSE(s.ShowElementNumbers);
  // No key sets beam steel here, so this shows a missing Boolean falls back to true.
  EXPECT_TRUE(s.ShowBeamSteel);
  // The other spellings some readers use are the same keys.
  EXPECT_EQ(s.ElementColour, 123);
  EXPECT_EQ(s.ElementNumberColour, 456);
  // The factors stay text, so "2.5" comes back exactly as written and is not parsed.
  EXPECT_EQ(s.LoadFactor, "2.5");
  EXPECT_EQ(s.PrintFactor, "3");
  // Blanks inside a name count: "Hientennut" is another key.
  EXPECT_FALSE(p.readValue("Cau hinh", "Hientennut"));
}

TEST(ProfileFile, AMissingFileGivesEveryDefault) {
  zultest::TempDir dir;
  // The loader is pointed at a file that does not exist, and the last check shows that loading
  // does not create it.
  const ViewerSettings s = LoadViewerSettings(dir.file("DUZURE.INI"));
  EXPECT_TRUE(s.ShowNodeNumbers && s.ShowElementNumbers && s.ShowBeamSteel && s.ShowColumnSteel &&
              s.ShowDiagramValues);
  EXPECT_FALSE(s.ShowLocalAxes);
  const int32_t colours[] = {s.ElementColour,      s.NodeColour,         s.ElementNumberColour,
                             s.NodeNumberColour,   s.AxialDiagramColour, s.ShearDiagramColour,
                             s.MomentDiagramColour, s.EnvelopeColour,    s.ColumnSteelColour,
                             s.BeamSteelColour};
  const int32_t expected[] = {255,      65535,    16711680, 16777215, 16777215,
                              16777215, 16777215, 16777215, 16711935, 65535};
  // The expected array is in the same order as colours, and streaming i names the slot that
  // failed.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(colours[i], expected[i]) << i;
  for (const std::string *f : {&s.AxialDetailFactor, &s.ShearDetailFactor, &s.MomentDetailFactor,
                               &s.EnvelopeDetailFactor, &s.LoadFactor, &s.PointLoadFactor,
                               &s.PrintFactor, &s.AxialDiagramFactor, &s.ShearDiagramFactor,
                               &s.MomentDiagramFactor, &s.EnvelopeFactor})
    EXPECT_EQ(*f, "1");
  EXPECT_EQ(s.FrameLineWidth, 4);
  EXPECT_EQ(s.DiagramLineWidth, 2);
  EXPECT_EQ(s.CurrentFile, "");
  EXPECT_TRUE(s.RecentFiles.empty());
  // The colours dialog shows white for the two steel colours while they are missing.
  for (const auto &k : kIntSettings)
    if (std::string(k.Key) == "MauThepCot" || std::string(k.Key) == "MauThepDam") {
      EXPECT_EQ(k.DialogDefault, 16777215);
    }
  EXPECT_FALSE(std::filesystem::exists(dir.file("DUZURE.INI")));
}

TEST(ProfileFile, AValueThatIsNoIntegerGivesTheDefault) {
  struct Case {
    const char *value;
    int32_t expected;
  };
  // FrameLineWidth defaults to 4. "99999999999" does not fit in int32 and gives the default, the
  // blanks in " 7 " are dropped, a minus sign is accepted, and exponent and "$" hex forms are
  // rejected.
  const Case cases[] = {{"abc", 4},      {"4.5", 4},         {"", 4},  {"99999999999", 4},
                        {" 7 ", 7},      {"-3", -3},         {"1e2", 4}, {"$FF", 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    const ProfileFile p = ProfileFile::fromBytes(std::string("[Heso]\nNetkhung=") + c.value + "\n");
    EXPECT_EQ(ReadViewerSettings(p).FrameLineWidth, c.expected);
  }
  // A Boolean is an integer, any non-zero one true; text gives the default.
  const ProfileFile p = ProfileFile::fromBytes("[Cau hinh]\nGTBD=2\nTruc dia phuong=ja\n"
                                               "Hien ten nut=abc\n");
  const ViewerSettings s = ReadViewerSettings(p);
  EXPECT_TRUE(s.ShowDiagramValues);
  EXPECT_FALSE(s.ShowLocalAxes);
  EXPECT_TRUE(s.ShowNodeNumbers);
}

TEST(ProfileFile, WritingKeepsTcvn3BytesBackslashesAndEveryOtherLine) {
  zultest::TempDir dir;
  const std::string path = dir.file("DUZURE.INI");
  // The comment line, the line with no '=', the blank lines and the CRLF ends must all come
  // through saving byte for byte.
  const std::string original = "; ghi chu cua nguoi dung\r\n"
                               "[Khac]\r\n"
                               "dong khong co dau bang\r\n"
                               "x = y\r\n"
                               "\r\n"
                               "[Mau]\r\n"
                               "MauNut=65535\r\n"
                               "\r\n"
                               "[Heso]\r\n"
                               "BDB=abc\r\n";
  zultest::writeAll(path, original);
  // "Khung nhà" in TCVN3 (à is 0xB5) under a Windows folder.
  const std::string name = "D:\\DU AN\\Khung nh\xb5.ZUL";
  ProfileFile p = ProfileFile::open(path);
  // The section does not exist yet, so it is added at the end of the file with its key.
  ASSERT_TRUE(p.writeString("Hienthoi", "File", name));
  // The new value replaces the existing MauNut line in place and keeps the spelling already in the
  // file, even though section and key are given in other case.
  p.writeInteger("mau", "MAUNUT", 255);
  // A new key in an existing section goes after that section's last key, before the blank line
  // that follows it.
  p.writeString("Mau", "MauLD", "16777215");
  ASSERT_TRUE(p.save());
  EXPECT_EQ(zultest::readAll(path), "; ghi chu cua nguoi dung\r\n"
                                    "[Khac]\r\n"
                                    "dong khong co dau bang\r\n"
                                    "x = y\r\n"
                                    "\r\n"
                                    "[Mau]\r\n"
                                    "MauNut=255\r\n"
                                    "MauLD=16777215\r\n"
                                    "\r\n"
                                    "[Heso]\r\n"
                                    "BDB=abc\r\n"
                                    "[Hienthoi]\r\n"
                                    "File=D:\\DU AN\\Khung nh\xb5.ZUL\r\n");
  const ViewerSettings s = LoadViewerSettings(path);
  EXPECT_EQ(s.CurrentFile, name);
  EXPECT_EQ(s.NodeColour, 255);
  // BDB sets EnvelopeFactor, and since factors are text, "abc" is read back unchanged.
  EXPECT_EQ(s.EnvelopeFactor, "abc");
  // A value holding a line end would add lines of its own: refused.
  EXPECT_FALSE(p.writeString("MRU", "FILE1", "a\r\n[Mau]\r\nMauNut=0"));
  // The refused write leaves nothing behind: the MRU section and its key were never created.
  EXPECT_FALSE(p.readValue("MRU", "FILE1"));
}

TEST(ProfileFile, DeletingAKeyRemovesOnlyItsLine) {
  ProfileFile p = ProfileFile::fromBytes("[MRU]\nFILE1=a\nfile2=b\nFILE3=c\n[X]\nFILE2=keep\n");
  // Section and key match without regard to case. A missing key or section is simply skipped, and
  // FILE2 under [X] is left alone.
  p.deleteKey("mru", "FILE2");
  p.deleteKey("mru", "FILE4");
  p.deleteKey("nothing", "FILE1");
  // bytes() writes every line with CRLF, even though the input used LF.
  EXPECT_EQ(p.bytes(), "[MRU]\r\nFILE1=a\r\nFILE3=c\r\n[X]\r\nFILE2=keep\r\n");
}

// A key written twice by hand: the first line is the one read and written,
// and a deleted key reads as missing, so the list written is the list read.
TEST(RecentList, AKeyWrittenTwiceByHandIsDeletedWhole) {
  // The first FILE3 line is empty, so FILE3 reads as missing, and the later FILE3 lines are never
  // used.
  ProfileFile p =
      ProfileFile::fromBytes("[MRU]\nFILE1=/a.zul\nFILE3=\nFILE3=/old.zul\nfile3 = /older.zul\n");
  EXPECT_EQ(ReadRecentList(p), (std::vector<std::string>{"/a.zul"}));
  WriteRecentList(p, {"/n.zul", "/a.zul"});
  EXPECT_EQ(ReadRecentList(p), (std::vector<std::string>{"/n.zul", "/a.zul"}));
  // Writing the list removes all three FILE3 lines, including "file3 = ", so no stale entry can
  // come back.
  EXPECT_EQ(p.bytes(), "[MRU]\r\nFILE1=/n.zul\r\nFILE2=/a.zul\r\n");
}

TEST(RecentList, KeepsFourNamesNewestFirst) {
  ProfileFile p = ProfileFile::fromBytes("[MRU]\nFILE1=/a.zul\nFILE3=/c.zul\nFILE9=/x.zul\n");
  // FILE2 is missing, yet FILE3 is still read, while FILE9 lies outside the list and is ignored.
  EXPECT_EQ(ReadRecentList(p), (std::vector<std::string>{"/a.zul", "/c.zul"}));
  WriteRecentList(p, {"/e.zul", "/d.zul", "/c.zul", "/b.zul", "/a.zul"});
  // Five names are given, only the first four are kept, and "/a.zul" is dropped.
  EXPECT_EQ(ReadRecentList(p), (std::vector<std::string>{"/e.zul", "/d.zul", "/c.zul", "/b.zul"}));
  WriteRecentList(p, {"/c.zul"});
  // FILE2 to FILE4 are deleted, but FILE9 is not one of the list's keys and stays.
  EXPECT_EQ(p.bytes(), "[MRU]\r\nFILE1=/c.zul\r\nFILE9=/x.zul\r\n");
}
