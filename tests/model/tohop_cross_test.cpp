// The TO HOP block that the pre-processor writes, read back by the
// combination program's own reader into the same rules and combinations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combine/zultohop.h"
#include "common/test_util.h"
#include "model/model_store.h"
#include "model/data_file_reader.h"
#include "model/data_file_writer.h"
#include "platform/files.h"
#include "platform/messages.h"

using namespace Bien;

namespace {

Zultohop::ControlInfo readByCombination(Model &m) {
  XulySL(m);
  Zultohop::ControlInfo info;
  EXPECT_TRUE(Zultohop::ReadControlInfo(zul::splitLines(DataFileText(m)), "x.zul", info));
  return info;
}

std::unique_ptr<Model> load(const char *name) {
  auto m = std::make_unique<Model>();
  ResetModel(*m);
  EXPECT_TRUE(
      LoadProject(*m, zultest::sourceDir() + "/tests/model/fixtures/" + name).ok());
  return m;
}

TEST(TohopAcrossPrograms, ModeOneKindsAndFactors) {
  zul::ScriptedBoxes boxes;
  auto m = load("combo1.zul");
  m->CaseKinds[2] = {KindHT1, -100.5, -100, 1000, -100}; // wider than the field
  auto info = readByCombination(*m);
  ASSERT_EQ(info.mode, 1);
  for (int c = 1; c <= m->ModelCaseCount; ++c) {
    const CaseTypeRecord &p = m->CaseKinds[c];
    EXPECT_EQ(info.caseTypes[c].kind, p.Kind) << c;
    EXPECT_EQ(info.caseTypes[c].f[0], p.BasicFactor1) << c;
    EXPECT_EQ(info.caseTypes[c].f[1], p.BasicFactor2) << c;
    EXPECT_EQ(info.caseTypes[c].f[2], p.SpecialFactor1) << c;
    EXPECT_EQ(info.caseTypes[c].f[3], p.SpecialFactor2) << c;
  }
}

TEST(TohopAcrossPrograms, ModeTwoGroupsAndRelations) {
  zul::ScriptedBoxes boxes;
  auto m = load("combo2.zul");
  auto info = readByCombination(*m);
  ASSERT_EQ(info.mode, 2);
  const LoadGroup *groups[6] = {nullptr, &m->GroupData.TT, &m->GroupData.HTDL,
                                &m->GroupData.HTXK, &m->GroupData.HTDT, &m->GroupData.HTDB};
  for (int code = 1; code <= 5; ++code) {
    ASSERT_EQ(static_cast<int>(info.groups[code].size()), groups[code]->Count) << code;
    for (int e = 1; e <= groups[code]->Count; ++e) {
      EXPECT_EQ(info.groups[code][e - 1].loadCase, groups[code]->Entries[e].Case);
      EXPECT_EQ(info.groups[code][e - 1].f[1], groups[code]->Entries[e].BasicFactor2);
    }
  }
  ASSERT_EQ(static_cast<int>(info.relations.size()), m->GroupData.RelationCount);
  for (int r = 1; r <= m->GroupData.RelationCount; ++r)
    for (int k = 1; k <= m->GroupData.Relations[r].Count; ++k)
      EXPECT_EQ(info.relations[r - 1].groups[k - 1], m->GroupData.Relations[r].Groups[k]);
}

TEST(TohopAcrossPrograms, ModeThreeCombinations) {
  zul::ScriptedBoxes boxes;
  auto m = load("combo3.zul");
  int k = AddExplicitCombination(*m);
  AddCombinationTerm(m->ExplicitCombinations[k], 3, -12.5);
  AddCombinationTerm(m->ExplicitCombinations[k], 2, -100.25); // wider than the field
  auto info = readByCombination(*m);
  ASSERT_EQ(info.mode, 3);
  EXPECT_EQ(info.longTermCombination, m->LongTermCombination);
  ASSERT_EQ(static_cast<int>(info.combinations.size()), m->ExplicitCombinationCount);
  for (int i = 1; i <= m->ExplicitCombinationCount; ++i) {
    const Knhomtai &c = m->ExplicitCombinations[i];
    ASSERT_EQ(static_cast<int>(info.combinations[i - 1].terms.size()), c.Count) << i;
    for (int t = 1; t <= c.Count; ++t) {
      EXPECT_EQ(info.combinations[i - 1].terms[t - 1].loadCase, c.Terms[t].Case);
      EXPECT_EQ(info.combinations[i - 1].terms[t - 1].factor, c.Terms[t].Factor);
    }
  }
}

} // namespace
