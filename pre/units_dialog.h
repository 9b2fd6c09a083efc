#pragma once
// "Đơn vị sử dụng, giới hạn vẽ": the project's force and length units, the
// drawing limits that zoom to fit shows and the three analysis flags.
// Created by its command, shown modally, freed.
#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// Where the dialog reads and writes its values (the model's globals).
struct UnitsBinding {
  std::uint8_t *ForceUnit;  // 0 T, 1 KG, 2 G, 3 KN, 4 N
  std::uint8_t *LengthUnit; // 0 M, 1 CM, 2 MM
  double *DrawingLimitX;
  double *DrawingLimitY;
  std::uint8_t *AnalyseCombination; // "TH"
  std::uint8_t *AnalyseDesign;      // "CT"
  std::uint8_t *AnalyseDrawing;     // "BV"
};

class TFrmGioiHanVe : public QDialog {
  Q_OBJECT
public:
  // projectFlags: the boxes show the project's analysis flags (the settings
  // of an open project); otherwise they open as for a new project, "Tổ hợp"
  // and "Tính thép" ticked and "Bản vẽ" clear.
  explicit TFrmGioiHanVe(const UnitsBinding &binding, QWidget *parent = nullptr,
                         bool projectFlags = false);

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void CheckBox1Click();
  void CheckBox2Click();

  QGroupBox *Rd_dvcd = nullptr;
  QGroupBox *Rd_dvluc = nullptr;
  QButtonGroup *lengthItems = nullptr;
  QButtonGroup *forceItems = nullptr;
  QLineEdit *Edit1 = nullptr;
  QLineEdit *Edit2 = nullptr;
  QCheckBox *CheckBox1 = nullptr;
  QCheckBox *CheckBox2 = nullptr;
  QCheckBox *CheckBox3 = nullptr;
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  UnitsBinding b_;
  bool projectFlags_;
};
