/*
 * These tests check that zul::RecentFiles keeps at most five paths with the newest first, and that
 * save and load round-trip through a sectioned key=value file with CRLF line ends. They also check
 * that loading ignores foreign lines and that the default store path comes from XDG_CONFIG_HOME,
 * falling back to HOME.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/test_util.h"
#include "platform/recent_files.h"

using zul::RecentFiles;

TEST(RecentFiles, NewestFirstMovesRepeatsUpAndKeepsFive) {
  zultest::TempDir dir;
  RecentFiles list(dir.file("sub/zulpre.mru"));
  for (const char *name : {"/a/1.zul", "/a/2.zul", "/a/3.zul"}) list.add(name);
  list.add("/a/1.zul"); // listed already: moves to the top
  // Trace: 1,2,3 gives 3,2,1, and re-adding 1 lifts it to give 1,3,2.
  EXPECT_EQ(list.items(), (std::vector<std::string>{"/a/1.zul", "/a/3.zul", "/a/2.zul"}));
  for (const char *name : {"/b/4.zul", "/b/5.zul", "/b/6.zul"}) list.add(name);
  // Three more adds make six entries, so the oldest, /a/2.zul, is dropped.
  EXPECT_EQ(list.items(), (std::vector<std::string>{"/b/6.zul", "/b/5.zul", "/b/4.zul",
                                                    "/a/1.zul", "/a/3.zul"}));
  ASSERT_TRUE(list.save()); // creates the missing folder
  RecentFiles again(dir.file("sub/zulpre.mru"));
  again.load();
  EXPECT_EQ(again.items(), list.items());
  // The 26 bytes are the 13-byte header line plus the 13-byte F0 line, both ending in CRLF.
  EXPECT_EQ(zultest::readAll(dir.file("sub/zulpre.mru")).substr(0, 26),
            "[MRU Items]\r\nF0=/b/6.zul\r\n");
}

TEST(RecentFiles, ReadsOnlyItsSectionAndKeepsBytes) {
  zultest::TempDir dir;
  // A name with TCVN3 bytes and blanks is kept as it is; other sections,
  // unknown keys and slots past F4 are ignored; a missing slot closes up.
  zultest::writeAll(dir.file("list"), "[Other]\nF0=/x.zul\n[MRU Items]\nF0=/d/kh\xb5ng a.zul\r\n"
                                      "F2=/c.zul\nF7=/no.zul\nG1=/no.zul\n");
  RecentFiles list(dir.file("list"));
  list.load();
  EXPECT_EQ(list.items(), (std::vector<std::string>{"/d/kh\xb5ng a.zul", "/c.zul"}));
  RecentFiles missing(dir.file("none"));
  missing.load();
  // Loading a missing file leaves the list empty rather than failing.
  EXPECT_TRUE(missing.items().empty());
}

TEST(RecentFiles, DefaultStoreFollowsXdgConfigHome) {
  const char *old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(RecentFiles::defaultStorePath(), "/tmp/cfg/zul/zulpre.mru");
  // An empty XDG_CONFIG_HOME is treated as unset, so the path falls back to HOME/.config.
  setenv("XDG_CONFIG_HOME", "", 1);
  setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
  EXPECT_EQ(zul::configFolder(), std::string(std::getenv("HOME")) + "/.config/zul");
  // Restores the environment so later tests see the original value.
  if (old) setenv("XDG_CONFIG_HOME", saved.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
}
