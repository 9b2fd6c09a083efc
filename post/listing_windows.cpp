/*
 * Builds the Qt windows that list the results inside a band dragged over the view, and runs them.
 * ResultView::ShowListing chooses by view mode. In the frame view a TfmChonPATT asks for a load
 * case, then a TfmNLT lists the end forces of the elements found by ElementsInBand. In the
 * displaced-shape view a TfmNLN lists the displacements of NodesInBand for the case already shown.
 * Both listing windows derive from ListingForm, which fills the visible list and the hidden print
 * box from one Listing and prints the latter. Column heads are placed by measuring a sample row
 * with the same tab stops that TabStopDelegate paints with, so the two must stay in step.
 */
#include "post/listing_windows.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>

#include "platform/print_port.h"
#include "platform/qt_layer.h"
#include "post/result_view.h"

using zul::qs;
using namespace zulpost;

namespace {

const QString kListStyle = QStringLiteral("QListWidget { background-color: #FFFFEA; }"); // $EAFFFF

// Tab stops every 10 dialog units of the list's font (a dialog unit is a
// quarter of its average character width).
qreal tabDistance(const QFont &font) { return QFontMetricsF(font).averageCharWidth() * 10.0 / 4.0; }

// Paints the rows of a list with their tabs expanded to the tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The style draws the row's background, selection and focus with the text removed. The text is
  // then drawn with a QTextOption whose tab stops come from tabDistance, so the tabs land on the
  // same stops that fieldPositions measures.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // The text is kept before it is cleared, so that drawControl paints no text of its own under
    // ours.
    const QString text = o.text;
    o.text.clear();
    const QWidget *w = option.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle *style = w ? w->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);
    QTextOption t(Qt::AlignLeft | Qt::AlignVCenter);
    // An average character width of 8 px puts the stops every 20 px.
    t.setTabStopDistance(tabDistance(o.font));
    t.setWrapMode(QTextOption::NoWrap);
    // Saving and restoring the painter keeps this row's font and pen from leaking into the next
    // row's painting.
    painter->save();
    painter->setFont(o.font);
    painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // The 2 px left inset matches the +2 that fieldPositions adds after the frame width. Changing
    // one without the other shifts the column heads off their values.
    painter->drawText(QRectF(o.rect).adjusted(2, 0, 0, 0), text, t);
    painter->restore();
  }
};

// The label is sized to its text at once, so callers can use width() right away for centring and
// right alignment.
QLabel *headLabel(QWidget *panel, const char *text, bool blue) {
  auto *l = new QLabel(qs(text), panel);
  if (blue) l->setStyleSheet(QStringLiteral("color: blue"));
  l->adjustSize();
  return l;
}

} // namespace

QPushButton *zulpost::FlatButton(QWidget *parent, const char *name, const char *caption) {
  auto *b = new QPushButton(qs(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFlat(true);
  b->setAutoDefault(false);
  // Clicked, it leaves the focus where it was, so the window's keys (Enter
  // closes, Esc declines) keep working after "&In".
  b->setFocusPolicy(Qt::NoFocus);
  b->setStyleSheet(QStringLiteral("QPushButton { color: blue; } QPushButton:disabled { color: gray; }"));
  return b;
}

// ------------------------------------------------------------ TfmChonPATT

TfmChonPATT::TfmChonPATT(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmChonPATT"));
  setWindowTitle(qs("Chọn phương án"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(zul::fontByName("CD", 8));
  resize(261, 163);
  lbTT = new QListWidget(this);
  lbTT->setObjectName(QStringLiteral("lbTT"));
  lbTT->setStyleSheet(kListStyle);
  lbTT->setFont(zul::fontByName("VnMono", 9));
  lbTT->setSelectionMode(QAbstractItemView::SingleSelection);
  // The dialog filters the list's keys, so Enter and Esc act even while the list holds the focus.
  lbTT->installEventFilter(this);
  SpeedButton1 = FlatButton(this, "SpeedButton1", "&Chọn");
  SpeedButton2 = FlatButton(this, "SpeedButton2", "&Không");
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(SpeedButton1);
  buttons->addWidget(SpeedButton2);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lbTT, 1);
  layout->addLayout(buttons);
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  // A chosen item, by the mouse or the keys.
  connect(lbTT, &QListWidget::itemSelectionChanged, this, [this] {
    // A change that leaves nothing selected keeps the button as it is.
    if (ChosenCase() > 0) lbTTClick();
  });
  FormActivate();
}

// done ends the modal run. showEndForceListing compares the code it sets with QDialog::Accepted.
void TfmChonPATT::SpeedButton1Click() { done(QDialog::Accepted); }
void TfmChonPATT::SpeedButton2Click() { done(QDialog::Rejected); }
void TfmChonPATT::FormActivate() { SpeedButton1->setEnabled(false); }
void TfmChonPATT::lbTTClick() { SpeedButton1->setEnabled(true); }

// Enter accepts even while "&Chọn" is disabled. ChosenCase then gives 0, and showEndForceListing
// lists nothing.
bool TfmChonPATT::FormKeyPress(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    SpeedButton1Click();
    return true;
  }
  if (key == Qt::Key_Escape) {
    SpeedButton2Click();
    return true;
  }
  return false;
}

int TfmChonPATT::ChosenCase() const {
  // The selection, not the current row: the list makes its first row
  // current when it gets the focus, which chooses nothing.
  const QList<QListWidgetItem *> chosen = lbTT->selectedItems();
  // Single selection leaves at most one item. Row 0 is load case 1, so a chosen third row gives 3.
  return chosen.isEmpty() ? 0 : lbTT->row(chosen.front()) + 1;
}

void TfmChonPATT::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // With nothing chosen no row is current either, so that the first Down
  // goes to the first case (the list would otherwise make it current
  // unchosen when it gets the focus, and Down would pass it).
  if (ChosenCase() == 0) lbTT->setCurrentIndex(QModelIndex());
  FormActivate();
}

bool TfmChonPATT::eventFilter(QObject *watched, QEvent *event) {
  // Keys that FormKeyPress takes stop here. All others go on through QDialog::eventFilter to the
  // list.
  if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent *>(event)->key())) return true;
  return QDialog::eventFilter(watched, event);
}

