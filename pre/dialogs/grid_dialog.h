#pragma once
// Unit NhapLuoi.
// The drawing-grid dialog "Nhập lưới điểm": the column and row spacing lists
// of the grid, edited in place; "&Nhận" builds the grid points.
#include <QDialog>

#include <functional>

#include "pre/grid_spacing.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zulpre {

class TFrmNhapLD : public QDialog {
  Q_OBJECT
public:
  // The two lists edit the model's grid counts and spacings; `build` runs on
  // "&Nhận" when both lists hold spacings (zoom to fit and the grid points).
  TFrmNhapLD(GridSpacingList columns, GridSpacingList rows, std::function<void()> build,
             QWidget *parent = nullptr);

  // One direction's controls.
  struct Side {
    GridSpacingList list;
    const char *insertMessage;
    QLineEdit *name = nullptr;     // EdTenCot / EdTenHang
    QLineEdit *count = nullptr;    // EdSoCot / EdSoHang
    QLineEdit *distance = nullptr; // EdKcCot / EdKcHang
    QPushButton *add = nullptr, *change = nullptr, *remove = nullptr;
    QListWidget *listBox = nullptr; // ListBoxCot / ListBoxHang
  };

  void refresh(Side &side);
  void clickLine(Side &side, int line);
  void addSpacing(Side &side);
  void changeSpacing(Side &side);
  void removeSpacing(Side &side);
  void accept() override;

  Side columns;
  Side rows;

protected:
  void showEvent(QShowEvent *event) override;

private:
  QWidget *makeGroup(Side &side, const char *title, const char *nameLabel, const char *countLabel,
                     const char *coordHeading, const char *suffix);
  std::function<void()> build_;
};

} // namespace zulpre
