/*
 * These tests drive the open dialog against a temporary folder that holds two data files whose
 * extensions differ only in case, one text file and one subfolder. They check listing by the
 * file-type mask, how the selection becomes a name and a path, the OK, double-click and cancel
 * results, moving between folders, new folders, the view buttons and the captions of both styles.
 * setFolder makes the folder the process's current directory, so the fixture saves the old one and
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "common/test_util.h"
#include "platform/qt_layer.h"
#include "shared_ui/open_dialog.h"

using zul::qs;

namespace {

// Reads column 0 of the top-level items in display order, so the expectations also check ordering,
// with folders listed before files.
QStringList shownNames(const TfmOpen &d) {
  QStringList names;
  for (int i = 0; i < d.flFileList->topLevelItemCount(); ++i)
    names << d.flFileList->topLevelItem(i)->text(0);
  return names;
}

QTreeWidgetItem *find(const TfmOpen &d, const QString &name) {
  auto items = d.flFileList->findItems(name, Qt::MatchExactly, 0);
  // Gives null when there is no exact match, and the double-click test passes null on purpose.
  return items.isEmpty() ? nullptr : items.front();
}

class OpenDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = QDir::currentPath();
    // Two names match *.ZUL only if the match ignores case, and c.txt shows up only under the
    // catch-all type.
    for (const char *name : {"a.zul", "B.ZUL", "c.txt"}) zultest::writeAll(dir_.file(name), "x");
    QDir(qs(dir_.path())).mkdir("sub");
  }
  // Without this, later tests would start in the folder left current by setFolder.
  void TearDown() override { QDir::setCurrent(saved_); }
  zultest::TempDir dir_;
  QString saved_;
};

} // namespace

TEST_F(OpenDialogTest, ListsByFileTypeAndMakesTheFolderCurrent) {
  TfmOpen d;
  d.setFolder(qs(dir_.path()));
  EXPECT_EQ(QDir::currentPath(), QDir(qs(dir_.path())).absolutePath());
  EXPECT_EQ(d.cbFileType->count(), 2);
  EXPECT_EQ(d.cbFileType->itemText(0), qs("Tệp tin số liệu (*.ZUL)"));
  EXPECT_EQ(shownNames(d), (QStringList{"sub", "a.zul", "B.ZUL"})); // the mask ignores case
  // Index 1 is the catch-all type, whose mask is "*" as checked below.
  d.cbFileType->setCurrentIndex(1);
  EXPECT_EQ(shownNames(d), (QStringList{"sub", "a.zul", "B.ZUL", "c.txt"}));
  // Showing again takes the mask from the type in the combo.
  d.FormActivate();
  EXPECT_EQ(d.mask(), "*");
  d.cbFileType->setCurrentIndex(0);
  d.FormActivate();
  EXPECT_EQ(d.mask(), "*.ZUL");
}

TEST_F(OpenDialogTest, ClickFillsTheNameAndTheCallerGetsThePath) {
  TfmOpen d;
  d.setFolder(qs(dir_.path()));
  d.flFileList->setCurrentItem(find(d, "a.zul"));
  EXPECT_EQ(d.fileName(), "a.zul");
  EXPECT_EQ(d.chosenPath(), QDir(qs(dir_.path())).absolutePath().toStdString() + "/a.zul");
  d.flFileList->clearSelection();
  EXPECT_EQ(d.fileName(), "");
  // A typed full path comes back unchanged.
  d.edFileName->setText("/some/where/KHUNG.ZUL");
  EXPECT_EQ(d.chosenPath(), "/some/where/KHUNG.ZUL");
}

TEST_F(OpenDialogTest, OkNeedsANameAndDoubleClickAccepts) {
  TfmOpen d;
  d.setFolder(qs(dir_.path()));
  d.edFileName->clear();
  // Resetting the result to 0 lets an unchanged 0 show that OK with an empty name did not accept.
  d.setResult(0);
  d.bbOK->click();
  EXPECT_EQ(d.result(), 0); // stays open, silently
  d.flFileListDblClick(nullptr);
  EXPECT_EQ(d.result(), 0);
  // A folder is opened instead of accepted, so the result stays 0 until B.ZUL is double-clicked.
  d.flFileListDblClick(find(d, "sub")); // a folder is entered
  EXPECT_EQ(d.folder(), QDir(qs(dir_.path())).absoluteFilePath("sub"));
  d.sbUpDirClick();
  EXPECT_EQ(d.folder(), QDir(qs(dir_.path())).absolutePath());
  d.flFileList->setCurrentItem(find(d, "B.ZUL"));
  d.flFileListDblClick(find(d, "B.ZUL"));
  EXPECT_EQ(d.result(), QDialog::Accepted);
  d.bbCancel->click();
  // Cancel sets the result to 2, not to QDialog::Rejected.
  EXPECT_EQ(d.result(), 2);
  // The root has no parent, so going up is disabled.
  d.setFolder("/");
  EXPECT_FALSE(d.sbUpDir->isEnabled());
}

TEST_F(OpenDialogTest, NewFolderAndViewStyles) {
  TfmOpen d;
  d.setFolder(qs(dir_.path()));
  // The second click finds the plain name taken and adds " (2)".
  d.BtnNewFoldClick();
  d.BtnNewFoldClick();
  EXPECT_TRUE(QDir(qs(dir_.path())).exists(qs("Thư mục mới")));
  EXPECT_TRUE(QDir(qs(dir_.path())).exists(qs("Thư mục mới (2)")));
  EXPECT_TRUE(d.BtnList->isChecked());
  EXPECT_TRUE(d.flFileList->isHeaderHidden());
  d.BtnReport->click();
  EXPECT_FALSE(d.flFileList->isHeaderHidden());
  EXPECT_FALSE(d.BtnList->isChecked());
}

TEST_F(OpenDialogTest, CaptionsOfBothPrograms) {
  TfmOpen pre;
  EXPECT_EQ(pre.bbCancel->text(), qs("&Thoát"));
  EXPECT_EQ(pre.Label3->text(), qs("Tên tệp tin:"));
  EXPECT_EQ(pre.Label4->text(), qs("Kiểu tệp tin:"));
  EXPECT_EQ(pre.sbUpDir->toolTip(), qs("Trở lại thư mục trước"));
  // Only the Post style creates a help button.
  EXPECT_EQ(pre.bbHelp, nullptr);
  TfmOpen post(TfmOpen::Style::Post);
  EXPECT_EQ(post.bbCancel->text(), qs("&Bỏ"));
  EXPECT_EQ(post.Label3->text(), qs("Tên tập tin:"));
  EXPECT_EQ(post.Label4->text(), qs("Kiểu tập tin:"));
  EXPECT_EQ(post.Label1->text(), qs("Mở tập tin số liệu"));
  ASSERT_NE(post.bbHelp, nullptr);
  EXPECT_EQ(post.bbHelp->text(), qs("&Trợ giúp"));
}
