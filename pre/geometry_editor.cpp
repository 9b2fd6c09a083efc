/*
 * Routes mouse-downs under copy, move, divide and mirror. A left click acts only under 39, where
 * it picks the mirror axis by element or by two points. A right click drops a half-given axis
 * point. It then opens the operation's dialog through the callback when something was collected,
 * or else runs the operation's menu command again through the host.
 */
#include "pre/geometry_editor.h"

#include "platform/messages.h"
#include "pre/geometry_operations.h"

namespace zulpre {

namespace {

constexpr int kAxisByElement = 3;
constexpr int kAxisByPoints = 4;

} // namespace

const char *GeometryEditor::CommandOf(int op) {
  switch (op) {
  case 19:
    return "SaochepPTClick";
  case 20:
    return "MoveNutClick";
  case 37:
    return "ChiacatPTClick";
  case 38:
  case 39:
    return "TaoPTdoixungClick";
  default:
    return nullptr;
  }
}

GeometryEditor::GeometryEditor(Bien::Model &model, FrameEditor &frame, EditorHost &host,
                               std::function<void(int op)> openDialog)
    : m_(model), frame_(frame), host_(host), openDialog_(std::move(openDialog)) {}

void GeometryEditor::mouseDown(int op, MouseButton button, int x, int y) {
  if (!Handles(op) || button == MouseButton::Middle) return;
  if (button == MouseButton::Left) {
    // Collecting is the frame editor's element and node picking.
    if (op == 39) pickAxis(x, y);
    return;
  }
  // A window corner or an axis point given before is dropped.
  if (m_.AddElementStep != 0) {
    m_.AddElementStep = 0;
    host_.redraw();
  }
  // Move collects nodes and the others collect elements, so only the count that matches the
  // operation decides.
  const bool collected = op == 20 ? m_.SelectedNodeCount > 0 : m_.SelectedElementCount > 0;
  if (collected) {
    if (openDialog_) openDialog_(op);
    return;
  }
  host_.runCommand(CommandOf(op));
}

void GeometryEditor::pickAxis(int x, int y) {
  if (m_.ElementPickMode == kAxisByElement) {
    const int i = frame_.elementAt(x, y);
    if (i == 0) return;
    const Bien::Phantu &axis = m_.ModelElements[i];
    mirror({axis.End1.X, axis.End1.Y}, {axis.End2.X, axis.End2.Y});
    return;
  }
  if (m_.ElementPickMode != kAxisByPoints) return;
  frame_.BandMode = 1;
  Bien::PickedPoint p;
  if (!frame_.pointAt(x, y, p)) return;
  // A step outside 0..1 restarts at 0, so the increment gives 1 for the first point and 2 for the
  // second. For example, a step of 2 left from an earlier pair becomes 0 and then 1.
  if (m_.AddElementStep < 0 || m_.AddElementStep >= 2) m_.AddElementStep = 0;
  ++m_.AddElementStep;
  m_.NewElementEnds[m_.AddElementStep] = p;
  if (m_.AddElementStep == 1) {
    // The line band follows the mouse from the first point.
    frame_.BandStart = frame_.BandEnd = frame_.displayPosition(p.ScreenX, p.ScreenY);
    return;
  }
  const Bien::PickedPoint first = m_.NewElementEnds[1];
  // The step is reset before the coincidence check, so after either the refusal or the mirror the
  // next click starts a new pair.
  m_.AddElementStep = 0;
  if (SameAxisPoints({first.X, first.Y}, {p.X, p.Y})) {
    // No line passes through one point: the axis is to be picked again.
    zul::showMessage("Hai nút trùng nhau, không được chọn như vậy!");
    host_.redraw();
    return;
  }
  mirror({first.X, first.Y}, {p.X, p.Y});
}

void GeometryEditor::mirror(Bien::PointXY l1, Bien::PointXY l2) {
  if (MirrorSelectedElements(m_, l1, l2) > 0) host_.markChanged();
  // The selection is cleared whether or not any element was mirrored, so another mirror needs a
  // new collection.
  m_.SelectedElements.fill(0);
  m_.SelectedElementCount = 0;
  host_.redraw();
}

} // namespace zulpre
