/*
 * Keeps each case's data attached to its case when cases are inserted or deleted, and tracks the
 * current case with its status text. InsertLoadCase copies slots upward from the last case with
 * moveCaseSlot, clears the freed slot and passes the combination input to InsertCombinationCase
 * with the old count. DeleteLoadCase copies slots downward over the deleted one and clears the old
 * last slot. Both set ModelCaseCount and CaseLoopCount together, and move CurrentCase with its
 * case through SetCurrentCase so the status text stays in step.
 */
#include "pre/load_cases.h"

#include <algorithm>

#include "model/combination_case_moves.h"

namespace zulpre {

namespace {

// Moves the per-case data of slot `from` into slot `to` (both 1..10).
void moveCaseSlot(Bien::Model &m, int from, int to) {
  // This copies; it does not swap. Slot `from` keeps its data, so the caller must overwrite or
  // clear it afterwards: InsertLoadCase clears slot n, and DeleteLoadCase clears the old last
  // slot.
  m.CaseNames[to] = m.CaseNames[from];
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    Bien::Phantu &e = m.ModelElements[i];
    e.MemberLoads[to] = e.MemberLoads[from];
    e.ConcentratedLoads[to] = e.ConcentratedLoads[from];
    e.SelfWeightFactors[to] = e.SelfWeightFactors[from];
    e.WindSlots[to] = e.WindSlots[from];
  }
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    Bien::ModelNode &n = m.ModelNodes[i];
    n.NodeLoads[to] = n.NodeLoads[from];
    n.Displacements[to] = n.Displacements[from];
  }
}

} // namespace

bool IsLoadCase(const Bien::Model &m, int c) {
  // The upper bound is the smaller of the count and kMaxCases, so a count above the array size
  // never makes a slot valid. Case 0 is never a case, which is how "no current case" is held.
  return c >= 1 && c <= std::min(m.ModelCaseCount, Bien::kMaxCases);
}

bool HasCurrentCase(const Bien::Model &m) { return IsLoadCase(m, m.CurrentCase); }

std::string CurrentCaseText(int n) {
  if (n < 1) return Bien::kNoCurrentCaseText;
  return " Trường hợp tải hiện thời : " + std::to_string(n);
}

void SetCurrentCase(Bien::Model &m, int n) {
  m.CurrentCase = n;
  m.CaseStatusText = CurrentCaseText(n);
}

void ClearCaseSlot(Bien::Model &m, int c) {
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    Bien::Phantu &e = m.ModelElements[i];
    e.MemberLoads[c] = Bien::TTphantu{};
    e.ConcentratedLoads[c] = Bien::TnutPT{};
    e.SelfWeightFactors[c] = 0;
    e.WindSlots[c] = Bien::WindSlot{};
  }
  for (int i = 1; i <= m.ModelNodeCount; ++i) {
    Bien::ModelNode &n = m.ModelNodes[i];
    n.NodeLoads[c] = Bien::NodeLoadValue{};
    n.Displacements[c] = Bien::DisplacementValue{};
  }
}

void InsertLoadCase(Bien::Model &m, int n, const std::string &name) {
  const int count = m.ModelCaseCount;
  if (n < 1 || n > count + 1 || count >= Bien::kMaxCases) return;
  // Copies from the top down so each slot is read before it is overwritten. With count 3 and n 2:
  // slot 3 goes to 4, then 2 goes to 3, and slot 2 is left to be cleared. Appending (n = count +
  // 1) moves nothing.
  for (int c = count; c >= n; --c) moveCaseSlot(m, c, c + 1);
  ClearCaseSlot(m, n);
  m.CaseNames[n] = name;
  // Takes the old count, so the model's count is raised only after this call.
  Bien::InsertCombinationCase(m, n, count);
  m.ModelCaseCount = count + 1;
  m.CaseLoopCount = m.ModelCaseCount;
  // A current case at n or above moves up with its data. For example, current 2 with an insert at
  // 2 becomes 3. A current value above the old count is left as it is.
  if (m.CurrentCase >= n && m.CurrentCase <= count) SetCurrentCase(m, m.CurrentCase + 1);
}

std::string KeptBlockRefusal(const Bien::Model &m, int n, bool inserting) {
  // Appending renumbers no existing case, so it stays allowed even while the block is kept.
  if (m.KeptCombinationBlock.empty() || (inserting && n > m.ModelCaseCount)) return "";
  return std::string(inserting ? "Không chèn được" : "Không xoá được") + " trường hợp tải " +
         std::to_string(n) +
         ": khối TO HOP đang được giữ nguyên như trong tệp nên số trường hợp tải trong khối sẽ "
         "không còn đúng. Hãy sửa khối TO HOP trước (nhập lại tổ hợp bằng hộp thoại)." +
         (inserting ? " Thêm trường hợp tải ở cuối (số " + std::to_string(m.ModelCaseCount + 1) +
                          ") thì được."
                    : "");
}

void DeleteLoadCase(Bien::Model &m, int n) {
  const int count = m.ModelCaseCount;
  // A count above kMaxCases returns without changing anything, the same as an out-of-range n.
  if (n < 1 || n > count || count > Bien::kMaxCases) return;
  // Copies from the bottom up. With count 4 and n 2: 3 goes to 2, then 4 goes to 3, and slot 4 is
  // then cleared.
  for (int c = n + 1; c <= count; ++c) moveCaseSlot(m, c, c - 1);
  ClearCaseSlot(m, count);
  Bien::DeleteCombinationCase(m, n, count);
  m.ModelCaseCount = count - 1;
  m.CaseLoopCount = m.ModelCaseCount;
  // Deleting the current case leaves none (0). A higher current case moves down with its data, so
  // current 4 after deleting case 2 becomes 3.
  if (m.CurrentCase == n)
    SetCurrentCase(m, 0);
  else if (m.CurrentCase > n && m.CurrentCase <= count)
    SetCurrentCase(m, m.CurrentCase - 1);
}

} // namespace zulpre
