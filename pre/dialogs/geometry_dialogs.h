#pragma once
// The dialogs that finish copy (19), move (20), divide (37) and mirror (38):
// they take the remaining values and carry the operation out on the
// selection. Copy, move and divide empty the selection on both buttons;
// the mirror dialog arms the axis pick (39) or, on "&Huỷ bỏ", empties it.
// The copy and move dialogs live for the whole run and keep what was typed;
// the divide and mirror dialogs are created for each showing.
#include <QDialog>

#include <array>

#include "model/model_store.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zulpre {

class EditorHost;

// The fields "Phương X" and "Phương Y" of the copy and move dialogs.
class OffsetDialog : public QDialog {
public:
  // The window: redraw, cursors, change marks.
  EditorHost *Host = nullptr;

  void BitBtn1Click(); // "&Nhận"
  void BitBtn2Click(); // "&Thoát"
  void reject() override;

  QLineEdit *Edit1 = nullptr; // dX
  QLineEdit *Edit2 = nullptr; // dY
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  OffsetDialog(Bien::Model &model, QWidget *parent, const char *name, const char *caption);
  void showEvent(QShowEvent *event) override;
  // The operation on the selection; the number of items changed.
  virtual int apply(double dx, double dy) = 0;
  // The operation ends: disarmed, its highlight off, the selection emptied.
  virtual void endOperation() = 0;

  Bien::Model &model_;
};

class TFrmCopyPhanTu : public OffsetDialog {
  Q_OBJECT
public:
  explicit TFrmCopyPhanTu(Bien::Model &model, QWidget *parent = nullptr);

protected:
  int apply(double dx, double dy) override;
  void endOperation() override;
};

class TFrmDichChuyenNut : public OffsetDialog {
  Q_OBJECT
public:
  explicit TFrmDichChuyenNut(Bien::Model &model, QWidget *parent = nullptr);

protected:
  int apply(double dx, double dy) override;
  void endOperation() override;
};

class TFrmChiaPT : public QDialog {
  Q_OBJECT
public:
  explicit TFrmChiaPT(Bien::Model &model, QWidget *parent = nullptr);

  EditorHost *Host = nullptr;

  // The radio buttons and every change of "Số đoạn chia": with the user's
  // lengths chosen, the count is read and the first n length fields enabled.
  void RadioButtonClick();
  void BitBtn1Click(); // "&Đồng ý"
  void BitBtn2Click(); // "&Huỷ bỏ"
  void reject() override;

  QLineEdit *Edit1 = nullptr;             // "Số đoạn chia"
  QRadioButton *RadioButton1 = nullptr;   // "Máy tính tự chia"
  QRadioButton *RadioButton2 = nullptr;   // "Người sử dụng chia"
  std::array<QLineEdit *, 4> Lengths{};   // Edit2 .. Edit5: "Đoạn 1" .. "Đoạn 4"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void enableLengths(int count);
  Bien::Model &model_;
};

class TFrmDoixung : public QDialog {
  Q_OBJECT
public:
  explicit TFrmDoixung(Bien::Model &model, QWidget *parent = nullptr);

  EditorHost *Host = nullptr;

  void BitBtn1Click(); // "&Đồng ý": arms the axis pick
  void BitBtn2Click(); // "&Huỷ bỏ"
  void reject() override;

  QRadioButton *RadioButton1 = nullptr; // "Đối xứng qua một phần tử"
  QRadioButton *RadioButton2 = nullptr; // "Đối xứng qua hai nút"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

private:
  Bien::Model &model_;
};

} // namespace zulpre
