/*
 * Edits the explicit load combinations on a working copy held in the dialog; the model is written
 * only by BtNhanClick. On each non-spontaneous show, FormShow loads the copy and the case list.
 * ">>" and "<<" build EditedCombination term by term, and the list buttons add, replace or delete
 * whole combinations in the copy, with CapnhatdsTohop refreshing the list after each change.
 * Clicking a listed combination loads it for editing. OK checks the long-term case, writes the
 * copy into the model, sets mode 3, and clears the kept block only when something differs.
 */
#include "pre/dialogs/explicit_combinations_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/combination_rows.h"
#include "pre/dialogs/dialog_parts.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

TfrmpaTaidh::TfrmpaTaidh(Bien::Model &model, QWidget *parent) : QDialog(parent), m_(model) {
  dialogFrame(this, "frmpaTaidh", "Nhập các tổ hợp tải trọng");
  auto *layout = new QGridLayout(this);
  // Makes a button with its caption and object name; each caller places it in the layout.
  auto button = [this](const char *caption, const char *name) {
    auto *b = new QPushButton(qs(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };

  auto *head = new QHBoxLayout;
  head->addWidget(new QLabel(qs("Trường hợp tải trọng dài hạn"), this));
  edttntdh = lineEdit(this, "edttntdh", "1");
  edttntdh->setMaximumWidth(60);
  head->addWidget(edttntdh);
  head->addSpacing(20);
  head->addWidget(new QLabel(qs("Tổ hợp"), this));
  edttth = lineEdit(this, "edttth", "1");
  edttth->setMaximumWidth(60);
  head->addWidget(edttth);
  head->addStretch();
  // The header spans all three columns of row 0. Row 1 holds the cases, the arrows and the list,
  // and row 2 holds the OK row.
  layout->addLayout(head, 0, 0, 1, 3);

  auto *cases = new QVBoxLayout;
  cases->addWidget(new QLabel(qs("Trường  hợp tải"), this));
  lstht = new QListWidget(this);
  lstht->setObjectName(QStringLiteral("lstht"));
  styleCombinationList(lstht);
  lstht->setMaximumWidth(80);
  cases->addWidget(lstht);
  cases->addWidget(new QLabel(qs("Hệ số tổ hợp"), this));
  edhsth = lineEdit(this, "edhsth", "1");
  edhsth->setMaximumWidth(80);
  cases->addWidget(edhsth);
  layout->addLayout(cases, 1, 0);

  auto *arrows = new QVBoxLayout;
  arrows->addStretch();
  btThemtht = button(">>", "btThemtht");
  btXoatht = button("<<", "btXoatht");
  arrows->addWidget(btThemtht);
  arrows->addWidget(btXoatht);
  arrows->addStretch();
  layout->addLayout(arrows, 1, 1);

  auto *list = new QVBoxLayout;
  list->addWidget(new QLabel(qs("Danh sách trường hợp tải và hệ số tổ hợp"), this));
  eddstht = lineEdit(this, "eddstht", "");
  // Read-only so that only nhtairach writes the terms shown here.
  eddstht->setReadOnly(true);
  list->addWidget(eddstht);
  lsdstohop = new QListWidget(this);
  lsdstohop->setObjectName(QStringLiteral("lsdstohop"));
  styleCombinationList(lsdstohop);
  lsdstohop->setMinimumWidth(360);
  list->addWidget(lsdstohop);
  auto *listButtons = new QHBoxLayout;
  btThem = button("&Thêm", "btThem");
  btThaydoi = button("Tha&y đổi", "btThaydoi");
  BtXoa = button("&Xoá", "BtXoa");
  btXoaTC = button("Xoá tất &cả", "btXoaTC");
  for (QPushButton *b : {btThem, btThaydoi, BtXoa, btXoaTC}) listButtons->addWidget(b);
  list->addLayout(listButtons);
  layout->addLayout(list, 1, 2);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  BtNhan = button("&Nhận", "BtNhan");
  BtNhan->setDefault(true);
  btHuy = button("&Huỷ", "btHuy");
  buttons->addWidget(BtNhan);
  buttons->addWidget(btHuy);
  layout->addLayout(buttons, 2, 0, 1, 3);

  connect(btThemtht, &QPushButton::clicked, this, [this] { btThemthtClick(); });
  connect(btXoatht, &QPushButton::clicked, this, [this] { btXoathtClick(); });
  connect(btThem, &QPushButton::clicked, this, [this] { btThemClick(); });
  connect(btThaydoi, &QPushButton::clicked, this, [this] { btThaydoiClick(); });
  connect(BtXoa, &QPushButton::clicked, this, [this] { BtXoaClick(); });
  connect(btXoaTC, &QPushButton::clicked, this, [this] { btXoaTCClick(); });
  connect(lsdstohop, &QListWidget::itemClicked, this, [this] { lsdstohopClick(); });
  connect(BtNhan, &QPushButton::clicked, this, [this] { BtNhanClick(); });
  connect(btHuy, &QPushButton::clicked, this, [this] { btHuyClick(); });
}

void TfrmpaTaidh::showEvent(QShowEvent *event) {
  // The window system shows it again when it is restored: the edits stay.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TfrmpaTaidh::FormShow() {
  // The long-term number of the explicit combinations in force, so that OK
  // with no change keeps it; 1 when another mode (or none) is in force.
  edttntdh->setText(QString::number(m_.CombinationMode == 3 ? m_.LongTermCombination : 1));
  // Row r of the case list stands for case r + 1, which the ">>" and "<<" handlers rely on.
  lstht->clear();
  for (int c = 1; c <= m_.CombinationCaseCount; ++c) lstht->addItem(QString::number(c));
  // Slots past the count are reset to empty, so a shorter model list leaves no entries from an
  // earlier show.
  CombinationListCount = m_.ExplicitCombinationCount;
  for (int k = 1; k <= Bien::kMaxExplicitCombinations; ++k)
    CombinationListCopy[k] = k <= CombinationListCount ? m_.ExplicitCombinations[k] : Bien::Knhomtai{};
  CapnhatdsTohop();
  // The combination under construction starts empty on each show.
  EditedCombination = Bien::Knhomtai{};
}

void TfrmpaTaidh::CapnhatdsTohop() {
  lsdstohop->clear();
  for (int k = 1; k <= CombinationListCount; ++k)
    lsdstohop->addItem(qs(combinationRow(k, CombinationListCopy[k])));
}

void TfrmpaTaidh::nhtairach() { eddstht->setText(qs(termsText(EditedCombination))); }

void TfrmpaTaidh::btThemthtClick() {
  const int row = lstht->currentRow();
  // No case selected: nothing changes.
  if (row < 0) return;
  double factor = 0;
  // When the factor cannot be read, the combination stays as it was.
  if (!readFactorField(edhsth, factor)) return;
  const uint8_t loadCase = static_cast<uint8_t>(row + 1);
  Bien::Knhomtai &k = EditedCombination;
  bool replaced = false;
  // A case that is already a term gets its factor overwritten rather than a second term. For
  // example, adding case 3 with 1.2 and then with 0.9 leaves one term, 3 × 0.9.
  for (int t = 1; t <= k.Count; ++t)
    if (k.Terms[t].Case == loadCase) {
      k.Terms[t].Factor = factor;
      replaced = true;
    }
  // Only a new case is appended. If AddCombinationTerm refuses it, the display is not refreshed.
  if (!replaced && !Bien::AddCombinationTerm(k, loadCase, factor)) return;
  nhtairach();
}

void TfrmpaTaidh::btXoathtClick() {
  const int row = lstht->currentRow();
  if (row < 0) return;
  Bien::Knhomtai &k = EditedCombination;
  // Later terms shift down one slot and the last slot is cleared, so terms stay contiguous in
  // 1..Count. For example, cases (2, 5, 7) minus case 5 become (2, 7).
  for (int t = 1; t <= k.Count; ++t)
    if (k.Terms[t].Case == row + 1) {
      for (int u = t; u < k.Count; ++u) k.Terms[u] = k.Terms[u + 1];
      k.Terms[k.Count] = Bien::CombinationTerm{};
      --k.Count;
      break;
    }
  // Refreshes even when the case was not a term.
  nhtairach();
}

void TfrmpaTaidh::btThemClick() {
  // An empty combination is never added to the list.
  if (EditedCombination.Count == 0) return;
  if (!Bien::AddExplicitCombination(CombinationListCopy, CombinationListCount, EditedCombination))
    return;
  CapnhatdsTohop();
  // Proposes the next number: after a fourth combination is added, edttth shows 5.
  edttth->setText(QString::number(CombinationListCount + 1));
  eddstht->clear();
  EditedCombination = Bien::Knhomtai{};
  edttth->setFocus();
}

void TfrmpaTaidh::btThaydoiClick() {
  int n = 0;
  if (!zulpre::readEditIntErrorBox(edttth, n)) return;
  // n must name an existing combination and there must be terms to put there. Combination n is
  // then replaced whole.
  if (n < 1 || n > CombinationListCount || EditedCombination.Count == 0) return;
  CombinationListCopy[n] = EditedCombination;
  CapnhatdsTohop();
  // List row n − 1 shows combination n.
  lsdstohop->setCurrentRow(n - 1);
}

void TfrmpaTaidh::BtXoaClick() {
  int n = 0;
  if (!zulpre::readEditIntErrorBox(edttth, n)) return;
  if (n < 1 || n > CombinationListCount) return;
  // Deleting combination 2 of 4 moves 3 to 2 and 4 to 3, clears slot 4, and leaves a count of 3.
  for (int k = n; k < CombinationListCount; ++k) CombinationListCopy[k] = CombinationListCopy[k + 1];
  CombinationListCopy[CombinationListCount] = Bien::Knhomtai{};
  --CombinationListCount;
  CapnhatdsTohop();
  // The combination that took the deleted one's place is shown; after the
  // last one there is none to show.
  if (n > CombinationListCount) return;
  lsdstohop->setCurrentRow(n - 1);
  // Loads the shifted combination into EditedCombination and its number into edttth.
  lsdstohopClick();
}

void TfrmpaTaidh::btXoaTCClick() {
  for (int k = 1; k <= CombinationListCount; ++k) CombinationListCopy[k] = Bien::Knhomtai{};
  CombinationListCount = 0;
  CapnhatdsTohop();
  EditedCombination = Bien::Knhomtai{};
}

void TfrmpaTaidh::lsdstohopClick() {
  const int row = lsdstohop->currentRow();
  // Guards against a row that no longer exists in the copy.
  if (row < 0 || row >= CombinationListCount) return;
  EditedCombination = CombinationListCopy[row + 1];
  edttth->setText(QString::number(row + 1));
  nhtairach();
}

void TfrmpaTaidh::BtNhanClick() {
  // The long-term number is stored only with the combinations, by an OK
  // that closes the dialog.
  int longTerm = 0;
  if (!zulpre::readEditIntErrorBox(edttntdh, longTerm)) return;
  // The long-term case must be one of 1..CombinationCaseCount; with 4 cases, 5 is refused.
  if (longTerm < 1 || longTerm > m_.CombinationCaseCount) {
    zul::showMessage("Thứ tự của phương án không hợp lệ.", "&Nhận");
    return;
  }
  // same starts true only when mode 3 is in force with the same long-term case and count. The loop
  // then compares every slot, including the empty ones past the count.
  bool same = m_.CombinationMode == 3 && m_.LongTermCombination == longTerm &&
              m_.ExplicitCombinationCount == CombinationListCount;
  m_.LongTermCombination = longTerm;
  m_.ExplicitCombinationCount = CombinationListCount;
  for (int k = 1; k <= Bien::kMaxExplicitCombinations; ++k) {
    const Bien::Knhomtai combination = k <= CombinationListCount ? CombinationListCopy[k] : Bien::Knhomtai{};
    // Compared before the slot is overwritten.
    same = same && m_.ExplicitCombinations[k] == combination;
    m_.ExplicitCombinations[k] = combination;
  }
  m_.CombinationMode = 3;
  // A block kept as the file had it stays until the input is changed.
  if (!same) m_.KeptCombinationBlock.clear();
  // Result 1 means stored.
  done(1);
}

// Cancel leaves the model as it was, since only OK writes to it.
void TfrmpaTaidh::btHuyClick() { done(2); }

} // namespace zulpre
