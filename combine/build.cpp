// Forming the combinations from the rules, and combining one member.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "combine/zultohop.h"
#include "platform/tcvn3.h"

namespace Zultohop {
namespace {

const std::string kTooManyCombinations =
    "Các quy tắc trong khối TO HOP cho hơn " + std::to_string(kMaxCombinations) +
    " tổ hợp; chương trình chỉ tính được " + std::to_string(kMaxCombinations) +
    " tổ hợp. Hãy giảm số trường hợp tải trọng trong các nhóm.";
const std::string kTooManyTerms = "Các quy tắc trong khối TO HOP cho một tổ hợp có hơn " +
                                  std::to_string(kMaxTerms) + " thành phần.";

class Builder {
public:
  explicit Builder(ControlInfo &info) : info_(info), list_(info.combinations) {}

  int count() const { return static_cast<int>(list_.size()); }

  // Appends a copy of combination j (1-based) with one more term.
  Knhomtai &appendCopy(int j, int loadCase, const std::array<double, 4> &f, double factor) {
    Knhomtai &k = appendCopy(j);
    addTerm(k, loadCase, f, factor);
    return k;
  }

  Knhomtai &appendCopy(int j) {
    if (count() >= kMaxCombinations) throw RunError(kTooManyCombinations);
    list_.push_back(list_[static_cast<size_t>(j - 1)]);
    return list_.back();
  }

  static void addTerm(Knhomtai &k, int loadCase, const std::array<double, 4> &f, double factor) {
    if (k.terms.size() >= static_cast<size_t>(kMaxTerms)) throw RunError(kTooManyTerms);
    CombinationTerm t;
    t.loadCase = loadCase;
    t.f = f;
    t.factor = factor;
    k.terms.push_back(t);
  }

  static void applyFactor(Knhomtai &k, int which) {
    for (auto &t : k.terms) t.factor = t.f[static_cast<size_t>(which)];
  }

  void mode1();
  void mode2();

private:
  int firstCaseOfKind(int kind) const {
    for (int c = 1; c <= info_.loadCaseCount; ++c)
      if (info_.caseTypes[static_cast<size_t>(c)].kind == kind) return c;
    return 0;
  }
  bool related(int a, int b) const {
    for (const auto &rel : info_.relations) {
      bool hasA = std::find(rel.groups.begin(), rel.groups.end(), a) != rel.groups.end();
      bool hasB = std::find(rel.groups.begin(), rel.groups.end(), b) != rel.groups.end();
      if (hasA && hasB) return true;
    }
    return false;
  }

