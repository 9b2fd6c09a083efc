#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include "common/box_answers.h"
#include "common/test_util.h"
#include "platform/file_dialog.h"
#include "platform/file_sets/hidden_names.h"
#include "platform/file_sets/lock.h"
#include "platform/file_sets/waits.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "model/data_file_reader.h"
#include "pre/data_file_editor.h"
#include "pre/dialogs/display_dialog.h"
#include "pre/dialogs/generator_dialogs.h"
#include "pre/editor_binding.h"
#include "platform/canvas_record.h"
#include "platform/surface_view.h"
#include "pre/main_window.h"
#include "shared_ui/open_dialog.h"
#include "pre/picture_view.h"
#include "pre/startup.h"
#include "pre/units_dialog.h"

using zul::qs;
using namespace zulpre;

namespace {

// A two-node, one-element project.
const std::string kSmall = "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=T,M \r\n\r\n"
                           "NUT\r\n1 0 0\r\n2 0 3\r\n\r\nPHAN TU\r\n1 1 2\r\n\r\nKET THUC\r\n";

// The commands that work without a project.
const char *kAlways[] = {"Sliumi1Click", "Mtpc1Click", "Thotkhichngtrnh1Click", "ToolbarButton9714",
                         "ToolbarButton9715", "Ra", "Trgiptheodung1Click", "ThongtinZULClick"};
// A sample of the project commands: file items, project buttons, view buttons.
const char *kProject[] = {"Ghit1Click", "GhitepClick", "CauhinhClick", "SuaTepTinClick", "Dim",
                          "ToolbarButton9716", "ToolbarButton9711", "ZoomPan", "ZoomWin"};

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = QDir::currentPath();
    options_.programFolder = prog_.path();
    options_.recentStore = cfg_.file("zul/zulpre.mru");
  }
  void TearDown() override {
    zul::setModalHook(nullptr);
    QDir::setCurrent(saved_);
  }
  std::unique_ptr<TFrmChinh> start() {
    std::unique_ptr<TFrmChinh> w = createMainWindow(model_, options_).window;
    w->FormShow();
    return w;
  }
  bool enabled(TFrmChinh &w, const char *name) {
    QAction *a = w.action(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
  }
  // An edit of node 2, marked as every editing path marks its change.
  void change(double y) {
    model_.ModelNodes[2].Y = y;
    Bien::MarkChanged(model_);
  }
  // Answers the open/save dialog with `name` (or cancels when empty).
  void answerFileDialog(const std::string &name, QString *caption = nullptr) {
    zul::setModalHook([name, caption](QDialog &d) -> std::optional<int> {
      auto *open = qobject_cast<TfmOpen *>(&d);
      if (!open) return std::nullopt;
      if (caption) *caption = d.windowTitle() + '|' + open->bbOK->text();
      if (name.empty()) return 2;
      open->edFileName->setText(qs(name));
      return 1;
    });
  }

  zultest::TempDir prog_, cfg_, data_;
  MainWindowOptions options_;
  std::unique_ptr<PreModel> modelHolder_ = std::make_unique<PreModel>();
  PreModel &model_ = *modelHolder_;
  QString saved_;
};

} // namespace

