/*
 * Reads a project's data file into the Model and writes it back through SaveProject. LoadProject
 * resets the model and reads the data file together with its section-count file. It passes the
 * bytes first to the Reader for the model blocks, then to the design, combination and drawing
 * readers, then reads the section counts, and finally derives drawing limits, screen positions and
 * the largest node and element numbers. Inside Reader, a number that is no number throws StopBlock
 * and ends all model reading, while a refused addition throws StopTable and ends only its table. A
 * found file whose load was not ok is kept in LoadFaultFile, and SaveProject asks before writing
 * over that same file.
 */
#include "model/data_file_reader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "model/block_reader.h"
#include "model/blocks.h"
#include "model/combination_lines.h"
#include "model/data_file_writer.h"
#include "model/tokenizer.h"
#include "model/text_helpers.h"
#include "model/units.h"
#include "platform/files.h"
#include "platform/rounding.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"

namespace DocSL {

namespace {
// A line that, trimmed and in capitals, equals one of these exactly ends a block in IsBlockEnd.
// "NUT 5" therefore does not end one.
const char *const kBlockHeadings[] = {"HE THONG",  "HE LUOI",  "NUT",      "PHAN TU", "VAT LIEU",
                                      "TIET DIEN", "LIEN KET", "DK BIEN",  "TAI TRONG", "TO HOP",
                                      "THIET KE",  "BAN VE",   "KET THUC"};
}

// A line ends a block when, trimmed and upper-cased, it begins with TAI TRONG (so the heading "TAI
// TRONG 3" with its count still ends one), when IsTohopHeading takes it as the TO HOP heading, or
// when it equals one of kBlockHeadings.
bool IsBlockEnd(std::string_view line) {
  std::string t = Thu_vien::UpperCased(Thu_vien::Trimmed(line));
  if (t.compare(0, 9, "TAI TRONG") == 0 || IsTohopHeading(line)) return true;
  for (const char *h : kBlockHeadings)
    if (t == h) return true;
  return false;
}

// A blank line is never a comment. The mark is compared against the start of the trimmed capitals,
// and an empty mark matches no line.
bool IsCommentLine(std::string_view line, std::string_view mark) {
  std::string t = Thu_vien::UpperCased(Thu_vien::Trimmed(line));
  if (t.empty()) return false;
  return t.compare(0, mark.size(), mark) == 0 && !mark.empty();
}

} // namespace DocSL

namespace Bien {

namespace {

using detail::BlockLines;
using detail::StopBlock;

// Ends one table: it is full (its message was shown).
struct StopTable {};

// Runs the reading of one table; a full table ends there, the others go on.
template <typename F>
void table(F f) {
  // Only StopTable is caught here. A StopBlock thrown inside f passes on to readAll and ends the
  // whole reading.
  try {
    f();
  } catch (const StopTable &) {
  }
}

// The match is case sensitive and also finds the word inside a longer word, so "TH" is found in
// "THANG".
bool containsText(std::string_view line, std::string_view word) {
  return line.find(word) != std::string_view::npos;
}

using Thu_vien::AfterFirst;
using Thu_vien::AfterFirstBlank;
using Thu_vien::FirstWord;

// Only ' ' counts as a blank here: an empty line is blank, but a line of tabs is not.
bool allBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The model blocks: a number that is no number ends the reading (StopBlock),
// a full table ends that table (StopTable).
class Reader : public BlockLines {
public:
  Reader(Model &m, std::string_view bytes, const std::string &fileName)
      : BlockLines(bytes, fileName, Box::Error), m_(m), tok_(Giaima::Variant::Pre) {}

  // A data line through the tokenizer; a bad line's values are zeros after
  // its report.
  Giaima::ParseStatus dataLine(int index, std::string_view text) {
    // Messages count lines from 1, while `index` counts from 0.
    tok_.SetLocation(file, index + 1);
    auto result = tok_.ParseDataLine(text);
    switch (result) {
    case Giaima::ParseStatus::Ok: break;
    // Stopped tells LoadProject to skip the design, combination, drawing and section-count
    // reading.
    case Giaima::ParseStatus::NotANumber:
      status.Reported = true;
      status.Stopped = true;
      throw StopBlock{};
    // Other failures are reported, and the reading goes on with the line's values.
    default: status.Reported = true; break;
    }
    return result;
  }

  // A whole-number field (node or element number, section count): the value
  // plus 0.001, rounded; one that a number of the model cannot hold ends the
  // reading like a number that is no number.
  int32_t intField(double v, int index) {
    const long long n = zul::realToIntField(v);
    // With a value such as 3e9, realToIntField gives a number above INT32_MAX, so the field is
    // refused here instead of being cast.
    if (n < INT32_MIN || n > INT32_MAX) fail("Số quá lớn: " + zul::formatGeneral(v), index);
    return static_cast<int32_t>(n);
  }

