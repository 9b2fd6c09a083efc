// zultool edit's driver: opening, saving, the script's words, the common
// verbs and the exit statuses.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

#include "common/test_util.h"
#include "edit_run.h"
#include "portal.h"

using zultest::crlf;
using zultest::runEdit;

TEST(EditDriver, OpensAndSavesAProjectAsTheProgramDoes) {
  // No script: the project comes back as the save command writes it, with
  // the section counts from its ".mct".
  auto r = runEdit(zultest::kPortal, "", "2 5\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.zul, crlf(zultest::kPortal));
  EXPECT_EQ(r.mct, crlf("1 3\n2 5\n3 3\n"));
}

TEST(EditDriver, LoadCaseNamesComeBackAsTyped) {
  // "Tĩnh tải" and "Hoạt tải 1" in TCVN3 (T \xdc n h, t \xb6 i; H o \xb9 t), in
  // small letters: opened and saved with no script, the file is the same
  // bytes; a name typed in a script is written as typed and reads back so.
  const std::string project = zultest::kPortalFrame +
                              "TAI TRONG 2\n"
                              "TH TAI 1 T\xdcnh t\xb6i\n"
                              "TH TAI 2 Ho\xb9t t\xb6i 1\n"
                              "\n"
                              "KET THUC\n";
  const auto same = runEdit(project, "");
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.zul, crlf(project));
  const auto typed = runEdit(zultest::kPortalFrame + "KET THUC\n", "case add 1 \"Gió trái\"\n");
  ASSERT_EQ(typed.status, 0) << typed.err;
  const std::string named = zultest::kPortalFrame + "TAI TRONG 1\nTH TAI 1 Gi\xe3 tr\xb8i\n\nKET THUC\n";
  EXPECT_EQ(typed.zul, crlf(named));
  EXPECT_EQ(runEdit(zultest::lf(typed.zul), "").zul, typed.zul);
}

TEST(EditDriver, NewProjectAndTheCommonVerbs) {
  const auto r = runEdit("-", "state\n"
                              "units KG CM\n"
                              "state\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=0 elements=0\n"
                   "op=0 pick=1/1 case=0 selected=0/0 nodes=0 elements=0\n");
  // A new project holds only its units.
  EXPECT_EQ(r.zul.substr(0, r.zul.find(' ', r.zul.find("DONVI="))),
            "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=KG,CM");
  EXPECT_NE(r.zul.find("\r\n\r\nKET THUC\r\n"), std::string::npos);
  EXPECT_EQ(r.zul.find("NUT"), std::string::npos);
  EXPECT_EQ(r.mct, "");
}

TEST(EditDriver, ScriptWordsCommentsAndQuotes) {
  // Blank lines and comments are skipped; "" is an empty word and a quoted
  // word keeps its blanks; the message names the line.
  struct Case {
    const char *script;
    const char *message;
  } cases[] = {
      {"# a comment\n\n   state   # and another\nanswer \"\"\n",
       "zultool edit: line 4: answer yes or no, not ''\n"},
      {"answer yes \"y e\"s\n", "zultool edit: line 1: answer yes or no, not 'y es'\n"},
      {"answer yes#no\nanswer x\n", "zultool edit: line 2: answer yes or no, not 'x'\n"},
      {"answer \"yes\n", "zultool edit: line 1: a double quote is not closed\n"},
      {"state\nfrobnicate 1 2\n", "zultool edit: line 2: unknown verb 'frobnicate' (zultool edit --help "
                                    "lists the verbs, docs/zultool.md describes them)\n"},
      {"menu NoSuchHandler\n", "zultool edit: line 1: no menu item or button 'NoSuchHandler'\n"},
      {"list nothing\n", "zultool edit: line 1: no list 'nothing'\n"},
      {"units X M\n", "zultool edit: line 1: force unit T, KG, G, KN or N, not 'X'\n"},
      {"units T\n", "zultool edit: line 1: 'units' needs more words\n"},
      {"state now\n", "zultool edit: line 1: 'state' takes at most 0 words\n"},
  };
  for (const Case &c : cases) {
    const auto r = runEdit(zultest::kPortal, c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err, c.message) << c.script;
    // A script that stops writes nothing.
    EXPECT_FALSE(r.written) << c.script;
  }
}

