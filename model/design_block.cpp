// The THIET KE block: design data of columns, beams and truss members.
#include <array>
#include <cmath>

#include "model/block_reader.h"
#include "model/blocks.h"
#include "model/data_file_writer.h"
#include "platform/rounding.h"

namespace Bien {

namespace {

using detail::BlockLines;
using detail::StopBlock;

// Decimal text of a one-byte field, e.g. a bar diameter of 12 gives "12" rather than a character.
std::string byteText(uint8_t v) { return std::to_string(static_cast<int>(v)); }

// ---------------------------------------------------------------- writing

template <typename Same>
std::string designList(const Model &m, const TKe &group, Same same) {
  // Comma-joined RealToText numbers of each element whose Design `same` matches to the group, in
  // table order. An empty string means no element belongs to the group.
  std::string list;
  // The element table is one-based, so index 0 is never read.
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    const Phantu &e = m.ModelElements[i];
    if (!same(e.Design, group)) continue;
    if (!list.empty()) list += ',';
    list += RealToText(e.Number);
  }
  return list;
}

// True as soon as one element's DesignKind equals kind. The writer uses it to decide which
// sections to write at all.
bool anyDesign(const Model &m, const char *kind) {
  for (int i = 1; i <= m.ModelElementCount; ++i)
    if (m.ModelElements[i].Design.DesignKind == kind) return true;
  return false;
}

// The key=value text after the element list, shared by column and beam lines: BT grade, CT main
// group with min and max diameter, CD stirrup group with legs and diameter, ABV both distances,
// MUY ratio. readColumnsOrBeams reads exactly these keys, so a change here needs the same change
// there.
std::string columnBeamTail(const TKe &t) {
  return " BT=" + std::to_string(t.ConcreteGrade) + " CT=" + t.MainBarGroup + "," +
         byteText(t.MinBarDiameter) + "," + byteText(t.MaxBarDiameter) + " CD=" + t.StirrupGroup +
         "," + byteText(t.StirrupLegs) + "," + byteText(t.StirrupDiameter) +
         " ABV=" + RealToText(t.BarCentreDistance1) + "," + RealToText(t.BarCentreDistance2) +
         " MUY=" + RealToText(t.MinSteelRatio);
}

// ---------------------------------------------------------------- reading

struct KeyMessages {
  const char *key;
  const char *missing;
};

// The only concrete grades BT accepts. They are compared as text, so "200" passes but "200.0" does
// not.
const char *const kGrades[] = {"150", "200", "250", "300", "350", "400", "500", "600"};
// Steel groups accepted for both CT and CD.
const char *const kSteelGroups[] = {"AI", "AII", "AIII", "AIV", "CI", "CII", "CIII", "CIV"};

// Exact, case-sensitive match against any entry. Column lines are upper-cased before this check,
// but beam lines are not, so beam values must already be written in upper case.
template <size_t N>
bool oneOf(const std::string &v, const char *const (&set)[N]) {
  for (const char *s : set)
    if (v == s) return true;
  return false;
}

} // namespace

// Column messages. The missing[] entries follow the key order BT, CT, CD, ABV, MUY, KDT, LK used
// by readColumnsOrBeams, and the remaining entries are the "wrong value" messages for each check.
const ColumnBeamTexts kColumnTexts = {
    {"Không tìm thấy dữ liệu về bê tông trong cột", "Không tìm thấy dữ liệu về cốt thép trong cột.",
     "Không tìm thấy dữ liệu về cốt đai trong cột.",
     "Không tìm thấy dữ liệu về chiều dày lớp bảo vệ thép trong cột.",
     "Không tìm thấy dữ liệu về hàm lượng thép nhỏ nhất trong cột.",
     "Không tìm thấy dữ liệu về kiểu đặt thép trong cột.",
     "Không tìm thấy dữ liệu về kiểu liên kết hai đầu cột."},
    "Sai dữ liệu về mác bê tông cột.",
    "Sai dữ liệu về nhóm thép trong cột.",
    "Sai dữ liệu về đường kính thép nhỏ nhất cột.",
    "Sai dữ liệu về đường kính thép lớn nhất cột.",
    "Không tồn tại đường kính thép trong cột.",
    "Sai dữ liệu về nhóm thép đai trong cột.",
    "Sai dữ liệu về số nhánh thép đai trong cột.",
    "Sai dữ liệu về đường kính thép đai cột.",
    "Sai dữ liệu về lớp bảo vệ thép cột.",
    "Sai dữ liệu về hàm lượng thép nhỏ nhất trong cột.",
    "Sai dữ liệu về kiểu đặt thép cột.",
    "Sai dữ liệu về liên kết giữa 2 đầu cột.",
};

