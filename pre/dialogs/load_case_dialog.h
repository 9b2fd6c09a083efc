#pragma once
// The load-case dialog "Trường hợp tải": the list of load cases, adding one
// at the end or before an existing case, renaming, deleting, and choosing
// the current case that the load commands work on. Every change goes
// straight into the model; the dialog is created by its command for each
// showing.
#include <QDialog>

#include "model/model_store.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zulpre {

class EditorHost;

class TFrmSoTHT : public QDialog {
  Q_OBJECT
public:
  // `host` redraws the view and shows the status panel of the current case.
  TFrmSoTHT(Bien::Model &model, EditorHost &host, QWidget *parent = nullptr);

  // One list line per case: the number, four blanks, the name.
  void CapnhatdsTHT();
  void ListBoxTHTClick(int row);
  void BitBtn1Click();     // "&Thêm": add at the end or insert before case N
  void SpeedButton1Click(); // "&Sửa": rename case N
  void BitBtn2Click();     // "&Xoá": delete case N
  void BitBtn3Click();     // "&Nhận": make case N current and close

  QLineEdit *EditTHT = nullptr;    // "Số thứ tự"
  QLineEdit *EditTenTHT = nullptr; // "Tên trường hợp tải trọng"
  QListWidget *ListBoxTHT = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *SpeedButton1 = nullptr;
  QPushButton *BitBtn2 = nullptr;
  QPushButton *BitBtn3 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  // The number field; nothing (after the reader's message) when it holds no integer.
  bool readNumber(int &n);
  // After a change: the list, the loop count, the number field with `shown`.
  void refresh(int shown);

  Bien::Model &m_;
  EditorHost &host_;
};

} // namespace zulpre
