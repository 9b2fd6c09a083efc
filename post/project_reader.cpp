/*
 * Reads the text of a project data file into a ResultModel: the units, the nodes, the elements,
 * the sections, the supports, the load-case count and each case's member and node loads. Reader
 * splits the bytes into lines and keeps the indices of the non-blank, non-comment ones; most
 * blocks are read from these. Node and element numbers are indexed into 1-based table slots by
 * NumberIndex, and later blocks use those indexes to resolve their lists, so readAll's order
 * matters. A capacity passed or a number past int32 shows a message and throws Refused, which
 * ReadInputFile turns into ProjectReadOutcome::Refused; other bad values end up as zeros or are
 * skipped.
 */
#include "post/project_reader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/data_file_reader.h"
#include "model/text_helpers.h"
#include "model/tokenizer.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/rounding.h"
#include "platform/tcvn3.h"

namespace zulpost {

namespace {

// Ends the reading: the project is refused (its message was shown).
struct Refused {};

using Thu_vien::AfterFirst;
using Thu_vien::AfterFirstBlank;
using Thu_vien::FirstWord;

std::string upperTrimmed(std::string_view line) {
  return Thu_vien::UpperCased(Thu_vien::Trimmed(line));
}

bool beginsWith(std::string_view text, std::string_view word) {
  return text.substr(0, word.size()) == word;
}

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

// The nearest integer to a list entry or code (ties to even); nothing when
// it is no int32, so that it matches no number.
std::optional<int32_t> nearestInt(double v) {
  // Ties go to even: 2.5 gives 2 and 3.5 gives 4.
  const double r = zul::roundHalfEvenReal(v);
  // The negated test also rejects NaN, as well as values past int32 such as 3e9.
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return std::nullopt;
  return static_cast<int32_t>(r);
}

// Table slots by the number written in the file.
class NumberIndex {
public:
  // Slots are appended in reading order, so a number written twice keeps both of its slots.
  void add(int32_t number, int slot) { slots_[number].push_back(slot); }
  // Every slot of that number, in table order.
  const std::vector<int> &all(int32_t number) const {
    // Static, so that a reference can still be returned for a number that was never added.
    static const std::vector<int> none;
    auto it = slots_.find(number);
    return it == slots_.end() ? none : it->second;
  }
  // The last slot of that number, or 0.
  int last(int32_t number) const {
    const auto &v = all(number);
    // 0 never names a slot, because the first record read gets slot 1, so callers can test the
    // result as a bool.
    return v.empty() ? 0 : v.back();
  }

private:
  std::unordered_map<int32_t, std::vector<int>> slots_;
};

// Writes into the model as it goes, so a refusal leaves everything read before it in `m`.
class Reader {
public:
  Reader(ResultModel &m, std::string_view bytes, const std::string &fileName)
      : m_(m), file_(fileName), lines_(zul::splitLines(bytes)), tok_(Giaima::Variant::Post) {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::string &l = lines_[i];
      // A comment is told by 'C' or 'c' in the very first column, not after leading blanks.
      // filtered_ keeps indices into lines_, so messages can still name the file's own line.
      if (!Thu_vien::Trimmed(l).empty() && l[0] != 'C' && l[0] != 'c')
        filtered_.push_back(static_cast<int>(i));
    }
  }

  // Elements look up node coordinates through nodes_, sections and supports resolve lists through
  // both indexes, and the cases need LoadCaseCount, which readCaseCount sets.
  void readAll() {
    readUnits();
    readNodes();
    readElements();
    readSections();
    readSupports();
    readCaseCount();
    readCases();
  }

private:
  std::string where(int index) const {
    // `index` counts from 0; the message counts lines from 1.
    return " (tệp " + zul::pathForDisplay(file_) + ", dòng " + std::to_string(index + 1) + ")";
  }

  [[noreturn]] void refuse(const std::string &what, int index) {
    zul::showMessage("Không mở được số liệu: chương trình chỉ đọc được tối đa " + what +
                         where(index) + ".",
                     "&Nhận");
    // Skips every later block; ReadInputFile catches it.
    throw Refused{};
  }

