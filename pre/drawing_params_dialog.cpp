#include "pre/drawing_params_dialog.h"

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

#include <algorithm>
#include <optional>

#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"
#include "shared_ui/colour_button.h"
#include "pre/dialog_buttons.h"
#include "pre/edit_fields.h"

using zul::qs;

namespace {

// Format("%9s", name) + Format("%15s", line type).
QString layerRow(const QString &name, const QString &lineType) {
  return name.rightJustified(9, QLatin1Char(' ')) + lineType.rightJustified(15, QLatin1Char(' '));
}

struct LayerParts {
  QString name, lineType;
};

// A row read back: the name up to its first blank, the line type its last
// word (a name typed with a blank is cut there, and its rest is dropped so
// that the LOP VE line keeps its three fields).
LayerParts splitRow(const QString &row) {
  const QString text = row.trimmed();
  const int blank = text.indexOf(QLatin1Char(' '));
  if (blank < 0) return {text, QString()};
  const QString rest = text.mid(blank + 1).trimmed();
  return {text.left(blank), rest.mid(rest.lastIndexOf(QLatin1Char(' ')) + 1)};
}

} // namespace

TFrmTSbanve::TFrmTSbanve(Bien::Model &m, QWidget *parent) : QDialog(parent), m_(m) {
  setObjectName(QStringLiteral("FrmTSbanve"));
  setWindowTitle(qs("Tham số bản vẽ"));
  setFont(zul::fontByName("CD Sans Serif", 9));
  auto *layout = new QVBoxLayout(this);

  auto *frame = new QGridLayout;
  auto field = [&](const char *label, QWidget *w, int row, int column) {
    frame->addWidget(new QLabel(qs(label), this), row, column);
    frame->addWidget(w, row, column + 1);
  };
  auto combo = [this](const char *name, std::initializer_list<const char *> choices) {
    auto *c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    for (const char *choice : choices) c->addItem(qs(choice));
    return c;
  };
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit3 = new QLineEdit(this);
  Edit3->setObjectName(QStringLiteral("Edit3"));
  ComboBox2 = combo("ComboBox2", {"1 : 20", "1 : 25", "1 : 30", "1 : 40", "1 : 50"});
  ComboBox3 = combo("ComboBox3", {"1 : 20", "1 : 25"});
  ComboBox4 = combo("ComboBox4", {"2.5", "3.0"});
  field("Tên khung", Edit2, 0, 0);
  field("Số lượng khung", Edit3, 1, 0);
  field("Tỷ lệ khung ", ComboBox2, 0, 2);
  field("Tỷ lệ mặt cắt ", ComboBox3, 1, 2);
  field("Chiều cao chữ ", ComboBox4, 2, 2);
  layout->addLayout(frame);

  // The layer list with a colour button beside each row.
  auto *layers = new QGridLayout;
  const char *headings[3] = {"Tên lớp", "Loại nét", "Màu "};
  auto *headingRow = new QHBoxLayout;
  headingRow->addWidget(new QLabel(qs(headings[0]), this));
  headingRow->addWidget(new QLabel(qs(headings[1]), this));
  layers->addLayout(headingRow, 0, 0);
  layers->addWidget(new QLabel(qs(headings[2]), this), 0, 1);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  layers->addWidget(ListBox1, 1, 0);
  // The buttons stacked from the first row down, one row high each.
  auto *colours = new QVBoxLayout;
  colours->setSpacing(0);
  colours->setContentsMargins(0, ListBox1->frameWidth(), 0, 0);
  for (int k = 0; k < 5; ++k) {
    auto *b = new ColourButton(this);
    b->setObjectName(QStringLiteral("DFSColorButton%1").arg(k + 1));
    b->setOtherCaption(qs("&Khác"));
    DFSColorButtons[static_cast<size_t>(k)] = b;
    colours->addWidget(b);
  }
  colours->addStretch(1);
  layers->addLayout(colours, 1, 1);
  layout->addLayout(layers);

  auto *edit = new QHBoxLayout;
  auto *nameGroup = new QGroupBox(qs("Tên lớp"), this);
  auto *nameLayout = new QVBoxLayout(nameGroup);
  Edit1 = new QLineEdit(nameGroup);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  nameLayout->addWidget(Edit1);
  auto *typeGroup = new QGroupBox(qs("Loại nét"), this);
  auto *typeLayout = new QVBoxLayout(typeGroup);
  ComboBox1 = new QComboBox(typeGroup);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  for (const char *t : {"Continuous", "Hidden", "Center"}) ComboBox1->addItem(qs(t));
  typeLayout->addWidget(ComboBox1);
  BitBtn3 = new QPushButton(qs("T&hay đổi"), this);
  BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
  edit->addWidget(nameGroup);
  edit->addWidget(typeGroup);
  edit->addWidget(BitBtn3);
  layout->addLayout(edit);

  zulpre::addDialogButtonRow(this, layout);
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // A row chosen by a click or with the arrow keys.
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
  FormCreate();
}

