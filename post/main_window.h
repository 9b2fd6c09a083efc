#pragma once
// TfmBDO, the viewer's main window: the menu bar, the view toolbar with the
// load-case choosers, the file-and-zoom toolbar with the units label, the
// status bar, the view's popup menu, the timers, the keys, and the black
// scrolling view of the frame (a virtual paint box of 21000 x 21000 pixels).
// What the view shows and does is ResultView's; the window carries the
// widgets, the opening of projects, the recent files, the dialogs and the
// enabled states.
#include <QMainWindow>

#include <array>
#include <string>
#include <vector>

#include "post/result_view.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace zul {
class SurfaceView;
}

namespace zulpost {

struct MainWindowOptions {
  // The folder of the help folder "HELP"; empty: the program's folder.
  std::string programFolder;
  // The settings file; empty: zul::viewerSettingsPath().
  std::string settingsPath;
};

// The help file beside the program.
inline constexpr const char *kHelpFile = "/HELP/zul.hlp";

} // namespace zulpost

class TfmBDO : public QMainWindow, private zulpost::ResultViewHost {
  Q_OBJECT
public:
  explicit TfmBDO(zulpost::MainWindowOptions options = {});
  ~TfmBDO() override;

  zulpost::ResultView &view() { return view_; }
  zulpost::ResultModel &model() { return view_.model(); }

  // The dialogs that live for the whole run (the open dialog, the factors
  // dialog), created at start-up.
  void addLifetimeDialog(QDialog *dialog);
  template <class D> D *dialog() const {
    for (QDialog *d : lifetimeDialogs_)
      if (auto *found = dynamic_cast<D *>(d)) return found;
    return nullptr;
  }

  // Start-up, on the first activation only: the project commands disabled,
  // the view reset and cleared, and the project named by "Hienthoi"/"File"
  // of the settings file opened when it exists.
  void FormActivate();
  // The opening of a project with its results, in every path (open, a
  // recent file, refresh, start-up).
  void OpenResultSet(const std::string &fileName);
  void EnableProjectCommands();
  void DisableProjectCommands();

  // Commands.
  void btnOpenClick();
  void TBMRUList1Click(const std::string &fileName);
  void TBItem1Click(); // refresh
  void btnRaClick();
  void btnPrintClick();
  // The oscillation: starts it (after OK in the factors dialog) or stops it.
  void btnDDClick();
  // Stops a running oscillation and gives the controls it disabled back;
  // false when none ran.
  bool StopOscillation();
  void mnHienthiClick();
  void mnCauhinhClick();
  void mnHDSudungClick();
  void mnTTinClick();
  // The reports of the "&Kết quả" menu.
  void mnKQNoiLucClick();
  void mnKQCViClick();
  void mnKQTohopClick();
  void mnKQCotthepClick();
  void mnKQCotthepDamClick();
  void mnKQCotthepCotClick();
  void mnKQKTDanClick();
  // A chooser's item chosen by the user: its view command.
  void chooserChosen(zulpost::ChooserId id, int index);

  // Keys: true when the key was one of the window's (its command ran when
  // enabled). Modifiers must match exactly.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  bool FormKeyPress(const QString &text);

  // The timers' ticks.
  void Timer1Timer(); // one frame of the oscillation
  void Timer2Timer(); // btnDD enabled exactly in view 8
  void Timer3Timer(); // the caption and enabled state of mnChitietNL

  // A menu item, button or popup item by its object name.
  QAction *action(const QString &name) const;
  QComboBox *chooserBox(zulpost::ChooserId id) const { return choosers_[id]; }
  static QCursor cursorFor(int number);

  QToolBar *TBToolbar2 = nullptr; // views and choosers
  QToolBar *TBToolbar3 = nullptr; // file, zoom, detail, print, oscillation, exit
  QLabel *lbDVT = nullptr;
  QLabel *StatusPanel0 = nullptr;
  QLabel *StatusPanel1 = nullptr;
  zul::SurfaceView *SB = nullptr;
  QMenu *PopupMenu = nullptr;
  QMenu *TBMRUList1 = nullptr; // the recent files: "Mở &lại tập tin" and the open button's drop-down
  QTimer *Timer1 = nullptr;    // the oscillation (off until it starts)
  QTimer *Timer2 = nullptr;
  QTimer *Timer3 = nullptr;

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // ResultViewHost
  int viewWidth() const override;
  int viewHeight() const override;
  zul::Point scrollPosition() const override;
  void scrollTo(int x, int y) override;
  void viewChanged() override;

  void buildMenus();
  void buildToolbars();
  void buildView();
  void rebuildRecentMenu();
  QAction *item(QMenu *menu, const char *caption, const char *name, void (TfmBDO::*handler)() = nullptr);
  QAction *viewItem(QMenu *menu, const char *caption, const char *name,
                    void (zulpost::ResultView::*handler)());
  QAction *button(QToolBar *bar, const char *name, const char *caption, const char *hint,
                  const char *glyph);
  QComboBox *chooser(zulpost::ChooserId id, const char *name, const char *hint);
  void syncChoosers();
  // The controls that the oscillation switches off while it runs.
  void setOscillationControls(bool enabled);

  zulpost::MainWindowOptions options_;
  zulpost::ResultView view_;
  std::vector<QDialog *> lifetimeDialogs_;
  std::vector<QAction *> projectActions_;
  std::array<QComboBox *, zulpost::kChooserCount> choosers_{};
  std::vector<std::string> recent_;
  bool started_ = false;
};
