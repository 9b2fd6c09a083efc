// Reading the combination rules: the load-case count of the TAI TRONG line
// and the TO HOP block of the project data file.
#include <cmath>
#include <optional>

#include "combine/zultohop.h"
#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace Zultohop {

using Thu_vien::SplitFields;
using Thu_vien::SplitList;
using Thu_vien::Trimmed;
using Thu_vien::UpperCased;
using Thu_vien::ValueAfterKey;

std::string AtLine(const std::string &fileName, size_t lineNumber) {
  return "Tệp tin " + zul::pathForDisplay(fileName) + ", dòng " + std::to_string(lineNumber) + ": ";
}

double CheckValue(double value, const std::string &field, const std::string &fileName,
                  size_t lineNumber) {
  if (!(std::fabs(value) < kMaxTableValue))
    throw RunError(AtLine(fileName, lineNumber) + "giá trị \"" + zul::tcvn3ToUtf8Shown(field) +
                   "\" quá lớn; các bảng tổ hợp chỉ ghi được số nhỏ hơn 10^12 về giá trị tuyệt đối.");
  return value;
}

bool StartsWithKey(const std::string &line, const std::string &key) {
  return UpperCased(Trimmed(line)).compare(0, key.size(), key) == 0;
}

bool IsBlockKeyword(const std::string &line) {
  static const char *const words[] = {
      "HE THONG", "DONVI",    "NUT",    "PHAN TU", "VAT LIEU", "TIET DIEN",
      "LIEN KET", "DK BIEN",  "TAI TRONG", "TO HOP", "THIET KE", "DAM",
      "COT",      "BAN VE",   "SL DAM", "SL COT",  "LOP VE",   "KET THUC"};
  const std::string upper = UpperCased(line);
  for (const char *w : words)
    if (upper.find(w) != std::string::npos) return true;
  return false;
}

namespace {

// Trimmed and upper-cased, as every comparison of the block is made.
std::string clean(const std::string &line) { return UpperCased(Trimmed(line)); }

bool isComment(const std::string &cleaned) { return !cleaned.empty() && cleaned[0] == 'C'; }

int kindOf(const std::string &word) {
  if (word == "TT") return KindTT;
  if (word == "HT1") return KindHT1;
  if (word == "HT2") return KindHT2;
  if (word == "GX1") return KindGX1;
  if (word == "GX2") return KindGX2;
  if (word == "DD1") return KindDD1;
  if (word == "DD2") return KindDD2;
  return KindNone;
}

const char *const kGroupWords[6] = {"", "TT", "HTDL", "HTXK", "HTDT", "HTDB"};

int groupOf(const std::string &word) {
  for (int g = GroupTT; g <= GroupHTDB; ++g)
    if (word == kGroupWords[g]) return g;
  return GroupNone;
}

// The four factors after "HSTH=" in `text`; every one must be a number.
std::array<double, 4> readFactors(const std::string &text, const std::string &fileName,
                                  size_t lineNumber) {
  std::array<double, 4> f{};
  auto fields = SplitFields(ValueAfterKey("HSTH=", text), ',', 4);
  for (int k = 0; k < 4; ++k) {
    auto v = zul::parseRealStrict(fields[static_cast<size_t>(k)]);
    if (!v)
      throw RunError(AtLine(fileName, lineNumber) +
                     "hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy.");
    f[static_cast<size_t>(k)] = CheckValue(*v, fields[static_cast<size_t>(k)], fileName, lineNumber);
  }
  return f;
}

void readMode1(const std::vector<std::string> &lines, size_t from, const std::string &fileName,
               ControlInfo &info) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (IsBlockKeyword(lines[i])) return;
    const std::string t = clean(lines[i]);
    if (t.empty() || isComment(t)) continue;
    auto parts = SplitFields(t, ' ', 2);
    auto head = SplitFields(parts[0], '=', 2);
    auto c = zul::parseIntStrict(head[0]);
    if (!c) continue;
    // A case outside the table is never combined.
    if (*c < 1 || *c > kMaxLoadCases) continue;
    CaseTypeRecord &rec = info.caseTypes[static_cast<size_t>(*c)];
    rec.kind = kindOf(head[1]);
    rec.f = readFactors(parts[1], fileName, i + 1);
  }
}