TEST_F(MainWindowTest, PointerFileWithBlanksOpensTheProject) {
  zultest::writeAll(data_.file("KHUNG1.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), "   " + data_.file("KHUNG1.zul") + "  \r\nignored\r\n");
  zul::ScriptedBoxes boxes;
  auto w = start();
  EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Sốliệu: KHUNG1.zul]"));
  EXPECT_EQ(model_.DataFileName, data_.file("KHUNG1.zul"));
  EXPECT_TRUE(w->projectPresent());
  for (const char *name : kProject) EXPECT_TRUE(enabled(*w, name)) << name;
  for (size_t i = 1; i <= 8; ++i) EXPECT_TRUE(w->menus()[i]->menuAction()->isEnabled());
  EXPECT_TRUE(boxes.shown.empty()); // nothing is asked at start-up
}

TEST_F(MainWindowTest, WithoutAProjectOnlyTheAlwaysCommandsWork) {
  for (int variant = 0; variant < 3; ++variant) {
    if (variant == 1) zultest::writeAll(prog_.file("zulin.sys"), "/no/such/file.zul\r\n");
    if (variant == 2) zultest::writeAll(prog_.file("zulin.sys"), "");
    zul::ScriptedBoxes boxes;
    auto w = start();
    EXPECT_EQ(w->windowTitle(), "ZULPRE");
    EXPECT_FALSE(w->projectPresent());
    for (const char *name : kAlways) EXPECT_TRUE(enabled(*w, name)) << name;
    for (const char *name : kProject) EXPECT_FALSE(enabled(*w, name)) << name;
    EXPECT_TRUE(w->menus()[0]->menuAction()->isEnabled());
    EXPECT_TRUE(w->menus()[9]->menuAction()->isEnabled());
    for (size_t i = 1; i <= 8; ++i) EXPECT_FALSE(w->menus()[i]->menuAction()->isEnabled());
    EXPECT_TRUE(boxes.shown.empty()) << variant;
  }
}

TEST_F(MainWindowTest, SkeletonHasItsMenusToolbarsAndPanels) {
  auto w = start();
  QStringList captions;
  for (QMenu *m : w->menus()) captions << m->title();
  EXPECT_EQ(captions, (QStringList{qs("&Tệp"), qs("&Sơ đồ "), qs("Tiết &diện"), qs("&Vật liệu"),
                                   qs("&Phần tử ĐB"), qs("Điều kiện &biên"), qs("Tải trọ&ng"),
                                   qs("T&hiết kế"), qs("Tha&m số"), qs("T&rợ giúp")}));
  EXPECT_EQ(w->Toolbar971->allowedAreas(), Qt::TopToolBarArea);
  EXPECT_EQ(w->Toolbar972->allowedAreas(), Qt::AllToolBarAreas);
  EXPECT_EQ(w->Toolbar971->windowTitle(), qs("Thanh công cụ"));
  EXPECT_EQ(w->Panel1->width(), 234);
  EXPECT_EQ(w->Panel1->text(), qs(" Chưa xác định trường hợp tải hiện thời"));
  QStringList popup;
  for (QAction *a : w->PM->actions()) popup << a->text();
  EXPECT_EQ(popup, (QStringList{qs("Thoát"), qs("Di chuyển"), qs("Phóng to"), qs("Thu nhỏ"),
                                qs("Tất cả")}));
  // The dialogs that live for the whole run, as the program makes them: those
  // of start-up and those of the frame editor's commands (the message and
  // yes/no boxes are the layer's; the divide and mirror dialogs are made for
  // each showing).
  std::vector<std::string> lifetime;
  for (const QDialog *d : w->lifetimeDialogs()) lifetime.push_back(d->objectName().toStdString());
  std::sort(lifetime.begin(), lifetime.end());
  EXPECT_EQ(lifetime, (std::vector<std::string>{"FrmChonNut", "FrmChonPt", "FrmCopyPhanTu", "FrmDSNut",
                                                "FrmDanhSachPT", "FrmDichChuyenNut", "FrmHienThi", "FrmTDBK",
                                                "FrmTTGio", "FrmTTThanh", "FrmThemPT", "FrmTietDienHH",
                                                "FrmTietDienThep", "FrmXoaTaiTrongNut", "FrmXoaTaiTrongThanh",
                                                "TFrmDim", "fmOpen"}));
  EXPECT_NE(w->dialog<TfmOpen>(), nullptr);
}

TEST_F(MainWindowTest, UnitsStatusAndViewCommands) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  auto w = start();
  model_.ForceUnit = 3;
  model_.LengthUnit = 1;
  w->ShowUnitsStatus();
  EXPECT_EQ(w->Panel3->text(), qs("KN / Cm"));
  w->ZoomPanClick();
  EXPECT_EQ(model_.EditOperation, 4);
  EXPECT_EQ(w->viewCursor(), kCursorPan);
  w->ZoomIn1Click();
  EXPECT_EQ(model_.EditOperation, 33);
  w->Exit1Click(); // default cursor, the operation stays armed
  EXPECT_EQ(model_.EditOperation, 33);
  EXPECT_EQ(w->viewCursor(), kCursorDefault);
  const double zoom = model_.ViewZoom;
  w->ZoomInClick();
  EXPECT_DOUBLE_EQ(model_.ViewZoom, zoom * model_.ZoomInRatio);
  EXPECT_FALSE(w->action("ZoomWin")->isEnabled());
  w->ZoomTCClick();
  EXPECT_TRUE(w->action("ZoomWin")->isEnabled());
  // New drawing limits (as "Cấu hình" sets them) and the fit: the stored
  // screen positions of the nodes and element ends follow the new scale, so
  // a grid point on a node is still that node.
  const double scale = model_.ViewScale;
  model_.DrawingLimitY = 6;
  w->ZoomTCClick();
  EXPECT_DOUBLE_EQ(model_.ViewScale, scale / 2);
  EXPECT_EQ(model_.ModelNodes[2].ScreenY, -Bien::ScreenCoordinate(model_, 3));
  EXPECT_EQ(model_.ModelElements[1].End2.ScreenY, model_.ModelNodes[2].ScreenY);
  w->ZoomWinClick();
  EXPECT_EQ(model_.EditOperation, 21);
  EXPECT_EQ(w->viewCursor(), kCursorCross);
}

TEST_F(MainWindowTest, RecentFilesMoveToTopKeepFiveAndSurviveARestart) {
  zul::ScriptedBoxes boxes;
  boxes.defaultAnswer = zul::kResultNo; // never save
  std::vector<std::string> names;
  for (int i = 1; i <= 6; ++i) {
    names.push_back(data_.file("P" + std::to_string(i) + ".zul"));
    zultest::writeAll(names.back(), kSmall);
  }
  {
    auto w = start();
    QString caption;
    for (const auto &n : names) {
      answerFileDialog(n, &caption);
      w->Mtpc1Click();
    }
    EXPECT_EQ(caption, qs("Mở tệp số liệu|&Mở"));
    answerFileDialog(names[2]); // opened again: back to the top
    w->Mtpc1Click();
    EXPECT_EQ(w->recentFiles().items(),
              (std::vector<std::string>{names[2], names[5], names[4], names[3], names[1]}));
    ASSERT_EQ(w->recentActions().size(), 5u);
    EXPECT_TRUE(w->recentActions()[0]->text().startsWith("&1 "));
    // Choosing an entry opens it and leaves the order alone.
    w->recentActions()[3]->trigger();
    EXPECT_EQ(model_.DataFileName, names[3]);
    EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Sốliệu: P4.zul]"));
    EXPECT_EQ(w->recentFiles().items().front(), names[2]);
  }
  auto again = start();
  EXPECT_EQ(again->recentFiles().items(),
            (std::vector<std::string>{names[2], names[5], names[4], names[3], names[1]}));
  EXPECT_EQ(again->recentActions().size(), 5u);
}

