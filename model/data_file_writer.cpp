/*
 * Turns the in-memory model into the text of the project data file and of the section-count file,
 * and writes the two as one set. XulySL runs first: it compacts each distinct-value list in place,
 * dropping empty and repeated entries while keeping their order. It then appends any value an
 * element or node carries that its list lacks. The block writers depend on this, because each
 * writes one group of lines per list entry, naming the elements or nodes whose value equals that
 * entry. DataFileText calls the block writers in file order, and WriteProjectFiles commits its
 * text together with SectionCountText's.
 */
#include "model/data_file_writer.h"

#include <algorithm>
#include <array>

#include "model/blocks.h"
#include "model/units.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/numbers.h"

namespace Bien {

std::string RealToText(double x) { return zul::formatGeneral(x); }

// Value counts per kind: CN 2, TR 1, I 6, TE and HOP 4. "TDBK", steel section names and the empty
// kind give 0, which is how IsGeometricSectionKind and writeSections tell them apart.
int GeometricSectionValueCount(std::string_view kind) {
  if (kind == "CN") return 2;
  if (kind == "TR") return 1;
  if (kind == "I") return 6;
  if (kind == "TE" || kind == "HOP") return 4;
  return 0;
}

bool IsGeometricSectionKind(std::string_view kind) { return GeometricSectionValueCount(kind) > 0; }

// Example with maxLength 4 and "1,2,3,4": the size 7 is at least 4, and rfind(',', 3) finds the
// comma at 3, so the piece is "1,2" and the rest is "3,4". That rest has size 3, not over 4, so
// the loop stops and "3,4" is the last piece. A maxLength of 0 or less is taken as 1.
std::vector<std::string> CutListIntoPieces(std::string_view list, int maxLength) {
  std::vector<std::string> pieces;
  const size_t n = maxLength > 0 ? static_cast<size_t>(maxLength) : 1;
  // A view of the rest, never a copy of it: a list of any length is cut in
  // time proportional to it.
  std::string_view rest = list;
  if (rest.size() >= n) {
    do {
      size_t comma = rest.rfind(',', n - 1);
      // With no comma in the first n characters, the rest is kept whole, including the long item
      // and all after it, and becomes the last piece, so that piece can exceed the limit.
      if (comma == std::string_view::npos) break; // one item longer than the limit
      pieces.emplace_back(rest.substr(0, comma));
      rest.remove_prefix(comma + 1);
    } while (rest.size() > n);
  }
  // Always adds the rest, so an empty list yields one empty piece; WriteListLines returns before
  // cutting in that case.
  pieces.emplace_back(rest);
  return pieces;
}

void WriteListLines(zul::LineWriter &out, std::string_view list, int maxLength,
                    std::string_view tail) {
  // An empty list writes nothing, not even a line holding only the tail.
  if (list.empty()) return;
  for (const auto &piece : CutListIntoPieces(list, maxLength)) {
    out.text(piece);
    out.line(tail);
  }
}

// ---------------------------------------------------------------- cleaning

namespace {

// Keeps the first occurrence of each non-empty entry and moves it down to slots 1..kept, comparing
// each entry with every kept one. Example: [A, empty, A, B] with count 4 becomes [A, B, T{}, T{}]
// with count 2. The slots past the new count are reset so they hold no stale values.
template <typename T, int N, typename Same, typename Empty>
void cleanList(OneBased<T, N> &list, int32_t &count, Same same, Empty empty) {
  int kept = 0;
  for (int d = 1; d <= count; ++d) {
    const T entry = list[d];
    if (empty(entry)) continue;
    bool repeat = false;
    for (int k = 1; k <= kept && !repeat; ++k) repeat = same(list[k], entry);
    if (!repeat) list[++kept] = entry;
  }
  for (int d = kept + 1; d <= count; ++d) list[d] = T{};
  count = kept;
}

// Generic equality for the entry types that have operator==; the design groups and axes pass their
// own comparisons instead.
auto equal = [](const auto &a, const auto &b) { return a == b; };

// A member load definition counts as empty only with no kind, no axes and every value zero; any
// one of these set keeps it.
bool zeroLoad(const TaiThanh &t) {
  if (!t.Kind.empty() || !t.Axes.empty()) return false;
  for (double v : t.Values)
    if (v != 0) return false;
  return true;
}

bool zeroSection(const KTTDGhi &s) {
  if (!s.Kind.empty()) return false;
  for (double v : s.Values)
    if (v != 0) return false;
  return true;
}

bool zeroNodeLoad(const NodeLoadValue &v) { return v.Fx == 0 && v.Fy == 0 && v.M == 0; }
bool zeroDisplacement(const DisplacementValue &v) {
  return v.Dx == 0 && v.Dy == 0 && v.Rotation == 0;
}
bool zeroMaterial(const MaterialValue &v) { return v.E == 0 && v.TLR == 0 && v.ALPHA == 0; }

bool zeroColumnBeam(const TKe &t) {
  return t.DesignKind.empty() && t.ConcreteGrade == 0 && t.MinBarDiameter == 0 &&
         t.MaxBarDiameter == 0 && t.StirrupDiameter == 0 && t.StirrupLegs == 0 &&
         t.BarCentreDistance1 == 0 && t.BarCentreDistance2 == 0 && t.MinSteelRatio == 0 &&
         t.MainBarGroup.empty() && t.StirrupGroup.empty() && t.EndFixity.empty() &&
         t.BarLayout.empty();
}

bool zeroTruss(const TKe &t) {
  return t.DesignKind.empty() && t.WorkingConditionFactor == 0 && t.LengthFactorInPlane == 0 &&
         t.LengthFactorOutOfPlane == 0 && t.TensileStrength == 0 && t.ShearStrength == 0 &&
         t.YieldLimit == 0 && t.PoissonRatio == 0 && t.ElasticModulus == 0 &&
         t.SlendernessLimitTension == 0 && t.SlendernessLimitCompression == 0 &&
         t.WeakenedArea == 0 && t.LastText.empty();
}

// An axis is empty when it equals a default-constructed TrucKT.
bool zeroAxis(const TrucKT &a) { return a == TrucKT{}; }

} // namespace

// The first phase compacts all fourteen lists; the second walks elements and then nodes, adding
// missing values through the Add functions.
void XulySL(Model &m) {
  cleanList(m.MemberLoadDefs, m.MemberLoadDefCount, equal, zeroLoad);
  cleanList(m.NodeLoadValues, m.NodeLoadValueCount, equal, zeroNodeLoad);
  cleanList(m.DisplacementValues, m.DisplacementValueCount, equal, zeroDisplacement);
  cleanList(m.SelfWeightValues, m.SelfWeightValueCount, equal, [](double v) { return v == 0; });
  cleanList(m.SectionDefs, m.SectionDefCount, equal, zeroSection);
  cleanList(m.SteelSectionNames, m.SteelSectionNameCount, equal,
            [](const ThepHinhGhi &t) { return t.Name.empty(); });
  cleanList(m.SupportCodes, m.SupportCodeCount, equal, [](uint8_t c) { return c == 0; });
  cleanList(m.MaterialValues, m.MaterialValueCount, equal, zeroMaterial);
  cleanList(m.ReleaseCodes, m.ReleaseCodeCount, equal, [](uint8_t c) { return c == 0; });
  cleanList(m.ColumnDesignGroups, m.ColumnDesignGroupCount, SameColumnBeamDesign, zeroColumnBeam);
  cleanList(m.BeamDesignGroups, m.BeamDesignGroupCount, SameColumnBeamDesign, zeroColumnBeam);
  cleanList(m.TrussDesignGroups, m.TrussDesignGroupCount, SameTrussDesign, zeroTruss);
  cleanList(m.GeneralSections, m.GeneralSectionCount, equal,
            [](const TDBK &t) { return t.Kind.empty() && t.A == 0 && t.I == 0; });
  cleanList(m.AxisDefs, m.AxisDefCount, equal, zeroAxis);

  // Every value an element or node carries must have its list entry, or the
  // writer, which writes list by list, would leave it out.
  const int cases = std::min(m.ModelCaseCount, kMaxCases);
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    const Phantu &e = m.ModelElements[i];
    // The element's E, TLR and ALPHA form one material entry; all three zero means the element has
    // no material and adds nothing.
    MaterialValue mat{e.E, e.TLR, e.ALPHA};
    if (!zeroMaterial(mat) && !ListHolds(m.MaterialValues, m.MaterialValueCount, mat, equal))
      AddMaterialValue(m, mat);
    const std::string &kind = e.SectionKind;
    if (IsGeometricSectionKind(kind)) {
      KTTDGhi s{kind, e.SectionValues};
      if (!ListHolds(m.SectionDefs, m.SectionDefCount, s, equal)) AddSectionDef(m, s);
    } else if (kind == "TDBK") {
      TDBK g{"TDBK", e.SectionValues[1], e.SectionValues[2]};
      if (!ListHolds(m.GeneralSections, m.GeneralSectionCount, g, equal))
        AddGeneralSection(m, g.A, g.I);
    } else if (!kind.empty()) {
      if (!ListHolds(m.SteelSectionNames, m.SteelSectionNameCount, ThepHinhGhi{kind}, equal))
        AddSteelSectionName(m, kind);
    }
    if (e.ReleaseCode != 0 &&
        !ListHolds(m.ReleaseCodes, m.ReleaseCodeCount, e.ReleaseCode, equal))
      AddReleaseCode(m, e.ReleaseCode);
    for (int c = 1; c <= cases; ++c) {
      const TTphantu &t = e.MemberLoads[c];
      // Bounded by both the stored Count and the table size kMaxMemberLoads.
      for (int j = 1; j <= t.Count && j <= kMaxMemberLoads; ++j)
        if (!ListHolds(m.MemberLoadDefs, m.MemberLoadDefCount, t.Loads[j], equal))
          AddMemberLoadDef(m, t.Loads[j]);
      const TnutPT &p = e.ConcentratedLoads[c];
      for (int j = 1; j <= p.Count && j <= kMaxConcentratedLoads; ++j) {
        // Concentrated loads sit in parallel arrays per element. Each one is packed into a
        // TaiThanh with X, Fx, Fy, M in values 1 to 4 and shares MemberLoadDefs with distributed
        // loads. It is looked up with MatchesConcentratedDef rather than plain equality, the same
        // test writeLoads uses to list it.
        TaiThanh def{p.Kind, p.Axes[j], {}};
        def.Values[1] = p.X[j];
        def.Values[2] = p.Fx[j];
        def.Values[3] = p.Fy[j];
        def.Values[4] = p.M[j];
        if (!ListHolds(m.MemberLoadDefs, m.MemberLoadDefCount, def, MatchesConcentratedDef))
          AddMemberLoadDef(m, def);
      }
      // A zero self-weight factor means no self-weight in that case and is not listed.
      double w = e.SelfWeightFactors[c];
      if (w != 0 && !ListHolds(m.SelfWeightValues, m.SelfWeightValueCount, w, equal))
        AddSelfWeightValue(m, w);
    }
    const TKe &d = e.Design;
    // Only the design kinds "COT", "DAM" and "DAN" reach a group list; an element with any other
    // kind adds none.
    if (d.DesignKind == "COT" &&
        !ListHolds(m.ColumnDesignGroups, m.ColumnDesignGroupCount, d, SameColumnBeamDesign))
      AddColumnDesignGroup(m, d);
    if (d.DesignKind == "DAM" &&
        !ListHolds(m.BeamDesignGroups, m.BeamDesignGroupCount, d, SameColumnBeamDesign))
      AddBeamDesignGroup(m, d);
    if (d.DesignKind == "DAN" &&
        !ListHolds(m.TrussDesignGroups, m.TrussDesignGroupCount, d, SameTrussDesign))
      AddTrussDesignGroup(m, d);
    // Column axes are compared with SameColumnAxis and beam axes with full equality, yet both go
    // into the one AxisDefs list.
    const TrucKT &a = e.Arch;
    if (a.ArchKind == "COT" && !ListHolds(m.AxisDefs, m.AxisDefCount, a, SameColumnAxis))
      AddAxisDef(m, a);
    if (a.ArchKind == "DAM" && !ListHolds(m.AxisDefs, m.AxisDefCount, a, equal)) AddAxisDef(m, a);
  }
  // Node phase: the support code, plus each case's node load and displacement when not all zero.
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    const ModelNode &n = m.ModelNodes[i];
    if (n.SupportCode != 0 &&
        !ListHolds(m.SupportCodes, m.SupportCodeCount, n.SupportCode, equal))
      AddSupportCode(m, n.SupportCode);
    for (int c = 1; c <= cases; ++c) {
      if (!zeroNodeLoad(n.NodeLoads[c]) &&
          !ListHolds(m.NodeLoadValues, m.NodeLoadValueCount, n.NodeLoads[c], equal))
        AddNodeLoadValue(m, n.NodeLoads[c]);
      if (!zeroDisplacement(n.Displacements[c]) &&
          !ListHolds(m.DisplacementValues, m.DisplacementValueCount, n.Displacements[c], equal))
        AddDisplacementValue(m, n.Displacements[c]);
    }
  }
}