// The lines of the TO HOP block: from the line after its heading up to the
// next block word.
size_t blockEnd(const std::vector<std::string> &lines, size_t from) {
  for (size_t i = from; i < lines.size(); ++i)
    if (IsBlockKeyword(lines[i])) return i;
  return lines.size();
}

// The line after the heading `word` inside [from, end), compared exactly.
std::optional<size_t> headingInBlock(const std::vector<std::string> &lines, size_t from,
                                     size_t end, const std::string &word) {
  for (size_t i = from; i < end; ++i)
    if (clean(lines[i]) == word) return i + 1;
  return std::nullopt;
}

void readMode2(const std::vector<std::string> &lines, size_t from, const std::string &fileName,
               ControlInfo &info) {
  const size_t end = blockEnd(lines, from);
  for (int g = GroupTT; g <= GroupHTDB; ++g) {
    auto start = headingInBlock(lines, from, end, kGroupWords[g]);
    if (!start) continue;
    auto &items = info.groups[static_cast<size_t>(g)];
    items.clear();
    for (size_t i = *start; i < end; ++i) {
      const std::string t = clean(lines[i]);
      if (t.empty()) break;
      if (isComment(t)) continue;
      auto parts = SplitFields(t, ' ', 2);
      auto c = zul::parseIntStrict(parts[0]);
      if (!c || *c < 1 || *c > info.loadCaseCount) continue;
      if (items.size() >= static_cast<size_t>(kMaxGroupItems))
        throw RunError(AtLine(fileName, i + 1) + "nhóm tải " + kGroupWords[g] + " có hơn " +
                       std::to_string(kMaxGroupItems) + " trường hợp tải trọng.");
      LoadGroupItem item;
      item.loadCase = static_cast<int>(*c);
      item.f = readFactors(parts[1], fileName, i + 1);
      items.push_back(item);
    }
  }
  auto start = headingInBlock(lines, from, end, "QHNT");
  if (!start) return;
  info.relations.clear();
  for (size_t i = *start; i < end; ++i) {
    const std::string t = clean(lines[i]);
    if (t.empty()) break;
    if (isComment(t)) continue;
    if (info.relations.size() >= static_cast<size_t>(kMaxRelations))
      throw RunError(AtLine(fileName, i + 1) + "khối QHNT có hơn " +
                     std::to_string(kMaxRelations) + " dòng.");
    auto words = SplitList(t, ' ');
    GroupRelation rel;
    rel.wordCount = static_cast<int>(words.size());
    for (size_t w = 0; w < words.size() && w < static_cast<size_t>(kMaxRelationWords); ++w)
      rel.groups.push_back(groupOf(words[w]));
    info.relations.push_back(rel);
  }
}

