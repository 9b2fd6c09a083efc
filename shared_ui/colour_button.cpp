/*
 * Implements the drop-down colour picker. Colours are held as $00BBGGRR integers and are turned
 * into QColor only for drawing and for the colour dialog. The popup menu holds a single widget
 * panel. That panel is rebuilt whenever the automatic colour, the free-choice caption or the
 * custom colours change, because each cell button captures its colour by value when it is built.
 * Picking any cell closes the menu, sets the colour and emits colourChanged. The free choice also
 * stores its colour in a ring of 16 custom slots.
 */
#include "shared_ui/colour_button.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/qt_layer.h"

const std::array<std::uint32_t, 20> ColourButton::kPalette = {
    0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0xBFD7BF, //
    0x000000, 0x00007F, 0x007F00, 0x7F0000, 0xEFBF9F, //
    0xBFBFBF, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xEFF7FF, //
    0x7F7F7F, 0x007F7F, 0x7F7F00, 0x7F007F, 0x9F9F9F};

QColor ColourButton::toQColor(std::uint32_t bgr) {
  // Red is the low byte: 0x123456 gives red 0x56, green 0x34 and blue 0x12. fromQColor packs the
  // channels back in the same order.
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

std::uint32_t ColourButton::fromQColor(const QColor &c) {
  return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
         (static_cast<std::uint32_t>(c.blue()) << 16);
}

namespace {

QIcon swatch(std::uint32_t bgr, QSize size) {
  QPixmap pm(size);
  pm.fill(ColourButton::toQColor(bgr));
  QPainter p(&pm);
  p.setPen(Qt::gray);
  // The grey frame is drawn at width-1 and height-1 so that its right and bottom edges stay inside
  // the pixmap.
  p.drawRect(0, 0, size.width() - 1, size.height() - 1);
  return QIcon(pm);
}

} // namespace

ColourButton::ColourButton(QWidget *parent) : QToolButton(parent) {
  custom_.fill(0xFFFFFF);
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setIconSize(QSize(40, 14));
  menu_ = new QMenu(this);
  setMenu(menu_);
  rebuildMenu();
  setColour(0);
}

void ColourButton::setColour(std::uint32_t colour) {
  // Bits above 24 are dropped, so 0xFF123456 is kept as 0x123456.
  colour_ = colour & 0xFFFFFF;
  setIcon(swatch(colour_, iconSize()));
}

void ColourButton::setOtherCaption(const QString &caption) {
  otherCaption_ = caption;
  rebuildMenu();
}

void ColourButton::rebuildMenu() {
  // Clearing removes the previous panel's action before the new one is added, so the menu holds
  // only one panel action.
  menu_->clear();
  auto *panel = new QWidget(menu_);
  auto *grid = new QGridLayout(panel);
  grid->setSpacing(2);
  int firstRow = 0;
  if (!automaticCaption_.isEmpty()) {
    auto *automatic = new QPushButton(swatch(automatic_, QSize(16, 16)), automaticCaption_, panel);
    automatic->setObjectName(QStringLiteral("automatic"));
    connect(automatic, &QPushButton::clicked, this, [this] {
      menu_->close();
      setColour(automatic_);
      emit colourChanged(colour_);
    });
    // When present, the automatic button spans the five columns of row 0 and pushes the palette,
    // the custom grid and the free-choice button down one row.
    grid->addWidget(automatic, 0, 0, 1, 5);
    firstRow = 1;
  }
  auto cell = [this, panel](std::uint32_t c) {
    auto *b = new QToolButton(panel);
    b->setAutoRaise(true);
    b->setIcon(swatch(c, QSize(16, 16)));
    connect(b, &QToolButton::clicked, this, [this, c] {
      menu_->close();
      setColour(c);
      emit colourChanged(colour_);
    });
    return b;
  };
  // Palette entry i goes to row firstRow + i / 5, column i % 5. For example, entry 7 lands in the
  // second palette row, third column.
  for (int i = 0; i < 20; ++i) grid->addWidget(cell(kPalette[i]), firstRow + i / 5, i % 5);
  auto *customGrid = new QGridLayout;
  customGrid->setSpacing(2);
  // Custom slot i goes to row i / 8, column i % 8, so slots 0 to 7 form the first row and slots 8
  // to 15 the second.
  for (int i = 0; i < 16; ++i) customGrid->addWidget(cell(custom_[i]), i / 8, i % 8);
  grid->addLayout(customGrid, firstRow + 4, 0, 1, 5);
  auto *other = new QPushButton(otherCaption_, panel);
  other->setObjectName(QStringLiteral("other"));
  connect(other, &QPushButton::clicked, this, [this] {
    menu_->close();
    chooseOther();
  });
  grid->addWidget(other, firstRow + 5, 0, 1, 5);
  auto *action = new QWidgetAction(menu_);
  action->setDefaultWidget(panel);
  menu_->addAction(action);
}

void ColourButton::chooseOther() {
  QColorDialog dialog(toQColor(colour_), window());
  // A cancelled dialog leaves the colour, the custom slots and the menu unchanged, and nothing is
  // emitted.
  if (zul::showModal(dialog) != QDialog::Accepted) return;
  const std::uint32_t c = fromQColor(dialog.currentColor());
  custom_[static_cast<size_t>(nextCustom_)] = c;
  // Slots are filled in turn and wrap around: after slot 15, the next choice overwrites slot 0.
  nextCustom_ = (nextCustom_ + 1) % 16;
  rebuildMenu();
  setColour(c);
  emit colourChanged(colour_);
}

void ColourButton::setAutomaticColour(std::uint32_t colour, const QString &caption) {
  automatic_ = colour & 0xFFFFFF;
  // An empty caption removes the automatic button when the menu is rebuilt.
  automaticCaption_ = caption;
  rebuildMenu();
}

