#pragma once
// The frame editor: what the mouse does on the main window's drawing.
//
// Menu commands arm one operation in `EditOperation`; every mouse-down on the
// drawing is dispatched on it here. The editor takes the mouse in paint-box
// pixels, edits the model through the model's own functions and asks its host
// (the main window) for everything a window does: redraw, cursors, the status
// panel, the rubber band, and the commands and dialogs of other operations.
// It owns no widget, so tests drive it with pixels computed from model
// coordinates.
#include <string>
#include <string_view>

#include "model/model_store.h"
#include "pre/picture.h"

namespace zulpre {

enum class MouseButton { Left, Right, Middle };

// Cursors of the drawing and its scroll box.
enum class EditCursor {
  Default = 0,
  Cross = 1,
  DragDown = 1000, // "RX_DRAGD"
  Drag = 1001,     // "RX_DRAG"
  ZoomIn = 1002,   // "RX_ZOOMIN"
  ZoomOut = 1003,  // "RX_ZOOMOUT"
  Add = 1004,      // "RX_THEM"
  Delete = 1005,   // "RX_XOA"
};

struct Pixel {
  int x = 0;
  int y = 0;
  friend bool operator==(const Pixel &, const Pixel &) = default;
};

// What one picked item's operation tells the scan.
enum class ItemResult {
  Done,     // the click (or window) ends here
  Continue, // go on with the next item in table order
};

// The window around the editor. Defaults do nothing, so a host overrides what
// it has.
class EditorHost {
public:
  virtual ~EditorHost() = default;
  virtual void redraw() {}
  // Zoom to fit (it also enables the zoom-window button again).
  virtual void zoomAll() {}
  // The cursor over the drawing and its scroll box; the screen cursor.
  virtual void setViewCursor(EditCursor) {}
  virtual void setScreenCursor(EditCursor) {}
  // The mouse-coordinate status panel.
  virtual void showCoordinates(const std::string & /*utf8*/) {}
  // Lets pending window messages run.
  virtual void processEvents() {}
  virtual void setZoomWindowEnabled(bool) {}
  // Shifts the drawing within its scroll box (its left and top grow).
  virtual void moveImage(int /*dx*/, int /*dy*/) {}
  // Rubber band figures, drawn dotted red in not-xor mode (twice erases).
  virtual void bandLine(Pixel, Pixel) {}
  virtual void bandRectangle(Pixel, Pixel) {}
  // While adding an element: the node square at a picked end, and the new
  // element's line.
  virtual void markNode(Pixel) {}
  virtual void drawNewElement(Pixel, Pixel) {}
  // Before the project in memory is replaced: offers to save unsaved changes.
  // False when the user left the question (Esc, the close button) or wanted
  // the project saved and it was not (the write failed or no name was
  // given): the command then stops and the project stays.
  virtual bool offerSave() { return true; }
  // The status panel shows the model's CaseStatusText (after a reset).
  virtual void showCaseStatus() {}
  // A command of the main window by its handler name ("XoaPTThanhClick").
  virtual void runCommand(std::string_view /*handler*/) {}
  // The add-element dialog with the first end's coordinates filled in.
  virtual void showAddElementDialog(double /*x*/, double /*y*/) {}
  // How the support operation was armed (the support dialog or a fixed code).
  virtual bool supportFromDialog() { return false; }
  // The selection dialogs of the element or node selection step; the result
  // is whether the choice was confirmed.
  virtual bool chooseElements() { return false; }
  virtual bool chooseNodes() { return false; }
  // The effect of an element or node operation on one picked item.
  virtual ItemResult applyElementOperation(int /*op*/, int /*element*/, bool /*inWindow*/) {
    return ItemResult::Done;
  }
  virtual ItemResult applyNodeOperation(int /*op*/, int /*node*/, bool /*inWindow*/) {
    return ItemResult::Done;
  }
  // Both corners of a selection window are given: the items inside it follow.
  virtual void windowBegins() {}
  // The project was changed by an editing operation.
  virtual void markChanged() {}
  // The clicks that copy, move, divide, mirror and the generators handle
  // themselves: their right button, and the mirror axis (their left button
  // otherwise collects through the element and node picks).
  virtual void pickOperationClick(int /*op*/, MouseButton, int /*x*/, int /*y*/) {}
};

class FrameEditor {
public:
  FrameEditor(Bien::Model &model, EditorHost &host);

  // The three mouse handlers of the drawing (paint-box pixels).
  void mouseDown(MouseButton button, int x, int y);
  void mouseMove(int x, int y);
  void mouseUp(int x, int y);

  // The element and node selection steps of the secondary button; also run
  // by the value-dialog loops of the commands.
  void NhapTietdien(bool &selectionDone);
  void NhapDKBien(bool &selectionDone);
  bool selectionDone = false;

  // True when the secondary button gives the armed operation nothing to do
  // (no operation, or measuring): then it may open the popup menu.
  bool secondaryButtonIdle() const;

  // The paint-box position of a stored screen position.
  Pixel displayPosition(int sx, int sy) const;
  // The first element from table index `from` on under the mouse; 0: none.
  int elementAt(int x, int y, int from = 1) const;
  // The point a click picks as an element end: the first grid point under
  // the mouse (rows from the bottom, columns from the left), else the first
  // node under it. False when there is none.
  bool pointAt(int x, int y, Bien::PickedPoint &point) const;
  // Deletes element i and the end nodes no other element uses.
  void deleteElement(int i);

  // Rubber band state (paint-box pixels); 1 line, 2 rectangle.
  Pixel BandStart, BandEnd;
  int BandMode = 0;
  Pixel PanAnchor;

private:
  void pickPointForNewElement(int x, int y);
  void NhapPhanTu();
  void firstEnd();
  void secondEnd();
  int nodeAtScreen(int sx, int sy, bool last) const;
  bool elementEndAt(int sx, int sy) const;

  void elementPick(int op, int x, int y);
  void nodePick(int op, int x, int y);
  // Window corners; true when the second corner was given (x, y stored).
  bool windowCorner(int x, int y);
  void measurePick(int x, int y);
  void AddMeasurePoint();
  void DrawRubberBand(int x, int y);
  void zoomWindowRelease();

  Bien::Model &m_;
  EditorHost &host_;
};

// Renumbers the nodes (bottom row first, left to right) and the elements (by
// their midpoints, the same order); element ends take the new node numbers.
void RenumberNodes(Bien::Model &m);
void RenumberElements(Bien::Model &m);

// Builds the grid points from the spacings with the current view scale.
using NhapSL::BuildGridPoints;

} // namespace zulpre
