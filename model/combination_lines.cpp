#include "model/combination_lines.h"

#include <climits>
#include <cmath>

#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace DocSL {

const char *const kTohopGroupWords[6] = {"", "TT", "HTDL", "HTXK", "HTDT", "HTDB"};

std::string TohopTooLargeText(std::string_view field) {
  return "giá trị \"" + zul::tcvn3ToUtf8Shown(field) +
         "\" quá lớn; các bảng tổ hợp chỉ ghi được số nhỏ hơn 10^12 về giá trị tuyệt đối.";
}

uint8_t TohopKindCode(std::string_view word) {
  static const struct {
    const char *word;
    uint8_t code;
  } kinds[] = {{"TT", 1}, {"HT1", 2}, {"HT2", 3}, {"GX1", 4}, {"GX2", 5}, {"DD1", 8}, {"DD2", 9}};
  for (const auto &k : kinds)
    if (word == k.word) return k.code;
  return 0;
}

int TohopGroupCode(std::string_view word) {
  for (int g = 1; g <= 5; ++g)
    if (word == kTohopGroupWords[g]) return g;
  return 0;
}

namespace {

// A line of the block with each tab taken for a blank, trimmed: as it is
// written, and as the messages quote it.
std::string asWritten(std::string_view line) {
  std::string text(line);
  for (char &c : text)
    if (c == '\t') c = ' ';
  return Thu_vien::Trimmed(text);
}

} // namespace

std::string TohopLineText(std::string_view line) { return Thu_vien::UpperCased(asWritten(line)); }

bool IsTohopHeading(std::string_view line) { return TohopLineText(line).compare(0, 6, "TO HOP") == 0; }

int FindTohopHeading(const std::vector<std::string> &lines) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (IsTohopHeading(lines[i])) return static_cast<int>(i);
  return -1;
}

bool IsBlockKeyword(std::string_view line) {
  static const char *const words[] = {
      "HE THONG", "DONVI",     "NUT",    "PHAN TU", "VAT LIEU", "TIET DIEN",
      "LIEN KET", "DK BIEN",   "TAI TRONG", "TO HOP", "THIET KE", "DAM",
      "COT",      "BAN VE",    "SL DAM", "SL COT",  "LOP VE",   "KET THUC"};
  const std::string upper = Thu_vien::UpperCased(line);
  for (const char *w : words)
    if (upper.find(w) != std::string::npos) return true;
  return false;
}

namespace {

bool isComment(const std::string &text) { return !text.empty() && text[0] == 'C'; }

// A refused line ends the reading.
struct Refused {};

class Reader {
public:
  Reader(const std::vector<std::string> &lines, int loadCaseCount, TohopBlock &block)
      : lines_(lines), n_(loadCaseCount), b_(block) {}

  void read() {
    b_.heading = FindTohopHeading(lines_);
    if (b_.heading < 0) return;
    const int count = static_cast<int>(lines_.size());
    for (int i = b_.heading + 1; i < count; ++i) {
      std::string written = asWritten(lines_[static_cast<size_t>(i)]);
      std::string text = Thu_vien::UpperCased(written);
      if (!isComment(text) && IsBlockKeyword(text)) break;
      texts_.push_back(std::move(text));
      written_.push_back(std::move(written));
    }
    b_.end = b_.heading + 1 + static_cast<int>(texts_.size());
    try {
      int i = b_.heading + 1;
      while (i < b_.end && (text(i).empty() || isComment(text(i)))) ++i;
      if (i == b_.end) return;
      b_.modeLine = i;
      b_.mode = zul::parseIntStrict(Thu_vien::ValueAfterKey("KTH=", text(i)));
      if (b_.mode == 1) kinds(i + 1);
      if (b_.mode == 2) groups(i + 1);
      if (b_.mode == 3) combinations(i + 1);
    } catch (const Refused &) {
    }
  }

private:
  // Line i as it is read (in capitals) and as it is written; the words and
  // numbers stand at the same places in both.
  const std::string &text(int i) const { return texts_[static_cast<size_t>(i - b_.heading - 1)]; }
  const std::string &written(int i) const { return written_[static_cast<size_t>(i - b_.heading - 1)]; }

