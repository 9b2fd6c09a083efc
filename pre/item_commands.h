#pragma once
// The main window's element and node commands: each arms its operation,
// chooses what the drawing highlights, shows the dialog that stages the value
// and then lets the user choose the elements or nodes, in the selection
// dialogs or by picking in the drawing. What the operation does to one item
// is pre/item_operations.h.
//
// For the commands of other areas (loads, design data, geometric editing) the
// steps are public: Arm, then ValueThenElements / ValueThenNodes with the
// value dialog, or ElementChoice / NodeChoice for an operation without a
// value. A command's value dialog is registered with SetValueDialog; a
// command without one goes straight to the choice.
#include <QObject>

#include <functional>
#include <map>
#include <memory>

#include "pre/frame_editor.h"
#include "pre/item_operations.h"
#include "pre/selection.h"

class QDialog;
class TFrmChinh;

namespace zul {
class TFrmTietDienThep;
}

namespace zulpre {

class TFrmChonPt;
class TFrmDanhSachPT;
class TFrmChonNut;
class TFrmDSNut;
class TFrmTietDienHH;
class TFrmTDBK;

class ItemCommands : public QObject, public SelectionHost {
  Q_OBJECT
public:
  // `host` is the frame editor's host (redraw, cursors, change marks).
  ItemCommands(TFrmChinh &window, FrameEditor &editor, EditorHost &host);

  // How the support operation was armed: by the support dialog (true) or by
  // a fixed-code command (false). The secondary button reopens the dialog
  // only in the first case.
  bool SupportFromDialog = false;

  // ---- steps of the commands
  // EditOperation and ResumeOperation := op, the highlight layers, a
  // half-added element dropped, and the redraw (unless told not to).
  void Arm(int op, int elementLayer, int nodeLayer, bool redraw = true);
  // Arms `op` as its command does, without its dialogs; false for a code
  // that is no element or node operation.
  bool ArmAsCommand(int op);
  static bool IsNodeOperation(int op);
  // The selection dialog; its cancel disarms; a list choice goes on to the
  // list dialog, whose cancel brings the selection dialog back.
  void ElementChoice();
  void NodeChoice();
  // The selection step of the value loops and of the secondary button: true
  // when the choice was confirmed (the list dialog's cancel goes back to the
  // selection dialog).
  bool ChooseElements();
  bool ChooseNodes();
  // A value dialog shown modally; returns its modal result.
  using ValueDialog = std::function<int()>;
  // Repeats: the value dialog (its cancel disarms and ends), then the
  // selection step, until a choice is confirmed. Without a dialog the
  // choice is made once with the values staged before.
  void ValueThenElements(const ValueDialog &dialog);
  void ValueThenNodes(const ValueDialog &dialog);
  // The value dialog of an operation whose dialog lives elsewhere (23, 24,
  // 25, 40 and the loads).
  void SetValueDialog(int op, ValueDialog dialog) { valueDialogs_[op] = std::move(dialog); }
  ValueDialog valueDialogOf(int op) const;

  // ---- the click path (the frame editor's host hooks)
  ItemResult clickElement(int op, int element, bool inWindow);
  ItemResult clickNode(int op, int node, bool inWindow);
  // A selection window was closed: its one question is still to be asked.
  void windowBegins();

  // ---- SelectionHost
  ItemOutcome applyToElement(int op, int element) override;
  ItemOutcome applyToNode(int op, int node) override;
  bool checkElements(int op, const std::vector<int> &elements) override;
  void elementsDeleted() override;
  void redraw() override;
  void setViewCursor(EditCursor cursor) override;

  // The values staged in the dialogs.
  OperationValues values() const;

  // ---- menu commands (object name = handler name)
  void XoaPTThanhClick();      // 2 delete elements
  void Dngtitdinhnhhc1Click(); // 5 geometric section
  void Titdinthphnh1Click();   // 22 rolled-steel section
  void Titdinbtk1Click();      // 26 general section
  void Xotitdin1Click();       // 11 delete sections
  void Vtliubtng1Click();      // 9 material
  void Xovtliu1Click();        // 12 delete materials
  void Phntcbit1Click();       // 8 end releases
  void MatcatthanhClick();     // 36 output sections
  void Xophntcbit1Click();     // 13 delete end releases
  void dkbientonngquatClick(); // 3 supports from the dialog
  void FixedSupport(uint8_t code); // 3 the six fixed-code support items
  void Xoiukinbin1Click();     // 14 delete supports
  void Thitkct1Click();        // 24 column design
  void Thitkdm1Click();        // 25 beam design
  void MnTKDanClick();         // 40 truss design
  void Sliukintrc1Click();     // 23 architectural data
  void Xothitk1Click();        // 31 delete design data
  void Xosliukintrc1Click();   // 32 delete architectural data

  TFrmChonPt *chonPt() const { return chonPt_; }
  TFrmDanhSachPT *danhSachPT() const { return danhSachPT_; }
  TFrmChonNut *chonNut() const { return chonNut_; }
  TFrmDSNut *dsNut() const { return dsNut_; }

private:
  void connectItem(const char *name, std::function<void()> handler);
  // The click path's common part: the question of the road, the change mark
  // and whether the scan goes on.
  ItemResult clickItem(int op, bool inWindow,
                       const std::function<ItemOutcome(OverwriteQuestion &)> &apply);

  TFrmChinh &window_;
  Bien::Model &m_;
  FrameEditor &editor_;
  EditorHost &host_;
  TFrmChonPt *chonPt_ = nullptr;
  TFrmDanhSachPT *danhSachPT_ = nullptr;
  TFrmChonNut *chonNut_ = nullptr;
  TFrmDSNut *dsNut_ = nullptr;
  TFrmTietDienHH *tietDienHH_ = nullptr;
  TFrmTDBK *tdbk_ = nullptr;
  zul::TFrmTietDienThep *tietDienThep_ = nullptr;
  std::map<int, ValueDialog> valueDialogs_;
  std::unique_ptr<OverwriteQuestion> windowQuestion_;
};

} // namespace zulpre
