// The member-force file: per member a header "# name length" and one line of
// 27 numbers (N, Q, M at nine stations) per load case.
#include <sys/sysinfo.h>
#include <unistd.h>

#include <new>
#include <system_error>
#include <thread>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Zultohop {

namespace {

// The line's first character past blanks and tabs is "#".
bool startsWithHash(const std::string &line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return c == '#';
  return false;
}

} // namespace

MemberReader::MemberReader(const std::vector<std::string> &lines, std::string fileName,
                           int loadCaseCount)
    : lines_(lines), fileName_(std::move(fileName)), loadCaseCount_(loadCaseCount) {}

bool MemberReader::next(MemberForces &m) {
  constexpr int kFields = kStationCount * kComponentCount;
  bool found = false;
  while (pos_ < lines_.size() && !found) {
    const size_t lineNo = ++pos_;
    const std::string &line = lines_[lineNo - 1];
    if (!startsWithHash(line)) continue;
    auto f = Thu_vien::SplitFields(line, ' ', 3);
    // A line that begins with "#" is a member's header: one that cannot be
    // read as one is said, never passed over with its member.
    if (f[0] != "#" || Thu_vien::TrimmedControls(line).find('\t') != std::string::npos)
      throw RunError(AtLine(fileName_, lineNo) +
                     "dòng bắt đầu bằng \"#\" không đọc được là dòng đầu của một phần tử: dòng "
                     "đầu phần tử là \"#\", tên và chiều dài của phần tử, cách nhau bằng dấu cách "
                     "(không dùng dấu tab).");
    found = true;
    auto length = zul::parseRealStrict(f[2]);
    if (!length)
      throw RunError(AtLine(fileName_, lineNo) + "chiều dài phần tử \"" +
                     zul::tcvn3ToUtf8Shown(f[2]) + "\" không phải là số.");
    m.name = f[1];
    m.length = CheckValue(*length, f[2], fileName_, lineNo);
    m.headerLine = static_cast<int>(lineNo);
  }
  if (!found) return false;

  for (int i = 0; i < kStationCount; ++i) m.stationX[i] = i * m.length / (kStationCount - 1);

  for (int j = 0; j < loadCaseCount_; ++j) {
    if (pos_ >= lines_.size())
      throw RunError("Tệp tin " + zul::pathForDisplay(fileName_) +
                     " kết thúc giữa phần tử " + zul::tcvn3ToUtf8Shown(m.name) + " (dòng " +
                     std::to_string(m.headerLine) + "): thiếu nội lực của trường hợp tải trọng " +
                     std::to_string(j + 1) + ".");
    const size_t lineNo = ++pos_;
    auto fields = Thu_vien::SplitFields(lines_[lineNo - 1], ' ', kFields);
    const std::string &last = fields[kFields - 1];
    if (last.empty())
      throw RunError(AtLine(fileName_, lineNo) + "dòng nội lực có ít hơn " +
                     std::to_string(kFields) + " số.");
    if (last.find(' ') != std::string::npos)
      throw RunError(AtLine(fileName_, lineNo) + "dòng nội lực có nhiều hơn " +
                     std::to_string(kFields) + " số.");
    double v[kFields];
    for (int k = 0; k < kFields; ++k) {
      auto x = zul::parseRealStrict(fields[static_cast<size_t>(k)]);
      if (!x)
        throw RunError(AtLine(fileName_, lineNo) + "nội lực \"" +
                       zul::tcvn3ToUtf8Shown(fields[static_cast<size_t>(k)]) +
                       "\" không phải là số.");
      v[k] = CheckValue(*x, fields[static_cast<size_t>(k)], fileName_, lineNo);
    }
    for (int i = 0; i < kStationCount; ++i) {
      const int k = 3 * i;
      m.forces[i][j][CompN] = v[k];
      m.forces[i][j][CompQ] = v[k + 1];
      m.forces[i][j][CompM] = v[k + 2];
    }
  }
  return true;
}

MemberPipeline::MemberPipeline(std::vector<Stage> stages)
    : stages_(std::move(stages)), done_(stages_.size(), 0) {}

void MemberPipeline::work(size_t stage) {
  const bool first = stage == 0;
  size_t ready = 0; // members this stage may take without asking again
  for (size_t i = 0;; ++i) {
    if (i >= ready) {
      // Member i is ready for this stage once the stage before is done with
      // it; the reader may take its slot once the last stage is done with the
      // member that held it.
      std::unique_lock lock(mutex_);
      auto bound = [&] { return first ? done_.back() + kSlots : done_[stage - 1]; };
      auto go = [&] { return started_ && (i >= end_ || i < bound()); };
      if (!go()) {
        // What this stage has done is told before it waits.
        done_[stage] = i;
        changed_.notify_all();
        changed_.wait(lock, go);
      }
      if (i >= end_) {
        done_[stage] = i;
        changed_.notify_all();
        return;
      }
      ready = bound();
    }
    bool more = true;
    std::exception_ptr failure;
    try {
      more = stages_[stage](slots_[i % kSlots]);
    } catch (...) {
      failure = std::current_exception();
    }
    const bool stop = failure || (first && !more);
    // What a stage has done is told a batch at a time, to wake the others less.
    if (!stop && (i + 1) % kBatch != 0) continue;
    {
      std::lock_guard lock(mutex_);
      if (stop) {
        done_[stage] = i;
        if (i < end_) {
          end_ = i;
          failure_ = failure;
        }
      } else {
        done_[stage] = i + 1;
      }
    }
    changed_.notify_all();
    if (stop) return;
  }
}

void MemberPipeline::run(bool sideBySide) {
  const size_t last = stages_.size() - 1;
  std::vector<std::thread> threads;
  if (sideBySide) {
    try {
      slots_.resize(kSlots);
      for (size_t s = 0; s < last; ++s) threads.emplace_back([this, s] { work(s); });
    } catch (const std::system_error &) {
      sideBySide = false; // no thread to be had
    } catch (const std::bad_alloc &) {
      sideBySide = false; // nor the memory for the ring or a thread: in turn needs less
    }
  }
  if (!sideBySide) {
    // The stages in turn on this thread; a thread started before one could
    // not be ends at once.
    {
      std::lock_guard lock(mutex_);
      started_ = true;
      end_ = 0;
    }
    changed_.notify_all();
    for (auto &t : threads) t.join();
    slots_.resize(1);
    MemberForces &m = slots_[0];
    while (stages_[0](m))
      for (size_t s = 1; s <= last; ++s) stages_[s](m);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  changed_.notify_all();
  work(last);
  for (auto &t : threads) t.join();
  if (failure_) std::rethrow_exception(failure_);
}

bool ProcessorsToSpare(double load, long processors) {
  return processors >= 2 && load <= static_cast<double>(processors - 2);
}

bool ProcessorsToSpare() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return false;
  const double load = static_cast<double>(info.loads[0]) / static_cast<double>(1 << SI_LOAD_SHIFT);
  return ProcessorsToSpare(load, ::sysconf(_SC_NPROCESSORS_ONLN));
}

} // namespace Zultohop
