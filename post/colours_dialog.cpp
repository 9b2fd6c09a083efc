/*
 * Builds the configuration dialog in code and keeps its controls in step with the settings profile
 * at settingsPath_. Two pen-width spin boxes, ten colour buttons and eleven factor fields are
 * created in the orders of kColourKeys and kFactorKeys, and each index links a caption, a control
 * and a key. Defaults come from the kIntSettings and kTextSettings tables, looked up by key text.
 * Each showing reloads every control from the file. OK and Defaults both go through writeControls,
 * which writes every key and saves the file in one pass.
 */
#include "post/colours_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

#include "platform/messages.h"
#include "platform/profile_file.h"
#include "platform/qt_layer.h"
#include "post/settings.h"
#include "shared_ui/colour_button.h"

using zul::qs;
using namespace zulpost;

// The order is shared with colourCaptions and ColourButtons: index i of all three belongs to one
// colour, so a key is moved only together with its caption.
const std::array<const char *, 10> TfrmCauhinh::kColourKeys = {
    "MauPhantu", "MauNut", "MauTenPhantu", "MauTenNut", "MauLD",
    "MauLC",     "MauMM",  "MauThepDam",   "MauThepCot", "MauBDBAO"};
const std::array<const char *, 11> TfrmCauhinh::kFactorKeys = {
    "LucDoc", "LucCat", "Momen", "TaiTrong", "BDBao", "TaiTrongTT",
    "IN",     "BDLucDoc", "BDLucCat", "BDMomen", "BDB"};

namespace {

// Linear scan comparing key text with strcmp, so a key matches by its contents, not by pointer. A
// key absent from the table gets the first entry.
const IntSetting &intSetting(const char *key) {
  for (const IntSetting &s : kIntSettings)
    if (std::strcmp(s.Key, key) == 0) return s;
  return kIntSettings[0]; // not reached: every key of the dialog is in the table
}

// The same lookup over the text settings; a key absent from the table gets the first entry.
const TextSetting &textSetting(const char *key) {
  for (const TextSetting &s : kTextSettings)
    if (std::strcmp(s.Key, key) == 0) return s;
  return kTextSettings[0];
}

} // namespace