  // A refused addition (the message was shown) ends its table; the reading
  // goes on with the next one.
  void require(bool added) {
    // The StopTable is caught by the nearest table() call. Inside readCase, that call is the one
    // around the current kind of load.
    if (!added) {
      status.Reported = true;
      throw StopTable{};
    }
  }

  // The list at the head of a line: the items, or nothing for TC.
  struct ListHead {
    bool all = false;
    std::vector<double> items;
  };
  // A head that gives zero list values is taken as TC, meaning all items. Otherwise the items are
  // kept as the tokenizer read them, not yet rounded.
  ListHead listHead(std::string_view line) {
    tok_.ParseListHead(line);
    ListHead h;
    h.all = tok_.ListValueCount == 0;
    for (int k = 0; k < tok_.ListValueCount; ++k) h.items.push_back(tok_.LineValues[k]);
    return h;
  }

  // The result always has `wanted` entries: with wanted 3, the text "5,6" gives {5, 6, 0}, and any
  // values past `wanted` are dropped.
  std::vector<double> commaList(std::string_view text, int wanted) {
    int n = tok_.ParseCommaList(text);
    std::vector<double> v(static_cast<size_t>(wanted), 0.0);
    for (int k = 0; k < wanted && k < n; ++k) v[static_cast<size_t>(k)] = tok_.LineValues[k];
    return v;
  }

  // Table index of the element (node) with this number; the last one wins.
  int elementByNumber(double item) const {
    const double want = zul::roundHalfEvenReal(item);
    for (int i = m_.ModelElementCount; i >= 1; --i)
      if (m_.ModelElements[i].Number == want) return i;
    return 0;
  }
  int nodeByNumber(double item) const {
    const double want = zul::roundHalfEvenReal(item);
    for (int i = m_.ModelNodeCount; i >= 1; --i)
      if (m_.ModelNodes[i].Number == want) return i;
    return 0;
  }

  // With TC and tcMeansAll false, nothing is visited. Listed numbers that match no element are
  // passed over without a message.
  template <typename F>
  void forElements(const ListHead &h, bool tcMeansAll, F f) {
    if (h.all) {
      if (tcMeansAll)
        for (int i = 1; i <= m_.ModelElementCount; ++i) f(i);
      return;
    }
    for (double item : h.items)
      if (int i = elementByNumber(item)) f(i);
  }
  template <typename F>
  void forNodes(const ListHead &h, bool tcMeansAll, F f) {
    if (h.all) {
      if (tcMeansAll)
        for (int i = 1; i <= m_.ModelNodeCount; ++i) f(i);
      return;
    }
    for (double item : h.items)
      if (int i = nodeByNumber(item)) f(i);
  }

  // A line that begins with "C" or "c": a comment outside the load cases.
  // Neither the TAI TRONG heading nor a TH TAI line begins so.
  static bool commentStart(const std::string &line) {
    // Only the raw first character is checked, so an indented "  C ..." is not taken as a comment
    // here.
    return !line.empty() && (line[0] == 'C' || line[0] == 'c');
  }

  // Lines the model blocks may use: not empty or blank, no comment, none of
  // the words of the design and drawing blocks.
  bool usable(const std::string &line) const {
    // line[0] is safe because allBlank already refused empty lines. The words are searched in the
    // raw text, so they match only in capitals, anywhere in the line.
    if (allBlank(line)) return false;
    if (line[0] == 'C' || line[0] == 'c') return false;
    for (const char *w : {"ABV=", "DAM", "COT", "THIET KE"})
      if (containsText(line, w)) return false;
    return true;
  }

  // Index of the first usable line that, trimmed and upper-cased, is the heading.
  int findHeading(std::string_view heading) const {
    // The trimmed capitals must equal the heading exactly, so a heading line carrying anything
    // more is not found. The first such line wins.
    for (size_t i = 0; i < lines.size(); ++i)
      if (usable(lines[i]) && Thu_vien::UpperCased(Thu_vien::Trimmed(lines[i])) == heading)
        return static_cast<int>(i);
    return -1;
  }

  // The usable lines after the heading, up to the block end.
  std::vector<int> blockLines(std::string_view heading) const {
    std::vector<int> out;
    int h = findHeading(heading);
    if (h < 0) return out;
    for (size_t i = static_cast<size_t>(h) + 1; i < lines.size(); ++i) {
      if (DocSL::IsBlockEnd(lines[i])) break;
      if (usable(lines[i])) out.push_back(static_cast<int>(i));
    }
    return out;
  }

  // The next `n` usable lines after the heading (fewer at the end of the file).
  std::vector<int> fixedLines(std::string_view heading, size_t n) const {
    std::vector<int> out;
    int h = findHeading(heading);
    if (h < 0) return out;
    for (size_t i = static_cast<size_t>(h) + 1; i < lines.size() && out.size() < n; ++i)
      if (usable(lines[i])) out.push_back(static_cast<int>(i));
    return out;
  }

