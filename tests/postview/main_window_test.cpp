// The viewer's main window offscreen: start-up from the settings file, the
// enabled states, the keys, the timers, refresh and help.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "../post/post_fixture.h"
#include "platform/messages.h"
#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "post/main_window.h"
#include "post/display_options_dialog.h"
#include "post/factors_dialog.h"
#include "post/settings.h"
#include "post/startup.h"
#include "shared_ui/open_dialog.h"

using namespace zulpost;
using zul::qs;

namespace {

// The commands that need a project, and those that never wait for one.
const char *kProjectCommands[] = {
    "btnKhung", "btnTai",    "btnLD",     "btnLC",      "btnMM",      "btnBDB",  "btnCHT",
    "btnCV",    "btnKTD",    "ZoomPan",   "btnZoomIn",  "btnZoomOut", "btnZoomAll",
    "btnChitiet", "btnPrint", "btnDD",    "mnKQNoiLuc", "mnKQCVi",    "mnKQCotthep",
    "btnDIM",   "btnXoaDim", "ZoomAll1",  "ZoomIn1",    "ZoomOut1",   "Pan1",    "Detail1"};
const char *kAlwaysCommands[] = {"mnMoTaptin", "btnOpen",     "TBItem1",        "mnKQTohop",
                                 "mnKQCotthepDam", "mnKQCotthepCot", "mnKQKTDan", "mnHienthi",
                                 "mnCauhinh",  "mnHDSudung", "mnTTin",         "mnThoat",
                                 "btnRa",      "Exit1"};

class MainWindowTest : public ::testing::Test {
protected:
  void TearDown() override { zul::setModalHook(nullptr); }

  // The settings file names `project` under "Hienthoi" (none when empty).
  std::unique_ptr<TfmBDO> start(const std::string &project) {
    if (!project.empty())
      zultest::writeAll(settings(), "[Hienthoi]\r\nFile=" + project + "\r\n");
    MainWindowOptions o;
    o.programFolder = prog_.path();
    o.settingsPath = settings();
    std::unique_ptr<TfmBDO> w = createMainWindow(o);
    w->resize(1200, 900);
    w->FormActivate();
    return w;
  }
  std::string settings() const { return config_.file("DUZURE.INI"); }
  static bool enabled(TfmBDO &w, const char *name) {
    QAction *a = w.action(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
  }
  static void key(TfmBDO &w, int k, Qt::KeyboardModifiers mods, const QString &text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w.SB->viewport(), &press);
  }

  posttest::SampleCopy sample_;
  zultest::TempDir config_, prog_;
  zul::ScriptedBoxes boxes_;
  // Prints go to a recording printer, never to the system's.
  zul::RecordingPrinter printer_;
};

} // namespace

TEST_F(MainWindowTest, StartUpOpensTheProjectOfTheSettingsFile) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start(sample_.zul);
  EXPECT_EQ(w->windowTitle(), "DAR-EDOZ");
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.texts()[0];
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  EXPECT_EQ(w->model().ElementCount, 3);
  for (const char *name : kProjectCommands)
    if (std::string(name) != "btnDD") {
      EXPECT_TRUE(enabled(*w, name)) << name;
    }
  EXPECT_EQ(w->lbDVT->text(), qs("Đơn vị tính: T,M"));
  EXPECT_EQ(w->StatusPanel1->text(), qs(" Số liệu: " + sample_.zul));
  EXPECT_EQ(w->chooserBox(ChooserMoment)->count(), 4);
  EXPECT_EQ(w->chooserBox(ChooserEnvelope)->currentText(), "N");
  // The project went on top of the recent files.
  ASSERT_FALSE(w->TBMRUList1->actions().isEmpty());
  EXPECT_TRUE(w->TBMRUList1->actions()[0]->text().endsWith(qs(sample_.zul)));
}