// A recent-file list that is there but cannot be read is said once at start,
// naming it; the project opens all the same, and at the end the file is left
// as it was (its names are not written over with a list that lacks them).
TEST_F(MainWindowTest, AnUnreadableRecentFileListIsSaidAndKept) {
  namespace fs = std::filesystem;
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  const std::string mru = options_.recentStore;
  for (zultest::Unreadable kind :
       {zultest::Unreadable::Fifo, zultest::Unreadable::Sparse2G, zultest::Unreadable::Folder}) {
    SCOPED_TRACE(zultest::unreadableName(kind));
    fs::remove_all(cfg_.file("zul"));
    fs::create_directories(cfg_.file("zul"));
    zultest::makeUnreadable(mru, kind);
    {
      zul::ScriptedBoxes boxes;
      auto w = start();
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Không đọc được tệp " + mru + ": " +
                                                  zultest::unreadableReason(kind)});
      EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
      EXPECT_TRUE(w->recentFiles().items().empty());
      answerFileDialog(data_.file("K.zul"));
      w->Mtpc1Click(); // an opening puts the project on the list, which is not written
      EXPECT_EQ(boxes.shown.size(), 1u);
    }
    EXPECT_EQ(fs::is_fifo(mru), kind == zultest::Unreadable::Fifo);
    EXPECT_EQ(fs::is_directory(mru), kind == zultest::Unreadable::Folder);
    if (kind == zultest::Unreadable::Sparse2G) {
      EXPECT_EQ(fs::file_size(mru), 2ull << 30);
    }
  }
}

TEST_F(MainWindowTest, OpeningAMissingFileKeepsTheCurrentProject) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  zul::ScriptedBoxes boxes;
  boxes.defaultAnswer = zul::kResultNo;
  auto w = start();
  answerFileDialog(data_.file("missing.zul"));
  w->Mtpc1Click();
  EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
  EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Sốliệu: K.zul]"));
  EXPECT_TRUE(w->recentFiles().items().empty());
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back().text, "Không tìm thấy tệp tin " + data_.file("missing.zul"));
  // Cancelling the dialog changes nothing either.
  answerFileDialog("");
  w->Mtpc1Click();
  EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
}

TEST_F(MainWindowTest, NewAsksToSaveThenTakesTheUnits) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  zul::ScriptedBoxes boxes;
  boxes.answers = {zul::kResultNo, zul::kResultNo};
  auto w = start();
  // An unchanged project: nothing to ask.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    return qobject_cast<TFrmGioiHanVe *>(&d) ? std::optional<int>(2) : std::nullopt;
  });
  w->Sliumi1Click();
  EXPECT_TRUE(boxes.shown.empty());
  change(4);
  // Cancelled units dialog: the project stays.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    return qobject_cast<TFrmGioiHanVe *>(&d) ? std::optional<int>(2) : std::nullopt;
  });
  w->Sliumi1Click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Bạn có muốn ghi lại tệp tin dữ liệu không");
  EXPECT_EQ(boxes.shown[0].button1, "&Có");
  EXPECT_EQ(boxes.shown[0].button2, "&Không");
  EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
  // Accepted in MM and N: a new project without a name.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    auto *u = qobject_cast<TFrmGioiHanVe *>(&d);
    if (!u) return std::nullopt;
    u->lengthItems->button(2)->click();
    u->forceItems->button(4)->click();
    u->BitBtn1->click();
    return d.result();
  });
  w->Sliumi1Click();
  EXPECT_EQ(model_.DataFileName, "");
  EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Bạn chưa đặt tên tệp số liệu]"));
  EXPECT_EQ(w->Panel3->text(), qs("N / Mm"));
  EXPECT_EQ(model_.LengthUnit, 2);
}

TEST_F(MainWindowTest, SaveAsAddsTheExtensionAndWritesTheSectionCounts) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  zul::ScriptedBoxes boxes;
  auto w = start();
  QString caption;
  answerFileDialog(data_.file("KHUNG"), &caption);
  w->GhitepClick();
  EXPECT_EQ(caption, qs("Ghi số liệu|&Ghi"));
  EXPECT_EQ(model_.DataFileName, data_.file("KHUNG.zul"));
  EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Sốliệu: KHUNG.zul]"));
  EXPECT_EQ(zultest::readAll(data_.file("KHUNG.zul")), kSmall);
  EXPECT_EQ(zultest::readAll(data_.file("KHUNG.mct")), "1 3\r\n");
  EXPECT_TRUE(w->recentFiles().items().empty()); // save as does not list the name
  // A name with an extension keeps it; the counts go beside the base name.
  answerFileDialog(data_.file("KHUNG.DAT"));
  w->GhitepClick();
  EXPECT_EQ(zultest::readAll(data_.file("KHUNG.DAT")), kSmall);
  // The dialog comes preset with the file-name part of the current name.
  QString preset;
  zul::setModalHook([&preset](QDialog &d) -> std::optional<int> {
    preset = qobject_cast<TfmOpen *>(&d)->edFileName->text();
    return 2;
  });
  w->GhitepClick();
  EXPECT_EQ(preset, "KHUNG.DAT");
  EXPECT_EQ(model_.DataFileName, data_.file("KHUNG.DAT"));
  EXPECT_TRUE(boxes.shown.empty());
}

