/*
 * Builds the element detail dialogs in code on DetailForm. Each constructor places the units line,
 * element sketch, coordinates, section panels and the two buttons at fixed pixel positions. The
 * three force forms share TfrmQueryForce and differ only in the component index and a
 * ForceFormPlaces of positions. Value labels carry fixed object names; the envelope form's labels
 * are named with EnvelopeLabelName, the same names DrawEnvelopeDetail passes to form.setLabel.
 * TfrmQuery alone overrides BitBtn2Click to print its own sheet.
 */
#include "post/detail/element_forms.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "platform/qt_layer.h"
#include "post/detail/detail_views.h"
#include "post/detail/element_diagrams.h"
#include "post/detail/element_sheet.h"
#include "post/detail/envelope_detail.h"

using zul::qs;

using zulpost::CoordinatePlaces;
using zulpost::ElementSketchPlaces;

// ------------------------------------------------------------ TfrmQuery

TfrmQuery::TfrmQuery(QWidget *parent) : DetailForm("frmQuery", 512, 354, parent) {
  addUnitsLine(12, 78, 9);
  addElementSketch({QRect(15, 31, 320, 68), QRect(15, 64, 320, 4), QPoint(19, 41),
                    QPoint(274, 41), QPoint(138, 71), QRect(6, 113, 336, 30), QPoint(140, 115)});
  // Only the head row and the two value rows are moved; every other field keeps CoordinatePlaces'
  // defaults.
  CoordinatePlaces places;
  places.HeadY = 162;
  places.Row1 = 179;
  places.Row2 = 205;
  addCoordinates(places);
  addSectionPanels(366, 0);
  addButtons(QRect(159, 318, 81, 27), QRect(271, 318, 81, 27));
}

void TfrmQuery::BitBtn2Click() {
  // Without a model there is nothing to print, so the click is ignored and the form stays open.
  if (!model()) return;
  // Any status other than Printed (a failed or cancelled job) leaves the dialog open for another
  // try.
  if (zulpost::ElementDetailSheet(*model()) == zul::PrintStatus::Printed)
    done(zulpost::kDetailClosed);
}

// ------------------------------------------------------------ force forms

TfrmQueryForce::TfrmQueryForce(int component, const ForceFormPlaces &at, QWidget *parent)
    : DetailForm("Chi tiết nội lực cấu kiện", at.ClientWidth, at.ClientHeight, parent) {
  // Indexed by component (0 N, 1 Q, 2 M), as is largestTexts, so component must be 0, 1 or 2.
  static const char *const headings[3] = {"Giá trị lực dọc:", "Giá trị lực cắt:",
                                          "Giá trị Mô men:"};
  static const char *const largestTexts[3] = {"Giá trị lực dọc lớn nhất :",
                                              "Giá trị lực cắt lớn nhất :",
                                              "Giá trị Mô men lớn nhất :"};
  addUnitsLine(12, 78, 9);
  addElementSketch(at.Sketch);
  // Default coordinate places, unlike TfrmQuery, which moves its rows.
  addCoordinates(CoordinatePlaces{});
  // The panel 345 x 140, its Image 4 smaller each way.
  addDrawingArea(at.DrawingX, 135, zulpost::kForceImageWidth + 4, zulpost::kForceImageHeight + 4);
  addSectionPanels(at.PanelX, 0);
  addLabel("Label6", at.Heading.x(), at.Heading.y(), 140, 14, qs(headings[component]));
  QLabel *caption = addLabel("Label16", 250, at.LargestY, 130, 19, qs(largestTexts[component]));
  // The caption box is 130 wide, so a long text wraps rather than being cut.
  caption->setWordWrap(true);
  // Starts empty and right-aligned; its name comes from LargestValueLabel for this component.
  addLabel(zulpost::LargestValueLabel(component), 396, at.LargestY, 76, 14, "",
           Qt::AlignRight | Qt::AlignVCenter);
  // The axial form shows only the two end values, at fixed y 192 and 209 (L08 for station 0, L88
  // for station 8), so ValuesY does not place its rows.
  if (component == 0) {
    addLabel("lbNJ", 365, 192, 40, 14, "N =");
    addLabel("L08", 408, 192, 67, 14, "", Qt::AlignRight | Qt::AlignVCenter);
    addLabel("lbNK", 365, 209, 40, 14, "N =");
    addLabel("L88", 408, 209, 67, 14, "", Qt::AlignRight | Qt::AlignVCenter);
  } else {
    static const char *const captions[9] = {"0 L:",   "1/8 L:", "2/8 L:", "3/8 L:", "4/8 L:",
                                            "5/8 L:", "6/8 L:", "7/8 L:", "1 L:"};
    static const char *const values[9] = {"L08", "L18", "L28", "L38", "L48",
                                          "L58", "L68", "L78", "L88"};
    for (int k = 0; k < 9; ++k) {
      // Rows 15 apart: for TfrmQuerymm, ValuesY 177 gives y 177 for 0 L through 297 for 1 L.
      const int y = at.ValuesY + 15 * k;
      QLabel *c = addLabel(("Label" + std::to_string(7 + k)).c_str(), 365, y, 38, 14,
                           QString::fromLatin1(captions[k]), Qt::AlignRight | Qt::AlignVCenter);
      QLabel *v = addLabel(values[k], 405, y, 67, 14, "", Qt::AlignRight | Qt::AlignVCenter);
      // The two ends and midspan (0 L, 4/8 L, 1 L) are highlighted, caption and value alike.
      if (k == 0 || k == 4 || k == 8) {
        blueRowLabel(c);
        blueRowLabel(v);
      }
    }
  }
  addButtons(at.Ok, at.Print);
}

