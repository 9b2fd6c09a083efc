// The TO HOP block: the combination input in its three modes.
#include "model/block_reader.h"
#include "model/blocks.h"
#include "model/data_file_writer.h"

namespace Bien {

namespace {

using detail::BlockLines;
using detail::StopBlock;

// A factor with two decimals, or as many more as it needs to stay the number
// it is (one read from a block written by hand, 1.1049).
std::string factor(double v) { return zul::formatFixedKept(v, 2); }

std::string hsth(double f1, double f2, double f3, double f4) {
  return "HSTH=" + factor(f1) + "," + factor(f2) + "," + factor(f3) + "," + factor(f4);
}

// Appends `text` right-aligned in `width` columns. A text as wide as its
// field or wider would run into what stands before it: it gets one blank.
void appendField(std::string &line, const std::string &text, int width) {
  std::string padded = zul::padLeft(text, width);
  if (!line.empty() && line.back() != ' ' && (padded.empty() || padded[0] != ' ')) line += ' ';
  line += padded;
}

const char *kindWord(uint8_t kind) {
  switch (kind) {
  case KindTT: return "TT ";
  case KindHT1: return "HT1";
  case KindHT2: return "HT2";
  case KindGX1: return "GX1";
  case KindGX2: return "GX2";
  case KindDD1: return "DD1";
  case KindDD2: return "DD2";
  default: return nullptr;
  }
}

// The code of a kind word in capitals.
uint8_t kindCode(const std::string &word) {
  static const struct {
    const char *word;
    uint8_t code;
  } kinds[] = {{"TT", KindTT},   {"HT1", KindHT1}, {"HT2", KindHT2}, {"GX1", KindGX1},
               {"GX2", KindGX2}, {"DD1", KindDD1}, {"DD2", KindDD2}};
  for (const auto &k : kinds)
    if (word == k.word) return k.code;
  return KindNone;
}

const char *const kGroupNames[] = {"TT", "HTDL", "HTXK", "HTDT", "HTDB"}; // codes 1..5

// The four factors after "HSTH=" of a text (missing ones 0).
std::array<double, 4> factorsOf(std::string_view text) {
  std::array<double, 4> f{};
  std::string v = Thu_vien::ValueAfterKey("HSTH=", text);
  if (v.empty()) return f;
  auto parts = Thu_vien::SplitFields(v, ',', 4);
  for (size_t k = 0; k < 4; ++k) f[k] = zul::parseRealLenient(parts[k]);
  return f;
}

// A data line of the block as it is compared: trimmed and in capitals, as the
// combination program reads every line of the block (a kind word "tt" is
// "TT", "hsth=" is "HSTH=").
std::string entryText(const std::string &line) { return Thu_vien::UpperCased(Thu_vien::Trimmed(line)); }

// The number formed by the leading digits of a text (0 when there are none).
long long leadingDigits(std::string_view text) {
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || v > 100000000) break;
    v = v * 10 + (c - '0');
  }
  return v;
}

class CombinationReader : public BlockLines {
public:
  CombinationReader(Model &m, std::string_view bytes, const std::string &fileName)
      : BlockLines(bytes, fileName), m_(m) {}

  void read() {
    m_.CombinationCaseCount = static_cast<uint8_t>(m_.ModelCaseCount & 0xFF);
    int i = after("TO HOP");
    if (i < 0) return;
    while (exists(i) && DocSL::IsCommentLine(at(i))) ++i;
    if (!exists(i)) return;
    std::string value = Thu_vien::ValueAfterKey("KTH=", entryText(at(i)));
    if (value.empty()) return;
    auto mode = zul::parseIntStrict(value);
    m_.CombinationMode = static_cast<uint8_t>(mode ? *mode & 0xFF : leadingDigits(value) & 0xFF);
    if (!mode || *mode < 1 || *mode > 3) return;
    try {
      if (*mode == 1) readKinds(i + 1);
      if (*mode == 2) readGroups();
      if (*mode == 3) readCombinations(i + 1);
    } catch (const StopBlock &) {
    }
  }

private:
  // An empty line or the heading of the next block (compared as written).
  bool endsBlock(int i) const {
    const std::string text = Thu_vien::Trimmed(at(i));
    return text.empty() || DocSL::IsBlockEnd(text);
  }

  void readKinds(int i) {
    for (; exists(i); ++i) {
      if (endsBlock(i)) break;
      const std::string text = entryText(at(i));
      if (DocSL::IsCommentLine(text)) continue;
      auto fields = Thu_vien::SplitFields(text, ' ', 2);
      auto head = Thu_vien::SplitFields(fields[0], '=', 2);
      auto number = zul::parseIntStrict(head[0]);
      if (!number) break;
      if (*number < 1 || *number > kMaxCombinationCases) continue; // no entry for it
      auto f = factorsOf(fields[1]);
      m_.CaseKinds[static_cast<int>(*number)] = {kindCode(head[1]), f[0], f[1], f[2], f[3]};
    }
  }

