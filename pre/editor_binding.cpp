/*
 * Connects the main window's drawing view and menu actions to a FrameEditor and implements the
 * EditorHost calls the editor makes. Mouse presses, moves and releases on the view go to the
 * editor. The overlay collects the editor's band, marks and lines; it is painted after the picture
 * and emptied when the window signals a redraw. Element and node work is forwarded to the item and
 * geometry command members. The members are built in declaration order, editor_ before items_
 * before geometry_, and each takes the ones built before it.
 */
#include "pre/editor_binding.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>

#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "pre/dialogs/design_dialogs.h"
#include "pre/dialogs/measure_dialog.h"
#include "pre/edit_commands.h"
#include "pre/generator_commands.h"
#include "pre/load_commands.h"
#include "pre/main_window.h"
#include "pre/window_commands.h"

namespace zulpre {

namespace {

// Any button other than right or middle maps to Left; the press handler passes only left, right
// and middle presses on.
MouseButton buttonOf(Qt::MouseButton b) {
  switch (b) {
  case Qt::RightButton:
    return MouseButton::Right;
  case Qt::MiddleButton:
    return MouseButton::Middle;
  default:
    return MouseButton::Left;
  }
}

} // namespace

FrameEditorBinding::FrameEditorBinding(TFrmChinh &window)
    : QObject(&window), window_(window), editor_(window.model(), *this),
      items_(window, editor_, *this), geometry_(window, editor_, items_, *this) {
  zul::SurfaceView *view = window.SB;
  // Painting order: the picture first, then the overlay on top, using the model's current node and
  // element colours.
  view->setPainter([this](zul::Canvas &canvas) {
    window_.picture().ReDraw(canvas);
    overlay_.paint(canvas, window_.model().NodeColour, window_.model().ElementColour);
  });
  // The overlay lasts only until the next full redraw: the window's redrawn signal empties it.
  connect(&window, &TFrmChinh::redrawn, this, [this] { overlay_.clear(); });
  connect(view, &zul::SurfaceView::mousePressed, this,
          [this](QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers) {
            // Whether the right press has nothing to do is read before mouseDown, since the press
            // may change the armed operation; the context-menu filter uses this value later.
            if (b == Qt::RightButton) rightPressIdle_ = editor_.secondaryButtonIdle();
            if (b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton)
              editor_.mouseDown(buttonOf(b), p.x(), p.y());
          });
  // The filter on the viewport lets a mouse context menu through only when that right press found
  // nothing to do.
  view->viewport()->installEventFilter(this);
  connect(view, &zul::SurfaceView::mouseMoved, this,
          [this](QPoint p, Qt::MouseButtons, Qt::KeyboardModifiers) { editor_.mouseMove(p.x(), p.y()); });
  connect(view, &zul::SurfaceView::mouseReleased, this,
          [this](QPoint p, Qt::MouseButton, Qt::KeyboardModifiers) { editor_.mouseUp(p.x(), p.y()); });
  // The measure dialog lives for the whole run and keeps its choice.
  if (!window.dialog<TFrmDim>()) window.addLifetimeDialog(new TFrmDim(&window));
  connectItem("TaoHeluoiClick", &FrameEditorBinding::TaoHeluoiClick);
  connectItem("DoKhoangCachClick", &FrameEditorBinding::DoKhoangCachClick);
  connectItem("ThemPTThanhClick", &FrameEditorBinding::ThemPTThanhClick);
  connectItem("XoaPTThanhClick", &FrameEditorBinding::XoaPTThanhClick);
  connectItem("NutClick", &FrameEditorBinding::NutClick);
  // The toolbar buttons of the same commands.
  connectItem("Dim", &FrameEditorBinding::DoKhoangCachClick);
  connectItem("ToolbarButton974", &FrameEditorBinding::ThemPTThanhClick);
  connectItem("ToolbarButton9719", &FrameEditorBinding::XoaPTThanhClick);
  connectItem("ThanhClick", &FrameEditorBinding::ThanhClick);
  connectItem("Khungphng1Click", &FrameEditorBinding::Khungphng1Click);
  connectItem("ToolbarButton975", &FrameEditorBinding::Khungphng1Click);
  connectItem("Dmlintc1Click", &FrameEditorBinding::Dmlintc1Click);
  connectItem("Dntamgic1Click", &FrameEditorBinding::Dntamgic1Click);
  connectItem("Dnhnhthang1Click", &FrameEditorBinding::Dnhnhthang1Click);
  // The load commands, owned by the window.
  new LoadCommands(window, items_, *this);
  // The value dialogs of the architectural and design commands.
  for (int op : {23, 24, 25, 40})
    items_.SetValueDialog(op, [this, op] { return ShowDesignValueDialog(op, window_.model(), &window_); });
}

// Links the named window action to a member handler of this binding through connectCommand.
void FrameEditorBinding::connectItem(const char *name, void (FrameEditorBinding::*handler)()) {
  connectCommand(window_, name, this, handler);
}

// ---------------------------------------------------------------- commands

void FrameEditorBinding::TaoHeluoiClick() { zulpre::TaoHeluoiClick(window_.model(), *this, &window_); }

void FrameEditorBinding::DoKhoangCachClick() {
  // Uses the TFrmDim that the constructor made sure the window holds.
  zulpre::DoKhoangCachClick(window_.model(), *this, *window_.dialog<TFrmDim>());
}

void FrameEditorBinding::ThemPTThanhClick() { geometry_.ThemPTThanhClick(); }

void FrameEditorBinding::XoaPTThanhClick() { items_.XoaPTThanhClick(); }

void FrameEditorBinding::NutClick() { zulpre::NutClick(window_.model(), *this); }

void FrameEditorBinding::ThanhClick() { zulpre::ThanhClick(window_.model(), *this); }

void FrameEditorBinding::Khungphng1Click() { zulpre::Khungphng1Click(window_.model(), *this, &window_); }

void FrameEditorBinding::Dmlintc1Click() { zulpre::Dmlintc1Click(window_.model(), *this, &window_); }

void FrameEditorBinding::Dntamgic1Click() { zulpre::Dntamgic1Click(window_.model(), *this, &window_); }

void FrameEditorBinding::Dnhnhthang1Click() {
  zulpre::Dnhnhthang1Click(window_.model(), *this, &window_);
}

// ---------------------------------------------------------------- host

void FrameEditorBinding::redraw() { window_.ReDraw(); }

void FrameEditorBinding::zoomAll() { window_.ZoomAll(); }

void FrameEditorBinding::setViewCursor(EditCursor cursor) {
  // Cross maps to the window's cross cursor constant; every other cursor passes its enum value as
  // the window's cursor number.
  window_.setViewCursor(cursor == EditCursor::Cross ? kCursorCross : int(cursor));
}

void FrameEditorBinding::setScreenCursor(EditCursor cursor) {
  // This binding pushes at most one override cursor. The flag records it, so the earlier cursor is
  // popped before a new one is pushed, and Default leaves none.
  if (screenCursorSet_) {
    QGuiApplication::restoreOverrideCursor();
    screenCursorSet_ = false;
  }
  if (cursor != EditCursor::Default) {
    QGuiApplication::setOverrideCursor(TFrmChinh::cursorFor(int(cursor)));
    screenCursorSet_ = true;
  }
}

void FrameEditorBinding::showCoordinates(const std::string &utf8) {
  window_.Panel2->setText(zul::qs(utf8));
}

void FrameEditorBinding::setZoomWindowEnabled(bool on) {
  if (QAction *a = window_.action(QStringLiteral("ZoomWin"))) a->setEnabled(on);
}

void FrameEditorBinding::moveImage(int dx, int dy) {
  // The paint box moving right and down is the view scrolling left and up.
  const QPoint at = window_.SB->scrollPosition();
  // Example: a drag of 10 right and 5 down from scroll position (100, 50) scrolls to (90, 45).
  window_.SB->scrollTo(at.x() - dx, at.y() - dy);
}

void FrameEditorBinding::bandLine(Pixel a, Pixel b) {
  overlay_.bandLine(a, b);
  // Only a viewport update is requested; the overlay is painted with the picture on the next
  // paint.
  window_.SB->viewport()->update();
}

void FrameEditorBinding::bandRectangle(Pixel a, Pixel b) {
  overlay_.bandRectangle(a, b);
  window_.SB->viewport()->update();
}

void FrameEditorBinding::markNode(Pixel p) {
  overlay_.markNode(p);
  window_.SB->viewport()->update();
}

void FrameEditorBinding::drawNewElement(Pixel a, Pixel b) {
  overlay_.newElement(a, b);
  window_.SB->viewport()->update();
}

void FrameEditorBinding::runCommand(std::string_view handler) {
  // The handler name is looked up as an action name; a name with no matching action does nothing.
  if (QAction *a = window_.action(QString::fromLatin1(handler.data(), qsizetype(handler.size()))))
    a->trigger();
}

void FrameEditorBinding::showAddElementDialog(double x, double y) {
  geometry_.showAddElementDialog(x, y);
}

bool FrameEditorBinding::offerSave() { return window_.offerSave(); }

void FrameEditorBinding::showCaseStatus() {
  window_.Panel1->setText(zul::qs(window_.model().CaseStatusText));
}

void FrameEditorBinding::pickOperationClick(int op, MouseButton button, int x, int y) {
  // Operations the geometry editor handles take the click whatever the button. Among the others,
  // only generators react here, and only to the right button.
  if (GeometryEditor::Handles(op)) {
    geometry_.editor().mouseDown(op, button, x, y);
    return;
  }
  // The structure generators: the right button brings their dialog back.
  if (IsGeneratorOperation(op) && button == MouseButton::Right)
    ShowGeneratorDialog(op, window_.model(), *this, &window_);
}

bool FrameEditorBinding::supportFromDialog() { return items_.SupportFromDialog; }

bool FrameEditorBinding::chooseElements() { return items_.ChooseElements(); }

bool FrameEditorBinding::chooseNodes() { return items_.ChooseNodes(); }

ItemResult FrameEditorBinding::applyElementOperation(int op, int element, bool inWindow) {
  return items_.clickElement(op, element, inWindow);
}

ItemResult FrameEditorBinding::applyNodeOperation(int op, int node, bool inWindow) {
  return items_.clickNode(op, node, inWindow);
}

void FrameEditorBinding::windowBegins() { items_.windowBegins(); }

void FrameEditorBinding::markChanged() { Bien::MarkChanged(window_.model()); }

bool FrameEditorBinding::eventFilter(QObject *watched, QEvent *event) {
  // A mouse-triggered context menu is swallowed (by returning true) when the last right press had
  // something to do; keyboard context menus always pass.
  if (event->type() == QEvent::ContextMenu &&
      static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse &&
      !rightPressIdle_)
    return true;
  return QObject::eventFilter(watched, event);
}

// The binding's QObject parent is the window, so the window deletes it.
FrameEditorBinding *attachFrameEditor(TFrmChinh &window) { return new FrameEditorBinding(window); }

} // namespace zulpre
