// The combination input follows an inserted or deleted load case.
#include "model/combination_case_moves.h"

namespace Bien {

namespace {

// The number a case takes after the change (the deleted case's own entries
// are dropped by the callers).
// Numbers outside 1..255 (only a hand-edited file gives them) stay.
uint8_t afterInsert(uint8_t c, int position) {
  // 255 stays because adding one would wrap it to 0.
  return c >= position && c < 255 ? static_cast<uint8_t>(c + 1) : c;
}

// Numbers below the deleted case keep their value.
uint8_t afterDelete(uint8_t c, int position) {
  return c > position ? static_cast<uint8_t>(c - 1) : c;
}

} // namespace

void InsertCombinationCase(Model &m, int position, int caseCount) {
  // A full table (caseCount at kMaxCombinationCases) has no slot for the new case, so nothing
  // changes.
  if (position < 1 || position > caseCount + 1 || caseCount >= kMaxCombinationCases) return;
  // Copying from the top down moves each entry before its slot is overwritten.
  for (int c = caseCount; c >= position; --c) m.CaseKinds[c + 1] = m.CaseKinds[c];
  m.CaseKinds[position] = CaseTypeRecord{};

  for (int code = GroupTT; code <= GroupHTDB; ++code) {
    LoadGroup &g = GroupOfCode(m.GroupData, code);
    for (int e = 1; e <= g.Count; ++e) g.Entries[e].Case = afterInsert(g.Entries[e].Case, position);
  }

  for (int k = 1; k <= m.ExplicitCombinationCount; ++k) {
    Knhomtai &comb = m.ExplicitCombinations[k];
    for (int t = 1; t <= comb.Count; ++t) comb.Terms[t].Case = afterInsert(comb.Terms[t].Case, position);
  }
}

void DeleteCombinationCase(Model &m, int position, int caseCount) {
  if (position < 1 || position > caseCount || caseCount > kMaxCombinationCases) return;
  // Shifting down leaves a duplicate of the last case, which the next line clears.
  for (int c = position + 1; c <= caseCount; ++c) m.CaseKinds[c - 1] = m.CaseKinds[c];
  m.CaseKinds[caseCount] = CaseTypeRecord{};

  for (int code = GroupTT; code <= GroupHTDB; ++code) {
    LoadGroup &g = GroupOfCode(m.GroupData, code);
    int kept = 0;
    // Entries are compacted in place; kept never passes e, so no entry is read after it is
    // overwritten.
    for (int e = 1; e <= g.Count; ++e) {
      GroupEntry entry = g.Entries[e];
      if (entry.Case == position) continue;
      entry.Case = afterDelete(entry.Case, position);
      g.Entries[++kept] = entry;
    }
    g.Count = static_cast<uint8_t>(kept);
  }

  const int longTerm = m.LongTermCombination;
  // A number outside 1..ExplicitCombinationCount is left untouched.
  const bool namesOne = longTerm >= 1 && longTerm <= m.ExplicitCombinationCount;
  int newLongTerm = longTerm;
  int kept = 0;
  for (int k = 1; k <= m.ExplicitCombinationCount; ++k) {
    Knhomtai comb = m.ExplicitCombinations[k];
    const bool hadTerms = comb.Count > 0;
    int terms = 0;
    for (int t = 1; t <= comb.Count; ++t) {
      CombinationTerm term = comb.Terms[t];
      if (term.Case == position) continue;
      term.Case = afterDelete(term.Case, position);
      comb.Terms[++terms] = term;
    }
    comb.Count = static_cast<uint8_t>(terms);
    // A combination that was already empty before the delete is kept.
    if (hadTerms && terms == 0) {
      // Example: with long term 3, removing combination 1 gives 2, and removing combination 3
      // gives 1.
      if (namesOne && k == longTerm) newLongTerm = 1;
      if (namesOne && k < longTerm) --newLongTerm;
      continue;
    }
    m.ExplicitCombinations[++kept] = comb;
  }
  // Slots freed by removed combinations are cleared.
  for (int k = kept + 1; k <= m.ExplicitCombinationCount; ++k) m.ExplicitCombinations[k] = Knhomtai{};
  m.ExplicitCombinationCount = static_cast<uint8_t>(kept);
  m.LongTermCombination = newLongTerm;
}

} // namespace Bien
