// zultool roundtrip IN OUT: loads IN as the pre-processor opens a project and
// saves it to OUT (and OUT's base + ".mct") as its save command does.
// zultool dump IN: the loaded model, readable, for tests.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "platform/numbers.h"
#include "platform/tcvn3.h"
#include "zultool.h"

namespace {

using namespace Bien;

// Formats a number with zul::formatGeneral, the one numeric form used on every dump line.
std::string num(double v) { return zul::formatGeneral(v); }

// Needs exactly two arguments and exits 2 otherwise. It exits 1 when IN cannot be read or its load
// reported errors, and otherwise exits with the outcome of SaveProject.
int roundtrip(const std::vector<std::string> &args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: zultool roundtrip IN OUT\n");
    return 2;
  }
  auto m = std::make_unique<Model>();
  // The model is reset before LoadProject fills it; dump below follows the same order.
  ResetModel(*m);
  LoadResult r = LoadProject(*m, args[0]);
  // Found is false only when the file could not be read at all. A file that was read but had
  // errors passes this check and is rejected on the next line instead.
  if (!r.Found) {
    std::fprintf(stderr, "zultool: cannot read %s\n", args[0].c_str());
    return 1;
  }
  if (!r.Status.ok()) return 1; // the messages went to standard error; nothing written
  // SaveProject's true or false becomes exit status 0 or 1.
  return SaveProject(*m, args[1]) ? 0 : 1;
}