// ---------------------------------------------------------------- writing

namespace {

// "n1,n2,..." of the elements (or nodes) 1..count for which `take` gives a
// number of repeats (0: not listed).
template <typename Take>
std::string buildList(int count, Take take) {
  // take(i) gives a number and how often to write it. Example: pairs (5,2), (7,0), (9,1) give
  // "5,5,9". A count of 0 leaves the element or node out.
  std::string list;
  for (int i = 1; i <= count; ++i) {
    auto [number, times] = take(i);
    for (int k = 0; k < times; ++k) {
      zul::appendGeneral(list, number);
      list += ',';
    }
  }
  // Drops the comma after the last number; an empty list stays empty.
  if (!list.empty()) list.pop_back();
  return list;
}

// Writes only the first n values, so a kind's unused slots never reach the file.
std::string joinValues(const OneBased<double, 6> &v, int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) {
    if (k > 1) s += ',';
    zul::appendGeneral(s, v[k]);
  }
  return s;
}

// Codes from 10 to 99 get a leading zero: 12 gives "012", 5 gives "5", 120 gives "120".
std::string supportCodeText(uint8_t code) {
  std::string s = std::to_string(code);
  if (code >= 10 && code < 100) s = "0" + s;
  return s;
}

// Example: with combination and drawing on, the line is "DONVI=<force>,<length> PHANTICH=TH,BV".
// With no flag set, the line still ends in the space after the length unit.
void writeHeThong(const Model &m, zul::LineWriter &out) {
  out.line("C Chuong trinh tinh toan khung phang");
  out.line("HE THONG");
  std::string flags;
  if (m.AnalyseCombination) flags += "TH,";
  if (m.AnalyseDesign) flags += "CT,";
  if (m.AnalyseDrawing) flags += "BV,";
  std::string line = std::string("DONVI=") + ForceUnitWord(m.ForceUnit) + "," + LengthUnitWord(m.LengthUnit) + " ";
  if (!flags.empty()) {
    flags.pop_back();
    line += "PHANTICH=" + flags;
  }
  out.line(line);
}

