#pragma once
// The drawing-grid dialog "Nhập lưới điểm": the column and row spacing lists
// of the grid, edited in place; "&Nhận" builds the grid points.
#include <QDialog>

#include <functional>

#include "pre/dialogs/spacing_list_editor.h"

namespace zulpre {

class TFrmNhapLD : public QDialog {
  Q_OBJECT
public:
  // The two lists edit the model's grid counts and spacings; `build` runs on
  // "&Nhận" when both lists hold spacings (zoom to fit and the grid points).
  TFrmNhapLD(GridSpacingList columns, GridSpacingList rows, std::function<void()> build,
             QWidget *parent = nullptr);

  // One direction's controls.
  using Side = SpacingListEditor;

  void refresh(Side &side) { side.refresh(); }
  void clickLine(Side &side, int line) { side.clickLine(line); }
  void accept() override;

  Side columns;
  Side rows;

protected:
  void showEvent(QShowEvent *event) override;

private:
  std::function<void()> build_;
};

} // namespace zulpre
