/*
 * Builds the ZULPRE main window (menus, two toolbars with status panels, and the drawing area with
 * its popup menu) and runs the file, settings and view commands. Many menu items and buttons are
 * created without a handler. Other command objects find them by object name and connect them. At
 * start only new, open, exit, the recent entries and help work; EnableProjectCommands turns on the
 * rest once a project is created, opened or named by the pointer file on first show. Commands that
 * would drop the current project, and closing the window, go through offerSave first.
 */
#include "pre/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <functional>

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/help.h"
#include "platform/messages.h"
#include "platform/pictures.h"
#include "platform/qt_layer.h"
#include "platform/surface_view.h"
#include "shared_ui/about_dialog.h"
#include "pre/dialogs/display_dialog.h"
#include "pre/drawing_params_dialog.h"
#include "shared_ui/open_dialog.h"
#include "pre/params_dialog.h"
#include "pre/picture_view.h"
#include "pre/pointer_file.h"
#include "pre/units_dialog.h"

using zul::qs;
using namespace zulpre;

namespace {

const char *kSaveQuestion = "Bạn có muốn ghi lại tệp tin dữ liệu không";
const char *kNoNameCaption = "ZULPRE [Bạn chưa đặt tên tệp số liệu]";

// A view command arms its own operation: an element whose first end was
// picked is dropped (it would stay in the table with one end), and so is a
// first window corner.
void dropPendingElement(TFrmChinh &w) {
  // With no half-made element (AddElementStep 0) it returns at once, so a view command causes no
  // extra redraw.
  if (w.model().AddElementStep == 0) return;
  Bien::CancelPendingElement(w.model());
  w.ReDraw();
}

} // namespace

TFrmChinh::TFrmChinh(PreModel &model, MainWindowOptions options)
    : model_(model), picture_(model), options_(std::move(options)),
      recent_(options_.recentStore) {
  setObjectName(QStringLiteral("FrmChinh"));
  // An empty program folder falls back to the executable's folder, and the pointer file and help
  // file are looked for under it.
  if (options_.programFolder.empty())
    options_.programFolder = zul::u8(QCoreApplication::applicationDirPath());
  setFont(zul::fontByName("CD Sans Serif", 8));
  setWindowTitle(QStringLiteral("ZULPRE"));
  setDockNestingEnabled(false);
  // A read failure is only stored here. FormShow reports it once the window is on the screen, and
  // the destructor then leaves the file on disk untouched.
  recent_.load(&recentError_);
  buildMenus();
  buildToolbars();
  buildDrawingArea();
  rebuildRecentMenu();
  setContextMenuPolicy(Qt::NoContextMenu);
  // Every modal dialog's result is reported to dialogClosed while the window lives. The destructor
  // clears this first, so the observer never calls into a destroyed window.
  zul::setModalObserver([this](QDialog &d, int result) { dialogClosed(d, result); });
}

TFrmChinh::~TFrmChinh() {
  zul::setModalObserver(nullptr);
  // The file-dialog handler is cleared only when an open dialog exists, since only then did
  // addLifetimeDialog install it.
  if (dialog<TfmOpen>()) zul::setFileDialogHandler(nullptr);
  // A list that could not be read at start was said then, and stays as it is.
  std::string error;
  // The list is written back only when it was read successfully. A write failure goes to stderr
  // because no window is left to show it.
  if (recentError_.empty() && !recent_.save(&error)) std::fprintf(stderr, "%s\n", error.c_str());
}

void TFrmChinh::addLifetimeDialog(QDialog *dialog) {
  // A dialog without a parent is parented to the window but keeps its own window flags, so it
  // stays a separate top-level window instead of becoming an embedded child.
  if (!dialog->parent()) dialog->setParent(this, dialog->windowFlags());
  lifetimeDialogs_.push_back(dialog);
  if (auto *d = qobject_cast<TFrmHienThi *>(dialog)) {
    d->ReDraw = [this] {
      takeDisplaySwitches();
      ReDraw();
    };
    d->ShowToolbar = [this](bool on) { Toolbar971->setVisible(on); };
    // The boxes are the switches the picture reads, whichever way the dialog
    // is left; "&Nhận" repaints at once.
    for (QCheckBox *box : d->CheckBoxes)
      connect(box, &QCheckBox::toggled, this, [this] { takeDisplaySwitches(); });
    // Reads the boxes once at registration, so the picture starts with the dialog's initial
    // switches.
    takeDisplaySwitches();
  }
  // Every file question of the program (the text editor's too) goes to the
  // suite's own open/save dialog.
  if (auto *open = qobject_cast<TfmOpen *>(dialog)) {
    // The handler fills in the caption and OK text of the request, puts in the suggested file name
    // only when one is given, and returns no path when the dialog is not accepted.
    zul::setFileDialogHandler([open](const zul::FileDialogRequest &r) -> std::optional<std::string> {
      open->setWindowTitle(qs(r.caption));
      open->bbOK->setText(qs(r.okButton));
      if (!r.fileName.empty()) open->edFileName->setText(QFile::decodeName(r.fileName.c_str()));
      if (zul::showModal(*open) != QDialog::Accepted) return std::nullopt;
      return open->chosenPath();
    });
  }
}

