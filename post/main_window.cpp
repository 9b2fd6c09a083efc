/*
 * Main window of the result viewer. It builds the paint surface, the menus, two toolbars with the
 * case choosers, the status panels and three timers, and passes mouse, menu, toolbar and chooser
 * commands to the ResultView member view_. The view calls back through the host methods (view
 * size, scrolling, viewChanged) to repaint and to refresh the cursor, the popup checks, the status
 * text and the chooser lists. Start-up waits for the first show. Every open goes through
 * OpenResultSet, and keys are caught by an application-wide event filter. Timer1 drives the
 * oscillation, while Timer2 and Timer3 poll the view mode to enable or retitle commands.
 */
#include "post/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "platform/files.h"
#include "platform/help.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/profile_file.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "post/colours_dialog.h"
#include "post/display_options_dialog.h"
#include "post/factors_dialog.h"
#include "post/frame_painter.h"
#include "post/open_result_set.h"
#include "post/report_window.h"
#include "post/settings.h"
#include "shared_ui/about_dialog.h"
#include "shared_ui/open_dialog.h"

using zul::qs;
using namespace zulpost;

namespace {

// Only empty fields are filled: the program folder with the executable's directory and the
// settings path with viewerSettingsPath(). view_ is built from options_.settingsPath in the
// initializer list, so options_ must be declared before view_ in the class, because C++
// initialises members in declaration order.
MainWindowOptions completed(MainWindowOptions o) {
  if (o.programFolder.empty()) o.programFolder = zul::u8(QCoreApplication::applicationDirPath());
  if (o.settingsPath.empty()) o.settingsPath = zul::viewerSettingsPath();
  return o;
}

// The choosers' look: a fixed list in blue on light yellow (14679807).
const char *kChooserStyle = "QComboBox { background: #FFFFDF; color: blue; }";

} // namespace

// buildView must run before buildToolbars, because the popup's actions join projectActions_, which
// buildToolbars disables at its end. buildMenus must also precede buildToolbars, which hangs the
// recent-file menu TBMRUList1 on the open button.
TfmBDO::TfmBDO(MainWindowOptions options)
    : options_(completed(std::move(options))), view_(*this, options_.settingsPath) {
  setObjectName(QStringLiteral("fmBDO"));
  setWindowTitle(QStringLiteral("DAR-EDOZ"));
  setFont(zul::fontByName("CD", 8));
  buildView();
  buildMenus();
  buildToolbars();
  auto *status = statusBar();
  // StatusPanel0 has a fixed width of 450 and shows the view's status text from viewChanged.
  // StatusPanel1 takes the remaining stretch and shows the data file's status after an open.
  StatusPanel0 = new QLabel(status);
  StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
  StatusPanel0->setFixedWidth(450);
  StatusPanel1 = new QLabel(status);
  StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
  status->addWidget(StatusPanel0);
  status->addWidget(StatusPanel1, 1);

  // Timer1 is started only by btnDDClick, which replaces this 200 ms interval with one derived
  // from the chosen speed. Timer2 (50 ms) and Timer3 (100 ms) run for the whole life of the
  // window.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(50);
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
  Timer3 = new QTimer(this);
  Timer3->setObjectName(QStringLiteral("Timer3"));
  Timer3->setInterval(100);
  connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(); });
  Timer2->start();
  Timer3->start();

  // FormCreate: the recent-file list from the settings file.
  recent_ = ReadRecentList(zul::ProfileFile::open(options_.settingsPath));
  rebuildRecentMenu();
  // The form sees every key first.
  qApp->installEventFilter(this);
}

TfmBDO::~TfmBDO() { qApp->removeEventFilter(this); }

// A dialog without a parent gets this window as parent, so Qt deletes it with the window. The
// two-argument setParent keeps the dialog's own window flags, so it stays a separate window
// instead of becoming an embedded child widget.
void TfmBDO::addLifetimeDialog(QDialog *dialog) {
  if (!dialog->parent()) dialog->setParent(this, dialog->windowFlags());
  lifetimeDialogs_.push_back(dialog);
}

// ------------------------------------------------------------ widgets

