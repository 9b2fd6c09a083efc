/*
 * Builds the converter's Qt dialogs and main window and connects their buttons and menu actions to
 * handler methods. The layer list and its colour picker share one ColourChoice. The layer list
 * fills the colour table when it is created, the picker stores the chosen entry, and the layer
 * list reads that entry back to paint its sample and rewrite a row. Colours are kept as $00BBGGRR
 * values and turned into QColor only when a frame is painted. The main window enables its
 * parameter menu once a file is picked, enables its export action once the scale dialog has been
 * shown, and then runs the export callback it was given.
 */
#include "dxf/param_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/text_helpers.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"

namespace zuldxf {

using zul::qs;

namespace {

// The low byte is red, the next green and the third blue, so 0x008000 gives (0, 128, 0) and
// 0xFF0000 gives (0, 0, 255).
QColor fromBgr(std::uint32_t bgr) {
  return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                static_cast<int>((bgr >> 16) & 0xFF));
}

// Colours the frame through a style sheet using the colour's #rrggbb name and a one-pixel black
// border; this one call paints both the picker squares and the layer sample.
void paintFrame(QFrame *frame, std::uint32_t bgr) {
  frame->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                           .arg(fromBgr(bgr).name()));
}

// Square order of the picker: object name, colour value, ColourTable entry.
struct Square {
  // The number after "Shape" in the square's object name; eventFilter reads it back from that
  // name.
  int shape;
  std::uint32_t bgr;
  // Index into ColourChoice::ColourTable, 1..8, whose value the layer dialog fills with this same
  // bgr.
  int entry;
};
// Squares are laid out in this order, four per row, so entry order differs from shape number: the
// second square is shape 5 and chooses entry 2.
constexpr Square kSquares[8] = {
    {1, 0x0000FF, 1}, {5, 0x00FFFF, 2}, {4, 0x008000, 3}, {3, 0x808080, 4},
    {2, 0xFF0000, 5}, {8, 0xFF00FF, 6}, {7, 0xFFFFFF, 7}, {6, 0x000000, 8},
};

} // namespace

std::string LayerListLine(const std::string &name, const std::string &lineType,
                          const std::string &colour) {
  // Pads each field to a fixed width (9 + 15 + 11 = 35 columns), so rows line up under the
  // headings when the list uses a monospace font.
  return zul::padLeft(name, 9) + zul::padLeft(lineType, 15) + zul::padLeft(colour, 11);
}

// ---------------------------------------------------------------- picker

ColourDialog::ColourDialog(ColourChoice &choice, QWidget *parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle(qs("Xác định màu sắc"));
  auto *grid = new QGridLayout(this);
  // Squares i = 0..3 fill row 0 and i = 4..7 fill row 1; for example, i = 6 lands at row 1, column
  // 2.
  for (int i = 0; i < 8; ++i) {
    auto *square = new QFrame(this);
    // A press is resolved from this name alone, so it must stay "Shape" followed by the shape
    // number.
    square->setObjectName(QStringLiteral("Shape%1").arg(kSquares[i].shape));
    square->setFixedSize(32, 32);
    paintFrame(square, kSquares[i].bgr);
    // The dialog filters each square's events, so a mouse press on a frame, which has no click
    // signal, reaches eventFilter.
    square->installEventFilter(this);
    grid->addWidget(square, i / 4, i % 4);
  }
}

// Searches the eight squares in order; an unknown shape gives 0, which pressShape treats as no
// choice.
int ColourDialog::colourOfShape(int shape) {
  for (const auto &sq : kSquares)
    if (sq.shape == shape) return sq.entry;
  return 0;
}

void ColourDialog::pressShape(int shape) {
  const int entry = colourOfShape(shape);
  // An unknown shape changes nothing and leaves the picker open.
  if (entry == 0) return;
  choice_.ChosenColour = entry;
  // The chosen entry is stored in the shared choice before the dialog closes, so the caller's
  // modal call returns with it already set.
  done(QDialog::Accepted);
}