// Beams read only the first five keys, so the KDT and LK slots and the layout and fixity messages
// are null. Those slots are only reached when the column flag is set.
const ColumnBeamTexts kBeamTexts = {
    {"Không tìm thấy dữ liệu về bê tông trong dầm", "Không tìm thấy dữ liệu về cốt thép trong dầm.",
     "Không tìm thấy dữ liệu về cốt đai trong dầm.",
     "Không tìm thấy dữ liệu về chiều dày lớp bảo vệ thép trong dầm.",
     "Không tìm thấy dữ liệu về hàm lượng thép nhỏ nhất trong dầm.", nullptr, nullptr},
    "Sai dữ liệu về mác bê tông dầm.",
    "Sai dữ liệu về nhóm thép trong dầm.",
    "Sai dữ liệu về đường kính thép nhỏ nhất dầm.",
    "Sai dữ liệu về đường kính thép lớn nhất dầm.",
    "Không tồn tại đường kính thép trong dầm.",
    "Sai dữ liệu về nhóm thép đai trong dầm.",
    "Sai dữ liệu về số nhánh thép đai trong dầm.",
    "Sai dữ liệu về đường kính thép đai dầm.",
    "Sai dữ liệu về lớp bảo vệ thép dầm.",
    "Sai dữ liệu về hàm lượng thép nhỏ nhất trong dầm.",
    nullptr,
    nullptr,
};

namespace {

// key is looked up on a truss line, missing is reported when no field holds it, and bad is
// reported when its number does not parse.
struct TrussKey {
  const char *key, *missing, *bad;
};
// readTrusses reads value[k] by position. Entry k must stay in step with the field it fills: MXY
// and LDG each carry two comma-separated numbers, and the rest carry one.
const TrussKey kTrussKeys[] = {
    {"GM", "Không tìm thấy dữ liệu về HS điều kiện làm việc trong dàn",
     "Sai dữ liệu về HS điều kiện làm việc trong dàn."},
    {"MXY", "Không tìm thấy dữ liệu về hệ số chiều dài tính toán trong dàn.",
     "Sai dữ liệu về hệ số chiều dài tính toán trong dàn."},
    {"AGY", "Không tìm thấy dữ liệu về diện tích giảm yếu trong dàn.",
     "Sai dữ liệu về diện tích giảm yếu trong dàn."},
    {"LDG", "Không tìm thấy dữ liệu về độ mảnh giới hạn trong dàn.",
     "Sai dữ liệu về độ mảnh giới hạn trong dàn."},
    {"R", "Không tìm thấy dữ liệu về cường độ kéo (nén) trong dàn.",
     "Sai dữ liệu về cường độ kéo (nén) trong dàn."},
    {"RC", "Không tìm thấy dữ liệu về cường độ chịu cắt trong dàn.",
     "Sai dữ liệu về cường độ chịu cắt trong dàn."},
    {"FY", "Không tìm thấy dữ liệu về giới hạn chảy trong dàn.",
     "Sai dữ liệu về giới hạn chảy trong dàn."},
    {"PX", "Không tìm thấy dữ liệu về hệ số Poát xông trong dàn.",
     "Sai dữ liệu về hệ số Poát xông trong dàn."},
    {"E", "Không tìm thấy dữ liệu về mô đun đàn hồi trong dàn.",
     "Sai dữ liệu về mô đun đàn hồi trong dàn."},
};

// Reads the COT, DAM and DAN sections of the design block into the model. Each data line names
// elements and gives one design: the reader copies that design into each named element and records
// it once in the matching group table. Code after each fail call assumes fail does not return.
class DesignReader : public BlockLines {
public:
  // m_ is a reference, so the model must outlive the reader.
  DesignReader(Model &m, std::string_view bytes, const std::string &fileName)
      : BlockLines(bytes, fileName), m_(m) {}