void readMode3(const std::vector<std::string> &lines, size_t from, const std::string &fileName,
               ControlInfo &info) {
  size_t i = from;
  std::optional<std::string> head;
  for (; i < lines.size(); ++i) {
    std::string t = clean(lines[i]);
    if (isComment(t)) continue;
    head = t;
    ++i;
    break;
  }
  if (!head) return;
  auto lt = zul::parseIntStrict(SplitFields(*head, '=', 2)[0]);
  if (lt && *lt >= INT32_MIN && *lt <= INT32_MAX)
    info.longTermCombination = static_cast<int>(*lt);
  else
    Thu_vien::ShowError("Trường hợp tải trọng dài hạn không hợp lệ.");

  info.combinations.clear();
  for (; i < lines.size(); ++i) {
    const std::string t = clean(lines[i]);
    if (t.empty()) break;
    if (isComment(t)) continue;
    if (info.combinations.size() >= static_cast<size_t>(kMaxCombinations))
      throw RunError(AtLine(fileName, i + 1) + "khối TO HOP có hơn " +
                     std::to_string(kMaxCombinations) +
                     " tổ hợp; chương trình chỉ tính được " + std::to_string(kMaxCombinations) +
                     " tổ hợp.");
    auto words = SplitList(t, ' ');
    // Only blanks part the words: a tab would join the number and a term, or
    // two terms, into one word, and a term would be lost or misread.
    for (const auto &w : words)
      if (Thu_vien::TrimmedControls(w).find('\t') != std::string::npos)
        throw RunError(AtLine(fileName, i + 1) +
                       "dòng tổ hợp có dấu tab; số thứ tự của tổ hợp và các thành phần của nó "
                       "phải cách nhau bằng dấu cách.");
    // A line of no term would be a combination of zeros that takes part in
    // every extreme.
    if (words.size() < 2)
      throw RunError(AtLine(fileName, i + 1) + "dòng \"" + zul::tcvn3ToUtf8Shown(t) +
                     "\" không cho thành phần tổ hợp nào; một dòng tổ hợp là số thứ tự của tổ "
                     "hợp rồi các thành phần (trường hợp tải trọng, dấu phẩy, hệ số) cách nhau "
                     "bằng dấu cách." +
                     (t.find('=') != std::string::npos
                          ? " Dòng N=TT phải đứng ngay sau dòng KTH=3, không có dòng trống ở giữa."
                          : ""));
    if (words.size() > static_cast<size_t>(kMaxTerms) + 1)
      throw RunError(AtLine(fileName, i + 1) + "tổ hợp có hơn " + std::to_string(kMaxTerms) +
                     " thành phần.");
    Knhomtai k;
    for (size_t w = 1; w < words.size(); ++w) {
      auto term = SplitFields(words[w], ',', 2);
      auto c = zul::parseIntStrict(term[0]);
      if (!c || *c < 1 || *c > kMaxLoadCases)
        throw RunError(AtLine(fileName, i + 1) + "số trường hợp tải trọng \"" +
                       zul::tcvn3ToUtf8Shown(words[w]) + "\" không hợp lệ.");
      auto f = zul::parseRealStrict(term[1]);
      if (!f)
        throw RunError(AtLine(fileName, i + 1) + "hệ số của \"" + zul::tcvn3ToUtf8Shown(words[w]) +
                       "\" không phải là số.");
      CombinationTerm ct;
      ct.loadCase = static_cast<int>(*c);
      ct.factor = CheckValue(*f, term[1], fileName, i + 1);
      k.terms.push_back(ct);
    }
    info.combinations.push_back(std::move(k));
  }
}

} // namespace

bool ReadControlInfo(const std::vector<std::string> &lines, const std::string &fileName,
                     ControlInfo &info) {
  info.stationCount = kStationCount;
  try {
    std::string countLine;
    for (const auto &l : lines)
      if (StartsWithKey(l, "TAI TRONG")) {
        countLine = clean(l);
        break;
      }
    auto count = zul::parseIntStrict(SplitFields(countLine, ' ', 3)[2]);
    if (!count || *count <= 0) {
      Thu_vien::ShowError("Không đọc được số trường hợp tải trọng.");
      return false;
    }
    if (*count > kMaxLoadCases) {
      Thu_vien::ShowError("Dự án có " + std::to_string(*count) +
                          " trường hợp tải trọng; chương trình chỉ tổ hợp được " +
                          std::to_string(kMaxLoadCases) + " trường hợp.");
      return false;
    }
    info.loadCaseCount = static_cast<int>(*count);

    int heading = Thu_vien::FindHeadingLine("TO HOP", lines, true);
    if (heading < 0) return true;
    size_t i = static_cast<size_t>(heading);
    std::string modeLine;
    for (; i < lines.size(); ++i) {
      if (IsBlockKeyword(lines[i])) return true;
      std::string t = clean(lines[i]);
      if (t.empty() || isComment(t)) continue;
      modeLine = t;
      ++i;
      break;
    }
    if (modeLine.empty()) return true;
    auto mode = zul::parseIntStrict(ValueAfterKey("KTH=", modeLine));
    if (!mode) return true;
    info.mode = static_cast<int>(*mode);
    if (info.mode == 1)
      readMode1(lines, i, fileName, info);
    else if (info.mode == 2)
      readMode2(lines, i, fileName, info);
    else if (info.mode == 3)
      readMode3(lines, i, fileName, info);
    return true;
  } catch (const RunError &e) {
    Thu_vien::ShowError(e.what());
    return false;
  }
}

} // namespace Zultohop
