#pragma once
// The work of the selection dialogs ("Chọn phần tử", "Danh sách ", "Chọn
// nút", "Danh sách nút  "): the armed operation applied to every element,
// to those parallel to an axis, to every node, or to the items whose numbers
// the user typed. The dialogs are thin windows over these functions.
#include <string_view>
#include <vector>

#include "model/model_store.h"
#include "pre/frame_editor.h"
#include "pre/item_operations.h"

namespace zulpre {

// Element pick modes (ElementPickMode); the node pick modes are 1 to 4.
enum PickMode {
  kPickAll = 1,
  kPickList = 2,
  kPickSingle = 3,
  kPickWindow = 4,
  kPickParallelX = 5,
  kPickParallelY = 6,
};

// Capacities of the typed lists after expansion.
constexpr int kElementListCapacity = 63;
constexpr int kNodeListCapacity = 52;

// What the selection dialogs need of the window around them.
class SelectionHost {
public:
  virtual ~SelectionHost() = default;
  // The armed operation on one item, without the overwrite question.
  virtual ItemOutcome applyToElement(int op, int element) = 0;
  virtual ItemOutcome applyToNode(int op, int node) = 0;
  // Checks the operation on every chosen element (table indices, in the
  // order they are visited) before any is changed; false after the message
  // of the first that it refuses.
  virtual bool checkElements(int /*op*/, const std::vector<int> & /*elements*/) { return true; }
  // Elements were deleted by the dialog itself.
  virtual void elementsDeleted() = 0;
  virtual void redraw() = 0;
  virtual void setViewCursor(EditCursor cursor) = 0;
};

// Modes 1 (all), 5 (parallel to X) and 6 (parallel to Y) of "Chọn phần tử":
// the armed operation on every chosen element in table order, then one
// redraw. False when a check of the operation refused an element: the
// chosen elements are checked first, so then none of them was changed.
bool ApplyToChosenElements(Bien::Model &m, SelectionHost &host, int mode);
// The typed numbers in typed order: every element carrying the number, then
// a redraw per number. False when a check refused an element (checked first,
// as above).
bool ApplyToListedElements(Bien::Model &m, SelectionHost &host, const std::vector<int> &numbers);
// "Tất cả" of "Chọn nút": every node, then one redraw.
void ApplyToAllNodes(Bien::Model &m, SelectionHost &host);
void ApplyToListedNodes(Bien::Model &m, SelectionHost &host, const std::vector<int> &numbers);

// A typed list as the list dialogs read it: expanded ("1,4", "2-10-2"),
// split at blanks, each item a signed integer (an item that starts with no
// number counts as 0 and as a bad item; "12a" counts as 12). TooLong when it
// holds more than `capacity` numbers: nothing of it is to be applied.
struct TypedList {
  std::vector<int> Numbers;
  int BadItems = 0;
  bool TooLong = false;
};
TypedList ReadTypedList(std::string_view text, int capacity);

} // namespace zulpre