  // Order is columns, beams, trusses. A StopBlock leaves the sections read so far in place and
  // ends the block without an error here.
  void read() {
    // When there is no design block, the group counts and element designs stay as they were.
    if (after("THIET KE") < 0) return;
    try {
      // Each count is reset before its section is read, even when that section is absent, so
      // reading replaces the group tables instead of appending to them. Element designs are not
      // cleared here.
      m_.ColumnDesignGroupCount = 0;
      readColumnsOrBeams(true);
      m_.BeamDesignGroupCount = 0;
      readColumnsOrBeams(false);
      m_.TrussDesignGroupCount = 0;
      readTrusses();
    } catch (const StopBlock &) {
    }
  }

private:
  // The value after "=" of the first field 2..n that holds the key; the
  // message of the key when none does.
  std::string keyValue(const std::vector<std::string> &fields, const char *key,
                       const char *missing, int index) {
    // Field 0 is the element list, so the search starts at 1. The key is matched anywhere in a
    // field: for key R in "... LDG=150,200 R=2100 RC=1300", "R=2100" is the first field holding
    // it, so "2100" is returned.
    for (size_t f = 1; f < fields.size(); ++f)
      if (fields[f].find(key) != std::string::npos)
        return Thu_vien::SplitFields(fields[f], '=', 2)[1];
    fail(missing, index);
  }

  // Strict real parse; bad text reports message at line index.
  double number(const std::string &text, const char *message, int index) {
    auto v = zul::parseRealStrict(text);
    if (!v) fail(message, index);
    return *v;
  }

  // Lines of one kind from after its heading up to the end of the group.
  template <typename Line>
  void eachLine(int start, bool upper, const char *end1, const char *end2, bool commentAnyCase,
                Line line) {
    // Walks data lines from start. The walk ends at the file's last line, which is never handed to
    // `line`, at an empty line, at a block end, or at a line containing either other section
    // heading.
    for (int i = start; exists(i); ++i) {
      if (i == static_cast<int>(lines.size()) - 1) break; // the last line of the file
      std::string text = Thu_vien::Trimmed(at(i));
      if (upper) Thu_vien::UpperCaseText(text);
      // The empty check also keeps text[0] below in range.
      if (text.empty() || DocSL::IsBlockEnd(text)) break;
      // The match is on a substring, so any line containing the other heading's letters ends this
      // section.
      if (text.find(end1) != std::string::npos || text.find(end2) != std::string::npos) break;
      // Columns use IsCommentLine. Beams and trusses skip every line whose first character is 'C'.
      if (commentAnyCase ? DocSL::IsCommentLine(text, "C") : text[0] == 'C') continue;
      line(text, i);
    }
  }

  // The elements a list names (table indices); nothing for names that no
  // element has.
  std::vector<int> listedElements(const std::string &list, int index) {
    // "TC" names every element. A comma list parses each item and skips items that are not
    // integers, e.g. "4,x,1-3" keeps only 4. A single item goes through strictInt. Every element
    // carrying a given number is added, so repeated numbers give repeated indices.
    std::vector<int> out;
    auto byNumber = [&](long long n) {
      for (int e = 1; e <= m_.ModelElementCount; ++e)
        if (m_.ModelElements[e].Number == n) out.push_back(e);
    };
    if (list == "TC") {
      for (int e = 1; e <= m_.ModelElementCount; ++e) out.push_back(e);
    } else if (list.find(',') != std::string::npos) {
      for (const auto &item : Thu_vien::SplitList(list, ','))
        if (auto n = zul::parseIntStrict(item)) byNumber(*n);
    } else {
      byNumber(strictInt(list, index));
    }
    return out;
  }

