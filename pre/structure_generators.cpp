/*
 * Turns generator inputs kept in the model into a new model. The pure builders lay out node
 * coordinates and one-based element end pairs. The *Size functions predict the counts in long
 * long, so each Generate... can test them against the model tables before anything is built. The
 * Check functions give the truss refusal messages. Each Generate... reads its counts and values
 * from the model, refuses or builds a Structure, and hands it to replaceModel. replaceModel asks
 * to save, resets, makes the nodes and elements in list order, then refits and redraws the view.
 */
#include "pre/structure_generators.h"

#include "model/data_file_reader.h"
#include "model/model_store.h"
#include "platform/messages.h"
#include "pre/frame_editor.h"

namespace zulpre {

namespace {

const char *const kNoSuchTruss = "Chương trình không có thư viện dàn như vậy";
const char *const kWrongTrussKind = "Bạn vào sai kiểu dàn";
const char *const kNoSpans = "Nhập sai số liệu";

// Copies entries 1..count of a one-based model array into a zero-based vector; count must lie
// within the array's size.
std::vector<double> listValues(const Bien::OneBased<double, Bien::kMaxGeneratorEntries> &values,
                               int count) {
  std::vector<double> out;
  for (int k = 1; k <= count; ++k) out.push_back(values[k]);
  return out;
}

// The common frame of every build once its data passed the checks: the save
// question, the reset keeping the operation, the nodes and elements, the
// drawing limits of the new structure and the fit, the redraw.
BuildResult replaceModel(Bien::Model &m, EditorHost &host, const Structure &s) {
  // A refused save question returns before the reset, so the model is left exactly as it was.
  if (!host.offerSave()) return BuildResult::Kept;
  Bien::ResetModelKeepMode(m);
  host.showCaseStatus();
  for (const GeneratedNode &n : s.nodes) Bien::NewNode(m, n.x, n.y);
  for (const GeneratedElement &e : s.elements) {
    const int i = Bien::NewElement(m);
    Bien::Phantu &el = m.ModelElements[i];
    // Indexing ModelNodes by the generated position relies on the nodes made above taking
    // positions 1, 2, ... in list order after the reset.
    el.End1 = m.ModelNodes[e.node1];
    el.End2 = m.ModelNodes[e.node2];
  }
  // The view fits the new structure: its extent becomes the drawing limits,
  // then the fit's scale gives the nodes and element ends their screen
  // positions.
  Bien::SetDrawingLimitsFromNodes(m);
  host.zoomAll();
  Bien::RecomputeScreenPositions(m);
  host.redraw();
  return BuildResult::Built;
}

} // namespace

StructureSize PlaneFrameSize(long long bays, long long storeys) {
  // Each storey adds bays + 1 columns and bays beams. Example: 2 bays and 3 storeys give 3 · 4 =
  // 12 nodes and 3 · 5 = 15 elements.
  return {(bays + 1) * (storeys + 1), storeys * (2 * bays + 1)};
}

StructureSize ContinuousBeamSize(long long spans) { return {spans + 1, spans}; }

// The nodes are the 2n + 1 top-chord nodes plus n − 1 inner bottom nodes, 3n in all. The elements
// are 2n top, n bottom, n − 1 verticals and 2(n − 1) diagonals, 6n − 3 in all. Example: n = 2
// gives 6 nodes and 9 elements.
StructureSize TriangularTrussSize(long long panels) { return {3 * panels, 6 * panels - 3}; }

// The nodes are 2n + 1 on top and n + 1 on the bottom. The elements are 2n top, n bottom, n + 1
// verticals and 2n diagonals. Example: n = 2 gives 8 nodes and 13 elements.
StructureSize TrapezoidalTrussSize(long long panels) { return {3 * panels + 2, 6 * panels + 1}; }

Structure PlaneFrame(const std::vector<double> &bayWidths, const std::vector<double> &storeyHeights) {
  Structure s;
  const int nb = int(bayWidths.size());
  const int ns = int(storeyHeights.size());
  double y = 0;
  for (int j = 0; j <= ns; ++j) {
    if (j > 0) y += storeyHeights[size_t(j - 1)];
    double x = 0;
    for (int i = 0; i <= nb; ++i) {
      if (i > 0) x += bayWidths[size_t(i - 1)];
      s.nodes.push_back({x, y});
    }
  }
  // Maps column i (0..nb) and row j (0..ns) to the one-based position of the node pushed above.
  // Example: with nb = 2, node(1, 1) = 5.
  auto node = [nb](int i, int j) { return j * (nb + 1) + i + 1; };
  for (int j = 1; j <= ns; ++j) {
    for (int i = 0; i <= nb; ++i) s.elements.push_back({node(i, j - 1), node(i, j)});
    for (int i = 0; i < nb; ++i) s.elements.push_back({node(i, j), node(i + 1, j)});
  }
  return s;
}

Structure ContinuousBeam(const std::vector<double> &spans) {
  Structure s;
  double x = 0;
  s.nodes.push_back({0, 0});
  for (double span : spans) {
    x += span;
    s.nodes.push_back({x, 0});
  }
  for (int i = 1; i <= int(spans.size()); ++i) s.elements.push_back({i, i + 1});
  return s;
}

const char *CheckTriangularTruss(double span, int panels, double height) {
  // At least two panels are needed: the bottom chord's first element ends at node 2n + 2, the
  // first inner bottom node, which exists only when n ≥ 2.
  if (span > 0 && panels > 1 && height > 0) return nullptr;
  return kNoSuchTruss;
}

const char *CheckTrapezoidalTruss(double span, int panels, double endHeight, double middleHeight) {
  // A zero end height is refused first, with its own message, whatever the other values are.
  if (endHeight == 0) return kWrongTrussKind;
  if (span > 0 && panels > 0 && middleHeight > 0) return nullptr;
  return kNoSuchTruss;
}

namespace {

// The top chord of both trusses: 2n + 1 nodes from (0, y0), x growing by d,
// y by h up to node n + 1, then falling by h.
void topChord(Structure &s, int n, double d, double h, double y0) {
  double x = 0, y = y0;
  s.nodes.push_back({x, y});
  for (int k = 2; k <= 2 * n + 1; ++k) {
    x += d;
    // Node k sits at x = (k − 1)d, and the rise ends at node n + 1. Example, n = 2: the heights
    // are y0, y0 + h, y0 + 2h, y0 + h, y0.
    y += k <= n + 1 ? h : -h;
    s.nodes.push_back({x, y});
  }
}

} // namespace

Structure TriangularTruss(double span, int n, double height) {
  Structure s;
  // There are n panels, each 2d wide, with a top-chord node at each panel's middle. The apex, node
  // n + 1, lies at mid-span x = nd and at height n·h, which equals height.
  const double d = span / (2 * n);
  const double h = height / n;
  topChord(s, n, d, h, 0);
  // Falling n steps of h from the apex need not land exactly on 0 in floating point, so the right
  // support is set to 0 and both supports lie on the bottom chord.
  s.nodes.back().y = 0;
  for (int j = 1; j <= n - 1; ++j) s.nodes.push_back({2 * j * d, 0});
  for (int k = 1; k <= 2 * n; ++k) s.elements.push_back({k, k + 1});
  // The bottom chord runs from the left support, node 1, through the inner bottom nodes 2n + 2 ..
  // 3n, and ends at the right support, node 2n + 1.
  s.elements.push_back({1, 2 * n + 2});
  for (int j = 1; j <= n - 2; ++j) s.elements.push_back({2 * n + 1 + j, 2 * n + 2 + j});
  s.elements.push_back({3 * n, 2 * n + 1});
  // Each vertical joins top node 2j + 1 and bottom node 2n + 1 + j, which both lie at x = 2jd.
  for (int j = 1; j <= n - 1; ++j) s.elements.push_back({2 * j + 1, 2 * n + 1 + j});
  for (int j = 1; j <= n - 1; ++j) {
    // Both diagonals of inner bottom node 2n + 1 + j rise to the mid-panel top nodes on either
    // side of it: 2j at x = (2j − 1)d and 2j + 2 at x = (2j + 1)d.
    s.elements.push_back({2 * j, 2 * n + 1 + j});
    s.elements.push_back({2 * j + 2, 2 * n + 1 + j});
  }
  return s;
}

Structure TrapezoidalTruss(double span, int n, double endHeight, double middleHeight) {
  Structure s;
  const double d = span / (2 * n);
  // h is negative when the middle is lower than the ends, and the top chord then dips toward
  // mid-span.
  const double h = (middleHeight - endHeight) / n;
  topChord(s, n, d, h, endHeight);
  // The bottom nodes 2n + 2 + j lie at x = 2jd and include both supports, under the first and last
  // top nodes.
  for (int j = 0; j <= n; ++j) s.nodes.push_back({2 * j * d, 0});
  for (int k = 1; k <= 2 * n; ++k) s.elements.push_back({k, k + 1});
  for (int j = 1; j <= n; ++j) s.elements.push_back({2 * n + 1 + j, 2 * n + 2 + j});
  // There is one vertical at each bottom node, going up to the odd top node 2j − 1 at the same x.
  for (int j = 1; j <= n + 1; ++j) s.elements.push_back({2 * j - 1, 2 * n + 1 + j});
  for (int j = 1; j <= n; ++j) {
    // Each mid-panel top node 2j gets one diagonal from the bottom node on each side of its panel.
    s.elements.push_back({2 * n + 1 + j, 2 * j});
    s.elements.push_back({2 * n + 2 + j, 2 * j});
  }
  return s;
}

// ---------------------------------------------------------------- builds

BuildResult GeneratePlaneFrame(Bien::Model &m, EditorHost &host) {
  // An empty list builds nothing, without a message.
  if (m.BayCount < 1 || m.StoreyCount < 1) return BuildResult::Refused;
  const StructureSize size = PlaneFrameSize(m.BayCount, m.StoreyCount);
  // The counts are tested against the tables before any vector is built or the save question is
  // asked. Computing the products in long long keeps them from overflowing int.
  if (!Bien::FitsTables(size.nodes, size.elements)) return BuildResult::Refused;
  return replaceModel(m, host,
                      PlaneFrame(listValues(m.BayWidths, m.BayCount),
                                 listValues(m.StoreyHeights, m.StoreyCount)));
}

BuildResult GenerateContinuousBeam(Bien::Model &m, EditorHost &host) {
  // Unlike the plane frame, an empty span list shows a message.
  if (m.SpanCount < 1) {
    zul::showMessage(kNoSpans);
    return BuildResult::Refused;
  }
  const StructureSize size = ContinuousBeamSize(m.SpanCount);
  if (!Bien::FitsTables(size.nodes, size.elements)) return BuildResult::Refused;
  return replaceModel(m, host, ContinuousBeam(listValues(m.SpanLengths, m.SpanCount)));
}

BuildResult GenerateTriangularTruss(Bien::Model &m, EditorHost &host) {
  const Bien::TrussValues &t = m.TriangularTruss;
  if (const char *refusal = CheckTriangularTruss(t.Span, t.Panels, t.Height)) {
    zul::showMessage(refusal);
    return BuildResult::Refused;
  }
  const StructureSize size = TriangularTrussSize(t.Panels);
  // The value check comes first, so bad truss values show their message even when the counts would
  // fit.
  if (!Bien::FitsTables(size.nodes, size.elements)) return BuildResult::Refused;
  return replaceModel(m, host, TriangularTruss(t.Span, t.Panels, t.Height));
}

BuildResult GenerateTrapezoidalTruss(Bien::Model &m, EditorHost &host) {
  const Bien::TrussValues &t = m.TrapezoidalTruss;
  if (const char *refusal = CheckTrapezoidalTruss(t.Span, t.Panels, t.Height, t.MiddleHeight)) {
    zul::showMessage(refusal);
    return BuildResult::Refused;
  }
  const StructureSize size = TrapezoidalTrussSize(t.Panels);
  if (!Bien::FitsTables(size.nodes, size.elements)) return BuildResult::Refused;
  return replaceModel(m, host, TrapezoidalTruss(t.Span, t.Panels, t.Height, t.MiddleHeight));
}

} // namespace zulpre
