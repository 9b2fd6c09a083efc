// The four outputs: combination table (".th"), full combination table
// (".th1"), long-term force table (".tt") and envelope file (".bdb").
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Zultohop {

// A table's text for one member, put together in a buffer of its own and
// added to the table a few kilobytes at a time: an append to the table per
// field would cost more than the field. finish() adds what the buffer still
// holds. Nothing is added when it goes out of scope: adding takes memory,
// which may run out, and a failure that leaves the member part way drops
// the member's text anyway.
class TableText {
public:
  explicit TableText(std::string &out) : out_(out) {}
  TableText(const TableText &) = delete;
  TableText &operator=(const TableText &) = delete;

  // Everything written is in the table.
  void finish() { spill(); }

  // Where the next character goes, counted in the table's text.
  size_t position() const { return out_.size() + used_; }

  void text(std::string_view t) {
    if (t.empty()) return;
    if (char *p = room(t.size()))
      std::memcpy(p, t.data(), t.size());
    else
      out_.append(t);
  }
  void blanks(size_t n) {
    if (char *p = room(n))
      std::memset(p, ' ', n);
    else
      out_.append(n, ' ');
  }
  // `lead` + `t`, right-aligned in `width` columns.
  void padded(int width, std::string_view lead, std::string_view t = {}) {
    const size_t size = lead.size() + t.size();
    if (width > static_cast<int>(size)) blanks(static_cast<size_t>(width) - size);
    text(lead);
    text(t);
  }
  // The value with `decimals` decimals, right-aligned in `width` columns with
  // at least `gap` blanks before it.
  void number(double v, int decimals, int width, int gap = 1) {
    // More than the quick way ever writes: max(width, 18 + gap) characters,
    // with a width and a gap of at most 40.
    constexpr size_t kMost = 100;
    if (kRoom - used_ < kMost) spill();
    if (char *end = zul::putFixed(buf_ + used_, v, decimals, width, gap)) {
      used_ = static_cast<size_t>(end - buf_);
      return;
    }
    const zul::NumberText t = zul::fixedText(v, decimals);
    field(t.view(), width, gap);
  }
  void integer(long long v, int width) { text(zul::intText(v, width).view()); }
  void lineEnd() { text("\r\n"); }

private:
  void field(std::string_view digits, int width, int gap) {
    const long long pad = std::max<long long>(width - static_cast<long long>(digits.size()), gap);
    blanks(static_cast<size_t>(pad));
    text(digits);
  }
  void spill() {
    out_.append(buf_, used_);
    used_ = 0;
  }
  // The next `n` places of the buffer, which is emptied into the table first
  // when they do not fit; nullptr (the buffer emptied) for more than it holds.
  char *room(size_t n) {
    if (n > kRoom - used_) {
      spill();
      if (n > kRoom) return nullptr;
    }
    char *p = buf_ + used_;
    used_ += n;
    return p;
  }

  static constexpr size_t kRoom = 4096;
  std::string &out_;
  size_t used_ = 0;
  char buf_[kRoom];
};

namespace {

// A program text as it goes into a file.
std::string tc(const char *utf8) { return zul::utf8ToTcvn3(utf8); }

const char *const kRowLabels[6] = {"Qln", "Qnn", "Mln", "Mnn", "Nln", "Nnn"};

bool isEnd(int s) { return s == 0 || s == kStationCount - 1; }

} // namespace

OutputTables::OutputTables(const ControlInfo &info, const std::vector<std::string> *sectionLines,
                           std::string sectionFileName)
    : info_(info), sectionLines_(sectionLines), sectionFileName_(std::move(sectionFileName)) {
  const std::string title[10] = {
      tc("Kết quả tổ hợp nội lực"),
      tc("Số trường hợp tải trọng  : ") + std::to_string(info.loadCaseCount),
      tc("Thành phần nội lực tổ hợp: "),
      tc("-Lực cắt lớn nhất        :Qln"),
      tc("-Lực cắt nhỏ nhất        :Qnn"),
      tc("-Mô men lớn nhất         :Mln"),
      tc("-Mô men nhỏ nhất         :Mnn"),
      tc("-Lực dọc lớn nhất        :Nln"),
      tc("-Lực dọc nhỏ nhất        :Nnn"),
      "",
  };
  const std::string heads[2] = {
      tc("MC    VT   TPTH      Lực cắt       Mô men      Lực dọc         Tổ hợp"),
      std::string(27, ' ') + "Q" + std::string(12, ' ') + "M" + std::string(12, ' ') + "N" +
          std::string(15, ' '),
  };
  for (auto *out : {&th, &th1})
    for (const auto &l : title) out->line(l);
  for (auto *out : {&th, &th1})
    for (const auto &l : heads) out->line(l);

  tt.line(tc("Nội lực tải trọng dài hạn"));
  tt.line(tc("PT VT      Lực cắt       Mô men      Lực dọc     Tổ hợp"));
  tt.line(std::string(17, ' ') + "Q" + std::string(12, ' ') + "M" + std::string(12, ' ') + "N" +
          std::string(11, ' '));
}

int OutputTables::nextSectionCount(const std::string &memberName) {
  if (!sectionLines_ || sectionPos_ >= sectionLines_->size()) return 3;
  const size_t lineNo = ++sectionPos_;
  // Only the two numbers are read: a line may go on for megabytes.
  auto items = Thu_vien::SplitList((*sectionLines_)[lineNo - 1], ' ', 2);
  if (items.empty()) return 3;
  std::optional<long long> element, count;
  if (items.size() >= 2) {
    element = zul::parseIntStrict(items[0]);
    count = zul::parseIntStrict(items[1]);
  }
  if (!element || !count)
    throw RunError(AtLine(sectionFileName_, lineNo) +
                   "cần hai số nguyên: số phần tử và số mặt cắt in ra.");
  if (std::to_string(*element) != memberName) return 3;
  if (*count != 2 && *count != 3 && *count != 5 && *count != 9) return 3;
  return static_cast<int>(*count);
}

void OutputTables::stationBlock(TableText &out, const MemberForces &m, int s, int label) {
  const int rows = isEnd(s) ? 6 : 4;
  for (int r = 0; r < rows; ++r) {
    if (r == 0) {
      out.integer(label, 2);
      out.number(m.stationX[s], 2, 5);
      out.padded(7, kRowLabels[r]);
    } else {
      out.padded(15, kRowLabels[r]);
    }
    out.number(m.governing[s][r][CompQ], 3, 12);
    out.number(m.governing[s][r][CompM], 3, 12);
    if (isEnd(s))
      out.number(m.governing[s][r][CompN], 3, 12);
    else
      out.blanks(13);
    out.padded(14, " ", m.governingName[s][r]);
    out.lineEnd();
  }
  out.lineEnd();
}

void OutputTables::writeMember(const MemberForces &m) {
  writing_ = nullptr;
  const int sections = nextSectionCount(m.name);

  writing_ = &th1;
  std::string &full = th1.buffer();
  size_t blockStart[kStationCount + 1];
  {
    TableText out(full);
    out.text(m.name);
    out.text("---\r\n");
    for (int s = 0; s < kStationCount; ++s) {
      blockStart[s] = out.position();
      stationBlock(out, m, s, s + 1);
    }
    blockStart[kStationCount] = out.position();
    out.finish();
  }

  // The printed sections' blocks are those of the full table, numbered anew
  // (a number takes the first two columns in both).
  writing_ = &th;
  std::string &printed = th.buffer();
  printed += m.name;
  printed += "---\r\n";
  const int step = (kStationCount - 1) / (sections - 1);
  for (int p = 1; p <= sections; ++p) {
    const size_t s = static_cast<size_t>((p - 1) * step);
    zul::appendInt(printed, p, 2);
    printed.append(full, blockStart[s] + 2, blockStart[s + 1] - blockStart[s] - 2);
  }

  const auto &list = info_.combinations;
  const size_t lt = static_cast<size_t>(info_.longTermCombination - 1);
  const std::string_view ltName = lt < list.size() ? std::string_view(list[lt].name) : std::string_view();
  writing_ = &tt;
  {
    TableText longTerm(tt.buffer());
    longTerm.text(m.name);
    longTerm.text("---\r\n");
    for (int s = 0; s < kStationCount; ++s) {
      longTerm.number(m.stationX[s], 2, 4, 2);
      longTerm.number(m.longTermForces[s][CompQ], 3, 12);
      longTerm.number(m.longTermForces[s][CompM], 3, 12);
      if (isEnd(s))
        longTerm.number(m.longTermForces[s][CompN], 3, 12);
      else
        longTerm.blanks(13);
      longTerm.padded(10, " ", ltName);
      longTerm.lineEnd();
    }
    longTerm.finish();
  }

  // Line 1: smallest values at station 1, largest elsewhere; line 2 the reverse.
  writing_ = &bdb;
  TableText envelope(bdb.buffer());
  for (int l = 0; l < 2; ++l) {
    for (int s = 0; s < kStationCount; ++s) {
      const bool largest = (l == 0) != (s == 0);
      const int r = largest ? 0 : 1;
      envelope.number(m.governing[s][4 + r][CompN], 3, 10);
      envelope.number(m.governing[s][0 + r][CompQ], 3, 10);
      envelope.number(m.governing[s][2 + r][CompM], 3, 10);
    }
    envelope.lineEnd();
  }
  envelope.finish();
}

} // namespace Zultohop