  // Nodes come before elements because readElements looks the nodes up. Elements come before
  // materials, sections, releases and loads because those are applied through the element table.
  // checkEnd runs only when no StopBlock ended the reading.
  void readAll() {
    try {
      readHeThong();
      table([&] { readHeLuoi(); });
      table([&] { readNodes(); });
      table([&] { readElements(); });
      table([&] { readMaterials(); });
      table([&] { readSections(); });
      table([&] { readReleases(); });
      table([&] { readSupports(); });
      readLoadCases();
      checkEnd();
    } catch (const StopBlock &) {
    }
  }

  // A file without its closing line may have been cut short: everything is
  // read, but the load is reported so that a save over it asks first.
  void checkEnd() {
    // Any line equal to KET THUC counts, even inside another block. The message points at the
    // file's last line.
    for (const auto &line : lines)
      if (Thu_vien::UpperCased(Thu_vien::Trimmed(line)) == "KET THUC") return;
    int last = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
    zul::showError("Tệp tin dữ liệu thiếu dòng KET THUC, có thể tệp tin đã bị cắt cụt " +
                   where(last));
    status.Reported = true;
  }

  // Each non-blank line of the section-count file gives an element number and a count. Every
  // element whose Number equals the first value exactly (not rounded) takes that count. A
  // StopBlock from dataLine or intField ends the file here, and what was already set is kept.
  void readSectionCounts() {
    try {
      for (size_t i = 0; i < lines.size(); ++i) {
        if (allBlank(lines[i])) continue;
        const auto result = dataLine(static_cast<int>(i), lines[i]);
        if (result == Giaima::ParseStatus::BadCharacter || result == Giaima::ParseStatus::UnbalancedParen)
          continue; // reported; its numbers are no numbers of the file
        if (tok_.LineValueCount < 2) {
          zul::showError("Dòng cần hai số: số phần tử và số mặt cắt in ra " + where(static_cast<int>(i)));
          status.Reported = true;
          continue;
        }
        double number = tok_.LineValues[0];
        const int32_t count = intField(tok_.LineValues[1], static_cast<int>(i));
        for (int e = 1; e <= m_.ModelElementCount; ++e)
          if (m_.ModelElements[e].Number == number)
            m_.ModelElements[e].OutputSectionCount = count;
      }
    } catch (const StopBlock &) {
    }
  }

private:
  // The first usable line after the heading is split at its first blank. Before it, the text after
  // '=' holds the force and length words separated by a comma. After it, the flags are searched as
  // text. "X=A,B TH BV" sets combination and drawing, and clears design. A unit word that matches
  // none of the tables leaves the model's unit as it was.
  void readHeThong() {
    auto l = fixedLines("HE THONG", 1);
    if (l.empty()) return;
    std::string line = Thu_vien::Trimmed(lines[static_cast<size_t>(l[0])]);
    size_t blank = line.find(' ');
    std::string units = blank == std::string::npos ? line : line.substr(0, blank);
    std::string flags = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    auto words = Thu_vien::SplitFields(AfterFirst(units, "="), ',', 2);
    std::string force = Thu_vien::UpperCased(words[0]);
    std::string length = Thu_vien::UpperCased(words[1]);
    for (uint8_t k = 0; k < 5; ++k)
      if (force == ForceUnitWord(k)) m_.ForceUnit = k;
    for (uint8_t k = 0; k < 3; ++k)
      if (length == LengthUnitWord(k)) m_.LengthUnit = k;
    m_.AnalyseCombination = containsText(flags, "TH") ? 1 : 0;
    m_.AnalyseDesign = containsText(flags, "CT") ? 1 : 0;
    m_.AnalyseDrawing = containsText(flags, "BV") ? 1 : 0;
  }

  // The four lines are: the column count, the column spacings, the row count, and the row
  // spacings. A missing line reads as empty text, and its messages point at the last line found.
  void readHeLuoi() {
    auto l = fixedLines("HE LUOI", 4);
    if (l.empty()) return;
    auto lineAt = [&](size_t k) -> std::string {
      return k < l.size() ? lines[static_cast<size_t>(l[k])] : std::string();
    };
    auto indexAt = [&](size_t k) { return k < l.size() ? l[k] : l.back(); };
    auto readWay = [&](size_t first, auto setCount, OneBased<double, kGridArray> &spacings,
                       int32_t &count) {
      // The count is clamped to -1..1000 before the setter decides. The spacings are then taken
      // from the next line for as many entries as the model's count now holds.
      long long n = strictInt(AfterFirst(Thu_vien::Trimmed(lineAt(first)), "="), indexAt(first));
      require(setCount(static_cast<int>(std::clamp<long long>(n, -1, 1000)), where(indexAt(first))));
      dataLine(indexAt(first + 1), lineAt(first + 1));
      for (int k = 1; k <= count; ++k) spacings[k] = tok_.LineValues[k - 1];
    };
    readWay(
        0, [&](int n, const std::string &w) { return SetGridColumnCount(m_, n, w); },
        m_.GridColumnSpacings, m_.GridColumnCount);
    readWay(
        2, [&](int n, const std::string &w) { return SetGridRowCount(m_, n, w); },
        m_.GridRowSpacings, m_.GridRowCount);
  }

