#pragma once
// ZULPre's main window: ten menus, two docking toolbars, three status panels,
// the popup menu, the drawing area and the project file commands.
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "platform/recent_files.h"
#include "pre/picture.h"
#include "pre/pre_model.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace zul {
class SurfaceView;
}
namespace NhapSL {
class PictureView;
}

namespace zulpre {

struct MainWindowOptions {
  // Where zulin.sys and the help folder lie; empty: the program's folder.
  std::string programFolder;
  // The recent-file list's file; empty: the default in the settings folder.
  std::string recentStore;
};

// The fixed numbers of the six cursors of the editing modes.
enum CursorNumber {
  kCursorPanDown = 1000, // pan, button held
  kCursorPan = 1001,     // pan armed
  kCursorZoomIn = 1002,
  kCursorZoomOut = 1003,
  kCursorAdd = 1004,
  kCursorDelete = 1005,
  kCursorCross = -3,     // zoom window
  kCursorDefault = 0,
};

} // namespace zulpre

class TFrmChinh : public QMainWindow {
  Q_OBJECT
public:
  explicit TFrmChinh(zulpre::PreModel &model, zulpre::MainWindowOptions options = {});
  ~TFrmChinh() override;

  zulpre::PreModel &model() { return model_; }
  // The picture of the model: the view transform, zoom to fit, the repaint.
  NhapSL::Picture &picture() { return picture_; }

  // The dialogs that live for the whole run, created at start-up in order.
  void addLifetimeDialog(QDialog *dialog);
  template <class D> D *dialog() const {
    for (QDialog *d : lifetimeDialogs_)
      if (auto *found = dynamic_cast<D *>(d)) return found;
    return nullptr;
  }
  const std::vector<QDialog *> &lifetimeDialogs() const { return lifetimeDialogs_; }

  // Start-up load: the project that zulin.sys names, silently. Runs once,
  // from the event loop once the window is first shown (or when a caller
  // runs it first).
  void FormShow();
  // Opening a project, in every path: reset, read, fit, redraw.
  void LoadProject();
  void EnableProjectCommands();
  void ShowUnitsStatus();
  // "ZULPRE [Sốliệu: name]" or "ZULPRE [Bạn chưa đặt tên tệp số liệu]".
  void SetCaption();
  void ReDraw();
  void ZoomAll();
  bool projectPresent() const { return projectPresent_; }
  // Offers to save the project before it is replaced or the program ends.
  // False when the user left the question (Esc, the close button) or wanted
  // the project saved and it was not (the write failed or the name was not
  // given): the command then stops and the project stays.
  bool offerSave();

  // File commands.
  void Sliumi1Click();       // new
  void Mtpc1Click();         // open
  void Ghit1Click();         // save
  void GhitepClick();        // save as
  void MRUFileListMRUItemClick(const std::string &fileName);
  void SuaTepTinClick();     // edit as text
  void Thotkhichngtrnh1Click(); // exit
  void Trgiptheodung1Click();   // help
  // Settings, display, about.
  void CauhinhClick();
  void HienthiClick();
  void Thitlpthams1Click();
  void Thamsbnv1Click(); // drawing parameters
  void ThongtinZULClick();
  // View commands.
  void ZoomPanClick();
  void ZoomInClick();
  void ZoomOutClick();
  void ZoomIn1Click();
  void ZoomOut1Click();
  void ZoomTCClick();
  void ZoomWinClick();
  void Exit1Click();
  // Combination input: by load kind, by load groups, explicit combinations.
  void Tntrnghpti1Click();
  void Nhmtitrng1Click();
  void Nhptctip1Click();

  // A menu item or toolbar button by its object name (the handler's name for
  // menu items, the button's name for buttons).
  QAction *action(const QString &name) const;
  const std::vector<QMenu *> &menus() const { return menus_; }
  const zul::RecentFiles &recentFiles() const { return recent_; }
  // The numbered recent-file entries of the file menu.
  std::vector<QAction *> recentActions() const { return recentActions_; }

  // The cursor of an editing mode on the drawing area.
  void setViewCursor(int number);
  int viewCursor() const { return viewCursor_; }
  static QCursor cursorFor(int number);

  QToolBar *Toolbar972 = nullptr; // the command buttons
  QToolBar *Toolbar971 = nullptr; // the view buttons and the status panels
  QLabel *Panel1 = nullptr;
  QLabel *Panel2 = nullptr;
  QLabel *Panel3 = nullptr;
  zul::SurfaceView *SB = nullptr; // the scroll box; its viewport is the paint box
  QMenu *PM = nullptr;
  QMenu *FileMenu = nullptr;
  QMenu *LoadMenu = nullptr;

signals:
  // ReDraw ran: the picture is painted anew, so whatever was drawn over it
  // between two repaints (the editor's band and marks) is gone.
  void redrawn();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void buildMenus();
  void buildToolbars();
  void buildDrawingArea();
  void rebuildRecentMenu();
  QAction *item(QMenu *menu, const char *caption, const char *name, void (TFrmChinh::*handler)() = nullptr);
  QAction *button(QToolBar *bar, const char *name, const char *hint, const char *glyph,
                  void (TFrmChinh::*handler)() = nullptr);
  void setCombinationChecks(int mode);
  // The combination dialog of a mode (1, 2, 3), as its menu command shows it.
  void combinationDialog(int mode);
  // The project changed since it was loaded or saved: its change count moved.
  bool hasChanges() const;
  // Every dialog closed through the layer: one accepted marks the project
  // changed, save those that change nothing a save writes.
  void dialogClosed(QDialog &dialog, int result);
  // Save and save as; true when the project was written.
  bool save();
  bool saveUnderNewName();
  // Writes the project under `name`: rebuilds the value lists, writes the
  // data file and the section-count file. True when both were written.
  bool saveAs(const std::string &name);
  void markSaved();
  void takeDisplaySwitches();
  void resetModel();
  bool fileExistsForOpen(const std::string &name, std::string *resolved);

  zulpre::PreModel &model_;
  NhapSL::Picture picture_;
  NhapSL::PictureView *view_ = nullptr;
  zulpre::MainWindowOptions options_;
  zul::RecentFiles recent_;
  std::vector<QDialog *> lifetimeDialogs_;
  std::vector<QMenu *> menus_;
  std::vector<QAction *> projectMenuItems_;
  std::vector<QAction *> projectButtons_;
  std::vector<QAction *> viewButtons_;
  std::vector<QAction *> combinationItems_;
  std::vector<QAction *> recentActions_;
  QAction *recentTop_ = nullptr;  // separator above the recent entries
  QAction *exitItem_ = nullptr;
  uint64_t savedChangeCount_ = 0; // the model's change count when last loaded or saved
  bool projectPresent_ = false;
  bool started_ = false;
  std::string recentError_; // why the recent-file list could not be read
  bool closing_ = false;
  int viewCursor_ = zulpre::kCursorDefault;
};