// Moment form (component 2). The braces fill ForceFormPlaces in field order: client size 513 x
// 395, sketch, PanelX 365, DrawingX 15, heading (370, 155), ValuesY 177, LargestY 325, OK and
// print buttons.
TfrmQuerymm::TfrmQuerymm(QWidget *parent)
    : TfrmQueryForce(2,
                     {513, 395,
                      ElementSketchPlaces{QRect(15, 31, 322, 70), QRect(15, 64, 322, 4),
                                          QPoint(19, 41), QPoint(270, 41), QPoint(138, 71),
                                          QRect(6, 106, 336, 30), QPoint(144, 112)},
                      365, 15, QPoint(370, 155), 177, 325, QRect(160, 361, 81, 27),
                      QRect(272, 361, 81, 27)},
                     parent) {}

// Shear form (component 1), with its own sizes and positions.
TfrmQuerylc::TfrmQuerylc(QWidget *parent)
    : TfrmQueryForce(1,
                     {515, 395,
                      ElementSketchPlaces{QRect(15, 31, 322, 70), QRect(15, 64, 322, 4),
                                          QPoint(19, 41), QPoint(274, 41), QPoint(141, 71),
                                          QRect(6, 106, 336, 30), QPoint(143, 110)},
                      363, 14, QPoint(370, 157), 180, 328, QRect(160, 361, 81, 27),
                      QRect(272, 361, 81, 27)},
                     parent) {}

// Axial form (component 0); its ValuesY is given but its value rows sit at the fixed places above.
TfrmQuerynl::TfrmQuerynl(QWidget *parent)
    : TfrmQueryForce(0,
                     {521, 387,
                      ElementSketchPlaces{QRect(15, 31, 320, 70), QRect(15, 64, 320, 4),
                                          QPoint(19, 41), QPoint(270, 41), QPoint(141, 71),
                                          QRect(6, 104, 336, 30), QPoint(144, 111)},
                      365, 15, QPoint(370, 166), 177, 312, QRect(164, 355, 80, 27),
                      QRect(279, 355, 77, 27)},
                     parent) {}

// ------------------------------------------------------------ TfrmQuerybao