// A save under a new name that is refused (another program holds the files
// of that name past the wait, or its section counts cannot be replaced)
// leaves the project under the name it had: the title, the recent files,
// and the next plain save, which writes that project's own file.
TEST_F(MainWindowTest, ARefusedSaveAsKeepsTheProjectsName) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "the new name's files held by another program" : "the new name's .mct a folder");
    zultest::writeAll(data_.file("K.zul"), kSmall);
    zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
    zul::ScriptedBoxes boxes;
    auto w = start();
    const auto recent = w->recentFiles().items();
    change(5);
    const int savedWait = zul::detail::recordWaitMilliseconds;
    zul::detail::recordWaitMilliseconds = 300;
    zul::detail::SetLock other;
    if (held)
      ASSERT_EQ(other.take(zul::detail::hiddenPath(data_.file("MOI.zul"), zul::detail::Hidden::Lock), false), 0);
    else
      std::filesystem::create_directory(data_.file("MOI.mct"));
    answerFileDialog(data_.file("MOI"));
    w->GhitepClick();
    other.release();
    zul::detail::recordWaitMilliseconds = savedWait;
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("Không ghi được tệp " + data_.file(held ? "MOI.zul" : "MOI.mct")),
              std::string::npos)
        << boxes.shown[0].text;
    EXPECT_FALSE(std::filesystem::exists(data_.file("MOI.zul")));
    EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
    EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Sốliệu: K.zul]"));
    EXPECT_EQ(w->recentFiles().items(), recent);
    boxes.clear();
    w->Ghit1Click();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_NE(zultest::readAll(data_.file("K.zul")).find("2 0 5\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(data_.file("MOI.zul")));
  }
}

TEST_F(MainWindowTest, SaveWritesUnderTheCurrentNameAndUnnamedSaveAsksForOne) {
  zul::ScriptedBoxes boxes;
  auto w = start();
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    if (auto *u = qobject_cast<TFrmGioiHanVe *>(&d)) {
      u->BitBtn1->click();
      return d.result();
    }
    return std::nullopt;
  });
  w->Sliumi1Click(); // a new project without a name
  answerFileDialog(data_.file("MOI"));
  w->Ghit1Click();
  EXPECT_EQ(model_.DataFileName, data_.file("MOI.zul"));
  ASSERT_FALSE(zultest::readAll(data_.file("MOI.zul")).empty());
  EXPECT_TRUE(zultest::readAll(data_.file("MOI.zul")).starts_with(
      "C Chuong trinh tinh toan khung phang\r\nHE THONG\r\nDONVI=T,M PHANTICH=TH,CT\r\n"));
}

TEST_F(MainWindowTest, ClosingByTheTitleBarAsksWhenTheProjectChanged) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  {
    zul::ScriptedBoxes boxes;
    auto w = start();
    w->close(); // unchanged: nothing asked
    EXPECT_TRUE(boxes.shown.empty());
  }
  zul::ScriptedBoxes boxes;
  boxes.answers = {zul::kResultYes};
  auto w = start();
  change(5);
  w->close();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Bạn có muốn ghi lại tệp tin dữ liệu không");
  EXPECT_NE(zultest::readAll(data_.file("K.zul")).find("2 0 5\r\n"), std::string::npos);
}

TEST_F(MainWindowTest, OpeningAfterAnUnnamedChangedProjectAsksAndSavesAs) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zul::ScriptedBoxes boxes;
  boxes.answers = {zul::kResultYes};
  auto w = start();
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    if (auto *u = qobject_cast<TFrmGioiHanVe *>(&d)) {
      u->BitBtn1->click();
      return d.result();
    }
    return std::nullopt;
  });
  w->Sliumi1Click();
  Bien::NewNode(model_, 1, 2);
  int dialogs = 0;
  const std::string names[] = {data_.file("DAU"), data_.file("K.zul")};
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *open = qobject_cast<TfmOpen *>(&d);
    if (!open) return std::nullopt;
    open->edFileName->setText(qs(names[dialogs++]));
    return 1;
  });
  w->Mtpc1Click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(dialogs, 2); // save as, then open
  EXPECT_NE(zultest::readAll(data_.file("DAU.zul")).find("NUT\r\n1 1 2\r\n"), std::string::npos);
  EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
  EXPECT_EQ(model_.ModelNodeCount, 2);
}

TEST_F(MainWindowTest, EditAsTextReloadsOnlyAfterASave) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  zul::ScriptedBoxes boxes;
  boxes.defaultAnswer = zul::kResultNo; // the save question is declined
  auto w = start();
  change(9); // unsaved and not saved when asked: a reload replaces it
  QString caption;
  bool save = false;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *editor = dynamic_cast<zul::TEditForm *>(&d);
    if (!editor) return std::nullopt;
    caption = d.windowTitle();
    if (save) {
      editor->Editor->setPlainText(editor->Editor->toPlainText().replace("2 0 3", "2 0 7"));
      editor->Save1Click();
    }
    return 2;
  });
  w->SuaTepTinClick();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bạn có muốn ghi lại tệp tin dữ liệu không"});
  EXPECT_EQ(caption, qs("Tệp tin: ") + qs(data_.file("K.zul")).toUpper());
  EXPECT_EQ(model_.ModelNodes[2].Y, 9); // closed without saving: nothing reloaded
  save = true;
  w->SuaTepTinClick();
  EXPECT_EQ(model_.ModelNodes[2].Y, 7);
  EXPECT_EQ(model_.DataFileName, data_.file("K.zul"));
}

