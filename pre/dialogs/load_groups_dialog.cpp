/*
 * Runs the load-group combination dialog: load cases go with their factors into five group lists,
 * and sets of groups that never act together are typed as comma-separated numbers. Each opening
 * copies GroupData into GroupDataCopy. Every editing button changes only that copy and rebuilds
 * its list from it, with list row k standing for 1-based slot k+1. The special-combination box
 * decides whether group 5 and the special factor pair are used. Nhận writes the copy back as mode
 * 2, and Huỷ leaves GroupData as it was.
 */
#include "pre/dialogs/load_groups_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "pre/dialogs/combination_rows.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

// Being static, the staged factors are shared by every instance of this dialog.
Bien::GroupEntry TfrmslNhomtai::StagedGroupEntry;

namespace {

struct GroupControls {
  const char *label, *list, *add, *remove;
};

// Indexed by group code: slot 0 is empty and only codes 1 to 5 are read.
const GroupControls kGroups[6] = {
    {nullptr, nullptr, nullptr, nullptr},
    {"1.Nhóm tải trọng dài hạn", "lstinhtai", "btNhapTinhtai", "BtXoaTinhtai"},
    {"2.Nhóm hoạt tải độc lập", "lshoattaiDL", "btNhapHoattaiDL", "btXoaHoattaiDL"},
    {"3.Nhóm hoạt tải xung khắc", "lshoattaiXK", "btNhapHoattaiXK", "btXoaHoattaiXK"},
    {"4.Nhóm hoạt tải đồng thời", "lshoattaiDT", "BtNhapHoattaiDT", "BtXoaHoattaiDT"},
    {"5.Nhóm hoạt tải đặc biệt", "lshoattaiDB", "BtNhapHoattaiDB", "BtXoaHoattaiDB"},
};

// Any nonzero flag counts as on. It decides whether group 5 takes part in lookups and relations,
// and whether every >> reads the special pair.
bool specialOn(const Bien::LoadGroupSet &s) { return s.SpecialCombinationUsed != 0; }

} // namespace

// Trims the text, splits it on commas and parses each part strictly. Every code must lie between
// GroupHTDL and the highest allowed group, so group 1 never enters a relation. The sorted codes
// fill Groups 1..Count, then each stored relation at least as long is compared slot by slot.
// Example: with 2,3,4 stored, "3,2" becomes 2,3, matches its start and is refused, while "2,4"
// passes. With 2,3 stored, "2,3,4" passes because the stored relation is shorter.
std::optional<Bien::GroupRelation> TfrmslNhomtai::relationOfText(const std::string &utf8,
                                                                 const Bien::LoadGroupSet &set) {
  const auto parts = Thu_vien::SplitList(Thu_vien::Trimmed(utf8), ',');
  if (parts.size() < 2 || parts.size() > static_cast<size_t>(Bien::kMaxRelationGroups))
    return std::nullopt;
  const long long highest = specialOn(set) ? Bien::GroupHTDB : Bien::GroupHTDT;
  std::vector<int> codes;
  for (const std::string &p : parts) {
    auto v = zul::parseIntStrict(p);
    if (!v || *v < Bien::GroupHTDL || *v > highest) return std::nullopt;
    codes.push_back(static_cast<int>(*v));
  }
  std::sort(codes.begin(), codes.end());
  // Sorting puts equal codes side by side, so "2,4,2" is refused here.
  if (std::adjacent_find(codes.begin(), codes.end()) != codes.end()) return std::nullopt;
  Bien::GroupRelation r;
  r.Count = static_cast<uint8_t>(codes.size());
  for (size_t k = 0; k < codes.size(); ++k) r.Groups[static_cast<int>(k) + 1] = static_cast<uint8_t>(codes[k]);
  // Refused when a relation holds at least as many groups, these first.
  for (int i = 1; i <= set.RelationCount; ++i) {
    const Bien::GroupRelation &old = set.Relations[i];
    if (old.Count < r.Count) continue;
    bool same = true;
    for (int k = 1; k <= r.Count; ++k) same = same && old.Groups[k] == r.Groups[k];
    if (same) return std::nullopt;
  }
  return r;
}