  void readGroups() {
    for (int g = 0; g < 5; ++g) {
      int i = after(kGroupNames[g]);
      if (i < 0) continue;
      LoadGroup &group = GroupOfCode(m_.GroupData, g + 1);
      group.Count = 0;
      for (; exists(i); ++i) {
        if (endsBlock(i)) break;
        const std::string text = entryText(at(i));
        if (DocSL::IsCommentLine(text)) continue;
        auto fields = Thu_vien::SplitFields(text, ' ', 2);
        auto number = zul::parseIntStrict(fields[0]);
        if (!number || *number < 1 || *number > m_.CombinationCaseCount) continue;
        auto f = factorsOf(fields[1]);
        require(AddGroupEntry(group, {static_cast<uint8_t>(*number), f[0], f[1], f[2], f[3]},
                              where(i)));
      }
    }
    int i = after("QHNT");
    if (i < 0) return;
    m_.GroupData.RelationCount = 0;
    for (; exists(i); ++i) {
      if (endsBlock(i)) break;
      const std::string text = entryText(at(i));
      if (DocSL::IsCommentLine(text)) continue;
      GroupRelation relation;
      for (const auto &word : Thu_vien::SplitList(text, ' ')) {
        for (uint8_t code = 1; code <= 5; ++code)
          if (word == kGroupNames[code - 1] && relation.Count < kMaxRelationGroups)
            relation.Groups[++relation.Count] = code;
      }
      if (relation.Count > 0) require(AddGroupRelation(m_.GroupData, relation, where(i)));
    }
  }

  void readCombinations(int i) {
    while (exists(i) && DocSL::IsCommentLine(at(i))) ++i;
    if (!exists(i)) return;
    std::string head = Thu_vien::SplitFields(Thu_vien::Trimmed(at(i)), '=', 2)[0];
    auto longTerm = zul::parseIntStrict(head);
    if (!longTerm || *longTerm < INT32_MIN || *longTerm > INT32_MAX) {
      zul::showMessage("Trường hợp tải trọng dài hạn không hợp lệ. " + where(i), "&Nhận");
      status.Reported = true;
      m_.LongTermCombination = static_cast<int32_t>(leadingDigits(head));
    } else {
      m_.LongTermCombination = static_cast<int32_t>(*longTerm);
    }
    m_.ExplicitCombinationCount = 0;
    for (++i; exists(i); ++i) {
      if (i == static_cast<int>(lines.size()) - 1) break; // the last line of the file
      if (endsBlock(i)) break;
      const std::string text = entryText(at(i));
      if (DocSL::IsCommentLine(text)) continue;
      int k = AddExplicitCombination(m_, where(i));
      require(k != 0);
      auto words = Thu_vien::SplitList(text, ' ');
      for (size_t w = 1; w < words.size(); ++w) {
        auto parts = Thu_vien::SplitFields(words[w], ',', 2);
        auto number = zul::parseIntStrict(parts[0]);
        uint8_t loadCase = number && *number >= 0 && *number <= 255 ? static_cast<uint8_t>(*number) : 0;
        require(AddCombinationTerm(m_.ExplicitCombinations[k], loadCase,
                                   zul::parseRealLenient(parts[1]), where(i)));
      }
    }
  }

  Model &m_;
};

} // namespace

void WriteCombinationBlock(const Model &m, zul::LineWriter &out) {
  const int cases = m.ModelCaseCount & 0xFF;
  if (m.CombinationMode == 0) return;
  out.line("");
  if (m.CombinationMode == 1 && cases > 0) {
    out.line("TO HOP");
    out.line("KTH=1");
    for (int i = 1; i <= cases && i <= kMaxCombinationCases; ++i) {
      const CaseTypeRecord &c = m.CaseKinds[i];
      const char *word = kindWord(c.Kind);
      if (!word) continue;
      std::string line;
      appendField(line, std::to_string(i) + "=", 6);
      line += word;
      appendField(line, hsth(c.BasicFactor1, c.BasicFactor2, c.SpecialFactor1, c.SpecialFactor2),
                  30);
      out.line(line);
    }
  }
  if (m.CombinationMode == 2) {
    const LoadGroupSet &s = m.GroupData;
    bool any = s.RelationCount > 0;
    for (int code = GroupTT; code <= GroupHTDB; ++code)
      if (GroupOfCode(s, code).Count > 0) any = true;
    if (any) {
      out.line("TO HOP");
      out.line("KTH=2");
      for (int g = 0; g < 5; ++g) {
        const LoadGroup &group = GroupOfCode(s, g + 1);
        if (group.Count == 0) continue;
        out.line(std::string("  ") + kGroupNames[g]);
        for (int k = 1; k <= group.Count; ++k) {
          const GroupEntry &e = group.Entries[k];
          std::string line;
          appendField(line, std::to_string(e.Case), 4);
          appendField(line, hsth(e.BasicFactor1, e.BasicFactor2, e.SpecialFactor1, e.SpecialFactor2),
                      30);
          out.line(line);
        }
        out.line("");
      }
      if (s.RelationCount > 0) {
        out.line("  QHNT");
        for (int r = 1; r <= s.RelationCount; ++r) {
          const GroupRelation &rel = s.Relations[r];
          std::string line = " ";
          for (int k = 1; k <= rel.Count && k <= kMaxRelationGroups; ++k)
            if (rel.Groups[k] >= 1 && rel.Groups[k] <= 5) appendField(line, kGroupNames[rel.Groups[k] - 1], 6);
          out.line(line);
        }
      }
    }
  }
  if (m.CombinationMode == 3 && m.ExplicitCombinationCount > 0) {
    out.line("TO HOP");
    out.line("KTH=3");
    std::string head;
    appendField(head, std::to_string(m.LongTermCombination), 4);
    out.line(head + "=TT");
    for (int i = 1; i <= m.ExplicitCombinationCount; ++i) {
      const Knhomtai &k = m.ExplicitCombinations[i];
      std::string line;
      appendField(line, std::to_string(i), 4);
      for (int t = 1; t <= k.Count; ++t)
        appendField(line, std::to_string(k.Terms[t].Case) + "," + factor(k.Terms[t].Factor), 8);
      out.line(line);
    }
    out.line("");
  }
}

ReadStatus ReadCombinationBlock(Model &m, std::string_view bytes, const std::string &fileName) {
  CombinationReader r(m, bytes, fileName);
  r.read();
  return r.status;
}

} // namespace Bien