  void readColumnsOrBeams(bool column) {
    // after gives the first line under the heading, or a negative value when the heading is
    // absent.
    int start = after(column ? "COT" : "DAM");
    if (start < 0) return;
    const ColumnBeamTexts &msg = column ? kColumnTexts : kBeamTexts;
    // Columns are upper-cased and end at DAM or DAN. Beams keep their case and end at COT or DAN.
    eachLine(start, column, column ? "DAM" : "COT", "DAN", column, [&](const std::string &text,
                                                                        int i) {
      // Field 0 is the element list, followed by one field per key: 7 for columns and 5 for beams.
      auto fields = Thu_vien::SplitFields(text, ' ', column ? 8 : 6);
      static const char *const keys[] = {"BT", "CT", "CD", "ABV", "MUY", "KDT", "LK"};
      std::string value[7];
      // A key that is absent fails the line with its own missing message.
      for (int k = 0; k < (column ? 7 : 5); ++k) value[k] = keyValue(fields, keys[k], msg.missing[k], i);

      TKe t;
      t.DesignKind = column ? "COT" : "DAM";
      // The grade text is checked against kGrades first, so the integer parse below cannot fail.
      if (!oneOf(value[0], kGrades)) fail(msg.grade, i);
      t.ConcreteGrade = static_cast<int32_t>(*zul::parseIntStrict(value[0]));

      // CT is "group,min,max", e.g. "AII,12,25".
      auto ct = Thu_vien::SplitFields(value[1], ',', 3);
      if (!oneOf(ct[0], kSteelGroups)) fail(msg.group, i);
      // Diameters are read as reals and rounded half to even: "12.5" gives 12 and "13.5" gives 14.
      const int d1 = zul::roundHalfEven(number(ct[1], msg.minDiameter, i));
      const int d2 = zul::roundHalfEven(number(ct[2], msg.maxDiameter, i));
      // A zero diameter gets its own message before the 1..255 checks. Negative values and values
      // over 255 get the min or max message.
      if (d1 == 0 || d2 == 0) fail(msg.noDiameter, i);
      // A diameter is kept in one byte.
      if (d1 < 1 || d1 > 255) fail(msg.minDiameter, i);
      if (d2 < 1 || d2 > 255) fail(msg.maxDiameter, i);
      t.MainBarGroup = ct[0];
      t.MinBarDiameter = static_cast<uint8_t>(d1);
      t.MaxBarDiameter = static_cast<uint8_t>(d2);

      auto cd = Thu_vien::SplitFields(value[2], ',', 3);
      if (!oneOf(cd[0], kSteelGroups)) fail(msg.stirrupGroup, i);
      // Stirrup legs and diameter must be written as integers, not reals like the main bars. Legs
      // may be 0, while the diameter must be 1..255.
      auto legs = zul::parseIntStrict(cd[1]);
      if (!legs || *legs < 0 || *legs > 255) fail(msg.stirrupLegs, i);
      auto sd = zul::parseIntStrict(cd[2]);
      if (!sd || *sd < 1 || *sd > 255) fail(msg.stirrupDiameter, i);
      t.StirrupGroup = cd[0];
      t.StirrupLegs = static_cast<uint8_t>(*legs);
      t.StirrupDiameter = static_cast<uint8_t>(*sd);

      // ABV is "distance1,distance2", both reals.
      auto abv = Thu_vien::SplitFields(value[3], ',', 2);
      t.BarCentreDistance1 = number(abv[0], msg.cover, i);
      t.BarCentreDistance2 = number(abv[1], msg.cover, i);
      t.MinSteelRatio = number(value[4], msg.ratio, i);

      // Only columns carry KDT and LK. LK is normalised so that "K-N" and "N-K" store the same
      // text, and equal designs then compare equal in SameColumnBeamDesign.
      if (column) {
        if (value[5] != "DX" && value[5] != "KDX") fail(msg.layout, i);
        t.BarLayout = value[5];
        std::string lk = value[6];
        if (lk == "K-N") lk = "N-K";
        if (lk == "TD-N") lk = "N-TD";
        if (lk != "N-N" && lk != "N-K" && lk != "K-K" && lk != "N-TD") fail(msg.fixity, i);
        t.EndFixity = lk;
      }

      auto elements = listedElements(fields[0], i);
      // Fields are copied one by one, not by assigning t. Truss fields keep their old values, and
      // for beams so do EndFixity and BarLayout.
      for (int e : elements) {
        TKe &d = m_.ModelElements[e].Design;
        d.DesignKind = t.DesignKind;
        d.ConcreteGrade = t.ConcreteGrade;
        d.MinBarDiameter = t.MinBarDiameter;
        d.MaxBarDiameter = t.MaxBarDiameter;
        d.StirrupDiameter = t.StirrupDiameter;
        d.StirrupLegs = t.StirrupLegs;
        d.BarCentreDistance1 = t.BarCentreDistance1;
        d.BarCentreDistance2 = t.BarCentreDistance2;
        d.MinSteelRatio = t.MinSteelRatio;
        d.MainBarGroup = t.MainBarGroup;
        d.StirrupGroup = t.StirrupGroup;
        if (column) {
          d.EndFixity = t.EndFixity;
          d.BarLayout = t.BarLayout;
        }
      }
      // A line naming no existing element records a default TKe as its group instead of t.
      const TKe group = elements.empty() ? TKe{} : t;
      const auto &groups = column ? m_.ColumnDesignGroups : m_.BeamDesignGroups;
      const int32_t count = column ? m_.ColumnDesignGroupCount : m_.BeamDesignGroupCount;
      // A design already in the table by SameColumnBeamDesign is not added again. When the table
      // is full, the add shows its message and returns false, and require gets that result.
      if (!ListHolds(groups, count, group, SameColumnBeamDesign))
        require(column ? AddColumnDesignGroup(m_, group, where(i))
                       : AddBeamDesignGroup(m_, group, where(i)));
    });
  }

