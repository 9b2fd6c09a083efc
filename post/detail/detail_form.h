#pragma once
// The parts every element detail form of the viewer is built of (the
// section, force, envelope and design details): the base DetailForm and the
// pictures drawn on the suite's canvas.
//
// DetailForm: a fixed-size modal dialog in the font "CD" of 11 pixels whose
// keystrokes reach the form first; Enter closes it as "&Thoát" does. Its
// parts are placed at the pixel positions of the form's design, each under
// its object name:
//   addLabel / addRotatedLabel  a label (a label turned 90 degrees reads
//                               upwards, in "Arial" 12 px, 40 x 40)
//   addUnitsLine                Label5 "Đơn vị tính: " and lbDV
//   addElementSketch            S1 (aqua background), S2 (the element as a
//                               bar), lbTenNut1, lbTenNut2, lbTenThanh,
//                               Image14 (a blue dimension line) and lbL on it
//   addCoordinates              Label3 "X", Label4 "Y", Label1, Label2
//                               "Tọa độ nút  ", lbn1, lbn2, lbX1 ... lbY2
//   addSectionPanels            the 13 panels pnCN ... pnTDBK stacked at one
//                               place, each with its section picture (aqua
//                               shape, black outline, blue dimension lines)
//                               and its labels
//   addDrawingArea              Panel1 (white, single border) with Image,
//                               the picture of the model's drawing area
//   addButtons                  btnOK "&Thoát" and btnIN "&In"
// The pictures are drawn on the suite's canvas (CanvasPicture replays a
// display list).
//
// bind(model) shows a DetailFormModel: every label the model names gets its
// text, the model's panel comes to the front (none: the panels stay as
// designed), Image shows the model's picture, the window title is the
// model's Title (the caption-text control's text) and Caption its caption.
//
// Results: btnOKClick closes with 1; BitBtn2Click ("&In") closes with 6 so
// that the caller prints (a form that prints its own page overrides it). The
// title bar's close box and Escape give 0: closed, nothing printed.
#include <QDialog>
#include <QLabel>
#include <QWidget>

#include "platform/display_list.h"
#include "post/detail/detail_model.h"

class QPushButton;
class QStackedWidget;

namespace zulpost {

// The form's modal results.
constexpr int kDetailClosed = 1;
constexpr int kDetailPrint = 6;

// A picture drawn on the suite's canvas: the display list it shows (its own,
// or one it is given) replayed on every paint.
class CanvasPicture : public QWidget {
  Q_OBJECT
public:
  explicit CanvasPicture(QWidget *parent = nullptr);
  // Its own picture, to draw on.
  zul::DisplayList &own() { return own_; }
  // Shows `picture` (which stays the caller's) in place of its own.
  void show(const zul::DisplayList *picture);
  const zul::DisplayList &picture() const { return shown_ ? *shown_ : own_; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  zul::DisplayList own_;
  const zul::DisplayList *shown_ = nullptr;
};

// A label whose text reads upwards, centred in its box.
class RotatedLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

protected:
  void paintEvent(QPaintEvent *event) override;
};

// The sketch of a section kind in its panel's picture.
void DrawSectionPicture(zul::Canvas &canvas, int kind);

struct ElementSketchPlaces {
  QRect S1, S2;
  QPoint TenNut1, TenNut2, TenThanh; // lbTenNut1 / lbTenNut2 (60 x 21), lbTenThanh (70 x 23)
  QRect Image14;
  QPoint L; // lbL, 62 x 14
  int NodeWidth = 60;
};

struct CoordinatePlaces {
  int HeadY = 284;      // "X", "Y"
  int Row1 = 302, Row2 = 327;
  int HeadX = 151, HeadY2X = 206; // x of "X" and "Y"
  int RowHeadX = 17, NodeX = 86, XX = 132, YX = 187;
};

class DetailForm : public QDialog {
  Q_OBJECT
public:
  DetailForm(const char *designCaption, int clientWidth, int clientHeight,
             QWidget *parent = nullptr);

  // The parts.
  QLabel *addLabel(const char *name, int x, int y, int width, int height, const QString &text,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
  QLabel *addRotatedLabel(const char *name, int x, int y, const QString &text, QWidget *parent);
  void addUnitsLine(int labelX, int valueX, int y);
  void addElementSketch(const ElementSketchPlaces &places);
  void addCoordinates(const CoordinatePlaces &places);
  void addSectionPanels(int x, int y);
  void addDrawingArea(int x, int y, int width, int height);
  void addButtons(QRect ok, QRect print);

  // Shows the model (kept by reference while the form lives).
  void bind(DetailFormModel &model);
  DetailFormModel *model() const { return model_; }

  // The form's own caption; the window title is the caption-text control's.
  const QString &caption() const { return Caption; }
  // The label of that name (also those inside the panels); nullptr: none.
  QLabel *label(const QString &name) const;
  // The panel brought to the front; "" when none was.
  QString shownPanel() const;
  // The drawing area's picture (nullptr on forms without one).
  CanvasPicture *Image = nullptr;

  void btnOKClick();
  virtual void BitBtn2Click();

  QPushButton *btnOK = nullptr;
  QPushButton *btnIN = nullptr;

protected:
  void keyPressEvent(QKeyEvent *event) override;
  // A font of the design in pixels.
  static QFont pixelFont(const char *name, int pixels, bool bold = false);
  QLabel *blueRowLabel(QLabel *label); // "MS Sans Serif" 12 px blue

private:
  QString Caption;
  DetailFormModel *model_ = nullptr;
  QStackedWidget *Panels = nullptr;
  QString shownPanel_;
};

} // namespace zulpost

