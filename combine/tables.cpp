// The four outputs: combination table (".th"), full combination table
// (".th1"), long-term force table (".tt") and envelope file (".bdb").
#include <optional>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Zultohop {
namespace {

// A program text as it goes into a file.
std::string tc(const char *utf8) { return zul::utf8ToTcvn3(utf8); }

// " " + value with 3 decimals, right-aligned in `width` columns.
std::string field3(double v, int width) { return zul::padLeft(" " + zul::formatFixed(v, 3), width); }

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

void OutputTables::stationBlock(zul::LineWriter &out, const MemberForces &m, int s, int label) {
  const int rows = isEnd(s) ? 6 : 4;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    if (r == 0)
      line = zul::padLeft(std::to_string(label), 2) +
             zul::padLeft(" " + zul::formatFixed(m.stationX[s], 2), 5) +
             zul::padLeft(kRowLabels[r], 7);
    else
      line = zul::padLeft(kRowLabels[r], 15);
    line += field3(m.governing[s][r][CompQ], 12);
    line += field3(m.governing[s][r][CompM], 12);
    line += isEnd(s) ? field3(m.governing[s][r][CompN], 12) : std::string(13, ' ');
    line += zul::padLeft(" " + m.governingName[s][r], 14);
    out.line(line);
  }
  out.line("");
}

void OutputTables::writeMember(const MemberForces &m) {
  const int sections = nextSectionCount(m.name);

  th1.line(m.name + "---");
  for (int s = 0; s < kStationCount; ++s) stationBlock(th1, m, s, s + 1);

  th.line(m.name + "---");
  const int step = (kStationCount - 1) / (sections - 1);
  for (int p = 1; p <= sections; ++p) stationBlock(th, m, (p - 1) * step, p);

  const auto &list = info_.combinations;
  const size_t lt = static_cast<size_t>(info_.longTermCombination - 1);
  const std::string ltName = lt < list.size() ? list[lt].name : std::string();
  tt.line(m.name + "---");
  for (int s = 0; s < kStationCount; ++s) {
    std::string line = zul::padLeft("  " + zul::formatFixed(m.stationX[s], 2), 4);
    line += field3(m.longTermForces[s][CompQ], 12);
    line += field3(m.longTermForces[s][CompM], 12);
    line += isEnd(s) ? field3(m.longTermForces[s][CompN], 12) : std::string(13, ' ');
    line += zul::padLeft(" " + ltName, 10);
    tt.line(line);
  }

  // Line 1: smallest values at station 1, largest elsewhere; line 2 the reverse.
  std::string lines[2];
  for (int s = 0; s < kStationCount; ++s)
    for (int l = 0; l < 2; ++l) {
      const bool largest = (l == 0) != (s == 0);
      const int r = largest ? 0 : 1;
      lines[l] += field3(m.governing[s][4 + r][CompN], 10);
      lines[l] += field3(m.governing[s][0 + r][CompQ], 10);
      lines[l] += field3(m.governing[s][2 + r][CompM], 10);
    }
  bdb.line(lines[0]);
  bdb.line(lines[1]);
}

} // namespace Zultohop
