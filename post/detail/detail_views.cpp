/*
 * Opens one element's detail from a click in the result view. DetailClick chooses the detail by
 * the model's view mode. The frame view gets the plain section form. The three force views first
 * load the chosen case's station forces into the model's station buffer and write the largest
 * magnitude into a fresh form model. The envelope view reads the viewer settings for its factor.
 * The force details share showForceDetail, driven by a per-component table of drawing functions
 * and printed texts: it fills the form model, draws the member on the form's image, shows the
 * modal form and prints one page only when the form closes asking for it.
 */
#include "post/detail/detail_views.h"

#include <cmath>
#include <functional>
#include <memory>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "platform/shown_numbers.h"
#include "post/detail/design_detail.h"
#include "post/detail/element_forms.h"
#include "post/detail/element_diagrams.h"
#include "post/detail/element_sheet.h"
#include "post/detail/envelope_detail.h"
#include "post/diagrams/force_diagrams.h"
#include "post/open_result_set.h"
#include "post/result_files.h"
#include "post/result_view.h"

namespace zulpost {

using zul::Canvas;

namespace {

// Steps shared by every detail: the panel, the fields and the captions.
void fillForm(DetailFormModel &form, const ResultModel &m, int index, const std::string &caption,
              const std::string &title) {
  // The index goes straight into ElementTable, so every caller checks it with IsElementIndex
  // before calling.
  const KieuThanh &e = m.ElementTable[index];
  FillSectionPanel(form, e.Section);
  form.Caption = caption;
  form.Title = title;
  form.BaseName = m.BaseName;
}

// The drawing area cleared to white with the element's red axis.
void clearImage(Canvas &c) {
  c.brush = {zul::colours::White, zul::BrushStyle::Solid};
  c.pen.colour = zul::colours::White;
  c.rectangle(0, 0, 320, 130);
  // The red line at y 75 is the axis the screen diagrams use (nodes at (0, 75) and (315, 75)), so
  // they draw over it.
  c.pen = {zul::rgbColour(255, 0, 0), 3, zul::PenStyle::Solid, zul::PenMode::Copy};
  c.line(0, 75, 320, 75);
}

using ScreenDrawing = void (*)(Canvas &, const ResultModel &, const std::vector<double> &, int,
                               int, DetailFormModel &);
using PaperDrawing = void (*)(Canvas &, const ResultModel &, const std::vector<double> &, int,
                              int);

// What differs between the three force details.
struct ForceDetail {
  ScreenDrawing Screen;
  PaperDrawing Paper;
  // The largest text is printed at (LargestX, 1000) followed by the largest-value label's text;
  // the caption goes at (CaptionX, 1000), both in printer units.
  const char *LargestText;
  int LargestX;
  const char *CaptionText;
  int CaptionX;
  // Only the axial entry sets EndLabels, which adds the two node lines at y 950.
  bool EndLabels;
};

const ForceDetail &forceDetailOf(int component) {
  static const ForceDetail details[3] = {
      {DrawElementAxialForce, PrintElementAxialForce, "Giá trị lực dọc lớn nhất: ", 1550,
       "Giá trị lực dọc:", 1000, true},
      {DrawElementShearForce, PrintElementShearForce, "Giá trị lực cắt lớn nhất: ", 1550,
       "Giá trị lực cắt tại:", 1000, false},
      {DrawElementMoment, PrintElementMoment, "Giá trị Mô men lớn nhất: ", 1600,
       "Giá trị Mô men tại:", 1050, false},
  };
  // The component indexes the table unchecked; the wrappers pass 0, 1 and 2, and DetailClick
  // derives it from a force view mode.
  return details[component];
}

// Any component other than 0 or 1 gets the moment form.
std::unique_ptr<DetailForm> forceForm(int component) {
  switch (component) {
  case 0: return std::make_unique<TfrmQuerynl>();
  case 1: return std::make_unique<TfrmQuerylc>();
  default: return std::make_unique<TfrmQuerymm>();
  }
}

// Shows the bound form; true when it closed asking for the page.
bool showForm(DetailForm &form, DetailFormModel &model) {
  form.bind(model);
  // Any modal result other than kDetailPrint skips the page.
  return zul::showModal(form) == kDetailPrint;
}

// The force and envelope page: the sheet of the force pages, `afterUnits`
// between the units line and the title strip, `drawing` after the title block.
void printForcePage(const DetailFormModel &form, const std::function<void(Canvas &)> &afterUnits,
                    const std::function<void(Canvas &)> &drawing) {
  PrintSheet(form.BaseName, [&](Canvas &c) {
    DrawElementSheet(c, form, SheetPage::Force, afterUnits);
    // The width is set back to 1 after the sheet so the member drawing starts from it whatever the
    // sheet left.
    c.pen.width = 1;
    drawing(c);
  });
}

void showForceDetail(int which, const ResultModel &m, int index, const std::vector<double> &values,
                     int component, DetailFormModel &form) {
  if (!IsElementIndex(m, index)) return;
  const ForceDetail &detail = forceDetailOf(which);
  const KieuThanh &e = m.ElementTable[index];
  // Here the caption is the element text and the title the fixed force title, the reverse of
  // ShowElementDetail.
  fillForm(form, m, index, kElementCaptionPrefix + std::to_string(e.Number), kForceFormTitle);
  clearImage(form.image());
  // The screen drawing also writes the station labels into the form model, so it must run before
  // the form is bound and shown.
  detail.Screen(form.image(), m, values, component, index, form);
  FillElementFields(form, e, ElementLength(e), m.UnitsText);
  const std::unique_ptr<DetailForm> dialog = forceForm(which);
  if (!showForm(*dialog, form)) return;
  // The label is read after the form closed; it holds what the caller wrote with setLabel before
  // this call.
  const std::string largest = form.label(LargestValueLabel(which));
  printForcePage(
      form,
      [&](Canvas &c) {
        c.textOut(detail.LargestX, 1000, detail.LargestText + largest);
        c.textOut(detail.CaptionX, 1000, detail.CaptionText);
        if (detail.EndLabels) {
          c.textOut(1050, 950, "  N" + std::to_string(e.Node1) + " = ");
          c.textOut(1100, 950, "  N" + std::to_string(e.Node2) + " = ");
        }
      },
      [&](Canvas &c) { detail.Paper(c, m, values, which, index); });
}

} // namespace

const char *LargestValueLabel(int component) {
  static const char *const names[3] = {"lbNMAX", "lbQMAX", "lbMMAX"};
  // Out-of-range components are clamped: -1 gives lbNMAX, 5 gives lbMMAX.
  return names[component < 0 ? 0 : component > 2 ? 2 : component];
}

std::string LargestValueText(double value) {
  // Only the magnitude is shown, so -1234.5 and 1234.5 give the same text.
  return zul::shownNumbers().number(std::fabs(value), 11, 3);
}

void ShowElementDetail(const ResultModel &m, int index) {
  if (!IsElementIndex(m, index)) return;
  DetailFormModel form;
  const KieuThanh &e = m.ElementTable[index];
  fillForm(form, m, index, kSectionFormCaption, kElementCaptionPrefix + std::to_string(e.Number));
  FillElementFields(form, e, ElementLength(e), m.UnitsText);
  TfrmQuery dialog;
  dialog.bind(form);
  // The modal result is not read; this form has no print path here.
  zul::showModal(dialog);
}

void ShowAxialForceDetail(const ResultModel &m, int index, const std::vector<double> &values,
                          int component, DetailFormModel &form) {
  showForceDetail(0, m, index, values, component, form);
}

void ShowShearForceDetail(const ResultModel &m, int index, const std::vector<double> &values,
                          int component, DetailFormModel &form) {
  showForceDetail(1, m, index, values, component, form);
}

void ShowMomentDetail(const ResultModel &m, int index, const std::vector<double> &values,
                      int component, DetailFormModel &form) {
  showForceDetail(2, m, index, values, component, form);
}

void ShowEnvelopeDetail(const ResultModel &m, const ViewerSettings &settings, int index,
                        int component, double envelopeScale) {
  // A component outside 0..2 opens nothing, as does a bad index.
  if (!IsElementIndex(m, index) || component < 0 || component > 2) return;
  std::optional<std::string> factorNote;
  // FactorOrOne yields 1 and sets factorNote when the BDBao setting is not a number.
  const double bdbao = FactorOrOne(settings.EnvelopeDetailFactor, "BDBao", factorNote);
  // Example: BDBao 2, envelope scale 3, DrawScale 10 give base 60, so the form is drawn with
  // factor 1 and the paper with factor 6.
  const double base = bdbao * envelopeScale * m.DrawScale;
  DetailFormModel form;
  const KieuThanh &e = m.ElementTable[index];
  fillForm(form, m, index, kElementCaptionPrefix + std::to_string(e.Number), kForceFormTitle);
  clearImage(form.image());
  DrawEnvelopeDetail(form.image(), m, index, component, base / 60, form);
  FillElementFields(form, e, ElementLength(e), m.UnitsText);
  // The note is shown once, before the form opens.
  if (factorNote) zul::showMessage(*factorNote);
  TfrmQuerybao dialog;
  if (!showForm(dialog, form)) return;
  // The envelope page has no texts between the units line and the title strip.
  printForcePage(form, {}, [&](Canvas &c) {
    PrintEnvelopeDetail(c, m, index, component, base / 10, settings.DiagramLineWidth);
  });
}

void DetailClick(ResultView &view, int x, int y) {
  ResultModel &m = view.model();
  switch (m.ViewMode) {
  case ViewFrame:
    ShowElementDetail(m, view.ElementAt(x, y));
    return;
  case ViewAxialForce:
  case ViewShearForce:
  case ViewMoment: {
    static const ChooserId choosers[3] = {ChooserAxial, ChooserShear, ChooserMoment};
    // This relies on the three force modes being consecutive: ViewShearForce gives 1.
    const int component = m.ViewMode - ViewAxialForce;
    const std::string file =
        StationForceFileName(m.BaseName, ChosenCase(view.chooser(choosers[component]).Index));
    std::vector<double> values;
    std::string message;
    // The file is read before the hit test, so a click that hits nothing still reads it.
    switch (LoadStationForces(file, m.ElementCount, values, message)) {
    case StationFileRead::Read: break;
    case StationFileRead::Missing: zul::showMessage(kNoStationFileText, kContinueButton); return;
    case StationFileRead::Failed: zul::showError(message); break; // the detail of what it kept
    }
    // The buffer is replaced on Failed too, with whatever values the read kept.
    m.StationBuffer = std::move(values);
    // The largest value is taken over every element and station of the case, not only the element
    // clicked.
    const double largest = LargestStationValue(m.StationBuffer, m.ElementCount, component);
    const int index = view.ElementAt(x, y);
    // An index of 0 means no element was hit; nothing opens.
    if (index == 0) return;
    DetailFormModel form;
    // The label must be written before showForceDetail, which reads it back for the printed page.
    form.setLabel(LargestValueLabel(component), LargestValueText(largest));
    showForceDetail(component, m, index, m.StationBuffer, component, form);
    return;
  }
  case ViewEnvelope: {
    const int component = view.chooser(ChooserEnvelope).Index;
    if (component < 0 || component > 2) return;
    // The settings are loaded from their file on each click.
    ShowEnvelopeDetail(m, LoadViewerSettings(view.settingsPath()), view.ElementAt(x, y), component,
                       m.EnvelopeScale[static_cast<size_t>(component)]);
    return;
  }
  case ViewDesignChecks:
    ShowDesignDetail(m, view.ElementAt(x, y));
    return;
  default: return; // the load view, the steel areas and the displaced shape have no detail
  }
}

} // namespace zulpost