// ------------------------------------------------------------ ListingForm

ListingForm::ListingForm(const zul::TextPageSetup &setup, QWidget *parent) : QDialog(parent), pp(setup) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(zul::fontByName("CD", 8));
  lbResult = new QListWidget(this);
  lbResult->setObjectName(QStringLiteral("lbResult"));
  lbResult->setStyleSheet(kListStyle);
  lbResult->setFont(zul::fontByName("VnMono", 9));
  lbResult->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbResult->setItemDelegate(new TabStopDelegate(lbResult));
  // The rows fit the window: a list box has no horizontal scrolling.
  lbResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mmKQ = new QPlainTextEdit(this);
  mmKQ->setObjectName(QStringLiteral("mmKQ"));
  mmKQ->setReadOnly(true);
  mmKQ->setLineWrapMode(QPlainTextEdit::NoWrap);
  mmKQ->setFont(zul::fontByName("VnMono", 8));
  mmKQ->hide(); // behind the list: only printed
}

// The layout takes the head panel, the list and the buttons. lbResult gets stretch 1, so it takes
// whatever height the panel and the button strip leave. clientWidth and clientHeight size the
// whole window.
void ListingForm::build(QWidget *headPanel, int clientWidth, int clientHeight, QPushButton *first,
                        QPushButton *second) {
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(first);
  buttons->addWidget(second);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(0);
  layout->addWidget(headPanel);
  layout->addWidget(lbResult, 1);
  layout->addLayout(buttons);
  resize(clientWidth, clientHeight);
}

// Walks the pieces between tabs as the delegate lays them out. Each tab moves x to the next
// multiple of the tab distance, even when x already sits on one, and each non-empty piece records
// inset + x. Example: a 20 px stop, a frame of 1, and "\t  0\t\t   0.000" with "  0" 18 px wide. "
// 0" starts at 20 and x becomes 38. The empty piece moves x to 40, and "   0.000" starts at 60.
// The result is {23, 63}.
std::vector<int> ListingForm::fieldPositions(const std::string &sampleRow) const {
  const QFontMetricsF metrics(lbResult->font());
  const qreal tab = tabDistance(lbResult->font());
  const int inset = lbResult->frameWidth() + 2;
  std::vector<int> out;
  qreal x = 0;
  bool inField = false;
  for (const QString &piece : qs(sampleRow).split(QLatin1Char('\t'))) {
    // The first piece has no tab before it and starts at 0. A row that begins with a tab yields an
    // empty first piece, so its first field lands on the first stop.
    if (inField) x = (std::floor(x / tab) + 1) * tab;
    inField = true;
    // Empty pieces only advance x and record nothing, so indexes into the result count fields, not
    // tabs.
    if (piece.isEmpty()) continue;
    out.push_back(inset + static_cast<int>(x));
    x += metrics.horizontalAdvance(piece);
  }
  return out;
}

