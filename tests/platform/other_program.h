#pragma once
// Another program of the suite for the file-set tests: what a function does
// in a child process, which tells the test where it is and waits for its
// leave to go on, so that a test waits on what the other program does, never
// for a fixed time.
#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class OtherProgram {
public:
  // Starts `body` in a child process at once; its result is the child's exit status.
  explicit OtherProgram(const std::function<int(OtherProgram &)> &body) {
    // (A socket, not a pipe: a word to a child that has ended fails, and
    // ends nothing.)
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The test's ends of the other programs' sockets are the test's alone:
      // each of those programs sees the test's end as the test closes it.
      for (const int end : testEnds()) ::close(end);
      ::close(ends[0]);
      fd_ = ends[1];
      ::_exit(body(*this));
    }
    ::close(ends[1]);
    fd_ = ends[0];
    testEnds().push_back(fd_);
  }
  ~OtherProgram() { finished(); }
  OtherProgram(const OtherProgram &) = delete;
  OtherProgram &operator=(const OtherProgram &) = delete;

  // In the child: tells the test `what`.
  void tell(std::string_view what) { say(what); }
  // In the child: waits for the test's leave to go on (or for the test to end).
  void awaitGo() { heard(); }

  // In the test: the next byte the child tells; 0 where it ended first.
  char heard() {
    char what = 0;
    ssize_t n;
    while ((n = ::read(fd_, &what, 1)) < 0 && errno == EINTR) {
    }
    return n == 1 ? what : 0;
  }
  // In the test: all that the child tells from here to its end.
  std::string heardToTheEnd() {
    std::string all;
    for (char c; (c = heard()) != 0;) all += c;
    return all;
  }
  // In the test: the child's leave to go on (a write only: a wait hook may give it).
  void go() { say("g"); }
  // In the test: lets the child end and waits for it; its exit status (-1
  // where it was killed or never ran).
  int finished() {
    if (fd_ >= 0) {
      std::erase(testEnds(), fd_);
      ::close(fd_);
    }
    fd_ = -1;
    if (pid_ > 0) {
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return status_;
  }

private:
  static std::vector<int> &testEnds() {
    static std::vector<int> ends;
    return ends;
  }
  void say(std::string_view what) {
    for (size_t done = 0; fd_ >= 0 && done < what.size();) {
      const ssize_t n = ::send(fd_, what.data() + done, what.size() - done, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  int fd_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
};