QAction *TfmBDO::item(QMenu *menu, const char *caption, const char *name, void (TfmBDO::*handler)()) {
  QAction *a = menu->addAction(qs(caption));
  a->setObjectName(QString::fromLatin1(name));
  // A null handler gives an action with no connection; viewItem relies on this to connect the
  // action to view_ instead.
  if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  return a;
}

QAction *TfmBDO::viewItem(QMenu *menu, const char *caption, const char *name,
                          void (ResultView::*handler)()) {
  QAction *a = item(menu, caption, name);
  connect(a, &QAction::triggered, this, [this, handler] { (view_.*handler)(); });
  return a;
}

QAction *TfmBDO::button(QToolBar *bar, const char *name, const char *caption, const char *hint,
                        const char *glyph) {
  // Buttons on TBToolbar2 get a light blue tint and all others light yellow. This comparison needs
  // TBToolbar2 to be assigned before any button is made, which buildToolbars does first.
  const QColor tint = bar == TBToolbar2 ? QColor(0xC0, 0xE0, 0xFF) : QColor(0xF0, 0xF0, 0xC0);
  // Without a caption the hint serves as the action's text; only captioned buttons show that text
  // beside the icon.
  QAction *a = bar->addAction(zul::glyphIcon(glyph, tint), qs(caption ? caption : hint));
  a->setObjectName(QString::fromLatin1(name));
  a->setToolTip(qs(hint));
  if (caption)
    if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return a;
}

// The combo is stored in choosers_ under its id, so the ids index that array in syncChoosers and
// setOscillationControls. QComboBox::activated fires only on a user's choice, never on the
// programmatic updates made in syncChoosers.
QComboBox *TfmBDO::chooser(ChooserId id, const char *name, const char *hint) {
  auto *c = new QComboBox(TBToolbar2);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(false);
  c->setStyleSheet(QString::fromLatin1(kChooserStyle));
  c->setToolTip(qs(hint));
  c->setMinimumContentsLength(3);
  TBToolbar2->addWidget(c);
  choosers_[id] = c;
  connect(c, &QComboBox::activated, this, [this, id](int index) { chooserChosen(id, index); });
  return c;
}

void TfmBDO::buildMenus() {
  QMenuBar *bar = menuBar();
  bar->setObjectName(QStringLiteral("TBToolbar1"));
  auto menu = [bar](const char *caption, const char *name) {
    QMenu *m = bar->addMenu(qs(caption));
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };
  // Each item's object name is what action() looks up later, so the names must stay unique across
  // the window.
  QMenu *m = menu("&Tập tin", "mnTaptin");
  item(m, "&Mở tập tin", "mnMoTaptin", &TfmBDO::btnOpenClick)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  // The reopen submenu is filled by rebuildRecentMenu and also serves as the drop-down of the
  // btnOpen toolbar button.
  TBMRUList1 = m->addMenu(qs("Mở &lại tập tin"));
  TBMRUList1->setObjectName(QStringLiteral("TBMRUList1"));
  m->addSeparator();
  item(m, "&Thoát", "mnThoat", &TfmBDO::btnRaClick)->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));

  m = menu("&Chi tiết", "mnChitiet");
  // The listing starts disabled; Timer3Timer later enables and retitles it from the view mode.
  QAction *listing = viewItem(m, "&Chi tiết nội lực", "mnChitietNL", &ResultView::mnChitietNLClick);
  listing->setEnabled(false);

  m = menu("&Kết quả", "mnKetqua");
  // Only the internal force, displacement and reinforcement reports become project actions. The
  // other report items stay enabled even without an open project.
  projectActions_.push_back(item(m, "&Nội lực", "mnKQNoiLuc", &TfmBDO::mnKQNoiLucClick));
  projectActions_.push_back(item(m, "Chuyển &vị", "mnKQCVi", &TfmBDO::mnKQCViClick));
  item(m, "&Tổ hợp", "mnKQTohop", &TfmBDO::mnKQTohopClick);
  projectActions_.push_back(item(m, "Cốt t&hép", "mnKQCotthep", &TfmBDO::mnKQCotthepClick));
  item(m, "Cốt thép &dầm", "mnKQCotthepDam", &TfmBDO::mnKQCotthepDamClick);
  item(m, "&Cốt thép cột", "mnKQCotthepCot", &TfmBDO::mnKQCotthepCotClick);
  item(m, "Kiểm tra dàn", "mnKQKTDan", &TfmBDO::mnKQKTDanClick);

  m = menu("&Hệ thống", "mnHethong");
  item(m, "&Hiển thị", "mnHienthi", &TfmBDO::mnHienthiClick);
  item(m, "&Thiết lập cấu hình", "mnCauhinh", &TfmBDO::mnCauhinhClick);

  m = menu("T&rợ giúp", "mnTrogiup");
  item(m, "&Hướng dẫn sử dụng", "mnHDSudung", &TfmBDO::mnHDSudungClick)->setShortcut(QKeySequence(Qt::Key_F1));
  item(m, "&Thông tin về chương trình", "mnTTin", &TfmBDO::mnTTinClick);
}

