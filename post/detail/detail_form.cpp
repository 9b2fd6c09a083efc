/*
 * Builds the Qt widgets of the element detail forms and the pictures inside them. Small drawers
 * put blue dimension lines and aqua, black-outlined shapes on the suite's canvas,
 * DrawSectionPicture uses them to sketch each section kind, and CanvasPicture replays a display
 * list on every paint. DetailForm's add methods place labels, the element sketch, coordinates, a
 * stack of section panels, the drawing area and two buttons at fixed pixel positions under their
 * object names. bind then copies a DetailFormModel into those widgets by name, so the add calls
 * must come before bind for their labels to get text.
 */
#include "post/detail/detail_form.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

#include "platform/canvas_qt.h"
#include "platform/qt_layer.h"
#include "post/listing_windows.h"

using zul::qs;

namespace zulpost {

namespace {

constexpr zul::Colour kAqua = 0xFFFF00;
constexpr zul::Colour kDimensionBlue = 0xFF0000;
const QColor kBlueText(0, 0, 255);
const QColor kRedText(255, 0, 0);

// Both text roles are set, so the colour shows whether the widget's style paints its text with
// WindowText or with ButtonText.
void setTextColour(QWidget *w, const QColor &colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::ButtonText, colour);
  w->setPalette(p);
}

// Blue dimension lines with end ticks, in a picture's pixels.
void dimensionX(zul::Canvas &c, int x1, int x2, int y) {
  // Horizontal line from x1 to x2 at y, a vertical tick from y-4 to y+5 at each end, and a slash
  // through each end; dimensionX(c, 22, 62, 88) draws the line at y 88 with ticks from 84 to 93.
  c.pen = {kDimensionBlue, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  c.line(x1, y, x2, y);
  c.line(x1, y - 4, x1, y + 5);
  c.line(x2, y - 4, x2, y + 5);
  c.line(x1 - 3, y + 3, x1 + 4, y - 4);
  c.line(x2 - 3, y + 3, x2 + 4, y - 4);
}

// The vertical counterpart: a line from y1 to y2 at x, with horizontal ticks from x-4 to x+5 and
// the same slashes.
void dimensionY(zul::Canvas &c, int x, int y1, int y2) {
  c.pen = {kDimensionBlue, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  c.line(x, y1, x, y2);
  c.line(x - 4, y1, x + 5, y1);
  c.line(x - 4, y2, x + 5, y2);
  c.line(x - 3, y1 + 3, x + 4, y1 - 4);
  c.line(x - 3, y2 + 3, x + 4, y2 - 4);
}

// The section's shape: aqua inside a black outline.
void shape(zul::Canvas &c, const std::vector<zul::Point> &outline) {
  // The pen and brush stay set after the polygon, so later drawing on the same canvas starts from
  // a black pen and an aqua brush.
  c.pen = {zul::colours::Black, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  c.brush = {kAqua, zul::BrushStyle::Solid};
  c.polygon(outline);
}

void box(zul::Canvas &c, int x1, int y1, int x2, int y2) {
  shape(c, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

// A glyph of the buttons: a door with an arrow (closing), a sheet (printing).
QIcon buttonGlyph(bool print) {
  // A 16 x 16 transparent pixmap: the print glyph is a white sheet over a grey tray with a green
  // dot, and the other glyph is a brown door with a red arrow pointing right.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  if (print) {
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 9, 9);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(1, 7, 13, 6);
    p.setPen(Qt::green);
    p.drawPoint(12, 9);
  } else {
    p.setPen(Qt::black);
    p.setBrush(QColor(128, 64, 0));
    p.drawRect(2, 1, 8, 13);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(8, 8, 14, 8);
    p.drawLine(11, 5, 14, 8);
    p.drawLine(11, 11, 14, 8);
  }
  return QIcon(pixmap);
}

} // namespace

// ------------------------------------------------------------ pictures

CanvasPicture::CanvasPicture(QWidget *parent) : QWidget(parent) {}

// Only the pointer is kept, so the caller's list must outlive the widget while it is shown;
// passing nullptr goes back to the own picture, because picture() falls back to own_.
void CanvasPicture::show(const zul::DisplayList *picture) {
  shown_ = picture;
  update();
}

void CanvasPicture::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // Keeps the replayed drawing inside the widget's box.
  painter.setClipRect(rect());
  zul::QtCanvas canvas(painter);
  zul::replay(picture().ops(), canvas);
}

void RotatedLabel::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  // Moves the origin to the centre and turns it -90 degrees so the text reads upwards; the
  // rectangle swaps width and height, so a 40 x 40 label centres its text in (-20, -20, 40, 40).
  p.translate(width() / 2.0, height() / 2.0);
  p.rotate(-90);
  p.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, text());
}

