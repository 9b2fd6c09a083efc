/*
 * Builds the about box for either program. The style picks the font, the name and the text lines.
 * The constructor lays out a painted title, a scrolling panel and a button that accepts the
 * dialog. A timer made here and started on each showing calls the panel's step, which moves the
 * text one pixel and repaints it. The pre-processor's box loses its title bar when it is
 * constructed, and the viewer's just before its first showing; only the viewer's box also accepts
 * on Return or Enter.
 */
#include "shared_ui/about_dialog.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt_layer.h"

using zul::qs;

namespace {

// The program's name, sunk and raised, shadowed in navy, outlined in white and
// filled with a silver-to-aqua line gradient.
class TitleLabel : public QWidget {
public:
  TitleLabel(const QString &text, QWidget *parent) : QWidget(parent), text_(text) { setMinimumSize(320, 64); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = zul::fontByName(".VnArial", 28, true);
    QPainterPath path;
    const QString &text = text_;
    const QFontMetrics fm(f);
    // Centres the text. x halves the spare width, and y places the baseline so that the box from
    // ascent to descent sits midway in the height.
    const qreal x = (width() - fm.horizontalAdvance(text)) / 2.0;
    const qreal y = (height() + fm.ascent() - fm.descent()) / 2.0;
    path.addText(x, y, f, text);
    // Layers are painted back to front: the navy shadow 3 px down-right, a dark edge 1 px up-left,
    // the gradient fill, and then the white outline over the fill.
    p.fillPath(path.translated(3, 3), QColor(0, 0, 0x80)); // shadow
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.drawPath(path.translated(-1, -1)); // raised edge
    QLinearGradient g(0, 0, 0, height());
    // Nine stops at eighths of the height alternate, even ones silver and odd ones aqua. Both the
    // top and the bottom are therefore silver, with four aqua bands between them.
    for (int i = 0; i <= 8; ++i)
      g.setColorAt(i / 8.0, i % 2 ? QColor(0, 0xFF, 0xFF) : QColor(0xC0, 0xC0, 0xC0));
    p.fillPath(path, g);
    p.setPen(QPen(Qt::white, 1));
    p.drawPath(path);
  }

private:
  QString text_;
};

// Lines that move up one pixel every tick and start again at the bottom.
class ScrollText : public QWidget {
public:
  ScrollText(const QStringList &lines, QWidget *parent) : QWidget(parent), lines_(lines) {
    setMinimumSize(320, 120);
  }
  void step() {
    const int lineHeight = fontMetrics().height();
    const int total = static_cast<int>(lines_.size()) * lineHeight;
    // Once the last line has passed above the top, the block restarts just below the bottom edge.
    // For example, eight lines of 15 px give a total of 120, so an offset of -121 jumps to
    // height().
    if (--offset_ < -total) offset_ = height();
    update();
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFF, 0xEA)); // $EAFFFF
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int lineHeight = fontMetrics().height();
    int y = offset_;
    for (const QString &line : lines_) {
      p.drawText(QRect(4, y, width() - 8, lineHeight), Qt::AlignHCenter, line);
      y += lineHeight;
    }
  }

private:
  QStringList lines_;
  // Starts 120 px down, which is the panel's minimum height, so at that size the first line enters
  // from the bottom.
  int offset_ = 120;
};

} // namespace

TfrmAbout::TfrmAbout(Style style, QWidget *parent) : QDialog(parent), style_(style) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(qs("Thông tin về chương trình"));
  setFont(zul::fontByName(style == Style::Post ? "CD" : "CD Sans Serif", 9));
  // Each program tells its own name and what it is for.
  if (style == Style::Post) {
    ProgramName = QStringLiteral("ZULPOST");
    Lines = {qs("Chương trình xem kết quả tính toán"), qs("kết cấu khung phẳng"), QString(),
             qs("Sơ đồ khung, tải trọng, biểu đồ nội lực,"), qs("biểu đồ bao, chuyển vị"),
             qs("và kết quả thiết kế tiết diện"), QString(), qs("Cảm ơn bạn đã sử dụng chương trình")};
  } else {
    ProgramName = QStringLiteral("ZULPRE");
    Lines = {qs("Chương trình nhập số liệu"), qs("cho kết cấu khung phẳng"), QString(),
             qs("Nhập sơ đồ, tiết diện, vật liệu,"), qs("điều kiện biên, tải trọng,"),
             qs("tổ hợp tải trọng và số liệu thiết kế"), QString(), qs("Cảm ơn bạn đã sử dụng chương trình")};
  }
  auto *layout = new QVBoxLayout(this);
  // The class name needs the :: qualifier because the member TitleLabel hides it inside this
  // class.
  TitleLabel = new ::TitleLabel(ProgramName, this);
  // Kept under its own type so that the timer's lambda can call step(); ScrollPanel holds it only
  // as a QWidget.
  auto *scroll = new ScrollText(Lines, this);
  ScrollPanel = scroll;
  SpeedButton1 = new QPushButton(qs("&Cảm ơn"), this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  layout->addWidget(TitleLabel);
  layout->addWidget(ScrollPanel, 1);
  layout->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
  ScrollTimer = new QTimer(this);
  // 30 ms per one-pixel step moves the text about 33 pixels a second.
  ScrollTimer->setInterval(30);
  connect(ScrollTimer, &QTimer::timeout, this, [scroll] { scroll->step(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
  // The pre-processor's box loses its title bar when it is made; the viewer's
  // each time it is shown.
  if (style_ == Style::Pre) removeTitleBar();
}

void TfrmAbout::removeTitleBar() {
  // Changing window flags hides a shown widget in Qt, so the viewer runs this before
  // QDialog::setVisible and not after it.
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setStyleSheet(QStringLiteral("TfrmAbout { border: 2px outset #C0C0C0; }"));
}

void TfrmAbout::SpeedButton1Click() { done(QDialog::Accepted); }

void TfrmAbout::setVisible(bool visible) {
  // The flag test limits this to the first showing; later showings find the frameless flag already
  // set.
  if (visible && style_ == Style::Post && !(windowFlags() & Qt::FramelessWindowHint))
    removeTitleBar();
  QDialog::setVisible(visible);
}

void TfrmAbout::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Started on every showing; the scroll offset is not reset here.
  ScrollTimer->start();
}

void TfrmAbout::keyPressEvent(QKeyEvent *event) {
  // Only the viewer's box treats Return and Enter as the button. Other keys, and every key in the
  // pre-processor's box, go to QDialog's own handling.
  if (style_ == Style::Post && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    SpeedButton1Click();
    return;
  }
  QDialog::keyPressEvent(event);
}
