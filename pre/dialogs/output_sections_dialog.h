#pragma once
// "Mặt cắt thanh": the number of output sections (2, 3, 5 or 9) that the
// output-section operation (36) gives each chosen element. Created by its
// command for each showing.
#include <QDialog>

#include "model/model_store.h"

class QComboBox;
class QPushButton;

namespace zulpre {

class TFrmMCThanh : public QDialog {
  Q_OBJECT
public:
  explicit TFrmMCThanh(Bien::Model &model, QWidget *parent = nullptr);

  void BitBtn1Click();
  void BitBtn2Click();

  QComboBox *ComboMC = nullptr; // " 2", " 3", " 5", " 9"
  QPushButton *BitBtn1 = nullptr;
  QPushButton *BitBtn2 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &model_;
};

} // namespace zulpre