void TfmBDO::buildToolbars() {
  TBToolbar2 = new QToolBar(qs("Sơ đồ"), this);
  TBToolbar2->setObjectName(QStringLiteral("TBToolbar2"));
  TBToolbar2->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, TBToolbar2);
  addToolBarBreak(Qt::TopToolBarArea);
  TBToolbar3 = new QToolBar(qs("Công cụ"), this);
  TBToolbar3->setObjectName(QStringLiteral("TBToolbar3"));
  TBToolbar3->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, TBToolbar3);

  // Every diagram button becomes a project action, disabled until a result set opens.
  auto viewButton = [this](const char *name, const char *caption, const char *hint,
                           const char *glyph, void (ResultView::*handler)()) {
    QAction *a = button(TBToolbar2, name, caption, hint, glyph);
    connect(a, &QAction::triggered, this, [this, handler] { (view_.*handler)(); });
    projectActions_.push_back(a);
    return a;
  };
  // The trailing newline splits each chooser's tooltip into two lines.
  const char *casesHint = "Xem các trường hợp \n";
  viewButton("btnKhung", "SĐ Khung", "Hiển thị sơ đồ khung", "K", &ResultView::btnKhungClick);
  viewButton("btnTai", "Tải trọng", "Các trường hợp tải trọng", "T", &ResultView::btnTaiClick);
  chooser(ChooserLoads, "cbTAI", "Xem các trường hợp tải trọng");
  viewButton("btnLD", "Lực dọc", "Các trường hợp lực dọc", "N", &ResultView::btnLDClick);
  // The temporary string lives until the end of the full expression, so its c_str() stays valid
  // for the whole chooser call, which converts the text to a QString before returning.
  chooser(ChooserAxial, "cbLD", (std::string(casesHint) + "biểu đồ lực dọc").c_str());
  viewButton("btnLC", "Lực cắt", "Các trường hợp lực cắt", "Q", &ResultView::btnLCClick);
  chooser(ChooserShear, "cbLC", (std::string(casesHint) + "biểu đồ lực cắt").c_str());
  viewButton("btnMM", "Mômen", "Các trường hợp mômen", "M", &ResultView::btnMMClick);
  chooser(ChooserMoment, "cbMM", (std::string(casesHint) + "biểu đồ mô men").c_str());
  viewButton("btnBDB", "BĐ Bao", "Các trường hợp biểu đồ bao", "B", &ResultView::btnBDBClick);
  chooser(ChooserEnvelope, "cbBDB", (std::string(casesHint) + "biểu đồ bao").c_str());
  viewButton("btnCV", "Chuyển vị", "Các trường hợp chuyển vị", "CV", &ResultView::btnCVClick);
  chooser(ChooserDisplacement, "cbCV", (std::string(casesHint) + "biểu đồ chuyển vị").c_str());
  viewButton("btnCHT", "SH Thép", "Hiển thị số hiệu thép", "SH", &ResultView::btnCHTClick);
  viewButton("btnKTD", "Kiểm tra dàn", "Kiểm tra dàn", "KT", &ResultView::btnKTDClick);

  QToolBar *t = TBToolbar3;
  // Open, refresh and exit are not project actions, so they work with no project loaded.
  QAction *open = button(t, "btnOpen", nullptr, "Mở tập tin số liệu", "Mở");
  connect(open, &QAction::triggered, this, [this] { btnOpenClick(); });
  // With MenuButtonPopup, a click on the button runs the open dialog while its arrow shows the
  // recent files.
  if (auto *b = qobject_cast<QToolButton *>(t->widgetForAction(open))) {
    b->setMenu(TBMRUList1);
    b->setPopupMode(QToolButton::MenuButtonPopup);
  }
  QAction *refresh = button(t, "TBItem1", "Refresh", "Đọc lại số liệu", "R");
  connect(refresh, &QAction::triggered, this, [this] { TBItem1Click(); });
  t->addSeparator();
  auto toolButton = [this, t](const char *name, const char *caption, const char *hint,
                              const char *glyph, void (ResultView::*handler)()) {
    QAction *a = button(t, name, caption, hint, glyph);
    if (handler) connect(a, &QAction::triggered, this, [this, handler] { (view_.*handler)(); });
    projectActions_.push_back(a);
    return a;
  };
  // A null handler is used for Print and oscillation, which connect to this window's own methods
  // instead of the view.
  toolButton("ZoomPan", nullptr, "Dịch chuyển sơ đồ", "DC", &ResultView::mnPanClick);
  toolButton("btnZoomIn", nullptr, "Phóng to sơ đồ", "+", &ResultView::mnZoomOutClick);
  toolButton("btnZoomOut", nullptr, "Thu nhỏ sơ đồ", "−", &ResultView::mnZoomInClick);
  toolButton("btnZoomAll", nullptr, "Hiển thị toàn bộ", "TB", &ResultView::btnZoomAllClick);
  toolButton("btnDIM", "Kích thước", "Kích thước", "KT", &ResultView::btnDIMClick);
  toolButton("btnXoaDim", "Xoá kích thước", "Xoá kích thước", "XK", &ResultView::btnXoaDimClick);
  t->addSeparator();
  toolButton("btnChitiet", nullptr, "Xem chi tiết", "?", &ResultView::mnDetailClick);
  QAction *print = toolButton("btnPrint", "Print", "In sơ đồ", "In", nullptr);
  connect(print, &QAction::triggered, this, [this] { btnPrintClick(); });
  // Although btnDD is a project action, Timer2Timer resets its enabled state every 50 ms from the
  // view mode.
  QAction *oscillation = toolButton("btnDD", "Dao dong", "Xem sơ đồ chuyển vị", "DĐ", nullptr);
  connect(oscillation, &QAction::triggered, this, [this] { btnDDClick(); });
  t->addSeparator();
  QAction *exit = button(t, "btnRa", nullptr, "Thoát", "Ra");
  connect(exit, &QAction::triggered, this, [this] { btnRaClick(); });
  t->addSeparator();
  // The units text stays bare until OpenResultSet appends the model's units.
  lbDVT = new QLabel(qs("Đơn vị tính: "), t);
  lbDVT->setObjectName(QStringLiteral("lbDVT"));
  t->addWidget(lbDVT);
  // Every chooser and project action, the popup's included, stays disabled until
  // EnableProjectCommands runs after a successful open.
  for (QComboBox *c : choosers_) c->setEnabled(false);
  for (QAction *a : projectActions_) a->setEnabled(false);
}