  ControlInfo &info_;
  std::vector<Knhomtai> &list_;
};

void Builder::mode1() {
  const int tt = firstCaseOfKind(KindTT);
  if (tt == 0) return;
  const auto &ttRec = info_.caseTypes[static_cast<size_t>(tt)];
  Knhomtai first;
  addTerm(first, tt, ttRec.f, ttRec.f[0]);
  list_.push_back(first);
  info_.longTermCombination = 1;

  for (int kind : {KindHT1, KindHT2}) {
    int c = firstCaseOfKind(kind);
    if (c == 0) continue;
    const auto &f = info_.caseTypes[static_cast<size_t>(c)].f;
    for (int j = count(); j >= 1; --j) appendCopy(j, c, f, f[0]);
  }
  const int baseCount = count();
  for (int kind : {KindGX1, KindGX2}) {
    int c = firstCaseOfKind(kind);
    if (c == 0) continue;
    const auto &f = info_.caseTypes[static_cast<size_t>(c)].f;
    for (int j = baseCount; j >= 1; --j) {
      Knhomtai &k = appendCopy(j, c, f, f[0]);
      if (k.terms.size() >= 3) applyFactor(k, 1);
    }
  }
  for (int kind : {KindDD1, KindDD2}) {
    int c = firstCaseOfKind(kind);
    if (c == 0) continue;
    const auto &f = info_.caseTypes[static_cast<size_t>(c)].f;
    for (int j = baseCount; j >= 1; --j) {
      Knhomtai &k = appendCopy(j, c, f, f[0]);
      applyFactor(k, k.terms.size() < 3 ? 2 : 3);
    }
  }
}

void Builder::mode2() {
  const auto &groups = info_.groups;
  auto present = [&](int g) { return !groups[static_cast<size_t>(g)].empty(); };
  const size_t ttCount = groups[GroupTT].size();

  Knhomtai first;
  for (const auto &item : groups[GroupTT]) addTerm(first, item.loadCase, item.f, item.f[0]);
  list_.push_back(first);
  info_.longTermCombination = 1;
  const int n1 = 1;

  if (present(GroupHTDL))
    for (const auto &d : groups[GroupHTDL]) {
      const int upTo = count();
      for (int j = 1; j <= upTo; ++j) appendCopy(j, d.loadCase, d.f, d.f[0]);
    }
  const int n2 = count();

  // One mutually exclusive live load added.
  auto ruleR1 = [&](Knhomtai &k) {
    if (k.terms.size() != ttCount + 1) applyFactor(k, 1);
  };
  if (present(GroupHTXK))
    for (const auto &x : groups[GroupHTXK])
      for (int j = 1; j <= n1; ++j) ruleR1(appendCopy(j, x.loadCase, x.f, x.f[0]));
  const int n3 = count();
  if (present(GroupHTXK) && present(GroupHTDL) && !related(GroupHTDL, GroupHTXK))
    for (const auto &x : groups[GroupHTXK])
      for (int j = n1 + 1; j <= n2; ++j) ruleR1(appendCopy(j, x.loadCase, x.f, x.f[0]));
  const int n4 = count();

  if (present(GroupHTDT)) {
    // The simultaneous group is added whole.
    auto appendGroup = [&](int j) {
      const size_t before = list_[static_cast<size_t>(j - 1)].terms.size();
      Knhomtai &k = appendCopy(j);
      for (const auto &t : groups[GroupHTDT]) addTerm(k, t.loadCase, t.f, t.f[0]);
      if (before >= 2) applyFactor(k, 1);
    };
    for (int j = 1; j <= n1; ++j) appendGroup(j);
    if (present(GroupHTDL) && !related(GroupHTDL, GroupHTDT))
      for (int j = n1 + 1; j <= n2; ++j) appendGroup(j);
    if (present(GroupHTXK) && !related(GroupHTXK, GroupHTDT))
      for (int j = n2 + 1; j <= n3; ++j) appendGroup(j);
    if (present(GroupHTDL) && present(GroupHTXK) && !related(GroupHTXK, GroupHTDT) &&
        !related(GroupHTDL, GroupHTDT) && !related(GroupHTDL, GroupHTXK))
      for (int j = n3 + 1; j <= n4; ++j) appendGroup(j);
  }
  // The special group (HTDB) joins no combination: no input asks for it.
}

} // namespace

void BuildCombinations(ControlInfo &info) {
  Builder b(info);
  if (info.mode == 1) {
    info.combinations.clear();
    b.mode1();
  } else if (info.mode == 2) {
    info.combinations.clear();
    b.mode2();
  } else if (info.mode != 3) {
    info.combinations.clear();
  }
  for (auto &k : info.combinations) {
    k.name.clear();
    for (size_t t = 0; t < k.terms.size(); ++t) {
      if (t) k.name += ',';
      k.name += std::to_string(k.terms[t].loadCase);
    }
  }
}

namespace {

// One load case at every station: its values side by side (Q, M, N at each
// station), so that a term adds them in one sweep.
constexpr int kRow = kStationCount * kComponentCount;
using CaseRows = double[kMaxLoadCases][kRow + 1];

// A combination's values, as wide as a case row.
using SumRow = std::array<double, kRow + 1>;

// One combination's row: each value a sum that starts at 0 and takes the
// terms in order.
inline void sumTerms(const Knhomtai &k, const CaseRows &byCase, int caseCount, SumRow &row) {
  double sum[kRow + 1] = {};
  for (const auto &t : k.terms) {
    if (t.loadCase < 1 || t.loadCase > caseCount) continue;
    const double *f = byCase[t.loadCase - 1];
    const double factor = t.factor;
    for (int i = 0; i < kRow + 1; ++i) sum[i] += f[i] * factor;
  }
  std::copy(sum, sum + kRow + 1, row.begin());
}

// Four values side by side, compared and chosen lane by lane: the sweep
// below in full vectors and with no branch, whatever the compiler makes of
// the plain loop.
using Lanes = double __attribute__((vector_size(4 * sizeof(double))));
static_assert((kRow + 1) % 4 == 0, "a row is whole lanes");

// Takes combination `at`'s row into the largest and smallest values so far
// and the first combination that gives each (a value only replaces a smaller
// or a larger one, so an equal later value leaves the first).
inline void sweepRow(const double *row, double at, double *largest, double *largestAt,
                     double *smallest, double *smallestAt) {
  const Lanes atLanes = {at, at, at, at};
  for (size_t i = 0; i < kRow + 1; i += 4) {
    Lanes v, l, s, la, sa;
    std::memcpy(&v, row + i, sizeof v);
    std::memcpy(&l, largest + i, sizeof l);
    std::memcpy(&s, smallest + i, sizeof s);
    std::memcpy(&la, largestAt + i, sizeof la);
    std::memcpy(&sa, smallestAt + i, sizeof sa);
    const auto up = v > l, down = v < s;
    l = up ? v : l;
    la = up ? atLanes : la;
    s = down ? v : s;
    sa = down ? atLanes : sa;
    std::memcpy(largest + i, &l, sizeof l);
    std::memcpy(smallest + i, &s, sizeof s);
    std::memcpy(largestAt + i, &la, sizeof la);
    std::memcpy(smallestAt + i, &sa, sizeof sa);
  }
}

} // namespace

// In the widest form the processor offers: the same operations in the same
// order, so the same results. Not under the thread checker: its start-up
// code is not yet there when the loader picks the copy, and the pick crashes.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx", "default")))
#endif
void CombineMember(ControlInfo &info, MemberForces &m) {
  const auto &list = info.combinations;
  const size_t count = list.size();
  if (info.longTermCombination == 0) info.longTermCombination = 1;
  static const Knhomtai kEmpty;
  CaseRows byCase;
  for (auto &row : byCase) row[kRow] = 0;
  // Only the project's cases: a term of any other is passed over below.
  const int cases = std::clamp(info.loadCaseCount, 0, kMaxLoadCases);
  for (int s = 0; s < kStationCount; ++s)
    for (int lc = 0; lc < cases; ++lc)
      for (int c = 0; c < kComponentCount; ++c) byCase[lc][s * kComponentCount + c] = m.forces[s][lc][c];
  // Every combination at every station, each row written whole before it is
  // read (none when there is no combination: one row of zeros).
  if (count > static_cast<size_t>(kMaxCombinations)) throw RunError(kTooManyCombinations);
  std::array<SumRow, kMaxCombinations> sums;
  if (count == 0) sums[0].fill(0);
  for (size_t k = 0; k < count; ++k) sumTerms(list[k], byCase, info.loadCaseCount, sums[k]);
  // The largest and smallest of each value and the first combination that
  // gives it (its number held as a double, so that the sweep runs in one width).
  SumRow largest = sums[0], smallest = sums[0], largestAt, smallestAt;
  largestAt.fill(1);
  smallestAt.fill(1);
  for (size_t k = 1; k < count; ++k)
    sweepRow(sums[k].data(), static_cast<double>(k + 1), largest.data(), largestAt.data(),
             smallest.data(), smallestAt.data());
  const size_t lt = static_cast<size_t>(info.longTermCombination - 1);
  for (int s = 0; s < kStationCount; ++s) {
    const size_t at = static_cast<size_t>(s * kComponentCount);
    for (int c = 0; c < kComponentCount; ++c) {
      const size_t i = at + static_cast<size_t>(c);
      m.maxValue[s][c] = largest[i];
      m.minValue[s][c] = smallest[i];
      m.maxCombination[s][c] = static_cast<int>(largestAt[i]);
      m.minCombination[s][c] = static_cast<int>(smallestAt[i]);
      const int rows[2] = {m.maxCombination[s][c], m.minCombination[s][c]};
      for (int r = 0; r < 2; ++r) {
        const size_t k = static_cast<size_t>(rows[r] - 1);
        for (int v = 0; v < kComponentCount; ++v) m.governing[s][2 * c + r][v] = sums[k][at + static_cast<size_t>(v)];
        m.governingName[s][2 * c + r] = count > 0 ? list[k].name : kEmpty.name;
      }
    }
    for (int v = 0; v < kComponentCount; ++v)
      m.longTermForces[s][v] = lt < count ? sums[lt][at + static_cast<size_t>(v)] : 0.0;
  }
}

void CheckCombinedValues(const MemberForces &m, const std::string &fileName) {
  for (int s = 0; s < kStationCount; ++s)
    for (int c = 0; c < kComponentCount; ++c) {
      bool fits = std::fabs(m.longTermForces[s][c]) < kMaxTableValue;
      for (int r = 0; r < 6; ++r) fits = fits && std::fabs(m.governing[s][r][c]) < kMaxTableValue;
      if (!fits)
        throw RunError(AtLine(fileName, static_cast<size_t>(m.headerLine)) +
                       "nội lực tổ hợp của phần tử " + zul::tcvn3ToUtf8Shown(m.name) +
                       " lớn quá; các bảng tổ hợp chỉ ghi được số nhỏ hơn 10^12 về giá trị "
                       "tuyệt đối.");
    }
}

} // namespace Zultohop
