#pragma once
// The measure dialog "Đo khoảng cách": measure between two nodes, or delete
// every stored measurement.
#include <QDialog>

class QRadioButton;

namespace zulpre {

class TFrmDim : public QDialog {
  Q_OBJECT
public:
  explicit TFrmDim(QWidget *parent = nullptr);
  // 0: measure between two nodes; 1: delete all measurements.
  int choice() const;
  void setChoice(int index);

private:
  QRadioButton *measure_;
  QRadioButton *deleteAll_;
};

} // namespace zulpre
