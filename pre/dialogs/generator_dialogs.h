#pragma once
// The four structure generators' dialogs: a plane frame from its bay and
// storey lists, a continuous beam from its span list, a triangular and a
// trapezoidal truss from span, panel count and heights. "&Xem" builds the
// structure and leaves the operation armed, so a right click on the drawing
// brings the dialog back; "&Nhận" builds it and disarms. The lists and values
// are kept in the model and survive the dialog.
#include <QDialog>

#include "pre/dialogs/spacing_list_editor.h"

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace Bien {
struct Model;
}

namespace zulpre {

class EditorHost;

// Shared by the four: the model, the host that redraws and fits, and the two
// buttons.
class GeneratorDialog : public QDialog {
  Q_OBJECT
public:
  void XemClick();
  void NhanClick();

  QPushButton *BitBtXem = nullptr; // "&Xem"
  QPushButton *BitBtNhan = nullptr; // "&Nhận"

protected:
  GeneratorDialog(Bien::Model &m, EditorHost &host, const char *objectName, const char *caption,
                  QWidget *parent);
  // Adds the two buttons under what the dialog shows.
  void addButtons(QBoxLayout *layout);
  // Reads the fields and builds; false keeps the dialog open (a field it
  // cannot read, or a build stopped by a save that was not done).
  virtual bool build() = 0;

  Bien::Model &m_;
  EditorHost &host_;
};

class TFrmThuVienKP : public GeneratorDialog {
  Q_OBJECT
public:
  TFrmThuVienKP(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
  SpacingListEditor bays;    // "Lưới nhịp"
  SpacingListEditor storeys; // "Lưới tầng"

protected:
  void showEvent(QShowEvent *event) override;
  bool build() override;
};

class TFrmTVDamLT : public GeneratorDialog {
  Q_OBJECT
public:
  TFrmTVDamLT(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
  SpacingListEditor spans; // "Lưới nhịp"

protected:
  void showEvent(QShowEvent *event) override;
  bool build() override;
};

// The two truss dialogs: Edit1 span, Edit2 panel count, Edit3 height (the
// trapezoid's end height) and, for the trapezoid, Edit4 its middle height.
class TrussDialog : public GeneratorDialog {
  Q_OBJECT
public:
  QLineEdit *Edit1 = nullptr;
  QLineEdit *Edit2 = nullptr;
  QLineEdit *Edit3 = nullptr;
  QLineEdit *Edit4 = nullptr;

protected:
  TrussDialog(Bien::Model &m, EditorHost &host, bool trapezoid, QWidget *parent);
  void showEvent(QShowEvent *event) override;
  bool build() override;

private:
  bool trapezoid_;
};

class TFrmTVDanTG : public TrussDialog {
  Q_OBJECT
public:
  TFrmTVDanTG(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
};

class TFrmTVDanHT : public TrussDialog {
  Q_OBJECT
public:
  TFrmTVDanHT(Bien::Model &m, EditorHost &host, QWidget *parent = nullptr);
};

} // namespace zulpre
