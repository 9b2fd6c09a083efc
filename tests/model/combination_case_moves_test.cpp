// The combination input of the three modes follows an inserted or deleted
// load case. Expected states worked by hand from the starting state below.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/combination_case_moves.h"
#include "model/model_store.h"
#include "platform/numbers.h"

using namespace Bien;

namespace {

// Four load cases. Kinds with distinct first factors (entry 5 holds a stale
// kind beyond the cases); groups TT {1}, HTDL {4, 2} (file order, unsorted),
// HTXK {3}, HTDB {4}; four explicit combinations; long term 3.
std::unique_ptr<Model> start(int longTerm = 3) {
  auto m = std::make_unique<Model>();
  m->ModelCaseCount = 4;
  m->CaseKinds[1] = {KindTT, 1.1, 1, 1, 0.95};
  m->CaseKinds[2] = {KindHT1, 1.2, 0.9, 1, 0.8};
  m->CaseKinds[3] = {KindGX1, 1.3, 0.9, 0, 0};
  m->CaseKinds[4] = {KindGX2, 1.4, 0.9, 0, 0};
  m->CaseKinds[5] = {KindDD1, 1.5, 0, 1, 1};
  auto entry = [](LoadGroup &g, uint8_t c, double f1) { AddGroupEntry(g, {c, f1, 0.9, 0, 0}); };
  entry(m->GroupData.TT, 1, 0.1);
  entry(m->GroupData.HTDL, 4, 0.4);
  entry(m->GroupData.HTDL, 2, 0.2);
  entry(m->GroupData.HTXK, 3, 0.3);
  entry(m->GroupData.HTDB, 4, 0.44);
  m->GroupData.RelationCount = 1;
  m->GroupData.Relations[1].Count = 2;
  m->GroupData.Relations[1].Groups[1] = GroupHTDL;
  m->GroupData.Relations[1].Groups[2] = GroupHTXK;
  const std::vector<std::vector<std::pair<uint8_t, double>>> combinations = {
      {{1, 1}, {2, 1.2}}, {{2, 0.9}}, {{3, 1}, {4, 0.9}}, {{2, 1}, {4, 1}}};
  for (const auto &terms : combinations) {
    int k = AddExplicitCombination(*m);
    for (auto [c, f] : terms) AddCombinationTerm(m->ExplicitCombinations[k], c, f);
  }
  m->LongTermCombination = longTerm;
  return m;
}

std::string describe(const Model &m) {
  auto num = [](double v) { return zul::formatGeneral(v); };
  std::string s = "kinds";
  static const char *const words[] = {"-", "TT", "HT1", "HT2", "GX1", "GX2", "?", "?", "DD1", "DD2"};
  for (int c = 1; c <= 5; ++c)
    s += std::string(" ") + words[m.CaseKinds[c].Kind] + "/" + num(m.CaseKinds[c].BasicFactor1);
  const char *names[] = {"TT", "HTDL", "HTXK", "HTDT", "HTDB"};
  const LoadGroup *groups[] = {&m.GroupData.TT, &m.GroupData.HTDL, &m.GroupData.HTXK,
                               &m.GroupData.HTDT, &m.GroupData.HTDB};
  for (int g = 0; g < 5; ++g) {
    s += std::string(" | ") + names[g];
    for (int e = 1; e <= groups[g]->Count; ++e)
      s += " " + std::to_string(groups[g]->Entries[e].Case) + ":" +
           num(groups[g]->Entries[e].BasicFactor1);
  }
  s += " |";
  for (int k = 1; k <= m.ExplicitCombinationCount; ++k) {
    const Knhomtai &c = m.ExplicitCombinations[k];
    for (int t = 1; t <= c.Count; ++t)
      s += " " + std::to_string(c.Terms[t].Case) + "*" + num(c.Terms[t].Factor);
    if (k < m.ExplicitCombinationCount) s += ";";
  }
  return s + " | lt " + std::to_string(m.LongTermCombination);
}

} // namespace

