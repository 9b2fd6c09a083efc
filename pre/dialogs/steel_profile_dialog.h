#pragma once
// TFrmTietDienThep: the rolled-steel profile dialog ("Thép dát định hình").
//
// The user picks a family and a row, and for channels and angles one member or
// a pair; the accept builds the section name (I20a, 2C16, LDC75x6, ...),
// keeps it in SteelSectionName and appends it to the model's SteelSectionNames.
// Created once and kept: the family and the one/two choice stay between uses.
#include <QDialog>

#include <string>

#include "model/model_store.h"

class QButtonGroup;
class QGroupBox;
class QListWidget;
class QPushButton;

namespace zul {

class TFrmTietDienThep : public QDialog {
public:
  explicit TFrmTietDienThep(Bien::Model &model, QWidget *parent = nullptr);

  // The name built by the last accept.
  std::string SteelSectionName;

  // Item indices of the two radio groups: family 0 I, 1 C, 2 equal angle,
  // 3 unequal angle; members 0 "1 thanh", 1 "2 thanh".
  int family() const;
  void setFamily(int index); // as a click on the item
  int members() const;
  void setMembers(int index);

  void RadioGroup1Click();
  void FormShow();
  bool BitBtn1Click(); // accept; false when the dialog stays open
  void BitBtn2Click(); // quit

  QGroupBox *RadioGroup1;
  QListWidget *ListBox1;
  QGroupBox *RadioGroup2;
  QPushButton *BitBtn1;
  QPushButton *BitBtn2;

  void reject() override; // Esc or the window's close: as the quit button

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
  QButtonGroup *familyButtons_;
  QButtonGroup *memberButtons_;
};

} // namespace zul