// Every command that replaces the project in memory offers to save a changed
// project once, and asks nothing about an unchanged one.
TEST_F(MainWindowTest, EveryCommandThatReplacesTheProjectAsksWhenItChanged) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  struct Case {
    const char *name;
    std::function<void(TFrmChinh &)> run;
  } cases[] = {
      {"new", [](TFrmChinh &w) { w.Sliumi1Click(); }},
      {"open", [](TFrmChinh &w) { w.Mtpc1Click(); }},
      {"recent file", [this](TFrmChinh &w) { w.MRUFileListMRUItemClick(data_.file("K.zul")); }},
      {"edit as text", [](TFrmChinh &w) { w.SuaTepTinClick(); }},
      {"exit", [](TFrmChinh &w) { w.Thotkhichngtrnh1Click(); }},
      {"title-bar close", [](TFrmChinh &w) { w.close(); }},
  };
  for (const Case &c : cases) {
    for (bool changed : {false, true}) {
      zul::ScriptedBoxes boxes;
      boxes.defaultAnswer = zul::kResultNo;
      auto w = start();
      // Every dialog the command shows is left by its cancel or close.
      zul::setModalHook([](QDialog &) -> std::optional<int> { return 2; });
      if (changed) change(8);
      c.run(*w);
      zul::setModalHook(nullptr);
      std::vector<std::string> asked;
      if (changed) asked.push_back("Bạn có muốn ghi lại tệp tin dữ liệu không");
      EXPECT_EQ(boxes.texts(), asked) << c.name << (changed ? ", changed" : ", unchanged");
    }
  }
  EXPECT_EQ(zultest::readAll(data_.file("K.zul")), kSmall); // every question was answered "&Không"
}

// After the save question, a command that replaces the project (or ends the
// program) goes on only when the project was saved or the user chose not to
// save it; a save that failed, a save as that was cancelled, or the question
// left by Esc or the box's close button stops it: nothing is written, the
// project stays as it is and is still offered for saving. The question is a
// real box, answered as the user does.
TEST_F(MainWindowTest, ACommandStopsWhenTheProjectWasNotSavedAsAsked) {
  using zultest::BoxAction;
  enum Row { SaveFails, SaveAsCancelled, AnsweredNo, SavedFine, Escape, Close };
  const struct {
    Row row;
    const char *what;
    BoxAction answer;
    bool goesOn;
  } rows[] = {{SaveFails, "\"&Có\" and the save fails", BoxAction::Button1, false},
              {SaveAsCancelled, "save as cancelled", BoxAction::Button1, false},
              {AnsweredNo, "\"&Không\"", BoxAction::Button2, true},
              {SavedFine, "\"&Có\" and the save succeeds", BoxAction::Button1, true},
              {Escape, "Esc", BoxAction::Escape, false},
              {Close, "the box's close button", BoxAction::Close, false}};
  enum Command { Exit, Recent, EditAsText, New, Open, Generator };
  const struct {
    Command command;
    const char *what;
  } commands[] = {{Exit, "exit"}, {Recent, "recent file"}, {EditAsText, "edit as text"},
                  {New, "new"},   {Open, "open"},          {Generator, "a generator"}};
  const std::string other = data_.file("R.zul");
  zultest::writeAll(other, kSmall);
  for (const auto &r : rows) {
    for (const auto &c : commands) {
      // An unnamed project has no file to edit: edit as text offers no save.
      if (r.row == SaveAsCancelled && c.command == EditAsText) continue;
      const std::string where = std::string(r.what) + ", " + c.what;
      zultest::TempDir folder;
      const std::string project = folder.file("K.zul");
      zultest::writeAll(project, kSmall);
      if (r.row != SaveAsCancelled) zultest::writeAll(prog_.file("zulin.sys"), project);
      else std::filesystem::remove(prog_.file("zulin.sys"));
      std::unique_ptr<TFrmChinh> w;
      {
        zul::ScriptedBoxes quiet;
        w = start();
        w->show();
        if (r.row == SaveAsCancelled) {
          zul::setModalHook([](QDialog &d) -> std::optional<int> {
            auto *u = qobject_cast<TFrmGioiHanVe *>(&d);
            if (!u) return std::nullopt;
            u->BitBtn1->click();
            return d.result();
          });
          w->Sliumi1Click();
          Bien::NewNode(model_, 1, 2);
        } else {
          model_.ModelNodes[2].Y = 8; // an edit, as an editing command counts it
          Bien::MarkChanged(model_);
        }
      }
      // The section-count file cannot be written over a folder of its name.
      if (r.row == SaveFails) std::filesystem::create_directory(folder.file("K.mct"));
      bool wentOn = false;
      std::vector<std::string> texts;
      {
        zultest::QtBoxAnswers boxes([&](QDialog &d) -> std::optional<int> {
          if (qobject_cast<TfmOpen *>(&d)) {
            if (d.windowTitle() == qs("Mở tệp số liệu")) wentOn = true;
            return 2; // the save as of an unnamed project is cancelled too
          }
          if (qobject_cast<TFrmGioiHanVe *>(&d) || dynamic_cast<zul::TEditForm *>(&d)) wentOn = true;
          if (auto *truss = qobject_cast<TFrmTVDanTG *>(&d)) {
            truss->Edit1->setText("12");
            truss->Edit2->setText("2");
            truss->Edit3->setText("1");
            truss->BitBtNhan->click();
            return d.result();
          }
          return 2;
        });
        boxes.actions = {r.answer};
        const std::string name = model_.DataFileName;
        const int nodes = model_.ModelNodeCount;
        switch (c.command) {
        case Exit: w->Thotkhichngtrnh1Click(); break;
        case Recent: w->MRUFileListMRUItemClick(other); break;
        case EditAsText: w->SuaTepTinClick(); break;
        case New: w->Sliumi1Click(); break;
        case Open: w->Mtpc1Click(); break;
        case Generator: w->action(QStringLiteral("Dntamgic1Click"))->trigger(); break;
        }
        texts = boxes.texts;
        if (c.command == Exit) wentOn = !w->isVisible();
        if (c.command == Recent) wentOn = model_.DataFileName == other;
        if (c.command == Generator) wentOn = model_.ModelNodeCount == 6;
        EXPECT_EQ(wentOn, r.goesOn) << where;
        if (!r.goesOn) {
          EXPECT_EQ(model_.DataFileName, name) << where;
          EXPECT_EQ(model_.ModelNodeCount, nodes) << where;
          if (r.row != SaveAsCancelled) {
            EXPECT_EQ(model_.ModelNodes[2].Y, 8) << where;
          }
          EXPECT_TRUE(w->isVisible()) << where;
        }
      }
      ASSERT_FALSE(texts.empty()) << where;
      EXPECT_EQ(texts[0], "Bạn có muốn ghi lại tệp tin dữ liệu không") << where;
      if (r.row == SavedFine) {
        EXPECT_NE(zultest::readAll(project).find("2 0 8\r\n"), std::string::npos) << where;
      } else {
        EXPECT_EQ(zultest::readAll(project), kSmall) << where;
      }
      if (r.row == SaveFails) {
        // Neither file written; the message names the file and the reason.
        EXPECT_TRUE(std::filesystem::is_directory(folder.file("K.mct"))) << where;
        ASSERT_EQ(texts.size(), 2u) << where;
        EXPECT_EQ(texts[1], "Có lỗi khi ghi tệp tin, mời bạn kiểm tra lại trước khi thực hiện "
                            "ghi\nKhông ghi được tệp " + folder.file("K.mct") +
                                " (không phải là tệp)")
            << where;
      }
      if (!r.goesOn) {
        // Still marked as changed: closing offers to save it again.
        zul::ScriptedBoxes boxes;
        boxes.defaultAnswer = zul::kResultNo;
        w->close();
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Bạn có muốn ghi lại tệp tin dữ liệu không"})
            << where;
      }
      w->hide();
    }
  }
}

