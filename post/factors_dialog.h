#pragma once
// TfrmHS, "Đặt hệ số": the magnification and the speed of the oscillation of
// the displaced shape. Made once at start-up and kept: the fields keep what
// was typed for the rest of the run; nothing goes into the settings file.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TfrmHS : public QDialog {
  Q_OBJECT
public:
  explicit TfrmHS(QWidget *parent = nullptr);

  // "Hệ số chuyển vị" as an integer; 500 when it is not one.
  int DisplacementFactor() const;
  // "Tốc độ thay đổi" as an integer (milliseconds between two frames); 100
  // when it is not one.
  int AnimationSpeed() const;

  QLineEdit *edHS = nullptr;    // "Hệ số chuyển vị", "1000" at first
  QLineEdit *edSpeed = nullptr; // "Tốc độ thay đổi", "100" at first
  QPushButton *btnOK = nullptr; // "&Nhận"
};