void writeHeLuoi(const Model &m, zul::LineWriter &out) {
  // The grid block is written only when both counts are positive.
  if (m.GridColumnCount <= 0 || m.GridRowCount <= 0) return;
  // Each spacing gets two decimals and a trailing space; entries past kGridArray are not written
  // even if the count is larger.
  auto spacings = [](const OneBased<double, kGridArray> &v, int n) {
    std::string s;
    for (int k = 1; k <= n && k <= kGridArray; ++k) {
      zul::appendFixed(s, v[k], 2);
      s += ' ';
    }
    return s;
  };
  out.line("");
  out.line("HE LUOI");
  out.line("SC=" + std::to_string(m.GridColumnCount));
  out.line(spacings(m.GridColumnSpacings, m.GridColumnCount));
  out.line("SH=" + std::to_string(m.GridRowCount));
  out.line(spacings(m.GridRowSpacings, m.GridRowCount));
}

void writeNodesAndElements(const Model &m, zul::LineWriter &out) {
  if (m.ModelNodeCount > 0) {
    out.line("");
    out.line("NUT");
    for (int i = 1; i <= m.ModelNodeCount; ++i) {
      const ModelNode &n = m.ModelNodes[i];
      out.text(zul::intText(n.Number));
      out.text(" ");
      out.text(zul::generalText(n.X));
      out.text(" ");
      out.text(zul::generalText(n.Y));
      out.line("");
    }
  }
  // Elements are written up to CompleteElementCount(m), the count SectionCountText also uses.
  const int elements = CompleteElementCount(m);
  if (elements > 0) {
    out.line("");
    out.line("PHAN TU");
    for (int i = 1; i <= elements; ++i) {
      const Phantu &e = m.ModelElements[i];
      out.text(zul::intText(e.Number));
      out.text(" ");
      out.text(zul::intText(e.End1.Number));
      out.text(" ");
      out.text(zul::intText(e.End2.Number));
      out.line("");
    }
  }
}

