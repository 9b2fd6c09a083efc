/*
 * Checks that chooseFileName opens a built-in QFileDialog that carries the request's caption and
 * accept label. It must return no name when the dialog is rejected and the selected path when it
 * is accepted. A handler installed with setFileDialogHandler must replace the built-in dialog
 * entirely.
 */
#include <gtest/gtest.h>

#include <QFileDialog>

#include "common/test_util.h"
#include "platform/file_dialog.h"
#include "platform/qt_layer.h"

using namespace zul;

TEST(FileDialog, BuiltInDialogCarriesTheCallersCaptions) {
  zultest::TempDir dir;
  zultest::writeAll(dir.file("a.zul"), "");
  QString title, accept;
  int answer = QDialog::Rejected;
  // The hook stands in for the user. It records the captions, selects a.zul and answers with the
  // current value of answer. It returns nullopt for any dialog that is not a QFileDialog.
  setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *fd = qobject_cast<QFileDialog *>(&d);
    if (!fd) return std::nullopt;
    title = fd->windowTitle();
    accept = fd->labelText(QFileDialog::Accept);
    fd->selectFile(qs(dir.file("a.zul")));
    return answer;
  });
  EXPECT_EQ(chooseFileName({"Ghi tệp tin", "&Ghi", ""}), std::nullopt);
  EXPECT_EQ(title, qs("Ghi tệp tin"));
  EXPECT_EQ(accept, qs("&Ghi"));
  answer = QDialog::Accepted;
  EXPECT_EQ(chooseFileName({"Mở tệp tin", "&Mở", ""}), dir.file("a.zul"));
  EXPECT_EQ(title, qs("Mở tệp tin"));

  // A program's own dialog takes over.
  setFileDialogHandler([](const FileDialogRequest &r) -> std::optional<std::string> { return r.caption; });
  EXPECT_EQ(chooseFileName({"X", "&Mở", ""}), "X");
  // Both global hooks are cleared so that later tests get the normal dialogs.
  setFileDialogHandler(nullptr);
  setModalHook(nullptr);
}