QAction *TFrmChinh::item(QMenu *menu, const char *caption, const char *name,
                         void (TFrmChinh::*handler)()) {
  QAction *a = menu->addAction(qs(caption));
  a->setObjectName(QString::fromLatin1(name));
  // An entry created without a handler is left unconnected. Its object name is what lets another
  // command object find it through findChild and connect it.
  if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  return a;
}

QAction *TFrmChinh::button(QToolBar *bar, const char *name, const char *hint, const char *glyph,
                           void (TFrmChinh::*handler)()) {
  // The view toolbar's glyphs are light blue and the main toolbar's are light yellow. This works
  // because buildToolbars creates both bars before adding any button.
  QAction *a = bar->addAction(zul::glyphIcon(glyph, bar == Toolbar971 ? QColor(0xC0, 0xE0, 0xFF)
                                                                 : QColor(0xF0, 0xF0, 0xC0)),
                              qs(hint));
  a->setObjectName(QString::fromLatin1(name));
  a->setToolTip(qs(hint));
  if (handler) connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  return a;
}

QAction *TFrmChinh::action(const QString &name) const {
  return findChild<QAction *>(name);
}

void TFrmChinh::buildMenus() {
  QMenuBar *bar = menuBar();
  // Top-level menus go into menus_ in creation order. Index 0 is the file menu, 1 to 8 run from
  // "Sơ đồ" to "Tham số", and 9 is help.
  auto menu = [this, bar](const char *caption, const char *name) {
    QMenu *m = bar->addMenu(qs(caption));
    m->setObjectName(QString::fromLatin1(name));
    menus_.push_back(m);
    return m;
  };

  FileMenu = menu("&Tệp", "Tep1");
  item(FileMenu, "Số liệu &mới ...", "Sliumi1Click", &TFrmChinh::Sliumi1Click);
  item(FileMenu, "Số liệu &cũ ...", "Mtpc1Click", &TFrmChinh::Mtpc1Click);
  projectMenuItems_.push_back(item(FileMenu, "&Ghi tệp ...", "Ghit1Click", &TFrmChinh::Ghit1Click));
  projectMenuItems_.push_back(
      item(FileMenu, "Ghi với tên &khác ...", "GhitepClick", &TFrmChinh::GhitepClick));
  projectMenuItems_.push_back(item(FileMenu, "Cấu &hình", "CauhinhClick", &TFrmChinh::CauhinhClick));
  projectMenuItems_.push_back(
      item(FileMenu, "&Sửa tệp tin số liệu", "SuaTepTinClick", &TFrmChinh::SuaTepTinClick));
  // recentTop_ marks where rebuildRecentMenu inserts the recent files. The second separator keeps
  // them apart from the exit item.
  recentTop_ = FileMenu->addSeparator();
  FileMenu->addSeparator();
  exitItem_ = item(FileMenu, "&Thoát khỏi chương trình", "Thotkhichngtrnh1Click",
                   &TFrmChinh::Thotkhichngtrnh1Click);

  QMenu *m = menu("&Sơ đồ ", "Sodo1");
  item(m, "Tạ&o hệ lưới", "TaoHeluoiClick");
  item(m, "Đo &khoảng cách", "DoKhoangCachClick");
  item(m, "&Thêm phần tử", "ThemPTThanhClick");
  item(m, "&Xoá phần tử", "XoaPTThanhClick");
  item(m, "&Sao chép phần tử", "SaochepPTClick");
  item(m, "&Dịch chuyển nút", "MoveNutClick");
  item(m, "&Chia cắt phần tử", "ChiacatPTClick");
  item(m, "Tạo p&hần tử đối xứng", "TaoPTdoixungClick");
  QMenu *sub = m->addMenu(qs("Sắ&p xếp lại tên"));
  item(sub, "&Nút", "NutClick");
  item(sub, "&Thanh", "ThanhClick");
  sub = m->addMenu(qs("Thư &viện kết cấu"));
  item(sub, "Khung phẳng", "Khungphng1Click");
  item(sub, "Dàn hình thang", "Dnhnhthang1Click");
  item(sub, "Dàn tam giác", "Dntamgic1Click");
  item(sub, "Dầm liên tục", "Dmlintc1Click");

  m = menu("Tiết &diện", "Titdin1");
  item(m, "&Tiết diện hình học ...", "Dngtitdinhnhhc1Click");
  item(m, "Tiết diện thép &hình ...", "Titdinthphnh1Click");
  item(m, "Tiết diện &bất kỳ ...", "Titdinbtk1Click");
  item(m, "&Xoá tiết diện", "Xotitdin1Click");

  m = menu("&Vật liệu", "Vtliu1");
  item(m, "&Vật liệu ....", "Vtliubtng1Click");
  item(m, "&Xoá vật liệu", "Xovtliu1Click");

  m = menu("&Phần tử ĐB", "Phntb1");
  item(m, "&Thanh giải phóng liên kết", "Phntcbit1Click");
  item(m, "&Mặt cắt thanh", "MatcatthanhClick");
  item(m, "&Xoá phần tử đặc biệt", "Xophntcbit1Click");

  m = menu("Điều kiện &biên", "iukinbin1");
  item(m, "Điều kiện &biên tổng quát", "dkbientonngquatClick");
  sub = m->addMenu(qs("Điều kiện biên &cụ thể"));
  item(sub, "&Ngàm cứng", "dkbngamClick");
  item(sub, "Gối &cố định", "dkbgoicodinhClick");
  item(sub, "&Gối di động phương X", "dkbgoididongxClick");
  item(sub, "Gối &di động phương Y", "dkbgoididongyClick");
  item(sub, "Ngà&m trượt phương X", "dkbngamtruotxClick");
  item(sub, "Ngàm &trượt phương Y", "dkbngamtruotyClick");
  item(m, "&Xoá điều kiện biên", "Xoiukinbin1Click");

  LoadMenu = menu("Tải trọ&ng", "Titrng1");
  m = LoadMenu;
  item(m, "&Trường hợp tải trọng", "Trnghptitrng1Click");
  item(m, "Trọng lượng &bản thân", "Trnglngring1Click");
  item(m, "Tải trọng t&hanh", "Titrngthanh1Click");
  item(m, "Tải trọng &nút", "Titrngnt1Click");
  item(m, "&Chuyển vị gối tựa", "Chuynvgita1Click");
  item(m, "&Xoá tải trọng thanh", "Xotitrng1Click");
  item(m, "X&oá tải trọng nút", "Xotitrngnt1Click");
  item(m, "Tự động &dồn tải trọng gió", "Tngdntitrnggi1Click");
  sub = m->addMenu(qs("Tổ hợ&p tải trọng"));
  combinationItems_ = {
      item(sub, "&Theo tên trường hợp tải", "Tntrnghpti1Click", &TFrmChinh::Tntrnghpti1Click),
      item(sub, "Theo nhó&m trường hợp tải", "Nhmtitrng1Click", &TFrmChinh::Nhmtitrng1Click),
      item(sub, "&Nhập trực tiếp", "Nhptctip1Click", &TFrmChinh::Nhptctip1Click)};
  // The three combination modes are checkable items, and setCombinationChecks ticks at most one of
  // them.
  for (QAction *a : combinationItems_) a->setCheckable(true);

  m = menu("T&hiết kế", "Thitk1");
  item(m, "Thiết kế &cột", "Thitkct1Click");
  item(m, "Thiết kế &dầm", "Thitkdm1Click");
  item(m, "Thiết kế &dàn", "MnTKDanClick");
  item(m, "&Số liệu kiến trúc", "Sliukintrc1Click");
  item(m, "Tham số &bản vẽ", "Thamsbnv1Click", &TFrmChinh::Thamsbnv1Click);
  item(m, "&Xoá số liệu thiết kế", "Xothitk1Click");
  item(m, "Xoá số liệu &kiến trúc", "Xosliukintrc1Click");

  m = menu("Tha&m số", "Thams1");
  item(m, "&Hiển thị", "HienthiClick", &TFrmChinh::HienthiClick);
  item(m, "&Thiết lập tham số", "Thitlpthams1Click", &TFrmChinh::Thitlpthams1Click);

  m = menu("T&rợ giúp", "Trgip1");
  QAction *help = item(m, "&Trợ giúp theo nội dung", "Trgiptheodung1Click",
                       &TFrmChinh::Trgiptheodung1Click);
  help->setShortcut(QKeySequence(Qt::Key_F1));
  item(m, "Thông tin &về chương trình", "ThongtinZULClick", &TFrmChinh::ThongtinZULClick);

  // Without a project only the file menu's new, open and exit, the recent
  // entries and help work.
  for (size_t i = 1; i <= 8; ++i) menus_[i]->menuAction()->setEnabled(false);
  for (QAction *a : projectMenuItems_) a->setEnabled(false);
}