// Lists the elements that satisfy `match`, once each.
template <typename Match>
std::string elementList(const Model &m, Match match) {
  return buildList(m.ModelElementCount, [&](int i) {
    const Phantu &e = m.ModelElements[i];
    return std::pair<double, int>(e.Number, match(e) ? 1 : 0);
  });
}

template <typename Match>
std::string nodeList(const Model &m, Match match) {
  return buildList(m.ModelNodeCount, [&](int i) {
    const ModelNode &n = m.ModelNodes[i];
    return std::pair<double, int>(n.Number, match(n) ? 1 : 0);
  });
}

// The block appears only if some element has a non-zero material. A list entry no element matches
// gives an empty list, so WriteListLines writes no line for it.
void writeMaterials(const Model &m, zul::LineWriter &out) {
  bool any = false;
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    const Phantu &e = m.ModelElements[i];
    if (e.E != 0 || e.TLR != 0 || e.ALPHA != 0) any = true;
  }
  if (!any) return;
  out.line("");
  out.line("VAT LIEU");
  for (int k = 1; k <= m.MaterialValueCount; ++k) {
    const MaterialValue &v = m.MaterialValues[k];
    std::string list = elementList(
        m, [&](const Phantu &e) { return e.E == v.E && e.TLR == v.TLR && e.ALPHA == v.ALPHA; });
    WriteListLines(out, list, kModelListPiece,
                   " E=" + RealToText(v.E) + " TLR=" + RealToText(v.TLR) +
                       " ALPHA=" + RealToText(v.ALPHA));
  }
}