// pp.header is replaced on every Load. The setup passed at construction therefore supplies only
// the margins, fonts and page-number format.
void ListingForm::Load(const Listing &listing) {
  pp.header = listing.PageHeader;
  // Both boxes are cleared first, so a second Load replaces the rows rather than appending to
  // them.
  mmKQ->clear();
  lbResult->clear();
  QStringList lines;
  for (const std::string &l : listing.PrintLines) lines << qs(l);
  mmKQ->setPlainText(lines.join(QLatin1Char('\n')));
  for (const std::string &row : listing.ScreenRows) lbResult->addItem(qs(row));
  // With no screen rows the caption keeps its constructor value. The callers then return without
  // showing the window.
  if (lbResult->count() > 0) setWindowTitle(qs(listing.Caption));
}

std::vector<std::string> ListingForm::PrintLines() const {
  std::vector<std::string> out;
  // Splitting on the same '\n' that Load joined with gives back the listing's print lines, line
  // for line.
  for (const QString &l : mmKQ->toPlainText().split(QLatin1Char('\n'))) out.push_back(zul::u8(l));
  return out;
}

int ListingForm::Print() {
  // BaseName is set by the callers after construction and names the job.
  auto job = zul::createPrintJob(BaseName);
  return zul::printTextPages(*job, PrintLines(), pp);
}

// ------------------------------------------------------------ TfmNLT

TfmNLT::TfmNLT(QWidget *parent) : ListingForm(EndForcePageSetup(""), parent) {
  setObjectName(QStringLiteral("fmNLT"));
  setWindowTitle(qs("Chi tiết nội lực phần tử"));
  SpeedButton1 = FlatButton(this, "SpeedButton1", "&In");
  SpeedButton2 = FlatButton(this, "SpeedButton2", "&Thoát");
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });

  // The heads over the columns of a row: the element, then N, Q, M at each end.
  auto *panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  // The sample has the layout that addRows gives a screen row, so at holds seven positions. at[0]
  // is the element number, and at[1] to at[6] are N, Q, M at the start end, then at the far end.
  const std::vector<int> at =
      fieldPositions("\t  0\t\t   0.000\t\t   0.000\t\t   0.000\t\t   0.000\t\t   0.000\t\t   0.000");
  // Eight characters match the "%8.3f" screen fields, so x + valueWidth is a value's right edge.
  const int valueWidth =
      static_cast<int>(QFontMetricsF(lbResult->font()).horizontalAdvance(QStringLiteral("00000000")));
  // The head lines are spaced by the window's font, not the list's, plus 4 px.
  const int lineHeight = QFontMetricsF(font()).height() + 4;
  headLabel(panel, "Phần tử", false)->move(2, lineHeight / 2 + 2);
  const char *const ends[] = {"Nội lực điểm đầu", "Nội lực điểm cuối"};
  const char *const names[] = {"N", "Q", "M"};
  for (int end = 0; end < 2; ++end) {
    // End 0 spans from at[1] to the right edge of at[3]. End 1 spans from at[4] to the right edge
    // of at[6].
    const int left = at[static_cast<size_t>(1 + 3 * end)];
    const int right = at[static_cast<size_t>(3 + 3 * end)] + valueWidth;
    QLabel *group = headLabel(panel, ends[end], false);
    // Centres the group head over that span. Left 63, right 263 and a label 100 px wide give x =
    // 113.
    group->move((left + right - group->width()) / 2, 2);
    for (int c = 0; c < 3; ++c) {
      QLabel *name = headLabel(panel, names[c], true);
      const int x = at[static_cast<size_t>(1 + 3 * end + c)];
      // Each N, Q, M head sits 2 px inside its value's right edge, under the right-aligned digits.
      name->move(x + valueWidth - name->width() - 2, lineHeight + 2);
    }
  }
  panel->setFixedHeight(2 * lineHeight + 4);
  // "&In" comes first in the strip, then "&Thoát".
  build(panel, 618, 303, SpeedButton1, SpeedButton2);
}

int TfmNLT::SpeedButton1Click() { return Print(); }
void TfmNLT::SpeedButton2Click() { done(QDialog::Accepted); }

// ------------------------------------------------------------ TfmNLN

