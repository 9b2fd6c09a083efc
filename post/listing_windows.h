#pragma once
// The windows of the listings: the load-case chooser TfmChonPATT, the
// end-force listing TfmNLT and the displacement listing TfmNLN. Each lives for
// one release of the listing band (ResultView::ShowListing) and is shown
// through zul::showModal, so tests and zultool answer it without a display.
//
// A listing window holds the rows twice: in its list box lbResult as the
// screen shows them (tab-separated, tab stops every 10 dialog units), and in
// its hidden print box mmKQ in fixed width under the print heads; its "&In"
// prints mmKQ page by page with the page setup pp as one job of the print
// port (a job that fails is reported by the port).
#include <QDialog>

#include <string>

#include "platform/text_pages.h"
#include "post/listings.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// A flat button in blue text (grey while disabled), as the viewer's small
// windows have them; it never takes Enter as a default button, nor the focus.
namespace zulpost {
QPushButton *FlatButton(QWidget *parent, const char *name, const char *caption);
}

// "Chọn phương án": the load case whose end forces are listed.
class TfmChonPATT : public QDialog {
  Q_OBJECT
public:
  explicit TfmChonPATT(QWidget *parent = nullptr);

  // "&Chọn": closes with OK. "&Không": closes with Cancel.
  void SpeedButton1Click();
  void SpeedButton2Click();
  // "&Chọn" disabled (on every activation).
  void FormActivate();
  // An item chosen in the list: "&Chọn" enabled.
  void lbTTClick();
  // Enter chooses, Esc declines; true when the key was one of these.
  bool FormKeyPress(int key);

  // The chosen item's position + 1, the load case; 0 when none is chosen.
  int ChosenCase() const;

  QListWidget *lbTT = nullptr;
  QPushButton *SpeedButton1 = nullptr; // "&Chọn"
  QPushButton *SpeedButton2 = nullptr; // "&Không"

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
};

// What the two listing windows share.
class ListingForm : public QDialog {
  Q_OBJECT
public:
  // Fills the window with a listing: the page header, the print heads and
  // rows in mmKQ, the screen rows in lbResult, and the caption when there
  // are rows.
  void Load(const zulpost::Listing &listing);
  // The lines of mmKQ.
  std::vector<std::string> PrintLines() const;
  // Prints mmKQ; the number of pages printed (0: no job, or it failed and
  // was reported).
  int Print();

  QListWidget *lbResult = nullptr;
  QPlainTextEdit *mmKQ = nullptr;
  zul::TextPageSetup pp;
  // The project's base name: the print port offers base + ".pdf".
  std::string BaseName;

protected:
  ListingForm(const zul::TextPageSetup &setup, QWidget *parent);
  // Builds the window: the head panel (laid out by the caller), the list,
  // the print box and the button strip with the two buttons in this order.
  void build(QWidget *headPanel, int clientWidth, int clientHeight, QPushButton *first, QPushButton *second);
  // The x of the fields of a screen row in lbResult: the start of each text
  // between tabs.
  std::vector<int> fieldPositions(const std::string &sampleRow) const;
};

// "Chi tiết nội lực phần tử": the end forces of the elements in the band.
class TfmNLT : public ListingForm {
  Q_OBJECT
public:
  explicit TfmNLT(QWidget *parent = nullptr);
  // "&In": the number of pages printed (0: no job, or it failed and was reported).
  int SpeedButton1Click();
  void SpeedButton2Click(); // "&Thoát"

  QPushButton *SpeedButton1 = nullptr;
  QPushButton *SpeedButton2 = nullptr;
};

// "Chi tiết chuyển vị nút": the displacements of the nodes in the band.
class TfmNLN : public ListingForm {
  Q_OBJECT
public:
  explicit TfmNLN(QWidget *parent = nullptr);
  void SpeedButton1Click(); // "&Thoát"
  // "&In": the number of pages printed (0: no job, or it failed and was reported).
  int SpeedButton2Click();
  // Enter closes; true when the key was Enter.
  bool FormKeyPress(int key);

  QPushButton *SpeedButton1 = nullptr;
  QPushButton *SpeedButton2 = nullptr;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};