void TfmBDO::buildView() {
  SB = new zul::SurfaceView(this);
  SB->setObjectName(QStringLiteral("SB"));
  // The surface has a fixed square size of kPaintBoxSize; scrolling moves over it, and painting is
  // left entirely to view_.paint.
  SB->setSurfaceSize({kPaintBoxSize, kPaintBoxSize});
  SB->setPainter([this](zul::Canvas &canvas) { view_.paint(canvas); });
  setCentralWidget(SB);
  // Any button other than right or middle, such as a side button, is passed to the view as Left.
  auto button = [](Qt::MouseButton b) {
    return b == Qt::RightButton ? MouseButton::Right : b == Qt::MiddleButton ? MouseButton::Middle
                                                                             : MouseButton::Left;
  };
  connect(SB, &zul::SurfaceView::mousePressed, this,
          [this, button](QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers) {
            view_.ImageMouseDown(button(b), p.x(), p.y());
          });
  connect(SB, &zul::SurfaceView::mouseMoved, this,
          [this](QPoint p, Qt::MouseButtons, Qt::KeyboardModifiers) { view_.ImageMouseMove(p.x(), p.y()); });
  connect(SB, &zul::SurfaceView::mouseReleased, this,
          [this, button](QPoint p, Qt::MouseButton b, Qt::KeyboardModifiers) {
            view_.ImageMouseUp(button(b), p.x(), p.y());
          });

  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
  // Exit1 is not a project action, so it stays enabled without a project.
  viewItem(PopupMenu, "Exit", "Exit1", &ResultView::Exit1Click);
  PopupMenu->addSeparator();
  for (QAction *a : {viewItem(PopupMenu, "ZoomAll", "ZoomAll1", &ResultView::btnZoomAllClick),
                     viewItem(PopupMenu, "Zoom In", "ZoomIn1", &ResultView::mnZoomInClick),
                     viewItem(PopupMenu, "Zoom Out", "ZoomOut1", &ResultView::mnZoomOutClick),
                     viewItem(PopupMenu, "Pan", "Pan1", &ResultView::mnPanClick)})
    projectActions_.push_back(a);
  PopupMenu->addSeparator();
  projectActions_.push_back(viewItem(PopupMenu, "Detail", "Detail1", &ResultView::mnDetailClick));
  // These four items show the view's current mode as a check mark, which viewChanged sets from
  // popupCheck.
  for (const char *name : {"ZoomIn1", "ZoomOut1", "Pan1", "Detail1"})
    PopupMenu->findChild<QAction *>(QString::fromLatin1(name))->setCheckable(true);
  SB->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SB, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &pos) { PopupMenu->popup(SB->mapToGlobal(pos)); });
}

