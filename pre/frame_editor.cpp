/*
 * Turns mouse clicks, moves and releases on the frame drawing into model edits, according to the
 * operation code armed in EditOperation (1..40). One table row per code says what the left button
 * does, what the right and middle buttons do, and which menu command a secondary click runs again;
 * mouseDown dispatches on that row. Adding an element is a two-click state machine in
 * AddElementStep, with the picked points in NewElementEnds[1..2]. Measuring runs a similar machine
 * in MeasureStep, and window picks reuse the same slots as corners. All drawing goes through the
 * host, and each finished step asks for a redraw.
 */
#include "pre/frame_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "pre/geometry_operations.h"
#include "pre/hit_tests.h"
#include "pre/item_operations.h"
#include "pre/picture.h"
#include "pre/renumber.h"

namespace zulpre {

namespace {

// What the left button does under an operation.
enum class Left { Nothing, Point, Element, Node, Pan, ZoomWindow, ZoomIn, ZoomOut, Measure, Own };
// What the secondary button does.
enum class Secondary {
  Nothing,
  AddDialog,        // the add-element dialog
  Command,          // a menu command again
  ElementStep,      // element selection step, then the command when not confirmed
  NodeStep,         // node selection step, then the command when not confirmed
  SupportStep,      // node step, then the support dialog command when armed by it
  Resume,           // back to the operation armed before the view operation
  AbandonWindow,    // drop the zoom window
  Own,              // the operation handles its own clicks
};

// One row of the dispatch table. command is the action name passed to runCommand; it is null where
// no case of the row uses it.
struct Row {
  Left left;
  Secondary secondary;
  bool middleToo; // the middle button does what the right one does
  const char *command;
};

// Indexed by operation code 1..40.
const Row kRows[41] = {
    {Left::Nothing, Secondary::Nothing, false, nullptr},
    /* 1 */ {Left::Point, Secondary::AddDialog, false, "ThemPTThanhClick"},
    /* 2 */ {Left::Element, Secondary::Command, false, "XoaPTThanhClick"},
    /* 3 */ {Left::Node, Secondary::SupportStep, false, "dkbientonngquatClick"},
    /* 4 */ {Left::Pan, Secondary::Resume, true, nullptr},
    /* 5 */ {Left::Element, Secondary::ElementStep, true, "Dngtitdinhnhhc1Click"},
    /* 6 */ {Left::Node, Secondary::NodeStep, true, "Titrngnt1Click"},
    /* 7 */ {Left::Element, Secondary::ElementStep, true, "Titrngthanh1Click"},
    /* 8 */ {Left::Element, Secondary::ElementStep, true, "Phntcbit1Click"},
    /* 9 */ {Left::Element, Secondary::ElementStep, true, "Vtliubtng1Click"},
    /* 10 */ {Left::Node, Secondary::NodeStep, true, "Chuynvgita1Click"},
    /* 11 */ {Left::Element, Secondary::Command, true, "Xotitdin1Click"},
    /* 12 */ {Left::Element, Secondary::Command, true, "Xovtliu1Click"},
    /* 13 */ {Left::Element, Secondary::Command, true, "Xophntcbit1Click"},
    /* 14 */ {Left::Node, Secondary::Command, false, "Xoiukinbin1Click"},
    /* 15 */ {Left::Element, Secondary::ElementStep, true, "Trnglngring1Click"},
    /* 16 */ {Left::Element, Secondary::ElementStep, true, "Xotitrng1Click"},
    /* 17 */ {Left::Node, Secondary::NodeStep, true, "Xotitrngnt1Click"},
    /* 18 */ {Left::Nothing, Secondary::Own, false, nullptr},
    /* 19 */ {Left::Element, Secondary::Own, false, nullptr},
    /* 20 */ {Left::Node, Secondary::Own, false, nullptr},
    /* 21 */ {Left::ZoomWindow, Secondary::AbandonWindow, false, nullptr},
    /* 22 */ {Left::Element, Secondary::ElementStep, true, "Titdinthphnh1Click"},
    /* 23 */ {Left::Element, Secondary::ElementStep, true, "Sliukintrc1Click"},
    /* 24 */ {Left::Element, Secondary::ElementStep, true, "Thitkct1Click"},
    /* 25 */ {Left::Element, Secondary::ElementStep, true, "Thitkdm1Click"},
    /* 26 */ {Left::Element, Secondary::ElementStep, true, "Titdinbtk1Click"},
    /* 27 */ {Left::Nothing, Secondary::Own, false, nullptr},
    /* 28 */ {Left::Nothing, Secondary::Own, false, nullptr},
    /* 29 */ {Left::Nothing, Secondary::Own, false, nullptr},
    /* 30 */ {Left::Element, Secondary::ElementStep, true, "Tngdntitrnggi1Click"},
    /* 31 */ {Left::Element, Secondary::Command, false, "Xothitk1Click"},
    /* 32 */ {Left::Element, Secondary::Command, false, "Xosliukintrc1Click"},
    /* 33 */ {Left::ZoomIn, Secondary::Resume, true, nullptr},
    /* 34 */ {Left::ZoomOut, Secondary::Resume, true, nullptr},
    /* 35 */ {Left::Measure, Secondary::Nothing, false, nullptr},
    /* 36 */ {Left::Element, Secondary::ElementStep, true, "MatcatthanhClick"},
    /* 37 */ {Left::Element, Secondary::Own, false, nullptr},
    /* 38 */ {Left::Element, Secondary::Own, false, nullptr},
    /* 39 */ {Left::Own, Secondary::Own, false, nullptr},
    /* 40 */ {Left::Element, Secondary::ElementStep, true, "MnTKDanClick"},
};

// Values of ElementPickMode and NodePickMode: pick with a single click near the item, or with a
// two-corner window.
constexpr int kPickModeSingle = 3;
constexpr int kPickModeWindow = 4;

// The same stored screen position.
bool sameScreen(int ax, int ay, int bx, int by) { return ax == bx && ay == by; }

} // namespace

FrameEditor::FrameEditor(Bien::Model &model, EditorHost &host) : m_(model), host_(host) {}

// Converts stored screen coordinates to view pixels through NhapSL::PixelX and PixelY under the
// model's current view.
Pixel FrameEditor::displayPosition(int sx, int sy) const {
  return {NhapSL::PixelX(m_, sx), NhapSL::PixelY(m_, sy)};
}

// ---------------------------------------------------------------- dispatch

bool FrameEditor::secondaryButtonIdle() const {
  // Any code outside 1..40, including 0 for nothing armed, counts as idle, and the binding then
  // lets the right-button context menu open.
  const int op = m_.EditOperation;
  return op < 1 || op > 40 || kRows[op].secondary == Secondary::Nothing;
}

void FrameEditor::mouseDown(MouseButton button, int x, int y) {
  const int op = m_.EditOperation;
  // Codes outside 1..40 would index past the table, so they are rejected before kRows is read.
  if (op < 1 || op > 40) return;
  const Row &row = kRows[op];
  if (button == MouseButton::Left) {
    switch (row.left) {
    case Left::Nothing:
      return;
    case Left::Point:
      pickPointForNewElement(x, y);
      return;
    case Left::Element:
      elementPick(op, x, y);
      return;
    case Left::Node:
      nodePick(op, x, y);
      return;
    case Left::Pan:
      // Pan only records the anchor here; the image moves once, on release, by the whole drag.
      host_.setScreenCursor(EditCursor::DragDown);
      PanAnchor = {x, y};
      return;
    case Left::ZoomWindow:
      // The first click only stores a corner. The second click completes the window; the redraw
      // and the reset of AddElementStep to 0 prepare for mouseUp, which zooms when the step is
      // back at 0.
      if (windowCorner(x, y)) {
        host_.redraw();
        m_.AddElementStep = 0;
      }
      return;
    case Left::ZoomIn:
    case Left::ZoomOut: {
      const bool in = row.left == Left::ZoomIn;
      host_.setViewCursor(in ? EditCursor::ZoomIn : EditCursor::ZoomOut);
      // Each click multiplies the zoom by the set ratio; for example, 1.0 with a ratio of 1.25
      // becomes 1.25, then 1.5625. The zoom window is disabled afterwards.
      m_.ViewZoom *= in ? m_.ZoomInRatio : m_.ZoomOutRatio;
      host_.redraw();
      host_.setZoomWindowEnabled(false);
      return;
    }
    case Left::Measure:
      measurePick(x, y);
      return;
    case Left::Own:
      host_.pickOperationClick(op, button, x, y);
      return;
    }
    return;
  }
  // The middle button acts like the right one only on rows marked middleToo; the right button
  // always goes on to the secondary action.
  if (button == MouseButton::Middle && !row.middleToo) return;
  switch (row.secondary) {
  case Secondary::Nothing:
    return;
  case Secondary::AddDialog:
    // When a first end is already picked for a counted pending element, the dialog opens at that
    // end's coordinates; otherwise the add command runs again.
    if (m_.AddElementStep == 1 && m_.PendingElementCounted)
      host_.showAddElementDialog(m_.NewElementEnds[1].X, m_.NewElementEnds[1].Y);
    else
      host_.runCommand(row.command);
    return;
  case Secondary::Command:
    host_.runCommand(row.command);
    return;
  case Secondary::ElementStep:
    // The step first drops a half-drawn pending element if there is one, and then leaves
    // selectionDone as it was. Otherwise it asks the host for an element choice, and only an
    // unconfirmed choice runs the command again.
    NhapTietdien(selectionDone);
    if (!selectionDone) host_.runCommand(row.command);
    return;
  case Secondary::NodeStep:
    NhapDKBien(selectionDone);
    if (!selectionDone) host_.runCommand(row.command);
    return;
  case Secondary::SupportStep:
    NhapDKBien(selectionDone);
    // The support command runs again only when the host reports supportFromDialog.
    if (!selectionDone && host_.supportFromDialog()) host_.runCommand(row.command);
    return;
  case Secondary::Resume:
    // Returns to the operation saved in ResumeOperation, for example measuring (35) after a zoom.
    m_.EditOperation = m_.ResumeOperation;
    return;
  case Secondary::AbandonWindow:
    // Disarms the zoom window; a half-made window or element is dropped with CancelPendingElement
    // and the view is redrawn.
    m_.EditOperation = 0;
    if (m_.AddElementStep != 0) {
      Bien::CancelPendingElement(m_);
      host_.redraw();
    }
    return;
  case Secondary::Own:
    host_.pickOperationClick(op, button, x, y);
    return;
  }
}

void FrameEditor::mouseMove(int x, int y) {
  // Model coordinates are the pixel offset from the origin, divided by the zoom and by scale times
  // unit factor, with y flipped. Example: x 300, origin 100, zoom 2 and per-unit 50 give
  // (300-100)/2/50 = 2.00.
  const double perUnit = m_.ViewScale * m_.UnitFactor;
  // Any zero divisor skips the coordinate display rather than showing infinities.
  if (m_.ViewScale != 0 && perUnit != 0 && m_.ViewZoom != 0) {
    const double mx = ((x - m_.OriginX) / m_.ViewZoom) / perUnit;
    const double my = ((m_.OriginY - y) / m_.ViewZoom) / perUnit;
    host_.processEvents();
    host_.showCoordinates(Thuvien::FormatReal(2, mx) + " : " + Thuvien::FormatReal(2, my));
  }
  // The band follows the mouse only while an element or a measurement waits for its second point.
  if (m_.AddElementStep == 1 || m_.MeasureStep == 1) DrawRubberBand(x, y);
  // Only add, delete and pan set a cursor on every move; other operations keep whatever cursor
  // they last set.
  switch (m_.EditOperation) {
  case 1:
    host_.setViewCursor(EditCursor::Add);
    break;
  case 2:
    host_.setViewCursor(EditCursor::Delete);
    break;
  case 4:
    host_.setViewCursor(EditCursor::Drag);
    break;
  default:
    break;
  }
}

void FrameEditor::mouseUp(int x, int y) {
  // The pan moves the image by the drag distance from the anchor stored on press.
  if (m_.EditOperation == 4) {
    host_.setViewCursor(EditCursor::Drag);
    host_.moveImage(x - PanAnchor.x, y - PanAnchor.y);
  }
  host_.setScreenCursor(EditCursor::Default);
  // Zooms only after the second window corner, once mouseDown has reset AddElementStep to 0.
  if (m_.EditOperation == 21 && m_.AddElementStep == 0) zoomWindowRelease();
}

void FrameEditor::zoomWindowRelease() {
  const Bien::PickedPoint &p1 = m_.NewElementEnds[1];
  const Bien::PickedPoint &p2 = m_.NewElementEnds[2];
  const int width = std::abs(p1.ScreenX - p2.ScreenX);
  const int height = std::abs(p1.ScreenY - p2.ScreenY);
  // A window without width or height has nothing to zoom to: it is ignored
  // and the operation stays armed for another window.
  if (width == 0 || height == 0) return;
  host_.setZoomWindowEnabled(false);
  m_.EditOperation = 0;
  const int left = std::min(p1.ScreenX, p2.ScreenX);
  const int bottom = std::max(p1.ScreenY, p2.ScreenY);
  // The window is scaled to a 640 by 480 area, keeping the smaller factor so both sides fit.
  // Example: a 160 by 60 window gives 4 and 8, so the zoom is multiplied by 4.
  const double fx = 640.0 / width;
  const double fy = 480.0 / height;
  m_.ViewZoom *= fx < fy ? fx : fy;
  // The view is then shifted by zoomedOffset of the origin minus the left edge, and of the origin
  // minus the bottom edge, at the new zoom.
  host_.moveImage(zoomedOffset(m_.OriginX - left, m_.ViewZoom),
                  zoomedOffset(m_.OriginY - bottom, m_.ViewZoom));
  host_.redraw();
  host_.setScreenCursor(EditCursor::Default);
}

// ---------------------------------------------------------------- selection step

void FrameEditor::NhapTietdien(bool &done) {
  // A secondary click while an element's first end is picked cancels that element instead of
  // starting a selection, and leaves done untouched.
  if (m_.AddElementStep == 1) {
    Bien::CancelPendingElement(m_);
    host_.redraw();
    return;
  }
  done = host_.chooseElements();
}

void FrameEditor::NhapDKBien(bool &done) {
  if (m_.AddElementStep == 1) {
    Bien::CancelPendingElement(m_);
    host_.redraw();
    return;
  }
  done = host_.chooseNodes();
}

// ---------------------------------------------------------------- picking

bool FrameEditor::windowCorner(int x, int y) {
  // Switches the rubber band to rectangles. The corners go into NewElementEnds[1] and [2], the
  // same slots an added element uses.
  BandMode = 2;
  ++m_.AddElementStep;
  if (m_.AddElementStep == 1) {
    m_.NewElementEnds[1].ScreenX = x;
    m_.NewElementEnds[1].ScreenY = y;
    BandStart = BandEnd = {x, y};
    return false;
  }
  // Any click after the first completes the window; callers reset AddElementStep to 0 afterwards.
  m_.NewElementEnds[2].ScreenX = x;
  m_.NewElementEnds[2].ScreenY = y;
  return true;
}

namespace {

// The display offsets of an element's two ends.
void endOffsets(const Bien::Model &m, const Bien::Phantu &e, int &ax, int &ay, int &bx, int &by) {
  ax = zoomedOffset(e.End1.ScreenX, m.ViewZoom);
  ay = zoomedOffset(e.End1.ScreenY, m.ViewZoom);
  bx = zoomedOffset(e.End2.ScreenX, m.ViewZoom);
  by = zoomedOffset(e.End2.ScreenY, m.ViewZoom);
}

} // namespace

// Returns the first element, starting from index from (at least 1), whose segment passes near the
// point, or 0 if none does. The start index lets callers resume the search after a hit.
int FrameEditor::elementAt(int x, int y, int from) const {
  const PixelOrigin origin{m_.OriginX, m_.OriginY};
  for (int i = std::max(from, 1); i <= m_.ModelElementCount; ++i) {
    int ax, ay, bx, by;
    endOffsets(m_, m_.ModelElements[i], ax, ay, bx, by);
    if (NearSegment(origin, x, y, ax, ay, bx, by)) return i;
  }
  return 0;
}

void FrameEditor::elementPick(int op, int x, int y) {
  const PixelOrigin origin{m_.OriginX, m_.OriginY};
  if (m_.ElementPickMode == kPickModeSingle) {
    // Walks the overlapping elements under the click. An element whose operation answers Continue
    // passes the click on to the next element near it; any other answer redraws and stops.
    for (int i = elementAt(x, y); i != 0; i = elementAt(x, y, i + 1)) {
      // Delete (code 2) acts on the first element hit alone, without asking the host.
      if (op == 2) {
        deleteElement(i);
        host_.markChanged();
        host_.redraw();
        return;
      }
      if (host_.applyElementOperation(op, i, false) == ItemResult::Continue) continue;
      host_.redraw();
      return;
    }
    return;
  }
  if (m_.ElementPickMode != kPickModeWindow) return;
  if (!windowCorner(x, y)) return;
  host_.windowBegins();
  const Bien::PickedPoint c1 = m_.NewElementEnds[1], c2 = m_.NewElementEnds[2];
  int i = 1;
  // A while loop is used because deleting shifts later elements down: i stays put after a
  // deletion, and a Done answer ends the window early.
  while (i <= m_.ModelElementCount) {
    int ax, ay, bx, by;
    endOffsets(m_, m_.ModelElements[i], ax, ay, bx, by);
    if (SegmentInBox(origin, c1.ScreenX, c1.ScreenY, c2.ScreenX, c2.ScreenY, ax, ay, bx, by)) {
      if (op == 2) {
        deleteElement(i); // the element moved into slot i is tested next
        host_.markChanged();
        continue;
      }
      if (host_.applyElementOperation(op, i, true) == ItemResult::Done) break;
    }
    ++i;
  }
  // The window is spent whether or not anything matched, so the next click starts a new one.
  m_.AddElementStep = 0;
  host_.redraw();
}

void FrameEditor::nodePick(int op, int x, int y) {
  const PixelOrigin origin{m_.OriginX, m_.OriginY};
  if (m_.NodePickMode == kPickModeSingle) {
    for (int i = 1; i <= m_.ModelNodeCount; ++i) {
      const Bien::ModelNode &n = m_.ModelNodes[i];
      if (!NearPoint(origin, x, y, zoomedOffset(n.ScreenX, m_.ViewZoom),
                     zoomedOffset(n.ScreenY, m_.ViewZoom)))
        continue;
      // As with elements, Continue lets a node later in the table under the same click take it.
      if (host_.applyNodeOperation(op, i, false) == ItemResult::Continue) continue;
      host_.redraw();
      return;
    }
    return;
  }
  if (m_.NodePickMode != kPickModeWindow) return;
  if (!windowCorner(x, y)) return;
  host_.windowBegins();
  const Bien::PickedPoint c1 = m_.NewElementEnds[1], c2 = m_.NewElementEnds[2];
  for (int i = 1; i <= m_.ModelNodeCount; ++i) {
    const Bien::ModelNode &n = m_.ModelNodes[i];
    if (PointInBox(origin, c1.ScreenX, c1.ScreenY, c2.ScreenX, c2.ScreenY,
                   zoomedOffset(n.ScreenX, m_.ViewZoom), zoomedOffset(n.ScreenY, m_.ViewZoom)) &&
        host_.applyNodeOperation(op, i, true) == ItemResult::Done)
      break;
  }
  m_.AddElementStep = 0;
  host_.redraw();
}

// ---------------------------------------------------------------- adding

bool FrameEditor::pointAt(int x, int y, Bien::PickedPoint &point) const {
  // Grid points are searched before nodes, row by row, so a grid point wins where both lie under
  // the mouse.
  for (int r = 0; r <= m_.GridRowCount; ++r) {
    for (int c = 0; c <= m_.GridColumnCount; ++c) {
      const Bien::GridPoint &g = m_.GridPoints[size_t(r)][size_t(c)];
      const Pixel p = displayPosition(g.ScreenX, g.ScreenY);
      if (pointUnderMouse(x, y, p.x, p.y)) {
        point = {g.X, g.Y, g.ScreenX, g.ScreenY};
        return true;
      }
    }
  }
  for (int i = 1; i <= m_.ModelNodeCount; ++i) {
    const Bien::ModelNode &n = m_.ModelNodes[i];
    const Pixel p = displayPosition(n.ScreenX, n.ScreenY);
    if (pointUnderMouse(x, y, p.x, p.y)) {
      point = {n.X, n.Y, n.ScreenX, n.ScreenY};
      return true;
    }
  }
  return false;
}

void FrameEditor::pickPointForNewElement(int x, int y) {
  Bien::PickedPoint point;
  if (!pointAt(x, y, point)) return;
  // A window corner left over from another operation is not an element end.
  if (m_.AddElementStep == 1 && !m_.PendingElementCounted) m_.AddElementStep = 0;
  // After a finished element (step 2), the next click starts a new one.
  if (m_.AddElementStep >= 2) m_.AddElementStep = 0;
  // Step 0 stores the point into slot 1 and step 1 stores it into slot 2.
  m_.NewElementEnds[m_.AddElementStep + 1] = point;
  NhapPhanTu();
}

void FrameEditor::NhapPhanTu() {
  if (m_.AddElementStep == 0)
    firstEnd();
  else
    secondEnd();
}

// Matches exact stored screen coordinates. With last set, the highest-index match among coincident
// nodes is returned; otherwise the first.
int FrameEditor::nodeAtScreen(int sx, int sy, bool last) const {
  int found = 0;
  for (int i = 1; i <= m_.ModelNodeCount; ++i) {
    const Bien::ModelNode &n = m_.ModelNodes[i];
    if (sameScreen(n.ScreenX, n.ScreenY, sx, sy)) {
      found = i;
      if (!last) break;
    }
  }
  return found;
}

// Used to keep a node that another element still ends on when a failed element is withdrawn.
bool FrameEditor::elementEndAt(int sx, int sy) const {
  for (int i = 1; i <= m_.ModelElementCount; ++i) {
    const Bien::Phantu &e = m_.ModelElements[i];
    if (sameScreen(e.End1.ScreenX, e.End1.ScreenY, sx, sy) ||
        sameScreen(e.End2.ScreenX, e.End2.ScreenY, sx, sy))
      return true;
  }
  return false;
}

namespace {

// Copies the node's number and its screen and model coordinates into an element end; the end's
// other fields keep their values.
void copyEnd(Bien::ModelNode &end, const Bien::ModelNode &node) {
  end.Number = node.Number;
  end.ScreenX = node.ScreenX;
  end.ScreenY = node.ScreenY;
  end.X = node.X;
  end.Y = node.Y;
}

} // namespace

void FrameEditor::firstEnd() {
  const Bien::PickedPoint p = m_.NewElementEnds[1];
  // The element is counted first, so that a full element table refuses the
  // click before a node is made for it.
  const int element = Bien::CountPendingElement(m_);
  // Zero means no element slot was counted, so nothing is drawn or made.
  if (element == 0) return;
  BandMode = 1;
  BandStart = BandEnd = displayPosition(p.ScreenX, p.ScreenY);
  // An existing node at the point is reused. PendingElementNodeMade records whether a new node had
  // to be made, so that a refused element can withdraw it.
  int node = nodeAtScreen(p.ScreenX, p.ScreenY, true);
  m_.PendingElementNodeMade = node == 0;
  if (node == 0) {
    node = Bien::NewNode(m_, p.X, p.Y);
    // A node that cannot be made cancels the counted element as well.
    if (node == 0) {
      Bien::CancelPendingElement(m_);
      return;
    }
    m_.ModelNodes[node].ScreenX = p.ScreenX;
    m_.ModelNodes[node].ScreenY = p.ScreenY;
  }
  host_.markNode(BandStart);
  copyEnd(m_.ModelElements[element].End1, m_.ModelNodes[node]);
}

void FrameEditor::secondEnd() {
  m_.AddElementStep = 2;
  const Bien::PickedPoint p1 = m_.NewElementEnds[1];
  const Bien::PickedPoint p2 = m_.NewElementEnds[2];
  // The pending element is the last one in the table, counted by firstEnd.
  const int element = m_.ModelElementCount;
  auto finish = [&] {
    m_.AddElementStep = 0;
    m_.PendingElementCounted = false;
    m_.PendingElementNodeMade = false;
    host_.redraw();
  };
  // Two picks on the same screen spot make no element. The counted element is withdrawn, and so is
  // its first-end node if this element made it and no other element ends there.
  if (sameScreen(p1.ScreenX, p1.ScreenY, p2.ScreenX, p2.ScreenY)) {
    zul::showMessage("Hai nút trùng nhau, không tạo được phần tử");
    Bien::WithdrawNewestElement(m_);
    if (m_.PendingElementNodeMade && !elementEndAt(p1.ScreenX, p1.ScreenY))
      Bien::WithdrawNewestNode(m_);
    finish();
    return;
  }
  int node = nodeAtScreen(p2.ScreenX, p2.ScreenY, true);
  if (node == 0) {
    node = Bien::NewNode(m_, p2.X, p2.Y);
    // If the second node cannot be made, only the element is withdrawn; a node made for the first
    // end stays.
    if (node == 0) {
      Bien::WithdrawNewestElement(m_);
      finish();
      return;
    }
    m_.ModelNodes[node].ScreenX = p2.ScreenX;
    m_.ModelNodes[node].ScreenY = p2.ScreenY;
  }
  const Pixel a = displayPosition(p1.ScreenX, p1.ScreenY);
  const Pixel b = displayPosition(p2.ScreenX, p2.ScreenY);
  // The new line and end mark go to the overlay before the duplicate test; the redraw in finish
  // follows in every case.
  host_.drawNewElement(a, b);
  host_.markNode(b);
  Bien::Phantu &e = m_.ModelElements[element];
  copyEnd(e.End2, m_.ModelNodes[node]);
  e.Number = m_.LastElementNumber;
  // An element equal to an earlier one is withdrawn after being built; its nodes stay.
  if (DuplicatesEarlier(m_, element)) {
    Bien::WithdrawNewestElement(m_);
    zul::showMessage("Phần tử đã tồn tại, bạn không thể nhập thêm vào được !");
  }
  finish();
}

// ---------------------------------------------------------------- deleting

void FrameEditor::deleteElement(int i) {
  // The end node numbers are read before the shift overwrites slot i.
  const int numbers[2] = {m_.ModelElements[i].End1.Number, m_.ModelElements[i].End2.Number};
  // Later elements move down one slot, and the freed last slot is cleared before the count drops.
  for (int k = i; k < m_.ModelElementCount; ++k) m_.ModelElements[k] = m_.ModelElements[k + 1];
  Bien::ClearElement(m_, m_.ModelElementCount);
  --m_.ModelElementCount;
  // Each end node that no remaining element uses is removed the same way, found by its number.
  for (int number : numbers) {
    bool used = false;
    for (int k = 1; k <= m_.ModelElementCount && !used; ++k)
      used = m_.ModelElements[k].End1.Number == number || m_.ModelElements[k].End2.Number == number;
    if (used) continue;
    int node = 0;
    for (int k = 1; k <= m_.ModelNodeCount && node == 0; ++k)
      if (m_.ModelNodes[k].Number == number) node = k;
    if (node == 0) continue;
    for (int k = node; k < m_.ModelNodeCount; ++k) m_.ModelNodes[k] = m_.ModelNodes[k + 1];
    Bien::ClearNode(m_, m_.ModelNodeCount);
    --m_.ModelNodeCount;
    NodeLeftTable(m_, node, 0);
    if (m_.ModelNodeCount == 1) {
      // A single node left over goes with it.
      NodeLeftTable(m_, 1, 0);
      Bien::ClearNode(m_, 1);
      m_.ModelNodeCount = 0;
    }
  }
}

// ---------------------------------------------------------------- measuring

void FrameEditor::measurePick(int x, int y) {
  // Only nodes can be measured from; a click on no node leaves MeasureStep unchanged.
  for (int i = 1; i <= m_.ModelNodeCount; ++i) {
    const Bien::ModelNode &n = m_.ModelNodes[i];
    const Pixel p = displayPosition(n.ScreenX, n.ScreenY);
    if (!pointUnderMouse(x, y, p.x, p.y)) continue;
    // The step rises before the store, so the first node goes to slot 1 and the second to slot 2.
    ++m_.MeasureStep;
    m_.NewElementEnds[m_.MeasureStep] = {n.X, n.Y, n.ScreenX, n.ScreenY};
    AddMeasurePoint();
    return;
  }
}

void FrameEditor::AddMeasurePoint() {
  if (m_.MeasureStep == 2 && m_.MeasurementCount == 0) {
    // The half measurement was emptied meanwhile (a new project, or every
    // measurement deleted): this node starts a new one.
    m_.NewElementEnds[1] = m_.NewElementEnds[2];
    m_.MeasureStep = 1;
  }
  const Bien::PickedPoint p1 = m_.NewElementEnds[1];
  if (m_.MeasureStep == 1) {
    BandMode = 1;
    BandStart = BandEnd = displayPosition(p1.ScreenX, p1.ScreenY);
    // The table is full: the measurement is refused (with a message) before
    // it starts.
    if (!Bien::AddMeasurement(m_, nodeAtScreen(p1.ScreenX, p1.ScreenY, false), 0))
      m_.MeasureStep = 0;
    return;
  }
  const Bien::PickedPoint p2 = m_.NewElementEnds[2];
  // The measurement is complete either way, so the step goes back to 0 before any check.
  m_.MeasureStep = 0;
  if (sameScreen(p1.ScreenX, p1.ScreenY, p2.ScreenX, p2.ScreenY)) {
    zul::showMessage("Hai nút trùng nhau, không được chọn như vậy!");
    // The half-started entry at MeasurementCount, added at the first pick, is cleared and
    // uncounted.
    m_.Measurements[m_.MeasurementCount] = {};
    --m_.MeasurementCount;
    host_.redraw();
    return;
  }
  // AddMeasurement was given the first node at the first pick; here B is filled in.
  Bien::Measurement &entry = m_.Measurements[m_.MeasurementCount];
  entry.B = nodeAtScreen(p2.ScreenX, p2.ScreenY, false);
  // Compares with every earlier entry in either direction, so A–B and B–A count as the same; a
  // duplicate is cleared and uncounted.
  for (int k = 1; k < m_.MeasurementCount; ++k) {
    const Bien::Measurement &o = m_.Measurements[k];
    if ((o.A == entry.A && o.B == entry.B) || (o.A == entry.B && o.B == entry.A)) {
      entry = {};
      --m_.MeasurementCount;
      zul::showMessage("Khoảng cách đã có, bạn không thể đo được nữa !");
      break;
    }
  }
  host_.redraw();
}

// ---------------------------------------------------------------- rubber band

void FrameEditor::DrawRubberBand(int x, int y) {
  // Each move erases the band shown by sending it again, then sends the new one. In line mode the
  // free end snaps to a grid point under the mouse.
  if (BandMode == 1) {
    host_.bandLine(BandStart, BandEnd);
    // Every grid point is tested, and the last one under the mouse wins.
    for (int r = 0; r <= m_.GridRowCount; ++r) {
      for (int c = 0; c <= m_.GridColumnCount; ++c) {
        const Bien::GridPoint &g = m_.GridPoints[size_t(r)][size_t(c)];
        const Pixel p = displayPosition(g.ScreenX, g.ScreenY);
        if (pointUnderMouse(x, y, p.x, p.y)) {
          x = p.x;
          y = p.y;
        }
      }
    }
    BandEnd = {x, y};
    host_.bandLine(BandStart, BandEnd);
  } else if (BandMode == 2) {
    host_.bandRectangle(BandStart, BandEnd);
    BandEnd = {x, y};
    host_.bandRectangle(BandStart, BandEnd);
  }
}

// ---------------------------------------------------------------- renumbering

void RenumberNodes(Bien::Model &m) {
  // The project counts as changed even when the order comes out the same.
  Bien::MarkChanged(m);
  std::vector<PlanePoint> points;
  for (int i = 1; i <= m.ModelNodeCount; ++i) points.push_back({m.ModelNodes[i].X, m.ModelNodes[i].Y});
  const std::vector<int> order = renumberOrder(points);
  // An element end follows its node by the node's old number, so that ends
  // on coincident nodes keep to their own node; an end whose number no node
  // carries takes the first node at its place.
  std::vector<int> oldNumbers;
  for (int i = 1; i <= m.ModelNodeCount; ++i) oldNumbers.push_back(m.ModelNodes[i].Number);
  // order[k] is the 0-based position of the node that gets number k+1. For example, order {2,0,1}
  // gives the third node 1, the first node 2 and the second node 3.
  for (size_t k = 0; k < order.size(); ++k) m.ModelNodes[order[k] + 1].Number = int(k) + 1;
  auto renumberEnd = [&](Bien::ModelNode &end) {
    for (int i = 1; i <= m.ModelNodeCount; ++i)
      if (oldNumbers[size_t(i - 1)] == end.Number) {
        end.Number = m.ModelNodes[i].Number;
        return;
      }
    for (int i = 1; i <= m.ModelNodeCount; ++i) {
      const Bien::ModelNode &n = m.ModelNodes[i];
      if (std::fabs(n.X - end.X) <= 1e-5 && std::fabs(n.Y - end.Y) <= 1e-5) {
        end.Number = n.Number;
        return;
      }
    }
  };
  for (int e = 1; e <= m.ModelElementCount; ++e) {
    renumberEnd(m.ModelElements[e].End1);
    renumberEnd(m.ModelElements[e].End2);
  }
  // Numbers now run from 1 to ModelNodeCount, so the last number equals the count.
  m.LastNodeNumber = m.ModelNodeCount;
}

void RenumberElements(Bien::Model &m) {
  Bien::MarkChanged(m);
  std::vector<PlanePoint> points;
  for (int i = 1; i <= m.ModelElementCount; ++i) {
    const Bien::Phantu &e = m.ModelElements[i];
    // Elements are ordered by their midpoints; for example, ends (0,0) and (4,2) give (2,1).
    points.push_back({(e.End1.X + e.End2.X) / 2, (e.End1.Y + e.End2.Y) / 2});
  }
  const std::vector<int> order = renumberOrder(points);
  for (size_t k = 0; k < order.size(); ++k) m.ModelElements[order[k] + 1].Number = int(k) + 1;
  m.LastElementNumber = m.ModelElementCount;
}

} // namespace zulpre
