#pragma once
// The material dialog "Vật liệu ": E, unit weight and thermal coefficient for
// the material operation (9), from the default values of a concrete or steel
// grade in the project's units, or typed. Created by its command for each
// showing.
#include <QDialog>

#include "model/model_store.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zulpre {

class TFrmVatlieuBT : public QDialog {
  Q_OBJECT
public:
  explicit TFrmVatlieuBT(Bien::Model &model, QWidget *parent = nullptr);

  // The radio group: 0 "Giá trị mặc định", 1 "Giá trị nhập vào".
  int choice() const;
  void setChoice(int index); // as a click on the item

  // Default E (force / length²) and unit weight (force / length³) of a
  // material (0 concrete, 1 steel) and grade in the model's units.
  static void DefaultValues(const Bien::Model &m, int material, const QString &concreteGrade,
                            double &e, double &unitWeight);

  void FormShow();
  void FillValues(); // the edits from the choice, the material and the grade
  bool BitBtn1Click();
  void BitBtn2Click();
  void reject() override;

  QGroupBox *RadioGroup1 = nullptr;
  QComboBox *cbtenvl = nullptr; // "Bê tông", "Thép"
  QComboBox *cbmbt = nullptr;   // concrete grades
  QComboBox *cbnct = nullptr;   // steel grades
  QLineEdit *EditE = nullptr;   // "Modun đàn hồi"
  QLineEdit *EditTLR = nullptr; // "Trọng lượng riêng"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
  QButtonGroup *choices_ = nullptr;
  bool showing_ = false;
};

} // namespace zulpre