// Prints the loaded model as lines of text in a fixed order: units and flags, grid, nodes,
// elements, cases, list counts, combination data, then drawing settings. All indexed tables are
// read from slot 1 up to their count.
void dumpModel(const Model &m) {
  static const char *const forces[] = {"T", "KG", "G", "KN", "N"};
  static const char *const lengths[] = {"M", "CM", "MM"};
  // The modulo keeps each index inside the name tables of five and three entries. For example,
  // ForceUnit 3 prints KN and ForceUnit 7 prints G.
  std::printf("units %s %s flags TH=%d CT=%d BV=%d\n", forces[m.ForceUnit % 5],
              lengths[m.LengthUnit % 3], m.AnalyseCombination, m.AnalyseDesign, m.AnalyseDrawing);
  std::printf("grid columns %d:", m.GridColumnCount);
  for (int k = 1; k <= m.GridColumnCount; ++k) std::printf(" %s", num(m.GridColumnSpacings[k]).c_str());
  std::printf("\ngrid rows %d:", m.GridRowCount);
  for (int k = 1; k <= m.GridRowCount; ++k) std::printf(" %s", num(m.GridRowSpacings[k]).c_str());
  std::printf("\nnodes %d last %d\n", m.ModelNodeCount, m.LastNodeNumber);
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    const ModelNode &n = m.ModelNodes[i];
    std::printf("node %d x=%s y=%s support=%d\n", n.Number, num(n.X).c_str(), num(n.Y).c_str(),
                n.SupportCode);
    // Every case slot up to kMaxCases is visited, not just the model's case count. A load or
    // displacement is printed only when one of its three values is nonzero, so an all-zero slot
    // prints nothing.
    for (int c = 1; c <= kMaxCases; ++c) {
      const auto &l = n.NodeLoads[c];
      if (l.Fx != 0 || l.Fy != 0 || l.M != 0)
        std::printf("  case %d load %s %s %s\n", c, num(l.Fx).c_str(), num(l.Fy).c_str(),
                    num(l.M).c_str());
      const auto &d = n.Displacements[c];
      if (d.Dx != 0 || d.Dy != 0 || d.Rotation != 0)
        std::printf("  case %d displacement %s %s %s\n", c, num(d.Dx).c_str(), num(d.Dy).c_str(),
                    num(d.Rotation).c_str());
    }
  }
  std::printf("elements %d last %d\n", m.ModelElementCount, m.LastElementNumber);
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    const Phantu &e = m.ModelElements[i];
    std::printf("element %d ends %d (%s,%s) %d (%s,%s) section=%s", e.Number, e.End1.Number,
                num(e.End1.X).c_str(), num(e.End1.Y).c_str(), e.End2.Number,
                num(e.End2.X).c_str(), num(e.End2.Y).c_str(), e.SectionKind.c_str());
    // The six section values come out as one word joined by commas, such as " 0.2,0.3,0,0,0,0".
    for (int k = 1; k <= 6; ++k) std::printf("%s%s", k == 1 ? " " : ",", num(e.SectionValues[k]).c_str());
    std::printf(" E=%s TLR=%s ALPHA=%s release=%d sections=%d\n", num(e.E).c_str(),
                num(e.TLR).c_str(), num(e.ALPHA).c_str(), e.ReleaseCode, e.OutputSectionCount);
    const TKe &d = e.Design;
    // COT and DAM share one design format and DAN has its own. Any other design kind prints no
    // design line.
    if (d.DesignKind == "COT" || d.DesignKind == "DAM")
      std::printf("  design %s grade=%d bars=%s,%d,%d stirrups=%s,%d,%d cover=%s,%s ratio=%s "
                  "layout=%s ends=%s\n",
                  d.DesignKind.c_str(), d.ConcreteGrade, d.MainBarGroup.c_str(), d.MinBarDiameter,
                  d.MaxBarDiameter, d.StirrupGroup.c_str(), d.StirrupLegs, d.StirrupDiameter,
                  num(d.BarCentreDistance1).c_str(), num(d.BarCentreDistance2).c_str(),
                  num(d.MinSteelRatio).c_str(), d.BarLayout.c_str(), d.EndFixity.c_str());
    if (d.DesignKind == "DAN")
      std::printf("  design DAN GM=%s MXY=%s,%s AGY=%s LDG=%s,%s R=%s RC=%s FY=%s PX=%s E=%s\n",
                  num(d.WorkingConditionFactor).c_str(), num(d.LengthFactorInPlane).c_str(),
                  num(d.LengthFactorOutOfPlane).c_str(), num(d.WeakenedArea).c_str(),
                  num(d.SlendernessLimitCompression).c_str(),
                  num(d.SlendernessLimitTension).c_str(), num(d.TensileStrength).c_str(),
                  num(d.ShearStrength).c_str(), num(d.YieldLimit).c_str(),
                  num(d.PoissonRatio).c_str(), num(d.ElasticModulus).c_str());
    const TrucKT &a = e.Arch;
    // The arch line appears only when ArchKind is non-empty. Only AxisName is converted from TCVN3
    // to UTF-8; the other strings are printed as stored.
    if (!a.ArchKind.empty())
      std::printf("  arch %s axis='%s' align='%s' offset=%s h1=%s h2=%s slabs=%s,%s\n",
                  a.ArchKind.c_str(), zul::tcvn3ToUtf8(a.AxisName).c_str(), a.BeamAlignment.c_str(),
                  num(a.AxisOffset).c_str(), num(a.BeamDistanceH1).c_str(),
                  num(a.BeamDistanceH2).c_str(), num(a.SlabThicknessLeft).c_str(),
                  num(a.SlabThicknessRight).c_str());
    for (int c = 1; c <= kMaxCases; ++c) {
      // A self-weight factor is printed only when it is nonzero.
      if (e.SelfWeightFactors[c] != 0)
        std::printf("  case %d self weight %s\n", c, num(e.SelfWeightFactors[c]).c_str());
      const TTphantu &t = e.MemberLoads[c];
      for (int j = 1; j <= t.Count; ++j) {
        const TaiThanh &l = t.Loads[j];
        // An empty Axes string is printed as "-" so that each load line keeps the same number of
        // words.
        std::printf("  case %d load %s %s", c, l.Kind.c_str(), l.Axes.empty() ? "-" : l.Axes.c_str());
        for (int k = 1; k <= 5; ++k) std::printf(" %s", num(l.Values[k]).c_str());
        std::printf("\n");
      }
      const TnutPT &p = e.ConcentratedLoads[c];
      // Kind is shared by all point loads of the case, while Axes, X, Fx, Fy and M are read per
      // entry j.
      for (int j = 1; j <= p.Count; ++j)
        std::printf("  case %d point %s %s x=%s Fx=%s Fy=%s M=%s\n", c, p.Kind.c_str(),
                    p.Axes[j].c_str(), num(p.X[j]).c_str(), num(p.Fx[j]).c_str(),
                    num(p.Fy[j]).c_str(), num(p.M[j]).c_str());
    }
  }
  std::printf("cases %d\n", m.ModelCaseCount);
  // The loop is bounded by both the stored case count and kMaxCases, so a count above kMaxCases
  // prints no names beyond that slot.
  for (int c = 1; c <= m.ModelCaseCount && c <= kMaxCases; ++c)
    std::printf("case %d name '%s'\n", c, zul::tcvn3ToUtf8(m.CaseNames[c]).c_str());
  std::printf("lists loads=%d nodeloads=%d displacements=%d selfweights=%d sections=%d "
              "steel=%d general=%d supports=%d materials=%d releases=%d\n",
              m.MemberLoadDefCount, m.NodeLoadValueCount, m.DisplacementValueCount,
              m.SelfWeightValueCount, m.SectionDefCount, m.SteelSectionNameCount,
              m.GeneralSectionCount, m.SupportCodeCount, m.MaterialValueCount,
              m.ReleaseCodeCount);
  std::printf("combination mode %d\n", m.CombinationMode);
  for (int c = 1; c <= kMaxCombinationCases; ++c) {
    const CaseTypeRecord &k = m.CaseKinds[c];
    // Case slots with Kind 0 are skipped.
    if (k.Kind != 0)
      std::printf("  case %d kind %d factors %s %s %s %s\n", c, k.Kind, num(k.BasicFactor1).c_str(),
                  num(k.BasicFactor2).c_str(), num(k.SpecialFactor1).c_str(),
                  num(k.SpecialFactor2).c_str());
  }
  // names and groups are parallel arrays: index g pairs each printed name with its group, TT with
  // GroupData.TT and so on.
  const char *names[] = {"TT", "HTDL", "HTXK", "HTDT", "HTDB"};
  const LoadGroup *groups[] = {&m.GroupData.TT, &m.GroupData.HTDL, &m.GroupData.HTXK,
                               &m.GroupData.HTDT, &m.GroupData.HTDB};
  for (int g = 0; g < 5; ++g)
    for (int e = 1; e <= groups[g]->Count; ++e) {
      const GroupEntry &x = groups[g]->Entries[e];
      std::printf("  group %s case %d factors %s %s %s %s\n", names[g], x.Case,
                  num(x.BasicFactor1).c_str(), num(x.BasicFactor2).c_str(),
                  num(x.SpecialFactor1).c_str(), num(x.SpecialFactor2).c_str());
    }
  for (int r = 1; r <= m.GroupData.RelationCount; ++r) {
    std::printf("  relation");
    // Each relation prints the group numbers it lists, one word per number, after the word
    // "relation".
    for (int k = 1; k <= m.GroupData.Relations[r].Count; ++k)
      std::printf(" %d", m.GroupData.Relations[r].Groups[k]);
    std::printf("\n");
  }
  // The long-term combination is printed only when at least one explicit combination exists.
  if (m.ExplicitCombinationCount > 0) std::printf("  long term %d\n", m.LongTermCombination);
  for (int i = 1; i <= m.ExplicitCombinationCount; ++i) {
    std::printf("  combination %d:", i);
    const Knhomtai &k = m.ExplicitCombinations[i];
    for (int t = 1; t <= k.Count; ++t)
      std::printf(" %d*%s", k.Terms[t].Case, num(k.Terms[t].Factor).c_str());
    std::printf("\n");
  }
  std::printf("drawing frame '%s' count %d embedment %s steel %s %s scales %d %d text %s\n",
              zul::tcvn3ToUtf8(m.FrameName).c_str(), m.FrameCount, num(m.EmbedmentDepth).c_str(),
              num(m.ColumnSteelFactor).c_str(), num(m.BeamSteelFactor).c_str(),
              m.FrameScaleSetting, m.SectionScaleSetting, num(m.TextHeightSetting).c_str());
  for (int k = 1; k <= 5; ++k)
    std::printf("  layer %s %s %06X\n", m.DrawingLayers[k].Name.c_str(),
                m.DrawingLayers[k].LineType.c_str(), m.DrawingLayers[k].Colour);
}

// Unlike roundtrip, dump prints the model even when loading reported errors, and then exits 1.
// Only a file that cannot be read at all prints nothing.
int dump(const std::vector<std::string> &args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: zultool dump IN\n");
    return 2;
  }
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  LoadResult r = LoadProject(*m, args[0]);
  if (!r.Found) {
    std::fprintf(stderr, "zultool: cannot read %s\n", args[0].c_str());
    return 1;
  }
  dumpModel(*m);
  return r.Status.ok() ? 0 : 1;
}

} // namespace

// Registers each command with its name, its usage text and its handler.
ZULTOOL_COMMAND("roundtrip", "roundtrip IN OUT", roundtrip);
ZULTOOL_COMMAND("dump", "dump IN", dump);