  const std::string &line(int index) const { return lines_[static_cast<size_t>(index)]; }

  // The tokenizer on one line of the file: zeros after its own message.
  void dataLine(int index, std::string_view text) {
    tok_.SetLocation(file_, index + 1);
    tok_.ParseDataLine(text);
  }

  // A node or element number: the nearest integer to the value + 0.001.
  int32_t numberField(double v, int index) {
    // A field of 3e9, say, refuses the project instead of wrapping.
    const long long n = zul::realToIntField(v);
    if (n < INT32_MIN || n > INT32_MAX) {
      zul::showMessage("Không mở được số liệu: số quá lớn " + zul::formatGeneral(v) + where(index) +
                           ".",
                       "&Nhận");
      throw Refused{};
    }
    return static_cast<int32_t>(n);
  }

  // The filtered lines of a block: after its heading, up to the block end.
  std::vector<int> blockLines(std::string_view heading) const {
    std::vector<int> out;
    size_t k = 0;
    while (k < filtered_.size() && upperTrimmed(line(filtered_[k])) != heading) ++k;
    for (++k; k < filtered_.size(); ++k) {
      if (DocSL::IsBlockEnd(line(filtered_[k]))) break;
      out.push_back(filtered_[k]);
    }
    return out;
  }

  // The list at the head of a line: nothing in `items` and `all` for "TC".
  struct List {
    bool all = false;
    int count = 0; // entries written (0 for TC)
    std::vector<int32_t> items;
  };
  List listHead(std::string_view text) {
    tok_.ParseListHead(text);
    List l;
    // No entries written means TC.
    l.all = tok_.ListValueCount == 0;
    l.count = tok_.ListValueCount;
    for (int k = 0; k < tok_.ListValueCount; ++k)
      if (auto n = nearestInt(tok_.LineValues[k])) l.items.push_back(*n);
    return l;
  }

  // The first `wanted` numbers of a comma list; missing ones are 0.
  std::vector<double> commaList(std::string_view text, int wanted) {
    const int n = tok_.ParseCommaList(text);
    std::vector<double> v(static_cast<size_t>(wanted), 0.0);
    // With wanted 4 and a line of two numbers a, b the result is {a, b, 0, 0}; numbers past
    // `wanted` are ignored.
    for (int k = 0; k < wanted && k < n; ++k) v[static_cast<size_t>(k)] = tok_.LineValues[k];
    return v;
  }

  // Element slots a list names: TC every slot, else the last slot of each number.
  std::vector<int> lastElements(const List &l) const {
    std::vector<int> out;
    // Under TC, `items` is empty, so only the full range comes back.
    if (l.all)
      for (int i = 1; i <= m_.ElementCount; ++i) out.push_back(i);
    for (int32_t n : l.items)
      if (int i = elements_.last(n)) out.push_back(i);
    return out;
  }
  std::vector<int> lastNodes(const List &l) const {
    std::vector<int> out;
    if (l.all)
      for (int i = 1; i <= m_.NodeCount; ++i) out.push_back(i);
    for (int32_t n : l.items)
      if (int i = nodes_.last(n)) out.push_back(i);
    return out;
  }
  // TC every slot, else every slot of each number.
  std::vector<int> everyElement(const List &l) const {
    std::vector<int> out;
    if (l.all)
      for (int i = 1; i <= m_.ElementCount; ++i) out.push_back(i);
    for (int32_t n : l.items)
      for (int i : elements_.all(n)) out.push_back(i);
    return out;
  }

  void readUnits() {
    size_t k = 0;
    while (k < filtered_.size() && upperTrimmed(line(filtered_[k])) != "HE THONG") ++k;
    // When the heading is missing or is the last filtered line, UnitsText keeps its value.
    if (k + 1 >= filtered_.size()) return;
    const std::string units = FirstWord(Thu_vien::Trimmed(line(filtered_[k + 1])));
    // For example, "DV=T,M" gives "T,M", which splits into "T" and "M" and becomes "T,M"; "DV=T"
    // becomes "T,".
    const std::string pair = AfterFirst(units, "=");
    const size_t comma = pair.find(',');
    const std::string force = comma == std::string::npos ? pair : pair.substr(0, comma);
    const std::string length = comma == std::string::npos ? std::string() : pair.substr(comma + 1);
    m_.UnitsText = force + "," + length;
  }