// Kinds 1-5 get their shape with dimension lines, the rolled and paired kinds only their outlines,
// and any other kind (the default case) draws nothing.
void DrawSectionPicture(zul::Canvas &c, int kind) {
  switch (kind) {
  case SectionCN:
    box(c, 22, 10, 62, 80);
    dimensionX(c, 22, 62, 88);
    dimensionY(c, 72, 10, 80);
    break;
  case SectionTR:
    // The circle is drawn with ellipse rather than shape, so its pen and brush are set here.
    c.pen = {zul::colours::Black, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
    c.brush = {kAqua, zul::BrushStyle::Solid};
    c.ellipse(14, 8, 78, 72);
    dimensionX(c, 14, 78, 77);
    break;
  case SectionTE:
    shape(c, {{16, 30}, {76, 30}, {76, 45}, {54, 45}, {54, 100}, {38, 100}, {38, 45}, {16, 45}});
    dimensionX(c, 16, 76, 25);
    dimensionX(c, 38, 54, 104);
    dimensionY(c, 84, 30, 45);
    dimensionY(c, 108, 30, 100);
    break;
  case SectionHOP:
    box(c, 16, 10, 66, 78);
    // box has left the black pen; the white brush draws the hollow inside the outer 16..66 by
    // 10..78 outline.
    c.brush = {zul::colours::White, zul::BrushStyle::Solid};
    c.rectangle(26, 20, 57, 69);
    dimensionX(c, 16, 66, 82);
    dimensionX(c, 26, 56, 35);
    dimensionY(c, 74, 10, 20);
    dimensionY(c, 94, 10, 78);
    break;
  case SectionI:
    shape(c, {{20, 24}, {76, 24}, {76, 34}, {52, 34}, {52, 90}, {76, 90}, {76, 100}, {20, 100},
              {20, 90}, {44, 90}, {44, 34}, {20, 34}});
    dimensionX(c, 20, 76, 21);
    dimensionX(c, 20, 76, 102);
    dimensionX(c, 44, 52, 62);
    dimensionY(c, 84, 24, 34);
    dimensionY(c, 84, 90, 100);
    dimensionY(c, 104, 24, 100);
    break;
  case SectionRolledI:
    shape(c, {{5, 5}, {84, 5}, {84, 15}, {49, 15}, {49, 62}, {84, 62}, {84, 72}, {5, 72},
              {5, 62}, {40, 62}, {40, 15}, {5, 15}});
    break;
  case SectionRolledC:
    shape(c, {{5, 5}, {68, 5}, {68, 14}, {16, 14}, {16, 60}, {68, 60}, {68, 69}, {5, 69}});
    break;
  case SectionLDC:
    shape(c, {{5, 5}, {17, 5}, {17, 60}, {72, 60}, {72, 72}, {5, 72}});
    break;
  case SectionLKD:
    shape(c, {{5, 5}, {17, 5}, {17, 65}, {60, 65}, {60, 77}, {5, 77}});
    break;
  case Section2C:
    shape(c, {{5, 5}, {48, 5}, {48, 78}, {5, 78}, {5, 69}, {37, 69}, {37, 14}, {5, 14}});
    shape(c, {{57, 5}, {100, 5}, {100, 14}, {68, 14}, {68, 69}, {100, 69}, {100, 78}, {57, 78}});
    break;
  case Section2LDC:
    shape(c, {{60, 5}, {72, 5}, {72, 82}, {10, 82}, {10, 70}, {60, 70}});
    shape(c, {{77, 5}, {89, 5}, {89, 70}, {139, 70}, {139, 82}, {77, 82}});
    break;
  case Section2LKD:
    shape(c, {{42, 5}, {52, 5}, {52, 83}, {8, 83}, {8, 73}, {42, 73}});
    shape(c, {{57, 5}, {67, 5}, {67, 73}, {102, 73}, {102, 83}, {57, 83}});
    break;
  default: break;
  }
}

// ------------------------------------------------------------ the form

DetailForm::DetailForm(const char *designCaption, int clientWidth, int clientHeight,
                       QWidget *parent)
    : QDialog(parent), Caption(qs(designCaption)) {
  // The design caption is the title until bind replaces both Caption and the title.
  setWindowTitle(Caption);
  setFont(pixelFont("CD", 11));
  setFixedSize(clientWidth, clientHeight);
  // Removes the context-help button from the title bar.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QFont DetailForm::pixelFont(const char *name, int pixels, bool bold) {
  // setPixelSize replaces the 10-point size, so text keeps the design's pixel height whatever the
  // screen's resolution.
  QFont f = zul::fontByName(name, 10, bold);
  f.setPixelSize(pixels);
  return f;
}

QLabel *DetailForm::addLabel(const char *name, int x, int y, int width, int height,
                             const QString &text, Qt::Alignment align) {
  // Parented to the form, so label() can find it by object name and Qt frees it with the form.
  auto *l = new QLabel(text, this);
  l->setObjectName(QString::fromLatin1(name));
  l->setAlignment(align);
  l->setGeometry(x, y, width, height);
  return l;
}

QLabel *DetailForm::addRotatedLabel(const char *name, int x, int y, const QString &text,
                                    QWidget *parent) {
  // The parent is passed in so that rotated labels can sit inside a section panel; label() still
  // finds them, because findChild searches every descendant.
  auto *l = new RotatedLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFont(pixelFont("Arial", 12));
  l->setGeometry(x, y, 40, 40);
  return l;
}

QLabel *DetailForm::blueRowLabel(QLabel *l) {
  l->setFont(pixelFont("MS Sans Serif", 12));
  setTextColour(l, kBlueText);
  return l;
}

void DetailForm::addUnitsLine(int labelX, int valueX, int y) {
  // Label5 spans from labelX to valueX, so lbDV starts where the caption ends; lbDV shows
  // "LabelDV" until FillElementFields writes the units.
  addLabel("Label5", labelX, y, valueX - labelX, 14, qs("Đơn vị tính: "));
  addLabel("lbDV", valueX, y, 200, 14, QStringLiteral("LabelDV"));
}

void DetailForm::addElementSketch(const ElementSketchPlaces &at) {
  auto picture = [this](const char *name, QRect r) {
    auto *p = new CanvasPicture(this);
    p->setObjectName(QString::fromLatin1(name));
    p->setGeometry(r);
    return p;
  };
  CanvasPicture *s1 = picture("S1", at.S1);
  s1->own().pen = {zul::colours::Black, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  s1->own().brush = {kAqua, zul::BrushStyle::Solid};
  s1->own().rectangle(0, 0, at.S1.width(), at.S1.height());
  CanvasPicture *s2 = picture("S2", at.S2);
  s2->own().pen = {zul::colours::Black, 1, zul::PenStyle::Solid, zul::PenMode::Copy};
  s2->own().brush = {zul::colours::Black, zul::BrushStyle::Solid};
  s2->own().rectangle(0, 0, at.S2.width(), at.S2.height());
  // The dimension line under the bar, its ticks below the bar's ends.
  CanvasPicture *dim = picture("Image14", at.Image14);
  // The bar's left edge in Image14's own coordinates, so the ticks fall under the bar's ends: with
  // S2 at x 100 and 200 wide and Image14 at x 90, left is 10 and the line runs from 10 to 209 at y
  // 13.
  const int left = at.S2.left() - at.Image14.left();
  dimensionX(dim->own(), left, left + at.S2.width() - 1, 13);

  const QFont nodeFont = pixelFont("MS Sans Serif", 17, true);
  // Node 1 is left-aligned and node 2 right-aligned, so the two numbers stand at the bar's two
  // ends.
  QLabel *n1 = addLabel("lbTenNut1", at.TenNut1.x(), at.TenNut1.y(), at.NodeWidth, 21, "1",
                        Qt::AlignLeft | Qt::AlignVCenter);
  QLabel *n2 = addLabel("lbTenNut2", at.TenNut2.x(), at.TenNut2.y(), at.NodeWidth, 21, "2",
                        Qt::AlignRight | Qt::AlignVCenter);
  for (QLabel *l : {n1, n2}) {
    l->setFont(nodeFont);
    setTextColour(l, kRedText);
  }
  QLabel *t = addLabel("lbTenThanh", at.TenThanh.x(), at.TenThanh.y(), 70, 23, "1",
                       Qt::AlignCenter);
  t->setFont(nodeFont);
  setTextColour(t, kBlueText);
  QLabel *length = addLabel("lbL", at.L.x(), at.L.y(), 62, 14, "0.0", Qt::AlignCenter);
  // The length stands on the dimension line and hides it under its text.
  length->setAutoFillBackground(true);
}

void DetailForm::addCoordinates(const CoordinatePlaces &at) {
  addLabel("Label3", at.HeadX, at.HeadY, 20, 14, "X");
  addLabel("Label4", at.HeadY2X, at.HeadY, 20, 14, "Y");
  addLabel("Label1", at.RowHeadX, at.Row1, 68, 14, qs("Tọa độ nút  "));
  addLabel("Label2", at.RowHeadX, at.Row2, 68, 14, qs("Tọa độ nút  "));
  const QFont nodeFont = pixelFont("MS Sans Serif", 12, true);
  for (auto [name, y] : {std::pair{"lbn1", at.Row1}, std::pair{"lbn2", at.Row2}}) {
    QLabel *l = addLabel(name, at.NodeX, y, 34, 14, "1");
    l->setFont(nodeFont);
    setTextColour(l, kBlueText);
  }
  // These keep the design text "0.0" until FillElementFields writes the coordinates.
  addLabel("lbX1", at.XX, at.Row1, 45, 14, "0.0", Qt::AlignCenter);
  addLabel("lbY1", at.YX, at.Row1, 45, 14, "0.0", Qt::AlignCenter);
  addLabel("lbX2", at.XX, at.Row2, 45, 14, "0.0", Qt::AlignCenter);
  addLabel("lbY2", at.YX, at.Row2, 45, 14, "0.0", Qt::AlignCenter);
}

void DetailForm::addSectionPanels(int x, int y) {
  struct Picture {
    int x, y, w, h;
  };
  // Where each panel's picture lies in it.
  static const Picture pictures[kSectionPanelCount] = {
      {-10, 19, 108, 118}, {-2, 19, 86, 102}, {-4, -2, 136, 128}, {10, 16, 120, 106},
      {2, 3, 132, 125},    {15, 25, 89, 77},  {30, 25, 73, 74},   {22, 24, 86, 77},
      {28, 27, 86, 82},    {20, 19, 105, 83}, {-3, 18, 149, 87},  {12, 19, 110, 88},
      {0, 0, 0, 0}};
  // The 13 panels share one 156 x 156 place and only the current one shows; bind brings one to the
  // front by its object name.
  Panels = new QStackedWidget(this);
  Panels->setObjectName(QStringLiteral("SectionPanels"));
  Panels->setGeometry(x, y, 156, 156);
  // Kinds run from 1 to kSectionPanelCount and index the table at kind - 1. The panels are named
  // from SectionPanelOf so that the model's Panel matches them. The first panel added (kind 1)
  // stays current until bind picks another.
  for (int kind = 1; kind <= kSectionPanelCount; ++kind) {
    const SectionPanelKind *panelKind = SectionPanelOf(kind);
    // Created without a parent; addWidget gives it to Panels, which makes it a direct child that
    // bind's search can find.
    auto *panel = new QWidget;
    panel->setObjectName(QString::fromLatin1(panelKind->Panel));
    const Picture &at = pictures[kind - 1];
    // A zero width (the table's last row, kind 13) means no picture; that panel shows only its
    // word and its label.
    if (at.w > 0) {
      auto *picture = new CanvasPicture(panel);
      picture->setGeometry(at.x, at.y, at.w, at.h);
      DrawSectionPicture(picture->own(), kind);
    }
    // A centred label 14 pixels high, 50 wide unless told otherwise, with "0.0" until
    // FillSectionPanel writes it.
    auto plain = [&](const char *name, int lx, int ly, int width = 50, const char *text = "0.0") {
      auto *l = new QLabel(QString::fromLatin1(text), panel);
      l->setObjectName(QString::fromLatin1(name));
      l->setAlignment(Qt::AlignCenter);
      l->setGeometry(lx, ly, width, 14);
      return l;
    };
    // Upward-reading dimension labels that show "0.000" until they are filled.
    auto turned = [&](const char *name, int lx, int ly) {
      addRotatedLabel(name, lx, ly, QStringLiteral("0.000"), panel);
    };
    switch (kind) {
    case SectionCN: plain("lbW", 9, 113); turned("lbH", 55, 46); break;
    case SectionTR: plain("lbD", 19, 100); break;
    case SectionTE:
      plain("lbTeA", 17, 6);
      plain("lbTeB", 18, 104);
      turned("lbTeC", 71, 21);
      turned("lbTeD", 96, 38);
      break;
    case SectionHOP:
      plain("lbHopA", 26, 100);
      plain("lbHopB", 27, 53);
      turned("lbHopC", 78, 16);
      turned("lbHopD", 95, 43);
      break;
    case SectionI:
      plain("lbiA", 27, 49);
      plain("lbiC", 25, 9);
      plain("lbiD", 22, 106);
      turned("lbiB", 99, 43);
      turned("lbiE", 78, 19);
      turned("lbiF", 78, 62);
      break;
    case SectionLKD: plain("lbTH_LKD", 9, 116, 130); break;
    case SectionTDBK: {
      auto *word = new QLabel(QStringLiteral("TDBK"), panel);
      word->setObjectName(QStringLiteral("lbTDBK"));
      word->setFont(pixelFont("CD Sans Serif", 20, true));
      setTextColour(word, kBlueText);
      word->move(41, 52);
      word->adjustSize();
      plain("lbTD", 9, 112, 130);
      break;
    }
    // Kinds with one label get it 130 wide at (9, 112), named from SectionPanelOf as
    // FillSectionPanel writes it.
    default: plain(panelKind->Labels[0], 9, 112, 130); break;
    }
    Panels->addWidget(panel);
  }
}

void DetailForm::addDrawingArea(int x, int y, int width, int height) {
  // A white box with a 1-pixel border; Image is inset 2 pixels on each side, so a 300 x 200 area
  // holds a 296 x 196 picture at (2, 2).
  auto *frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("Panel1"));
  frame->setGeometry(x, y, width, height);
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(1);
  frame->setAutoFillBackground(true);
  QPalette p = frame->palette();
  p.setColor(QPalette::Window, Qt::white);
  frame->setPalette(p);
  Image = new CanvasPicture(frame);
  Image->setObjectName(QStringLiteral("Image"));
  Image->setGeometry(2, 2, width - 4, height - 4);
}

void DetailForm::addButtons(QRect ok, QRect print) {
  auto button = [this](const char *name, const char *caption, QRect r, bool glyph) {
    QPushButton *b = FlatButton(this, name, caption);
    b->setIcon(buttonGlyph(glyph));
    b->setFont(pixelFont("CD", 11));
    b->setGeometry(r);
    return b;
  };
  btnOK = button("btnOK", "&Thoát", ok, false);
  btnIN = button("btnIN", "&In", print, true);
  // Clicks go through the methods, so a form that overrides BitBtn2Click (such as TfrmQueryKT)
  // gets its own handling of "&In".
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnIN, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
}

void DetailForm::bind(DetailFormModel &model) {
  // Kept as a pointer; the model must outlive the form.
  model_ = &model;
  // Only filled labels are written and names with no widget are skipped, so widgets that were
  // never filled keep their design text.
  for (const auto &[name, text] : model.labels())
    if (QLabel *l = label(qs(name))) l->setText(qs(text));
  // Cleared on every bind, so shownPanel() gives "" when the model names no panel, or one that is
  // not a direct child of Panels.
  shownPanel_.clear();
  if (Panels && !model.Panel.empty()) {
    if (auto *panel = Panels->findChild<QWidget *>(qs(model.Panel), Qt::FindDirectChildrenOnly)) {
      Panels->setCurrentWidget(panel);
      shownPanel_ = panel->objectName();
    }
  }
  // The model's picture is shown by pointer; its address stays fixed because the model holds it
  // through a unique_ptr and cannot be copied.
  if (Image) Image->show(&model.image());
  Caption = qs(model.Caption);
  setWindowTitle(qs(model.Title));
}

QLabel *DetailForm::label(const QString &name) const { return findChild<QLabel *>(name); }

QString DetailForm::shownPanel() const { return shownPanel_; }

// Closing gives kDetailClosed (1); "&In" gives kDetailPrint (6), so the caller knows to print.
void DetailForm::btnOKClick() { done(kDetailClosed); }

void DetailForm::BitBtn2Click() { done(kDetailPrint); }

void DetailForm::keyPressEvent(QKeyEvent *event) {
  // Return and keypad Enter both close as "&Thoát" does, ahead of QDialog's default-button
  // handling; any other key, Escape included, goes to QDialog.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    btnOKClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

} // namespace zulpost