void TFrmChinh::buildToolbars() {
  Toolbar972 = new QToolBar(qs("Thanh công cụ"), this);
  Toolbar972->setObjectName(QStringLiteral("Toolbar972"));
  Toolbar972->setAllowedAreas(Qt::AllToolBarAreas);
  Toolbar972->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, Toolbar972);
  // The break puts Toolbar971 on its own row below Toolbar972.
  addToolBarBreak(Qt::TopToolBarArea);
  Toolbar971 = new QToolBar(qs("Thanh công cụ"), this);
  Toolbar971->setObjectName(QStringLiteral("Toolbar971"));
  // The view bar may sit only at the top, while the main bar may be docked at any edge.
  Toolbar971->setAllowedAreas(Qt::TopToolBarArea);
  Toolbar971->setIconSize(QSize(24, 24));
  addToolBar(Qt::TopToolBarArea, Toolbar971);

  QToolBar *t = Toolbar972;
  button(t, "ToolbarButton9714", "Tạo tệp mới", "Mới", &TFrmChinh::Sliumi1Click);
  button(t, "ToolbarButton9715", "Mở tệp cũ", "Mở", &TFrmChinh::Mtpc1Click);
  struct B {
    const char *name, *hint, *glyph;
    void (TFrmChinh::*handler)();
  };
  // Entries with nullptr are connected elsewhere by object name (ToolbarButton973 by the load
  // commands, for example). Only the save, edit, combination, drawing, display and settings
  // buttons are handled here.
  const B project[] = {
      {"Dim", "Đo khoảng cách giữa hai nút", "Đo", nullptr},
      {"ToolbarButton9711", "Ghi tệp", "Ghi", &TFrmChinh::Ghit1Click},
      {"ToolbarButton9717", "Sửa tệp số liệu", "Sửa", &TFrmChinh::SuaTepTinClick},
      {"ToolbarButton974", "Thêm phần tử", "+PT", nullptr},
      {"ToolbarButton9719", "Xoá phần tử", "-PT", nullptr},
      {"ToolbarButton975", "Thư viện khung phẳng", "KP", nullptr},
      {"ToolbarButton9712", "Tiết diện", "TD", nullptr},
      {"ToolbarButton9710", "Vật liệu", "VL", nullptr},
      {"ToolbarButton971", "Giải phóng liên kết", "GP", nullptr},
      {"ToolbarButton9721", "Điều kiện biên", "ĐB", nullptr},
      {"ToolbarButton9720", "Trường hợp tải", "TH", nullptr},
      {"ToolbarButton973", "Tải trọng thanh", "TT", nullptr},
      {"ToolbarButton972", "Tải trọng nút", "TN", nullptr},
      {"ToolbarButton976", "Tổ hợp tải trọng", "THT", &TFrmChinh::Tntrnghpti1Click},
      {"ToolbarButton979", "Thiết kế cột", "Cột", nullptr},
      {"ToolbarButton977", "Thiết kế dầm", "Dầm", nullptr},
      {"ToolbarButton9713", "Số liệu kiến trúc", "KT", nullptr},
      {"ToolbarButton978", "Tham số bản vẽ", "BV", &TFrmChinh::Thamsbnv1Click},
      {"ToolbarButton9718", "Hiển thị", "HT", &TFrmChinh::HienthiClick},
      {"ToolbarButton9716", "Thiết lập tham số", "TS", &TFrmChinh::Thitlpthams1Click},
  };
  // Only these buttons wait for a project. New, open and "Ra" (exit) are added outside this list
  // and stay enabled.
  for (const B &b : project) projectButtons_.push_back(button(t, b.name, b.hint, b.glyph, b.handler));
  button(t, "Ra", "Thoát khỏi ZULPRE", "Ra", &TFrmChinh::Thotkhichngtrnh1Click);

  t = Toolbar971;
  viewButtons_ = {button(t, "ZoomPan", "Di chuyển", "DC", &TFrmChinh::ZoomPanClick),
                  button(t, "ZoomIn", "Phóng to", "+", &TFrmChinh::ZoomInClick),
                  button(t, "ZoomOut", "Thu nhỏ", "−", &TFrmChinh::ZoomOutClick),
                  button(t, "ZoomTC", "Tất cả", "TC", &TFrmChinh::ZoomTCClick),
                  button(t, "ZoomWin", "Cửa sổ", "[ ]", &TFrmChinh::ZoomWinClick)};
  auto panel = [t](const char *name, int width) {
    auto *l = new QLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setFixedWidth(width);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->addWidget(l);
    return l;
  };
  t->addSeparator();
  Panel1 = panel("Panel1", 234);
  Panel2 = panel("Panel2", 80);
  Panel3 = panel("Panel3", 80);
  // The panel's text before any project exists, when no load case is current.
  Panel1->setText(qs(" Chưa xác định trường hợp tải hiện thời"));

  for (QAction *a : projectButtons_) a->setEnabled(false);
  // The view buttons stay disabled too until EnableProjectCommands, since there is nothing to zoom
  // or pan.
  for (QAction *a : viewButtons_) a->setEnabled(false);
}