  void readNodes() {
    const std::vector<int> lines = blockLines("NUT");
    m_.NodeTable.reserve(std::min<int>(static_cast<int>(lines.size()), kMaxNodes));
    for (int i : lines) {
      // Checked before the line is read, so kMaxNodes lines fit and line kMaxNodes + 1 is refused
      // and named.
      if (m_.NodeCount >= kMaxNodes) refuse(std::to_string(kMaxNodes) + " nút", i);
      dataLine(i, line(i));
      NodeRecord &n = m_.NodeTable.append();
      // The count rises before add(), so the first node gets slot 1.
      ++m_.NodeCount;
      n.Number = numberField(tok_.LineValues[0], i);
      n.X = tok_.LineValues[1];
      n.Y = tok_.LineValues[2];
      nodes_.add(n.Number, m_.NodeCount);
    }
  }

  void readElements() {
    const std::vector<int> lines = blockLines("PHAN TU");
    m_.ElementTable.reserve(std::min<int>(static_cast<int>(lines.size()), kMaxElements));
    for (int i : lines) {
      // As for nodes: the refusal names the first element line past kMaxElements.
      if (m_.ElementCount >= kMaxElements) refuse(std::to_string(kMaxElements) + " phần tử", i);
      dataLine(i, line(i));
      KieuThanh &e = m_.ElementTable.append();
      ++m_.ElementCount;
      e.Number = numberField(tok_.LineValues[0], i);
      e.Node1 = numberField(tok_.LineValues[1], i);
      e.Node2 = numberField(tok_.LineValues[2], i);
      elements_.add(e.Number, m_.ElementCount);
    }
    // End coordinates from the node of that number (the last one).
    for (KieuThanh &e : m_.ElementTable) {
      if (int n = nodes_.last(e.Node1)) {
        e.X1 = m_.NodeTable[n].X;
        e.Y1 = m_.NodeTable[n].Y;
      }
      if (int n = nodes_.last(e.Node2)) {
        e.X2 = m_.NodeTable[n].X;
        e.Y2 = m_.NodeTable[n].Y;
      }
    }
  }

  // A rolled profile's kind and name by its text: each test that holds
  // overrides the ones before it.
  static void rolledSection(const std::string &text, Kieu_TD &s) {
    struct Test {
      bool firstCharacter; // else: the text contains the prefix
      const char *prefix;
      int32_t kind;
    };
    static const Test tests[] = {{true, "I", SectionRolledI},  {true, "C", SectionRolledC},
                                 {false, "LDC", SectionLDC},   {false, "LKD", SectionLKD},
                                 {false, "2C", Section2C},     {false, "2LDC", Section2LDC},
                                 {false, "2LKD", Section2LKD}};
    for (const Test &t : tests) {
      const std::string_view p = t.prefix;
      // "I" and "C" are matched only by the first character; the others are matched anywhere in
      // the text.
      const bool holds = t.firstCharacter ? !text.empty() && text[0] == p[0] : contains(text, p);
      if (!holds) continue;
      s.Kind = t.kind;
      // "2LDC100x8" first matches LDC, then 2LDC, so it ends as Section2LDC named "2LDC100x8".
      s.Name = std::string(p) + (text.size() > p.size() ? text.substr(p.size()) : std::string());
    }
  }

