#pragma once
// "Tham số chung được sử dụng trong toàn bộ chương trình": zoom ratios, load
// drawing scales, label text height and the six display colours. Created by
// its command, shown modally, freed.
#include <QDialog>

#include <array>
#include <cstdint>
#include <functional>

class ColourButton;
class QLineEdit;
class QPushButton;

// Where the dialog reads and writes its values (the model's globals), and
// the main window's redraw.
struct ParamsBinding {
  double *ZoomInRatio;
  double *ZoomOutRatio;
  double *DistributedLoadScale;
  double *ConcentratedLoadScale;
  int *LabelTextHeight;
  // Grid, node, element, support, node-name and element-name colours.
  std::array<std::uint32_t *, 6> Colours;
  std::function<void()> ReDraw;
};

class TFrmThamSo : public QDialog {
  Q_OBJECT
public:
  explicit TFrmThamSo(ParamsBinding binding, QWidget *parent = nullptr);

  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();

  std::array<QLineEdit *, 5> Edits{}; // Edit1 .. Edit5
  std::array<ColourButton *, 6> DFSColorButtons{};
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

private:
  ParamsBinding b_;
};