void TFrmChinh::buildDrawingArea() {
  view_ = new NhapSL::PictureView(picture_, this);
  // view_ and SB point to the same widget; SB is the name the rest of the window uses.
  SB = view_;
  SB->setObjectName(QStringLiteral("SB"));
  QPalette pal = SB->palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::Base, Qt::black);
  SB->setPalette(pal);
  SB->viewport()->setPalette(pal);
  SB->viewport()->setAutoFillBackground(true);
  view_->Home();
  setCentralWidget(SB);

  PM = new QMenu(this);
  PM->setObjectName(QStringLiteral("PM"));
  item(PM, "Thoát", "Exit1", &TFrmChinh::Exit1Click);
  item(PM, "Di chuyển", "ZoomPan1", &TFrmChinh::ZoomPanClick);
  item(PM, "Phóng to", "ZoomIn1", &TFrmChinh::ZoomIn1Click);
  item(PM, "Thu nhỏ", "ZoomOut1", &TFrmChinh::ZoomOut1Click);
  item(PM, "Tất cả", "ZoomTC1", &TFrmChinh::ZoomTCClick);
  // The window's own context menu is turned off in the constructor, so a right click on the
  // drawing opens only PM, at the mouse position.
  SB->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SB, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &pos) { PM->popup(SB->mapToGlobal(pos)); });
}

