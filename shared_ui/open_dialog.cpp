/*
 * Builds the suite's open-file dialog from Qt widgets: a combo with the folder and its parents, a
 * list of subfolders and then the files that match the chosen type, and a name field with OK and
 * cancel buttons. All of it turns on three members: folder_, the absolute folder shown, which is
 * also made the process's current folder; mask_, taken from the type combo; and nameTyped_, which
 * keeps the list from overwriting a name the user typed. A change of folder or type calls reread,
 * which refills the combo and the list, and the list's selection writes the name field. OK, or
 * activating a file, ends the dialog as Accepted only when the name field is not empty; every
 * cancel ends it with 2. In the Pre style a left press on the dialog's own area or its labels
 * moves the window.
 */
#include "shared_ui/open_dialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/qt_layer.h"

using zul::qs;

namespace {

// Item data: the entry's name and whether it is a folder.
constexpr int kNameRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

// Pairs of caption and pattern joined by '|'; the constructor splits the string and adds each
// caption to cbFileType with its pattern as item data, which cbFileTypeChange reads.
const char *kFilter = "Tệp tin số liệu (*.ZUL)|*.ZUL|Tất cả các tập tin (*.*)|*.*";

} // namespace

TfmOpen::TfmOpen(Style variant, QWidget *parent) : QDialog(parent), style_(variant) {
  setObjectName(QStringLiteral("fmOpen"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint);
  // Post gives the viewer's look: a bold title, other captions, blue buttons and a help button;
  // only Pre gets the window-drag handling.
  const bool post = variant == Style::Post;
  setFont(zul::fontByName(post ? "CD" : "CD Sans Serif", 9));
  const QString editColour = QStringLiteral("background-color: #FFFFEA;"); // $EAFFFF

  auto *outer = new QVBoxLayout(this);
  if (post) {
    Label1 = new QLabel(qs("Mở tập tin số liệu"), this);
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    outer->addWidget(Label1);
  }

  auto *top = new QHBoxLayout;
  Label2 = new QLabel(qs("Thư mục:"), this);
  cbDir = new QComboBox(this);
  cbDir->setObjectName(QStringLiteral("cbDir"));
  cbDir->setStyleSheet(editColour);
  cbDir->setMinimumWidth(260);
  // Makes an auto-raised tool button with an object name, a tooltip and one of the style's
  // standard icons.
  auto tool = [this](const char *name, const char *hint, QStyle::StandardPixmap icon) {
    auto *b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(qs(hint));
    b->setIcon(style()->standardIcon(icon));
    b->setAutoRaise(true);
    return b;
  };
  sbUpDir = tool("sbUpDir", "Trở lại thư mục trước", QStyle::SP_FileDialogToParent);
  BtnNewFold = tool("BtnNewFold", "Tạo Thư mục mới", QStyle::SP_FileDialogNewFolder);
  BtnList = tool("BtnList", "Hiện tên", QStyle::SP_FileDialogListView);
  BtnReport = tool("BtnReport", "Hiện chi tiết", QStyle::SP_FileDialogDetailedView);
  // List and Report are checkable and auto-exclusive, so checking one unchecks the other; List
  // starts checked, and the BtnListClick call at the end of the constructor hides the detail
  // columns to match.
  BtnList->setCheckable(true);
  BtnReport->setCheckable(true);
  BtnList->setAutoExclusive(true);
  BtnReport->setAutoExclusive(true);
  BtnList->setChecked(true);
  top->addWidget(Label2);
  top->addWidget(cbDir, 1);
  top->addWidget(sbUpDir);
  top->addWidget(BtnNewFold);
  top->addWidget(BtnList);
  top->addWidget(BtnReport);
  outer->addLayout(top);

  flFileList = new QTreeWidget(this);
  flFileList->setObjectName(QStringLiteral("flFileList"));
  flFileList->setColumnCount(3);
  flFileList->setHeaderLabels({qs("Tên"), qs("Kích thước"), qs("Ngày sửa")});
  flFileList->setRootIsDecorated(false);
  // Several items can be selected at once; flFileListClick picks one file name out of the
  // selection.
  flFileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  flFileList->setStyleSheet(QStringLiteral("QTreeWidget { background-color: #FFFFEA; }"));
  flFileList->setMinimumSize(420, 200);
  outer->addWidget(flFileList, 1);

  auto *grid = new QGridLayout;
  Label3 = new QLabel(qs(post ? "Tên tập tin:" : "Tên tệp tin:"), this);
  Label4 = new QLabel(qs(post ? "Kiểu tập tin:" : "Kiểu tệp tin:"), this);
  edFileName = new QLineEdit(this);
  edFileName->setObjectName(QStringLiteral("edFileName"));
  edFileName->setStyleSheet(editColour);
  cbFileType = new QComboBox(this);
  cbFileType->setObjectName(QStringLiteral("cbFileType"));
  cbFileType->setStyleSheet(editColour);
  const QStringList parts = qs(kFilter).split(QLatin1Char('|'));
  // Steps two parts at a time, so a caption left without a pattern is dropped; kFilter gives two
  // items, with the data "*.ZUL" and "*.*".
  for (int i = 0; i + 1 < parts.size(); i += 2) cbFileType->addItem(parts[i], parts[i + 1]);
  bbOK = new QPushButton(qs("&Mở"), this);
  bbOK->setObjectName(QStringLiteral("bbOK"));
  // As the default button, OK is pressed by Enter in the name field.
  bbOK->setDefault(true);
  bbCancel = new QPushButton(qs(post ? "&Bỏ" : "&Thoát"), this);
  bbCancel->setObjectName(QStringLiteral("bbCancel"));
  grid->addWidget(Label3, 0, 0);
  grid->addWidget(edFileName, 0, 1);
  grid->addWidget(bbOK, 0, 2);
  grid->addWidget(Label4, 1, 0);
  grid->addWidget(cbFileType, 1, 1);
  grid->addWidget(bbCancel, 1, 2);
  if (post) {
    bbHelp = new QPushButton(qs("&Trợ giúp"), this);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    grid->addWidget(bbHelp, 2, 2);
    for (QPushButton *b : {bbOK, bbCancel, bbHelp}) b->setStyleSheet(QStringLiteral("color: blue"));
  }
  outer->addLayout(grid);

  connect(cbFileType, &QComboBox::currentIndexChanged, this, [this] { cbFileTypeChange(); });
  connect(cbDir, &QComboBox::activated, this, [this] { cbDirClick(); });
  connect(sbUpDir, &QToolButton::clicked, this, [this] { sbUpDirClick(); });
  connect(BtnNewFold, &QToolButton::clicked, this, [this] { BtnNewFoldClick(); });
  connect(BtnList, &QToolButton::clicked, this, [this] { BtnListClick(); });
  connect(BtnReport, &QToolButton::clicked, this, [this] { BtnReportClick(); });
  // The list's selection fills the name field, but never over a name the user
  // typed there (typed letters or Ctrl+A in the list would otherwise put some
  // other file's name in the field); a click on a file is a choice and wins,
  // a click on a folder is only the way into it and leaves the name.
  connect(flFileList, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!nameTyped_) flFileListClick();
  });
  connect(flFileList, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *item) {
    if (nameTyped_ && item && item->data(0, kFolderRole).toBool()) return;
    nameTyped_ = false;
    flFileListClick();
  });
  // textEdited fires only for the user's edits, not for setText, so the names that flFileListClick
  // writes never set the flag.
  connect(edFileName, &QLineEdit::textEdited, this, [this] { nameTyped_ = true; });
  // Activation opens a folder or accepts the dialog; see flFileListDblClick.
  connect(flFileList, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem *item, int) { flFileListDblClick(item); });
  // Goes through the overridden done, which refuses Accepted while the name field is empty.
  connect(bbOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  // Cancel gives 2, not QDialog::Rejected (0); reject gives 2 as well, so callers see one code for
  // every way of cancelling.
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(2); });

  // Only the Pre style filters its labels; eventFilter turns a left press on them into a window
  // move.
  if (!post)
    for (QLabel *l : {Label2, Label3, Label4}) l->installEventFilter(this);

  // The list starts in the names-only view, with its header and detail columns hidden.
  BtnListClick();
  // Assigned directly rather than through setFolder, so the process's current folder is not set
  // here; the combo and list are first filled by the reread that cbFileTypeChange calls next.
  folder_ = QDir::currentPath();
  cbFileTypeChange();
  edFileName->setFocus();
}