  // Values 0, 1 and 2 of each line are the number, x and y. A repeated number adds another node,
  // and lookups by number then find the later one.
  void readNodes() {
    for (int i : blockLines("NUT")) {
      dataLine(i, lines[static_cast<size_t>(i)]);
      const int32_t number = intField(tok_.LineValues[0], i);
      const double x = tok_.LineValues[1], y = tok_.LineValues[2];
      int k = AddNode(m_, where(i));
      require(k != 0);
      ModelNode &n = m_.ModelNodes[k];
      n.Number = number;
      n.X = x;
      n.Y = y;
    }
  }

  // Values 0, 1 and 2 are the element number and its two end node numbers.
  void readElements() {
    // An element that names a node the file does not hold would be drawn to
    // the origin and saved again as it is: it is left out and reported.
    int firstBad = -1, badCount = 0;
    std::string firstBadText;
    for (int i : blockLines("PHAN TU")) {
      dataLine(i, lines[static_cast<size_t>(i)]);
      const int32_t a = intField(tok_.LineValues[0], i), b = intField(tok_.LineValues[1], i),
                    c = intField(tok_.LineValues[2], i);
      // End 1 is checked first, so when both ends are missing, the message names end 1's node.
      const bool endOneMissing = nodeByNumber(b) == 0;
      if (endOneMissing || nodeByNumber(c) == 0) {
        const int32_t missing = endOneMissing ? b : c;
        // Only the first bad line is described in detail. With three bad lines, the text adds that
        // two more elements join missing nodes.
        if (badCount++ == 0) {
          firstBad = i;
          firstBadText = "Phần tử " + std::to_string(a) + " nối với nút " +
                         std::to_string(missing) + " không có trong số liệu nút";
        }
        continue;
      }
      int k = AddElement(m_, where(i));
      require(k != 0);
      Phantu &e = m_.ModelElements[k];
      e.Number = a;
      e.End1.Number = b;
      e.End2.Number = c;
    }
    if (badCount == 0) return;
    std::string text = firstBadText + " " + where(firstBad);
    if (badCount > 1)
      text += ", cùng " + std::to_string(badCount - 1) + " phần tử khác nối với nút không có";
    zul::showError(text + ". Các phần tử này không được đọc.");
    status.Reported = true;
  }

  // After the list head, the key values give E, TLR and ALPHA by position, and a missing one reads
  // as 0. Each distinct triple is added to the material list once, and is set on every listed
  // element, or on all of them for TC.
  void readMaterials() {
    for (int i : blockLines("VAT LIEU")) {
      const std::string &line = lines[static_cast<size_t>(i)];
      auto head = listHead(line);
      int n = tok_.ParseKeyValues(AfterFirstBlank(Thu_vien::Trimmed(line)));
      auto key = [&](int k) { return k < n ? tok_.KeyValues[k] : 0.0; };
      MaterialValue v{key(0), key(1), key(2)};
      if (!ListHolds(m_.MaterialValues, m_.MaterialValueCount, v))
        require(AddMaterialValue(m_, v, where(i)));
      forElements(head, true, [&](int e) {
        m_.ModelElements[e].E = v.E;
        m_.ModelElements[e].TLR = v.TLR;
        m_.ModelElements[e].ALPHA = v.ALPHA;
      });
    }
  }

  // The first word after the head has the form kind=..., and the values are the next word, so they
  // must not contain blanks. A line is taken as geometric, THEPHINH or TDBK, checked in that
  // order. A line that is none of these changes nothing and gives no message.
  void readSections() {
    for (int i : blockLines("TIET DIEN")) {
      const std::string &line = lines[static_cast<size_t>(i)];
      auto head = listHead(line);
      std::string rest = AfterFirstBlank(Thu_vien::Trimmed(line)); // "TD=.. values"
      std::string word2 = FirstWord(rest);
      std::string values = FirstWord(AfterFirstBlank(rest));
      std::string kind = AfterFirst(word2, "=");
      bool geometric = false;
      // The marker is searched in the whole line, and the kind must also pass
      // IsGeometricSectionKind, which then gives the number of values to read.
      for (const char *k : {"=CN", "=TR", "=HOP", "=I", "=TE"})
        if (containsText(line, k)) geometric = true;
      if (geometric && IsGeometricSectionKind(kind)) {
        int n = GeometricSectionValueCount(kind);
        auto v = commaList(values, n);
        KTTDGhi def{kind, {}};
        for (int k = 1; k <= n; ++k) def.Values[k] = v[static_cast<size_t>(k - 1)];
        if (!ListHolds(m_.SectionDefs, m_.SectionDefCount, def))
          require(AddSectionDef(m_, def, where(i)));
        forElements(head, true, [&](int e) {
          Phantu &el = m_.ModelElements[e];
          el.SectionKind = kind;
          for (int k = 1; k <= n; ++k) el.SectionValues[k] = def.Values[k];
        });
      } else if (containsText(line, "THEPHINH")) {
        // The name is everything after THEPHINH, trimmed, blanks included.
        std::string name = Thu_vien::Trimmed(AfterFirst(line, "THEPHINH"));
        if (!ListHolds(m_.SteelSectionNames, m_.SteelSectionNameCount, ThepHinhGhi{name}))
          require(AddSteelSectionName(m_, name, where(i)));
        forElements(head, true, [&](int e) {
          Phantu &el = m_.ModelElements[e];
          el.SectionKind = name;
          el.SectionValues.fill(0);
        });
      } else if (containsText(line, "TDBK")) {
        auto v = commaList(values, 2);
        if (!ListHolds(m_.GeneralSections, m_.GeneralSectionCount, TDBK{"TDBK", v[0], v[1]}))
          require(AddGeneralSection(m_, v[0], v[1], where(i)));
        forElements(head, true, [&](int e) {
          Phantu &el = m_.ModelElements[e];
          el.SectionKind = "TDBK";
          el.SectionValues.fill(0);
          el.SectionValues[1] = v[0];
          el.SectionValues[2] = v[1];
        });
      }
    }
  }