TfmNLN::TfmNLN(QWidget *parent) : ListingForm(DisplacementPageSetup(""), parent) {
  setObjectName(QStringLiteral("fmNLN"));
  setWindowTitle(qs("Chi tiết chuyển vị nút"));
  SpeedButton1 = FlatButton(this, "SpeedButton1", "&Thoát");
  SpeedButton2 = FlatButton(this, "SpeedButton2", "&In");
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
  // Filtered so that Enter on the list closes the window.
  lbResult->installEventFilter(this);

  auto *panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  // Four fields: at[0] is the node number, and at[1] to at[3] are Dx, Dy and the rotation.
  const std::vector<int> at = fieldPositions("\t  0\t\t 0.00000\t\t 0.00000\t\t 0.00000");
  const int valueWidth =
      static_cast<int>(QFontMetricsF(lbResult->font()).horizontalAdvance(QStringLiteral("00000000")));
  const int lineHeight = QFontMetricsF(font()).height() + 4;
  headLabel(panel, "Nút", false)->move(2, 4);
  const char *const names[] = {"Dx(m)", "Dy(m)", "Góc TETA(radial)"};
  for (int c = 0; c < 3; ++c) {
    QLabel *name = headLabel(panel, names[c], true);
    const int x = at[static_cast<size_t>(1 + c)];
    // The Dx and Dy heads are right-aligned to their values, as in TfmNLT. The rotation head is
    // longer than its field and starts at the field's left edge instead.
    name->move(c < 2 ? x + valueWidth - name->width() - 2 : x, 4);
  }
  panel->setFixedHeight(lineHeight + 6);
  // Here "&Thoát" comes first, then "&In", the reverse of TfmNLT's order.
  build(panel, 375, 271, SpeedButton1, SpeedButton2);
}

void TfmNLN::SpeedButton1Click() { done(QDialog::Accepted); }
int TfmNLN::SpeedButton2Click() { return Print(); }

bool TfmNLN::FormKeyPress(int key) {
  // Only Return and Enter are taken. Every other key, Esc included, goes on to the list and the
  // dialog.
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  SpeedButton1Click();
  return true;
}

bool TfmNLN::eventFilter(QObject *watched, QEvent *event) {
  // The window sees the keys of its list first.
  if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent *>(event)->key())) return true;
  return ListingForm::eventFilter(watched, event);
}

// ------------------------------------------------------------ the listing of a band

namespace zulpost {

namespace {

// The end forces of the elements wholly inside the band, for the case the
// user picks; true when the listing was shown.
bool showEndForceListing(const ResultModel &m, zul::Point a, zul::Point b) {
  TfmChonPATT chooser;
  for (const std::string &item : LoadCaseListItems(m)) chooser.lbTT->addItem(qs(item));
  const std::vector<int> elements = ElementsInBand(m, a, b);
  // An empty band returns before the chooser is shown, so no case is asked for when there is
  // nothing to list.
  if (elements.empty()) return false;
  // Any close other than Accepted counts as case 0, which the range check below turns into false.
  const int k = zul::showModal(chooser) == QDialog::Accepted ? chooser.ChosenCase() : 0;
  // Keeps k within 1 to LoadCaseCount before it indexes the force arrays.
  if (k < 1 || k > m.LoadCaseCount) return false;
  TfmNLT form;
  form.BaseName = m.BaseName;
  form.Load(EndForceListing(m, elements, k));
  // A listing with no rows is dropped without being shown.
  if (form.lbResult->count() == 0) return false;
  zul::showModal(form);
  return true;
}

// The displacements of the nodes inside the band, for the case shown.
bool showDisplacementListing(const ResultModel &m, int k, zul::Point a, zul::Point b) {
  if (k < 1 || k > m.LoadCaseCount) return false;
  TfmNLN form;
  form.BaseName = m.BaseName;
  // Unlike the end-force path, an empty band is not checked first. It yields a listing with no
  // rows, which is caught below.
  form.Load(DisplacementListing(m, NodesInBand(m, a, b), k));
  if (form.lbResult->count() == 0) return false;
  zul::showModal(form);
  return true;
}

} // namespace

// Returns true only when a listing window was shown. The corners are view points and may come in
// either order.
bool ResultView::ShowListing(zul::Point corner1, zul::Point corner2) {
  switch (model_.ViewMode) {
  case ViewFrame:
    return showEndForceListing(model_, corner1, corner2);
  case ViewDisplacedShape:
    // The displaced-shape listing reuses the case chosen for the displacement view instead of
    // asking for one.
    return showDisplacementListing(model_, ChosenCase(choosers_[ChooserDisplacement].Index), corner1, corner2);
  default:
    return false;
  }
}

} // namespace zulpost
