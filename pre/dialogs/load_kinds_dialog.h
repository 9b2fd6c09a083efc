#pragma once
// "Tên các trường hợp tải và hệ số": the combination input by load kind. Every
// load case gets a kind (dead load, live load 1 or 2, wind or earthquake in
// either sense) and four factors; "&Nhận" stores them and makes this the
// combination mode in force (mode 1).
#include <QDialog>

#include "model/model_store.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zulpre {

class TfrmslTentai : public QDialog {
  Q_OBJECT
public:
  // Works on the model's CaseKinds through its copy CaseKindsCopy, for the
  // cases 1..CombinationCaseCount (the opening command sets that count).
  explicit TfrmslTentai(Bien::Model &model, QWidget *parent = nullptr);

  // The drop-down's eight choices: index <-> kind code (6 and 7 are 8 and 9).
  static int kindOfIndex(int index);
  static int indexOfKind(int kind);

  void FormShow();
  // Rebuilds the list from the copy, keeping the selected row.
  void Capnhatds();
  // Shows the selected row's kind and factors.
  void lsthtClick();
  // A kind chosen: its default factors, the fields it uses enabled.
  void cbTentaiChange();
  // "Thay đổi": the fields into the selected row.
  void btthaydoiClick();
  // "Mặc định": rows 1 to 5 get the default kinds by position.
  void btMacdinhClick();
  void btDongyClick();
  void btHuyboClick();

  QListWidget *lstht = nullptr;
  QComboBox *cbTentai = nullptr;
  QLineEdit *edhs1 = nullptr, *edhs2 = nullptr, *edhs3 = nullptr, *edhs4 = nullptr;
  QPushButton *btthaydoi = nullptr, *btMacdinh = nullptr, *btDongy = nullptr, *btHuybo = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void enableFields(int kind);
  Bien::Model &m_;
  bool filling_ = false;
};

} // namespace zulpre
