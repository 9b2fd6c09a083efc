#include "section_collection.h"

#include <charconv>
#include <cmath>

#include "platform/numbers.h"
#include "platform/rounding.h"

namespace zuldxf {

namespace {

// The collection hands its tables to the drawing passes with the precision
// of their record forms: section reals with 6 decimals, cut reals with 15
// significant digits, stirrup spacings as whole millimetres.
double sectionReal(double v) { return zul::parseRealStrict(zul::formatFixed(v, 6)).value_or(0); }

double cutReal(double v) {
  const zul::SignificantDigits s = zul::significantDigits(v, 15);
  if (s.count == 0) return v; // zero, infinite, not a number
  // The digits as an integer times a power of ten.
  char buf[48];
  char *p = buf;
  if (std::signbit(v)) *p++ = '-';
  for (int k = 0; k < s.count; ++k) *p++ = s.digits[k];
  *p++ = 'e';
  p = std::to_chars(p, buf + sizeof buf, s.exponent - (s.count - 1)).ptr;
  double r = 0;
  std::from_chars(buf, p, r);
  return r;
}

int wholeSpacing(double v) { return zul::roundHalfEven(v); }

// The stirrup run at position v: the last run with RunStart <= v < RunEnd,
// else the first run; none when the member has no runs.
RunItem runAt(const std::vector<RunItem> &runs, double v) {
  if (runs.empty()) return {};
  const RunItem *found = &runs.front();
  for (const RunItem &r : runs)
    if (r.RunStart <= v && v < r.RunEnd) found = &r;
  return *found;
}

BarGroup groupOf(const BarItem &b) { return {b.Count, b.Diameter, b.Mark}; }

BeamSectionRecord beamSectionAt(const BeamRecord &beam, double x) {
  BeamSectionRecord s;
  s.Width = beam.CutWidth;
  s.Depth = beam.CutDepth;
  s.LeftSlabTop = beam.LeftSlabTop;
  s.RightSlabTop = beam.RightSlabTop;
  s.LeftSlabThickness = beam.LeftSlabThickness;
  s.RightSlabThickness = beam.RightSlabThickness;
  if (!beam.Pairs.empty())
    s.SideGroup = {2, beam.Pairs.front().SideBarDiameter, beam.Pairs.front().SideBarMark};
  const RunItem run = runAt(beam.Runs, x);
  s.StirrupMark = run.RunMark;
  s.StirrupDiameter = run.RunDiameter;
  s.StirrupSpacing = wholeSpacing(run.RunSpacing);
  bool firstTop = true, firstBottom = true;
  for (const BarItem &b : beam.Bars) {
    if (!(b.Start <= x && x <= b.End)) continue;
    switch (b.Kind) {
    case 1:
      if (b.Count == 1) {
        s.TopGroups[2] = groupOf(b);
      } else {
        s.TopGroups[firstTop ? 1 : 4] = groupOf(b);
        firstTop = false;
      }
      break;
    case 2:
      s.TopGroups[3] = groupOf(b);
      break;
    case 3:
      s.BottomGroups[3] = groupOf(b);
      break;
    case 4:
      if (b.Count == 1) {
        s.BottomGroups[2] = groupOf(b);
      } else {
        s.BottomGroups[firstBottom ? 1 : 4] = groupOf(b);
        firstBottom = false;
      }
      break;
    default:
      break; // no group of its own
    }
  }
  return s;
}

// The reals of the distinct sections as handed over (compared before, at full precision).
void handOver(BeamSectionRecord &s) {
  for (double *v : {&s.Width, &s.Depth, &s.LeftSlabTop, &s.RightSlabTop, &s.LeftSlabThickness,
                    &s.RightSlabThickness})
    *v = sectionReal(*v);
}

void handOver(ColumnSectionRecord &s) {
  s.Depth = sectionReal(s.Depth);
  s.Width = sectionReal(s.Width);
}

bool sameMarks(const BarGroup &a, const BarGroup &b) { return a.Mark == b.Mark && a.Diameter == b.Diameter; }

bool sameBeamSection(const BeamSectionRecord &a, const BeamSectionRecord &b) {
  if (a.Width != b.Width || a.Depth != b.Depth || a.LeftSlabTop != b.LeftSlabTop ||
      a.RightSlabTop != b.RightSlabTop || a.LeftSlabThickness != b.LeftSlabThickness ||
      a.RightSlabThickness != b.RightSlabThickness)
    return false;
  for (int g = 1; g <= 4; ++g)
    if (!sameMarks(a.TopGroups[g], b.TopGroups[g]) || !sameMarks(a.BottomGroups[g], b.BottomGroups[g]))
      return false;
  return true;
}

bool sameColumnSection(const ColumnSectionRecord &a, const ColumnSectionRecord &b) {
  return a.Width == b.Width && a.Depth == b.Depth && a.MainBars == b.MainBars && a.ExtraBars == b.ExtraBars;
}

// Merges equal sections: a later section equal to an earlier one is dropped
// and its cut takes the earlier cut's number; the numbers then become the
// positions of the remaining sections, counted from `first`.
template <class Section, class Same>
std::vector<Section> mergeSections(std::vector<Section> sections, std::vector<SectionCutRecord> &cuts, Same same,
                                   int first) {
  const size_t n = sections.size();
  std::vector<bool> repeat(n, false);
  for (size_t i = 0; i < n; ++i) cuts[i].CutSectionNumber = static_cast<int>(i + 1);
  for (size_t i = 1; i < n; ++i)
    for (size_t j = 0; j < i; ++j)
      if (same(sections[i], sections[j])) {
        repeat[i] = true;
        cuts[i].CutSectionNumber = cuts[j].CutSectionNumber;
      }
  std::vector<Section> kept;
  std::vector<int> position(n + 1, 0); // original number -> new number
  for (size_t i = 0; i < n; ++i) {
    if (repeat[i]) continue;
    kept.push_back(sections[i]);
    handOver(kept.back());
    position[i + 1] = first + static_cast<int>(kept.size()) - 1;
    kept.back().SectionNumber = position[i + 1];
  }
  for (SectionCutRecord &c : cuts) c.CutSectionNumber = position[static_cast<size_t>(c.CutSectionNumber)];
  return kept;
}

} // namespace

SectionTables CollectSections(const DesignData &design) {
  SectionTables out;

  std::vector<BeamSectionRecord> beamSections;
  for (const BeamRecord &beam : design.Beams) {
    // A beam line without a section (line D of 0 alone, a depth or a width
    // that its dimensions would write as 0 mm) has no cross-section to draw:
    // no cut mark and no section, rather than outlines and dimensions of no
    // size.
    if (!beam.hasSection()) continue;
    const auto &s = beam.Segments;
    auto addCut = [&](double x) {
      out.BeamCuts.push_back({cutReal(x), cutReal(beam.Y1), cutReal(beam.CutDepth), 0});
      beamSections.push_back(beamSectionAt(beam, x));
    };
    for (size_t k = 0; k + 1 < s.size(); ++k) {
      addCut(s[k].SegmentEnd);
      addCut((s[k].SegmentEnd + s[k + 1].SegmentStart) / 2);
      if (k + 2 == s.size()) addCut(s[k + 1].SegmentStart - (s[k + 1].SegmentEnd - s[k + 1].SegmentStart));
    }
  }
  out.BeamSections = mergeSections(std::move(beamSections), out.BeamCuts, sameBeamSection, 1);
  const int beamSectionCount = static_cast<int>(out.BeamSections.size());

  std::vector<ColumnSectionRecord> columnSections;
  for (const ColumnRecord &col : design.Columns) {
    for (int j = 1; j <= static_cast<int>(col.Storeys.size()); ++j) {
      const StoreyItem st = col.storey(j);
      // A storey without a section (a storey line of a kind that gives no
      // section, a width or a rectangle's other side that its dimensions
      // would write as 0 mm) has no cross-section to draw: no cut mark and
      // no section, rather than an outline, a stirrup and dimensions of no
      // size.
      if (!st.hasSection()) continue;
      double base = 0;
      if (j > 1)
        base = col.storey(j - 1).StoreyLevel;
      else if (st.FaceTopLevel != 0 && !col.Bars.empty())
        base = col.Bars.front().Start;
      const double y = base + (st.FaceTopLevel - base) / 3;
      const double x = col.AxisX + st.XOffset;
      out.ColumnCuts.push_back({cutReal(x), cutReal(y), cutReal(st.SectionB), 0});
      ColumnSectionRecord sec;
      sec.Depth = st.SectionH;
      sec.Width = st.SectionB;
      const RunItem run = runAt(col.Runs, y);
      sec.StirrupMark = run.RunMark;
      sec.StirrupDiameter = run.RunDiameter;
      sec.StirrupSpacing = wholeSpacing(run.RunSpacing);
      for (const BarItem &b : col.Bars) {
        if (!(b.Start <= y && y <= b.End)) continue;
        if (b.Kind == 1) sec.MainBars = groupOf(b);
        if (b.Kind == 2) sec.ExtraBars = groupOf(b);
      }
      columnSections.push_back(sec);
    }
  }
  out.ColumnSections =
      mergeSections(std::move(columnSections), out.ColumnCuts, sameColumnSection, beamSectionCount + 1);
  return out;
}

} // namespace zuldxf