TfrmslNhomtai::TfrmslNhomtai(Bien::Model &model, QWidget *parent) : QDialog(parent), m_(model) {
  setObjectName(QStringLiteral("frmslNhomtai"));
  setWindowTitle(qs("Nhóm tải tổ hợp và hệ số tổ hợp"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);
  auto *top = new QHBoxLayout;

  auto *cases = new QVBoxLayout;
  cases->addWidget(new QLabel(qs("THT"), this));
  lsthtct = new QListWidget(this);
  lsthtct->setObjectName(QStringLiteral("lsthtct"));
  styleCombinationList(lsthtct);
  lsthtct->setMaximumWidth(60);
  cases->addWidget(lsthtct);
  top->addLayout(cases);

  // Each lambda captures its own code by value, so a column's buttons and list act on that
  // column's group only.
  for (int code = 1; code <= 5; ++code) {
    const GroupControls &g = kGroups[code];
    auto *column = new QVBoxLayout;
    auto *label = new QLabel(qs(g.label), this);
    label->setWordWrap(true);
    column->addWidget(label);
    auto *buttons = new QHBoxLayout;
    addButton[code] = new QPushButton(QStringLiteral(">>"), this);
    addButton[code]->setObjectName(QString::fromLatin1(g.add));
    removeButton[code] = new QPushButton(QStringLiteral("<<"), this);
    removeButton[code]->setObjectName(QString::fromLatin1(g.remove));
    buttons->addWidget(addButton[code]);
    buttons->addWidget(removeButton[code]);
    column->addLayout(buttons);
    groupList[code] = new QListWidget(this);
    groupList[code]->setObjectName(QString::fromLatin1(g.list));
    styleCombinationList(groupList[code]);
    // Room for a row with four factors.
    groupList[code]->setMinimumWidth(groupList[code]->fontMetrics().horizontalAdvance(QString(25, 'M')));
    column->addWidget(groupList[code]);
    top->addLayout(column);
    connect(addButton[code], &QPushButton::clicked, this, [this, code] { addToGroup(code); });
    connect(removeButton[code], &QPushButton::clicked, this, [this, code] { removeFromGroup(code); });
    connect(groupList[code], &QListWidget::itemClicked, this, [this, code] { groupListClick(code); });
  }
  layout->addLayout(top);

  auto *middle = new QHBoxLayout;
  // Builds a box with two labelled factor edits and hands the edits back through the reference
  // parameters. It returns the box itself so more can go into its grid.
  auto pair = [this, middle](const char *title, QLineEdit *&a, QLineEdit *&b, const char *nameA,
                             const char *nameB, const char *start) {
    auto *box = new QGroupBox(title ? qs(title) : QString(), this);
    auto *grid = new QGridLayout(box);
    auto field = [&](const char *label, const char *name, const char *text, int line) {
      grid->addWidget(new QLabel(qs(label), box), line, 0);
      auto *e = new QLineEdit(qs(text), box);
      e->setObjectName(QString::fromLatin1(name));
      e->setMaximumWidth(70);
      grid->addWidget(e, line, 1);
      return e;
    };
    a = field("Hệ số 1", nameA, start, 0);
    b = field("Hệ số 2", nameB, start, 1);
    middle->addWidget(box);
    return box;
  };
  pair("Tổ hợp cơ bản", edhs1, edhs2, "edhs1", "edhs2", "1.00");
  edhs2->setText(QStringLiteral("0.90"));
  QGroupBox *special = pair(nullptr, edhs3, edhs4, "edhs3", "edhs4", "0.00");
  chTHDB = new QCheckBox(qs("Tổ hợp tải đặc biệt"), special);
  chTHDB->setObjectName(QStringLiteral("chTHDB"));
  // The cast holds because pair gave the box a QGridLayout; the checkbox spans both columns of row
  // 2.
  static_cast<QGridLayout *>(special->layout())->addWidget(chTHDB, 2, 0, 1, 2);

  auto *relations = new QGroupBox(qs("Các nhóm tải không xẩy ra đồng  thời"), this);
  auto *rel = new QGridLayout(relations);
  edDsntXK = new QLineEdit(relations);
  edDsntXK->setObjectName(QStringLiteral("edDsntXK"));
  rel->addWidget(edDsntXK, 0, 0);
  lsDSNTXK = new QListWidget(relations);
  lsDSNTXK->setObjectName(QStringLiteral("lsDSNTXK"));
  styleCombinationList(lsDSNTXK);
  rel->addWidget(lsDSNTXK, 1, 0, 3, 1);
  auto relButton = [relations, rel](const char *caption, const char *name, int line) {
    auto *b = new QPushButton(qs(caption), relations);
    b->setObjectName(QString::fromLatin1(name));
    rel->addWidget(b, line, 1);
    return b;
  };
  btThem = relButton("&Thêm", "btThem", 0);
  btThaydoi = relButton("&Sửa", "btThaydoi", 1);
  BtXoa = relButton("&Xoá", "BtXoa", 2);
  middle->addWidget(relations);
  layout->addLayout(middle);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  BtDongy = new QPushButton(qs("&Nhận"), this);
  BtDongy->setObjectName(QStringLiteral("BtDongy"));
  BtDongy->setDefault(true);
  btHuy = new QPushButton(qs("&Huỷ"), this);
  btHuy->setObjectName(QStringLiteral("btHuy"));
  buttons->addWidget(BtDongy);
  buttons->addWidget(btHuy);
  layout->addLayout(buttons);

  enableSpecial(false);
  // clicked fires only on user action, so FormShow's setChecked does not run chTHDBClick and empty
  // the groups.
  connect(chTHDB, &QCheckBox::clicked, this, [this] { chTHDBClick(); });
  connect(btThem, &QPushButton::clicked, this, [this] { btThemClick(); });
  connect(btThaydoi, &QPushButton::clicked, this, [this] { btThaydoiClick(); });
  connect(BtXoa, &QPushButton::clicked, this, [this] { BtXoaClick(); });
  connect(lsDSNTXK, &QListWidget::itemClicked, this, [this] { lsDSNTXKClick(); });
  connect(BtDongy, &QPushButton::clicked, this, [this] { BtDongyClick(); });
  connect(btHuy, &QPushButton::clicked, this, [this] { btHuyClick(); });
}

void TfrmslNhomtai::showEvent(QShowEvent *event) {
  // The window system shows it again when it is restored: the edits stay.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

// Only the special factor edits and group 5's buttons change; group 5's list stays enabled.
void TfrmslNhomtai::enableSpecial(bool on) {
  setFactorFieldEnabled(edhs3, on);
  setFactorFieldEnabled(edhs4, on);
  addButton[Bien::GroupHTDB]->setEnabled(on);
  removeButton[Bien::GroupHTDB]->setEnabled(on);
}

// Re-copying on each opening drops edits that a cancelled earlier opening left in the copy.
void TfrmslNhomtai::FormShow() {
  m_.GroupDataCopy = m_.GroupData;
  lsthtct->clear();
  for (int c = 1; c <= m_.CombinationCaseCount; ++c)
    lsthtct->addItem(qs(padChars(std::to_string(c), 3)));
  for (int code = Bien::GroupTT; code <= Bien::GroupHTDT; ++code) fillGroup(code);
  fillRelations();
  const bool on = specialOn(m_.GroupDataCopy);
  chTHDB->setChecked(on);
  enableSpecial(on);
  // With the special combination off, group 5's list is shown empty even if its entries remain in
  // the copy.
  groupList[Bien::GroupHTDB]->clear();
  if (on) fillGroup(Bien::GroupHTDB);
  // Taken after fillGroup has sorted the copy's groups, so reordering alone never counts as a
  // change in BtDongyClick.
  shown_ = m_.GroupDataCopy;
}

void TfrmslNhomtai::fillGroup(int code) {
  Bien::LoadGroup &g = Bien::GroupOfCode(m_.GroupDataCopy, code);
  std::stable_sort(g.Entries.begin(), g.Entries.begin() + g.Count,
                   [](const Bien::GroupEntry &a, const Bien::GroupEntry &b) { return a.Case < b.Case; });
  QListWidget *list = groupList[code];
  list->clear();
  const bool on = specialOn(m_.GroupDataCopy);
  // Row k shows Entries[k+1], and removeFromGroup and groupListClick rely on that mapping. The row
  // text depends on the special flag and on whether this is group 5.
  for (int e = 1; e <= g.Count; ++e)
    list->addItem(qs(groupRow(g.Entries[e], on, code == Bien::GroupHTDB)));
}

void TfrmslNhomtai::fillRelations() {
  lsDSNTXK->clear();
  for (int r = 1; r <= m_.GroupDataCopy.RelationCount; ++r)
    lsDSNTXK->addItem(qs(relationText(m_.GroupDataCopy.Relations[r])));
}

// Scans groups in code order and returns the first slot holding the case. Group 5 is skipped while
// the special combination is off, and an absent case gives {0, 0}.
TfrmslNhomtai::Where TfrmslNhomtai::TimVitriTHT(int loadCase) const {
  const Bien::LoadGroupSet &set = m_.GroupDataCopy;
  const int last = specialOn(set) ? Bien::GroupHTDB : Bien::GroupHTDT;
  for (int code = Bien::GroupTT; code <= last; ++code) {
    const Bien::LoadGroup &g = Bien::GroupOfCode(set, code);
    for (int e = 1; e <= g.Count; ++e)
      if (g.Entries[e].Case == loadCase) return {code, e};
  }
  return {};
}

void TfrmslNhomtai::addToGroup(int code) {
  const int row = lsthtct->currentRow();
  if (row < 0) return;
  const int loadCase = row + 1;
  const Where where = TimVitriTHT(loadCase);
  if (where.code != 0 && where.code != code) return; // a case belongs to one group at most
  // Starting from the staged entry keeps the pair this group does not read at its last values.
  Bien::GroupEntry staged = StagedGroupEntry;
  staged.Case = static_cast<uint8_t>(loadCase);
  const bool on = specialOn(m_.GroupDataCopy);
  // Groups 1 to 4 read the basic pair and group 5 the special pair; with the special combination
  // on, groups 1 to 4 read both. A failed read returns before the staged entry or the group
  // changes.
  if (code != Bien::GroupHTDB) {
    if (!readFactorField(edhs1, staged.BasicFactor1) ||
        !readFactorField(edhs2, staged.BasicFactor2))
      return;
  }
  if (code == Bien::GroupHTDB || on) {
    if (!readFactorField(edhs3, staged.SpecialFactor1) ||
        !readFactorField(edhs4, staged.SpecialFactor2))
      return;
  }
  // Staged before the add, so the factors stay staged even when AddGroupEntry refuses.
  StagedGroupEntry = staged;
  Bien::LoadGroup &g = Bien::GroupOfCode(m_.GroupDataCopy, code);
  // A case already in this group has its entry replaced in place, which is how its factors are
  // changed.
  if (where.code == code)
    g.Entries[where.position] = staged;
  else if (!Bien::AddGroupEntry(g, staged))
    return;
  fillGroup(code);
}

void TfrmslNhomtai::removeFromGroup(int code) {
  QListWidget *list = groupList[code];
  const int row = list->currentRow();
  Bien::LoadGroup &g = Bien::GroupOfCode(m_.GroupDataCopy, code);
  if (row < 0 || row >= g.Count) return;
  // The last entry fills the gap: with Count 3, removing row 0 copies Entries[3] into Entries[1]
  // and leaves Count 2.
  g.Entries[row + 1] = g.Entries[g.Count];
  --g.Count;
  fillGroup(code);
  // For row 0 this is -1, which leaves no row selected.
  list->setCurrentRow(row - 1);
}

void TfrmslNhomtai::groupListClick(int code) {
  const int row = groupList[code]->currentRow();
  const Bien::LoadGroup &g = Bien::GroupOfCode(m_.GroupDataCopy, code);
  if (row < 0 || row >= g.Count) return;
  const Bien::GroupEntry &e = g.Entries[row + 1];
  // Group 5 shows its special pair and the others their basic pair, so the next >> on that group
  // starts from these values.
  if (code == Bien::GroupHTDB) {
    edhs3->setText(qs(factorText(e.SpecialFactor1)));
    edhs4->setText(qs(factorText(e.SpecialFactor2)));
  } else {
    edhs1->setText(qs(factorText(e.BasicFactor1)));
    edhs2->setText(qs(factorText(e.BasicFactor2)));
  }
}

void TfrmslNhomtai::chTHDBClick() {
  const bool on = chTHDB->isChecked();
  // The flag changes in the copy and all five groups are emptied; the relations stay.
  m_.GroupDataCopy.SpecialCombinationUsed = on ? 1 : 0;
  enableSpecial(on);
  for (int code = Bien::GroupTT; code <= Bien::GroupHTDB; ++code) {
    Bien::GroupOfCode(m_.GroupDataCopy, code).Count = 0;
    fillGroup(code);
  }
}

void TfrmslNhomtai::btThemClick() {
  auto relation = relationOfText(zul::u8(edDsntXK->text()), m_.GroupDataCopy);
  if (!relation) return;
  if (Bien::AddGroupRelation(m_.GroupDataCopy, *relation)) fillRelations();
}

// relationOfText compares against every stored relation, the selected one included, so text whose
// groups begin the selected relation is refused.
void TfrmslNhomtai::btThaydoiClick() {
  const int row = lsDSNTXK->currentRow();
  if (row < 0 || row >= m_.GroupDataCopy.RelationCount) return;
  auto relation = relationOfText(zul::u8(edDsntXK->text()), m_.GroupDataCopy);
  if (!relation) return;
  m_.GroupDataCopy.Relations[row + 1] = *relation;
  fillRelations();
}

void TfrmslNhomtai::BtXoaClick() {
  const int row = lsDSNTXK->currentRow();
  Bien::LoadGroupSet &s = m_.GroupDataCopy;
  if (row < 0 || row >= s.RelationCount) return;
  // Later relations shift down one slot. With three relations, deleting row 0 moves 2 to 1 and 3
  // to 2, then clears slot 3 and leaves RelationCount 2.
  for (int r = row + 1; r < s.RelationCount; ++r) s.Relations[r] = s.Relations[r + 1];
  s.Relations[s.RelationCount] = Bien::GroupRelation{};
  --s.RelationCount;
  fillRelations();
}

void TfrmslNhomtai::lsDSNTXKClick() {
  if (QListWidgetItem *item = lsDSNTXK->currentItem()) edDsntXK->setText(item->text());
}

void TfrmslNhomtai::BtDongyClick() {
  // With no change the input stays as it was, the order of its groups'
  // cases and a block kept as the file had it included.
  if (m_.CombinationMode != 2 || !(m_.GroupDataCopy == shown_)) {
    m_.KeptCombinationBlock.clear();
    m_.GroupData = m_.GroupDataCopy;
    m_.CombinationMode = 2;
  }
  done(1);
}

// Result 2 leaves GroupData as it was; the next opening overwrites the copy.
void TfrmslNhomtai::btHuyClick() { done(2); }

} // namespace zulpre
