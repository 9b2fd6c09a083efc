#pragma once
// The drawing-parameters dialog "Tham số bản vẽ": the frame's name and
// count, the frame and section scales, the text height, and the name, line
// type and colour of the five drawing layers of the BAN VE block. Created by
// its command, shown modally, freed; "&Nhận" writes the settings.
#include <QDialog>

#include <array>

#include "model/model_store.h"

class ColourButton;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFrmTSbanve : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTSbanve(Bien::Model &m, QWidget *parent = nullptr);

  void FormCreate();
  void FormShow();
  void ListBox1Click();
  void BitBtn3Click();
  void BitBtn1Click();
  void BitBtn2Click();

  // The choices of the three drop-downs, in list order.
  static constexpr std::array<int, 5> kFrameScales = {20, 25, 30, 40, 50};
  static constexpr std::array<int, 2> kSectionScales = {20, 25};
  static constexpr std::array<double, 2> kTextHeights = {2.5, 3.0};

  QLineEdit *Edit2 = nullptr;     // frame name
  QLineEdit *Edit3 = nullptr;     // frame count
  QComboBox *ComboBox2 = nullptr; // frame scale
  QComboBox *ComboBox3 = nullptr; // section scale
  QComboBox *ComboBox4 = nullptr; // text height
  QListWidget *ListBox1 = nullptr;
  std::array<ColourButton *, 5> DFSColorButtons{};
  QLineEdit *Edit1 = nullptr;     // the layer name being edited
  QComboBox *ComboBox1 = nullptr; // its line type
  QPushButton *BitBtn3 = nullptr; // "T&hay đổi"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &m_;
  int rowHeight_ = 0; // of a layer row and its colour button
};