  void readSections() {
    struct Geometric {
      const char *word;
      int32_t kind;
      int dims;
    };
    static const Geometric kinds[] = {{"CN", SectionCN, 2}, {"TR", SectionTR, 1},
                                      {"TE", SectionTE, 4}, {"HOP", SectionHOP, 4},
                                      {"I", SectionI, 6},   {"TDBK", SectionTDBK, 2}};
    for (int i : blockLines("TIET DIEN")) {
      const std::string text = Thu_vien::Trimmed(line(i));
      const List list = listHead(text);
      const std::string rest = AfterFirstBlank(text);
      // The line's layout: the list, then a word whose part after "=" gives the kind, then the
      // comma values.
      const std::string kind = AfterFirst(FirstWord(rest), "=");
      const std::string values = AfterFirstBlank(rest);
      // A line sets the whole section of the elements it names.
      Kieu_TD s;
      if (kind == "THEPHINH") {
        rolledSection(values, s);
        // No test matched, so the line names no section and is skipped.
        if (s.Kind == SectionNone) continue;
      } else {
        const Geometric *g = nullptr;
        for (const auto &k : kinds)
          if (kind == k.word) g = &k;
        if (!g) continue;
        auto v = commaList(values, g->dims);
        s.Kind = g->kind;
        // Dim is filled from 1; commaList pads missing sizes with zeros, so "TE" with two values
        // gets Dim[3] = Dim[4] = 0.
        for (int d = 1; d <= g->dims; ++d) s.Dim[d] = v[static_cast<size_t>(d - 1)];
      }
      // The whole section is replaced, so a later line naming the same element wins.
      for (int e : lastElements(list)) m_.ElementTable[e].Section = s;
    }
  }

  void readSupports() {
    for (int i : blockLines("DK BIEN")) {
      const std::string text = Thu_vien::Trimmed(line(i));
      const List list = listHead(text);
      const int n = tok_.ParseKeyValues(AfterFirstBlank(text));
      // The first key value, rounded with ties to even; no key, or one that is no int32, gives
      // code 0.
      const int32_t code = n > 0 ? nearestInt(tok_.KeyValues[0]).value_or(0) : 0;
      for (int k : lastNodes(list)) m_.NodeTable[k].Restraint = code;
      // Counts the entries written, including ones that name no node; TC counts every node.
      m_.SupportEntryCount += list.all ? m_.NodeCount : list.count;
    }
  }

  void readCaseCount() {
    // Scans every line, not just filtered_, and only the first matching line counts; with no match
    // LoadCaseCount is left as it was.
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::string text = Thu_vien::Trimmed(lines_[i]);
      if (!beginsWith(Thu_vien::UpperCased(text), "TAI TRONG")) continue;
      // Skips the nine characters of "TAI TRONG"; the text is trimmed but keeps its case.
      dataLine(static_cast<int>(i), std::string_view(text).substr(9));
      // A count past every integer is past the capacity too.
      const double v = tok_.LineValues[0];
      // 1e12 becomes INT32_MAX and is refused; -1e12 or NaN becomes 0, and any value below 1
      // leaves 0 cases.
      const int32_t n = nearestInt(v).value_or(v > 0 ? INT32_MAX : 0);
      if (n > kMaxLoadCases)
        refuse(std::to_string(kMaxLoadCases) + " trường hợp tải trọng", static_cast<int>(i));
      m_.LoadCaseCount = n > 0 ? n : 0;
      return;
    }
  }