  // The two GT= values are rounded half to even. 0,1 gives code 1, 1,0 gives code 2, and 0,0 gives
  // code 3. Any other pair, such as 1,1, gives code 0.
  void readReleases() {
    for (int i : blockLines("LIEN KET")) {
      const std::string &line = lines[static_cast<size_t>(i)];
      auto head = listHead(line);
      auto v = commaList(Thu_vien::ValueAfterKey("GT=", line), 2);
      const int a = zul::roundHalfEven(v[0]), b = zul::roundHalfEven(v[1]);
      uint8_t code = 0;
      if (a == 0 && b == 1) code = 1;
      if (a == 1 && b == 0) code = 2;
      if (a == 0 && b == 0) code = 3;
      if (!ListHolds(m_.ReleaseCodes, m_.ReleaseCodeCount, code))
        require(AddReleaseCode(m_, code, where(i)));
      forElements(head, true, [&](int e) { m_.ModelElements[e].ReleaseCode = code; });
    }
  }

  void readSupports() {
    for (int i : blockLines("DK BIEN")) {
      const std::string &line = lines[static_cast<size_t>(i)];
      auto head = listHead(line);
      // A BIEN= value outside 0..255 gives code 0.
      const int v = zul::roundHalfEven(zul::parseRealLenient(Thu_vien::ValueAfterKey("BIEN=", line)));
      uint8_t code = (v >= 0 && v <= 255) ? static_cast<uint8_t>(v) : 0;
      if (!ListHolds(m_.SupportCodes, m_.SupportCodeCount, code))
        require(AddSupportCode(m_, code, where(i)));
      forNodes(head, true, [&](int n) { m_.ModelNodes[n].SupportCode = code; });
    }
  }

  // The number of a "TH TAI" line (trimmed, upper-cased text), or nothing.
  std::optional<long long> caseNumberOf(const std::string &upper, int index) {
    // Only the presence of TH TAI is checked, while the number is read after the first seven
    // characters. This holds for a line that begins with "TH TAI ": "TH TAI 2 GIO" gives "2 GIO",
    // and its first word 2.
    size_t p = upper.find("TH TAI");
    if (p == std::string::npos) return std::nullopt;
    std::string after = upper.size() > 7 ? upper.substr(7) : std::string();
    return strictInt(FirstWord(after), index);
  }

  // The counts are reset before the heading is looked for, so a file without the block leaves no
  // cases and no load lists.
  void readLoadCases() {
    int headLine = -1;
    for (size_t i = 0; i < lines.size() && headLine < 0; ++i)
      if (!commentStart(lines[i]) &&
          Thu_vien::UpperCased(Thu_vien::Trimmed(lines[i])).compare(0, 9, "TAI TRONG") == 0)
        headLine = static_cast<int>(i);
    m_.ModelCaseCount = 0;
    m_.CaseLoopCount = 0;
    m_.MemberLoadDefCount = 0;
    m_.NodeLoadValueCount = 0;
    m_.DisplacementValueCount = 0;
    m_.SelfWeightValueCount = 0;
    if (headLine < 0) return;
    // The heading is the line that begins with the words, as the block end
    // sees it (also when indented by hand); the count follows them.
    const std::string head = Thu_vien::Trimmed(lines[static_cast<size_t>(headLine)]);
    // The trimmed heading begins with TAI TRONG in capitals, so it holds at least nine characters,
    // and the count is read from what follows them: "TAI TRONG 3" gives 3 cases.
    dataLine(headLine, std::string_view(head).substr(9));
    const int n = zul::roundHalfEven(tok_.LineValues[0]);
    // A count of 0 or below gives no cases. The count is clamped to 1000 before the kMaxCases
    // limit is checked.
    int cases = n > 0 ? std::min(n, 1000) : 0;
    if (cases > kMaxCases) {
      zul::showMessage("Không thể đọc quá " + std::to_string(kMaxCases) +
                           " trường hợp tải trọng, chỉ đọc " + std::to_string(kMaxCases) +
                           " trường hợp đầu " + where(headLine) + ".",
                       "&Nhận");
      status.Reported = true;
      cases = kMaxCases;
    }
    m_.ModelCaseCount = cases;
    m_.CaseLoopCount = cases;
    for (int c = 1; c <= cases; ++c) readCase(c);
  }

