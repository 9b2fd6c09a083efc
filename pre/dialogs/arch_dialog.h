#pragma once
// The architectural-data dialog "Số liệu kiến trúc": the axis of a column or
// the placing of a beam against its slabs, with the embedment depth and the
// two steel factors. The page that is open when "&Nhận" is pressed decides
// whether column or beam data are staged (PendingAxisData, from which
// operation 23 gives them to the chosen elements).
#include <QDialog>

#include "model/model_store.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace zulpre {

class TFrmSLKienTruc : public QDialog {
  Q_OBJECT
public:
  explicit TFrmSLKienTruc(Bien::Model &m, QWidget *parent = nullptr);

  void FormShow();
  void TabSheet1Show();
  void TabSheet2Show();
  void BitBtn1Click();
  void BitBtn2Click();
  void reject() override { BitBtn2Click(); }

  QTabWidget *PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr; // columns
  QWidget *TabSheet2 = nullptr; // beams
  QLineEdit *Edit2 = nullptr;   // axis name
  QLineEdit *Edit3 = nullptr;   // axis offset
  QComboBox *ComboBox1 = nullptr; // beam alignment
  QLineEdit *Edit4 = nullptr, *Edit5 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr;
  QLineEdit *Edit1 = nullptr; // embedment depth
  QLineEdit *Edit6 = nullptr; // column steel factor
  QLineEdit *Edit7 = nullptr; // beam steel factor
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &m_;
};

} // namespace zulpre
