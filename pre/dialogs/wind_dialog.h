#pragma once
// The wind dialog "Tải trọng gió": the basic pressure W0 (the standard's by
// pressure zone and terrain, or typed), the height-factor table (the
// standard's for a terrain, or the user's own rows, kept in height order),
// the aerodynamic and overload factors and the width receiving the wind.
// "&Nhận" keeps them for the wind operation (30), which loads each chosen
// element at once (pre/wind_loads.h). The dialog lives for the whole run.
#include <QDialog>

#include <vector>

#include "model/model_store.h"
#include "pre/wind_loads.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zulpre {

class TFrmTTGio : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTTGio(Bien::Model &model, QWidget *parent = nullptr);

  // What the last "&Nhận" accepted, for the wind operation.
  WindParameters Parameters;
  // The height table as the list shows it.
  std::vector<WindHeightRow> Table;

  // The list line of a table row: the height with one decimal, then k with
  // two decimals right-aligned in nine characters.
  static QString rowText(const WindHeightRow &row);

  // The two choices (0 "TheoTCVN-2737", 1 "Người sử dụng"), as a click.
  void choosePressure(int choice);
  void chooseHeights(int choice);
  int pressureChoice() const;
  int heightChoice() const;

  bool BitBtn1Click(); // "&Nhận"; false when the dialog stays open
  void BitBtn2Click(); // "&Thoát"
  void BitBtn3Click(); // "&Thêm": a row of the user's table
  void BitBtn4Click(); // "&Sửa": the selected row
  void ListBox1Click(int row);
  void reject() override;

  QTabWidget *PageControl1 = nullptr;
  QGroupBox *RadioGroup1 = nullptr;
  QComboBox *ComboBox1 = nullptr; // "Vùng áp lực gió"
  QComboBox *ComboBox2 = nullptr; // "Dạng địa hình" of W0
  QLineEdit *Edit1 = nullptr;     // "Giá trị Wo"
  QLineEdit *Edit5 = nullptr;     // "Bề rộng đón gió"
  QGroupBox *RadioGroup2 = nullptr;
  QComboBox *ComboBox3 = nullptr; // "Dạng địa hình" of k
  QLabel *Label2 = nullptr;
  QLabel *Label3 = nullptr;
  QLineEdit *Edit2 = nullptr; // "Độ cao"
  QLineEdit *Edit3 = nullptr; // "Giá trị k"
  QPushButton *BitBtn3 = nullptr;
  QPushButton *BitBtn4 = nullptr;
  QListWidget *ListBox1 = nullptr;
  QLineEdit *Edit4 = nullptr; // "Hệ số khi động"
  QLineEdit *Edit6 = nullptr; // "Hệ số vượt tải"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void applyPressureChoice();
  void applyHeightChoice();
  void terrainChanged();
  void refreshList();
  // The row put where its height belongs (after rows of the same height).
  void insertRow(const WindHeightRow &row);

  Bien::Model &model_;
  QButtonGroup *pressure_ = nullptr;
  QButtonGroup *heights_ = nullptr;
};

} // namespace zulpre
