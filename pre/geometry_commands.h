#pragma once
// The main window's geometric editing commands: adding an element by typed
// coordinates (1), copying elements (19), moving nodes (20), dividing
// elements (37) and mirroring them (38, then 39 for the axis).
//
// Each of 19, 20, 37 and 38 arms its operation, empties the selection and
// lets the user collect elements or nodes: in the selection dialogs (all,
// parallel, a typed list) or by picking in the drawing. The right button then
// opens the operation's dialog (GeometryEditor); a list closed with "Thoát"
// opens it at once when something was listed.
#include <QObject>

#include <cstdint>

#include "pre/frame_editor.h"
#include "pre/geometry_editor.h"

class QDialog;
class TFrmChinh;

namespace zulpre {

class ItemCommands;
class TFrmThemPT;
class TFrmCopyPhanTu;
class TFrmDichChuyenNut;

class GeometryCommands : public QObject {
  Q_OBJECT
public:
  // `host` is the frame editor's host (redraw, cursors, change marks).
  GeometryCommands(TFrmChinh &window, FrameEditor &editor, ItemCommands &items, EditorHost &host);

  // ---- menu commands (object name = handler name)
  void ThemPTThanhClick();  // 1 add an element by coordinates
  void SaochepPTClick();    // 19 copy elements
  void MoveNutClick();      // 20 move nodes
  void ChiacatPTClick();    // 37 divide elements
  void TaoPTdoixungClick(); // 38 mirror elements

  // The right button after a first end picked with the mouse: the
  // add-element dialog with that end filled in.
  void showAddElementDialog(double x, double y);
  // The dialog of operation 19, 20, 37 or 38/39, shown modally.
  void showOperationDialog(int op);

  // The mouse under 19, 20, 37, 38 and 39.
  GeometryEditor &editor() { return editor_; }

  TFrmThemPT *themPT() const { return themPT_; }
  TFrmCopyPhanTu *copyPhanTu() const { return copyPhanTu_; }
  TFrmDichChuyenNut *dichChuyenNut() const { return dichChuyenNut_; }

private:
  // The choice of the elements or nodes of operation `op`: the selection
  // dialog `choose` (its pick mode lands in `pickMode`); a typed list `list`
  // closed with "Thoát" opens the operation's dialog when something was
  // listed (`chosen` items), else the selection dialog again.
  void choice(int op, QDialog &choose, QDialog &list, const int32_t &pickMode,
              const int32_t &chosen);
  // The choice for divide and mirror, in selection dialogs of the command's
  // own, freed at its end.
  void ownElementChoice(int op);
  void connectItem(const char *name, void (GeometryCommands::*handler)());

  TFrmChinh &window_;
  Bien::Model &m_;
  ItemCommands &items_;
  EditorHost &host_;
  GeometryEditor editor_;
  TFrmThemPT *themPT_ = nullptr;
  TFrmCopyPhanTu *copyPhanTu_ = nullptr;
  TFrmDichChuyenNut *dichChuyenNut_ = nullptr;
};

} // namespace zulpre