  // The first "TH TAI" line of each case number; a number that is no integer
  // is reported once and that line starts no case.
  void findCaseHeadings() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::string upper = upperTrimmed(lines_[i]);
      if (!beginsWith(upper, "TH TAI")) continue;
      const std::string word = FirstWord(Thu_vien::Trimmed(std::string_view(upper).substr(6)));
      long long n = 0;
      try {
        // Any integer is accepted here; the range is tested below.
        n = zul::readIntField(word, LLONG_MIN, LLONG_MAX);
      } catch (const zul::NotANumber &e) {
        zul::showMessage(std::string("Sai kiểu dữ liệu: số trường hợp tải ") + e.what() +
                             where(static_cast<int>(i)),
                         "&Nhận");
        continue;
      }
      // A case number out of range, or one already seen, is ignored without a message, so the
      // first heading of a case wins.
      if (n >= 1 && n <= m_.LoadCaseCount && caseHeading_.count(static_cast<int>(n)) == 0)
        caseHeading_[static_cast<int>(n)] = static_cast<int>(i);
    }
  }

  void readCases() {
    if (m_.LoadCaseCount <= 0) return;
    findCaseHeadings();
    for (int c = 1; c <= m_.LoadCaseCount; ++c) {
      auto it = caseHeading_.find(c);
      // A case that has no heading gets no loads.
      if (it != caseHeading_.end()) readCase(c, it->second);
    }
  }

  void readCase(int c, int heading) {
    enum Sub { None, TaiThanh, TaiNut, Unused };
    Sub current = None;
    // Reads over the raw lines from the heading to the next "TH TAI" line or the block end.
    for (size_t i = static_cast<size_t>(heading) + 1; i < lines_.size(); ++i) {
      const std::string &raw = lines_[i];
      if (Thu_vien::Trimmed(raw).empty()) continue;
      const std::string upper = upperTrimmed(raw);
      if (beginsWith(upper, "TH TAI") || DocSL::IsBlockEnd(raw)) break;
      // The sub-heading tests come first, so a line containing "TAITHANH" starts member loads even
      // with other text on it. Lines before any sub-heading, or under CHUYENVI or TRONGLUONG, are
      // ignored.
      if (contains(upper, "TAITHANH")) current = TaiThanh;
      else if (contains(upper, "TAINUT")) current = TaiNut;
      else if (contains(upper, "CHUYENVI") || contains(upper, "TRONGLUONG")) current = Unused;
      else if (current == TaiThanh) memberLoad(c, static_cast<int>(i));
      else if (current == TaiNut) nodeLoad(c, static_cast<int>(i));
    }
  }

  void memberLoad(int c, int i) {
    struct Kind {
      const char *word;
      int32_t kind;
      int values;
    };
    static const Kind kinds[] = {{"PHANBODP", LoadPHANBODP, 4}, {"TAPTRUNGDP", LoadTAPTRUNGDP, 4},
                                 {"TAMGIAC", LoadTAMGIAC, 4},   {"THANG", LoadTHANG, 5},
                                 {"DOCTRUC", LoadDOCTRUC, 2},   {"PHANBOTT", LoadPHANBOTT, 4},
                                 {"TAPTRUNGTT", LoadTAPTRUNGTT, 4}};
    const std::string text = Thu_vien::Trimmed(line(i));
    const List list = listHead(text);
    const std::string rest = AfterFirstBlank(text);
    const std::string word = AfterFirst(FirstWord(rest), "=");
    const Kind *kind = nullptr;
    for (const auto &k : kinds)
      if (word == k.word) kind = &k;
    if (!kind) return;
    // v holds at most five values (THANG takes five); the array's unused entries stay 0.
    std::vector<double> v = commaList(AfterFirstBlank(rest), kind->values);
    std::array<double, 5> values{};
    std::copy(v.begin(), v.end(), values.begin());
    // Every slot of each number gets the load, duplicates included. A full list makes Append fail
    // and refuses the project, naming this line.
    for (int e : everyElement(list))
      if (!m_.ElementTable[e].Loads[c].Append(kind->kind, values))
        refuse(std::to_string(kMaxMemberLoads) +
                   " tải trọng trên một phần tử trong một trường hợp tải",
               i);
  }

  void nodeLoad(int c, int i) {
    const std::string text = Thu_vien::Trimmed(line(i));
    const List list = listHead(text);
    // The numbers after the line's first "="; missing ones are 0.
    const auto v = commaList(AfterFirst(text, "="), 3);
    // Assigned rather than added, so a later line for the same node in the same case replaces the
    // earlier one.
    for (int n : lastNodes(list)) m_.NodeTable[n].Load[c] = NodeLoad{v[0], v[1], v[2]};
  }

  ResultModel &m_;
  std::string file_;
  std::vector<std::string> lines_;
  std::vector<int> filtered_; // lines that are neither blank nor comments
  Giaima::Tokenizer tok_;
  NumberIndex nodes_, elements_;
  // Each case number maps to the 0-based line index of its heading.
  std::unordered_map<int, int> caseHeading_;
};

} // namespace

ProjectReadOutcome ReadInputFile(ResultModel &m, std::string_view bytes, const std::string &fileName) {
  // Only Refused is caught here; the tokenizer's own complaints have already turned bad fields
  // into zeros.
  try {
    Reader(m, bytes, fileName).readAll();
  } catch (const Refused &) {
    return ProjectReadOutcome::Refused;
  }
  return ProjectReadOutcome::Read;
}

} // namespace zulpost