  // Only the first TH TAI line that carries number c starts the case. A later line with the same
  // number is ignored.
  void readCase(int c) {
    int start = -1;
    for (size_t i = 0; i < lines.size() && start < 0; ++i) {
      // The words are found in capitals; the name is kept as it was typed
      // (upper-casing keeps every byte in its place). Only the blanks before
      // the words go: the blanks of the name are its own.
      const std::string &raw = lines[i];
      const std::string upper = Thu_vien::UpperCased(Thu_vien::Trimmed(raw));
      if (commentStart(raw) || !containsText(upper, "TH TAI")) continue;
      auto number = caseNumberOf(upper, static_cast<int>(i));
      if (number && *number == c) {
        start = static_cast<int>(i);
        const std::string text = raw.substr(raw.find_first_not_of(' '));
        // The name is the raw text after the seven characters of "TH TAI " and the next blank: "TH
        // TAI 2 Gio trai" gives "Gio trai". A line with no name gives an empty one.
        std::string after = text.size() > 7 ? text.substr(7) : std::string();
        size_t blank = after.find(' ');
        m_.CaseNames[c] = blank == std::string::npos ? std::string() : after.substr(blank + 1);
      }
    }
    if (start < 0) return;

    // A line holding one of the four words switches the kind of the lines that follow, and is not
    // itself stored. Lines before the first such word go to None and are never read. The case ends
    // at the next TH TAI line or at a block end.
    enum Sub { None, TaiThanhSub, TaiNutSub, ChuyenViSub, TrongLuongSub };
    std::vector<int> sub[5];
    Sub current = None;
    for (size_t i = static_cast<size_t>(start) + 1; i < lines.size(); ++i) {
      const std::string &raw = lines[i];
      if (allBlank(raw)) continue;
      const std::string line = Thu_vien::UpperCased(raw);
      if (containsText(line, "TH TAI") || DocSL::IsBlockEnd(line)) break;
      if (containsText(line, "TAITHANH")) current = TaiThanhSub;
      else if (containsText(line, "TAINUT")) current = TaiNutSub;
      else if (containsText(line, "CHUYENVI")) current = ChuyenViSub;
      else if (containsText(line, "TRONGLUONG")) current = TrongLuongSub;
      else sub[current].push_back(static_cast<int>(i));
    }

    // The four kinds are each read in a table of their own, so a full list ends only that kind,
    // for this case.
    table([&] {
      for (int i : sub[TrongLuongSub]) {
        const std::string &line = lines[static_cast<size_t>(i)];
        auto head = listHead(line);
        // The weight is the text after the first '=', read strictly. TC sets it on every element.
        double w = strictReal(Thu_vien::Trimmed(AfterFirst(line, "=")), i);
        if (!ListHolds(m_.SelfWeightValues, m_.SelfWeightValueCount, w))
          require(AddSelfWeightValue(m_, w, where(i)));
        forElements(head, true, [&](int e) { m_.ModelElements[e].SelfWeightFactors[c] = w; });
      }
    });
    table([&] {
      for (int i : sub[TaiThanhSub]) readMemberLoadLine(c, i);
    });
    table([&] {
      for (int i : sub[TaiNutSub]) {
        const std::string &line = lines[static_cast<size_t>(i)];
        auto head = listHead(line);
        // The three values are the first word after '='. With TC, node loads and displacements are
        // applied to no node, though the value still enters its list.
        auto v = commaList(FirstWord(Thu_vien::Trimmed(AfterFirst(line, "="))), 3);
        NodeLoadValue load{v[0], v[1], v[2]};
        if (!ListHolds(m_.NodeLoadValues, m_.NodeLoadValueCount, load))
          require(AddNodeLoadValue(m_, load, where(i)));
        forNodes(head, false, [&](int n) { m_.ModelNodes[n].NodeLoads[c] = load; });
      }
    });
    table([&] {
      for (int i : sub[ChuyenViSub]) {
        const std::string &line = lines[static_cast<size_t>(i)];
        auto head = listHead(line);
        auto v = commaList(FirstWord(Thu_vien::Trimmed(AfterFirst(line, "="))), 3);
        DisplacementValue d{v[0], v[1], v[2]};
        if (!ListHolds(m_.DisplacementValues, m_.DisplacementValueCount, d))
          require(AddDisplacementValue(m_, d, where(i)));
        forNodes(head, false, [&](int n) { m_.ModelNodes[n].Displacements[c] = d; });
      }
    });
  }

