#pragma once
// The viewer's settings file "DUZURE.INI" (zul::viewerSettingsPath): every
// section and key the viewer reads or writes, with its default, and one
// snapshot of them all, read once per operation (an opening, a redraw, a
// print, a dialog).
//
// Section and key names are compared without regard to case, so the
// spellings that some readers use ("MauPhanTu", "MauTenPhanTu", "MauBDBao",
// "Taitrong", "TaitrongTT", "In", "BDLucdoc", "BDLuccat") are the same keys;
// each key's other spelling is kept in the tables below as its alias.
// Booleans are written "1"/"0" and read as integers (non-zero is true);
// colours are $00BBGGRR integers; the factors of "Heso" are texts kept as
// typed. A missing key, or a value that is no integer where one is wanted,
// gives the default.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_file.h"

namespace zulpost {

// Sections.
inline constexpr const char *kSectionDisplay = "Cau hinh";
inline constexpr const char *kSectionColours = "Mau";
inline constexpr const char *kSectionFactors = "Heso";
inline constexpr const char *kSectionCurrent = "Hienthoi";
inline constexpr const char *kSectionRecent = "MRU";
// The key of the project opened at start ("Hienthoi") and the prefix of the
// recent-file keys FILE1 ... FILE4.
inline constexpr const char *kKeyCurrentFile = "File";
inline constexpr const char *kRecentKeyPrefix = "FILE";
constexpr int kRecentCapacity = 4;

// Colour values.
constexpr int32_t kRed = 255, kYellow = 65535, kBlue = 16711680, kMagenta = 16711935,
                  kWhite = 16777215;

struct ViewerSettings {
  // "Cau hinh"
  bool ShowNodeNumbers = true;    // "Hien ten nut"
  bool ShowElementNumbers = true; // "Hien ten thanh"
  bool ShowBeamSteel = true;      // "Hien thep dam"
  bool ShowColumnSteel = true;    // "Hien thep cot"
  bool ShowDiagramValues = true;  // "GTBD"
  bool ShowLocalAxes = false;     // "Truc dia phuong"
  // "Mau"
  int32_t ElementColour = kRed;           // "MauPhantu"
  int32_t NodeColour = kYellow;           // "MauNut"
  int32_t ElementNumberColour = kBlue;    // "MauTenPhantu"
  int32_t NodeNumberColour = kWhite;      // "MauTenNut"
  int32_t AxialDiagramColour = kWhite;    // "MauLD"
  int32_t ShearDiagramColour = kWhite;    // "MauLC"
  int32_t MomentDiagramColour = kWhite;   // "MauMM"
  int32_t EnvelopeColour = kWhite;        // "MauBDBAO"
  int32_t ColumnSteelColour = kMagenta;   // "MauThepCot" (the views' default)
  int32_t BeamSteelColour = kYellow;      // "MauThepDam" (the views' default)
  // "Heso": factors as typed, and pen widths on paper
  std::string AxialDetailFactor = "1";    // "LucDoc"
  std::string ShearDetailFactor = "1";    // "LucCat"
  std::string MomentDetailFactor = "1";   // "Momen"
  std::string EnvelopeDetailFactor = "1"; // "BDBao"
  std::string LoadFactor = "1";           // "TaiTrong": distributed loads and moments
  std::string PointLoadFactor = "1";      // "TaiTrongTT": concentrated loads
  std::string PrintFactor = "1";          // "IN"
  std::string AxialDiagramFactor = "1";   // "BDLucDoc"
  std::string ShearDiagramFactor = "1";   // "BDLucCat"
  std::string MomentDiagramFactor = "1";  // "BDMomen"
  std::string EnvelopeFactor = "1";       // "BDB"
  int32_t FrameLineWidth = 4;             // "Netkhung"
  int32_t DiagramLineWidth = 2;           // "Netbieudo"
  // "Hienthoi"
  std::string CurrentFile; // "File": the project to open at start ("" none)
  // "MRU"
  std::vector<std::string> RecentFiles; // newest first, at most kRecentCapacity
};

// One key of the file: where it is, its other spelling ("" none), and the
// field of the snapshot it fills with its default.
struct BoolSetting {
  const char *Section, *Key, *Alias;
  bool ViewerSettings::*Field;
  bool Default;
};
struct IntSetting {
  const char *Section, *Key, *Alias;
  int32_t ViewerSettings::*Field;
  int32_t Default;
  int32_t DialogDefault; // what the colours dialog shows while the key is missing
};
struct TextSetting {
  const char *Section, *Key, *Alias;
  std::string ViewerSettings::*Field;
  const char *Default;
};

extern const std::array<BoolSetting, 6> kBoolSettings;
extern const std::array<IntSetting, 12> kIntSettings;
extern const std::array<TextSetting, 12> kTextSettings;

// The snapshot of a profile (defaults for what it lacks).
ViewerSettings ReadViewerSettings(const zul::ProfileFile &profile);
// The snapshot of the settings file at `path`; a missing file gives the defaults.
ViewerSettings LoadViewerSettings(const std::string &path = zul::viewerSettingsPath());

// A factor of "Heso" as a real: its text as typed, with '.' or ',' as the
// decimal mark. Nothing when the text is no number.
std::optional<double> FactorValue(std::string_view text);
// A factor's value, 1 when its text is no number; then `status` gets the
// text that names the key (FactorNotANumberText).
double FactorOrOne(const std::string &text, const char *key, std::optional<std::string> &status);
std::string FactorNotANumberText(const char *key);

// The recent-file list of section "MRU": FILE1 ... FILE4, newest first;
// missing and empty keys are left out.
std::vector<std::string> ReadRecentList(const zul::ProfileFile &profile);
// Writes the keys of the names present and deletes the keys beyond them.
void WriteRecentList(zul::ProfileFile &profile, const std::vector<std::string> &names);

} // namespace zulpost
