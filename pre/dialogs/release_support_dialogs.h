#pragma once
// The end-release dialog "Giải phóng liên kết " and the support dialog "Điều
// kiện biên": ticked boxes give the code that the release (8) or support (3)
// operation applies. Both are created by their command for each showing.
#include <QDialog>

#include "model/model_store.h"

class QCheckBox;
class QPushButton;

namespace zulpre {

class TFrmPhantuDB : public QDialog {
  Q_OBJECT
public:
  explicit TFrmPhantuDB(Bien::Model &model, QWidget *parent = nullptr);

  bool BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

  QCheckBox *CheckBox1 = nullptr; // release at the element's start node
  QCheckBox *CheckBox2 = nullptr; // release at its end
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

private:
  Bien::Model &model_;
};

class TFrmDKBien : public QDialog {
  Q_OBJECT
public:
  explicit TFrmDKBien(Bien::Model &model, QWidget *parent = nullptr);

  bool BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

  QCheckBox *CheckBox1 = nullptr; // X displacement restrained
  QCheckBox *CheckBox2 = nullptr; // Y displacement restrained
  QCheckBox *CheckBox3 = nullptr; // rotation restrained
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

private:
  Bien::Model &model_;
};

} // namespace zulpre
