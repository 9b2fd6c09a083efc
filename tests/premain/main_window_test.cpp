#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "common/test_util.h"
#include "platform/file_dialog.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"
#include "model/data_file_reader.h"
#include "model/data_file_editor.h"
#include "pre/dialogs/display_dialog.h"
#include "platform/surface_view.h"
#include "pre/main_window.h"
#include "pre/open_dialog.h"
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
    auto w = std::make_unique<TFrmChinh>(model_, options_);
    createLifetimeDialogs(*w);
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
  EXPECT_EQ(w->lifetimeDialogs().size(), 3u);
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