// The field's text in UTF-8, as it stands: a bare name, a relative path or an absolute one.
std::string TfmOpen::fileName() const { return zul::u8(edFileName->text()); }

std::string TfmOpen::chosenPath() const {
  const QString text = edFileName->text();
  // Examples: with folder_ "/data", "a.ZUL" gives "/data/a.ZUL", "sub/c.ZUL" gives
  // "/data/sub/c.ZUL", "/x/b.ZUL" is returned unchanged, and an empty field gives an empty string.
  if (text.isEmpty() || QDir::isAbsolutePath(text)) return zul::u8(text);
  return zul::u8(QDir(folder_).filePath(text));
}

void TfmOpen::setFolder(const QString &folder) {
  QDir dir(folder);
  // A folder that does not exist is ignored: folder_, the current folder and the list all stay as
  // they were.
  if (!dir.exists()) return;
  // absolutePath resolves a relative argument against the process's current folder.
  folder_ = dir.absolutePath();
  QDir::setCurrent(folder_);
  reread();
}

void TfmOpen::reread() {
  fillFolderCombo();
  // The up button is disabled at the root, where cdUp would fail anyway.
  sbUpDir->setEnabled(!QDir(folder_).isRoot());
  // Refilling the list drops its selection; that is no click and leaves the
  // name field as it is.
  const QSignalBlocker quiet(flFileList);
  flFileList->clear();
  QDir dir(folder_);
  const QFileInfoList folders =
      dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  // The name filter applies only to the files query below.
  dir.setNameFilters({mask_});
  const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  auto add = [this](const QFileInfo &info, bool isFolder) {
    auto *item = new QTreeWidgetItem(flFileList);
    item->setText(0, info.fileName());
    item->setIcon(0, style()->standardIcon(isFolder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    // Sizes are rounded up to whole kilobytes: 0 bytes shows 0 KB, 1 byte and 1024 bytes show 1
    // KB, and 1025 bytes show 2 KB; folders get no size.
    if (!isFolder) item->setText(1, QString::number((info.size() + 1023) / 1024) + QStringLiteral(" KB"));
    item->setText(2, info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // The bare name and the folder flag are kept in item data so that handlers read them
    // independently of the shown text.
    item->setData(0, kNameRole, info.fileName());
    item->setData(0, kFolderRole, isFolder);
  };
  for (const QFileInfo &f : folders) add(f, true);
  for (const QFileInfo &f : files) add(f, false);
}

void TfmOpen::fillFolderCombo() {
  // The combo's signals stay blocked while it is cleared and refilled.
  QSignalBlocker block(cbDir);
  cbDir->clear();
  QStringList chain;
  QDir d(folder_);
  chain.prepend(d.absolutePath());
  while (!d.isRoot() && d.cdUp()) chain.prepend(d.absolutePath());
  for (int i = 0; i < chain.size(); ++i) {
    // Example: "/home/u/docs" gives the entries "/", "  home", "    u" and "      docs"; each step
    // down adds two spaces, and only the root is shown in full.
    const QString shown = QString(i * 2, QLatin1Char(' ')) +
                          (i == 0 ? chain[i] : QFileInfo(chain[i]).fileName());
    cbDir->addItem(style()->standardIcon(QStyle::SP_DirIcon), shown, chain[i]);
  }
  // Selects the last entry, folder_ itself; each entry's data is the full path that cbDirClick
  // passes to setFolder.
  cbDir->setCurrentIndex(static_cast<int>(chain.size()) - 1);
}

void TfmOpen::FormActivate() {
  // Re-reading the type re-reads the folder from disk, so each showing lists files as they are
  // now.
  cbFileTypeChange();
}

void TfmOpen::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  FormActivate();
  // Every showing starts in the name field with the name the caller put there.
  nameTyped_ = false;
  edFileName->setFocus();
  // Selecting all makes the first key typed replace the caller's name.
  edFileName->selectAll();
}

void TfmOpen::cbFileTypeChange() {
  const QString m = cbFileType->currentData().toString();
  // With no current item the data is empty and "*.*" is used.
  mask_ = m.isEmpty() ? QStringLiteral("*.*") : m;
  // QDir's "*.*" matches only names that contain a dot, so it is stored as "*" to list files
  // without an extension too.
  if (mask_ == QStringLiteral("*.*")) mask_ = QStringLiteral("*");
  reread();
}

void TfmOpen::cbDirClick() { setFolder(cbDir->currentData().toString()); }

void TfmOpen::sbUpDirClick() {
  QDir d(folder_);
  // cdUp fails at the root, and then nothing happens.
  if (d.cdUp()) setFolder(d.absolutePath());
}

void TfmOpen::BtnNewFoldClick() {
  QDir d(folder_);
  QString name = qs("Thư mục mới");
  // Takes the first free name: the base name, then the base name with " (2)", " (3)" and so on.
  for (int n = 2; d.exists(name); ++n) name = qs("Thư mục mới (") + QString::number(n) + ')';
  // On failure a message names the folder and the list is left as it was.
  if (!d.mkdir(name)) {
    zul::showMessage("Không tạo được thư mục mới trong " + zul::u8(folder_));
    return;
  }
  reread();
  // Looks up the new folder by its shown name in column 0, which reread sets to the folder's name,
  // and makes it the current item.
  const auto found = flFileList->findItems(name, Qt::MatchExactly, 0);
  if (!found.isEmpty()) flFileList->setCurrentItem(found.front());
}

void TfmOpen::BtnListClick() {
  // Setting the check here keeps the buttons in step when this is called from code, as in the
  // constructor.
  BtnList->setChecked(true);
  flFileList->setHeaderHidden(true);
  flFileList->setColumnHidden(1, true);
  flFileList->setColumnHidden(2, true);
}

void TfmOpen::BtnReportClick() {
  BtnReport->setChecked(true);
  flFileList->setHeaderHidden(false);
  flFileList->setColumnHidden(1, false);
  flFileList->setColumnHidden(2, false);
  // In the detailed view the name column stretches and the size and date columns stay at their
  // widths.
  flFileList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

void TfmOpen::flFileListClick() {
  QString name;
  for (QTreeWidgetItem *item : flFileList->selectedItems()) {
    // Folders never give a name.
    if (item->data(0, kFolderRole).toBool()) continue;
    name = item->data(0, kNameRole).toString();
    // The current item wins if it is a selected file; otherwise the last selected file in
    // selectedItems order is used, and with no file selected the field is cleared.
    if (item == flFileList->currentItem()) break;
  }
  edFileName->setText(name);
}

void TfmOpen::flFileListDblClick(QTreeWidgetItem *item) {
  // A folder item opens that folder inside the one shown; a file, or a null item, ends the dialog
  // as Accepted, which done still refuses while the name field is empty.
  if (item && item->data(0, kFolderRole).toBool()) {
    setFolder(QDir(folder_).filePath(item->data(0, kNameRole).toString()));
    return;
  }
  done(QDialog::Accepted);
}

void TfmOpen::done(int result) {
  // OK with no name: stay open, silently.
  if (result == QDialog::Accepted && edFileName->text().isEmpty()) return;
  // Every other result, including an Accepted with a name, closes the dialog as usual.
  QDialog::done(result);
}

void TfmOpen::reject() { done(2); }

// The pre-processor's copy can be dragged by its client area and its labels.
void TfmOpen::startDrag() {
  // The window system takes over the move; before the dialog has a native window, windowHandle is
  // null and nothing happens.
  if (QWindow *w = windowHandle()) w->startSystemMove();
}

void TfmOpen::mousePressEvent(QMouseEvent *event) {
  // In the Pre style a left press on the dialog's own area starts a move and is not passed to
  // QDialog; presses in the Post style, and other buttons, are handled as usual.
  if (style_ == Style::Pre && event->button() == Qt::LeftButton) {
    startDrag();
    return;
  }
  QDialog::mousePressEvent(event);
}

bool TfmOpen::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
    startDrag();
    // Returning true consumes the press, so the label gets no press of its own.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
