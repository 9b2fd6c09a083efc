// The verbs of zultool edit for the structure generators: the bay, storey and
// span lists of their dialogs, the dialogs' "&Nhận", and the list boxes.
//
// Each step opens the generator's dialog as the right click of its operation
// does (a fresh dialog on the lists the model keeps, without arming anything
// or emptying the spans as the beam command does) and drives it offscreen.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "edit_driver.h"
#include "pre/dialogs/generator_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/generator_commands.h"
#include "pre/main_window.h"

namespace {

using zultool::edit::Args;
using zultool::edit::Session;
using zulpre::SpacingListEditor;

// Shows the generator dialog of operation `op`, answered by `answer`.
template <class D> void showGenerator(Session &s, int op, std::function<int(D &)> answer) {
  s.respondTo<D>(std::move(answer));
  zulpre::ShowGeneratorDialog(op, s.model(), s.binding(), &s.window());
}

// One list of a generator dialog: the frame's bays or storeys, the beam's spans.
template <class D> using Side = SpacingListEditor &(*)(D &);

// bays|storeys|spans add N K T | change N T | delete N
template <class D>
void editList(Session &s, Args &a, int op, Side<D> side) {
  const std::string &what = a.word(1);
  std::function<void(SpacingListEditor &)> edit;
  if (what == "add") {
    a.expect(4, 4);
    edit = [&a](SpacingListEditor &e) {
      e.name->setText(Session::text(a.word(2)));
      e.count->setText(Session::text(a.word(3)));
      e.distance->setText(Session::text(a.word(4)));
      e.add->click();
    };
  } else if (what == "change") {
    a.expect(3, 3);
    // "Sửa" works on the entry last picked: the list line N, as a click picks it.
    const int n = a.integer(2);
    edit = [&a, n](SpacingListEditor &e) {
      e.name->setText(Session::text(a.word(2)));
      if (n >= 1 && n <= e.listBox->count()) e.clickLine(n - 1);
      e.distance->setText(Session::text(a.word(3)));
      e.change->click();
    };
  } else if (what == "delete") {
    a.expect(2, 2);
    edit = [&a](SpacingListEditor &e) {
      e.name->setText(Session::text(a.word(2)));
      e.remove->click();
    };
  } else {
    a.fail("add, change or delete, not '" + what + "'");
  }
  showGenerator<D>(s, op, [&](D &d) {
    edit(side(d));
    return Session::leave(d);
  });
}

SpacingListEditor &baysOf(zulpre::TFrmThuVienKP &d) { return d.bays; }
SpacingListEditor &storeysOf(zulpre::TFrmThuVienKP &d) { return d.storeys; }
SpacingListEditor &spansOf(zulpre::TFrmTVDamLT &d) { return d.spans; }

void bays(Session &s, Args &a) { editList<zulpre::TFrmThuVienKP>(s, a, 18, baysOf); }
void storeys(Session &s, Args &a) { editList<zulpre::TFrmThuVienKP>(s, a, 18, storeysOf); }
void spans(Session &s, Args &a) { editList<zulpre::TFrmTVDamLT>(s, a, 27, spansOf); }

// "&Nhận" of a dialog; when it stays open (a field it cannot read, or the
// frame's empty lists) it is closed as a user who gives up would.
int nhan(zulpre::GeneratorDialog &d) {
  d.BitBtNhan->click();
  return d.isVisible() ? Session::leave(d) : d.result();
}

// generate frame | beam | truss-tri L N H | truss-trap L N H1 H2
void generate(Session &s, Args &a) {
  const std::string &kind = a.word(1);
  auto fill = [&a](zulpre::TrussDialog &d) {
    QLineEdit *fields[] = {d.Edit1, d.Edit2, d.Edit3, d.Edit4};
    for (size_t k = 0; k + 2 < a.size(); ++k) fields[k]->setText(Session::text(a.word(k + 2)));
    return nhan(d);
  };
  if (kind == "frame") {
    a.expect(1, 1);
    showGenerator<zulpre::TFrmThuVienKP>(s, 18, [](zulpre::TFrmThuVienKP &d) { return nhan(d); });
  } else if (kind == "beam") {
    a.expect(1, 1);
    showGenerator<zulpre::TFrmTVDamLT>(s, 27, [](zulpre::TFrmTVDamLT &d) { return nhan(d); });
  } else if (kind == "truss-tri") {
    a.expect(4, 4);
    showGenerator<zulpre::TFrmTVDanTG>(s, 28, [fill](zulpre::TFrmTVDanTG &d) { return fill(d); });
  } else if (kind == "truss-trap") {
    a.expect(5, 5);
    showGenerator<zulpre::TFrmTVDanHT>(s, 29, [fill](zulpre::TFrmTVDanHT &d) { return fill(d); });
  } else {
    a.fail("frame, beam, truss-tri or truss-trap, not '" + kind + "'");
  }
}

// list bays|storeys|spans: the rows of the dialog's list box as shown.
template <class D> void printRows(Session &s, Args &a, int op, Side<D> side) {
  a.expect(1, 1);
  showGenerator<D>(s, op, [side](D &d) {
    QListWidget *box = side(d).listBox;
    for (int i = 0; i < box->count(); ++i) Session::print(box->item(i)->text().toStdString());
    return Session::leave(d);
  });
}

void listBays(Session &s, Args &a) { printRows<zulpre::TFrmThuVienKP>(s, a, 18, baysOf); }
void listStoreys(Session &s, Args &a) { printRows<zulpre::TFrmThuVienKP>(s, a, 18, storeysOf); }
void listSpans(Session &s, Args &a) { printRows<zulpre::TFrmTVDamLT>(s, a, 27, spansOf); }

} // namespace

ZULTOOL_EDIT_VERB("bays", "bays add N K T | change N T | delete N", bays);
ZULTOOL_EDIT_VERB("storeys", "storeys add N K T | change N T | delete N", storeys);
ZULTOOL_EDIT_VERB("spans", "spans add N K T | change N T | delete N", spans);
ZULTOOL_EDIT_VERB("generate", "generate frame | beam | truss-tri L N H | truss-trap L N H1 H2",
                  generate);
ZULTOOL_EDIT_LIST("bays", listBays);
ZULTOOL_EDIT_LIST("storeys", listStoreys);
ZULTOOL_EDIT_LIST("spans", listSpans);
