#include "pre/geometry_operations.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/messages.h"
#include "pre/item_operations.h"
#include "pre/picture.h"

namespace zulpre {

namespace {

// Two nodes this close in both coordinates are one node for copy and mirror.
constexpr double kSameNode = 1e-5;

const char *const kDuplicateElement = "Phần tử đã tồn tại, bạn không thể nhập thêm vào được !";

Bien::PointXY xy(const Bien::ModelNode &n) { return {n.X, n.Y}; }

// An element's copy of a node: only its position and number are kept there.
Bien::ModelNode endCopy(const Bien::ModelNode &n) {
  Bien::ModelNode e;
  e.X = n.X;
  e.Y = n.Y;
  e.ScreenX = n.ScreenX;
  e.ScreenY = n.ScreenY;
  e.Number = n.Number;
  return e;
}

void placeOnScreen(const Bien::Model &m, Bien::ModelNode &n) {
  n.ScreenX = NhapSL::ScreenX(m, n.X);
  n.ScreenY = NhapSL::ScreenY(m, n.Y);
}

// A new node at (x, y) with the next number and its stored screen position;
// its index (0: the table is full, with the store's message).
int newNodeAt(Bien::Model &m, double x, double y) {
  const int i = Bien::NewNode(m, x, y);
  if (i != 0) placeOnScreen(m, m.ModelNodes[i]);
  return i;
}

// The first node within kSameNode of (x, y) in table order; 0 when none.
int nodeNear(const Bien::Model &m, double x, double y) {
  for (int i = 1; i <= m.ModelNodeCount; ++i)
    if (std::fabs(m.ModelNodes[i].X - x) < kSameNode && std::fabs(m.ModelNodes[i].Y - y) < kSameNode)
      return i;
  return 0;
}

// The node a typed point stands on: the last node exactly at (x, y), else
// the last one within kSameNode of it (a node made on a grid point holds the
// sum of the spacings, which the fields and the data file show rounded);
// 0 when none.
int typedNodeAt(const Bien::Model &m, double x, double y) {
  int exact = 0, near = 0;
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    const Bien::ModelNode &n = m.ModelNodes[i];
    if (n.X == x && n.Y == y) exact = i;
    if (std::fabs(n.X - x) < kSameNode && std::fabs(n.Y - y) < kSameNode) near = i;
  }
  return exact != 0 ? exact : near;
}

// The nodes appended after the table held `count` go again (their numbers too).
void withdrawNodesAbove(Bien::Model &m, int count) {
  while (m.ModelNodeCount > count) Bien::WithdrawNewestNode(m);
}

bool sameScreen(const Bien::ModelNode &a, const Bien::ModelNode &b) {
  return a.ScreenX == b.ScreenX && a.ScreenY == b.ScreenY;
}

// The point lies strictly inside element k.
bool insideElement(const Bien::Model &m, int k, Bien::PointXY p) {
  const Bien::Phantu &e = m.ModelElements[k];
  const Bien::SplitResult r = Bien::SplitsElement(m, k, p, xy(e.End1), xy(e.End2));
  return r.SplitAllowed || !r.Allowed;
}

// An end of a new element lies inside an element before it that carries a
// member load: cutting it would leave its loads where they were.
bool splitsLoadedElement(const Bien::Model &m, int newElement, Bien::PointXY a, Bien::PointXY b) {
  for (int k = 1; k < newElement; ++k)
    if ((insideElement(m, k, a) || insideElement(m, k, b)) && CarriesMemberLoads(m, k)) return true;
  return false;
}

void listRelease(Bien::Model &m, uint8_t code) {
  if (code != 0 && !Bien::IsListed(m.ReleaseCodes, m.ReleaseCodeCount, code))
    Bien::AddReleaseCode(m, code);
}

// A piece of element `from`: its section, material, self weight, design and
// architectural data and output sections; no loads and no release.
void takeProperties(Bien::Phantu &piece, const Bien::Phantu &from) {
  piece.SectionKind = from.SectionKind;
  piece.SectionValues = from.SectionValues;
  piece.E = from.E;
  piece.TLR = from.TLR;
  piece.ALPHA = from.ALPHA;
  piece.SelfWeightFactors = from.SelfWeightFactors;
  piece.Arch = from.Arch;
  piece.Design = from.Design;
  piece.OutputSectionCount = from.OutputSectionCount;
  piece.ReleaseCode = 0;
}

// The element `first` now ends inside what it was and `last` ends at its old
// end 2: the end-1 release stays on the first, the end-2 release goes to the
// last; each code is listed for the writer.
void shareRelease(Bien::Model &m, Bien::Phantu &first, Bien::Phantu &last) {
  const uint8_t code = first.ReleaseCode;
  first.ReleaseCode = uint8_t(code & 1);
  last.ReleaseCode = uint8_t(code & 2);
  listRelease(m, first.ReleaseCode);
  listRelease(m, last.ReleaseCode);
}

// An element cut in two: `element` keeps the part up to the cut, `piece`
// (appended) holds the rest. Zero indices: nothing was cut.
struct Cut {
  int element = 0, piece = 0;
};

// Cuts element k at `point` (an element's copy of the node there): a piece
// from the point to k's end 2 is appended and k's end 2 becomes the point.
Cut cutElementAt(Bien::Model &m, int k, const Bien::ModelNode &point) {
  const int p = Bien::NewElement(m);
  if (p == 0) return {}; // room was checked before
  Bien::Phantu &piece = m.ModelElements[p];
  Bien::Phantu &e = m.ModelElements[k];
  piece.End1 = endCopy(point);
  piece.End2 = e.End2;
  e.End2 = endCopy(point);
  takeProperties(piece, e);
  shareRelease(m, e, piece);
  return {k, p};
}

// Cuts the first of elements 1..upTo inside which `point` lies.
Cut cutFirstAt(Bien::Model &m, int upTo, const Bien::ModelNode &point) {
  for (int k = 1; k <= upTo; ++k)
    if (insideElement(m, k, xy(point))) return cutElementAt(m, k, point);
  return {};
}

// The newest element c has its two ends (the nodes appended for it are those
// above `nodesBefore`). An end that lies strictly inside an older element
// joins it: that element is cut there, so the new end is no free end. When
// such an element carries member loads, the cut would leave them where they
// were: c and its nodes go again with `refusal`, and false is returned. The
// element cut at end 2 is looked for among the elements before c, or with
// `end2AmongPieces` among all of them, the piece cut at end 1 included.
// The cuts made go to `cuts` when it is given.
bool joinEndsInside(Bien::Model &m, int c, int nodesBefore, const char *refusal, bool end2AmongPieces,
                    std::vector<Cut> *cuts = nullptr) {
  const Bien::ModelNode end1 = m.ModelElements[c].End1, end2 = m.ModelElements[c].End2;
  if (splitsLoadedElement(m, c, xy(end1), xy(end2))) {
    zul::showMessage(refusal);
    Bien::WithdrawNewestElement(m);
    withdrawNodesAbove(m, nodesBefore);
    return false;
  }
  const Cut first = cutFirstAt(m, c - 1, end1);
  const Cut second = cutFirstAt(m, end2AmongPieces ? m.ModelElementCount : c - 1, end2);
  if (cuts)
    for (const Cut &cut : {first, second})
      if (cut.piece != 0) cuts->push_back(cut);
  return true;
}

// A load position of element e lies beyond its length between a and b.
bool loadsBeyond(const Bien::Model &m, const Bien::Phantu &e, Bien::PointXY a, Bien::PointXY b) {
  auto beyond = [&](double position) {
    return position != Bien::PositionNotGiven && Bien::BeyondElementLength(position, a, b);
  };
  const int cases = std::min(m.ModelCaseCount, Bien::kMaxCases);
  for (int c = 1; c <= cases; ++c) {
    const Bien::TTphantu &t = e.MemberLoads[c];
    for (int j = 1; j <= std::min(t.Count, Bien::kMaxMemberLoads); ++j) {
      const Bien::TaiThanh &l = t.Loads[j];
      int positions = 0; // values 1..positions are positions along the element
      if ((l.Kind == "PHANBO" && l.Axes == "DP") || l.Kind == "TAMGIAC") positions = 2;
      if (l.Kind == "THANG") positions = 3;
      for (int k = 1; k <= positions; ++k)
        if (beyond(l.Values[k])) return true;
    }
    const Bien::TnutPT &q = e.ConcentratedLoads[c];
    for (int j = 1; j <= std::min(q.Count, Bien::kMaxConcentratedLoads); ++j)
      if (beyond(q.X[j])) return true;
  }
  return false;
}

bool validElement(const Bien::Model &m, int i) { return i >= 1 && i <= m.ModelElementCount; }

// How copy and mirror make their new elements: the message when a new element
// lies on an existing one, the message when an end lies inside a loaded
// element, and where the element cut at end 2 is looked for (joinEndsInside).
struct Replication {
  const char *duplicate;
  const char *loadedCut;
  bool end2AmongPieces;
};

// Makes one new element for every selected element, in selection order:
// `shape(made, source)` gives the appended element `made` its data and ends
// (with the nodes it needs) from the element as it is now. A new element on an
// existing one goes again with its nodes; its ends join the elements they lie
// inside. The elements still to do are a list: a new element that cuts one of
// them leaves it shorter, and the piece cut off is done right after it, so
// that the whole of every element chosen has its new element. When the tables
// have no room for one more (two nodes and three elements: the new element and
// the pieces of two elements it may cut) the rest is refused with the store's
// message. Returns the number made.
template <class Shape> int replicateSelection(Bien::Model &m, const Replication &how, Shape shape) {
  int made = 0;
  const int count = std::min(m.SelectedElementCount, Bien::kMaxSelected);
  std::vector<int> queue;
  for (int k = 1; k <= count; ++k) queue.push_back(m.SelectedElements[k]);
  std::vector<Cut> cuts;
  for (size_t k = 0; k < queue.size(); ++k) {
    const int s = queue[k];
    if (!validElement(m, s)) continue;
    if (!Bien::FitsTables(m.ModelNodeCount + 2LL, m.ModelElementCount + 3LL)) break;
    const int nodesBefore = m.ModelNodeCount;
    const Bien::Phantu source = m.ModelElements[s];
    const int c = Bien::NewElement(m);
    shape(m.ModelElements[c], source);
    if (DuplicatesEarlier(m, c)) {
      Bien::WithdrawNewestElement(m);
      withdrawNodesAbove(m, nodesBefore);
      zul::showMessage(how.duplicate);
      continue;
    }
    cuts.clear();
    if (!joinEndsInside(m, c, nodesBefore, how.loadedCut, how.end2AmongPieces, &cuts)) continue;
    for (const Cut &cut : cuts) {
      const auto later = std::find(queue.begin() + std::ptrdiff_t(k) + 1, queue.end(), cut.element);
      if (later != queue.end()) queue.insert(later + 1, cut.piece);
    }
    ++made;
  }
  return made;
}

} // namespace