// ------------------------------------------------------------- recent files

void TFrmChinh::rebuildRecentMenu() {
  for (QAction *a : recentActions_) {
    FileMenu->removeAction(a);
    // deleteLater waits until control returns to the event loop, so the actions are not destroyed
    // in the middle of the current call.
    a->deleteLater();
  }
  recentActions_.clear();
  // The entries sit between the two separators above the exit item.
  QList<QAction *> all = FileMenu->actions();
  const qsizetype at = all.indexOf(recentTop_) + 1;
  // The entries go in just after the first separator. Normally that is before the second
  // separator; exit is the fallback when nothing follows.
  QAction *before = at < all.size() ? all[at] : exitItem_;
  const QFontMetrics fm(FileMenu->font());
  int n = 0;
  for (const std::string &name : recent_.items()) {
    ++n;
    // Long paths are shortened in the middle to 200 pixels. The full path is kept in the action's
    // data and in the click handler.
    const QString shown = fm.elidedText(qs(name), Qt::ElideMiddle, 200);
    // Entries are shown as "&1", "&2"… so the digit works as a keyboard key, while their object
    // names count from MRUItem0.
    auto *a = new QAction(QStringLiteral("&%1 %2").arg(n).arg(shown), FileMenu);
    a->setObjectName(QStringLiteral("MRUItem%1").arg(n - 1));
    a->setData(qs(name));
    // The handler captures the path by value, so each entry keeps opening its own file even after
    // the list is rebuilt.
    connect(a, &QAction::triggered, this, [this, name] { MRUFileListMRUItemClick(name); });
    FileMenu->insertAction(before, a);
    recentActions_.push_back(a);
  }
}

// ------------------------------------------------------------- window state

void TFrmChinh::SetCaption() {
  if (model_.DataFileName.empty())
    setWindowTitle(qs(kNoNameCaption));
  else
    setWindowTitle(qs("ZULPRE [Sốliệu: ") + qs(zul::fileNameOf(model_.DataFileName)) + ']');
}

void TFrmChinh::EnableProjectCommands() {
  for (size_t i = 1; i <= 8; ++i) menus_[i]->menuAction()->setEnabled(true);
  for (QAction *a : projectMenuItems_) a->setEnabled(true);
  for (QAction *a : projectButtons_) a->setEnabled(true);
  for (QAction *a : viewButtons_) a->setEnabled(true);
  projectPresent_ = true;
}