  [[noreturn]] void refuse(int i, std::string why) {
    b_.refusedLine = i;
    b_.refusal = std::move(why);
    throw Refused{};
  }

  std::string shown(std::string_view field) const { return zul::tcvn3ToUtf8Shown(field); }

  // A number read from the block that the tables can write.
  double value(double v, const std::string &field, int i) {
    if (!(std::fabs(v) < kTohopLargestValue)) refuse(i, TohopTooLargeText(field));
    return v;
  }

  // The four factors of the case on line i: the line after its first word,
  // the case, must hold HSTH= as a word of its own (after a blank); each of
  // the four must be a number. A case without them would stand in the tables
  // with factors 0, in no combination.
  std::array<double, 4> factors(int i) {
    const std::string rest = Thu_vien::AfterFirstBlank(text(i));
    size_t key = rest.find("HSTH=");
    while (key != std::string::npos && key > 0 && rest[key - 1] != ' ') key = rest.find("HSTH=", key + 1);
    if (key == std::string::npos)
      refuse(i, "dòng \"" + shown(written(i)) + "\" không có hệ số tổ hợp; sau trường hợp tải trọng "
                "phải có dấu cách rồi HSTH= và bốn số cách nhau bởi dấu phẩy.");
    // The value after the key up to the next blank, as written.
    const std::string restWritten = Thu_vien::AfterFirstBlank(written(i));
    const std::string given = Thu_vien::FirstWord(Thu_vien::Trimmed(restWritten.substr(key + 5)));
    std::array<double, 4> f{};
    auto fields = Thu_vien::SplitFields(given, ',', 4);
    for (size_t k = 0; k < 4; ++k) {
      auto v = zul::parseRealStrict(fields[k]);
      if (!v) refuse(i, "hệ số tổ hợp (HSTH=) phải là bốn số cách nhau bởi dấu phẩy.");
      f[k] = value(*v, fields[k], i);
    }
    return f;
  }

  // Mode 1: a line per case, "n=WORD HSTH=f1,f2,f3,f4", up to the block's
  // end; empty lines and comments are passed over, and so is a line whose
  // case number is no whole number or no case of the tables.
  void kinds(int from) {
    for (int i = from; i < b_.end; ++i) {
      const std::string &t = text(i);
      if (t.empty() || isComment(t)) continue;
      auto head = Thu_vien::SplitFields(Thu_vien::FirstWord(t), '=', 2);
      auto c = zul::parseIntStrict(head[0]);
      if (!c || *c < 1 || *c > kTohopCases) continue;
      TohopCaseLine line{i, static_cast<int>(*c), TohopKindCode(head[1]), {}};
      line.f = factors(i);
      b_.kinds.push_back(line);
    }
  }

  // The line after the heading `word` of the block, compared whole.
  std::optional<int> heading(int from, const char *word) const {
    for (int i = from; i < b_.end; ++i)
      if (text(i) == word) return i + 1;
    return std::nullopt;
  }

  // Mode 2: each group's heading, then a line per case, "n HSTH=f1,f2,f3,f4",
  // up to an empty line; a line whose case is no whole number from 1 to n is
  // passed over. Then the QHNT lines, each naming groups that never act
  // together.
  void groups(int from) {
    for (int g = 1; g <= 5; ++g) {
      auto start = heading(from, kTohopGroupWords[g]);
      if (!start) continue;
      auto &items = b_.groups[static_cast<size_t>(g)].emplace();
      for (int i = *start; i < b_.end; ++i) {
        const std::string &t = text(i);
        if (t.empty()) break;
        if (isComment(t)) continue;
        auto c = zul::parseIntStrict(Thu_vien::FirstWord(t));
        if (!c || *c < 1 || *c > n_) continue;
        if (items.size() >= static_cast<size_t>(kTohopGroupItems))
          refuse(i, std::string("nhóm tải ") + kTohopGroupWords[g] + " có hơn " +
                        std::to_string(kTohopGroupItems) + " trường hợp tải trọng.");
        TohopCaseLine line{i, static_cast<int>(*c), 0, {}};
        line.f = factors(i);
        items.push_back(line);
      }
    }
    auto start = heading(from, "QHNT");
    if (!start) return;
    auto &relations = b_.relations.emplace();
    for (int i = *start; i < b_.end; ++i) {
      const std::string &t = text(i);
      if (t.empty()) break;
      if (isComment(t)) continue;
      if (relations.size() >= static_cast<size_t>(kTohopRelations))
        refuse(i, "khối QHNT có hơn " + std::to_string(kTohopRelations) + " dòng.");
      auto words = Thu_vien::SplitList(t, ' ');
      TohopRelationLine rel{i, static_cast<int>(words.size()), {}};
      for (size_t w = 0; w < words.size() && w < static_cast<size_t>(kTohopRelationWords); ++w)
        rel.groups.push_back(TohopGroupCode(words[w]));
      relations.push_back(rel);
    }
  }