TfrmQuerybao::TfrmQuerybao(QWidget *parent)
    : DetailForm("Chi tiết nội lực cấu kiện", 597, 467, parent) {
  addUnitsLine(12, 78, 9);
  ElementSketchPlaces sketch{QRect(10, 31, 321, 68), QRect(10, 64, 321, 4), QPoint(14, 41),
                             QPoint(269, 41),        QPoint(131, 71),      QRect(1, 106, 336, 30),
                             QPoint(136, 111)};
  // The envelope form narrows the node field to 59; the other sketch places come from the list
  // above.
  sketch.NodeWidth = 59;
  addElementSketch(sketch);
  addDrawingArea(10, 135, 344, 140);
  CoordinatePlaces places;
  places.HeadY = 157;
  places.HeadX = 502;
  places.HeadY2X = 557;
  places.Row1 = 174;
  places.Row2 = 200;
  places.RowHeadX = 368;
  places.NodeX = 437;
  places.XX = 484;
  places.YX = 538;
  addCoordinates(places);
  addSectionPanels(366, 0);
  addButtons(QRect(383, 232, 81, 26), QRect(495, 232, 81, 26));

  // A sunken box frame sent to the back of the stacking order, so it sits behind every sibling
  // label whether added before or after it.
  auto bevel = [this](const char *name, QRect r) {
    auto *b = new QFrame(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFrameShape(QFrame::Box);
    b->setFrameShadow(QFrame::Sunken);
    b->setGeometry(r);
    b->lower();
  };
  // Bevel1 frames the two head rows (y 278 to 318), Bevel2 the nine station rows below.
  bevel("Bevel1", QRect(10, 278, 578, 40));
  bevel("Bevel2", QRect(10, 318, 578, 143));
  addLabel("Label27", 151, 282, 110, 14, qs("Giá trị lực dọc"));
  addLabel("Label48", 286, 282, 110, 14, qs("Giá trị lực cắt"));
  addLabel("Label69", 424, 282, 110, 14, qs("Giá trị mô men"));
  addLabel("Label6", 61, 299, 40, 14, qs("Vị trí"));
  // Two column heads per component, smallest then largest.
  const struct {
    const char *name;
    int x;
    const char *text;
  } heads[6] = {{"Label17", 124, "Nhỏ nhất"}, {"Label16", 196, "Lớn nhất"},
                {"Label37", 268, "Nhỏ nhất"}, {"Label38", 335, "Lớn nhất"},
                {"Label58", 406, "Nhỏ nhất"}, {"Label59", 473, "Lớn nhất"}};
  for (const auto &h : heads) addLabel(h.name, h.x, 299, 60, 14, qs(h.text));
  // Rows 15 apart except the last, which is 16 below 426.
  static const int rows[9] = {321, 336, 351, 366, 381, 396, 411, 426, 442};
  static const char *const stations[9] = {"0 L",   "1/8 L", "2/8 L", "3/8 L", "4/8 L",
                                          "5/8 L", "6/8 L", "7/8 L", "1 L"};
  // Columns left to right: N smallest, N largest, Q smallest, Q largest, M smallest, M largest.
  static const int columnX[6] = {104, 179, 249, 318, 387, 456};
  static const int columnWidth[6] = {67, 67, 67, 66, 66, 66};
  for (int m = 0; m < 9; ++m) {
    const bool blue = m == 0 || m == 4 || m == 8;
    // Station captions are Label7 to Label15, the station text with ":" appended.
    QLabel *c = addLabel(("Label" + std::to_string(7 + m)).c_str(), 56, rows[m], 38, 14,
                         QString::fromLatin1(stations[m]) + ":", Qt::AlignRight | Qt::AlignVCenter);
    if (blue) blueRowLabel(c);
    for (int column = 0; column < 6; ++column) {
      // column / 2 picks the component and odd columns the largest value: column 3 at station 4
      // gives "LC48L".
      const std::string name = zulpost::EnvelopeLabelName(column / 2, m, column % 2 == 1);
      QLabel *v = addLabel(name.c_str(), columnX[column], rows[m], columnWidth[column], 14,
                           QString::fromLatin1(stations[m]), Qt::AlignRight | Qt::AlignVCenter);
      if (blue) blueRowLabel(v);
    }
  }
}
