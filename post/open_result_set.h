#pragma once
// Opening a result set: the one operation that loads a project into the
// viewer (the open command, a recent file, refresh and the opening at start).
//
// ReadResultSet builds a new model: the project data file (ReadInputFile),
// the extents, then for every load case k the end-force file base + ".nl" + k,
// then for every case the displacement file base + ".cv" + k, then the
// envelope file base + ".bdb" (base: the project's name cut before the first
// '.' of its file name). A result file that is missing is no error: its
// message box says what will not be shown correctly ("Tiếp tục"), and its
// values are zero. A result file that cannot be read to its end (a record
// with text where a number belongs, a file cut short inside a record or
// before its last element) is reported once, with its file and line and
// what is kept: the records before the fault, zeros from there on (see
// result_files.h). Every message goes through the message-box port, in that
// order.
//
// OpenResultSet is all or nothing: the new model replaces the current one
// only when the project could be read. A missing project file, or one that
// is refused (past a capacity), leaves the current model and the recent-file
// list as they were. After a successful opening the project's full path goes
// on top of the recent-file list of the settings file; a list that already
// has it on top is left as it is, unwritten.
//
// The window's part of an opening (the status text, commands enabled, the
// load-case choosers, the units label, the frame view fitted to the window)
// belongs to the main window, after OpenResultSet returns true; the texts it
// shows are given below.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "post/result_model.h"
#include "post/settings.h"

namespace zulpost {

// Texts of the messages of an opening.
inline constexpr const char *kNoEndForceFileText =
    "Không có tập tin nội lực!. Biểu đồ nội lực sẽ không thể hiện đúng.";
inline constexpr const char *kNoDisplacementFileText =
    "Không có tập tin chuyển vị!. Sơ đồ chuyển vị sẽ không thể hiện đúng.";
inline constexpr const char *kNoEnvelopeFileText =
    "Không có tập tin biểu đồ bao!. Biểu đồ bao sẽ không thể hiện đúng.";
inline constexpr const char *kProjectNotFoundText = "Không tìm thấy tệp tin ";
inline constexpr const char *kContinueButton = "Tiếp tục";

// The new model of the project `fileName` and its result files, with the
// settings' flags (diagram values, local axes, pen widths). Nothing when the
// project file is missing or unreadable or the project is refused (the
// message was shown).
std::optional<ResultModel> ReadResultSet(const std::string &fileName,
                                         const ViewerSettings &settings);

// The open command without its widgets: the settings are read from the file
// at `settingsPath`, the result set is read, and on success it replaces
// `model` and the project goes on top of the recent-file list of that file
// (the file is written only when the list changes). `recentList`, when
// given, gets the list as the file then holds it. False when nothing was
// opened.
bool OpenResultSet(ResultModel &model, const std::string &fileName,
                   const std::string &settingsPath = zul::viewerSettingsPath(),
                   std::vector<std::string> *recentList = nullptr);

// The texts the window shows after an opening (UTF-8): the status panel of
// the data file (" Số liệu: " + the project's full path), the items of the
// five load-case choosers ("1" ... LoadCaseCount), those of the envelope
// chooser, and the units label ("Đơn vị tính: " + UnitsText).
std::string DataFileStatusText(const std::string &fileName);
std::vector<std::string> LoadCaseChooserItems(const ResultModel &m);
inline constexpr std::array<const char *, 3> kEnvelopeChooserItems = {"N", "Q", "M"};
std::string UnitsLabelText(const ResultModel &m);

} // namespace zulpost
