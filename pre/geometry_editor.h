#pragma once
// The mouse under copy (19), move (20), divide (37) and mirror (38, 39).
//
// The left button collects the selection through the frame editor's element
// and node picks (one item or a window; the divide refuses a loaded element).
// The right button opens the operation's dialog on what was collected, or,
// with nothing collected, runs the command again. Under 39 the left button
// picks the mirror axis, an element or two points, and mirrors the selection
// about it. Nothing here owns a widget: the dialogs are opened through the
// host, so tests drive it with pixels.
#include <functional>

#include "model/helpers.h"
#include "model/model_store.h"
#include "pre/frame_editor.h"

namespace zulpre {

class GeometryEditor {
public:
  // `openDialog` shows the dialog of an operation (19 copy, 20 move, 37
  // divide, 38 and 39 mirror) modally.
  GeometryEditor(Bien::Model &model, FrameEditor &frame, EditorHost &host,
                 std::function<void(int op)> openDialog);

  static bool Handles(int op) { return op == 19 || op == 20 || op == 37 || op == 38 || op == 39; }
  // The menu command that starts operation `op` again; null for an
  // operation not handled here.
  static const char *CommandOf(int op);

  // A mouse-down under one of these operations (paint-box pixels).
  void mouseDown(int op, MouseButton button, int x, int y);

private:
  void pickAxis(int x, int y);
  void mirror(Bien::PointXY l1, Bien::PointXY l2);

  Bien::Model &m_;
  FrameEditor &frame_;
  EditorHost &host_;
  std::function<void(int)> openDialog_;
};

} // namespace zulpre