// findChild searches the window's whole object tree by name and returns null when nothing matches.
// Callers other than run and Timer2Timer use the result directly, so those names must exist.
QAction *TfmBDO::action(const QString &name) const { return findChild<QAction *>(name); }

// Entries are numbered from 1 with an accelerator, for example "&1 name", and get object names
// MRU1, MRU2 and so on. Each lambda copies its name, so it stays valid after recent_ is replaced.
void TfmBDO::rebuildRecentMenu() {
  TBMRUList1->clear();
  int n = 0;
  for (const std::string &name : recent_) {
    QAction *a = TBMRUList1->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QFile::decodeName(name.c_str())));
    a->setObjectName(QStringLiteral("MRU%1").arg(n));
    connect(a, &QAction::triggered, this, [this, name] { TBMRUList1Click(name); });
  }
}

// ------------------------------------------------------------ the view's host

int TfmBDO::viewWidth() const { return SB->viewport()->width(); }
// The viewport's size excludes the scroll bars, so the view fits its frame to the area actually
// shown.
int TfmBDO::viewHeight() const { return SB->viewport()->height(); }

zul::Point TfmBDO::scrollPosition() const {
  const QPoint p = SB->scrollPosition();
  return {p.x(), p.y()};
}

void TfmBDO::scrollTo(int x, int y) { SB->scrollTo(x, y); }

// Numbers come from view_.cursor(); any number not listed here gives the ordinary arrow.
QCursor TfmBDO::cursorFor(int number) {
  switch (number) {
  case CursorDrag: return QCursor(Qt::OpenHandCursor);
  case CursorDragDown: return QCursor(Qt::ClosedHandCursor);
  case CursorZoomIn: return zul::magnifierCursor(false);
  case CursorZoomOut: return zul::magnifierCursor(true);
  case CursorQuery: return QCursor(Qt::WhatsThisCursor);
  case CursorCross: return QCursor(Qt::CrossCursor);
  default: return QCursor(Qt::ArrowCursor);
  }
}

void TfmBDO::viewChanged() {
  SB->viewport()->update();
  const QCursor cursor = cursorFor(view_.cursor());
  // Magnifier cursors are bitmaps, and all bitmap cursors share one shape, so they cannot be
  // compared by shape and are set again each time. The viewport keeps its own cursor, so both
  // widgets are set.
  if (SB->viewport()->cursor().shape() != cursor.shape() || cursor.shape() == Qt::BitmapCursor) {
    SB->setCursor(cursor);
    SB->viewport()->setCursor(cursor);
  }
  const PopupCheck check = view_.popupCheck();
  action(QStringLiteral("Detail1"))->setChecked(check == PopupCheck::Detail);
  action(QStringLiteral("Pan1"))->setChecked(check == PopupCheck::Pan);
  action(QStringLiteral("ZoomOut1"))->setChecked(check == PopupCheck::ZoomOut);
  action(QStringLiteral("ZoomIn1"))->setChecked(check == PopupCheck::ZoomIn);
  StatusPanel0->setText(qs(view_.statusText()));
  syncChoosers();
}

