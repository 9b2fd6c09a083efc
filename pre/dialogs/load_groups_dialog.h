#pragma once
// "Nhóm tải tổ hợp và hệ số tổ hợp": the combination input by load groups.
// The load cases are put into five groups, each entry with its factors, and
// the user lists the groups that never act together; "&Nhận" stores them and
// makes this the combination mode in force (mode 2).
#include <QDialog>

#include <optional>
#include <string>

#include "model/model_store.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zulpre {

class TfrmslNhomtai : public QDialog {
  Q_OBJECT
public:
  // Works on the model's GroupData through its copy GroupDataCopy; the case
  // list shows the cases 1..CombinationCaseCount.
  explicit TfrmslNhomtai(Bien::Model &model, QWidget *parent = nullptr);

  // The entry that ">>" puts into a group. It keeps the factors it was last
  // given for the whole run, so factors a group does not read (the basic pair
  // of an HTDB entry, the special pair while the special combination is off)
  // come from earlier entries.
  static Bien::GroupEntry StagedGroupEntry;

  // The relation a text such as "3,2" stands for (its groups sorted), or
  // nothing when the text is refused: fewer than two numbers, a number that
  // is not a group 2 to 4 (or 5 while the special combination is on), two
  // equal numbers, or a relation that already holds these groups first.
  static std::optional<Bien::GroupRelation> relationOfText(const std::string &utf8,
                                                           const Bien::LoadGroupSet &set);

  struct Where {
    int code = 0;     // 0: in no group
    int position = 0; // 1-based place in the group
  };
  // Where a case stands: TT, HTDL, HTXK, HTDT and, only while the special
  // combination is on, HTDB.
  Where TimVitriTHT(int loadCase) const;

  void FormShow();
  // Sorts group `code` by case and fills its list.
  void fillGroup(int code);
  void fillRelations();
  // ">>" and "<<" of a group.
  void addToGroup(int code);
  void removeFromGroup(int code);
  // A click in a group list: its factors in the fields.
  void groupListClick(int code);
  void chTHDBClick();
  void btThemClick();
  void btThaydoiClick();
  void BtXoaClick();
  void lsDSNTXKClick();
  void BtDongyClick();
  void btHuyClick();

  // Per group code 1..5 (index 0 unused).
  QListWidget *groupList[6] = {};
  QPushButton *addButton[6] = {};
  QPushButton *removeButton[6] = {};

  QListWidget *lsthtct = nullptr;
  QLineEdit *edhs1 = nullptr, *edhs2 = nullptr, *edhs3 = nullptr, *edhs4 = nullptr;
  QCheckBox *chTHDB = nullptr;
  QLineEdit *edDsntXK = nullptr;
  QListWidget *lsDSNTXK = nullptr;
  QPushButton *btThem = nullptr, *btThaydoi = nullptr, *BtXoa = nullptr;
  QPushButton *BtDongy = nullptr, *btHuy = nullptr;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void enableSpecial(bool on);
  Bien::Model &m_;
  // The copy as the opening showed it, its groups sorted by case: "&Nhận"
  // with the copy still the same leaves the input as it was, in its order.
  Bien::LoadGroupSet shown_;
};

} // namespace zulpre
