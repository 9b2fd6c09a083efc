// The four outputs: combination table (".th"), full combination table
// (".th1"), long-term force table (".tt") and envelope file (".bdb").
#include <algorithm>
#include <optional>
#include <string_view>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Zultohop {
namespace {

// A program text as it goes into a file.
std::string tc(const char *utf8) { return zul::utf8ToTcvn3(utf8); }

// Appends `lead` + `text`, right-aligned in `width` columns.
void padded(std::string &out, int width, std::string_view lead, std::string_view text = {}) {
  const size_t size = lead.size() + text.size();
  if (width > static_cast<int>(size)) out.append(static_cast<size_t>(width) - size, ' ');
  out.append(lead);
  out.append(text);
}

// The value with `decimals` decimals, right-aligned in `width` columns with
// at least `gap` blanks before it (in one piece: a number that leaves fewer
// blanks than that in its width, which hardly happens, gets the rest put in).
void number(std::string &out, double v, int decimals, int width, int gap = 1) {
  const size_t start = out.size();
  zul::appendFixed(out, v, decimals, width);
  const size_t blanks = out.find_first_not_of(' ', start) - start;
  if (blanks < static_cast<size_t>(gap)) out.insert(start, static_cast<size_t>(gap) - blanks, ' ');
}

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
  auto items = Thu_vien::SplitList((*sectionLines_)[lineNo - 1], ' ');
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

void OutputTables::stationBlock(std::string &out, const MemberForces &m, int s, int label) {
  const int rows = isEnd(s) ? 6 : 4;
  for (int r = 0; r < rows; ++r) {
    if (r == 0) {
      zul::appendInt(out, label, 2);
      number(out, m.stationX[s], 2, 5);
      padded(out, 7, kRowLabels[r]);
    } else {
      padded(out, 15, kRowLabels[r]);
    }
    number(out, m.governing[s][r][CompQ], 3, 12);
    number(out, m.governing[s][r][CompM], 3, 12);
    if (isEnd(s))
      number(out, m.governing[s][r][CompN], 3, 12);
    else
      out.append(13, ' ');
    padded(out, 14, " ", m.governingName[s][r]);
    out += "\r\n";
  }
  out += "\r\n";
}

void OutputTables::writeMember(const MemberForces &m) {
  const int sections = nextSectionCount(m.name);

  std::string &full = th1.buffer();
  full += m.name;
  full += "---\r\n";
  size_t blockStart[kStationCount + 1];
  for (int s = 0; s < kStationCount; ++s) {
    blockStart[s] = full.size();
    stationBlock(full, m, s, s + 1);
  }
  blockStart[kStationCount] = full.size();

  // The printed sections' blocks are those of the full table, numbered anew
  // (a number takes the first two columns in both).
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
  std::string &longTerm = tt.buffer();
  longTerm += m.name;
  longTerm += "---\r\n";
  for (int s = 0; s < kStationCount; ++s) {
    number(longTerm, m.stationX[s], 2, 4, 2);
    number(longTerm, m.longTermForces[s][CompQ], 3, 12);
    number(longTerm, m.longTermForces[s][CompM], 3, 12);
    if (isEnd(s))
      number(longTerm, m.longTermForces[s][CompN], 3, 12);
    else
      longTerm.append(13, ' ');
    padded(longTerm, 10, " ", ltName);
    longTerm += "\r\n";
  }

  // Line 1: smallest values at station 1, largest elsewhere; line 2 the reverse.
  std::string &envelope = bdb.buffer();
  for (int l = 0; l < 2; ++l) {
    for (int s = 0; s < kStationCount; ++s) {
      const bool largest = (l == 0) != (s == 0);
      const int r = largest ? 0 : 1;
      number(envelope, m.governing[s][4 + r][CompN], 3, 10);
      number(envelope, m.governing[s][0 + r][CompQ], 3, 10);
      number(envelope, m.governing[s][2 + r][CompM], 3, 10);
    }
    envelope += "\r\n";
  }
}

} // namespace Zultohop