bool DuplicatesEarlier(const Bien::Model &m, int c) {
  const Bien::Phantu &e = m.ModelElements[c];
  for (int j = 1; j < c; ++j) {
    const Bien::Phantu &o = m.ModelElements[j];
    if ((sameScreen(o.End1, e.End1) && sameScreen(o.End2, e.End2)) ||
        (sameScreen(o.End1, e.End2) && sameScreen(o.End2, e.End1)))
      return true;
  }
  return false;
}

// ---------------------------------------------------------------- adding

AddResult AddElementByCoordinates(Bien::Model &m, double x1, double y1, double x2, double y2) {
  const char *const sameEnds = "Hai nút trùng nhau, không tạo được phần tử";
  if (x1 == x2 && y1 == y2) {
    zul::showMessage(sameEnds);
    return AddResult::SameEnds;
  }
  // The element, its two nodes and the two pieces of elements it may cut.
  if (!Bien::FitsTables(m.ModelNodeCount + 2LL, m.ModelElementCount + 3LL)) return AddResult::Full;
  const int nodesBefore = m.ModelNodeCount;
  auto nodeFor = [&m](double x, double y) {
    const int found = typedNodeAt(m, x, y);
    return found != 0 ? found : newNodeAt(m, x, y);
  };
  const int n1 = nodeFor(x1, y1);
  const int c = Bien::NewElement(m);
  m.ModelElements[c].End1 = endCopy(m.ModelNodes[n1]);
  const int n2 = nodeFor(x2, y2);
  m.ModelElements[c].End2 = endCopy(m.ModelNodes[n2]);
  if (n2 == n1) {
    // Two typed points that stand on one node.
    Bien::WithdrawNewestElement(m);
    withdrawNodesAbove(m, nodesBefore);
    zul::showMessage(sameEnds);
    return AddResult::SameEnds;
  }
  if (DuplicatesEarlier(m, c)) {
    Bien::WithdrawNewestElement(m);
    withdrawNodesAbove(m, nodesBefore);
    zul::showMessage(kDuplicateElement);
    return AddResult::Duplicate;
  }
  if (!joinEndsInside(m, c, nodesBefore,
                      "Bạn không thể nhập thêm được phần tử vì trên phần tử bị bẻ gẫy có tồn tại lực", false))
    return AddResult::LoadedSplit;
  return AddResult::Added;
}

