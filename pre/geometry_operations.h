#pragma once
// The geometric editing of the frame: adding an element between two typed
// points, copying the selected elements, moving the selected nodes, dividing
// the selected elements and mirroring them about an axis.
//
// These functions change the model only; the dialogs and the mouse handler
// that call them read the fields, show the window's redraw and close. Every
// refusal is a message box; capacities are checked before anything changes,
// with the store's own message.
//
// A piece made by cutting or dividing an element carries the element's
// section, material, self weight, design and architectural data and output
// sections; an end release of the old end 2 goes to the piece that now ends
// there.
#include <vector>

#include "model/helpers.h"
#include "model/model_store.h"

namespace zulpre {

// An element before c (table index) whose ends have c's stored screen
// positions, in the same or the reverse order.
bool DuplicatesEarlier(const Bien::Model &m, int c);

// ---------------------------------------------------------------- adding

enum class AddResult {
  Added,
  SameEnds,    // "Hai nút trùng nhau, không tạo được phần tử"
  Full,        // a table has no room (the store's message)
  Duplicate,   // "Phần tử đã tồn tại, bạn không thể nhập thêm vào được !"
  LoadedSplit, // an end lies inside a loaded element
};
// The element from (x1, y1) to (x2, y2): its end nodes are found by their
// coordinates (the last node exactly there, else the last within 1e-5) or
// made; two ends on one node are refused as the same point; an element that
// an end lies inside is cut there. A refusal leaves the model as it was.
AddResult AddElementByCoordinates(Bien::Model &m, double x1, double y1, double x2, double y2);

// ---------------------------------------------------------------- copy, move

// Copies every selected element by (dx, dy), in selection order. A copy
// that would lie on an existing element, or whose end lies inside a loaded
// element, is refused with its message and the others go on. An end of a
// copy that lies inside an unloaded element cuts it there; an element cut so
// that is still to be copied has its copy made in two: itself, then the piece
// cut off. When the tables have no room for one more copy (two nodes and
// three elements) the rest is refused. Returns the number of copies made.
int CopySelectedElements(Bien::Model &m, double dx, double dy);

// Moves every selected node by (dx, dy), in selection order. A node that
// would land on another node or strictly inside an element that stays where
// it is (one without an end among the nodes still to move), or would leave an
// element of it shorter than the positions of its loads, stays with a
// message. Returns the number moved.
int MoveSelectedNodes(Bien::Model &m, double dx, double dy);

// ---------------------------------------------------------------- divide

enum class DivideResult {
  Done,
  DifferentLengths, // user lengths on elements of different lengths
  LengthsTooLong,   // the user lengths add up to more than the element
  Full,             // the tables have no room for the pieces
};
// Divides every selected element (each once, in selection order) into n
// pieces: equal ones when `lengths` is empty, else the first n - 1 pieces of
// the user's lengths and the last one what is left. Checks every element
// before anything changes; a refusal changes nothing (with its message).
DivideResult DivideSelectedElements(Bien::Model &m, int n, const std::vector<double> &lengths);

// ---------------------------------------------------------------- mirror

// Mirrors every selected element, in selection order, about the line through
// l1 and l2: a bare element between the mirror images of its ends, on the
// nodes found there (within 1e-5) or on new ones. An image that lies on an
// existing element is refused with its message. An end of the image that
// lies inside an older element cuts it there, as adding does; inside a
// loaded element the image is refused with its message. An element cut so
// that is still to be mirrored has its image made in two: itself, then the
// piece cut off. When the tables have no room for one more image (two nodes
// and three elements) the rest is refused. Returns the number made.
int MirrorSelectedElements(Bien::Model &m, Bien::PointXY l1, Bien::PointXY l2);

// Two axis points closer than the mirror takes for a line (1e-5 each way).
bool SameAxisPoints(Bien::PointXY a, Bien::PointXY b);

} // namespace zulpre
