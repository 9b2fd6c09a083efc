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
#include <string>

#include "model/model_store.h"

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
};

// Applies operation `op` to element i (table index) of `m`.
ItemOutcome ApplyElementOperation(Bien::Model &m, const OperationValues &values, int op, int i,
                                  OverwriteQuestion &question);
// Applies operation `op` to node i (table index).
ItemOutcome ApplyNodeOperation(Bien::Model &m, int op, int i, OverwriteQuestion &question);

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

// Node k has left the node table: the measurements that touch it go; the node
// that was at `movedFrom` now sits at k (movedFrom 0: every node above k moved
// down one place). A measurement waiting for its second node at k is dropped.
void NodeLeftTable(Bien::Model &m, int k, int movedFrom);

} // namespace zulpre