// ---------------------------------------------------------------- copy, move

int CopySelectedElements(Bien::Model &m, double dx, double dy) {
  const Replication how{kDuplicateElement,
                        "Bạn không thể sao chép được phần tử vì trên phần tử bị bẻ gẫy có tồn tại lực", true};
  return replicateSelection(m, how, [&m, dx, dy](Bien::Phantu &copy, const Bien::Phantu &source) {
    const int number = copy.Number;
    copy = source;
    copy.Number = number;
    for (Bien::ModelNode *end : {&copy.End1, &copy.End2}) {
      end->X += dx;
      end->Y += dy;
      placeOnScreen(m, *end);
      int node = nodeNear(m, end->X, end->Y);
      if (node == 0) node = newNodeAt(m, end->X, end->Y);
      end->Number = m.ModelNodes[node].Number;
    }
  });
}

int MoveSelectedNodes(Bien::Model &m, double dx, double dy) {
  int moved = 0;
  const int count = std::min(m.SelectedNodeCount, Bien::kMaxSelected);
  // The numbers of the selected nodes that have still to move, with how many
  // times each is still to come: an element that ends at one of them is not
  // where it will be.
  std::map<int32_t, int> toMove;
  for (int k = 1; k <= count; ++k) {
    const int p = m.SelectedNodes[k];
    if (p >= 1 && p <= m.ModelNodeCount) ++toMove[m.ModelNodes[p].Number];
  }
  for (int k = 1; k <= count; ++k) {
    const int p = m.SelectedNodes[k];
    if (p < 1 || p > m.ModelNodeCount) continue;
    if (--toMove[m.ModelNodes[p].Number] == 0) toMove.erase(m.ModelNodes[p].Number);
    Bien::ModelNode &n = m.ModelNodes[p];
    const Bien::ModelNode before = n;
    n.X += dx;
    n.Y += dy;
    placeOnScreen(m, n);
    auto moveBack = [&](const char *why) {
      n.X = before.X;
      n.Y = before.Y;
      n.ScreenX = before.ScreenX;
      n.ScreenY = before.ScreenY;
      zul::showMessage(why);
    };
    bool occupied = false;
    for (int i = 1; i <= m.ModelNodeCount && !occupied; ++i)
      occupied = i != p && sameScreen(m.ModelNodes[i], n);
    // A node inside an element that stays would lie on it unjoined, a free
    // end for the analysis; the move is refused as onto a node. (The node's
    // own elements still hold its old place.)
    for (int e = 1; e <= m.ModelElementCount && !occupied; ++e) {
      const Bien::Phantu &el = m.ModelElements[e];
      const bool stays = el.End1.Number != n.Number && el.End2.Number != n.Number &&
                         !toMove.count(el.End1.Number) && !toMove.count(el.End2.Number);
      occupied = stays && insideElement(m, e, xy(n));
    }
    if (occupied) {
      moveBack("Bạn không di chuyển được nút như vậy!");
      continue;
    }
    bool tooShort = false;
    for (int e = 1; e <= m.ModelElementCount && !tooShort; ++e) {
      const Bien::Phantu &el = m.ModelElements[e];
      if (el.End1.Number != n.Number && el.End2.Number != n.Number) continue;
      const Bien::PointXY a = el.End1.Number == n.Number ? xy(n) : xy(el.End1);
      const Bien::PointXY b = el.End2.Number == n.Number ? xy(n) : xy(el.End2);
      tooShort = loadsBeyond(m, el, a, b);
    }
    if (tooShort) {
      moveBack("Tải trọng trên phần tử có chiều dài lớn hơn phần tử");
      continue;
    }
    for (int e = 1; e <= m.ModelElementCount; ++e)
      for (Bien::ModelNode *end : {&m.ModelElements[e].End1, &m.ModelElements[e].End2})
        if (end->Number == n.Number) *end = endCopy(n);
    ++moved;
  }
  return moved;
}