void TFrmTSbanve::FormCreate() {
  ListBox1->setFont(zul::fontByName("VNmono", 10));
  // A row is as high as a colour button, so that each button stands beside
  // its layer.
  rowHeight_ = std::max(ListBox1->fontMetrics().height(), DFSColorButtons[0]->sizeHint().height());
  for (ColourButton *b : DFSColorButtons) b->setFixedHeight(rowHeight_);
  Edit2->setText(zul::tcvn3ToQString(m_.FrameName));
  Edit3->setText(qs(zul::formatInt(m_.FrameCount)));
}

void TFrmTSbanve::showEvent(QShowEvent *event) {
  if (!event->spontaneous()) FormShow();
  QDialog::showEvent(event);
}

void TFrmTSbanve::FormShow() {
  // A setting that is none of the choices leaves its drop-down empty.
  auto choose = [](QComboBox *c, const auto &values, auto setting) {
    int index = -1;
    for (size_t k = 0; k < values.size(); ++k)
      if (values[k] == setting) index = static_cast<int>(k);
    c->setCurrentIndex(index);
  };
  choose(ComboBox2, kFrameScales, m_.FrameScaleSetting);
  choose(ComboBox3, kSectionScales, m_.SectionScaleSetting);
  choose(ComboBox4, kTextHeights, m_.TextHeightSetting);
  ListBox1->clear();
  for (int k = 1; k <= 5; ++k) {
    const Bien::Kieulopve &l = m_.DrawingLayers[k];
    auto *row = new QListWidgetItem(layerRow(zul::tcvn3ToQString(l.Name), zul::tcvn3ToQString(l.LineType)));
    row->setSizeHint(QSize(ListBox1->fontMetrics().horizontalAdvance(row->text()), rowHeight_));
    ListBox1->addItem(row);
    DFSColorButtons[static_cast<size_t>(k - 1)]->setColour(l.Colour);
  }
  Edit1->setText(zul::tcvn3ToQString(m_.DrawingLayers[1].Name));
}

void TFrmTSbanve::ListBox1Click() {
  QListWidgetItem *row = ListBox1->currentItem();
  if (!row) return;
  Edit1->setText(splitRow(row->text()).name);
}

void TFrmTSbanve::BitBtn3Click() {
  QListWidgetItem *row = ListBox1->currentItem();
  // A layer without a name would write its LOP VE line without a line type.
  if (!row || Edit1->text().trimmed().isEmpty()) return;
  row->setText(layerRow(Edit1->text(), ComboBox1->currentText()));
}

void TFrmTSbanve::BitBtn1Click() {
  // Everything is read and checked before anything is stored.
  const QString name = Edit2->text();
  // The BAN VE reader cuts the name at its first blank and reads the count
  // after the next "=": a name holding either would not come back.
  if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('='))) {
    zul::showMessage("Sai kiểu dữ liệu", "&Nhận");
    Edit2->setFocus();
    return;
  }
  int count = 0;
  if (!zulpre::readEditInt(Edit3, count)) return;

  m_.FrameName = zul::qstringToTcvn3(name);
  m_.FrameCount = count;
  if (ComboBox2->currentIndex() >= 0)
    m_.FrameScaleSetting = kFrameScales[static_cast<size_t>(ComboBox2->currentIndex())];
  if (ComboBox3->currentIndex() >= 0)
    m_.SectionScaleSetting = kSectionScales[static_cast<size_t>(ComboBox3->currentIndex())];
  if (ComboBox4->currentIndex() >= 0)
    m_.TextHeightSetting = kTextHeights[static_cast<size_t>(ComboBox4->currentIndex())];
  for (int k = 1; k <= 5 && k <= ListBox1->count(); ++k) {
    const LayerParts parts = splitRow(ListBox1->item(k - 1)->text());
    Bien::Kieulopve &l = m_.DrawingLayers[k];
    l.Name = zul::qstringToTcvn3(parts.name);
    l.LineType = zul::qstringToTcvn3(parts.lineType);
    l.Colour = DFSColorButtons[static_cast<size_t>(k - 1)]->colour();
  }
  done(1);
}

void TFrmTSbanve::BitBtn2Click() { done(2); }
