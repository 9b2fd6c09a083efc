#pragma once
// The converter's parameter dialogs and its main window. None of them is
// shown during a run: the drawing takes its parameters from the project data
// file. They keep their values for as long as they live.
#include <QDialog>
#include <QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace zuldxf {

// A colour of the layer dialog: its name and its value as $00BBGGRR.
struct kieumau {
  std::string Name;
  std::uint32_t Value = 0;
};

// The colours shared by the layer list and its picker: entries 1..12 (index 0
// unused); entries 1..8 are filled when the layer list is created.
struct ColourChoice {
  std::array<kieumau, 13> ColourTable{};
  int ChosenColour = 0; // the entry last chosen; 0: none yet
};

// A line of the layer list: name in 9 columns, line type in 15, colour in 11.
std::string LayerListLine(const std::string &name, const std::string &lineType,
                          const std::string &colour);

// The colour picker (eight squares; a press chooses and closes).
class ColourDialog : public QDialog {
  Q_OBJECT
public:
  explicit ColourDialog(ColourChoice &choice, QWidget *parent = nullptr);
  // A press on square `shape` (1..8, named as the squares are: Shape1 red,
  // Shape5 yellow, Shape4 green, Shape3 grey, Shape2 blue, Shape8 fuchsia,
  // Shape7 white, Shape6 black).
  void pressShape(int shape);
  static int colourOfShape(int shape);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  ColourChoice &choice_;
};

// The layer list "Tham số chương trình".
class LayerDialog : public QDialog {
  Q_OBJECT
public:
  explicit LayerDialog(ColourChoice &choice, QWidget *parent = nullptr);

  // The handlers, callable from tests.
  void FormShow();
  void FormActivate();
  void ListBox1Click();
  void btMauLuoiClick();
  void BitBtn3Click();

  QListWidget *ListBox1 = nullptr;
  QLineEdit *Edit1 = nullptr;
  QComboBox *ComboBox1 = nullptr;
  QFrame *ShLuoi = nullptr;
  QPushButton *btMauLuoi = nullptr;
  QPushButton *BitBtn3 = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnCancel = nullptr;
  ColourDialog *Picker = nullptr; // the colour picker it opens

  std::uint32_t sampleColour() const { return sample_; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void paintSample(std::uint32_t bgr);
  ColourChoice &choice_;
  std::uint32_t sample_ = 0xFFFFFF;
};

// Drawing scales and text height.
class ScaleDialog : public QDialog {
  Q_OBJECT
public:
  explicit ScaleDialog(QWidget *parent = nullptr);
  void BitBtn1Click();

  QComboBox *ComboBox1 = nullptr; // frame scale
  QComboBox *ComboBox2 = nullptr; // section scale
  QComboBox *ComboBox3 = nullptr; // text height
  QPushButton *BitBtn1 = nullptr;

  int DialogFrameScale = 0;
  int DialogSectionScale = 0;
  double DialogTextHeight = 0;
};

// Dimension settings; what is typed is kept in the fields only.
class DimensionDialog : public QDialog {
  Q_OBJECT
public:
  explicit DimensionDialog(QWidget *parent = nullptr);
  QLineEdit *ExtensionLength = nullptr;
  QLineEdit *TickLength = nullptr;
  QLineEdit *TextHeight = nullptr;
};

// The converter's main window "Xuất ra file DXF" with its menus.
class ConverterWindow : public QMainWindow {
  Q_OBJECT
public:
  // `exportRoad` runs the whole conversion (the menu "&Xuất ra DXF").
  explicit ConverterWindow(std::function<void()> exportRoad = {}, QWidget *parent = nullptr);

  void csliu1Click();
  void k1Click();
  void Lpv1Click();
  void Ccthngskhc1Click();
  void D1Click();
  void Kchthc1Click();

  QMenu *FileMenu = nullptr;
  QMenu *ParamMenu = nullptr; // "Thông số"
  QAction *csliu1 = nullptr;
  QAction *k1 = nullptr;
  QAction *Lpv1 = nullptr;
  QAction *Ccthngskhc1 = nullptr;
  QAction *D1 = nullptr;

  ColourChoice Colours;
  LayerDialog *Form2 = nullptr;
  ColourDialog *Form3 = nullptr;
  DimensionDialog *ts_kt = nullptr;
  ScaleDialog *ts_tile = nullptr;

  // The base name chosen with "&Đọc số liệu".
  const std::string &chosenBaseName() const { return baseName_; }

private:
  std::function<void()> exportRoad_;
  std::string baseName_;
};

} // namespace zuldxf
