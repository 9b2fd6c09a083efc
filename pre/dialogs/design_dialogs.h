#pragma once
// The design-parameter dialogs: "Thiết kế cột" and "Thiết kế dầm" for
// reinforced-concrete columns and beams, "Thiết kế dàn" for steel truss
// members. Accepting one stages its values in the model (PendingColumnDesign,
// PendingBeamDesign, PendingTrussDesign), from which operations 24, 25 and 40
// give them to the chosen elements, and lists them as a design group of its
// kind. Each showing uses a new dialog, so the controls start from their
// initial texts every time.
#include <QDialog>

#include "model/model_store.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zulpre {

// The column and beam dialogs: the same controls, the beam without the end
// fixity and the bar layout.
class ConcreteDesignDialog : public QDialog {
  Q_OBJECT
public:
  void FormShow();
  void BitBtn1Click();
  void btketthucClick();
  void reject() override { btketthucClick(); }

  QComboBox *cbnct = nullptr;     // main-bar steel group
  QComboBox *cbdknnCot = nullptr; // smallest main-bar diameter (typed too)
  QComboBox *cbdklnCot = nullptr; // largest main-bar diameter (typed too)
  QComboBox *cbnctd = nullptr;    // stirrup steel group
  QComboBox *cbdkd = nullptr;     // stirrup diameter
  QLineEdit *ednd = nullptr;      // stirrup legs
  QComboBox *cbmbt = nullptr;     // concrete grade
  QLineEdit *edac1 = nullptr;
  QLineEdit *edac2 = nullptr;
  QLineEdit *edmcnn = nullptr;
  QComboBox *cbLienket = nullptr; // columns only
  QComboBox *Cbkdtc = nullptr;    // columns only
  QPushButton *BitBtn1 = nullptr;
  QPushButton *btketthuc = nullptr;

protected:
  ConcreteDesignDialog(Bien::Model &m, bool column, QWidget *parent);
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &m_;
  bool column_;
};

class TfrmtkCot : public ConcreteDesignDialog {
  Q_OBJECT
public:
  explicit TfrmtkCot(Bien::Model &m, QWidget *parent = nullptr);
};

class TFrmTKDam : public ConcreteDesignDialog {
  Q_OBJECT
public:
  explicit TFrmTKDam(Bien::Model &m, QWidget *parent = nullptr);
};

class TFrmTKDan : public QDialog {
  Q_OBJECT
public:
  explicit TFrmTKDan(Bien::Model &m, QWidget *parent = nullptr);

  void FormShow();
  void ComboBox3Change();
  void BitBtn1Click();
  void btketthucClick();
  void reject() override { btketthucClick(); }

  QLineEdit *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr, *Edit21 = nullptr,
            *Edit22 = nullptr, *Edit23 = nullptr, *Edit24 = nullptr, *Edit25 = nullptr,
            *Edit26 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr;
  QComboBox *ComboBox3 = nullptr; // steel grade (typed too)
  QPushButton *BitBtn1 = nullptr;
  QPushButton *btketthuc = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &m_;
};

// The value dialog of a design or architectural command (operation 24, 25,
// 40 or 23): created, shown modally and freed; returns its modal result (1
// when accepted). Any other operation returns 0 and shows nothing.
int ShowDesignValueDialog(int op, Bien::Model &m, QWidget *parent);

} // namespace zulpre