bool ColourDialog::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const QString name = watched->objectName();
    if (name.startsWith(QStringLiteral("Shape"))) {
      // For "Shape5", mid(5) leaves "5", which chooses entry 2; a bare "Shape" gives 0 and is
      // ignored.
      pressShape(name.mid(5).toInt());
      // The press is consumed even when the shape is unknown.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- layer list

LayerDialog::LayerDialog(ColourChoice &choice, QWidget *parent)
    : QDialog(parent), choice_(choice) {
  setWindowTitle(qs("Tham số chương trình"));

  ListBox1 = new QListWidget(this);
  Edit1 = new QLineEdit(this);
  // The layer name field is set only from code, by FormActivate and by a list click.
  Edit1->setReadOnly(true);
  ComboBox1 = new QComboBox(this);
  // Editable, so a line type outside the four listed can be typed and is then written into the
  // list row.
  ComboBox1->setEditable(true);
  for (const char *t : {"Continuous", "Hidden", "Center", "Dashdot"}) ComboBox1->addItem(qs(t));
  ShLuoi = new QFrame(this);
  ShLuoi->setFixedSize(40, 20);
  btMauLuoi = new QPushButton(qs("..."), this);
  BitBtn3 = new QPushButton(qs("&Thay đổi"), this);
  btnOK = new QPushButton(qs("&Đồng ý"), this);
  btnCancel = new QPushButton(qs("Huỷ"), this);
  // Built on the same ColourChoice, so the entry the picker stores is the one this dialog reads;
  // it is a child of this dialog.
  Picker = new ColourDialog(choice_, this);

  auto *left = new QVBoxLayout;
  left->addWidget(new QLabel(qs("Tên lớp"), this));
  left->addWidget(Edit1);
  left->addWidget(new QLabel(qs("Loại nét"), this));
  left->addWidget(ComboBox1);
  auto *colourGroup = new QGroupBox(qs("Màu vẽ "), this);
  auto *cg = new QHBoxLayout(colourGroup);
  cg->addWidget(ShLuoi);
  cg->addWidget(btMauLuoi);
  left->addWidget(colourGroup);
  left->addWidget(BitBtn3);
  left->addStretch();

  auto *headings = new QHBoxLayout;
  for (const char *h : {"Tên lớp", "Loại nét", "Màu vẽ"}) headings->addWidget(new QLabel(qs(h), this));
  auto *right = new QVBoxLayout;
  right->addLayout(headings);
  right->addWidget(ListBox1);

  auto *top = new QHBoxLayout;
  top->addLayout(left);
  // Stretch factor 1 gives the extra width to the list, while the field column keeps its size.
  top->addLayout(right, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto *all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addLayout(buttons);

  // OK ends with result 1, which equals QDialog::Accepted; Cancel ends with 2.
  connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(2); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(btMauLuoi, &QPushButton::clicked, this, [this] { btMauLuoiClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

  // FormCreate
  ListBox1->setFont(zul::fontByName("VNmono"));
  // These names and values match the picker's entries 1..8, so picker entry n and table entry n
  // show the same colour.
  const std::pair<const char *, std::uint32_t> colours[8] = {
      {"Red", 0x0000FF},  {"Yellow", 0x00FFFF},  {"Green", 0x008000}, {"Gray", 0x808080},
      {"Blue", 0xFF0000}, {"Magenta", 0xFF00FF}, {"White", 0xFFFFFF}, {"Black", 0x000000}};
  // Uses i + 1 because entry 0 stays unused; entries 9..12 stay empty.
  for (int i = 0; i < 8; ++i) choice_.ColourTable[static_cast<size_t>(i + 1)] = {colours[i].first, colours[i].second};
  // sample_ still holds its white default here, so the frame starts out white.
  paintSample(sample_);
}

void LayerDialog::paintSample(std::uint32_t bgr) {
  sample_ = bgr;
  paintFrame(ShLuoi, bgr);
}

// Runs on every show: the list is filled only the first time, but the fields are reset each time.
void LayerDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormShow();
  FormActivate();
}

void LayerDialog::FormShow() {
  // Rows added or rewritten earlier survive reopening, because the defaults are added only while
  // the list is empty.
  if (ListBox1->count() > 0) return;
  // Colour names are matched case-insensitively later, so "blue" still finds entry 5.
  const char *rows[5][3] = {{"0", "Continuous", "White"},
                            {"Thep", "Continuous", "Red"},
                            {"Text", "Continuous", "Green"},
                            {"Defpoints", "Continuous", "blue"},
                            {"Gchan", "Continuous", "Gray"}};
  for (const auto &r : rows) ListBox1->addItem(qs(LayerListLine(r[0], r[1], r[2])));
}

void LayerDialog::FormActivate() {
  ComboBox1->setCurrentIndex(0);
  Edit1->setText(QStringLiteral("0"));
  paintSample(0xFFFFFF);
}

void LayerDialog::ListBox1Click() {
  QListWidgetItem *item = ListBox1->currentItem();
  if (!item) return; // nothing selected: nothing to take
  // Example: a padded row holding Thep, Continuous and Red is trimmed; text up to the first space
  // gives "Thep", the trimmed rest up to its first space gives "Continuous", and the trimmed
  // remainder gives "Red".
  const std::string line = Thu_vien::Trimmed(zul::u8(item->text()));
  const size_t b1 = line.find(' ');
  const std::string name = line.substr(0, b1);
  // A row with no space leaves both line type and colour empty.
  std::string rest = b1 == std::string::npos ? std::string() : Thu_vien::Trimmed(line.substr(b1));
  const size_t b2 = rest.find(' ');
  const std::string lineType = rest.substr(0, b2);
  const std::string colour =
      b2 == std::string::npos ? std::string() : Thu_vien::Trimmed(rest.substr(b2));
  Edit1->setText(qs(name));
  // On an editable box this puts the text in even when it is not one of the items.
  ComboBox1->setCurrentText(qs(lineType));
  const std::string upper = Thu_vien::UpperCased(colour);
  // Case-insensitive search over entries 1..8; an unknown colour leaves both ChosenColour and the
  // sample as they were.
  for (int i = 1; i <= 8; ++i) {
    if (Thu_vien::UpperCased(choice_.ColourTable[static_cast<size_t>(i)].Name) == upper) {
      choice_.ChosenColour = i;
      paintSample(choice_.ColourTable[static_cast<size_t>(i)].Value);
      return;
    }
  }
}

void LayerDialog::btMauLuoiClick() {
  // Blocks until the picker closes; by then pressShape has already stored any choice.
  zul::showModal(*Picker);
  // A picker closed before any colour was ever chosen leaves the sample as it is.
  if (choice_.ChosenColour >= 1 && choice_.ChosenColour <= 12)
    paintSample(choice_.ColourTable[static_cast<size_t>(choice_.ChosenColour)].Value);
}

void LayerDialog::BitBtn3Click() {
  QListWidgetItem *item = ListBox1->currentItem();
  if (!item) return;
  // Before any choice the sample shows white, which is what the line takes.
  const std::string colour = choice_.ChosenColour >= 1 && choice_.ChosenColour <= 12
                                 ? choice_.ColourTable[static_cast<size_t>(choice_.ChosenColour)].Name
                                 : std::string("White");
  // Rewrites the selected row in place from the current name, line type and colour, padded the
  // same way as the default rows.
  item->setText(qs(LayerListLine(zul::u8(Edit1->text()), zul::u8(ComboBox1->currentText()), colour)));
}

// ---------------------------------------------------------------- scales

ScaleDialog::ScaleDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(qs("Các thông số ghi kích thước"));
  // Builds one titled group holding a combo box, stores the box through the caller's pointer
  // reference, and adds the group to the layout.
  auto make = [this](const char *title, std::initializer_list<const char *> items, QComboBox *&box,
                     QVBoxLayout *layout) {
    auto *group = new QGroupBox(qs(title), this);
    auto *gl = new QVBoxLayout(group);
    box = new QComboBox(group);
    for (const char *t : items) box->addItem(qs(t));
    gl->addWidget(box);
    layout->addWidget(group);
  };
  auto *all = new QVBoxLayout(this);
  make(" Tỷ lệ bản vẽ khung ", {"1 : 20", "1 : 25", "1 : 30", "1 : 40", "1 : 50"}, ComboBox1, all);
  make(" Tỷ lệ mặt cắt cấu kiện ", {"1 : 20", "1 : 25"}, ComboBox2, all);
  make(" Chiều cao chữ ", {"2.5", "3.0"}, ComboBox3, all);
  BitBtn1 = new QPushButton(qs("&Đồng ý"), this);
  all->addWidget(BitBtn1);
  // Values are taken from the boxes only here, so closing the dialog any other way leaves the
  // three results unchanged.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    BitBtn1Click();
    done(1);
  });
  // FormCreate
  ComboBox1->setCurrentIndex(0);
  ComboBox2->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(0);
}