TEST(EditDriver, QuestionsAreAnsweredFromTheQueueAndNoWhenItIsEmpty) {
  // A changed project: the new-project command asks whether to save it.
  // "no" (queued, or none left) goes on to the units dialog, which nobody
  // answers: it is left with "Thoát" and the project stays.
  for (const char *answers : {"answer no\n", ""}) {
    const std::string script = std::string("units KG M\n") + answers + "menu Sliumi1Click\nstate\n";
    const auto r = runEdit(zultest::kPortal, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Bạn có muốn ghi lại tệp tin dữ liệu không\n");
    EXPECT_EQ(r.out, "op=0 pick=1/1 case=0 selected=0/0 nodes=4 elements=3\n");
    EXPECT_NE(r.zul.find("DONVI=KG,M "), std::string::npos);
  }
}

TEST(EditDriver, ProjectsThatCannotBeReadOrWrittenEndWithStatusOne) {
  // A data file that does not exist.
  auto r = runEdit("", "state\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Không tìm thấy tệp tin "), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(r.written);
  // A data file with a line that cannot be read: its message, nothing written.
  r = runEdit("HE THONG\nDONVI=T,M\n\nNUT\n1 0 0\n2 1.2.3 0\n\nKET THUC\n", "state\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err, "");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(r.written);
  // An output into a folder that is not there: the system's reason in the
  // programs' language.
  std::string folder;
  r = runEdit(zultest::kPortal, "", {}, "no/such/folder/out.zul",
              [&folder](const std::string &f) { folder = f; });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi thực hiện ghi "
                   "Không ghi được tệp " + folder + "/no/such/folder/out.zul (tạo tệp tạm: "
                   "không có thư mục này)\n");
  // A section-count file that cannot be written (a folder holds its name):
  // the data file is not written either, and the message names the file.
  r = runEdit(zultest::kPortal, "", {}, "out.zul", [&folder](const std::string &f) {
    folder = f;
    zultest::writeAll(f + "/out.zul", "old\r\n");
    std::filesystem::create_directory(f + "/out.mct");
    zultest::writeAll(f + "/out.mct/giu", "old\r\n");
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi thực hiện ghi "
                   "Không ghi được tệp " + folder + "/out.mct (không phải là tệp)\n");
  EXPECT_EQ(r.zul, "old\r\n");
}

// A saved project's new files take 0666 less the umask of the program (a
// user who keeps their files private finds the new project private); a file
// written over keeps its own mode.
TEST(EditDriver, NewFilesFollowTheUmaskAndAReplacedOneKeepsItsMode) {
  namespace fs = std::filesystem;
  struct Case {
    mode_t umask;
    bool existed; // out.zul there before, with mode 0640
    fs::perms zul, mct;
  } cases[] = {
      {077, false, fs::perms(0600), fs::perms(0600)},
      {022, false, fs::perms(0644), fs::perms(0644)},
      {077, true, fs::perms(0640), fs::perms(0600)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.umask) + (c.existed ? " replaced" : " new"));
    const mode_t saved = ::umask(c.umask);
    const auto r = zultest::runEdit(zultest::kPortal, "", {}, "out.zul", [&](const std::string &f) {
      if (!c.existed) return;
      zultest::writeAll(f + "/out.zul", "old\r\n");
      fs::permissions(f + "/out.zul", fs::perms(0640));
    });
    ::umask(saved);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.zulMode, c.zul);
    EXPECT_EQ(r.mctMode, c.mct);
  }
}

TEST(EditDriver, HelpListsEveryVerbWithItsWordsAndAnUnknownVerbPointsToIt) {
  QProcess p;
  p.setProgram(QStringLiteral(ZULTOOL_EXE));
  p.setArguments({QStringLiteral("edit"), QStringLiteral("--help")});
  p.start();
  p.closeWriteChannel();
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0);
  const std::string err = p.readAllStandardError().toStdString();
  EXPECT_EQ(err, "") << "a verb of the table has no usage line";
  const std::string help = p.readAllStandardOutput().toStdString();
  std::vector<std::string> lines;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Every verb form of the driver's interface, with the words it takes, begins
  // a line of the listing (the combination dialogs' verbs after their label).
  const char *const forms[] = {
      "answer yes|no ...", "state", "units T|KG|G|KN|N M|CM|MM", "menu HANDLER", "list WHAT",
      "stage section CN|TR|I|TE|HOP V...", "stage steel NAME", "stage general A I",
      "stage material default concrete|steel GRADE", "stage material typed E TLR [ALPHA]",
      "stage release 0|1|2|3", "stage support X Y R", "stage support-code", "stage sections 2|3|5|9",
      "apply OP all|parallel-x|parallel-y|list TEXT", "click OP X Y", "rclick X Y",
      "window OP X1 Y1 X2 Y2", "case add N NAME | rename N NAME | delete N | current N",
      "stage member-load TAB TT|DP F1 F2 F3 F4 [F5]", "stage node-load FX FY M",
      "stage displacement DX DY R", "stage self-weight F", "stage delete-member-loads SELFWEIGHT LOADS",
      "stage delete-node-loads LOADS DISPLACEMENTS", "stage wind ZONE TERRAIN W0 C N B [user H:K,...]",
      "add X1 Y1 X2 Y2", "collect OP pick X Y | collect OP window X1 Y1 X2 Y2", "copy DX DY", "move DX DY",
      "divide N [L1 L2 ...]", "mirror element X Y | mirror points X1 Y1 X2 Y2",
      "bays add N K T | change N T | delete N", "storeys add N K T", "spans add N K T",
      "generate frame | beam | truss-tri L N H | truss-trap L N H1 H2", "open kinds|groups|explicit",
      "kinds:    row R KIND F1 F2 F3 F4 | default", "groups:   special on|off",
      "explicit: term CASE F | unterm CASE | add | change N | delete N | clear | longterm N",
      "stage column-design FIELD=TEXT", "stage beam-design FIELD=TEXT",
      "stage truss-design [grade NAME] FIELD=TEXT", "stage arch column NAME OFFSET",
      "stage arch beam MT|MD H1 H2 SL SR", "drawing NAME COUNT TLK TLMC KTC [layer K NAME TYPE COLOUR]",
  };
  for (const std::string form : forms) {
    bool found = false;
    for (const std::string &line : lines) {
      const size_t text = line.find_first_not_of(' ');
      found = found || (text != std::string::npos && line.compare(text, form.size(), form) == 0);
    }
    EXPECT_TRUE(found) << form << "\n" << help;
  }
  // The lists that `list` shows.
  EXPECT_NE(help.find("bays cases combinations groups kinds relations spans storeys terms wind"),
            std::string::npos)
      << help;

  // A word that is no verb, "help" among them, sends the user to the listing
  // and the page; the script stops there.
  for (const char *word : {"help", "--help", "Add"}) {
    const auto r = runEdit(zultest::kPortal, std::string("state\n") + word + " 1\n");
    EXPECT_EQ(r.status, 2) << word;
    EXPECT_EQ(r.err, "zultool edit: line 2: unknown verb '" + std::string(word) +
                         "' (zultool edit --help lists the verbs, docs/zultool.md describes them)\n");
    EXPECT_FALSE(r.written) << word;
  }
}