void writeSections(const Model &m, zul::LineWriter &out) {
  bool any = false;
  for (int i = 1; i <= m.ModelElementCount; ++i)
    if (!m.ModelElements[i].SectionKind.empty()) any = true;
  if (!any) return;
  out.line("");
  out.line("TIET DIEN");
  for (int k = 1; k <= m.SectionDefCount; ++k) {
    const KTTDGhi &s = m.SectionDefs[k];
    int n = GeometricSectionValueCount(s.Kind);
    // Entries of a non-geometric kind are skipped here; steel names and TDBK sections are written
    // from their own lists below.
    if (n == 0) continue;
    std::string list = elementList(m, [&](const Phantu &e) {
      return e.SectionKind == s.Kind && e.SectionValues == s.Values;
    });
    WriteListLines(out, list, kModelListPiece, " TD=" + s.Kind + " " + joinValues(s.Values, n));
  }
  for (int k = 1; k <= m.SteelSectionNameCount; ++k) {
    const std::string &name = m.SteelSectionNames[k].Name;
    std::string list = elementList(m, [&](const Phantu &e) { return e.SectionKind == name; });
    WriteListLines(out, list, kModelListPiece, " TD=THEPHINH " + name);
  }
  for (int k = 1; k <= m.GeneralSectionCount; ++k) {
    const TDBK &g = m.GeneralSections[k];
    std::string list = elementList(m, [&](const Phantu &e) {
      return e.SectionKind == "TDBK" && e.SectionValues[1] == g.A && e.SectionValues[2] == g.I;
    });
    WriteListLines(out, list, kModelListPiece,
                   " TD=TDBK " + RealToText(g.A) + "," + RealToText(g.I));
  }
}

void writeReleases(const Model &m, zul::LineWriter &out) {
  bool any = false;
  for (int i = 1; i <= m.ModelElementCount; ++i)
    if (m.ModelElements[i].ReleaseCode != 0) any = true;
  if (!any) return;
  out.line("");
  out.line("LIEN KET");
  for (int k = 1; k <= m.ReleaseCodeCount; ++k) {
    uint8_t code = m.ReleaseCodes[k];
    // Only codes 1, 2 and 3 have a GT pair; any other code in the list writes nothing.
    const char *tail = code == 1 ? " GT=0,1" : code == 2 ? " GT=1,0" : code == 3 ? " GT=0,0" : nullptr;
    if (!tail) continue;
    std::string list = elementList(m, [&](const Phantu &e) { return e.ReleaseCode == code; });
    WriteListLines(out, list, kModelListPiece, tail);
  }
}

