/*
 * Fills a DetailFormModel from the result data: a label map keyed by object name, a table of
 * section panels by kind, and the viewer's shown-number forms. FillSectionPanel and
 * FillElementFields write under the same names the form's widgets carry, so the bound form and the
 * printed sheet read the same strings.
 */
#include "post/detail/detail_model.h"

#include <cmath>

#include "platform/shown_numbers.h"
#include "platform/tcvn3.h"

namespace zulpost {

// The picture is made here, so image() never dereferences null; its address stays fixed while the
// model lives.
DetailFormModel::DetailFormModel() : image_(std::make_unique<zul::DisplayList>()) {}

const std::string &DetailFormModel::label(const std::string &name) const {
  // A static empty string keeps the returned reference valid for a name that was never filled.
  static const std::string none;
  const auto found = labels_.find(name);
  return found == labels_.end() ? none : found->second;
}

const SectionPanelKind *SectionPanelOf(int kind) {
  static const SectionPanelKind panels[kSectionPanelCount] = {
      {"pnCN", {"lbW", "lbH"}, 2},
      {"pnTR", {"lbD"}, 1},
      {"pnTE", {"lbTeA", "lbTeB", "lbTeC", "lbTeD"}, 4},
      {"pnHOP", {"lbHopA", "lbHopB", "lbHopC", "lbHopD"}, 4},
      {"pnI", {"lbiA", "lbiB", "lbiC", "lbiD", "lbiE", "lbiF"}, 6},
      {"pnTHI", {"lbTEN_I"}, 1},
      {"pnTHC", {"lbTEN_C"}, 1},
      {"pnTHL", {"lbTEN_L"}, 1},
      {"pnLKD", {"lbTH_LKD"}, 1},
      {"pn2C", {"lbTH2C"}, 1},
      {"pn2LD", {"lbTH2LD"}, 1},
      {"pn2LKD", {"lb2LKD"}, 1},
      {"pnTDBK", {"lbTD"}, 1},
  };
  // Outside 1..13 there is no panel; FillSectionPanel then returns without touching the model.
  if (kind < 1 || kind > kSectionPanelCount) return nullptr;
  return &panels[kind - 1];
}

std::string SectionNumberText(double value) { return zul::shownNumbers().number(value, 11, 3); }

std::string GeneralSectionText(double value) { return zul::shownNumbers().general(value, 15); }

std::string GeneralSectionLabel(const Kieu_TD &section) {
  return "A= " + GeneralSectionText(section.Dim[1]) + " - I= " + GeneralSectionText(section.Dim[2]);
}

void FillSectionPanel(DetailFormModel &form, const Kieu_TD &section) {
  const SectionPanelKind *panel = SectionPanelOf(section.Kind);
  if (!panel) return;
  form.Panel = panel->Panel;
  form.SectionKind = section.Kind;
  // Kinds up to SectionI write Dim[1] to Dim[LabelCount] in the order of Labels; for pnCN, lbW
  // gets Dim[1] and lbH gets Dim[2].
  if (section.Kind <= SectionI) {
    for (int d = 0; d < panel->LabelCount; ++d)
      form.setLabel(panel->Labels[d], SectionNumberText(section.Dim[d + 1]));
  } else if (section.Kind == SectionTDBK) {
    form.setLabel(panel->Labels[0], GeneralSectionLabel(section));
  } else {
    // The remaining kinds in the table show the profile name, decoded from TCVN3.
    form.setLabel(panel->Labels[0], zul::tcvn3ToUtf8(section.Name));
  }
}

// The straight distance between the two ends; (0, 0) to (3, 4) gives 5.
double ElementLength(const KieuThanh &e) { return std::sqrt((e.X2 - e.X1) * (e.X2 - e.X1) + (e.Y2 - e.Y1) * (e.Y2 - e.Y1)); }

void FillElementFields(DetailFormModel &form, const KieuThanh &e, double length,
                       const std::string &unitsText) {
  // Node numbers go both to the sketch (lbTenNut) and to the coordinate rows (lbn), so the two
  // agree.
  form.setLabel("lbL", SectionNumberText(length));
  form.setLabel("lbTenThanh", std::to_string(e.Number));
  form.setLabel("lbTenNut1", std::to_string(e.Node1));
  form.setLabel("lbTenNut2", std::to_string(e.Node2));
  form.setLabel("lbn1", std::to_string(e.Node1));
  form.setLabel("lbn2", std::to_string(e.Node2));
  form.setLabel("lbX1", SectionNumberText(e.X1));
  form.setLabel("lbY1", SectionNumberText(e.Y1));
  form.setLabel("lbX2", SectionNumberText(e.X2));
  form.setLabel("lbY2", SectionNumberText(e.Y2));
  // The decoded units are kept for the printed units line and also shown in lbDV.
  form.Units = zul::tcvn3ToUtf8(unitsText);
  form.setLabel("lbDV", form.Units);
}

} // namespace zulpost