void TFrmChinh::ShowUnitsStatus() {
  static const char *const forces[] = {"Tấn", "Kg", "Gam", "KN", "N"};
  static const char *const lengths[] = {" / Mét", " / Cm", " / Mm"};
  // Unit indices outside the tables show empty text instead of reading past them. For example,
  // ForceUnit 3 with LengthUnit 1 shows "KN / Cm".
  const char *force = model_.ForceUnit < 5 ? forces[model_.ForceUnit] : "";
  const char *length = model_.LengthUnit < 3 ? lengths[model_.LengthUnit] : "";
  Panel3->setText(qs(force) + qs(length));
}

void TFrmChinh::setCombinationChecks(int mode) {
  // Mode 1 to 3 ticks exactly one item, while mode 0 clears all three, as a new project does.
  for (int i = 0; i < 3; ++i) combinationItems_[i]->setChecked(mode == i + 1);
}

void TFrmChinh::setViewCursor(int number) {
  viewCursor_ = number;
  const QCursor c = cursorFor(number);
  // The cursor is set on both the scroll area and its viewport, because the viewport is the widget
  // under the mouse over the drawing.
  SB->setCursor(c);
  SB->viewport()->setCursor(c);
}

QCursor TFrmChinh::cursorFor(int number) {
  switch (number) {
  case kCursorPanDown: return QCursor(Qt::ClosedHandCursor);
  case kCursorPan: return QCursor(Qt::OpenHandCursor);
  case kCursorZoomIn: return zul::magnifierCursor(true);
  case kCursorZoomOut: return zul::magnifierCursor(false);
  case kCursorAdd:
    // A corner at (4, 4) with a plus beside it. The delete cursor below draws the same corner with
    // a cross.
    return zul::paintedCursor(4, 4, [](QPainter &p) {
      p.drawLine(QPointF(4, 4), QPointF(4, 14));
      p.drawLine(QPointF(4, 4), QPointF(14, 4));
      p.drawLine(QPointF(10, 22), QPointF(26, 22));
      p.drawLine(QPointF(18, 14), QPointF(18, 30));
    });
  case kCursorDelete:
    return zul::paintedCursor(4, 4, [](QPainter &p) {
      p.drawLine(QPointF(4, 4), QPointF(4, 14));
      p.drawLine(QPointF(4, 4), QPointF(14, 4));
      p.drawLine(QPointF(12, 14), QPointF(26, 28));
      p.drawLine(QPointF(26, 14), QPointF(12, 28));
    });
  case kCursorCross: return QCursor(Qt::CrossCursor);
  default: return QCursor(Qt::ArrowCursor);
  }
}

// ------------------------------------------------------------- start-up

void TFrmChinh::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Once the window is on the screen: a project that another program is
  // still saving is waited for with the window there, busy, not before it.
  if (!started_) QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TFrmChinh::FormShow() {
  if (started_) return;
  started_ = true;
  // A recent-file list that is there but cannot be read is said once; the
  // program goes on without it and writes nothing over it.
  if (!recentError_.empty()) zul::showError(recentError_);
  auto project = readPointerFile(options_.programFolder);
  // No project is named by the pointer file, so the window starts with an empty model and the
  // project commands stay disabled.
  if (!project) {
    resetModel();
    ReDraw();
    return;
  }
  // The name is set before the caption and the commands are enabled before loading, so LoadProject
  // runs with the window already showing the project.
  model_.DataFileName = *project;
  SetCaption();
  EnableProjectCommands();
  LoadProject();
}

// ------------------------------------------------------------- file commands

bool TFrmChinh::fileExistsForOpen(const std::string &name, std::string *resolved) {
  auto found = zul::resolveExisting(name);
  std::error_code ec;
  // A directory with that name counts as not found. The error code only keeps is_directory from
  // throwing.
  if (!found || std::filesystem::is_directory(*found, ec)) {
    zul::showMessage("Không tìm thấy tệp tin " + name);
    return false;
  }
  *resolved = *found;
  return true;
}

bool TFrmChinh::offerSave() {
  // With no project or no changes there is nothing to lose, so the calling command goes on without
  // asking.
  if (!projectPresent_ || !hasChanges()) return true;
  // Esc or the box's close button: the user has not chosen to lose the
  // work, so the command that asked goes no further.
  switch (zul::askYesNoOrCancel(kSaveQuestion, "&Có", "&Không")) {
  // "Yes" lets the command go on only if the save succeeded. A failed or cancelled save keeps the
  // project in place.
  case zul::Answer::Yes: return save();
  case zul::Answer::No: return true;
  case zul::Answer::Cancel: break;
  }
  return false;
}

void TFrmChinh::Ghit1Click() { save(); }

