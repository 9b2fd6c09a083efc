#pragma once
// What every element detail form shows, without its widgets.
//
// The detail forms (TfrmQuery, TfrmQuerynl, TfrmQuerylc, TfrmQuerymm,
// TfrmQuerybao, and the design detail TfrmQueryKT) share one set of parts:
// the units line, the element sketch with its node and element numbers and
// its length, the node coordinates, and one section panel per section kind.
// A DetailFormModel holds what the fills and drawings write into those parts:
// the texts of the labels by their object names, the section panel brought to
// the front, the form's own caption and the text of its caption-text control
// (the title shown in the window's title bar), and the picture of its drawing
// area. The fills below and the one-element drawings write into a model;
// the Qt form is bound to it before it is shown (detail_form.h), and the
// printed sheets read the same texts back (element_sheet.h), so the page
// shows what the form showed.
//
// Texts are UTF-8. Numbers are written in the viewer's shown-number forms
// (platform/shown_numbers.h) with the user's separators:
//   SectionNumberText  dimensions of kinds 1-5, coordinates, length:
//                      thousands separators, 3 decimals, 11 significant digits
//   GeneralSectionText area and moment of inertia of a general section:
//                      shortest form, 15 significant digits
#include <map>
#include <memory>
#include <string>

#include "platform/display_list.h"
#include "post/result_model.h"

namespace zulpost {

class DetailFormModel {
public:
  DetailFormModel();
  DetailFormModel(const DetailFormModel &) = delete;
  DetailFormModel &operator=(const DetailFormModel &) = delete;

  // The form's own caption (a property; tests read it).
  std::string Caption;
  // The caption-text control's text: the window title the user sees.
  std::string Title;
  // The object name of the section panel brought to the front; "" none.
  std::string Panel;
  // The section kind of the element shown (Kieu_TD.Kind), for the printed sketch.
  int SectionKind = SectionNone;
  // The project's units (UTF-8) for the printed units line, and the base
  // name the print job offers.
  std::string Units;
  std::string BaseName;

  // A label filled by the program; the texts of labels never filled are the
  // form's design texts.
  void setLabel(const std::string &name, std::string text) { labels_[name] = std::move(text); }
  // The text written into a label; "" when none was.
  const std::string &label(const std::string &name) const;
  bool filled(const std::string &name) const { return labels_.count(name) != 0; }
  // Every filled label, sorted by name.
  const std::map<std::string, std::string> &labels() const { return labels_; }

  // The canvas of the form's drawing area (its `Image`); the force and
  // envelope forms draw on it before they are shown.
  zul::DisplayList &image() { return *image_; }
  const zul::DisplayList &image() const { return *image_; }

private:
  std::map<std::string, std::string> labels_;
  std::unique_ptr<zul::DisplayList> image_;
};

// The section panels by kind: the panel's object name and the labels that
// FillSectionPanel writes, in the order of the section's dimensions (the
// rolled and general sections have one label). Kinds outside 1..13 have none.
struct SectionPanelKind {
  const char *Panel;
  const char *Labels[6];
  int LabelCount;
};
const SectionPanelKind *SectionPanelOf(int kind);
constexpr int kSectionPanelCount = 13;

std::string SectionNumberText(double value);
std::string GeneralSectionText(double value);

// The general section's text: "A= " + area + " - I= " + moment of inertia.
std::string GeneralSectionLabel(const Kieu_TD &section);

// Brings the panel of the section's kind to the front and writes its labels:
// the dimensions of kinds 1-5, the profile name of kinds 6-12 (decoded from
// TCVN3), "A= ... - I= ..." of kind 13. Another kind changes nothing. The
// model keeps the kind for the printed sketch.
void FillSectionPanel(DetailFormModel &form, const Kieu_TD &section);

// The element's length from its end coordinates.
double ElementLength(const KieuThanh &element);

// Writes lbL (the length), lbTenThanh (the element's number), lbTenNut1 and
// lbTenNut2, lbn1 and lbn2 (its node numbers), lbX1, lbY1, lbX2, lbY2 (its end
// coordinates) and lbDV (the units, TCVN3 bytes as the project gives them).
void FillElementFields(DetailFormModel &form, const KieuThanh &element, double length,
                       const std::string &unitsText);

} // namespace zulpost
