// The TO HOP block: the combination input in its three modes.
#include "model/block_reader.h"
#include "model/blocks.h"
#include "model/combination_lines.h"
#include "model/data_file_writer.h"

namespace Bien {

namespace {

using detail::BlockLines;

// The reading refuses a block past what the tables below hold.
static_assert(DocSL::kTohopGroupItems <= kMaxGroupEntries);
static_assert(DocSL::kTohopRelations <= kMaxRelations);
static_assert(DocSL::kTohopRelationWords <= kMaxRelationGroups);
static_assert(DocSL::kTohopCombinations <= kMaxExplicitCombinations);
static_assert(DocSL::kTohopTerms <= kMaxCombinationTerms);
static_assert(DocSL::kTohopCases <= kMaxCombinationCases);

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

// The group words by code (1..5).
const char *const *const kGroupWords = DocSL::kTohopGroupWords;

// The number formed by the leading digits of a text (0 when there are none).
long long leadingDigits(std::string_view text) {
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || v > 100000000) break;
    v = v * 10 + (c - '0');
  }
  return v;
}

// What ZULPre says of a block it keeps as it stands: one Zultohop refuses,
// and one whose long-term number Zultohop warns of and takes for 1.
const char *const kKeptText =
    "Khi ghi, khối TO HOP được giữ nguyên như trong tệp cho đến khi tổ hợp được nhập lại bằng "
    "hộp thoại; Zultohop không tổ hợp được theo khối này.";
// Said besides of a line refused: the reading stopped there, so the
// dialogs hold only what stands above it, and a block entered again
// through them has only what they hold.
const char *const kKeptRefusedText =
    " Các hộp thoại tổ hợp chỉ có những gì đứng trước dòng này: khi nhập lại tổ hợp bằng hộp "
    "thoại, hãy nhập cả phần từ dòng này trở đi.";
const char *const kKeptLongTermText =
    "Khi ghi, khối TO HOP được giữ nguyên như trong tệp cho đến khi tổ hợp được nhập lại bằng "
    "hộp thoại; Zultohop báo lỗi này và lấy tổ hợp 1 làm tổ hợp dài hạn.";

// The block read as Zultohop reads it (DocSL::ReadTohopBlock) into the
// tables. A block the tables cannot give back is kept as it stands, and one
// that Zultohop would refuse is said, with its line.
class CombinationReader : public BlockLines {
public:
  CombinationReader(Model &m, std::string_view bytes, const std::string &fileName)
      : BlockLines(bytes, fileName), m_(m) {}

  void read() {
    m_.CombinationCaseCount = static_cast<uint8_t>(m_.ModelCaseCount & 0xFF);
    const DocSL::TohopBlock b = DocSL::ReadTohopBlock(lines, m_.CombinationCaseCount);
    if (b.heading < 0) return;
    if (b.modeLine >= 0) {
      const std::string value = Thu_vien::ValueAfterKey("KTH=", DocSL::TohopLineText(at(b.modeLine)));
      if (!value.empty())
        m_.CombinationMode = static_cast<uint8_t>(b.mode ? *b.mode & 0xFF : leadingDigits(value) & 0xFF);
    }
    if (b.mode == 1) readKinds(b);
    if (b.mode == 2) readGroups(b);
    if (b.mode == 3) readCombinations(b);
    if (b.refused()) {
      say(b.refusal, b.refusedLine, kKeptText, kKeptRefusedText);
      keep(b);
    } else if (!b.mode || *b.mode < 1 || *b.mode > 3) {
      say("không có dòng KTH= cho biết kiểu tổ hợp 1, 2 hoặc 3.",
          b.modeLine >= 0 ? b.modeLine : b.heading);
      keep(b);
    } else if (!WritesCombinationBlock(m_)) {
      keep(b); // no combination: Zultohop says so, with or without the save
    }
  }

private:
  // Said of a block kept whole: the load lost nothing by it, so it sets no
  // fault of the load (a save over the file asks nothing for it).
  void say(const std::string &text, int line, const char *kept = kKeptText,
           const char *after = "") {
    zul::showMessage("Khối TO HOP: " + text + " " + where(line) + " " + kept + after, "&Nhận");
  }