  // Mode 3: the head line N=TT, then a line per combination, its number and
  // its terms "case,factor" with blanks between, up to an empty line.
  void combinations(int from) {
    int i = from;
    while (i < b_.end && isComment(text(i))) ++i;
    if (i == b_.end) return;
    b_.headLine = i;
    auto longTerm = zul::parseIntStrict(Thu_vien::SplitFields(text(i), '=', 2)[0]);
    if (longTerm && *longTerm >= INT32_MIN && *longTerm <= INT32_MAX)
      b_.longTerm = static_cast<int32_t>(*longTerm);
    const std::string form = "một dòng tổ hợp là số thứ tự của tổ hợp rồi các thành phần "
                             "(trường hợp tải trọng, dấu phẩy, hệ số) cách nhau bằng dấu cách.";
    for (++i; i < b_.end; ++i) {
      const std::string &t = text(i);
      if (t.empty()) break;
      if (isComment(t)) continue;
      if (b_.combinations.size() >= static_cast<size_t>(kTohopCombinations))
        refuse(i, "khối TO HOP có hơn " + std::to_string(kTohopCombinations) +
                      " tổ hợp; chương trình chỉ tính được " + std::to_string(kTohopCombinations) +
                      " tổ hợp.");
      // Its words as written: the messages quote them so, and case does not
      // matter to a number.
      const std::string &line = written(i);
      auto words = Thu_vien::SplitList(line, ' ');
      const bool headLike = words[0].find('=') != std::string::npos;
      // Its first word is its number: a term in its place would be lost.
      if (!headLike && !zul::parseIntStrict(words[0]))
        refuse(i, "dòng \"" + shown(line) + "\" không bắt đầu bằng số thứ tự của tổ hợp; " + form);
      // A line of no term would be a combination of zeros that takes part in
      // every extreme.
      if (words.size() < 2)
        refuse(i, "dòng \"" + shown(line) + "\" không cho thành phần tổ hợp nào; " + form +
                      (headLike ? " Dòng N=TT phải đứng ngay sau dòng KTH=3, không có dòng "
                                  "trống ở giữa."
                                : ""));
      if (words.size() > static_cast<size_t>(kTohopTerms) + 1)
        refuse(i, "tổ hợp có hơn " + std::to_string(kTohopTerms) + " thành phần.");
      TohopCombinationLine combination{i, {}};
      for (size_t w = 1; w < words.size(); ++w) {
        auto term = Thu_vien::SplitFields(words[w], ',', 2);
        auto c = zul::parseIntStrict(term[0]);
        if (!c || *c < 1 || *c > kTohopCases)
          refuse(i, "số trường hợp tải trọng \"" + shown(words[w]) + "\" không hợp lệ.");
        auto f = zul::parseRealStrict(term[1]);
        if (!f) refuse(i, "hệ số của \"" + shown(words[w]) + "\" không phải là số.");
        combination.terms.push_back({static_cast<int>(*c), value(*f, term[1], i)});
      }
      b_.combinations.push_back(std::move(combination));
    }
  }

  const std::vector<std::string> &lines_;
  int n_;
  TohopBlock &b_;
  // The block's lines after its heading, as read and as written.
  std::vector<std::string> texts_, written_;
};

} // namespace

TohopBlock ReadTohopBlock(const std::vector<std::string> &lines, int loadCaseCount) {
  TohopBlock block;
  Reader(lines, loadCaseCount, block).read();
  return block;
}

} // namespace DocSL
