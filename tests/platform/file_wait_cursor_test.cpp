// A program with windows waiting for another program's save of the files it
// reads or writes, with the handler the programs install: the busy cursor
// during every wait and put back after each, however it ends; the windows
// paint meanwhile, the timers wait for its end, and a wait begun inside
// another runs no events of its own.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/test_util.h"
#include "platform/file_sets/hidden_names.h"
#include "platform/file_sets/waits.h"
#include "platform/file_sets/lock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

namespace {

using namespace zul;

constexpr int kArrow = -1; // no cursor of the program's own: each window's
constexpr int kWait = Qt::WaitCursor, kBusy = Qt::BusyCursor;

int cursorNow() {
  const QCursor *c = QGuiApplication::overrideCursor();
  return c ? c->shape() : kArrow;
}

// Another program inside its commit of the set whose first file is `first`:
// the set's lock held, and its record there, until it is let go (both
// removed, as a finished commit removes them), or to the end.
class HeldRecord {
public:
  explicit HeldRecord(const std::string &first)
      : path_(detail::hiddenPath(first, detail::Hidden::Record)),
        lock_(detail::hiddenPath(first, detail::Hidden::Lock)) {
    fd_ = ::open(lock_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    EXPECT_GE(fd_, 0) << lock_;
    EXPECT_EQ(::flock(fd_, LOCK_EX), 0);
    ::close(::open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  }
  ~HeldRecord() {
    if (thread_.joinable()) thread_.join();
    letGo();
  }
  HeldRecord(const HeldRecord &) = delete;
  HeldRecord &operator=(const HeldRecord &) = delete;
  // On a thread of its own: the wait goes on meanwhile on this one.
  void letGoAfter(int milliseconds) {
    thread_ = std::thread([this, milliseconds] {
      std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
      letGo();
    });
  }
  const std::string &path() const { return path_; }
  const std::string &lock() const { return lock_; }

private:
  void letGo() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::unlink(lock_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
  std::string path_, lock_;
  int fd_ = -1;
  std::thread thread_;
};

// The cursor at each turn of the event loop while it is on: a call put off
// to the loop that puts itself off again. (The test runs no loop of its own
// meanwhile: what it takes is what the waits let run.)
class CursorSamples {
public:
  explicit CursorSamples(const bool *inner = nullptr) : inner_(inner) {
    on_ = true;
    post();
  }
  std::vector<int> taken() {
    on_ = false;
    QCoreApplication::processEvents();
    return taken_;
  }
  int duringInnerWait = 0;

private:
  void post() {
    QMetaObject::invokeMethod(
        qApp,
        [this] {
          if (!on_) return;
          taken_.push_back(cursorNow());
          if (inner_ && *inner_) ++duringInnerWait;
          post();
        },
        Qt::QueuedConnection);
  }
  const bool *inner_;
  bool on_ = false;
  std::vector<int> taken_;
};

// A window that notes the cursor at each paint.
class Painted : public QWidget {
public:
  explicit Painted(const bool *inner = nullptr) : inner_(inner) {}
  std::vector<int> paints;
  int duringInnerWait = 0;

protected:
  void paintEvent(QPaintEvent *) override {
    paints.push_back(cursorNow());
    if (inner_ && *inner_) ++duringInnerWait;
  }

private:
  const bool *inner_;
};

class FileWaits : public ::testing::Test {
protected:
  void SetUp() override {
    showFileWaitsAsBusy();
    savedWait_ = detail::recordWaitMilliseconds;
    setBoxHandler([this](const BoxRequest &r) {
      said.push_back(r.text);
      cursorAtBoxes.push_back(cursorNow());
      return kResultYes;
    });
  }
  void TearDown() override {
    setBoxHandler(nullptr);
    setRecordWaitHook(nullptr);
    detail::recordWaitMilliseconds = savedWait_;
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
  std::vector<std::string> said;
  std::vector<int> cursorAtBoxes;

private:
  int savedWait_ = 0;
};

enum class Operation { Reading, Saving };

struct WaitCase {
  const char *what;
  Operation operation;
  std::vector<int> letGoAfter; // one held record each (ms), -1: never
  bool ownBusyCursor;          // the program's own, set around the operation
  bool saved;                  // for a save: whether it goes on
  size_t boxes;                // what is said after the wait
};

} // namespace

TEST_F(FileWaits, TheBusyCursorShowsDuringEveryWaitAndIsPutBackAfterIt) {
  const std::vector<WaitCase> cases = {
      {"a reading whose wait ends when the other save is done", Operation::Reading, {300}, false,
       false, 0},
      {"a reading whose wait runs out", Operation::Reading, {-1}, false, false, 1},
      {"a save that goes on after its wait", Operation::Saving, {300}, false, true, 0},
      {"a save refused after its wait", Operation::Saving, {-1}, false, false, 0},
      {"two waits, one after the other", Operation::Reading, {200, 450}, false, false, 0},
      {"a wait inside the program's own busy cursor", Operation::Reading, {300}, true, false, 0},
      {"a refusal inside the program's own busy cursor", Operation::Saving, {-1}, true, false, 0},
  };
  for (const WaitCase &c : cases) {
    SCOPED_TRACE(c.what);
    said.clear();
    cursorAtBoxes.clear();
    zultest::TempDir dir;
    const bool timesOut = c.letGoAfter.front() < 0;
    detail::recordWaitMilliseconds = timesOut ? 400 : 5000;
    const std::vector<std::string> set = {dir.file("a.zul"), dir.file("a.mct")};
    const char *names[] = {"a.zul", "b.zul"};
    for (const char *name : names) zultest::writeAll(dir.file(name), "zul 1");
    zultest::writeAll(set[1], "mct 1");
    // A save begun while the other program is inside its save of the same
    // files waits for it from its opening.
    FileSetWriter writer;
    std::string error;
    std::vector<std::unique_ptr<HeldRecord>> held;
    for (size_t i = 0; i < c.letGoAfter.size(); ++i)
      held.push_back(std::make_unique<HeldRecord>(dir.file(names[i])));

    if (c.ownBusyCursor) QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    Painted window;
    window.resize(200, 100);
    window.show();
    QCoreApplication::processEvents();
    window.paints.clear();
    window.update(); // a paint that falls due while the operation waits
    bool timerFired = false;
    int cursorAtTimer = 0;
    QTimer::singleShot(1, qApp, [&] {
      timerFired = true;
      cursorAtTimer = cursorNow();
    });
    CursorSamples samples;
    // Counted from before the holders are told when to let go: the operation
    // cannot end sooner than that.
    const auto began = std::chrono::steady_clock::now();
    for (size_t i = 0; i < held.size(); ++i)
      if (c.letGoAfter[i] >= 0) held[i]->letGoAfter(c.letGoAfter[i]);

    if (c.operation == Operation::Reading) {
      recheckSetsBeside(set[0]);
    } else {
      EXPECT_EQ(writer.open(set, &error) && writer.append(0, "zul 2") && writer.append(1, "mct 2") &&
                    writer.commit(&error),
                c.saved)
          << error;
      if (!c.saved) {
        EXPECT_NE(error.find("một chương trình khác đang ghi chính các tệp này"), std::string::npos)
            << error;
      }
      EXPECT_EQ(zultest::readAll(set[0]), c.saved ? "zul 2" : "zul 1");
    }
    const auto waited = std::chrono::steady_clock::now() - began;
    // The timer that fell due during the wait has not gone off.
    EXPECT_FALSE(timerFired);
    const int own = c.ownBusyCursor ? kBusy : kArrow;
    EXPECT_GE(waited, std::chrono::milliseconds(timesOut ? 400 : c.letGoAfter.back()));
    EXPECT_EQ(cursorNow(), own);

    // Busy at every turn of the loop the waits ran (many: a turn every few
    // milliseconds), and at the paint that fell due meanwhile; nothing else
    // left on the cursor's stack.
    const std::vector<int> taken = samples.taken();
    EXPECT_GT(taken.size(), 10u);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), kWait), static_cast<long>(taken.size()));
    ASSERT_FALSE(window.paints.empty());
    EXPECT_EQ(window.paints.front(), kWait);
    // It goes off after the wait.
    for (int i = 0; i < 200 && !timerFired; ++i) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(timerFired);
    EXPECT_EQ(cursorAtTimer, own);
    if (c.ownBusyCursor) {
      QGuiApplication::restoreOverrideCursor();
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // A wait that ran out is said after it, not under the busy cursor.
    EXPECT_EQ(said.size(), c.boxes);
    EXPECT_EQ(cursorAtBoxes, std::vector<int>(c.boxes, own));
  }
}

// A wait begun by something the windows ran during another (a program of
// the suite starts none: a paint opens no file) keeps the cursor's stack
// whole too, and runs no events itself: nothing can nest deeper.
TEST_F(FileWaits, AWaitBegunInsideAnotherRunsNoEventsOfItsOwn) {
  zultest::TempDir dir, other;
  detail::recordWaitMilliseconds = 5000;
  const std::vector<std::string> set = {dir.file("a.zul"), dir.file("a.mct")};
  zultest::writeAll(set[0], "zul 1");
  zultest::writeAll(set[1], "mct 1");
  FileSetWriter writer;
  std::string error;
  HeldRecord outer(set[0]), inner(other.file("b.zul"));
  bool inInner = false;
  int cursorInside = 0, cursorAfterInner = 0;
  bool innerTaken = false;
  Painted window(&inInner);
  window.resize(200, 100);
  QMetaObject::invokeMethod(
      qApp,
      [&] {
        cursorInside = cursorNow();
        window.show(); // painted once the inner wait is over
        inInner = true;
        detail::SetLock lock;
        innerTaken = lock.take(inner.lock(), false,
                               std::chrono::steady_clock::now() + std::chrono::milliseconds(5000)) == 0;
        inInner = false;
        cursorAfterInner = cursorNow();
      },
      Qt::QueuedConnection);
  CursorSamples samples(&inInner);
  inner.letGoAfter(250);
  outer.letGoAfter(500);
  EXPECT_TRUE(writer.open(set, &error) && writer.append(0, "zul 2") && writer.append(1, "mct 2") &&
              writer.commit(&error))
      << error;
  EXPECT_TRUE(innerTaken);
  EXPECT_EQ(cursorInside, kWait);
  EXPECT_EQ(cursorAfterInner, kWait); // the outer wait's, still going on
  EXPECT_EQ(cursorNow(), kArrow);
  const std::vector<int> taken = samples.taken();
  EXPECT_EQ(samples.duringInnerWait, 0);
  EXPECT_EQ(window.duringInnerWait, 0);
  ASSERT_FALSE(window.paints.empty());
  EXPECT_EQ(window.paints.front(), kWait); // during the outer wait
  EXPECT_FALSE(taken.empty());
  EXPECT_EQ(std::count(taken.begin(), taken.end(), kWait), static_cast<long>(taken.size()));
  EXPECT_EQ(zultest::readAll(set[0]), "zul 2");
}
