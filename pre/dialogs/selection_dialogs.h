#pragma once
// How the armed operation chooses its elements ("Chọn phần tử") or nodes
// ("Chọn nút"): one at a time or by a window in the drawing, or at once by
// the dialog itself (all, parallel to an axis), or by typed numbers in the
// list dialogs ("Danh sách ", "Danh sách nút  "). One choice dialog and one
// list dialog, each made for elements or for nodes; the four live for the
// whole run and keep their last choice and text. The work is in
// pre/selection.h; the window around them is their SelectionHost.
#include <QDialog>

#include "model/model_store.h"

class QButtonGroup;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zulpre {

class SelectionHost;

// What a selection dialog chooses.
enum class PickedItems { Elements, Nodes };

// The choice dialog. Its items, for elements 0..5: "Tất cả", "Phần tử",
// "Cửa sổ", "Danh sách", "Song song X", "Song song Y"; for nodes 0..3:
// "Tất cả", "Danh sách", "Nút", "Cửa sổ". "&Nhận" stores the pick mode
// (ElementPickMode or NodePickMode) and applies the operation at once to
// all items, or to the elements parallel to an axis.
class ItemChoiceDialog : public QDialog {
  Q_OBJECT
public:
  ItemChoiceDialog(Bien::Model &model, PickedItems picked, QWidget *parent = nullptr);

  SelectionHost *Host = nullptr;

  PickedItems picked() const { return picked_; }
  int item() const;
  void setItem(int item);

  void BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

  QGroupBox *RadioGroup1 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

private:
  Bien::Model &model_;
  PickedItems picked_;
  QButtonGroup *items_ = nullptr;
};

// The list dialog: the numbers typed ("Tên phần tử ", at most
// kElementListCapacity, or "Tên nút ", at most kNodeListCapacity) get the
// operation. The node list takes the focus back whenever it is activated.
class ItemListDialog : public QDialog {
  Q_OBJECT
public:
  ItemListDialog(Bien::Model &model, PickedItems picked, QWidget *parent = nullptr);

  SelectionHost *Host = nullptr;

  PickedItems picked() const { return picked_; }

  void BitBtn1Click();
  void BitBtn2Click();

  QLabel *Label1 = nullptr;
  QLineEdit *Edit1 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  Bien::Model &model_;
  PickedItems picked_;
};

// The four dialogs the commands keep, by what they choose.
class TFrmChonPt : public ItemChoiceDialog {
  Q_OBJECT
public:
  explicit TFrmChonPt(Bien::Model &model, QWidget *parent = nullptr)
      : ItemChoiceDialog(model, PickedItems::Elements, parent) {}
};

class TFrmDanhSachPT : public ItemListDialog {
  Q_OBJECT
public:
  explicit TFrmDanhSachPT(Bien::Model &model, QWidget *parent = nullptr)
      : ItemListDialog(model, PickedItems::Elements, parent) {}
};

class TFrmChonNut : public ItemChoiceDialog {
  Q_OBJECT
public:
  explicit TFrmChonNut(Bien::Model &model, QWidget *parent = nullptr)
      : ItemChoiceDialog(model, PickedItems::Nodes, parent) {}
};

class TFrmDSNut : public ItemListDialog {
  Q_OBJECT
public:
  explicit TFrmDSNut(Bien::Model &model, QWidget *parent = nullptr)
      : ItemListDialog(model, PickedItems::Nodes, parent) {}
};

} // namespace zulpre
