/*
 * Gives every load case a kind and four combination factors, a basic pair and a special pair. Each
 * opening copies CaseKinds for cases 1..CombinationCaseCount, capped at kMaxCombinationCases, into
 * CaseKindsCopy. The drop-down and the four edits change a row of that copy only through Thay đổi
 * or Mặc định, and Capnhatds rebuilds the list afterwards. The kind decides which factor pair is
 * enabled. Nhận copies everything back and sets mode 1.
 */
#include "pre/dialogs/load_kinds_dialog.h"

#include <QComboBox>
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
#include "platform/qt_layer.h"
#include "pre/dialogs/combination_rows.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace zulpre {

namespace {

// Caption of a choice and its default factors, in the order basic 1, basic 2, special 1, special
// 2, as cbTentaiChange puts them into edhs1 to edhs4.
struct KindChoice {
  const char *text;
  double f1, f2, f3, f4;
};

// The drop-down's choices in order, with the factors choosing them puts in.
const KindChoice kChoices[8] = {
    {"Không tên", 1.0, 1.0, 1.0, 0.95},         {"Tĩnh tải", 1.0, 1.0, 1.0, 0.95},
    {"Hoạt tải 1", 1.0, 0.9, 1.0, 0.8},         {"Hoạt tải 2", 1.0, 0.9, 1.0, 0.8},
    {"Gió phương 1=>", 1.0, 0.9, 0.0, 0.0},     {"Gió phương 1<=", 1.0, 0.9, 0.0, 0.0},
    {"Động đất phương 1=>", 0.0, 0.0, 1.0, 1.0}, {"Động đất phương 1<=", 0.0, 0.0, 1.0, 1.0},
};

// KindDD1 and KindDD2 disable the basic pair, and KindGX1 and KindGX2 the special pair. Every
// other kind, KindNone included, uses both.
bool usesBasic(int kind) { return kind != Bien::KindDD1 && kind != Bien::KindDD2; }
bool usesSpecial(int kind) { return kind != Bien::KindGX1 && kind != Bien::KindGX2; }

} // namespace

// Indexes 0 to 5 are their own codes and 6, 7 become 8, 9, so codes 6 and 7 have no choice; for
// example, index 7 gives 9.
int TfrmslTentai::kindOfIndex(int index) { return index >= 6 ? index + 2 : index; }

// The inverse: KindDD1 and KindDD2 drop by two, codes 0 to 5 stay, and any other code shows as
// index 0, Không tên.
int TfrmslTentai::indexOfKind(int kind) {
  if (kind == Bien::KindDD1 || kind == Bien::KindDD2) return kind - 2;
  return kind >= 0 && kind <= 5 ? kind : 0;
}