// The open/save dialog, shown again after a file was picked in its list,
// starts in its name field with the name the command put there; letters
// typed there are not replaced by what the list selects; and a save as onto
// another project's file asks before replacing it.
TEST_F(MainWindowTest, SaveAsNeverWritesOverAFileItDidNotName) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  const std::string typo = "C typo\r\nNUT\r\n1 5 5\r\nKET THUC\r\n";
  zultest::writeAll(data_.file("typo.zul"), typo);
  std::filesystem::create_directory(data_.file("cu"));
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  zul::ScriptedBoxes boxes;
  auto w = start();
  w->show();
  TfmOpen &dlg = *w->dialog<TfmOpen>();
  dlg.setFolder(qs(data_.path()));
  auto item = [&dlg](const char *name) { return dlg.flFileList->findItems(qs(name), Qt::MatchExactly, 0).front(); };
  // A click of the mouse on an entry of the list.
  auto press = [&dlg](QTreeWidgetItem *entry) {
    QWidget *list = dlg.flFileList->viewport();
    const QPointF p = dlg.flFileList->visualItemRect(entry).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, p, list->mapToGlobal(p), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list, &e);
    }
  };
  // Each showing: the focus and the text of the name field as the dialog
  // opens, then what the test does in it.
  std::vector<std::pair<bool, QString>> opened;
  std::function<int(TfmOpen &)> act;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *open = qobject_cast<TfmOpen *>(&d);
    if (!open) return std::nullopt;
    open->show();
    QApplication::processEvents();
    opened.push_back({open->focusWidget() == open->edFileName, open->edFileName->text()});
    const int result = act(*open);
    open->hide();
    return result;
  });

  // First showing: a file is picked in the list, then the dialog is left.
  act = [&](TfmOpen &d) {
    d.flFileList->setFocus();
    d.flFileList->setCurrentItem(item("typo.zul"));
    EXPECT_EQ(d.edFileName->text(), "typo.zul");
    return 2;
  };
  w->GhitepClick();
  // Second showing: the project's own name again, and the focus on it. The
  // user types a name; the list's type-ahead and select-all change nothing,
  // nor does a click on a folder (the way to another folder, no file).
  act = [&](TfmOpen &d) {
    d.edFileName->selectAll();
    for (const char *key : {"m", "o", "i"}) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, qs(key));
      QApplication::sendEvent(d.edFileName, &press);
    }
    d.flFileList->setCurrentItem(item("typo.zul"));
    d.flFileList->selectAll();
    EXPECT_EQ(d.edFileName->text(), "moi");
    press(item("cu"));
    EXPECT_EQ(d.flFileList->currentItem(), item("cu"));
    EXPECT_EQ(d.edFileName->text(), "moi");
    return 1;
  };
  w->GhitepClick();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], std::make_pair(true, qs("K.zul")));
  EXPECT_EQ(model_.DataFileName, data_.file("moi.zul"));
  EXPECT_TRUE(boxes.shown.empty());

  // Save as onto another project's file: the question, "&Không" brings the
  // dialog back (then left), "&Có" replaces the file. Onto its own name
  // again: no question.
  act = [](TfmOpen &d) {
    d.edFileName->setText("typo.zul");
    return 1;
  };
  int shown = 0;
  const auto once = act;
  act = [&](TfmOpen &d) { return ++shown == 1 ? once(d) : 2; };
  boxes.answers = {zul::kResultNo};
  w->GhitepClick();
  EXPECT_EQ(shown, 2);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Query);
  EXPECT_EQ(boxes.shown[0].text, "Tệp tin " + data_.file("typo.zul") +
                                     " đã có. Bạn có muốn ghi đè lên tệp tin này không");
  EXPECT_EQ(zultest::readAll(data_.file("typo.zul")), typo);
  EXPECT_EQ(model_.DataFileName, data_.file("moi.zul"));
  boxes.clear();
  boxes.answers = {zul::kResultYes};
  act = once;
  w->GhitepClick();
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(zultest::readAll(data_.file("typo.zul")), kSmall);
  boxes.clear();
  w->GhitepClick();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(model_.DataFileName, data_.file("typo.zul"));
}