bool TFrmChinh::save() {
  if (model_.DataFileName.empty()) return saveUnderNewName();
  return saveAs(model_.DataFileName);
}

void TFrmChinh::GhitepClick() { saveUnderNewName(); }

bool TFrmChinh::saveUnderNewName() {
  auto *dlg = dialog<TfmOpen>();
  // Without a registered open dialog no name can be asked for, so the save fails.
  if (!dlg) return false;
  dlg->setWindowTitle(qs("Ghi số liệu"));
  dlg->bbOK->setText(qs("&Ghi"));
  dlg->edFileName->setText(qs(zul::fileNameOf(model_.DataFileName)));
  std::string name;
  // The dialog is shown again until a name is confirmed. Cancelling returns false with the caption
  // restored.
  for (;;) {
    if (zul::showModal(*dlg) != QDialog::Accepted) {
      SetCaption();
      return false;
    }
    name = dlg->chosenPath();
    // Only the file-name part is checked for a dot. "data/frame" becomes "data/frame.zul", while
    // "frame.txt" stays as typed.
    if (zul::fileNameOf(name).find('.') == std::string::npos) name += ".zul";
    // Another project's file is replaced only when the user says so; else
    // the dialog comes back with the name as it was typed.
    if (zul::confirmReplace(name, model_.DataFileName)) break;
  }
  // The project takes the new name only once it is saved under it: after a
  // refused save the next plain save still goes to the file the project is.
  const bool written = saveAs(name);
  if (written) model_.DataFileName = name;
  SetCaption();
  return written;
}

void TFrmChinh::Sliumi1Click() {
  if (!offerSave()) return;
  // The units dialog gets pointers to these model fields.
  UnitsBinding binding{&model_.ForceUnit,          &model_.LengthUnit,    &model_.DrawingLimitX,
                       &model_.DrawingLimitY,      &model_.AnalyseCombination,
                       &model_.AnalyseDesign,      &model_.AnalyseDrawing};
  {
    TFrmGioiHanVe units(binding, this);
    // Only a result of 1 goes on to start a new project. The block ends the dialog before the
    // model is reset.
    if (zul::showModal(units) != 1) return;
  }
  // With no file name, the next plain save asks for one.
  model_.DataFileName.clear();
  setCombinationChecks(0);
  setWindowTitle(qs(kNoNameCaption));
  ShowUnitsStatus();
  resetModel();
  ReDraw();
  EnableProjectCommands();
  setViewCursor(kCursorDefault);
  // Marking last makes the fresh project count as unchanged, so offerSave does not ask about it
  // until it is edited.
  markSaved();
}

void TFrmChinh::Mtpc1Click() {
  if (!offerSave()) return;
  auto *dlg = dialog<TfmOpen>();
  if (!dlg) return;
  dlg->bbOK->setText(qs("&Mở"));
  dlg->setWindowTitle(qs("Mở tệp số liệu"));
  if (zul::showModal(*dlg) != QDialog::Accepted) return;
  std::string name;
  if (!fileExistsForOpen(dlg->chosenPath(), &name)) return;
  model_.DataFileName = name;
  // Only a file chosen through the open dialog is added to the recent list. Opening an entry from
  // the list does not change the list.
  recent_.add(name);
  recent_.save();
  rebuildRecentMenu();
  EnableProjectCommands();
  LoadProject();
  SetCaption();
  ShowUnitsStatus();
  setViewCursor(kCursorDefault);
}

void TFrmChinh::MRUFileListMRUItemClick(const std::string &fileName) {
  if (!offerSave()) return;
  std::string name;
  if (!fileExistsForOpen(fileName, &name)) return;
  model_.DataFileName = name;
  EnableProjectCommands();
  LoadProject();
  SetCaption();
  ShowUnitsStatus();
}

void TFrmChinh::Thotkhichngtrnh1Click() { close(); }

// closing_ is true while the save question is open. A second close arriving during that question
// is accepted without asking again.
void TFrmChinh::closeEvent(QCloseEvent *event) {
  if (!closing_) {
    closing_ = true;
    // A project the user wanted saved and that was not saved keeps the
    // program open.
    if (!offerSave()) {
      closing_ = false;
      event->ignore();
      return;
    }
  }
  event->accept();
  QMainWindow::closeEvent(event);
}

void TFrmChinh::Trgiptheodung1Click() {
  // The help file is looked for under the program folder, which falls back to the executable's
  // folder in the constructor.
  zul::openHelpFile(options_.programFolder + "/help/Zul.hlp");
}

// ------------------------------------------------------------- settings