  // The block's lines from its heading up to the next block the program
  // reads, without the empty lines at its end.
  void keep(const DocSL::TohopBlock &b) {
    int end = b.heading + 1;
    while (exists(end) && !DocSL::IsBlockEnd(at(end))) ++end;
    while (end > b.heading + 1 && Thu_vien::TrimmedControls(at(end - 1)).empty()) --end;
    m_.KeptCombinationBlock.assign(lines.begin() + b.heading, lines.begin() + end);
  }

  void readKinds(const DocSL::TohopBlock &b) {
    for (const auto &k : b.kinds)
      m_.CaseKinds[k.loadCase] = {k.kind, k.f[0], k.f[1], k.f[2], k.f[3]};
  }

  void readGroups(const DocSL::TohopBlock &b) {
    for (int g = GroupTT; g <= GroupHTDB; ++g) {
      const auto &items = b.groups[static_cast<size_t>(g)];
      if (!items) continue;
      LoadGroup &group = GroupOfCode(m_.GroupData, g);
      group.Count = 0;
      for (const auto &e : *items)
        AddGroupEntry(group, {static_cast<uint8_t>(e.loadCase), e.f[0], e.f[1], e.f[2], e.f[3]});
    }
    if (!b.relations) return;
    m_.GroupData.RelationCount = 0;
    for (const auto &r : *b.relations) {
      GroupRelation relation;
      for (int code : r.groups)
        if (code != 0) relation.Groups[++relation.Count] = static_cast<uint8_t>(code);
      if (relation.Count > 0) AddGroupRelation(m_.GroupData, relation);
    }
  }

  void readCombinations(const DocSL::TohopBlock &b) {
    if (b.headLine < 0) return;
    // A number that is none Zultohop warns of and takes for combination 1;
    // the block is kept, so that it warns the same after a save (0=TT would
    // take combination 1 without a word).
    m_.LongTermCombination = b.longTerm.value_or(0);
    if (!b.longTerm) {
      say("trường hợp tải trọng dài hạn không hợp lệ.", b.headLine, kKeptLongTermText);
      keep(b);
    }
    m_.ExplicitCombinationCount = 0;
    for (const auto &c : b.combinations) {
      Knhomtai &combination = m_.ExplicitCombinations[AddExplicitCombination(m_)];
      for (const auto &t : c.terms)
        AddCombinationTerm(combination, static_cast<uint8_t>(t.loadCase), t.factor);
    }
  }

  Model &m_;
};

} // namespace

bool WritesCombinationBlock(const Model &m) {
  if (!m.KeptCombinationBlock.empty()) return true;
  switch (m.CombinationMode) {
  case 1: return (m.ModelCaseCount & 0xFF) > 0;
  case 2: {
    bool any = m.GroupData.RelationCount > 0;
    for (int code = GroupTT; code <= GroupHTDB; ++code)
      if (GroupOfCode(m.GroupData, code).Count > 0) any = true;
    return any;
  }
  case 3: return m.ExplicitCombinationCount > 0;
  default: return false;
  }
}

void WriteCombinationBlock(const Model &m, zul::LineWriter &out) {
  const int cases = m.ModelCaseCount & 0xFF;
  if (!m.KeptCombinationBlock.empty()) {
    out.line("");
    for (const auto &line : m.KeptCombinationBlock) out.line(line);
    return;
  }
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
    if (WritesCombinationBlock(m)) {
      out.line("TO HOP");
      out.line("KTH=2");
      for (int g = 0; g < 5; ++g) {
        const LoadGroup &group = GroupOfCode(s, g + 1);
        if (group.Count == 0) continue;
        out.line(std::string("  ") + kGroupWords[g + 1]);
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
            if (rel.Groups[k] >= 1 && rel.Groups[k] <= 5) appendField(line, kGroupWords[rel.Groups[k]], 6);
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