// The settings dialog of an open project shows its analysis flags, so that
// accepting it unchanged keeps them; a drawing limit of zero or less is
// refused like text that is no number.
TEST_F(MainWindowTest, SettingsKeepTheFlagsAndRefuseLimitsOfZeroOrLess) {
  const struct {
    const char *flags; // as written after "DONVI=T,M "
  } rows[] = {{"PHANTICH=TH,CT,BV"}, {"PHANTICH=TH,CT"}, {"PHANTICH=TH"}, {""}};
  for (const auto &r : rows) {
    std::string text = kSmall;
    text.replace(text.find("DONVI=T,M "), 10, std::string("DONVI=T,M ") + r.flags);
    zultest::writeAll(data_.file("K.zul"), text);
    zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
    zul::ScriptedBoxes boxes;
    auto w = start();
    zul::setModalHook([](QDialog &d) -> std::optional<int> {
      auto *u = qobject_cast<TFrmGioiHanVe *>(&d);
      if (!u) return std::nullopt;
      u->BitBtn1->click();
      return d.result();
    });
    w->CauhinhClick();
    w->Ghit1Click();
    EXPECT_EQ(zultest::readAll(data_.file("K.zul")), text) << r.flags;
    EXPECT_TRUE(boxes.shown.empty()) << r.flags;
  }
  const struct {
    const char *x, *y;
  } limits[] = {{"0", "5"}, {"-6", "5"}, {"6", "0.00"}, {"6", "-0.5"}};
  for (const auto &l : limits) {
    zul::ScriptedBoxes boxes;
    auto w = start();
    const double x = model_.DrawingLimitX, y = model_.DrawingLimitY;
    int result = -1;
    zul::setModalHook([&](QDialog &d) -> std::optional<int> {
      auto *u = qobject_cast<TFrmGioiHanVe *>(&d);
      if (!u) return std::nullopt;
      u->Edit1->setText(l.x);
      u->Edit2->setText(l.y);
      u->setResult(0);
      u->BitBtn1->click();
      result = d.result();
      return 2;
    });
    w->CauhinhClick();
    EXPECT_EQ(result, 0) << l.x << " " << l.y; // the dialog stays open
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Sai kiểu dữ liệu"}) << l.x << " " << l.y;
    EXPECT_EQ(model_.DrawingLimitY, y) << l.x << " " << l.y;
    if (std::string(l.x) != "6") {
      EXPECT_EQ(model_.DrawingLimitX, x) << l.x;
    }
  }
}

// Fitted on a tall screen, the sample shows whole at the home position: every
// figure of the picture (nodes, supports, axes) lies in the visible part.
TEST_F(MainWindowTest, TheSampleFitsWholeOnTallScreens) {
  const std::string sample = zultest::sourceDir() + "/examples/khung.zul";
  zultest::writeAll(prog_.file("zulin.sys"), sample + "\r\n");
  const struct {
    int width, height;
  } screens[] = {{1280, 1024}, {1920, 1200}, {2560, 1440}};
  for (const auto &sc : screens) {
    zul::ScriptedBoxes boxes;
    auto w = start();
    w->resize(sc.width, sc.height);
    w->show();
    QApplication::processEvents();
    auto *view = static_cast<NhapSL::PictureView *>(w->SB);
    view->ZoomAll(NhapSL::ScreenMetrics{sc.width, sc.height,
                                        w->Toolbar971->height() + w->Toolbar972->height()});
    Bien::RecomputeScreenPositions(model_);
    zul::RecordingCanvas canvas;
    w->picture().ReDraw(canvas);
    const QRect visible = w->SB->visibleRect();
    int figures = 0;
    for (const zul::CanvasOp &op : canvas.ops()) {
      if (op.kind == zul::CanvasOp::Kind::FillBlack) continue;
      ++figures;
      for (const zul::Point &p : op.points)
        EXPECT_TRUE(visible.contains(p.x, p.y))
            << sc.height << ": " << op.str() << " outside " << visible.top() << ".." << visible.bottom();
    }
    EXPECT_GT(figures, 15) << sc.height; // axes, supports, elements, nodes
    // The picture can be dragged up by a screen and more.
    const QPoint home = w->SB->scrollPosition();
    w->SB->scrollTo(home.x() + sc.width, home.y() + sc.height);
    EXPECT_EQ(w->SB->scrollPosition(), QPoint(home.x() + sc.width, home.y() + sc.height)) << sc.height;
    w->hide();
  }
}

