/*
 * Shows one element's design results in the TfrmQueryKT detail form and prints them as a sheet.
 * FillDesignDetail fills a DetailFormModel with the element's data and then six value labels GT1
 * to GT6 chosen by the record's kind. ShowDesignDetail binds that model to a modal dialog. The
 * dialog's print button draws the same labels at fixed sheet coordinates in the same three-column
 * layout: GT1 and GT2 on the left, GT3 and GT4 in the centre, GT5 and GT6 on the right.
 */
#include "post/detail/design_detail.h"

#include <QFrame>
#include <QPushButton>

#include <memory>

#include "platform/qt_layer.h"
#include "platform/shown_numbers.h"
#include "platform/tcvn3.h"
#include "post/detail/element_sheet.h"

using zul::qs;

namespace zulpost {

namespace {

// Areas use a fixed width of 8 with three decimals, for example 12.5 shows as "  12.500". Stresses
// use the general shown form.
std::string areaText(double value) { return zul::shownNumbers().format("%8.3f", {value}); }
std::string stressText(double value) { return zul::shownNumbers().general(value); }

void setValues(DetailFormModel &form, const std::string &title, const char *heading,
               const std::string (&values)[6]) {
  static const char *const names[6] = {"GT1", "GT2", "GT3", "GT4", "GT5", "GT6"};
  form.Title = title;
  form.setLabel("lbGT", heading);
  for (int k = 0; k < 6; ++k) form.setLabel(names[k], values[k]);
}

} // namespace

void FillDesignDetail(DetailFormModel &form, const ResultModel &m, int index) {
  form.Caption.clear();
  form.Title = kDesignFormTitle;
  form.BaseName = m.BaseName;
  const KieuThanh &e = m.ElementTable[index];
  FillSectionPanel(form, e.Section);
  form.setLabel("lbL", SectionNumberText(ElementLength(e)));
  form.setLabel("lbTenThanh", std::to_string(e.Number));
  form.setLabel("lbTenNut1", std::to_string(e.Node1));
  form.setLabel("lbTenNut2", std::to_string(e.Node2));
  form.Units = zul::tcvn3ToUtf8(m.UnitsText);
  form.setLabel("lbDV", form.Units);

  // An index beyond the design-check table leaves only the element part filled in.
  if (index > m.DesignCheckTable.size()) return;
  const DesignCheckRecord &r = m.DesignCheckTable[index];
  if (!r.Filled) return; // no line of the file reached the slot: nothing to show
  const std::string number = std::to_string(e.Number);
  switch (r.Kind) {
  case 0:
    // Column: ColumnArea 1 and 3 (node 1) fill the left column, the centre stays blank, and
    // ColumnArea 2 and 4 (node 2) fill the right column, matching the sides used on the view.
    setValues(form, kDesignTitlePrefix + number, kColumnSteelHeading,
              {areaText(r.ColumnArea[1]), areaText(r.ColumnArea[3]), "", "",
               areaText(r.ColumnArea[2]), areaText(r.ColumnArea[4])});
    break;
  case 1:
    // Beam: BeamArea 1 sits top left, BeamArea 2 bottom centre (GT4), and BeamArea 3 top right
    // (GT5).
    setValues(form, kDesignTitlePrefix + number, kBeamSteelHeading,
              {areaText(r.BeamArea[1]), "", "", areaText(r.BeamArea[2]), areaText(r.BeamArea[3]), ""});
    break;
  case 2: {
    // Both flags must add up to 2 or more for the passed text. The sum is taken in long long so it
    // cannot overflow.
    const long long passes = static_cast<long long>(r.CheckPass1) + r.CheckPass2;
    setValues(form, kCheckTitlePrefix + number, kCheckHeading,
              {stressText(r.CheckValue1), stressText(r.CheckValue2),
               passes >= 2 ? kCheckPassedText : kCheckFailedText, "", stressText(r.CheckValue3),
               stressText(r.CheckValue4)});
    break;
  }
  default: break;
  }
}

void ShowDesignDetail(const ResultModel &m, int index) {
  // An index that is not an element index shows nothing.
  if (!IsElementIndex(m, index)) return;
  DetailFormModel form;
  FillDesignDetail(form, m, index);
  // The dialog is deleted when this function returns, after the modal loop ends.
  const auto dialog = std::make_unique<TfrmQueryKT>();
  dialog->bind(form);
  zul::showModal(*dialog); // "&In" prints while the form is open; whatever it returns, it goes
}

void DrawDesignDetailSheet(zul::Canvas &c, const DetailFormModel &form) {
  DrawSheetElement(c, form);
  DrawSheetTitleBlock(c, form.Title, kSectionSheetTitleX);
  // The bar between the two rows of values.
  c.brush = {zul::colours::Black, zul::BrushStyle::Solid};
  // Sheet coordinates: the bar runs from y 1300 to 2500, the span of the three value positions
  // below.
  c.rectangle(1200, 1300, 1205, 2500);
  // The brush is set back to white so that shapes drawn after this bar are not filled black.
  c.brush = {zul::colours::White, zul::BrushStyle::Solid};
  auto write = [&c, &form](zul::HAlign h, int x, int y, const char *name) {
    const std::string &text = form.label(name);
    // Empty labels are skipped, so the blank positions of columns and beams print nothing.
    if (text.empty()) return;
    c.textAlign = {h, zul::VAlign::Baseline};
    c.textOut(x, y, text);
  };
  // The heading and the left column, the centre column, the right column.
  write(zul::HAlign::Left, 960, 2500, "lbGT");
  write(zul::HAlign::Left, 1160, 2500, "GT1");
  write(zul::HAlign::Left, 1260, 2500, "GT2");
  write(zul::HAlign::Centre, 1160, 1900, "GT3");
  write(zul::HAlign::Centre, 1260, 1900, "GT4");
  write(zul::HAlign::Right, 1160, 1300, "GT5");
  write(zul::HAlign::Right, 1260, 1300, "GT6");
}

zul::PrintStatus DesignDetailSheet(const DetailFormModel &form) {
  return PrintSheet(form.BaseName, [&form](zul::Canvas &c) { DrawDesignDetailSheet(c, form); });
}

} // namespace zulpost

