#pragma once
// The load cases of the model: adding, inserting and deleting a case with
// everything that belongs to it, and the current case that the load
// operations work on.
//
// Every per-case datum moves with its case: the name, each element's member
// loads, concentrated loads, self-weight factor and wind slot, each node's
// load and support displacement, and the combination input of all three modes
// (model/combination_case_moves.h). The current case follows its case: an
// insert at or before it raises it by one, deleting a lower case lowers it,
// and deleting the current case itself leaves no current case.
#include <string>

#include "model/model_store.h"

namespace zulpre {

// Whether c names a case of the model (1..ModelCaseCount).
bool IsLoadCase(const Bien::Model &m, int c);
// Whether the load operations have a case to work on.
bool HasCurrentCase(const Bien::Model &m);

// The status panel's text for the current case N (0: none).
std::string CurrentCaseText(int n);
// Makes case n current (0: none) and sets the status text.
void SetCurrentCase(Bien::Model &m, int n);

// A new case `name` (TCVN3) before case n (1..count), or at the end (n =
// count + 1). The caller has checked n, that a case is free and that no
// kept block refuses it (below).
void InsertLoadCase(Bien::Model &m, int n, const std::string &name);
// Deletes case n (1..count): the later cases move down by one and the slot of
// the old last case is emptied (its name stays, unread). The caller has
// checked that no kept block refuses it.
void DeleteLoadCase(Bien::Model &m, int n);

// While the TO HOP block is kept as the file has it (Model::
// KeptCombinationBlock), its case numbers are the file's: a case inserted
// before case n or deleting case n would leave them naming other cases. The
// message that refuses it (UTF-8), or "" when the block is not kept or the
// case is added at the end (n = count + 1 renumbers nothing).
std::string KeptBlockRefusal(const Bien::Model &m, int n, bool inserting);

// Empties the per-case data of slot c (1..10) of every element and node.
void ClearCaseSlot(Bien::Model &m, int c);

} // namespace zulpre