TfrmCauhinh::TfrmCauhinh(std::string settingsPath, QWidget *parent)
    : QDialog(parent), settingsPath_(std::move(settingsPath)) {
  setObjectName(QStringLiteral("frmCauhinh"));
  setWindowTitle(qs("Thiết lập cấu hình"));
  setFont(zul::fontByName("CD", 9));
  auto *layout = new QVBoxLayout(this);

  auto *pens = new QGroupBox(qs(" Đặt nét in khung và biểu đồ "), this);
  auto *pensLayout = new QHBoxLayout(pens);
  // Each call appends a caption label and then its spin box to the one horizontal row, so the two
  // pen widths stand side by side in call order. The range is 0 to 100.
  auto spin = [pens, pensLayout](const char *caption, const char *name) {
    pensLayout->addWidget(new QLabel(qs(caption), pens));
    auto *s = new QSpinBox(pens);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(0, 100);
    pensLayout->addWidget(s);
    return s;
  };
  seNetkhung = spin("Nét vẽ khung:", "seNetkhung");
  seNetbieudo = spin("Nét vẽ biểu đồ:", "seNetbieudo");
  layout->addWidget(pens);

  auto *colours = new QGroupBox(qs(" Đặt mầu "), this);
  auto *colourGrid = new QGridLayout(colours);
  static const char *const colourCaptions[10] = {
      "Mầu phần tử",         "Mầu nút",             "Mầu tên phần tử",   "Mầu tên nút",
      "Mầu biểu đồ lực dọc", "Mầu biểu đồ lực cắt", "Mầu biểu đồ mômen", "Mầu thép dầm",
      "Mầu thép cột",        "Mầu biểu đồ bao"};
  // Five rows and two label/button column pairs. For example, i = 7 goes to row 2, with its label
  // in column 2 and its button in column 3.
  for (int i = 0; i < 10; ++i) {
    auto *b = new ColourButton(colours);
    b->setObjectName(QStringLiteral("cl") + QString::fromLatin1(kColourKeys[i]));
    // The button's automatic choice, captioned "Tự động", is the key's dialog default, the same
    // value btnDefaultClick sets.
    b->setAutomaticColour(static_cast<std::uint32_t>(intSetting(kColourKeys[i]).DialogDefault),
                          qs("Tự động"));
    b->setOtherCaption(qs("&Khác"));
    ColourButtons[static_cast<size_t>(i)] = b;
    colourGrid->addWidget(new QLabel(qs(colourCaptions[i]), colours), i % 5, (i / 5) * 2);
    colourGrid->addWidget(b, i % 5, (i / 5) * 2 + 1);
  }
  layout->addWidget(colours);

  auto *factors = new QGroupBox(qs(" Đặt hệ số tỉ lệ "), this);
  auto *factorGrid = new QGridLayout(factors);
  static const char *const factorCaptions[11] = {
      "Hệ số chi tiết lực dọc", "Hệ số chi tiết lực cắt", "Hệ số chi tiết mô men",
      "Hệ số tỉ lệ tải trọng",  "Hệ số chi tiết biểu đồ bao", "Hệ số tỉ lệ tải trọng tập trung",
      "Hệ số tỉ lệ in",         "Lực dọc", "Lực cắt", "Mô men", "Bao"};
  for (int i = 0; i < 11; ++i) {
    auto *e = new QLineEdit(factors);
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(kFactorKeys[i]));
    FactorEdits[static_cast<size_t>(i)] = e;
    // The four diagram scales stand in a column of their own under a heading.
    const int row = i < 7 ? i : i - 7 + 1;
    const int column = i < 7 ? 0 : 2;
    factorGrid->addWidget(new QLabel(qs(factorCaptions[i]), factors), row, column);
    factorGrid->addWidget(e, row, column + 1);
  }
  factorGrid->addWidget(new QLabel(qs("Hệ số tỉ lệ biểu đồ"), factors), 0, 2, 1, 2);
  layout->addWidget(factors);

  auto *buttons = new QHBoxLayout;
  // Auto-default is off on every button so that Enter triggers only btnOK, which is made the
  // default just below.
  auto button = [this, buttons](const char *caption, const char *name) {
    auto *b = new QPushButton(qs(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  // A stretch on each side of the three buttons keeps them centred.
  buttons->addStretch();
  btnOK = button("&Nhận", "btnOK");
  btnOK->setDefault(true);
  btnCancel = button("&Bỏ", "btnCancel");
  btnDefault = button("&Mặc định", "btnDefault");
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
  connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
}

// FormShow runs after the base show on every opening, so edits left unsaved from an earlier
// opening are replaced by the file's values.
void TfrmCauhinh::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfrmCauhinh::FormShow() {
  // No error is asked for here. Each read passes the key's default, which the control shows when
  // that value is not read.
  const zul::ProfileFile p = zul::ProfileFile::open(settingsPath_);
  for (size_t i = 0; i < kColourKeys.size(); ++i) {
    const IntSetting &s = intSetting(kColourKeys[i]);
    ColourButtons[i]->setColour(
        static_cast<std::uint32_t>(p.readInteger(s.Section, s.Key, s.DialogDefault)));
  }
  seNetkhung->setValue(p.readInteger(kSectionFactors, "Netkhung", intSetting("Netkhung").DialogDefault));
  seNetbieudo->setValue(
      p.readInteger(kSectionFactors, "Netbieudo", intSetting("Netbieudo").DialogDefault));
  for (size_t i = 0; i < kFactorKeys.size(); ++i) {
    const TextSetting &s = textSetting(kFactorKeys[i]);
    // Factor strings are stored in TCVN3 and are converted for display. writeControls converts
    // them back.
    FactorEdits[i]->setText(zul::tcvn3ToQString(p.readString(s.Section, s.Key, s.Default)));
  }
}

bool TfrmCauhinh::writeControls() {
  std::string error;
  // If the file cannot be opened, nothing is written and the open error is shown.
  zul::ProfileFile p = zul::ProfileFile::open(settingsPath_, &error);
  if (error.empty()) {
    for (size_t i = 0; i < kColourKeys.size(); ++i)
      p.writeInteger(kSectionColours, kColourKeys[i], static_cast<int32_t>(ColourButtons[i]->colour()));
    p.writeInteger(kSectionFactors, "Netkhung", seNetkhung->value());
    p.writeInteger(kSectionFactors, "Netbieudo", seNetbieudo->value());
    for (size_t i = 0; i < kFactorKeys.size(); ++i)
      p.writeString(kSectionFactors, kFactorKeys[i], zul::qstringToTcvn3(FactorEdits[i]->text()));
    // A failed save falls through to the same message, with the save's error text.
    if (p.save(&error)) return true;
  }
  zul::showMessage(error);
  return false;
}

// The dialog closes as accepted even when the write failed; that failure has already been shown.
void TfrmCauhinh::btnOKClick() {
  writeControls();
  done(QDialog::Accepted);
}

void TfrmCauhinh::btnCancelClick() { done(QDialog::Rejected); }

// The defaults are written to the file at once, not only placed in the controls.
void TfrmCauhinh::btnDefaultClick() {
  for (size_t i = 0; i < kColourKeys.size(); ++i)
    ColourButtons[i]->setColour(static_cast<std::uint32_t>(intSetting(kColourKeys[i]).DialogDefault));
  seNetkhung->setValue(intSetting("Netkhung").DialogDefault);
  seNetbieudo->setValue(intSetting("Netbieudo").DialogDefault);
  // Every factor gets the text "1", not a default looked up in kTextSettings.
  for (QLineEdit *e : FactorEdits) e->setText(QStringLiteral("1"));
  writeControls();
}
