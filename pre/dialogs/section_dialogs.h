#pragma once
// The geometric-section dialog "Dạng tiết diện hình học" and the general
// section "Đặc trưng hình học". Both live for the whole run and keep what was
// typed; "&Nhận" keeps the value for the section operation (5 or 26) and
// lists it among the sections, "&Thoát" leaves the operation.
#include <QDialog>

#include <array>
#include <vector>

#include "model/model_store.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zulpre {

class TFrmTietDienHH : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTietDienHH(Bien::Model &model, QWidget *parent = nullptr);

  // The page shown: 0 "Chữ nhật", 1 "Hình tròn", 2 "Chữ I", 3 "Chữ T",
  // 4 "Hình hộp".
  void setPage(int page);
  // The edits of a page in the order of its values.
  const std::vector<QLineEdit *> &edits(int page) const { return edits_[size_t(page)]; }

  // Staged by the last accept: the shape 1..5 (the page + 1) and its values.
  int Shape = 0;
  Bien::OneBased<double, 6> SectionValues;

  bool BitBtn1Click(); // accept; false when the dialog stays open
  void BitBtn2Click();
  void reject() override; // Esc and the window's close: as "&Thoát"

  QTabWidget *PageControl1 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
  std::array<std::vector<QLineEdit *>, 5> edits_;
};

class TFrmTDBK : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTDBK(Bien::Model &model, QWidget *parent = nullptr);

  // Staged by the last accept.
  double Area = 0;
  double Inertia = 0;

  bool BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

  QLineEdit *Edit1 = nullptr; // "Diện tích"
  QLineEdit *Edit2 = nullptr; // "Momen quán tính"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
};

} // namespace zulpre
