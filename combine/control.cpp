// Reading the combination rules: the load-case count of the TAI TRONG line
// and the TO HOP block of the project data file.
#include <cmath>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace Zultohop {

using Thu_vien::SplitFields;
using Thu_vien::Trimmed;
using Thu_vien::UpperCased;

// Builds the prefix of every located message: the shown path and the 1-based line number, ending
// in ": " so that a reason can follow.
std::string AtLine(const std::string &fileName, size_t lineNumber) {
  return "Tệp tin " + zul::pathForDisplay(fileName) + ", dòng " + std::to_string(lineNumber) + ": ";
}

double CheckValue(double value, const std::string &field, const std::string &fileName,
                  size_t lineNumber) {
  // Written as a negated less-than so that NaN, for which every comparison is false, is refused
  // along with infinities and values of 10^12 or more.
  if (!(std::fabs(value) < kMaxTableValue))
    throw RunError(AtLine(fileName, lineNumber) + DocSL::TohopTooLargeText(field));
  return value;
}

// Only the line is upper-cased, so the key must already be in capitals.
bool StartsWithKey(const std::string &line, const std::string &key) {
  return UpperCased(Trimmed(line)).compare(0, key.size(), key) == 0;
}

namespace {

// The rules of the block as the suite reads it (ZULPre reads the same), into
// the tables; a line the reading refused ends the run, named.
void readBlock(const std::vector<std::string> &lines, const std::string &fileName,
               ControlInfo &info) {
  const DocSL::TohopBlock block = DocSL::ReadTohopBlock(lines, info.loadCaseCount);
  // Each part of the block replaces what info holds only when the block gives that part; otherwise
  // the earlier value stands.
  if (block.mode) info.mode = static_cast<int>(*block.mode);
  for (const auto &k : block.kinds) {
    // Indexed by the 1-based case number, as the builder's search over cases 1 to loadCaseCount
    // expects.
    CaseTypeRecord &rec = info.caseTypes[static_cast<size_t>(k.loadCase)];
    rec.kind = k.kind;
    rec.f = k.f;
  }
  for (int g = GroupTT; g <= GroupHTDB; ++g) {
    if (!block.groups[static_cast<size_t>(g)]) continue;
    auto &items = info.groups[static_cast<size_t>(g)];
    items.clear();
    for (const auto &e : *block.groups[static_cast<size_t>(g)]) items.push_back({e.loadCase, e.f});
  }
  if (block.relations) {
    info.relations.clear();
    for (const auto &r : *block.relations) info.relations.push_back({r.wordCount, r.groups});
  }
  // A block that lists its combinations replaces the whole list. A bad long-term number is shown
  // but does not stop the reading.
  if (block.headLine >= 0) {
    if (block.longTerm)
      info.longTermCombination = *block.longTerm;
    else
      Thu_vien::ShowError("Trường hợp tải trọng dài hạn không hợp lệ.");
    info.combinations.clear();
    for (const auto &c : block.combinations) {
      Knhomtai k;
      // Only the case and factor are kept; these listed combinations are the ones
      // BuildCombinations leaves as read in mode 3.
      for (const auto &t : c.terms) {
        CombinationTerm term;
        term.loadCase = t.loadCase;
        term.factor = t.factor;
        k.terms.push_back(term);
      }
      info.combinations.push_back(std::move(k));
    }
  }
  // Checked after the tables are filled; refusedLine counts from 0, hence the +1.
  if (block.refused())
    throw RunError(AtLine(fileName, static_cast<size_t>(block.refusedLine) + 1) + block.refusal);
}

} // namespace

bool ReadControlInfo(const std::vector<std::string> &lines, const std::string &fileName,
                     ControlInfo &info) {
  info.stationCount = kStationCount;
  try {
    std::string countLine;
    for (const auto &l : lines)
      if (StartsWithKey(l, "TAI TRONG")) {
        countLine = UpperCased(Trimmed(l));
        break;
      }
    // The count is the third space-separated field of the first TAI TRONG line: "TAI TRONG 12"
    // gives 12.
    auto count = zul::parseIntStrict(SplitFields(countLine, ' ', 3)[2]);
    if (!count || *count <= 0) {
      Thu_vien::ShowError("Không đọc được số trường hợp tải trọng.");
      return false;
    }
    // The case count must lie in 1..kMaxLoadCases, since the case tables and the member forces are
    // sized by it.
    if (*count > kMaxLoadCases) {
      Thu_vien::ShowError("Dự án có " + std::to_string(*count) +
                          " trường hợp tải trọng; chương trình chỉ tổ hợp được " +
                          std::to_string(kMaxLoadCases) + " trường hợp.");
      return false;
    }
    info.loadCaseCount = static_cast<int>(*count);

    readBlock(lines, fileName, info);
    return true;
  } catch (const RunError &e) {
    Thu_vien::ShowError(e.what());
    return false;
  }
}

} // namespace Zultohop
