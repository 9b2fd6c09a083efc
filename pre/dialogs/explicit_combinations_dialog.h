#pragma once
// "Nhập các tổ hợp tải trọng": the combination input as explicit
// combinations. The user puts combinations together from load cases and
// factors (at most 50) and gives the long-term load case; "&Nhận" stores them
// and makes this the combination mode in force (mode 3).
#include <QDialog>

#include "model/model_store.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace zulpre {

class TfrmpaTaidh : public QDialog {
  Q_OBJECT
public:
  // Works on the model's ExplicitCombinations through the dialog's own list;
  // the case list shows the cases 1..CombinationCaseCount.
  explicit TfrmpaTaidh(Bien::Model &model, QWidget *parent = nullptr);

  void FormShow();
  // Fills the combination list from the dialog's list.
  void CapnhatdsTohop();
  // Shows the terms of the combination being put together.
  void nhtairach();
  // ">>" and "<<": the selected case into or out of the combination.
  void btThemthtClick();
  void btXoathtClick();
  // "&Thêm", "Tha&y đổi", "&Xoá", "Xoá tất &cả".
  void btThemClick();
  void btThaydoiClick();
  void BtXoaClick();
  void btXoaTCClick();
  // A click in the combination list: that combination to be edited.
  void lsdstohopClick();
  void BtNhanClick();
  void btHuyClick();

  // The working copy of the combinations and the one being put together.
  Bien::OneBased<Bien::Knhomtai, Bien::kMaxExplicitCombinations> CombinationListCopy;
  uint8_t CombinationListCount = 0;
  Bien::Knhomtai EditedCombination;

  QLineEdit *edttntdh = nullptr; // long-term load case
  QLineEdit *edttth = nullptr;   // number of a combination
  QListWidget *lstht = nullptr;  // load cases
  QLineEdit *edhsth = nullptr;   // factor
  QLineEdit *eddstht = nullptr;  // terms of the combination being put together
  QListWidget *lsdstohop = nullptr;
  QPushButton *btThemtht = nullptr, *btXoatht = nullptr;
  QPushButton *btThem = nullptr, *btThaydoi = nullptr, *BtXoa = nullptr, *btXoaTC = nullptr;
  QPushButton *BtNhan = nullptr, *btHuy = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  Bien::Model &m_;
};

} // namespace zulpre
