/*
 * Draws the preview pictures of the display options and runs the dialog that edits them.
 * PreviewPicture paints a fixed two-bay frame through DrawFrame onto a 240 by 150 image and adds
 * sample steel texts, while PreviewPictureName names the same choice. Each time the dialog is
 * shown, readBoxes loads all six boxes and the model's two flags from the settings file, and
 * ChooseImage then redraws the preview. Clicks on the upper four boxes redraw it again. OK writes
 * the six boxes to the file and sets the two flags; Cancel or closing reads the file back.
 */
#include "post/display_options_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "platform/canvas_qt.h"
#include "platform/messages.h"
#include "platform/profile_file.h"
#include "platform/qt_layer.h"
#include "post/frame_painter.h"
#include "post/settings.h"

using zul::qs;

namespace zulpost {

std::string PreviewPictureName(bool n, bool t, bool d, bool c) {
  // Node and element numbers pick the stem and the steel boxes pick the suffix: node numbers with
  // both steels give "N_DC", and nothing ticked gives "K".
  std::string name = n && t ? "NT" : n ? "N" : t ? "T" : "K";
  if (d || c) name += std::string("_") + (d ? "D" : "") + (c ? "C" : "");
  return name;
}

namespace {

// The picture size matches Image1's fixed size in the dialog.
constexpr int kPictureWidth = 240, kPictureHeight = 150;
constexpr double kPictureScale = 22; // pixels per metre of the little frame
// At 22 pixels per metre the 8 m frame spans 176 pixels, from x 30 to 206, and its 3 m storey
// rises from y 115 to 49, inside the 240 by 150 picture.
constexpr int kPictureLeft = 30, kPictureBottom = 115; // the world origin on the picture

// A frame of two bays of 4 m and one storey of 3 m, clamped at its feet.
ResultModel previewFrame() {
  ResultModel m;
  const double nodes[][2] = {{0, 0}, {0, 3}, {4, 3}, {4, 0}, {8, 3}, {8, 0}};
  for (int i = 0; i < 6; ++i) {
    NodeRecord &n = m.NodeTable.append();
    n.Number = i + 1;
    n.X = nodes[i][0];
    n.Y = nodes[i][1];
    // Only the three feet at y 0 get restraint 111, which matches SupportEntryCount below.
    n.Restraint = n.Y == 0 ? 111 : 0;
  }
  const int elements[][2] = {{1, 2}, {2, 3}, {4, 3}, {3, 5}, {6, 5}};
  for (int i = 0; i < 5; ++i) {
    KieuThanh &e = m.ElementTable.append();
    e.Number = i + 1;
    e.Node1 = elements[i][0];
    e.Node2 = elements[i][1];
    // Node numbers are 1-based and the coordinate array is 0-based, hence Node1 - 1.
    e.X1 = nodes[e.Node1 - 1][0];
    e.Y1 = nodes[e.Node1 - 1][1];
    e.X2 = nodes[e.Node2 - 1][0];
    e.Y2 = nodes[e.Node2 - 1][1];
  }
  m.NodeCount = 6;
  m.ElementCount = 5;
  m.SupportEntryCount = 3;
  m.DrawScale = kPictureScale;
  return m;
}

} // namespace

QImage PreviewPicture(bool n, bool t, bool d, bool c) {
  QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  // Shifts the painter so that the frame painter's origin (kOriginX, kOriginY) falls at (30, 115)
  // on the image.
  painter.translate(kPictureLeft - kOriginX, kPictureBottom - kOriginY);
  zul::QtCanvas canvas(painter);
  canvas.font = {"CD", 8, false, false, zul::colours::White, 0};
  const ResultModel m = previewFrame();
  // Default-constructed settings, so the steel colours are the defaults, not the file's.
  const ViewerSettings s;
  DrawFrame(canvas, m, s, m.ElementCount, n, t, true, kPictureScale);
  // Steel areas as the steel view writes them: the beams' above and below
  // the beam, the columns' beside the column.
  canvas.textBackground = zul::TextBackground::Transparent;
  canvas.font.bold = false;
  canvas.textAlign = {zul::HAlign::Centre, zul::VAlign::Baseline};
  for (int i = 1; i <= m.ElementCount; ++i) {
    const KieuThanh &e = m.ElementTable[i];
    const int mx = Pixel(ViewX((e.X1 + e.X2) / 2, kPictureScale));
    const int my = Pixel(ViewY((e.Y1 + e.Y2) / 2, kPictureScale));
    // A beam is an element whose ends share a y; the steel texts are fixed sample numbers.
    const bool beam = e.Y1 == e.Y2;
    if (beam && d) {
      canvas.font.colour = static_cast<zul::Colour>(s.BeamSteelColour);
      canvas.textOut(mx - 20, my - 4, "4.02");
      canvas.textOut(mx + 20, my + 12, "3.08");
    }
    if (!beam && c) {
      canvas.font.colour = static_cast<zul::Colour>(s.ColumnSteelColour);
      // Escapement is in tenths of a degree, so 900 turns the column text a quarter turn; it is
      // reset so the next beam text is level.
      canvas.font.escapement = 900;
      canvas.textOut(mx - 5, my, "6.28");
      canvas.font.escapement = 0;
    }
  }
  return image;
}

} // namespace zulpost