TfrmslTentai::TfrmslTentai(Bien::Model &model, QWidget *parent) : QDialog(parent), m_(model) {
  setObjectName(QStringLiteral("frmslTentai"));
  setWindowTitle(qs("Tên các trường hợp tải và hệ số"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);

  auto *heading = new QLabel(qs(padChars("Trường hợp tải", 14) + "  Tên trường hợp tải  THCB HS1  "
                                "THCB HS2  THĐB HS1  THĐB HS2"),
                             this);
  heading->setFont(zul::fontByName("VNmono", 9));
  layout->addWidget(heading);
  lstht = new QListWidget(this);
  lstht->setObjectName(QStringLiteral("lstht"));
  styleCombinationList(lstht);
  lstht->setMinimumWidth(420);
  layout->addWidget(lstht);

  auto *row = new QHBoxLayout;
  auto *kindBox = new QVBoxLayout;
  kindBox->addWidget(new QLabel(qs("Tên trường hợp tải "), this));
  cbTentai = new QComboBox(this);
  cbTentai->setObjectName(QStringLiteral("cbTentai"));
  for (const KindChoice &c : kChoices) cbTentai->addItem(qs(c.text));
  kindBox->addWidget(cbTentai);
  kindBox->addStretch();
  row->addLayout(kindBox);

  auto pair = [this, row](const char *title, QLineEdit *&a, QLineEdit *&b, const char *nameA,
                          const char *nameB) {
    auto *box = new QGroupBox(qs(title), this);
    auto *grid = new QGridLayout(box);
    auto field = [&](const char *label, const char *name, int line) {
      grid->addWidget(new QLabel(qs(label), box), line, 0);
      auto *e = new QLineEdit(qs("0.00"), box);
      e->setObjectName(QString::fromLatin1(name));
      e->setMaximumWidth(70);
      grid->addWidget(e, line, 1);
      return e;
    };
    a = field("Hệ số 1", nameA, 0);
    b = field("Hệ số 2", nameB, 1);
    row->addWidget(box);
  };
  pair("Tổ hợp cơ bản", edhs1, edhs2, "edhs1", "edhs2");
  pair("Tổ hợp đặc biệt", edhs3, edhs4, "edhs3", "edhs4");
  layout->addLayout(row);

  auto *buttons = new QHBoxLayout;
  auto button = [this, buttons](const char *caption, const char *name) {
    auto *b = new QPushButton(qs(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    buttons->addWidget(b);
    return b;
  };
  btthaydoi = button("Thay đổi", "btthaydoi");
  btMacdinh = button("Mặc định", "btMacdinh");
  buttons->addStretch();
  btDongy = button("&Nhận", "btDongy");
  btHuybo = button("&Huỷ", "btHuybo");
  btDongy->setDefault(true);
  layout->addLayout(buttons);
  // KindNone enables all four edits until a row is shown.
  enableFields(Bien::KindNone);

  connect(lstht, &QListWidget::itemClicked, this, [this] { lsthtClick(); });
  // Rebuilds and programmatic selections emit currentRowChanged; filling_ keeps those from
  // refilling the edits, so only user moves show a row.
  connect(lstht, &QListWidget::currentRowChanged, this, [this] {
    if (!filling_) lsthtClick();
  });
  // activated fires only on a user choice, so lsthtClick setting the index keeps the row's own
  // factors instead of the defaults.
  connect(cbTentai, &QComboBox::activated, this, [this] { cbTentaiChange(); });
  connect(btthaydoi, &QPushButton::clicked, this, [this] { btthaydoiClick(); });
  connect(btMacdinh, &QPushButton::clicked, this, [this] { btMacdinhClick(); });
  connect(btDongy, &QPushButton::clicked, this, [this] { btDongyClick(); });
  connect(btHuybo, &QPushButton::clicked, this, [this] { btHuyboClick(); });
}

void TfrmslTentai::showEvent(QShowEvent *event) {
  // The window system shows it again when it is restored: the edits stay.
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TfrmslTentai::FormShow() {
  for (int c = 1; c <= m_.CombinationCaseCount && c <= Bien::kMaxCombinationCases; ++c)
    m_.CaseKindsCopy[c] = m_.CaseKinds[c];
  Capnhatds();
  // The first row is selected under filling_ and then shown once directly.
  if (lstht->count() > 0) {
    filling_ = true;
    lstht->setCurrentRow(0);
    filling_ = false;
    lsthtClick();
  }
}

void TfrmslTentai::Capnhatds() {
  // The selected row is remembered before the clear and restored only if it still exists.
  const int selected = lstht->currentRow();
  filling_ = true;
  lstht->clear();
  for (int c = 1; c <= m_.CombinationCaseCount && c <= Bien::kMaxCombinationCases; ++c)
    lstht->addItem(qs(kindRow(c, m_.CaseKindsCopy[c])));
  if (selected >= 0 && selected < lstht->count()) lstht->setCurrentRow(selected);
  filling_ = false;
}

void TfrmslTentai::enableFields(int kind) {
  setFactorFieldEnabled(edhs1, usesBasic(kind));
  setFactorFieldEnabled(edhs2, usesBasic(kind));
  setFactorFieldEnabled(edhs3, usesSpecial(kind));
  setFactorFieldEnabled(edhs4, usesSpecial(kind));
}

void TfrmslTentai::lsthtClick() {
  const int row = lstht->currentRow();
  if (row < 0) return;
  // Row r shows slot r+1 of the copy; a kind outside the drop-down shows as Không tên.
  const Bien::CaseTypeRecord &r = m_.CaseKindsCopy[row + 1];
  cbTentai->setCurrentIndex(indexOfKind(r.Kind));
  edhs1->setText(qs(factorText(r.BasicFactor1)));
  edhs2->setText(qs(factorText(r.BasicFactor2)));
  edhs3->setText(qs(factorText(r.SpecialFactor1)));
  edhs4->setText(qs(factorText(r.SpecialFactor2)));
  enableFields(r.Kind);
}

// Needs a selected row. Only the edits change; the copy keeps its row until Thay đổi.
void TfrmslTentai::cbTentaiChange() {
  if (lstht->currentRow() < 0) return;
  const int index = cbTentai->currentIndex();
  if (index < 0 || index >= 8) return;
  const KindChoice &c = kChoices[index];
  edhs1->setText(qs(factorText(c.f1)));
  edhs2->setText(qs(factorText(c.f2)));
  edhs3->setText(qs(factorText(c.f3)));
  edhs4->setText(qs(factorText(c.f4)));
  enableFields(kindOfIndex(index));
}

void TfrmslTentai::btthaydoiClick() {
  const int row = lstht->currentRow();
  if (row < 0) return;
  const int index = cbTentai->currentIndex();
  Bien::CaseTypeRecord r;
  // No choice counts as index 0. All four edits are read, disabled ones included, and any failed
  // read leaves the row unchanged.
  r.Kind = static_cast<uint8_t>(kindOfIndex(index < 0 ? 0 : index));
  if (!readFactorField(edhs1, r.BasicFactor1) || !readFactorField(edhs2, r.BasicFactor2) ||
      !readFactorField(edhs3, r.SpecialFactor1) ||
      !readFactorField(edhs4, r.SpecialFactor2))
    return;
  // A kind other than "Không tên" belongs to one load case only.
  if (r.Kind != Bien::KindNone)
    for (int c = 1; c <= m_.CombinationCaseCount && c <= Bien::kMaxCombinationCases; ++c)
      if (c != row + 1 && m_.CaseKindsCopy[c].Kind == r.Kind) return;
  // Example: with case 2 holding Tĩnh tải, giving Tĩnh tải to case 1 is refused above, while Không
  // tên may repeat on any rows.
  m_.CaseKindsCopy[row + 1] = r;
  Capnhatds();
}

void TfrmslTentai::btMacdinhClick() {
  // Row c (1 to 5) takes kind c with the factors that choosing it gives.
  for (int c = 1; c <= 5 && c <= m_.CombinationCaseCount; ++c) {
    const KindChoice &k = kChoices[c];
    // Only rows that exist among the first five change. With CombinationCaseCount 3, rows 4 and 5
    // are not touched, and later rows never are.
    m_.CaseKindsCopy[c] = {static_cast<uint8_t>(c), k.f1, k.f2, k.f3, k.f4};
  }
  Capnhatds();
}

void TfrmslTentai::btDongyClick() {
  // Starts true only when mode 1 is already in force; each case, compared before it is copied
  // back, can make it false.
  bool same = m_.CombinationMode == 1;
  for (int c = 1; c <= m_.CombinationCaseCount && c <= Bien::kMaxCombinationCases; ++c) {
    same = same && m_.CaseKinds[c] == m_.CaseKindsCopy[c];
    m_.CaseKinds[c] = m_.CaseKindsCopy[c];
  }
  m_.CombinationMode = 1;
  // A block kept as the file had it stays until the input is changed.
  if (!same) m_.KeptCombinationBlock.clear();
  done(1);
}

// Result 2 leaves CaseKinds as they were.
void TfrmslTentai::btHuyboClick() { done(2); }

} // namespace zulpre
