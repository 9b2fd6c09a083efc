// The whole chain on the sample project: Zultohop writes the envelope file,
// and `zultool post-open` prints what the viewer opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

#include "post_fixture.h"

TEST(Sample, PostOpenAfterZultohopPrintsTheSampleAndItsEnvelopes) {
  posttest::SampleCopy s;
  // Zultohop has to succeed first, since post-open reads the envelope file it writes into the
  // sample copy.
  ASSERT_EQ(s.runZultohop(), 0);
  const std::string out = s.dir.file("out.txt"), err = s.dir.file("err.txt");
  // An empty settings folder: the defaults.
  const std::string cmd = "env XDG_CONFIG_HOME='" + s.dir.file("config") + "' '" + ZULTOOL_EXE +
                          "' post-open '" + s.zul + "' >'" + out + "' 2>'" + err + "'";
  // std::system returns a wait status, so WIFEXITED must hold before WEXITSTATUS can be read as
  // the tool's exit code.
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(zultest::readAll(err), "");

  // Everything but the envelopes is worked by hand from the sample's files.
  std::istringstream lines(zultest::readAll(out));
  std::string line, rest, envelopes;
  while (std::getline(lines, line)) {
    // rfind from position 0 matches only at the start of the line, so it tests for the "envelope "
    // prefix without searching the rest.
    if (line.rfind("envelope ", 0) == 0) envelopes += line + "\n";
    else rest += line + "\n";
  }
  EXPECT_EQ(rest, zultest::readAll(zultest::sourceDir() + "/tests/post/fixtures/khung_open.txt"));

  // The envelopes are the numbers of khung.bdb, two lines per element in order.
  std::istringstream bdb(zultest::readAll(s.file(".bdb")));
  std::istringstream printed(envelopes);
  int lineCount = 0;
  std::string bdbLine, printedLine;
  while (std::getline(bdb, bdbLine)) {
    ASSERT_TRUE(std::getline(printed, printedLine));
    // Each bdb line maps to an element and to which of its two lines it is: line index 0 gives
    // "envelope 1 1", index 3 gives "envelope 2 2", and index 5 gives "envelope 3 2".
    const int element = lineCount / 2 + 1, which = lineCount % 2 + 1;
    const std::string head = "envelope " + std::to_string(element) + " " + std::to_string(which) + " ";
    // This is asserted rather than expected, because substr(head.size()) would otherwise cut
    // numbers out of a line with a different head.
    ASSERT_EQ(printedLine.rfind(head, 0), 0u) << printedLine;
    EXPECT_EQ(posttest::numbersOf(printedLine.substr(head.size())), posttest::numbersOf(bdbLine));
    EXPECT_EQ(posttest::numbersOf(bdbLine).size(), 27u);
    ++lineCount;
  }
  // Six bdb lines at two per element means the sample has three elements, and the next check makes
  // sure no extra envelope line was printed.
  EXPECT_EQ(lineCount, 6);
  EXPECT_FALSE(std::getline(printed, printedLine));
}

TEST(Sample, PostOpenOfAMissingOrRefusedProjectEndsWithStatusOne) {
  zultest::TempDir dir;
  const std::string big = dir.file("lon.zul");
  // The project is built with 401 as its first argument, one more than the 400 the refusal message
  // names.
  zultest::writeAll(big, posttest::rowProject(401, 1));
  struct Case {
    std::string project;
    std::string message;
  };
  const Case cases[] = {
      {dir.file("khong.zul"), "Không tìm thấy tệp tin " + dir.file("khong.zul") + "\n"},
      {big, "Không mở được số liệu: chương trình chỉ đọc được tối đa 400 phần tử (tệp " + big +
                ", dòng 809).\n"},
  };
  for (const auto &c : cases) {
    // Each case redirects into the same out.txt and err.txt, and '>' truncates them, so nothing
    // from the previous case is left.
    const std::string out = dir.file("out.txt"), err = dir.file("err.txt");
    const std::string cmd = "env XDG_CONFIG_HOME='" + dir.file("config") + "' '" + ZULTOOL_EXE +
                            "' post-open '" + c.project + "' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(zultest::readAll(out), "");
    EXPECT_EQ(zultest::readAll(err), c.message);
  }
}