void ScaleDialog::BitBtn1Click() {
  // These arrays follow the item order of the three boxes; for example, frame index 3, shown as "1
  // : 40", gives 40.
  static constexpr int frame[] = {20, 25, 30, 40, 50};
  static constexpr int section[] = {20, 25};
  static constexpr double text[] = {2.5, 3.0};
  const int i1 = ComboBox1->currentIndex(), i2 = ComboBox2->currentIndex(),
            i3 = ComboBox3->currentIndex();
  // An index of -1, meaning no current item, keeps the previous value.
  if (i1 >= 0 && i1 < 5) DialogFrameScale = frame[i1];
  if (i2 >= 0 && i2 < 2) DialogSectionScale = section[i2];
  if (i3 >= 0 && i3 < 2) DialogTextHeight = text[i3];
}

// ---------------------------------------------------------------- dimensions

DimensionDialog::DimensionDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(qs("Các thông số ghi kích thước"));
  auto *all = new QVBoxLayout(this);
  // Same group-and-box helper as in the scale dialog, but with a line edit, again stored through
  // the reference.
  auto field = [this, all](const char *title, QLineEdit *&edit) {
    auto *group = new QGroupBox(qs(title), this);
    auto *gl = new QVBoxLayout(group);
    edit = new QLineEdit(group);
    gl->addWidget(edit);
    all->addWidget(group);
  };
  field(" Chiều dài đường dóng ", ExtensionLength);
  field(" Chiều dài nét gạch chéo ", TickLength);
  field(" Chiều cao chữ ", TextHeight);
  // A bordered empty frame at least 120 by 60 pixels; nothing is drawn in it.
  auto *picture = new QFrame(this);
  picture->setFrameShape(QFrame::Box);
  picture->setMinimumSize(120, 60);
  all->addWidget(picture);
  auto *buttons = new QHBoxLayout;
  auto *ok = new QPushButton(qs("&Đồng ý"), this);
  auto *cancel = new QPushButton(qs("Huỷ"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  all->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
}

// ---------------------------------------------------------------- main window

ConverterWindow::ConverterWindow(std::function<void()> exportRoad, QWidget *parent)
    : QMainWindow(parent), exportRoad_(std::move(exportRoad)) {
  setWindowTitle(qs("Xuất ra file DXF"));
  resize(507, 343);
  FileMenu = menuBar()->addMenu(qs("&File"));
  csliu1 = FileMenu->addAction(qs("&Đọc số liệu"));
  FileMenu->addSeparator();
  k1 = FileMenu->addAction(qs("&Kết thúc "));
  ParamMenu = menuBar()->addMenu(qs("Thông số"));
  Lpv1 = ParamMenu->addAction(qs("Lớp &vẽ"));
  Ccthngskhc1 = ParamMenu->addAction(qs("&Các thông số khác"));
  D1 = menuBar()->addAction(qs("&Xuất ra DXF"));

  // The layer dialog and its picker both work on this window's Colours.
  Form2 = new LayerDialog(Colours, this);
  // Not a second picker: this is the same object the layer dialog created and owns.
  Form3 = Form2->Picker;
  ts_kt = new DimensionDialog(this);
  ts_tile = new ScaleDialog(this);

  connect(csliu1, &QAction::triggered, this, [this] { csliu1Click(); });
  connect(k1, &QAction::triggered, this, [this] { k1Click(); });
  connect(Lpv1, &QAction::triggered, this, [this] { Lpv1Click(); });
  connect(Ccthngskhc1, &QAction::triggered, this, [this] { Ccthngskhc1Click(); });
  connect(D1, &QAction::triggered, this, [this] { D1Click(); });

  // FormCreate
  ParamMenu->menuAction()->setEnabled(false);
  D1->setEnabled(false);
}

void ConverterWindow::csliu1Click() {
  QFileDialog dialog(this);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Cancelling leaves the base name and the menus as they were.
  if (zul::showModal(dialog) != QDialog::Accepted) return;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return;
  // Only the first selected file counts, and only its base name is kept; the file is not read
  // here.
  baseName_ = zul::baseName(zul::u8(files.first()));
  ParamMenu->menuAction()->setEnabled(true);
}

void ConverterWindow::k1Click() { close(); }

void ConverterWindow::Lpv1Click() { zul::showModal(*Form2); }

void ConverterWindow::Ccthngskhc1Click() {
  zul::showModal(*ts_tile);
  // Enabled once the dialog has been shown, whichever way it was closed.
  D1->setEnabled(true);
}

void ConverterWindow::D1Click() {
  // Does nothing when the window was built without an export callback, which is the default.
  if (exportRoad_) exportRoad_();
}

void ConverterWindow::Kchthc1Click() { zul::showModal(*ts_kt); }

} // namespace zuldxf