TEST_F(MainWindowTest, AboutBoxAndDisplayDialogFromTheMenus) {
  auto w = start();
  std::vector<QString> seen;
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    seen.push_back(d.windowTitle());
    if (auto *h = qobject_cast<TFrmHienThi *>(&d)) {
      h->setOn(TFrmHienThi::NodeNames, true);
      h->setOn(TFrmHienThi::Toolbar, false);
      h->BitBtn1->click();
      return d.result();
    }
    return 1;
  });
  w->action("ThongtinZULClick")->trigger();
  w->action("HienthiClick")->trigger();
  EXPECT_EQ(seen, (std::vector<QString>{qs("Thông tin về chương trình"), qs("Hiển thị trên màn hình")}));
  EXPECT_TRUE(w->picture().Switches.NodeNumbers);
  EXPECT_TRUE(w->Toolbar971->isHidden());
  // The boxes are the switches: one ticked and the dialog left by "&Thoát"
  // still shows from the next repaint on, as the box says; the toolbar
  // follows its box only on "&Nhận".
  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *h = qobject_cast<TFrmHienThi *>(&d);
    if (!h) return std::nullopt;
    h->setOn(TFrmHienThi::ElementNames, true);
    h->setOn(TFrmHienThi::Toolbar, true);
    h->BitBtn2->click();
    return d.result();
  });
  w->action("HienthiClick")->trigger();
  EXPECT_TRUE(w->picture().Switches.ElementNumbers);
  EXPECT_TRUE(w->Toolbar971->isHidden());
}

// The sample project drawn and fitted in a shown window; the picture is kept
// as a PNG when ZUL_SCREENSHOT names a file.
TEST_F(MainWindowTest, ShowsTheSampleProjectDrawnAndFitted) {
  const std::string sample = zultest::sourceDir() + "/examples/khung.zul";
  zultest::writeAll(prog_.file("zulin.sys"), sample + "\r\n");
  zul::ScriptedBoxes boxes;
  auto w = start();
  w->resize(1024, 768);
  w->show();
  QApplication::processEvents();
  w->ZoomTCClick();
  QApplication::processEvents();
  const QImage shot = w->grab().toImage();
  if (const char *out = std::getenv("ZUL_SCREENSHOT")) shot.save(QString::fromLocal8Bit(out));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(model_.ModelNodeCount, 4);
  EXPECT_EQ(w->windowTitle(), qs("ZULPRE [Sốliệu: khung.zul]"));
  // The drawing area is black with the frame's red elements on it.
  const QRect area(w->SB->viewport()->mapTo(w.get(), QPoint(0, 0)), w->SB->viewport()->size());
  int black = 0, red = 0;
  for (int y = area.top(); y < area.bottom(); y += 2)
    for (int x = area.left(); x < area.right(); x += 2) {
      const QColor c = shot.pixelColor(x, y);
      if (c == Qt::black) ++black;
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
    }
  EXPECT_GT(black, area.width() * area.height() / 8);
  EXPECT_GT(red, 50);
}

TEST_F(MainWindowTest, SavingOverAFileThatLoadedWithErrorsAsksFirst) {
  const std::string broken = "C x\r\nHE THONG\r\nDONVI=T,M \r\n\r\nNUT\r\n1 0 0\r\n2 abc 3\r\n\r\nKET THUC\r\n";
  zultest::writeAll(data_.file("K.zul"), broken);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  zul::ScriptedBoxes boxes;
  auto w = start();
  ASSERT_FALSE(boxes.shown.empty()); // the reader's message
  boxes.clear();
  boxes.answers = {zul::kResultNo};
  w->Ghit1Click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].kind, zul::BoxKind::Query);
  EXPECT_EQ(zultest::readAll(data_.file("K.zul")), broken);
}

TEST_F(MainWindowTest, FileQuestionsOfTheEditorGoToTheOpenDialog) {
  auto w = start();
  QString caption;
  answerFileDialog(data_.file("x.zul"), &caption);
  auto name = zul::chooseFileName({"Mở tệp tin", "&Mở", ""});
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, data_.file("x.zul"));
  EXPECT_EQ(caption, qs("Mở tệp tin|&Mở"));
  // The editor names no file: the name field keeps what it last held.
  QString shownName;
  zul::setModalHook([&shownName](QDialog &d) -> std::optional<int> {
    if (auto *open = qobject_cast<TfmOpen *>(&d)) shownName = open->edFileName->text();
    return 2;
  });
  EXPECT_FALSE(zul::chooseFileName({"Ghi tệp tin", "&Ghi", ""}));
  EXPECT_EQ(shownName, qs(data_.file("x.zul")));
}

TEST_F(MainWindowTest, HelpWithoutAHelpFileSaysSo) {
  zul::ScriptedBoxes boxes;
  auto w = start();
  w->Trgiptheodung1Click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Không mở được tệp trợ giúp: " + prog_.path() + "/help/Zul.hlp");
}

// The fit leaves room for the toolbars across the top: the command toolbar
// docked at the side takes nothing from the height (it would turn the scale
// negative, the picture upside down).
TEST_F(MainWindowTest, FitWithTheCommandToolbarDockedAtTheSide) {
  zultest::writeAll(data_.file("K.zul"), kSmall);
  zultest::writeAll(prog_.file("zulin.sys"), data_.file("K.zul"));
  auto w = start();
  w->show();
  QApplication::processEvents();
  const int screenHeight = w->picture().Screen.Height;
  w->ZoomTCClick();
  EXPECT_DOUBLE_EQ(model_.ViewScale,
                   (screenHeight - w->Toolbar972->height() - w->Toolbar971->height() - 120) / 3.0);
  w->addToolBar(Qt::LeftToolBarArea, w->Toolbar972);
  QApplication::processEvents();
  w->ZoomTCClick();
  EXPECT_DOUBLE_EQ(model_.ViewScale, (screenHeight - w->Toolbar971->height() - 120) / 3.0);
}