// A list is rebuilt only when its texts differ from those shown. For example, shown {"1","2"}
// against items {"1","2"} changes only the index. The blocker silences the box's signals during
// clear and setCurrentIndex. An Index of -1 leaves no item selected.
void TfmBDO::syncChoosers() {
  for (int i = 0; i < kChooserCount; ++i) {
    QComboBox *box = choosers_[static_cast<size_t>(i)];
    const Chooser &c = view_.chooser(static_cast<ChooserId>(i));
    QStringList items;
    for (const std::string &s : c.Items) items << qs(s);
    QSignalBlocker block(box);
    QStringList shown;
    for (int k = 0; k < box->count(); ++k) shown << box->itemText(k);
    if (shown != items) {
      box->clear();
      box->addItems(items);
    }
    if (box->currentIndex() != c.Index) box->setCurrentIndex(c.Index);
  }
}

// ------------------------------------------------------------ start-up

void TfmBDO::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // After the window has its size, so that the fit sees the view's size.
  if (!started_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TfmBDO::FormActivate() {
  if (started_) return;
  started_ = true;
  DisableProjectCommands();
  view_.ResetView();
  // A settings file that is there but cannot be read is said here, once: the
  // viewer goes on without a project and with its defaults, and writes
  // nothing over that file.
  std::string settingsError;
  // The error text stays empty when the file could be read; a non-empty text means the file exists
  // but could not be read.
  const ViewerSettings s =
      ReadViewerSettings(zul::ProfileFile::open(options_.settingsPath, &settingsError));
  view_.ClearView();
  if (!settingsError.empty()) {
    zul::showMessage(settingsError, "&Nhận");
    return;
  }
  const std::string &name = s.CurrentFile;
  // Nothing opens when no last file is recorded or when it no longer exists.
  if (name.empty() || !zul::resolveExisting(name)) return;
  OpenResultSet(name);
  // A failed open leaves CurrentFileName empty, and the view stays blank.
  if (!model().CurrentFileName.empty()) {
    view_.btnKhungClick();
    view_.btnZoomAllClick();
  }
}

// ------------------------------------------------------------ opening

void TfmBDO::OpenResultSet(const std::string &name) {
  // The argument may refer to model().CurrentFileName, which opening overwrites, so it is copied
  // before anything changes.
  const std::string fileName = name; // refresh passes the model's own name
  // A running oscillation would go on drawing the old shape over the new model.
  if (StopOscillation()) view_.ImagePaint();
  std::vector<std::string> recent;
  // On failure, nothing else changes: the recent menu, the status panels and the enabled commands
  // keep their previous state.
  if (!zulpost::OpenResultSet(model(), fileName, options_.settingsPath, &recent)) return;
  // The menu is rebuilt only when opening changed the recent list.
  if (recent != recent_) {
    recent_ = std::move(recent);
    rebuildRecentMenu();
  }
  StatusPanel1->setText(qs(DataFileStatusText(fileName)));
  EnableProjectCommands();
  lbDVT->setText(qs(UnitsLabelText(model())));
  view_.ShowOpened();
}

void TfmBDO::EnableProjectCommands() {
  for (QAction *a : projectActions_) a->setEnabled(true);
  for (QComboBox *c : choosers_) c->setEnabled(true);
}

void TfmBDO::DisableProjectCommands() {
  for (QAction *a : projectActions_) a->setEnabled(false);
  for (QComboBox *c : choosers_) c->setEnabled(false);
}

void TfmBDO::btnOpenClick() {
  // dialog<TfmOpen>() may give null, in which case the click does nothing.
  auto *open = dialog<TfmOpen>();
  if (!open) return;
  if (zul::showModal(*open) != QDialog::Accepted) return;
  OpenResultSet(open->chosenPath());
}

void TfmBDO::TBMRUList1Click(const std::string &fileName) { OpenResultSet(fileName); }

void TfmBDO::TBItem1Click() {
  // Without a loaded file, a refresh has nothing to reread.
  if (model().CurrentFileName.empty()) return;
  OpenResultSet(model().CurrentFileName);
}

void TfmBDO::btnRaClick() { close(); }

void TfmBDO::btnPrintClick() { view_.btnPrintClick(); }

// The same button starts and stops the oscillation.
void TfmBDO::btnDDClick() {
  // A running oscillation stops whatever became of its file.
  if (StopOscillation()) {
    view_.ImagePaint(); // the still shape again
    return;
  }
  const std::string fileName = view_.DisplacementShapeFile();
  if (!zul::resolveExisting(fileName)) {
    zul::showMessage(kNoDisplacementShapeText, kContinueButton);
    return;
  }
  auto *factors = dialog<TfrmHS>();
  if (!factors || zul::showModal(*factors) != QDialog::Accepted) return;
  // No timer starts and no control changes when the dialog is cancelled or the frames cannot be
  // filled.
  if (!view_.FillAnimation(fileName)) return;
  view_.setAnimationFactor(factors->DisplacementFactor());
  // The interval comes from the speed chosen in the factors dialog.
  Timer1->setInterval(OscillationInterval(factors->AnimationSpeed()));
  Timer1->start();
  setOscillationControls(false);
}

// The return value says whether an oscillation was running, so callers repaint only when the
// picture actually changed.
bool TfmBDO::StopOscillation() {
  if (!Timer1->isActive()) return false;
  Timer1->stop();
  setOscillationControls(true);
  return true;
}

void TfmBDO::setOscillationControls(bool enabled) {
  // btnKhung, btnKTD, btnDD and Refresh are absent from this list, so they stay usable during the
  // oscillation; Timer1Timer stops the oscillation once the view mode leaves the displaced shape.
  for (const char *name : {"btnTai", "btnLD", "btnLC", "btnMM", "btnBDB", "btnCHT", "btnCV",
                           "ZoomPan", "btnZoomIn", "btnZoomOut", "btnZoomAll", "btnChitiet",
                           "btnPrint", "btnOpen", "btnRa"})
    action(QString::fromLatin1(name))->setEnabled(enabled);
  for (ChooserId id : {ChooserLoads, ChooserAxial, ChooserShear, ChooserMoment, ChooserEnvelope,
                       ChooserDisplacement})
    choosers_[id]->setEnabled(enabled);
}

// The index is stored first, so the diagram command that follows draws the newly chosen case.
void TfmBDO::chooserChosen(ChooserId id, int index) {
  view_.setChooserIndex(id, index);
  switch (id) {
  case ChooserLoads: view_.btnTaiClick(); break;
  case ChooserAxial: view_.btnLDClick(); break;
  case ChooserShear: view_.btnLCClick(); break;
  case ChooserMoment: view_.btnMMClick(); break;
  case ChooserEnvelope: view_.btnBDBClick(); break;
  case ChooserDisplacement: view_.btnCVClick(); break;
  default: break;
  }
}

// ------------------------------------------------------------ dialogs

void TfmBDO::mnHienthiClick() {
  TfrmHethong dialog(model(), options_.settingsPath, this);
  // The view repaints only when the dialog is accepted.
  if (zul::showModal(dialog) == QDialog::Accepted) view_.ImagePaint();
}

void TfmBDO::mnCauhinhClick() {
  TfrmCauhinh dialog(options_.settingsPath, this);
  if (zul::showModal(dialog) == QDialog::Accepted) view_.ImagePaint();
}

void TfmBDO::mnHDSudungClick() { zul::openHelpFile(options_.programFolder + kHelpFile); }

void TfmBDO::mnTTinClick() {
  TfrmAbout about(TfrmAbout::Style::Post, this);
  zul::showModal(about);
}

// The reports, in the order of kReports.
void TfmBDO::mnKQNoiLucClick() { ShowReport(model().BaseName, kReports[0]); }
void TfmBDO::mnKQCViClick() { ShowReport(model().BaseName, kReports[1]); }
void TfmBDO::mnKQTohopClick() { ShowReport(model().BaseName, kReports[2]); }
void TfmBDO::mnKQCotthepClick() { ShowReport(model().BaseName, kReports[3]); }
void TfmBDO::mnKQCotthepDamClick() { ShowReport(model().BaseName, kReports[4]); }
void TfmBDO::mnKQCotthepCotClick() { ShowReport(model().BaseName, kReports[5]); }
void TfmBDO::mnKQKTDanClick() { ShowReport(model().BaseName, kReports[6]); }

// ------------------------------------------------------------ keys and timers

bool TfmBDO::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Only the four plain modifier bits are kept, so a keypad flag does not spoil the comparisons.
  // Ctrl+Shift+Q pressed on the keypad still counts as Ctrl+Shift.
  modifiers &= Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
  // The key is consumed even when the action is missing or disabled.
  auto run = [this](const char *name) {
    QAction *a = action(QString::fromLatin1(name));
    if (a && a->isEnabled()) a->trigger();
    return true;
  };
  // Ctrl+Shift with N, Q or M picks envelope component 0, 1 or 2 and redraws the envelope. Any
  // other letter is not consumed.
  if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    const int component = key == Qt::Key_N ? 0 : key == Qt::Key_Q ? 1 : key == Qt::Key_M ? 2 : -1;
    if (component < 0) return false;
    QAction *a = action(QStringLiteral("btnBDB"));
    // When the envelope command is disabled, the key is consumed and the chosen component stays
    // unchanged.
    if (!a->isEnabled()) return true;
    view_.setChooserIndex(ChooserEnvelope, component);
    a->trigger();
    return true;
  }
  if (modifiers == (Qt::ControlModifier | Qt::AltModifier)) {
    switch (key) {
    case Qt::Key_M: return run("btnMM");
    case Qt::Key_N: return run("btnLD");
    case Qt::Key_Q: return run("btnLC");
    case Qt::Key_K: return run("btnKhung");
    case Qt::Key_T: return run("btnTai");
    case Qt::Key_C: return run("btnCV");
    default: return false;
    }
  }
  if (modifiers == Qt::ControlModifier && key == Qt::Key_P) return run("btnPrint");
  return false;
}