TEST(CombinationCaseMoves, InsertAndDeleteMoveEveryMode) {
  const std::string unchanged = describe(*start());
  EXPECT_EQ(unchanged, "kinds TT/1.1 HT1/1.2 GX1/1.3 GX2/1.4 DD1/1.5 | TT 1:0.1 | HTDL 4:0.4 2:0.2 "
                       "| HTXK 3:0.3 | HTDT | HTDB 4:0.44 | 1*1 2*1.2; 2*0.9; 3*1 4*0.9; 2*1 4*1 "
                       "| lt 3");
  struct Case {
    bool insert;
    int position;
    int longTerm;
    const char *after;
  };
  const Case cases[] = {
      // Delete case 2: its kind goes and the old entry 4 is cleared; its HTDL
      // entry is dropped; combination 2 (case 2 alone) is removed, so the
      // long-term combination 3 is now number 2.
      {false, 2, 3,
       "kinds TT/1.1 GX1/1.3 GX2/1.4 -/0 DD1/1.5 | TT 1:0.1 | HTDL 3:0.4 | HTXK 2:0.3 | HTDT "
       "| HTDB 3:0.44 | 1*1; 2*1 3*0.9; 3*1 | lt 2"},
      // The long-term combination itself removed: it becomes 1.
      {false, 2, 2,
       "kinds TT/1.1 GX1/1.3 GX2/1.4 -/0 DD1/1.5 | TT 1:0.1 | HTDL 3:0.4 | HTXK 2:0.3 | HTDT "
       "| HTDB 3:0.44 | 1*1; 2*1 3*0.9; 3*1 | lt 1"},
      // A number that named no combination stays.
      {false, 2, 7,
       "kinds TT/1.1 GX1/1.3 GX2/1.4 -/0 DD1/1.5 | TT 1:0.1 | HTDL 3:0.4 | HTXK 2:0.3 | HTDT "
       "| HTDB 3:0.44 | 1*1; 2*1 3*0.9; 3*1 | lt 7"},
      // Delete case 1: the TT group empties; no combination loses all its terms.
      {false, 1, 3,
       "kinds HT1/1.2 GX1/1.3 GX2/1.4 -/0 DD1/1.5 | TT | HTDL 3:0.4 1:0.2 | HTXK 2:0.3 | HTDT "
       "| HTDB 3:0.44 | 1*1.2; 1*0.9; 2*1 3*0.9; 1*1 3*1 | lt 3"},
      // Delete the last case: nothing above it moves.
      {false, 4, 3,
       "kinds TT/1.1 HT1/1.2 GX1/1.3 -/0 DD1/1.5 | TT 1:0.1 | HTDL 2:0.2 | HTXK 3:0.3 | HTDT "
       "| HTDB | 1*1 2*1.2; 2*0.9; 3*1; 2*1 | lt 3"},
      // Insert before case 1: every number grows; the new case 1 has no kind.
      {true, 1, 3,
       "kinds -/0 TT/1.1 HT1/1.2 GX1/1.3 GX2/1.4 | TT 2:0.1 | HTDL 5:0.4 3:0.2 | HTXK 4:0.3 "
       "| HTDT | HTDB 5:0.44 | 2*1 3*1.2; 3*0.9; 4*1 5*0.9; 3*1 5*1 | lt 3"},
      // Insert before case 3.
      {true, 3, 3,
       "kinds TT/1.1 HT1/1.2 -/0 GX1/1.3 GX2/1.4 | TT 1:0.1 | HTDL 5:0.4 2:0.2 | HTXK 4:0.3 "
       "| HTDT | HTDB 5:0.44 | 1*1 2*1.2; 2*0.9; 4*1 5*0.9; 2*1 5*1 | lt 3"},
      // A case added at the end: nothing renumbered, its stale kind cleared.
      {true, 5, 3,
       "kinds TT/1.1 HT1/1.2 GX1/1.3 GX2/1.4 -/0 | TT 1:0.1 | HTDL 4:0.4 2:0.2 | HTXK 3:0.3 "
       "| HTDT | HTDB 4:0.44 | 1*1 2*1.2; 2*0.9; 3*1 4*0.9; 2*1 4*1 | lt 3"},
      // Positions outside the cases change nothing.
      {false, 5, 3, nullptr},
      {false, 0, 3, nullptr},
      {true, 6, 3, nullptr},
      {true, 0, 3, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE((c.insert ? "insert " : "delete ") + std::to_string(c.position) + " lt " +
                 std::to_string(c.longTerm));
    auto m = start(c.longTerm);
    if (c.insert)
      InsertCombinationCase(*m, c.position, 4);
    else
      DeleteCombinationCase(*m, c.position, 4);
    EXPECT_EQ(describe(*m), c.after ? std::string(c.after) : describe(*start(c.longTerm)));
    // The relations name groups and never move; stale combination slots are cleared.
    EXPECT_EQ(m->GroupData.RelationCount, 1);
    EXPECT_EQ(m->GroupData.Relations[1].Groups[2], GroupHTXK);
    for (int k = m->ExplicitCombinationCount + 1; k <= 4; ++k)
      EXPECT_EQ(m->ExplicitCombinations[k].Count, 0) << k;
  }
}

TEST(CombinationCaseMoves, DeletingEveryCaseLeavesNoInput) {
  auto m = start();
  for (int count = 4; count >= 1; --count) DeleteCombinationCase(*m, 1, count);
  EXPECT_EQ(describe(*m), "kinds -/0 -/0 -/0 -/0 DD1/1.5 | TT | HTDL | HTXK | HTDT | HTDB | | lt 1");
  // A combination already without terms (a line holding only its number) is
  // no emptied combination: it stays.
  auto n = start();
  n->ExplicitCombinations[2].Count = 0;
  DeleteCombinationCase(*n, 4, 4);
  EXPECT_EQ(n->ExplicitCombinationCount, 4);
}
