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
namespace {

// A program text as it goes into a file.
std::string tc(const char *utf8) { return zul::utf8ToTcvn3(utf8); }

// Appends `lead` + `text`, right-aligned in `width` columns, in one piece.
void padded(zul::LineWriter &out, int width, std::string_view lead, std::string_view text = {}) {
  char field[48];
  const size_t size = lead.size() + text.size();
  const size_t blanks = width > static_cast<int>(size) ? static_cast<size_t>(width) - size : 0;
  if (blanks + size > sizeof field) {
    out.text(std::string(blanks, ' '));
    out.text(lead);
    out.text(text);
    return;
  }
  std::memset(field, ' ', blanks);
  std::copy(lead.begin(), lead.end(), field + blanks);
  std::copy(text.begin(), text.end(), field + blanks + lead.size());
  out.text({field, blanks + size});
}

// " " + value with 3 decimals, right-aligned in `width` columns.
void field3(zul::LineWriter &out, double v, int width) { padded(out, width, " ", zul::fixedText(v, 3)); }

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
    if (r == 0) {
      out.text(zul::intText(label, 2));
      padded(out, 5, " ", zul::fixedText(m.stationX[s], 2));
      padded(out, 7, kRowLabels[r]);
    } else {
      padded(out, 15, kRowLabels[r]);
    }
    field3(out, m.governing[s][r][CompQ], 12);
    field3(out, m.governing[s][r][CompM], 12);
    if (isEnd(s))
      field3(out, m.governing[s][r][CompN], 12);
    else
      padded(out, 13, "");
    padded(out, 14, " ", m.governingName[s][r]);
    out.line("");
  }
  out.line("");
}

void OutputTables::writeMember(const MemberForces &m) {
  const int sections = nextSectionCount(m.name);

  th1.text(m.name);
  th1.line("---");
  size_t blockStart[kStationCount + 1];
  for (int s = 0; s < kStationCount; ++s) {
    blockStart[s] = th1.bytes().size();
    stationBlock(th1, m, s, s + 1);
  }
  blockStart[kStationCount] = th1.bytes().size();

  // The printed sections' blocks are those of the full table, numbered anew
  // (a number takes the first two columns in both).
  th.text(m.name);
  th.line("---");
  const int step = (kStationCount - 1) / (sections - 1);
  for (int p = 1; p <= sections; ++p) {
    const size_t s = static_cast<size_t>((p - 1) * step);
    th.text(zul::intText(p, 2));
    th.text(std::string_view(th1.bytes()).substr(blockStart[s] + 2, blockStart[s + 1] - blockStart[s] - 2));
  }

  const auto &list = info_.combinations;
  const size_t lt = static_cast<size_t>(info_.longTermCombination - 1);
  const std::string_view ltName = lt < list.size() ? std::string_view(list[lt].name) : std::string_view();
  tt.text(m.name);
  tt.line("---");
  for (int s = 0; s < kStationCount; ++s) {
    padded(tt, 4, "  ", zul::fixedText(m.stationX[s], 2));
    field3(tt, m.longTermForces[s][CompQ], 12);
    field3(tt, m.longTermForces[s][CompM], 12);
    if (isEnd(s))
      field3(tt, m.longTermForces[s][CompN], 12);
    else
      padded(tt, 13, "");
    padded(tt, 10, " ", ltName);
    tt.line("");
  }

  // Line 1: smallest values at station 1, largest elsewhere; line 2 the reverse.
  for (int l = 0; l < 2; ++l) {
    for (int s = 0; s < kStationCount; ++s) {
      const bool largest = (l == 0) != (s == 0);
      const int r = largest ? 0 : 1;
      field3(bdb, m.governing[s][4 + r][CompN], 10);
      field3(bdb, m.governing[s][0 + r][CompQ], 10);
      field3(bdb, m.governing[s][2 + r][CompM], 10);
    }
    bdb.line("");
  }
}

} // namespace Zultohop