// ---------------------------------------------------------------- divide

DivideResult DivideSelectedElements(Bien::Model &m, int n, const std::vector<double> &lengths) {
  // Each element once, in the order it was first chosen.
  std::vector<int> elements;
  const int count = std::min(m.SelectedElementCount, Bien::kMaxSelected);
  for (int k = 1; k <= count; ++k) {
    const int s = m.SelectedElements[k];
    if (validElement(m, s) && std::find(elements.begin(), elements.end(), s) == elements.end())
      elements.push_back(s);
  }
  auto lengthOf = [&m](int e) {
    return Bien::ElementLength(xy(m.ModelElements[e].End1), xy(m.ModelElements[e].End2));
  };
  const bool byUser = !lengths.empty();
  if (byUser && !elements.empty()) {
    const double common = lengthOf(elements.front());
    for (int e : elements)
      if (std::fabs(lengthOf(e) - common) > 1e-6) {
        zul::showMessage("Bạn không thể chia 2 phần tử có chiều dài khác nhau thành những đoạn chia như nhau !");
        return DivideResult::DifferentLengths;
      }
    double sum = 0;
    for (int k = 0; k < n && k < int(lengths.size()); ++k) sum += lengths[size_t(k)];
    if (sum - common >= 1e-6) {
      zul::showMessage("Chiều dài các đoạn chia chưa hợp lý, xin mời bạn vào lại !");
      return DivideResult::LengthsTooLong;
    }
  }
  const long long added = (long long)(n - 1) * (long long)elements.size();
  if (!Bien::FitsTables(m.ModelNodeCount + added, m.ModelElementCount + added))
    return DivideResult::Full;
  for (int e : elements) {
    const Bien::PointXY p1 = xy(m.ModelElements[e].End1), p2 = xy(m.ModelElements[e].End2);
    const Bien::ModelNode oldEnd2 = m.ModelElements[e].End2;
    const double length = lengthOf(e);
    std::vector<int> nodes;
    double along = 0;
    for (int i = 1; i < n; ++i) {
      double x, y;
      if (byUser) {
        along += lengths[size_t(i - 1)];
        x = p1.X + along / length * (p2.X - p1.X);
        y = p1.Y + along / length * (p2.Y - p1.Y);
      } else {
        x = p1.X + i * (p2.X - p1.X) / n;
        y = p1.Y + i * (p2.Y - p1.Y) / n;
      }
      nodes.push_back(newNodeAt(m, x, y));
    }
    m.ModelElements[e].End2 = endCopy(m.ModelNodes[nodes.front()]);
    int last = e;
    for (size_t i = 0; i < nodes.size(); ++i) {
      last = Bien::NewElement(m);
      Bien::Phantu &piece = m.ModelElements[last];
      piece.End1 = endCopy(m.ModelNodes[nodes[i]]);
      piece.End2 = i + 1 < nodes.size() ? endCopy(m.ModelNodes[nodes[i + 1]]) : oldEnd2;
      takeProperties(piece, m.ModelElements[e]);
    }
    shareRelease(m, m.ModelElements[e], m.ModelElements[last]);
  }
  return DivideResult::Done;
}

// ---------------------------------------------------------------- mirror

bool SameAxisPoints(Bien::PointXY a, Bien::PointXY b) {
  return std::fabs(a.X - b.X) < kSameNode && std::fabs(a.Y - b.Y) < kSameNode;
}

int MirrorSelectedElements(Bien::Model &m, Bien::PointXY l1, Bien::PointXY l2) {
  const Replication how{
      "Phần tử mới tạo ra trùng với một phần tử đã tồn tại, bạn không thể thực hiện được lệnh này !",
      "Bạn không thể tạo phần tử đối xứng vì trên phần tử bị bẻ gẫy có tồn tại lực", false};
  return replicateSelection(m, how, [&m, l1, l2](Bien::Phantu &image, const Bien::Phantu &source) {
    auto imageNode = [&](const Bien::ModelNode &end) {
      const Bien::PointXY p = Bien::MirrorPoint(l1, l2, xy(end));
      const int found = nodeNear(m, p.X, p.Y);
      return endCopy(m.ModelNodes[found != 0 ? found : newNodeAt(m, p.X, p.Y)]);
    };
    image.End1 = imageNode(source.End1);
    image.End2 = imageNode(source.End2);
  });
}

} // namespace zulpre
