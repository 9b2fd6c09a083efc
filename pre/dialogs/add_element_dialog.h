#pragma once
// "Thêm phần tử": an element between two typed points. It lives for the whole
// run and stays open after each element, so several can be typed in a row;
// the right button after a first end picked with the mouse opens it with
// that end filled in. The work is AddElementByCoordinates.
#include <QDialog>

#include "model/model_store.h"

class QLineEdit;
class QPushButton;

namespace zulpre {

class EditorHost;

class TFrmThemPT : public QDialog {
  Q_OBJECT
public:
  explicit TFrmThemPT(Bien::Model &model, QWidget *parent = nullptr);

  // The window: redraw, cursors, change marks.
  EditorHost *Host = nullptr;

  // The first end picked with the mouse: its coordinates in the first two
  // fields, the other two emptied.
  void FillFirstEnd(double x, double y);

  void BitBtn1Click(); // "&Nhận": add the element; the dialog stays open
  void BitBtn3Click(); // "&Đồ hoạ": go on with the mouse
  void BitBtn2Click(); // "&Thoát"
  void reject() override;

  QLineEdit *Edit1 = nullptr; // end 1: x, y
  QLineEdit *Edit2 = nullptr;
  QLineEdit *Edit3 = nullptr; // end 2: x, y
  QLineEdit *Edit4 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn3 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
};

} // namespace zulpre