TEST_F(MainWindowTest, WithoutAProjectTheViewIsBlackAndTheProjectCommandsDisabled) {
  for (const std::string &project : {std::string(), std::string("/no/such/khung.zul")}) {
    auto w = start(project);
    EXPECT_TRUE(boxes_.shown.empty()) << project; // a start-up name that is gone is ignored
    EXPECT_EQ(w->model().ViewMode, ViewNothing);
    ASSERT_EQ(w->view().picture().ops().size(), 1u);
    EXPECT_EQ(w->view().picture().ops()[0].kind, zul::CanvasOp::Kind::FillBlack);
    for (const char *name : kProjectCommands) EXPECT_FALSE(enabled(*w, name)) << name;
    for (const char *name : kAlwaysCommands) EXPECT_TRUE(enabled(*w, name)) << name;
    for (int id = 0; id < kChooserCount; ++id)
      EXPECT_FALSE(w->chooserBox(static_cast<ChooserId>(id))->isEnabled());
    // Refresh before any opening does nothing.
    w->TBItem1Click();
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_EQ(w->model().ViewMode, ViewNothing);
  }
}

// A settings file that is there but cannot be read is said once at start,
// naming it; the viewer waits without a project, and leaves the file as it is.
TEST_F(MainWindowTest, AnUnreadableSettingsFileIsSaidAtStart) {
  namespace fs = std::filesystem;
  for (zultest::Unreadable kind :
       {zultest::Unreadable::Fifo, zultest::Unreadable::Sparse2G, zultest::Unreadable::Folder}) {
    SCOPED_TRACE(zultest::unreadableName(kind));
    zultest::makeUnreadable(settings(), kind);
    boxes_.clear();
    {
      auto w = start("");
      EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Không đọc được tệp " + settings() + ": " +
                                                   zultest::unreadableReason(kind)});
      EXPECT_EQ(w->model().ViewMode, ViewNothing);
      for (const char *name : kProjectCommands) EXPECT_FALSE(enabled(*w, name)) << name;
    }
    EXPECT_EQ(fs::is_fifo(settings()), kind == zultest::Unreadable::Fifo);
    EXPECT_EQ(fs::is_directory(settings()), kind == zultest::Unreadable::Folder);
    if (kind == zultest::Unreadable::Sparse2G) {
      EXPECT_EQ(fs::file_size(settings()), 2ull << 30);
    }
  }
}

TEST_F(MainWindowTest, StartUpStepsRunOnTheFirstActivationOnly) {
  auto w = start(sample_.zul);
  w->view().ZoomOutClick();
  w->view().btnTaiClick();
  const double scale = w->model().DrawScale;
  w->FormActivate(); // activated again after a dialog closed
  EXPECT_EQ(w->model().DrawScale, scale);
  EXPECT_EQ(w->model().ViewMode, ViewLoads);
}

