/*
 * Builds one snapshot of the viewer's settings from three key tables. Each entry pairs a section
 * and key with a pointer to the ViewerSettings field it fills and that field's default.
 * ReadViewerSettings walks the switches, the integers and the texts, then reads the recent list;
 * LoadViewerSettings opens the file at a path and hands it to ReadViewerSettings. Factors stay
 * texts in the snapshot and become reals only when used: FactorValue parses them, and FactorOrOne
 * falls back to 1 and leaves a status text that names the key.
 */
#include "post/settings.h"

#include <string>

#include "platform/numbers.h"
#include "platform/recent_files.h"

namespace zulpost {

using VS = ViewerSettings;

// ReadViewerSettings looks up the Key column only; the Alias column is not read here.
const std::array<BoolSetting, 6> kBoolSettings = {{
    {kSectionDisplay, "Hien ten nut", "", &VS::ShowNodeNumbers, true},
    {kSectionDisplay, "Hien ten thanh", "", &VS::ShowElementNumbers, true},
    {kSectionDisplay, "Hien thep dam", "", &VS::ShowBeamSteel, true},
    {kSectionDisplay, "Hien thep cot", "", &VS::ShowColumnSteel, true},
    {kSectionDisplay, "GTBD", "", &VS::ShowDiagramValues, true},
    {kSectionDisplay, "Truc dia phuong", "", &VS::ShowLocalAxes, false},
}};

// DialogDefault differs from Default only for the two steel colours, which the dialog shows as
// white while the views draw them magenta and yellow.
const std::array<IntSetting, 12> kIntSettings = {{
    {kSectionColours, "MauPhantu", "MauPhanTu", &VS::ElementColour, kRed, kRed},
    {kSectionColours, "MauNut", "", &VS::NodeColour, kYellow, kYellow},
    {kSectionColours, "MauTenPhantu", "MauTenPhanTu", &VS::ElementNumberColour, kBlue, kBlue},
    {kSectionColours, "MauTenNut", "", &VS::NodeNumberColour, kWhite, kWhite},
    {kSectionColours, "MauLD", "", &VS::AxialDiagramColour, kWhite, kWhite},
    {kSectionColours, "MauLC", "", &VS::ShearDiagramColour, kWhite, kWhite},
    {kSectionColours, "MauMM", "", &VS::MomentDiagramColour, kWhite, kWhite},
    {kSectionColours, "MauBDBAO", "MauBDBao", &VS::EnvelopeColour, kWhite, kWhite},
    {kSectionColours, "MauThepCot", "", &VS::ColumnSteelColour, kMagenta, kWhite},
    {kSectionColours, "MauThepDam", "", &VS::BeamSteelColour, kYellow, kWhite},
    {kSectionFactors, "Netkhung", "", &VS::FrameLineWidth, 4, 4},
    {kSectionFactors, "Netbieudo", "", &VS::DiagramLineWidth, 2, 2},
}};

// Every factor defaults to the text "1", so an untouched file scales by one.
const std::array<TextSetting, 12> kTextSettings = {{
    {kSectionFactors, "LucDoc", "", &VS::AxialDetailFactor, "1"},
    {kSectionFactors, "LucCat", "", &VS::ShearDetailFactor, "1"},
    {kSectionFactors, "Momen", "", &VS::MomentDetailFactor, "1"},
    {kSectionFactors, "BDBao", "", &VS::EnvelopeDetailFactor, "1"},
    {kSectionFactors, "TaiTrong", "Taitrong", &VS::LoadFactor, "1"},
    {kSectionFactors, "TaiTrongTT", "TaitrongTT", &VS::PointLoadFactor, "1"},
    {kSectionFactors, "IN", "In", &VS::PrintFactor, "1"},
    {kSectionFactors, "BDLucDoc", "BDLucdoc", &VS::AxialDiagramFactor, "1"},
    {kSectionFactors, "BDLucCat", "BDLuccat", &VS::ShearDiagramFactor, "1"},
    {kSectionFactors, "BDMomen", "", &VS::MomentDiagramFactor, "1"},
    {kSectionFactors, "BDB", "", &VS::EnvelopeFactor, "1"},
    {kSectionCurrent, kKeyCurrentFile, "", &VS::CurrentFile, ""},
}};

ViewerSettings ReadViewerSettings(const zul::ProfileFile &p) {
  ViewerSettings s;
  // Each entry's member pointer picks the field of s it writes, so the order of the table rows
  // does not matter; a missing key leaves the entry's Default in that field.
  for (const auto &k : kBoolSettings) s.*k.Field = p.readBool(k.Section, k.Key, k.Default);
  for (const auto &k : kIntSettings) s.*k.Field = p.readInteger(k.Section, k.Key, k.Default);
  for (const auto &k : kTextSettings) s.*k.Field = p.readString(k.Section, k.Key, k.Default);
  s.RecentFiles = ReadRecentList(p);
  return s;
}

ViewerSettings LoadViewerSettings(const std::string &path) {
  return ReadViewerSettings(zul::ProfileFile::open(path));
}

// Every comma becomes a dot before the strict parse, so "1,5" and "1.5" both give 1.5; text the
// strict parse rejects gives no value.
std::optional<double> FactorValue(std::string_view text) {
  std::string t(text);
  for (char &c : t)
    if (c == ',') c = '.';
  return zul::parseRealStrict(t);
}

std::string FactorNotANumberText(const char *key) {
  return std::string("Hệ số \"") + key + "\" trong DUZURE.INI không phải là số, lấy bằng 1.";
}

// status is written only on a failed parse, so a message left by an earlier factor survives a
// later good one.
double FactorOrOne(const std::string &text, const char *key, std::optional<std::string> &status) {
  if (auto v = FactorValue(text)) return *v;
  status = FactorNotANumberText(key);
  return 1.0;
}

std::vector<std::string> ReadRecentList(const zul::ProfileFile &p) {
  // Keys are numbered from 1 up to kRecentCapacity, giving FILE1 to FILE4.
  return zul::readRecentList(p, kSectionRecent, kRecentKeyPrefix, 1, kRecentCapacity);
}

void WriteRecentList(zul::ProfileFile &p, const std::vector<std::string> &names) {
  zul::writeRecentList(p, kSectionRecent, kRecentKeyPrefix, 1, kRecentCapacity, names);
}

} // namespace zulpost