using namespace zulpost;

TfrmHethong::TfrmHethong(ResultModel &model, std::string settingsPath, QWidget *parent)
    : QDialog(parent), model_(model), settingsPath_(std::move(settingsPath)) {
  setObjectName(QStringLiteral("frmHethong"));
  setWindowTitle(qs("Đặt cấu hình"));
  setFont(zul::fontByName("CD", 9));
  auto *layout = new QHBoxLayout(this);
  auto *boxes = new QVBoxLayout;
  auto box = [this, boxes](const char *caption, const char *name) {
    auto *b = new QCheckBox(qs(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    boxes->addWidget(b);
    return b;
  };
  chkHienTenNut = box("Hiện tên nút", "chkHienTenNut");
  chkHienTenThanh = box("Hiện tên thanh", "chkHienTenThanh");
  chkHienThepDam = box("Hiện thép dầm", "chkHienThepDam");
  chkHienThepCot = box("Hiện thép cột", "chkHienThepCot");
  chkGTBD = box("In giá trị biều đồ nội lực", "chkGTBD");
  chkTrucDiaPhuong = box("Vẽ trục địa phương", "chkTrucDiaPhuong");
  boxes->addStretch();
  // Only these four boxes change the picture; the other two affect only the saved settings and the
  // model flags.
  for (QCheckBox *b : {chkHienTenNut, chkHienTenThanh, chkHienThepDam, chkHienThepCot})
    connect(b, &QCheckBox::clicked, this, [this] { ChooseImage(); });
  layout->addLayout(boxes);

  auto *right = new QVBoxLayout;
  auto *panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto *panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(2, 2, 2, 2);
  Image1 = new QLabel(panel);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(240, 150);
  panelLayout->addWidget(Image1);
  right->addWidget(panel);
  auto *buttons = new QHBoxLayout;
  btnOK = new QPushButton(qs("&Nhận"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(qs("&Bỏ"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  right->addLayout(buttons);
  layout->addLayout(right);
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TfrmHethong::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Because this runs after the base event, every showing re-reads the file, so boxes ticked but
  // not saved never survive a reopening.
  FormActivate();
}

void TfrmHethong::readBoxes() {
  const ViewerSettings s = LoadViewerSettings(settingsPath_);
  chkHienTenNut->setChecked(s.ShowNodeNumbers);
  chkHienTenThanh->setChecked(s.ShowElementNumbers);
  chkHienThepDam->setChecked(s.ShowBeamSteel);
  chkHienThepCot->setChecked(s.ShowColumnSteel);
  chkGTBD->setChecked(s.ShowDiagramValues);
  chkTrucDiaPhuong->setChecked(s.ShowLocalAxes);
  model_.ShowDiagramValues = s.ShowDiagramValues;
  model_.ShowLocalAxes = s.ShowLocalAxes;
}

void TfrmHethong::FormActivate() {
  readBoxes();
  ChooseImage();
}

void TfrmHethong::ChooseImage() {
  const bool n = chkHienTenNut->isChecked(), t = chkHienTenThanh->isChecked();
  const bool d = chkHienThepDam->isChecked(), c = chkHienThepCot->isChecked();
  pictureName_ = PreviewPictureName(n, t, d, c);
  Image1->setPixmap(QPixmap::fromImage(PreviewPicture(n, t, d, c)));
  Image1->setToolTip(QString::fromStdString(pictureName_));
}

void TfrmHethong::btnOKClick() {
  // The dialog closes before the file is written. A failure to open or to save shows one message,
  // and the model flags are set either way.
  done(QDialog::Accepted);
  std::string error;
  zul::ProfileFile p = zul::ProfileFile::open(settingsPath_, &error);
  if (error.empty()) {
    const std::array<QCheckBox *, 6> values = {chkHienTenNut, chkHienTenThanh, chkHienThepDam,
                                               chkHienThepCot, chkGTBD, chkTrucDiaPhuong};
    // Pairs the i-th entry of kBoolSettings with the i-th box, so the two orders must agree.
    for (size_t i = 0; i < kBoolSettings.size(); ++i)
      p.writeBool(kBoolSettings[i].Section, kBoolSettings[i].Key, values[i]->isChecked());
    p.save(&error);
  }
  if (!error.empty()) zul::showMessage(error);
  model_.ShowDiagramValues = chkGTBD->isChecked();
  model_.ShowLocalAxes = chkTrucDiaPhuong->isChecked();
}

void TfrmHethong::btnCancelClick() {
  // Calls the base reject directly, because reject is overridden to come here and calling it would
  // loop.
  QDialog::reject();
  readBoxes();
}

// Escape and the window's close button go through Cancel, so they too restore the boxes and flags
// from the file.
void TfrmHethong::reject() { btnCancelClick(); }