  // KIEU= picks a row that gives the kind saved, its axes, how many values are read, and whether
  // the load is concentrated. THANG, for example, reads five values. For an unknown word, an empty
  // definition still enters the list, but no element receives it.
  void readMemberLoadLine(int c, int i) {
    const std::string &line = lines[static_cast<size_t>(i)];
    auto head = listHead(line);
    std::string word = Thu_vien::ValueAfterKey("KIEU=", line);
    std::string valuesText;
    size_t p = line.find("KIEU=");
    if (p != std::string::npos)
      valuesText = FirstWord(AfterFirstBlank(Thu_vien::Trimmed(line.substr(p))));
    struct Kind {
      const char *word, *kind, *axes;
      int values;
      bool concentrated;
    };
    static const Kind kinds[] = {
        {"PHANBODP", "PHANBO", "DP", 4, false}, {"PHANBOTT", "PHANBO", "TT", 4, false},
        {"TAMGIAC", "TAMGIAC", "", 4, false},   {"THANG", "THANG", "", 5, false},
        {"DOCTRUC", "DOCTRUC", "", 2, false},   {"TAPTRUNGDP", "TAPTRUNG", "DP", 4, true},
        {"TAPTRUNGTT", "TAPTRUNG", "TT", 4, true},
    };
    const Kind *kind = nullptr;
    for (const auto &k : kinds)
      if (word == k.word) kind = &k;
    TaiThanh def;
    if (kind) {
      auto v = commaList(valuesText, kind->values);
      def.Kind = kind->kind;
      def.Axes = kind->axes;
      for (int k = 1; k <= kind->values; ++k) def.Values[k] = v[static_cast<size_t>(k - 1)];
    }
    if (!ListHolds(m_.MemberLoadDefs, m_.MemberLoadDefCount, def))
      require(AddMemberLoadDef(m_, def, where(i)));
    if (!kind) return;
    forElements(head, false, [&](int e) {
      // A concentrated load passes values 1 to 4 one by one, while the others pass the whole
      // definition. A refusal throws StopTable out of forElements to readCase's table, so the rest
      // of the lines go unread.
      if (kind->concentrated)
        require(AddConcentratedLoad(m_, e, c, def.Axes, def.Values[1], def.Values[2],
                                    def.Values[3], def.Values[4], where(i)));
      else
        require(AddMemberLoad(m_, e, c, def, where(i)));
    });
  }