TEST_F(MainWindowTest, KeysRunTheirCommandsOnlyWhileEnabled) {
  // Without a project nothing happens.
  auto idle = start("");
  int prints = 0;
  QObject::connect(idle->action(QStringLiteral("btnPrint")), &QAction::triggered, [&] { ++prints; });
  key(*idle, Qt::Key_P, Qt::ControlModifier);
  key(*idle, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  key(*idle, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
  key(*idle, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  EXPECT_EQ(prints, 0);
  EXPECT_EQ(idle->model().ViewMode, ViewNothing);
  EXPECT_EQ(idle->model().DrawScale, kDefaultDrawScale);
  EXPECT_EQ(idle->chooserBox(ChooserEnvelope)->currentIndex(), -1);
  idle.reset();

  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start(sample_.zul);
  QObject::connect(w->action(QStringLiteral("btnPrint")), &QAction::triggered, [&] { ++prints; });
  key(*w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(prints, 1);
  key(*w, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl+P
  EXPECT_EQ(prints, 1);

  const double scale = w->model().DrawScale;
  for (int i = 0; i < 3; ++i) key(*w, Qt::Key_Plus, Qt::ShiftModifier, QStringLiteral("+"));
  EXPECT_NEAR(w->model().DrawScale, scale * 1.1 * 1.1 * 1.1, 1e-9);
  key(*w, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
  EXPECT_NEAR(w->model().DrawScale, scale * 1.1 * 1.1 * 1.1 * 0.9, 1e-9);

  key(*w, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w->model().ViewMode, ViewEnvelope);
  EXPECT_EQ(w->chooserBox(ChooserEnvelope)->currentText(), "Q");
  key(*w, Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(w->model().ViewMode, ViewMoment);
  key(*w, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  key(*w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier); // not exact
  EXPECT_EQ(w->model().ViewMode, ViewFrame);

  // A disabled view command keeps its key off too.
  w->action(QStringLiteral("btnTai"))->setEnabled(false);
  key(*w, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.texts()[0];
}

TEST_F(MainWindowTest, TimersFollowTheViewMode) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start(sample_.zul);
  QAction *listing = w->action(QStringLiteral("mnChitietNL"));
  w->Timer2Timer();
  w->Timer3Timer();
  EXPECT_FALSE(enabled(*w, "btnDD"));
  EXPECT_TRUE(listing->isEnabled());
  EXPECT_EQ(listing->text(), qs("Chi tiết nội lực"));
  w->view().btnCVClick();
  w->Timer2Timer();
  w->Timer3Timer();
  EXPECT_TRUE(enabled(*w, "btnDD"));
  EXPECT_EQ(listing->text(), qs("Chi tiết chuyển vị"));
  w->view().btnTaiClick();
  w->Timer3Timer();
  EXPECT_FALSE(listing->isEnabled());
  EXPECT_EQ(listing->text(), qs("Chi tiết chuyển vị"));
}

TEST_F(MainWindowTest, ChoosersRunTheirViewsAndRefreshReopens) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start(sample_.zul);
  w->chooserChosen(ChooserAxial, 2);
  EXPECT_EQ(w->model().ViewMode, ViewAxialForce);
  EXPECT_EQ(w->chooserBox(ChooserAxial)->currentText(), "3");
  const double fitted = w->view().model().DrawScale;
  w->view().ZoomOutClick();
  w->TBItem1Click();
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  EXPECT_EQ(w->model().DrawScale, fitted);
  EXPECT_EQ(w->chooserBox(ChooserAxial)->currentText(), "1");
}

// The recent-file menu follows the list of the settings file through the
// window's openings: a new project on top, one opened again moved up; a
// project that cannot be opened and one already on top leave both as they
// were, the settings file unwritten (its time of writing stays where the
// test set it).
TEST_F(MainWindowTest, RecentFileMenuFollowsTheOpenings) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start("");
  const std::string a = sample_.zul, b = sample_.dir.file("p1.zul");
  zultest::writeAll(b, posttest::rowProject(1, 0));
  const std::string missing = sample_.dir.file("khong.zul");
  struct Step {
    std::string name;
    std::vector<std::string> list;
    bool written;
  };
  const Step steps[] = {
      {a, {a}, true}, {b, {b, a}, true}, {missing, {b, a}, false}, {a, {a, b}, true}, {a, {a, b}, false},
  };
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const Step &step : steps) {
    SCOPED_TRACE(step.name);
    if (std::filesystem::exists(settings())) std::filesystem::last_write_time(settings(), past);
    w->OpenResultSet(step.name);
    std::vector<std::string> menu, expected;
    for (QAction *action : w->TBMRUList1->actions()) menu.push_back(action->text().toStdString());
    for (size_t i = 0; i < step.list.size(); ++i)
      expected.push_back("&" + std::to_string(i + 1) + " " + step.list[i]);
    EXPECT_EQ(menu, expected);
    EXPECT_EQ(ReadRecentList(zul::ProfileFile::open(settings())), step.list);
    EXPECT_EQ(std::filesystem::last_write_time(settings()) != past, step.written);
  }
  // The one-row project has no envelope file; the third is not there.
  EXPECT_EQ(boxes_.texts(), (std::vector<std::string>{
                                "Không có tập tin biểu đồ bao!. Biểu đồ bao sẽ không thể hiện đúng.",
                                "Không tìm thấy tệp tin " + missing}));
}

TEST_F(MainWindowTest, HelpWithoutItsFileSaysSo) {
  auto w = start("");
  w->mnHDSudungClick();
  EXPECT_EQ(boxes_.texts(),
            std::vector<std::string>{"Không mở được tệp trợ giúp: " + prog_.path() + "/HELP/zul.hlp"});
}

TEST_F(MainWindowTest, OpenDialogAndSettingsDialogRedraw) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start("");
  // The open command shows the viewer's open dialog; OK opens the named file.
  zul::setModalHook([this](QDialog &d) -> std::optional<int> {
    if (auto *open = qobject_cast<TfmOpen *>(&d)) {
      EXPECT_EQ(open->variant(), TfmOpen::Style::Post);
      open->edFileName->setText(qs(sample_.zul));
      return QDialog::Accepted;
    }
    return std::nullopt;
  });
  w->btnOpenClick();
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  EXPECT_TRUE(enabled(*w, "btnKhung"));

  // "&Hiển thị" with OK and the local axes on: the view redraws with the arrows.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    auto *dialog = qobject_cast<TfrmHethong *>(&d);
    if (!dialog) return std::nullopt;
    dialog->FormActivate();
    dialog->chkTrucDiaPhuong->setChecked(true);
    dialog->btnOKClick();
    return dialog->result();
  });
  const size_t before = w->view().picture().ops().size();
  w->mnHienthiClick();
  EXPECT_TRUE(w->model().ShowLocalAxes);
  EXPECT_EQ(w->view().picture().ops().size(), before + 18); // six lines per element
}

// Opening another project clears what the status bar said of the one before:
// the frame view that the opening shows says nothing, and the steel areas of
// the new project give its own figures.
TEST_F(MainWindowTest, OpeningAnotherProjectClearsTheStatusOfTheOneBefore) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  posttest::SampleCopy other;
  ASSERT_EQ(other.runZultohop(), 0);
  // Columns: the two areas at one end added, 1 + 2 at node 1 of element 1;
  // beams: the largest, 5.5 of element 2.
  other.write(".sdt", "1 0 1 0 0 2 0 0\r\n2 1 0 0 0 0 5.5 0\r\n3 0 0 0 0 0 0 0\r\n");
  auto w = start(sample_.zul);
  EXPECT_EQ(w->StatusPanel0->text(), QString());
  w->view().btnCHTClick();
  // The sample's largest column area: 4.02 + 4.02 at node 2 of element 1;
  // its largest beam area 7.63, element 2.
  EXPECT_EQ(w->StatusPanel0->text(),
            qs("Diện tích thép cột lớn nhất:     8.04 (1) -  Diện tích thép dầm lớn nhất:     7.63 (2)"));

  zul::setModalHook([&](QDialog &d) -> std::optional<int> {
    auto *open = qobject_cast<TfmOpen *>(&d);
    if (!open) return std::nullopt;
    open->edFileName->setText(qs(other.zul));
    return QDialog::Accepted;
  });
  w->action(QStringLiteral("mnMoTaptin"))->trigger();
  ASSERT_EQ(w->model().CurrentFileName, other.zul);
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  EXPECT_EQ(w->StatusPanel0->text(), QString());
  EXPECT_EQ(w->StatusPanel1->text(), qs(" Số liệu: " + other.zul));
  w->view().btnCHTClick();
  EXPECT_EQ(w->StatusPanel0->text(),
            qs("Diện tích thép cột lớn nhất:     3.00 (1) -  Diện tích thép dầm lớn nhất:     5.50 (2)"));
  EXPECT_TRUE(boxes_.shown.empty()) << boxes_.texts()[0];
}

TEST_F(MainWindowTest, OscillationStartsStopsAndContinuesWhereItStopped) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start(sample_.zul);
  w->view().setChooserIndex(ChooserDisplacement, 2); // case 3
  w->view().btnCVClick();
  w->Timer2Timer();
  QAction *dd = w->action(QStringLiteral("btnDD"));
  ASSERT_TRUE(dd->isEnabled());

  // Closing the factors dialog without OK starts nothing.
  zul::setModalHook([](QDialog &) -> std::optional<int> { return QDialog::Rejected; });
  dd->trigger();
  EXPECT_FALSE(w->Timer1->isActive());

  // "abc" as the factor gives 500; a speed of 0 ms gives the 100 ms interval.
  zul::setModalHook([](QDialog &d) -> std::optional<int> {
    auto *hs = dynamic_cast<TfrmHS *>(&d);
    if (!hs) return std::nullopt;
    hs->edHS->setText(QStringLiteral("abc"));
    hs->edSpeed->setText(QStringLiteral("0"));
    return QDialog::Accepted;
  });
  dd->trigger();
  ASSERT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->Timer1->interval(), 100);
  EXPECT_EQ(w->view().animationFactor(), 500);
  const char *off[] = {"btnTai", "btnLD", "btnLC", "btnMM", "btnBDB", "btnCHT", "btnCV",
                       "ZoomPan", "btnZoomIn", "btnZoomOut", "btnZoomAll", "btnChitiet",
                       "btnPrint", "btnOpen", "btnRa"};
  for (const char *name : off) EXPECT_FALSE(enabled(*w, name)) << name;
  for (ChooserId id : {ChooserLoads, ChooserAxial, ChooserShear, ChooserMoment, ChooserEnvelope,
                       ChooserDisplacement})
    EXPECT_FALSE(w->chooserBox(id)->isEnabled());
  EXPECT_TRUE(enabled(*w, "btnDD"));

  // The ticks: phase 0 (the frame at rest) first, the shape alone on black.
  w->Timer1Timer();
  const auto &first = w->view().picture().ops();
  ASSERT_EQ(first.size(), 4u); // the clear and three white elements
  EXPECT_EQ(first[0].kind, zul::CanvasOp::Kind::FillBlack);
  EXPECT_EQ(first[1].pen.colour, zul::colours::White);
  for (int i = 0; i < 8; ++i) w->Timer1Timer(); // phases 1..7 (7 twice), then 6
  EXPECT_EQ(w->view().animationPhases().phase(), 5);
  EXPECT_FALSE(w->view().animationPhases().rising());

  // A second click stops it: the controls back, the still shape redrawn.
  dd->trigger();
  EXPECT_FALSE(w->Timer1->isActive());
  for (const char *name : off) EXPECT_TRUE(enabled(*w, name)) << name;
  EXPECT_TRUE(w->chooserBox(ChooserDisplacement)->isEnabled());
  EXPECT_EQ(w->view().picture().ops()[1].pen.colour, 255u); // the frame in its colour
  // Started again it goes on from phase 5, falling.
  dd->trigger();
  ASSERT_TRUE(w->Timer1->isActive());
  EXPECT_EQ(w->view().animationPhases().phase(), 5);
  w->Timer1Timer();
  EXPECT_EQ(w->view().animationPhases().phase(), 4);

  // Refresh stops it first; so does a view command the oscillation leaves on.
  w->TBItem1Click();
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_TRUE(enabled(*w, "btnOpen"));
  w->view().btnCVClick();
  dd->trigger();
  ASSERT_TRUE(w->Timer1->isActive());
  w->action(QStringLiteral("btnKhung"))->trigger();
  w->Timer1Timer();
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_EQ(w->model().ViewMode, ViewFrame);
  EXPECT_TRUE(enabled(*w, "btnTai"));

  // Without the displacement file: the message, nothing starts.
  sample_.remove(".cv3");
  w->view().setChooserIndex(ChooserDisplacement, 2); // the refresh chose case 1
  w->view().btnCVClick();
  boxes_.clear();
  dd->trigger();
  EXPECT_FALSE(w->Timer1->isActive());
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{kNoDisplacementShapeText});
}

TEST_F(MainWindowTest, PrintAndDimensionButtonsRunTheirCommands) {
  ASSERT_EQ(sample_.runZultohop(), 0);
  auto w = start(sample_.zul);
  w->action(QStringLiteral("btnPrint"))->trigger();
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].pageLine(), "page 3508 2480 landscape");
  EXPECT_EQ(printer_.jobs[0].canvas.ops()[0].text, "Sơ đồ khung");
  w->action(QStringLiteral("btnDIM"))->trigger();
  EXPECT_EQ(w->model().MouseMode, MouseDimension);
  w->model().DimensionCount = 1;
  w->model().DimensionTable[1] = {1, 4};
  w->action(QStringLiteral("btnXoaDim"))->trigger();
  EXPECT_EQ(w->model().DimensionCount, 0);
  EXPECT_EQ(w->model().MouseMode, MouseNothing);
}
