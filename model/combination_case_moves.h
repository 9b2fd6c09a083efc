#pragma once
// The combination input follows the load cases when one is inserted or
// deleted, so that it names the same loads afterwards.
//
// Both functions work on the model's data of all three modes, whichever mode
// is in force (the data of the other modes stay in memory and come back when
// the user picks their dialog again):
//   - mode 1, `CaseKinds`: entry c belongs to case c; the entries move with
//     their cases;
//   - mode 2, `GroupData`: every entry of the five groups keeps its place in
//     its group and takes its case's new number; the relations name groups,
//     not cases, and do not change;
//   - mode 3, `ExplicitCombinations`: every term keeps its place and takes its
//     case's new number; `LongTermCombination` follows the combination it
//     names.
// The dialogs' working copies (`CaseKindsCopy`, `GroupDataCopy`) are not
// touched: each dialog takes its copy afresh when it opens.
//
// `caseCount` is the number of load cases BEFORE the change (ModelCaseCount
// as it was); the caller changes ModelCaseCount itself, before or after the
// call. Positions outside the range given below change nothing. Nothing here
// shows a message: no table grows.
#include "model/model_store.h"

namespace Bien {

// A new load case is put at `position` (1..caseCount + 1): the cases
// position..caseCount become position + 1..caseCount + 1. Every case number
// at or above `position` grows by one; the new case has kind 0 ("Không tên")
// with factors 0, stands in no group and in no combination. Inserting at
// caseCount + 1 (a case added at the end) renumbers nothing and only clears
// the new case's kind.
void InsertCombinationCase(Model &m, int position, int caseCount);

// Load case `position` (1..caseCount) is deleted: the cases above it move
// down by one. Its kind and factors go, and the entry of the old last case
// caseCount is cleared; its group entries are dropped, the others of each
// group keep their order; its terms are dropped from every explicit
// combination. A combination that this leaves without terms is removed and
// the following ones move up. `LongTermCombination`, when it names one of the
// combinations (1..ExplicitCombinationCount), keeps naming the same
// combination, and becomes 1 when that one is removed; a number that named no
// combination before is left as it is.
void DeleteCombinationCase(Model &m, int position, int caseCount);

} // namespace Bien
