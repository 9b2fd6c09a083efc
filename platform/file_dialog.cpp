#include "file_dialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QStringList>

#include <utility>

#include "qt_layer.h"

namespace zul {
namespace {

FileDialogHandler gHandler;

std::optional<std::string> qtFileDialog(const FileDialogRequest &r) {
  QFileDialog dlg(QApplication::activeWindow(), qs(r.caption));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setNameFilters({r.filter.empty() ? qs("Tệp tin số liệu (*.ZUL *.zul)") : qs(r.filter), qs("Tất cả các tập tin (*)")});
  dlg.setLabelText(QFileDialog::LookIn, qs("Thư mục:"));
  dlg.setLabelText(QFileDialog::FileName, qs("Tên tệp tin:"));
  dlg.setLabelText(QFileDialog::FileType, qs("Kiểu tệp tin:"));
  dlg.setLabelText(QFileDialog::Accept, qs(r.okButton));
  dlg.setLabelText(QFileDialog::Reject, qs("&Thoát"));
  if (!r.fileName.empty()) dlg.selectFile(QFile::decodeName(r.fileName.c_str()));
  if (showModal(dlg) != QDialog::Accepted) return std::nullopt;
  const QStringList files = dlg.selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
  return QFile::encodeName(files.front()).toStdString();
}

} // namespace

std::optional<std::string> chooseFileName(const FileDialogRequest &request) {
  if (gHandler) return gHandler(request);
  return qtFileDialog(request);
}

void setFileDialogHandler(FileDialogHandler handler) { gHandler = std::move(handler); }

} // namespace zul
