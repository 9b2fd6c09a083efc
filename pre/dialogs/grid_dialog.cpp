#include "pre/dialogs/grid_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "pre/dialog_buttons.h"
#include "model/text_helpers.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"

namespace zulpre {

namespace {

const char *const kFullMessage = "Lưới vẽ chỉ có tối đa 39 khoảng cách theo mỗi phương";

} // namespace

TFrmNhapLD::TFrmNhapLD(GridSpacingList columnList, GridSpacingList rowList,
                       std::function<void()> build, QWidget *parent)
    : QDialog(parent),
      columns{std::move(columnList), "Bạn chỉ được chèn vào giữa một cột"},
      rows{std::move(rowList), "Bạn chỉ được chèn vào giữa một hàng"}, build_(std::move(build)) {
  setObjectName("TFrmNhapLD");
  setWindowTitle(zul::qs("Nhập lưới điểm"));
  auto *layout = new QVBoxLayout(this);
  auto *groups = new QHBoxLayout;
  groups->addWidget(makeGroup(columns, "Lưới cột", "Tên cột", "Số cột", "Toạ độ theo X", "Cot"));
  groups->addWidget(makeGroup(rows, "Lưới hàng", "Tên hàng", "Số hàng", "Toạ độ theo Y", "Hang"));
  layout->addLayout(groups);
  auto [ok, quit] = zulpre::addDialogButtons(this, layout);
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(quit, &QPushButton::clicked, this, [this] { reject(); });
}

QWidget *TFrmNhapLD::makeGroup(Side &side, const char *title, const char *nameLabel,
                               const char *countLabel, const char *coordHeading,
                               const char *suffix) {
  const QString s = QString::fromLatin1(suffix);
  auto *group = new QGroupBox(zul::qs(title), this);
  auto *grid = new QGridLayout(group);
  auto edit = [&](const char *label, const QString &name, int row) {
    grid->addWidget(new QLabel(zul::qs(label), group), row, 0);
    auto *e = new QLineEdit(group);
    e->setObjectName(name);
    grid->addWidget(e, row, 1);
    return e;
  };
  side.name = edit(nameLabel, "EdTen" + s, 0);
  side.count = edit(countLabel, "EdSo" + s, 1);
  side.distance = edit("Tổng khoảng cách", "EdKc" + s, 2);
  auto *buttons = new QHBoxLayout;
  auto button = [&](const char *text, const QString &name) {
    auto *b = new QPushButton(zul::qs(text), group);
    b->setObjectName(name);
    buttons->addWidget(b);
    return b;
  };
  side.add = button("Thêm", "BitBtThem" + s);
  side.change = button("Sửa", "BitBtSua" + s);
  side.remove = button("Xoá", "BitBtXoa" + s);
  grid->addLayout(buttons, 3, 0, 1, 2);
  const QFont mono = zul::fontByName("VNmono", 9);
  auto *heading = new QLabel(zul::qs("Số TT") + "  " + zul::qs(coordHeading) + "  " +
                                 zul::qs("Khoảng cách"),
                             group);
  heading->setFont(mono);
  grid->addWidget(heading, 4, 0, 1, 2);
  side.listBox = new QListWidget(group);
  side.listBox->setObjectName("ListBox" + s);
  side.listBox->setFont(mono);
  grid->addWidget(side.listBox, 5, 0, 1, 2);

  Side *p = &side;
  connect(side.add, &QPushButton::clicked, this, [this, p] { addSpacing(*p); });
  connect(side.change, &QPushButton::clicked, this, [this, p] { changeSpacing(*p); });
  connect(side.remove, &QPushButton::clicked, this, [this, p] { removeSpacing(*p); });
  connect(side.listBox, &QListWidget::itemClicked, this,
          [this, p](QListWidgetItem *item) { clickLine(*p, p->listBox->row(item)); });
  return group;
}

void TFrmNhapLD::showEvent(QShowEvent *event) {
  refresh(rows);
  refresh(columns);
  QDialog::showEvent(event);
}

void TFrmNhapLD::refresh(Side &side) {
  side.listBox->clear();
  for (const std::string &line : side.list.lines()) side.listBox->addItem(QString::fromLatin1(line));
}

void TFrmNhapLD::clickLine(Side &side, int line) {
  if (line < 0 || line >= side.list.count()) return;
  side.list.select(line);
  const int index = side.list.storedIndex();
  side.name->setText(QString::number(index));
  side.count->setText("1");
  side.distance->setText(QString::fromLatin1(Thuvien::FormatReal(2, side.list.spacing(index))));
  side.distance->setFocus();
}

void TFrmNhapLD::addSpacing(Side &side) {
  int i = 0, n = 0;
  double d = 0;
  auto failed = [](QLineEdit *edit) {
    edit->setFocus();
    return true;
  };
  if (!Thuvien::EditToInt(side.name, i) && failed(side.name)) return;
  if (!Thuvien::EditToInt(side.count, n) && failed(side.count)) return;
  if (!Thuvien::EditToReal(side.distance, d) && failed(side.distance)) return;
  switch (side.list.add(i, n, d)) {
  case GridSpacingList::Result::InsertOnlyOne:
    zul::showMessage(side.insertMessage);
    side.count->setFocus();
    return;
  case GridSpacingList::Result::BadPosition:
    zul::showMessage("Sai kiểu dữ liệu");
    side.name->setFocus();
    return;
  case GridSpacingList::Result::Full:
    zul::showMessage(kFullMessage);
    side.count->setFocus();
    return;
  default:
    break;
  }
  refresh(side);
  side.name->setText(QString::number(side.list.count() + 1));
  side.name->setFocus();
}

void TFrmNhapLD::changeSpacing(Side &side) {
  const int index = side.list.storedIndex();
  if (index >= 1 && index <= side.list.count()) {
    double d = 0;
    if (!Thuvien::EditToReal(side.distance, d)) {
      side.distance->setFocus();
      return;
    }
    side.list.change(d);
    refresh(side);
  }
  side.name->setFocus();
}

void TFrmNhapLD::removeSpacing(Side &side) {
  int i = 0;
  if (!Thuvien::EditToInt(side.name, i)) return;
  if (side.list.remove(i) == GridSpacingList::Result::Done) refresh(side);
}

void TFrmNhapLD::accept() {
  if (columns.list.count() == 0 || rows.list.count() == 0) return;
  if (build_) build_();
  QDialog::accept();
}

} // namespace zulpre
