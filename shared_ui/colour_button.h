#pragma once
// A drop-down colour picker: a 4 × 5 palette, 8 × 2 custom colours (white at
// first, filled by "&Other") and "&Other" for any colour. Colours are
// $00BBGGRR values, as the program stores them. A picker may also offer an
// automatic colour (a button above the palette that picks a fixed colour).
#include <QString>
#include <QToolButton>

#include <array>
#include <cstdint>

class QMenu;

class ColourButton : public QToolButton {
  Q_OBJECT
public:
  // The palette, row by row.
  static const std::array<std::uint32_t, 20> kPalette;

  explicit ColourButton(QWidget *parent = nullptr);

  std::uint32_t colour() const { return colour_; }
  void setColour(std::uint32_t colour);
  std::array<std::uint32_t, 16> customColours() const { return custom_; }

  static QColor toQColor(std::uint32_t bgr);
  static std::uint32_t fromQColor(const QColor &c);

  // "&Other": the free colour choice, shown through the modal port.
  void chooseOther();

  // A button `caption` above the palette that picks `colour`.
  void setAutomaticColour(std::uint32_t colour, const QString &caption);
  // The caption of the free-choice button ("&Other" unless set).
  void setOtherCaption(const QString &caption);

signals:
  void colourChanged(std::uint32_t colour);

private:
  void rebuildMenu();
  QMenu *menu_ = nullptr;
  std::uint32_t colour_ = 0;
  std::array<std::uint32_t, 16> custom_{};
  int nextCustom_ = 0;
  QString otherCaption_ = QStringLiteral("&Other");
  QString automaticCaption_; // empty: no automatic colour
  std::uint32_t automatic_ = 0;
};