void TFrmChinh::CauhinhClick() {
  UnitsBinding binding{&model_.ForceUnit,          &model_.LengthUnit,    &model_.DrawingLimitX,
                       &model_.DrawingLimitY,      &model_.AnalyseCombination,
                       &model_.AnalyseDesign,      &model_.AnalyseDrawing};
  TFrmGioiHanVe units(binding, this, true);
  // Only a result of 1 refreshes the units panel and resets the cursor.
  if (zul::showModal(units) != 1) return;
  ShowUnitsStatus();
  setViewCursor(kCursorDefault);
}

void TFrmChinh::HienthiClick() {
  if (auto *d = dialog<TFrmHienThi>()) zul::showModal(*d);
}

// The display dialog's switches, as the picture reads them.
void TFrmChinh::takeDisplaySwitches() {
  auto *d = dialog<TFrmHienThi>();
  // When no display dialog is registered, the picture keeps the switches it already has.
  if (!d) return;
  NhapSL::DisplaySwitches &s = picture_.Switches;
  s.Nodes = d->isOn(TFrmHienThi::Nodes);
  s.NodeNumbers = d->isOn(TFrmHienThi::NodeNames);
  s.ElementNumbers = d->isOn(TFrmHienThi::ElementNames);
  s.Releases = d->isOn(TFrmHienThi::Releases);
  s.Sections = d->isOn(TFrmHienThi::Sections);
  s.Supports = d->isOn(TFrmHienThi::Supports);
  s.NodeLoads = d->isOn(TFrmHienThi::NodeLoads);
  s.MemberLoads = d->isOn(TFrmHienThi::MemberLoads);
  s.Grid = d->isOn(TFrmHienThi::Grid);
  s.CoordinateAxes = d->isOn(TFrmHienThi::Axes);
  s.LocalAxes = d->isOn(TFrmHienThi::LocalAxes);
}

void TFrmChinh::Thitlpthams1Click() {
  ParamsBinding binding{&model_.ZoomInRatio,
                        &model_.ZoomOutRatio,
                        &model_.DistributedLoadScale,
                        &model_.ConcentratedLoadScale,
                        &model_.LabelTextHeight,
                        {&model_.GridColour, &model_.NodeColour, &model_.ElementColour,
                         &model_.SupportColour, &model_.NodeNameColour, &model_.ElementNameColour},
                        [this] { ReDraw(); }};
  TFrmThamSo params(std::move(binding), this);
  zul::showModal(params);
}

void TFrmChinh::Thamsbnv1Click() {
  TFrmTSbanve drawing(model_, this);
  zul::showModal(drawing);
}

void TFrmChinh::ThongtinZULClick() {
  TfrmAbout about(TfrmAbout::Style::Pre, this);
  zul::showModal(about);
}

// ------------------------------------------------------------- view commands

void TFrmChinh::ZoomPanClick() {
  dropPendingElement(*this);
  // Arms operation 4 (pan) with the open-hand cursor. Zoom in and out by click arm 33 and 34, and
  // window zoom arms 21.
  model_.EditOperation = 4;
  setViewCursor(kCursorPan);
}

void TFrmChinh::ZoomInClick() {
  // The toolbar zoom acts at once by the set ratio, unlike the popup's zoom items, which only arm
  // an operation. Window zoom stays disabled afterwards until EnableProjectCommands turns the view
  // buttons on again.
  model_.ViewZoom *= model_.ZoomInRatio;
  ReDraw();
  action(QStringLiteral("ZoomWin"))->setEnabled(false);
}

void TFrmChinh::ZoomOutClick() {
  model_.ViewZoom *= model_.ZoomOutRatio;
  ReDraw();
  action(QStringLiteral("ZoomWin"))->setEnabled(false);
}

void TFrmChinh::ZoomIn1Click() {
  dropPendingElement(*this);
  model_.EditOperation = 33;
  setViewCursor(kCursorZoomIn);
}

void TFrmChinh::ZoomOut1Click() {
  dropPendingElement(*this);
  model_.EditOperation = 34;
  setViewCursor(kCursorZoomOut);
}

void TFrmChinh::ZoomTCClick() {
  // Fits the whole model, redraws and resets the cursor, leaving EditOperation as it was.
  ZoomAll();
  ReDraw();
  setViewCursor(kCursorDefault);
}

void TFrmChinh::ZoomWinClick() {
  dropPendingElement(*this);
  model_.EditOperation = 21;
  setViewCursor(kCursorCross);
}

// "Thoát" in the popup only restores the default cursor; the armed operation is not changed here.
void TFrmChinh::Exit1Click() { setViewCursor(kCursorDefault); }