void writeSupports(const Model &m, zul::LineWriter &out) {
  bool any = false;
  for (int i = 1; i <= m.ModelNodeCount; ++i)
    if (m.ModelNodes[i].SupportCode != 0) any = true;
  if (!any) return;
  out.line("");
  out.line("DK BIEN");
  for (int k = 1; k <= m.SupportCodeCount; ++k) {
    uint8_t code = m.SupportCodes[k];
    std::string list = nodeList(m, [&](const ModelNode &n) { return n.SupportCode == code; });
    WriteListLines(out, list, kModelListPiece, " BIEN=" + supportCodeText(code));
  }
}

// Values written per kind: THANG 5, DOCTRUC 2, any other kind 4. The kind and axes are joined with
// no space. Example: kind DOCTRUC with values 2 and 3 writes " KIEU=DOCTRUC<axes> 2,3".
std::string loadTail(const TaiThanh &d) {
  int n = 4;
  if (d.Kind == "THANG") n = 5;
  if (d.Kind == "DOCTRUC") n = 2;
  std::string s = " KIEU=" + d.Kind + d.Axes + " ";
  for (int k = 1; k <= n; ++k) {
    if (k > 1) s += ',';
    zul::appendGeneral(s, d.Values[k]);
  }
  return s;
}

void writeLoads(const Model &m, zul::LineWriter &out) {
  if (m.ModelCaseCount <= 0) return;
  out.line("");
  // The heading carries the full ModelCaseCount, while the loop below writes at most kMaxCases
  // cases.
  out.line("TAI TRONG " + std::to_string(m.ModelCaseCount));
  const int cases = std::min(m.ModelCaseCount, kMaxCases);
  for (int c = 1; c <= cases; ++c) {
    out.line("TH TAI " + std::to_string(c) + " " + m.CaseNames[c]);

    // The TAITHANH sub-block is written once per case and only when some element has a distributed
    // or concentrated load in it.
    if (m.MemberLoadDefCount >= 1) {
      bool any = false;
      for (int i = 1; i <= m.ModelElementCount; ++i) {
        const Phantu &e = m.ModelElements[i];
        if (e.MemberLoads[c].Count > 0 || e.ConcentratedLoads[c].Count > 0) any = true;
      }
      if (any) {
        out.line("TAITHANH");
        for (int k = 1; k <= m.MemberLoadDefCount; ++k) {
          const TaiThanh &d = m.MemberLoadDefs[k];
          std::string tail = loadTail(d);
          // An element carrying the same distributed load twice in a case gets its number twice in
          // the list, because times counts repeats.
          std::string list = buildList(m.ModelElementCount, [&](int i) {
            const Phantu &e = m.ModelElements[i];
            const TTphantu &t = e.MemberLoads[c];
            int times = 0;
            for (int j = 1; j <= t.Count && j <= kMaxMemberLoads; ++j)
              if (t.Loads[j] == d) ++times;
            return std::pair<double, int>(e.Number, times);
          });
          WriteListLines(out, list, kModelListPiece, tail);
          // The second list uses the same definition and tail, but matches the element's
          // concentrated loads after packing them as XulySL did.
          list = buildList(m.ModelElementCount, [&](int i) {
            const Phantu &e = m.ModelElements[i];
            const TnutPT &p = e.ConcentratedLoads[c];
            int times = 0;
            for (int j = 1; j <= p.Count && j <= kMaxConcentratedLoads; ++j) {
              TaiThanh load{p.Kind, p.Axes[j], {}};
              load.Values[1] = p.X[j];
              load.Values[2] = p.Fx[j];
              load.Values[3] = p.Fy[j];
              load.Values[4] = p.M[j];
              if (MatchesConcentratedDef(d, load)) ++times;
            }
            return std::pair<double, int>(e.Number, times);
          });
          WriteListLines(out, list, kModelListPiece, tail);
        }
      }
    }

    // value extracts a node's triple for this case, and entry gives the k-th list triple. The
    // heading appears only when some node is non-zero, and each list entry lists the nodes whose
    // whole triple equals it.
    auto nodeSubBlock = [&](const char *heading, int count, auto value, auto entry) {
      if (count < 1) return;
      bool any = false;
      for (int i = 1; i <= m.ModelNodeCount; ++i) {
        auto v = value(m.ModelNodes[i]);
        if (v[0] != 0 || v[1] != 0 || v[2] != 0) any = true;
      }
      if (!any) return;
      out.line(heading);
      for (int k = 1; k <= count; ++k) {
        auto want = entry(k);
        std::string list = nodeList(m, [&](const ModelNode &n) { return value(n) == want; });
        WriteListLines(out, list, kModelListPiece,
                       " GT=" + RealToText(want[0]) + "," + RealToText(want[1]) + "," +
                           RealToText(want[2]));
      }
    };
    nodeSubBlock(
        "TAINUT", m.NodeLoadValueCount,
        [&](const ModelNode &n) {
          const NodeLoadValue &v = n.NodeLoads[c];
          return std::array<double, 3>{v.Fx, v.Fy, v.M};
        },
        [&](int k) {
          const NodeLoadValue &v = m.NodeLoadValues[k];
          return std::array<double, 3>{v.Fx, v.Fy, v.M};
        });
    nodeSubBlock(
        "CHUYENVI", m.DisplacementValueCount,
        [&](const ModelNode &n) {
          const DisplacementValue &v = n.Displacements[c];
          return std::array<double, 3>{v.Dx, v.Dy, v.Rotation};
        },
        [&](int k) {
          const DisplacementValue &v = m.DisplacementValues[k];
          return std::array<double, 3>{v.Dx, v.Dy, v.Rotation};
        });

    // Self-weight lines are written per case and only when some element has a non-zero factor in
    // that case.
    if (m.SelfWeightValueCount >= 1) {
      bool any = false;
      for (int i = 1; i <= m.ModelElementCount; ++i)
        if (m.ModelElements[i].SelfWeightFactors[c] != 0) any = true;
      if (any) {
        out.line("TRONGLUONG");
        for (int k = 1; k <= m.SelfWeightValueCount; ++k) {
          double w = m.SelfWeightValues[k];
          std::string list =
              elementList(m, [&](const Phantu &e) { return e.SelfWeightFactors[c] == w; });
          WriteListLines(out, list, kModelListPiece, " GT=" + RealToText(w));
        }
      }
    }
  }
}

} // namespace

