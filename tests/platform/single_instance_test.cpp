/*
 * Tests SingleInstance, which is acquired only when no other holder of the same name in the same
 * folder exists, is free again once its holder is destroyed or its process dies, and creates its
 * file readable and writable by the owner alone. A link in place of the lock file is not followed.
 * defaultFolder() is XDG_RUNTIME_DIR when set and not empty, else the temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/test_util.h"
#include "platform/single_instance.h"

using zul::SingleInstance;

TEST(SingleInstance, ASecondHolderIsKeptOutUntilTheFirstEnds) {
  zultest::TempDir dir;
  {
    SingleInstance first("ZULPOSTAppMutex", dir.path());
    EXPECT_TRUE(first.acquired());
    EXPECT_EQ(first.path(), dir.file("ZULPOSTAppMutex"));
    // Even within one process a second object with the same name is kept out.
    SingleInstance second("ZULPOSTAppMutex", dir.path());
    EXPECT_FALSE(second.acquired());
    // Another name is another lock.
    SingleInstance other("OtherAppMutex", dir.path());
    EXPECT_TRUE(other.acquired());
  }
  SingleInstance after("ZULPOSTAppMutex", dir.path());
  EXPECT_TRUE(after.acquired());
  struct stat st {};
  ASSERT_EQ(::stat(after.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(SingleInstance, TheLockOfADeadProcessIsTakenOver) {
  zultest::TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child takes the lock and leaves by _exit, so no destructor runs; exit status 0 tells the
  // parent it had acquired the lock.
  if (child == 0) {
    SingleInstance held("ZULPOSTAppMutex", dir.path());
    ::_exit(held.acquired() ? 0 : 1); // dies holding the lock, without cleaning up
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::filesystem::exists(dir.file("ZULPOSTAppMutex"))); // the stale file stays
  // The file is still there, yet the lock can be taken, so holding it depends on the living holder
  // and not on the file existing.
  SingleInstance next("ZULPOSTAppMutex", dir.path());
  EXPECT_TRUE(next.acquired());
}

TEST(SingleInstance, ALinkInPlaceOfTheLockIsNotFollowed) {
  zultest::TempDir dir;
  const std::string target = dir.file("victim");
  // The link points to a file that does not exist; acquiring must not create it.
  ASSERT_EQ(::symlink(target.c_str(), dir.file("ZULPOSTAppMutex").c_str()), 0);
  SingleInstance guard("ZULPOSTAppMutex", dir.path());
  EXPECT_TRUE(guard.acquired()); // nothing to lock: the program runs
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(SingleInstance, TheFolderIsTheRuntimeFolderWhenThereIsOne) {
  const char *old = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = old ? old : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  EXPECT_EQ(SingleInstance::defaultFolder(), "/run/user/4242");
  ::setenv("XDG_RUNTIME_DIR", "", 1);
  EXPECT_EQ(SingleInstance::defaultFolder(), std::filesystem::temp_directory_path().string());
  if (old) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else ::unsetenv("XDG_RUNTIME_DIR");
}