TfrmQueryKT::TfrmQueryKT(QWidget *parent) : DetailForm(zulpost::kDesignFormTitle, 512, 354, parent) {
  using zulpost::ElementSketchPlaces;
  addUnitsLine(12, 78, 9);
  addElementSketch(ElementSketchPlaces{QRect(15, 31, 320, 68), QRect(15, 64, 320, 4), QPoint(19, 41),
                                       QPoint(274, 41), QPoint(144, 71), QRect(6, 113, 336, 30),
                                       QPoint(141, 115)});
  addSectionPanels(356, 0);
  addLabel("lbGT", 12, 161, 330, 14, "");
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  addLabel("GT1", 16, 200, 109, 14, "", left);
  addLabel("GT2", 16, 222, 109, 14, "", left);
  addLabel("GT3", 133, 200, 97, 14, "", Qt::AlignCenter);
  addLabel("GT4", 133, 222, 97, 14, "", Qt::AlignCenter);
  addLabel("GT5", 335 - 109, 200, 109, 14, "", right); // right edge at x 335
  addLabel("GT6", 335 - 109, 222, 109, 14, "", right);
  auto *shape = new QFrame(this);
  shape->setObjectName(QStringLiteral("Shape1"));
  shape->setFrameShape(QFrame::Box);
  shape->setGeometry(15, 216, 320, 4);
  // Places btnOK and btnIN.
  addButtons(QRect(159, 318, 81, 27), QRect(271, 318, 81, 27));
  // No control takes the focus: the keys reach the form.
  btnOK->setFocusPolicy(Qt::NoFocus);
  btnIN->setFocusPolicy(Qt::NoFocus);
  // A window the user may size, unlike the other detail forms.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  resize(512, 354);
}

void TfrmQueryKT::BitBtn2Click() {
  // Without a bound model there is nothing to print.
  if (!model()) return;
  // Only a printed sheet closes the form, with kDetailClosed; any other status leaves it open.
  if (zulpost::DesignDetailSheet(*model()) == zul::PrintStatus::Printed) done(zulpost::kDetailClosed);
}
