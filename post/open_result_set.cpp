#include "post/open_result_set.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/profile_file.h"
#include "platform/recent_files.h"
#include "platform/tcvn3.h"
#include "post/project_reader.h"
#include "post/result_files.h"

namespace zulpost {

namespace {

// Reads one result file with `read`. A missing file gives `missingText` and
// `clear`; one that cannot be read to its end is said once, naming the file
// found and the line, and keeps what its reader kept. What is to be said goes
// to `said`, to be shown once the files are read.
template <typename Read, typename Clear>
void readResultFile(const std::string &fileName, const char *missingText, Read read, Clear clear,
                    std::vector<std::string> &said) {
  std::string message;
  switch (ReadResultFile(fileName, read, message)) {
  case ResultFileRead::Read: return;
  case ResultFileRead::Failed: said.push_back(message); return;
  case ResultFileRead::Missing:
    said.emplace_back(missingText);
    clear();
    return;
  }
}

std::string fullPath(const std::string &fileName) {
  std::error_code ec;
  auto p = std::filesystem::absolute(fileName, ec);
  return ec ? fileName : p.lexically_normal().string();
}

} // namespace

std::optional<ResultModel> ReadResultSet(const std::string &fileName,
                                         const ViewerSettings &settings) {
  std::string error;
  // The file found, perhaps under other capitals: the one messages name.
  const auto real = zul::resolveExisting(fileName);
  if (!real) {
    zul::showMessage(kProjectNotFoundText + zul::pathForDisplay(fileName), "&Nhận");
    return std::nullopt;
  }
  // Each opening (and each refresh) finishes a set cut short since the last
  // one: a Zultohop run killed while the viewer stood open, say.
  zul::recheckSetsBeside(*real);
  // The project and its result files as the programs that wrote them left
  // them (Zultohop may write its tables meanwhile): read again where one was
  // replaced while they were read.
  std::optional<ResultModel> result;
  std::vector<std::string> said;
  zul::SetReading reading(*real, zul::ProjectSets::DataFileAndTables);
  do {
    said.clear();
    auto bytes = zul::readFileBytes(*real, &error);
    if (!bytes) {
      zul::showMessage(error, "&Nhận");
      return std::nullopt;
    }

    result.emplace();
    ResultModel &m = *result;
    m.CurrentFileName = fileName;
    m.ShowDiagramValues = settings.ShowDiagramValues;
    m.ShowLocalAxes = settings.ShowLocalAxes;
    m.FrameLineWidth = settings.FrameLineWidth;
    m.DiagramLineWidth = settings.DiagramLineWidth;

    if (ReadInputFile(m, *bytes, *real) == ProjectReadOutcome::Refused) return std::nullopt;
    bytes.reset();
    SizeResultTables(m);
    ComputeExtents(m);
    m.BaseName = zul::baseName(fileName);

    for (int k = 1; k <= m.LoadCaseCount; ++k)
      readResultFile(
          EndForceFileName(m.BaseName, k), kNoEndForceFileText,
          [&](std::string_view b) { return ReadEndForceFile(m, k, b); },
          [&] { ClearEndForces(m, k); }, said);
    for (int k = 1; k <= m.LoadCaseCount; ++k)
      readResultFile(
          DisplacementFileName(m.BaseName, k), kNoDisplacementFileText,
          [&](std::string_view b) { return ReadDisplacementFile(m, k, b); },
          [&] { ClearDisplacements(m, k); }, said);
    readResultFile(
        EnvelopeFileName(m.BaseName), kNoEnvelopeFileText,
        [&](std::string_view b) { return ReadEnvelopeFile(m, b); }, [&] { ClearEnvelopes(m); },
        said);
  } while (!reading.whole());
  for (const std::string &text : said) zul::showMessage(text, kContinueButton);
  return result;
}

bool OpenResultSet(ResultModel &model, const std::string &name, const std::string &settingsPath,
                   std::vector<std::string> *recentList) {
  // A copy: refresh passes the current model's own CurrentFileName.
  const std::string fileName = name;
  // One reading of the settings file serves the whole operation; a file that
  // exists but cannot be read is never written over.
  std::string settingsError;
  zul::ProfileFile profile = zul::ProfileFile::open(settingsPath, &settingsError);
  auto opened = ReadResultSet(fileName, ReadViewerSettings(profile));
  if (!opened) return false;
  model = std::move(*opened);

  if (!settingsError.empty()) {
    zul::showMessage(settingsError, "&Nhận");
    return true;
  }
  const std::vector<std::string> before = ReadRecentList(profile);
  std::vector<std::string> recent = before;
  zul::addRecentName(recent, fullPath(fileName), kRecentCapacity);
  // The list as it stands (the project on top already) is not written again.
  if (recent != before) {
    WriteRecentList(profile, recent);
    std::string error;
    if (!profile.save(&error)) {
      zul::showMessage(error, "&Nhận");
      recent = before;
    }
  }
  if (recentList) *recentList = std::move(recent);
  return true;
}

std::string DataFileStatusText(const std::string &fileName) {
  return " Số liệu: " + zul::pathForDisplay(fullPath(fileName));
}

std::vector<std::string> LoadCaseChooserItems(const ResultModel &m) {
  std::vector<std::string> items;
  for (int k = 1; k <= m.LoadCaseCount; ++k) items.push_back(std::to_string(k));
  return items;
}

std::string UnitsLabelText(const ResultModel &m) {
  return "Đơn vị tính: " + zul::tcvn3ToUtf8(m.UnitsText);
}

} // namespace zulpost
