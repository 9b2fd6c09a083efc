#pragma once
// Puts the frame editor on the main window: the drawing's mouse events go to
// the editor, the editor's overlay is painted over the picture, and the
// editing commands of the "Sơ đồ" menu that belong to the editor are
// connected (the grid, measuring, adding and deleting elements, renumbering),
// with the element and node commands (ItemCommands) that the editor's clicks
// and the selection dialogs carry out, and the geometric editing (adding by
// coordinates, copy, move, divide, mirror: GeometryCommands).
#include <QObject>

#include <memory>
#include <string_view>

#include "pre/edit_overlay.h"
#include "pre/frame_editor.h"
#include "pre/geometry_commands.h"
#include "pre/item_commands.h"

class TFrmChinh;

namespace zulpre {

class FrameEditorBinding : public QObject, public EditorHost {
  Q_OBJECT
public:
  explicit FrameEditorBinding(TFrmChinh &window);

  FrameEditor &editor() { return editor_; }
  ItemCommands &items() { return items_; }
  GeometryCommands &geometry() { return geometry_; }
  const EditOverlay &overlay() const { return overlay_; }

  // Menu commands.
  void TaoHeluoiClick();
  void DoKhoangCachClick();
  void ThemPTThanhClick();
  void XoaPTThanhClick();
  void NutClick();
  void ThanhClick();
  void Khungphng1Click();
  void Dmlintc1Click();
  void Dntamgic1Click();
  void Dnhnhthang1Click();

  // EditorHost
  void redraw() override;
  void zoomAll() override;
  void setViewCursor(EditCursor cursor) override;
  void setScreenCursor(EditCursor cursor) override;
  void showCoordinates(const std::string &utf8) override;
  void setZoomWindowEnabled(bool on) override;
  void moveImage(int dx, int dy) override;
  void bandLine(Pixel a, Pixel b) override;
  void bandRectangle(Pixel a, Pixel b) override;
  void markNode(Pixel p) override;
  void drawNewElement(Pixel a, Pixel b) override;
  void runCommand(std::string_view handler) override;
  void showAddElementDialog(double x, double y) override;
  bool offerSave() override;
  void showCaseStatus() override;
  void pickOperationClick(int op, MouseButton button, int x, int y) override;
  bool supportFromDialog() override;
  bool chooseElements() override;
  bool chooseNodes() override;
  ItemResult applyElementOperation(int op, int element, bool inWindow) override;
  ItemResult applyNodeOperation(int op, int node, bool inWindow) override;
  void windowBegins() override;
  void markChanged() override;

protected:
  // The context-menu key always opens the popup menu; the right button only
  // when the armed operation gives it nothing to do.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void connectItem(const char *name, void (FrameEditorBinding::*handler)());

  TFrmChinh &window_;
  FrameEditor editor_;
  ItemCommands items_;
  GeometryCommands geometry_;
  EditOverlay overlay_;
  bool screenCursorSet_ = false;
  bool rightPressIdle_ = true; // the last right press found nothing to do
};

// Creates the binding, owned by the window.
FrameEditorBinding *attachFrameEditor(TFrmChinh &window);

} // namespace zulpre
