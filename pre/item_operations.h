#pragma once
// What one element or node operation does to one item.
//
// A command arms an operation (EditOperation) and a dialog stages its value;
// then the operation is applied item by item, by the mouse (one item or a
// window, FrameEditor) or by the selection dialogs (all, parallel to an axis,
// a typed list). Both roads call the two effect functions here, so an item
// gets the same data whichever way it was chosen; the roads differ only in
// the overwrite question (asked on a click, once per window, never from a
// dialog) and in how element deletion closes the gap (the dialogs move the
// last element into the freed slot).
//
// Adding an operation: give it a case in ApplyElementOperation or
// ApplyNodeOperation, with its question in overwriteQuestion() when it asks
// one. The values it takes from its dialog go into OperationValues.
//
// The load operations (6, 7, 10, 15, 16, 17, 30) work on the current load
// case and do nothing while there is none.
#include <string>
#include <vector>

#include "model/model_store.h"
#include "pre/wind_loads.h"

namespace zulpre {

// The staged values that live in the dialogs rather than in the model's
// staging globals.
struct OperationValues {
  // Geometric section (5): the shape 1 "CN", 2 "TR", 3 "I", 4 "TE", 5 "HOP"
  // and the six values of the geometric-section dialog.
  int SectionShape = 0;
  Bien::OneBased<double, 6> SectionValues;
  // Rolled-steel section (22): the profile name of the steel dialog.
  std::string SteelSectionName;
  // General section (26): area and moment of inertia.
  double GeneralArea = 0, GeneralInertia = 0;
  // Member load (7): the kind 1 "PHANBO", 2 "TAPTRUNG", 3 "TAMGIAC",
  // 4 "THANG", 5 "DOCTRUC", the axes "TT" or "DP", the five values (a
  // position left empty is PositionNotGiven) and whether the dialog's axes
  // choice shows "Địa phương".
  int StagedKind = 0;
  std::string StagedAxes;
  Bien::OneBased<double, 5> StagedValues;
  bool LocalAxes = false;
  // Deleting member loads (16): the self weight, the loads.
  bool DeleteSelfWeight = false, DeleteMemberLoads = false;
  // Deleting node loads (17): the loads, the support displacements.
  bool DeleteNodeLoads = false, DeleteDisplacements = false;
  // Wind (30).
  WindParameters Wind;
};

// The overwrite question on one road.
class OverwriteQuestion {
public:
  enum class Road {
    Click,  // one item picked: asked for each item that holds data
    Window, // a selection window: asked once, the answer kept for the window
    Dialog, // the selection dialogs: never asked
  };
  explicit OverwriteQuestion(Road road) : road_(road) {}
  // True when the item may be written; `text` is the question for it.
  bool allows(const char *text);
  Road road() const { return road_; }

private:
  Road road_;
  bool answeredYes_ = false;
};

enum class ItemOutcome {
  Applied,  // the item was changed
  Declined, // the overwrite question was answered "&Không"
  Refused,  // a check of the operation failed (with its message): the run ends
  Nothing,  // the operation does nothing to this kind of item
  Stopped,  // the item may not be chosen (with its message): the choosing ends
            // there, what was chosen before stays chosen
};

// Applies operation `op` to element i (table index) of `m`.
ItemOutcome ApplyElementOperation(Bien::Model &m, const OperationValues &values, int op, int i,
                                  OverwriteQuestion &question);
// Applies operation `op` to node i (table index).
ItemOutcome ApplyNodeOperation(Bien::Model &m, const OperationValues &values, int op, int i,
                               OverwriteQuestion &question);

// Checks an element operation on the elements a selection dialog chose
// (table indices, an element twice when it was listed twice) before any of
// them is changed: the member load's positions against each element and the
// room for one more load per listing, the wind load's room likewise. Shows
// the message of the first failure and returns false; true for operations
// without checks.
bool CheckElementOperation(Bien::Model &m, const OperationValues &values, int op,
                           const std::vector<int> &elements);

// Lists a member-load definition unless an equal one is listed; false (with
// the store's message) when the list is full.
bool ListMemberLoadDef(Bien::Model &m, const Bien::TaiThanh &def);

// Whether a declined item lets the click go on to the next item under the
// mouse (geometric section and the loads) or ends it.
bool DeclineGoesOn(int op);

// Deleting elements from the selection dialogs: element i goes and the last
// element takes its slot; an end node that no element uses any more goes the
// same way (the last node takes its slot). Measurements that touch a removed
// node go, the moved node keeps its own, and the selections are emptied.
void DeleteElementMovingLast(Bien::Model &m, int i);
// Every node and element goes; load cases, value lists and the grid stay.
void DeleteAllElements(Bien::Model &m);

// Both selections emptied (every entry 0, the counts 0).
void EmptySelections(Bien::Model &m);

// Element i carries a member load in a case 1..ModelCaseCount: a distributed
// one or a concentrated one.
bool CarriesMemberLoads(const Bien::Model &m, int i);
// Operations 19, 37 and 38 on one chosen element: its table index is
// appended to the selection. Operation 37 refuses an element that carries a
// member load (message; the choosing ends there).
ItemOutcome CollectElement(Bien::Model &m, int op, int i);
// Whether an operation only collects the selection (the model is unchanged).
bool CollectsSelection(int op);

// Node k has left the node table: the measurements that touch it go; the node
// that was at `movedFrom` now sits at k (movedFrom 0: every node above k moved
// down one place). A measurement waiting for its second node at k is dropped.
void NodeLeftTable(Bien::Model &m, int k, int movedFrom);

} // namespace zulpre