// The blocks are written in the file's order, each opened by a blank line where written. The text
// always ends with a blank line and KET THUC, even for an empty model.
std::string DataFileText(const Model &m) {
  zul::LineWriter out;
  writeHeThong(m, out);
  writeHeLuoi(m, out);
  writeNodesAndElements(m, out);
  writeMaterials(m, out);
  writeSections(m, out);
  writeReleases(m, out);
  writeSupports(m, out);
  writeLoads(m, out);
  WriteCombinationBlock(m, out);
  WriteDesignBlock(m, out);
  WriteDrawingBlock(m, out);
  out.line("");
  out.line("KET THUC");
  return out.bytes();
}

std::string SectionCountText(const Model &m) {
  zul::LineWriter out;
  for (int i = 1; i <= CompleteElementCount(m); ++i) {
    const Phantu &e = m.ModelElements[i];
    // An element with no positive section count is written with 3.
    int count = e.OutputSectionCount > 0 ? e.OutputSectionCount : 3;
    out.line(std::to_string(e.Number) + " " + std::to_string(count));
  }
  return out.bytes();
}

// Each step runs only if the one before succeeded, so the first failure skips the rest and leaves
// its text in error. Index 0 is the data file and 1 the section-count file, in the order given to
// open.
bool WriteProjectFiles(const Model &m, const std::string &dataFileName,
                       const std::string &sectionCountFileName) {
  // The section counts belong to the data file beside them: the two files
  // are one set, so that a pair is never half new and half old.
  zul::FileSetWriter files;
  std::string error;
  if (files.open({dataFileName, sectionCountFileName}, &error) &&
      files.append(0, DataFileText(m), &error) && files.append(1, SectionCountText(m), &error) &&
      files.commit(&error))
    return true;
  // The message shows error, holding the failing step's text, and false means neither file was
  // replaced.
  zul::showMessage("Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi thực hiện ghi\n" +
                       error,
                   "&Nhận");
  return false;
}

} // namespace Bien