  // Truss lines are not upper-cased, end at COT or DAM, and lines beginning with 'C' are skipped.
  void readTrusses() {
    int start = after("DAN");
    if (start < 0) return;
    eachLine(start, false, "COT", "DAM", false, [&](const std::string &text, int i) {
      // Field 0 is the element list, followed by the nine keys of kTrussKeys.
      auto fields = Thu_vien::SplitFields(text, ' ', 10);
      std::string value[9];
      for (int k = 0; k < 9; ++k) value[k] = keyValue(fields, kTrussKeys[k].key, kTrussKeys[k].missing, i);
      TKe t;
      t.DesignKind = "DAN";
      t.WorkingConditionFactor = number(value[0], kTrussKeys[0].bad, i);
      // MXY is "in-plane,out-of-plane" and LDG is "compression,tension". A missing second part
      // fails with the key's bad message.
      auto mxy = Thu_vien::SplitFields(value[1], ',', 2);
      t.LengthFactorInPlane = number(mxy[0], kTrussKeys[1].bad, i);
      t.LengthFactorOutOfPlane = number(mxy[1], kTrussKeys[1].bad, i);
      t.WeakenedArea = number(value[2], kTrussKeys[2].bad, i);
      auto ldg = Thu_vien::SplitFields(value[3], ',', 2);
      t.SlendernessLimitCompression = number(ldg[0], kTrussKeys[3].bad, i);
      t.SlendernessLimitTension = number(ldg[1], kTrussKeys[3].bad, i);
      t.TensileStrength = number(value[4], kTrussKeys[4].bad, i);
      t.ShearStrength = number(value[5], kTrussKeys[5].bad, i);
      t.YieldLimit = number(value[6], kTrussKeys[6].bad, i);
      t.PoissonRatio = number(value[7], kTrussKeys[7].bad, i);
      t.ElasticModulus = number(value[8], kTrussKeys[8].bad, i);

      auto elements = listedElements(fields[0], i);
      // Only truss fields and DesignKind are overwritten. Column and beam fields keep the
      // element's earlier values.
      for (int e : elements) {
        TKe &d = m_.ModelElements[e].Design;
        d.DesignKind = "DAN";
        d.WorkingConditionFactor = t.WorkingConditionFactor;
        d.LengthFactorInPlane = t.LengthFactorInPlane;
        d.LengthFactorOutOfPlane = t.LengthFactorOutOfPlane;
        d.WeakenedArea = t.WeakenedArea;
        d.SlendernessLimitCompression = t.SlendernessLimitCompression;
        d.SlendernessLimitTension = t.SlendernessLimitTension;
        d.TensileStrength = t.TensileStrength;
        d.ShearStrength = t.ShearStrength;
        d.YieldLimit = t.YieldLimit;
        d.PoissonRatio = t.PoissonRatio;
        d.ElasticModulus = t.ElasticModulus;
      }
      const TKe group = elements.empty() ? TKe{} : t;
      // Deduplicated with SameTrussDesign, which also compares LastText, a field this reader never
      // sets.
      if (!ListHolds(m_.TrussDesignGroups, m_.TrussDesignGroupCount, group, SameTrussDesign))
        require(AddTrussDesignGroup(m_, group, where(i)));
    });
  }