// Matching on text catches any key that types "+" or "-", on the main keyboard or the keypad. The
// key is consumed even when the button is disabled.
bool TfmBDO::FormKeyPress(const QString &text) {
  // "+" enlarges and "-" reduces one step, as the two zoom buttons' modes do.
  if (text == QLatin1String("+")) {
    // Each key follows its button's enabled state but calls the view's zoom directly.
    if (action(QStringLiteral("btnZoomIn"))->isEnabled()) view_.ZoomOutClick();
    return true;
  }
  if (text == QLatin1String("-")) {
    if (action(QStringLiteral("btnZoomOut"))->isEnabled()) view_.ZoomInClick();
    return true;
  }
  return false;
}

bool TfmBDO::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto *widget = qobject_cast<QWidget *>(watched);
  // Only keys aimed at widgets inside this window are handled; dialogs, being separate windows,
  // receive their keys untouched.
  if (!widget || widget->window() != this) return false;
  auto *key = static_cast<QKeyEvent *>(event);
  // Returning true stops the key from reaching the focused widget. Shortcuts are tried before the
  // typed text.
  if (FormKeyDown(key->key(), key->modifiers())) return true;
  return FormKeyPress(key->text());
}

void TfmBDO::Timer1Timer() {
  // The shape swings only in its own view: a view command that the
  // oscillation leaves enabled (the frame, the design checks) ends it.
  if (model().ViewMode != ViewDisplacedShape) {
    StopOscillation();
    return;
  }
  view_.Timer1Timer();
}

void TfmBDO::Timer2Timer() {
  // Running every 50 ms, this overrides any other enabling of btnDD: oscillation is offered only
  // in the displaced-shape view.
  if (QAction *dd = action(QStringLiteral("btnDD"))) dd->setEnabled(model().ViewMode == ViewDisplacedShape);
}

void TfmBDO::Timer3Timer() {
  QAction *listing = action(QStringLiteral("mnChitietNL"));
  const int mode = model().ViewMode;
  // In other modes the item keeps its last title but is disabled.
  if (mode == ViewFrame) listing->setText(qs("Chi tiết nội lực"));
  if (mode == ViewDisplacedShape) listing->setText(qs("Chi tiết chuyển vị"));
  listing->setEnabled(mode == ViewFrame || mode == ViewDisplacedShape);
}
