#pragma once
// Units MnChonPt, MnDSPT, MnChonNut, MnDSNut.
// How the armed operation chooses its elements ("Chọn phần tử") or nodes
// ("Chọn nút"): one at a time or by a window in the drawing, or at once by
// the dialog itself (all, parallel to an axis), or by typed numbers in the
// list dialogs ("Danh sách ", "Danh sách nút  "). The four live for the whole
// run and keep their last choice and text. The work is in pre/selection.h;
// the window around them is their SelectionHost.
#include <QDialog>

#include "model/model_store.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zulpre {

class SelectionHost;

class TFrmChonPt : public QDialog {
  Q_OBJECT
public:
  explicit TFrmChonPt(Bien::Model &model, QWidget *parent = nullptr);

  SelectionHost *Host = nullptr;

  // Items 0..5: "Tất cả", "Phần tử", "Cửa sổ", "Danh sách", "Song song X",
  // "Song song Y".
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
  QButtonGroup *items_ = nullptr;
};

class TFrmDanhSachPT : public QDialog {
  Q_OBJECT
public:
  explicit TFrmDanhSachPT(Bien::Model &model, QWidget *parent = nullptr);

  SelectionHost *Host = nullptr;

  void BitBtn1Click();
  void BitBtn2Click();

  QLabel *Label1 = nullptr;
  QLineEdit *Edit1 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
};

class TFrmChonNut : public QDialog {
  Q_OBJECT
public:
  explicit TFrmChonNut(Bien::Model &model, QWidget *parent = nullptr);

  SelectionHost *Host = nullptr;

  // Items 0..3: "Tất cả", "Danh sách", "Nút", "Cửa sổ".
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
  QButtonGroup *items_ = nullptr;
};

class TFrmDSNut : public QDialog {
  Q_OBJECT
public:
  explicit TFrmDSNut(Bien::Model &model, QWidget *parent = nullptr);

  SelectionHost *Host = nullptr;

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
};

} // namespace zulpre