  Model &m_;
};

} // namespace

// Each section is written only when some element has that kind. Its lines come from the group
// table: one line per group, listing the elements whose designs match it.
void WriteDesignBlock(const Model &m, zul::LineWriter &out) {
  const bool columns = anyDesign(m, "COT"), beams = anyDesign(m, "DAM"), trusses = anyDesign(m, "DAN");
  if (!columns && !beams && !trusses) return;
  // The blank line separates the block from whatever was written before it.
  out.line("");
  out.line("THIET KE");
  if (columns) {
    out.line("COT");
    for (int g = 1; g <= m.ColumnDesignGroupCount; ++g) {
      const TKe &t = m.ColumnDesignGroups[g];
      // Column lines append KDT and LK after the shared tail, the two keys only columns read back.
      WriteListLines(out, designList(m, t, SameColumnBeamDesign), 15,
                     columnBeamTail(t) + " KDT=" + t.BarLayout + " LK=" + t.EndFixity);
    }
  }
  if (beams) {
    out.line("DAM");
    for (int g = 1; g <= m.BeamDesignGroupCount; ++g) {
      const TKe &t = m.BeamDesignGroups[g];
      WriteListLines(out, designList(m, t, SameColumnBeamDesign), 20, columnBeamTail(t));
    }
  }
  if (trusses) {
    out.line("DAN");
    for (int g = 1; g <= m.TrussDesignGroupCount; ++g) {
      const TKe &t = m.TrussDesignGroups[g];
      WriteListLines(out, designList(m, t, SameTrussDesign), 20,
                     " GM=" + RealToText(t.WorkingConditionFactor) +
                         " MXY=" + RealToText(t.LengthFactorInPlane) + "," +
                         RealToText(t.LengthFactorOutOfPlane) + " AGY=" + RealToText(t.WeakenedArea) +
                         " LDG=" + RealToText(t.SlendernessLimitCompression) + "," +
                         RealToText(t.SlendernessLimitTension) + " R=" + RealToText(t.TensileStrength) +
                         " RC=" + RealToText(t.ShearStrength) + " FY=" + RealToText(t.YieldLimit) +
                         " PX=" + RealToText(t.PoissonRatio) + " E=" + RealToText(t.ElasticModulus));
    }
  }
}

// Returns the status the reader's base class holds after read.
ReadStatus ReadDesignBlock(Model &m, std::string_view bytes, const std::string &fileName) {
  DesignReader r(m, bytes, fileName);
  r.read();
  return r.status;
}

} // namespace Bien