  Model &m_;
  Giaima::Tokenizer tok_;
};

// The weakly canonical paths are compared first. When either one fails or they differ,
// std::filesystem::equivalent decides, and an error there counts as different files.
bool sameFile(const std::string &a, const std::string &b) {
  std::error_code ec1, ec2;
  auto ca = std::filesystem::weakly_canonical(a, ec1);
  auto cb = std::filesystem::weakly_canonical(b, ec2);
  if (!ec1 && !ec2 && ca == cb) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

} // namespace

ReadStatus ReadModelBlocks(Model &m, std::string_view bytes, const std::string &fileName) {
  Reader r(m, bytes, fileName);
  r.readAll();
  return r.status;
}

ReadStatus ReadSectionCountFile(Model &m, std::string_view bytes, const std::string &fileName) {
  Reader r(m, bytes, fileName);
  r.readSectionCounts();
  return r.status;
}

// The section-count file is named from zul::baseName of the data file's name, with ".mct" added.
std::string SectionCountFileName(const std::string &dataFileName) {
  return zul::baseName(dataFileName) + ".mct";
}

int32_t ScreenCoordinate(const Model &m, double v) {
  // With v 2.5, UnitFactor 100 and ViewScale 2, s is 500. A value outside the int32 range, or NaN
  // (for which both comparisons are false), gives 0.
  const double s = v * m.UnitFactor * m.ViewScale;
  if (!(s > -2147483648.0 && s < 2147483647.0)) return 0;
  return zul::roundHalfEven(s);
}

// Screen Y is the negated scaled Y. Each element end copies the position of the node with its
// number. The last matching node wins, because the loop does not break, and an end with no node
// keeps the values it had.
void RecomputeScreenPositions(Model &m) {
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    ModelNode &n = m.ModelNodes[i];
    n.ScreenX = ScreenCoordinate(m, n.X);
    n.ScreenY = -ScreenCoordinate(m, n.Y);
  }
  for (int e = 1; e <= m.ModelElementCount; ++e) {
    Phantu &el = m.ModelElements[e];
    for (ModelNode *end : {&el.End1, &el.End2})
      for (int i = 1; i <= m.ModelNodeCount; ++i) {
        const ModelNode &n = m.ModelNodes[i];
        if (n.Number != end->Number) continue;
        end->X = n.X;
        end->Y = n.Y;
        end->ScreenX = n.ScreenX;
        end->ScreenY = n.ScreenY;
      }
  }
}

// The limits are the extents of the nodes in x and y, measured from their smallest coordinates.
// Node 1 is the starting value, so it is read even when the model holds no node.
void SetDrawingLimitsFromNodes(Model &m) {
  double minX = m.ModelNodes[1].X, maxX = minX, minY = m.ModelNodes[1].Y, maxY = minY;
  for (int i = 2; i <= m.ModelNodeCount; ++i) {
    const ModelNode &n = m.ModelNodes[i];
    minX = std::min(minX, n.X);
    maxX = std::max(maxX, n.X);
    minY = std::min(minY, n.Y);
    maxY = std::max(maxY, n.Y);
  }
  m.DrawingLimitX = maxX - minX;
  m.DrawingLimitY = maxY - minY;
  m.ModelMinX = minX;
  m.ModelMinY = minY;
}

LoadResult LoadProject(Model &m, const std::string &dataFileName,
                       const std::function<void(Model &)> &zoomAll) {
  LoadResult result;
  ResetModel(m);
  m.DataFileName = dataFileName;
  // The flags are only ever set by merge, never cleared, so a report from any reader marks the
  // whole load.
  auto merge = [&](const ReadStatus &s) {
    result.Status.Reported |= s.Reported;
    result.Status.Stopped |= s.Stopped;
  };
  // A file that is there but cannot be read (no regular file, far too large)
  // is said, and counts as a load that stopped: the next save over it asks.
  auto unreadable = [&](const std::string &fileName, const std::string &error) {
    // A file that does not exist is no error here: a missing section-count file is passed over
    // without a message.
    if (!zul::resolveExisting(fileName)) return false;
    zul::showError(error);
    merge({true, true});
    return true;
  };
  // A save of this project cut short since this program last looked (by
  // another program, or by this one in another window) is finished first.
  zul::recheckSetsBeside(dataFileName);
  // Both files as one save left them (another program may save this project
  // meanwhile), read before either is taken in.
  std::string error, mctError;
  const std::string mct = SectionCountFileName(dataFileName);
  std::optional<std::string> bytes, counts;
  zul::SetReading reading(dataFileName, zul::ProjectSets::DataFile);
  // Both files are read again until the reading guard reports it saw them whole. The section
  // counts are read only when the data file was.
  do {
    bytes = zul::readFileBytes(dataFileName, &error);
    counts = bytes ? zul::readFileBytes(mct, &mctError) : std::nullopt;
  } while (!reading.whole());
  if (bytes) {
    result.Found = true;
    merge(ReadModelBlocks(m, *bytes, dataFileName));
    // After a stopped model reading, the other blocks and the section counts are not read at all.
    if (!result.Status.Stopped) {
      merge(ReadDesignBlock(m, *bytes, dataFileName));
      merge(ReadCombinationBlock(m, *bytes, dataFileName));
      merge(ReadDrawingBlock(m, *bytes, dataFileName));
      if (counts)
        merge(ReadSectionCountFile(m, *counts, mct));
      else
        unreadable(mct, mctError);
    }
  } else {
    // Found is true when the data file exists but could not be read, so LoadFaultFile still names
    // it.
    result.Found = unreadable(dataFileName, error);
  }

  SetDrawingLimitsFromNodes(m);
  if (zoomAll) zoomAll(m);
  // Screen positions are computed after zoomAll, so they use whatever scale it leaves.
  RecomputeScreenPositions(m);
  // The largest node and element numbers start from index 1, as SetDrawingLimitsFromNodes does.
  m.LastNodeNumber = m.ModelNodes[1].Number;
  for (int i = 2; i <= m.ModelNodeCount; ++i)
    m.LastNodeNumber = std::max(m.LastNodeNumber, m.ModelNodes[i].Number);
  m.LastElementNumber = m.ModelElements[1].Number;
  for (int e = 2; e <= m.ModelElementCount; ++e)
    m.LastElementNumber = std::max(m.LastElementNumber, m.ModelElements[e].Number);

  // Only a found file with a not-ok status is remembered. A clean load clears the name.
  m.LoadFaultFile = result.Found && !result.Status.ok() ? dataFileName : std::string();
  return result;
}

bool SaveProject(Model &m, const std::string &dataFileName) {
  if (!m.LoadFaultFile.empty() && sameFile(m.LoadFaultFile, dataFileName)) {
    if (!zul::askYesNo("Tệp tin dữ liệu " + dataFileName +
                           " chưa được đọc trọn vẹn vì có lỗi. Ghi đè lên tệp tin này sẽ mất "
                           "phần số liệu chưa đọc được. Bạn có muốn ghi đè không",
                       "&Có", "&Không"))
      return false;
  }
  XulySL(m);
  // Only the low byte of the case count is kept, so 300 cases would give 44.
  m.CombinationCaseCount = static_cast<uint8_t>(m.ModelCaseCount & 0xFF);
  if (!WriteProjectFiles(m, dataFileName, SectionCountFileName(dataFileName))) return false;
  // The fault is cleared only after the write succeeded, so a failed save still asks the next
  // time.
  m.LoadFaultFile.clear();
  return true;
}

} // namespace Bien
