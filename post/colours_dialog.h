#pragma once
// TfrmCauhinh, "Thiết lập cấu hình": the pen widths on paper, the ten colours
// and the eleven scale factors of the settings file (sections "Mau" and
// "Heso"). The factors are kept as typed; each reader of a factor decides
// what a text that is no number means.
#include <QDialog>

#include <array>
#include <string>

class ColourButton;
class QLineEdit;
class QPushButton;
class QSpinBox;

class TfrmCauhinh : public QDialog {
  Q_OBJECT
public:
  explicit TfrmCauhinh(std::string settingsPath, QWidget *parent = nullptr);

  // Every control from the settings file (the steel colours white while
  // their keys are missing).
  void FormShow();
  // "&Nhận": every control written to its key, then closes with OK.
  void btnOKClick();
  // "&Bỏ": closes with Cancel; nothing is written.
  void btnCancelClick();
  // "&Mặc định": the defaults into the controls and into the file at once;
  // the dialog stays open.
  void btnDefaultClick();

  QSpinBox *seNetkhung = nullptr;   // "Nét vẽ khung:"
  QSpinBox *seNetbieudo = nullptr;  // "Nét vẽ biểu đồ:"
  // In the order of the form: MauPhantu, MauNut, MauTenPhantu, MauTenNut,
  // MauLD, MauLC, MauMM, MauThepDam, MauThepCot, MauBDBAO.
  std::array<ColourButton *, 10> ColourButtons{};
  // In the order of the form: LucDoc, LucCat, Momen, TaiTrong, BDBao,
  // TaiTrongTT, IN, BDLucDoc, BDLucCat, BDMomen, BDB.
  std::array<QLineEdit *, 11> FactorEdits{};
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;
  QPushButton *btnDefault = nullptr;

  // The key of each colour button and each factor field, in the orders above.
  static const std::array<const char *, 10> kColourKeys;
  static const std::array<const char *, 11> kFactorKeys;

protected:
  void showEvent(QShowEvent *event) override;

private:
  // Writes every control to the file; false (after the message) when it could not.
  bool writeControls();
  std::string settingsPath_;
};
