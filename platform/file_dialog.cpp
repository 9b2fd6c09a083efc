/*
 * Sends every file-name request either to a replaceable handler or to a built-in Qt dialog, and
 * asks before saving over an existing file. The handler is one global set by setFileDialogHandler;
 * while it is empty, chooseFileName falls back to the Qt dialog.
 */
#include "file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include <filesystem>
#include <utility>

#include "files.h"
#include "messages.h"
#include "qt_layer.h"

namespace zul {
namespace {

FileDialogHandler gHandler;

std::optional<std::string> qtFileDialog(const FileDialogRequest &r) {
  QFileDialog dlg(QApplication::activeWindow(), qs(r.caption));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  // An empty request filter puts the project-file filter first; the all-files choice always
  // follows.
  dlg.setNameFilters({r.filter.empty() ? qs("Tệp tin số liệu (*.ZUL *.zul)") : qs(r.filter), qs("Tất cả các tập tin (*)")});
  dlg.setLabelText(QFileDialog::LookIn, qs("Thư mục:"));
  dlg.setLabelText(QFileDialog::FileName, qs("Tên tệp tin:"));
  dlg.setLabelText(QFileDialog::FileType, qs("Kiểu tệp tin:"));
  dlg.setLabelText(QFileDialog::Accept, qs(r.okButton));
  dlg.setLabelText(QFileDialog::Reject, qs("&Thoát"));
  // The name arrives as file-system bytes, decoded here and encoded back on return, so the result
  // is again file-system bytes.
  if (!r.fileName.empty()) dlg.selectFile(QFile::decodeName(r.fileName.c_str()));
  if (showModal(dlg) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlg.selectedFiles();
  // An accepted dialog with no name selected answers as a cancel does.
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

} // namespace

std::optional<std::string> chooseFileName(const FileDialogRequest &request) {
  if (gHandler) return gHandler(request);
  return qtFileDialog(request);
}

bool confirmReplace(const std::string &path, const std::string &current) {
  std::error_code ec;
  // Only a file is replaced; a folder of that name makes the write fail and
  // say so.
  if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec)) return true;
  // Saving the open file again under its own name, or a link to it, asks nothing.
  if (!current.empty() && std::filesystem::equivalent(path, current, ec)) return true;
  return askYesNo("Tệp tin " + pathForDisplay(path) +
                      " đã có. Bạn có muốn ghi đè lên tệp tin này không",
                  "&Có", "&Không");
}

void setFileDialogHandler(FileDialogHandler handler) { gHandler = std::move(handler); }

} // namespace zul
