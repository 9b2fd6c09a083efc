// The verbs of zultool edit for the geometric editing:
//   add X1 Y1 X2 Y2                      the add-element dialog's "&Nhận", then "&Thoát"
//   collect OP pick X Y                  OP 19 copy, 20 move, 37 divide, 38 mirror
//   collect OP window X1 Y1 X2 Y2
//   collect OP list TEXT|all|parallel-x|parallel-y
//   copy DX DY / move DX DY              the copy and move dialogs' "&Nhận"
//   divide N [L1 L2 ...]                 the divide dialog's "&Đồng ý"
//   mirror element X Y / mirror points X1 Y1 X2 Y2
// collect runs OP's command (which empties the selection) with the selection
// dialog answered, unless OP is armed already with the same pick mode: then
// the click or window adds to what was collected, as further clicks do.
// copy, move, divide and mirror open their dialog as the right button does
// (with nothing collected the right button runs the command again, whose
// selection dialog is left with "&Thoát"); mirror then picks the axis with
// the left button.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "edit_driver.h"
#include "pre/dialogs/add_element_dialog.h"
#include "pre/dialogs/geometry_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/geometry_editor.h"
#include "pre/main_window.h"

namespace {

using zultool::edit::Args;
using zultool::edit::Session;
using namespace zulpre;

// add X1 Y1 X2 Y2: the fields as typed.
void add(Session &s, Args &a) {
  a.expect(4, 4);
  const QString texts[4] = {Session::text(a.word(1)), Session::text(a.word(2)),
                            Session::text(a.word(3)), Session::text(a.word(4))};
  s.respondTo<TFrmThemPT>([texts](TFrmThemPT &d) {
    QLineEdit *const edits[4] = {d.Edit1, d.Edit2, d.Edit3, d.Edit4};
    for (int k = 0; k < 4; ++k) edits[k]->setText(texts[k]);
    Session::press(d, "BitBtn1"); // "&Nhận" keeps the dialog open
    return Session::leave(d);
  });
  s.trigger("ThemPTThanhClick", a);
}

void collect(Session &s, Args &a) {
  a.expect(3, 6);
  const int op = a.integer(1);
  // 39 is the axis pick that follows a mirror collection, not a collection.
  const char *command = op == 39 ? nullptr : zulpre::GeometryEditor::CommandOf(op);
  if (!command) a.fail("collect 19, 20, 37 or 38, not '" + a.word(1) + "'");
  const bool nodes = op == 20;
  const std::string &how = a.word(2);
  Bien::Model &m = s.model();
  // The selection dialogs' items: elements "Tất cả" 0, "Phần tử" 1,
  // "Cửa sổ" 2, "Danh sách" 3, "Song song X" 4, "Song song Y" 5; nodes
  // "Tất cả" 0, "Danh sách" 1, "Nút" 2, "Cửa sổ" 3.
  int item = -1;
  int pickMode = 0;
  QString listText;
  std::vector<double> points;
  if (how == "pick" || how == "window") {
    const bool window = how == "window";
    a.expect(window ? 6 : 4, window ? 6 : 4);
    for (size_t k = 3; k < a.size(); ++k) points.push_back(a.real(k));
    pickMode = window ? 4 : 3;
    item = nodes ? (window ? 3 : 2) : (window ? 2 : 1);
  } else if (how == "list") {
    a.expect(3, 3);
    const std::string &what = a.word(3);
    if (what == "all") {
      item = 0;
    } else if (what == "parallel-x" || what == "parallel-y") {
      if (nodes) a.fail("nodes are collected by pick, window, a list or all");
      item = what == "parallel-x" ? 4 : 5;
    } else {
      item = nodes ? 1 : 3;
      listText = Session::text(what);
    }
  } else {
    a.fail("collect by pick, window or list, not '" + how + "'");
  }
  const int armedMode = nodes ? m.NodePickMode : m.ElementPickMode;
  if (pickMode == 0 || m.EditOperation != op || armedMode != pickMode) {
    const bool typed = (nodes && item == 1) || (!nodes && item == 3);
    if (nodes) {
      s.respondTo<TFrmChonNut>([item](TFrmChonNut &d) {
        d.setItem(item);
        return Session::accept(d);
      });
      if (typed)
        s.respondTo<TFrmDSNut>([listText](TFrmDSNut &d) {
          d.Edit1->setText(listText);
          return Session::accept(d);
        });
    } else {
      s.respondTo<TFrmChonPt>([item](TFrmChonPt &d) {
        d.setItem(item);
        return Session::accept(d);
      });
      if (typed)
        s.respondTo<TFrmDanhSachPT>([listText](TFrmDanhSachPT &d) {
          d.Edit1->setText(listText);
          return Session::accept(d);
        });
    }
    s.trigger(command, a);
  }
  if (points.size() == 2) {
    s.click(points[0], points[1]);
  } else if (points.size() == 4) {
    s.click(points[0], points[1]);
    s.moveTo(points[2], points[3]);
    s.click(points[2], points[3]);
  }
}

// The right button under the armed operation (its position does not matter).
void rightButton(Session &s) { s.click(0, 0, Qt::RightButton); }

template <class D> void offset(Session &s, Args &a) {
  a.expect(2, 2);
  const QString dx = Session::text(a.word(1)), dy = Session::text(a.word(2));
  s.respondTo<D>([dx, dy](D &d) {
    d.Edit1->setText(dx);
    d.Edit2->setText(dy);
    return Session::accept(d);
  });
  rightButton(s);
}

void copy(Session &s, Args &a) { offset<TFrmCopyPhanTu>(s, a); }
void move(Session &s, Args &a) { offset<TFrmDichChuyenNut>(s, a); }

void divide(Session &s, Args &a) {
  a.expect(1, 5);
  const QString n = Session::text(a.word(1));
  std::vector<QString> lengths;
  for (size_t k = 2; k < a.size(); ++k) lengths.push_back(Session::text(a.word(k)));
  s.respondTo<TFrmChiaPT>([n, lengths](TFrmChiaPT &d) {
    // The count is typed while the equal pieces are chosen, so that the
    // user's choice reads it once.
    d.Edit1->setText(n);
    if (!lengths.empty()) {
      d.RadioButton2->click();
      for (size_t k = 0; k < lengths.size(); ++k) d.Lengths[k]->setText(lengths[k]);
    }
    return Session::accept(d);
  });
  rightButton(s);
}

void mirror(Session &s, Args &a) {
  const std::string &how = a.word(1);
  if (how != "element" && how != "points") a.fail("mirror element or points, not '" + how + "'");
  const bool byPoints = how == "points";
  a.expect(byPoints ? 5 : 3, byPoints ? 5 : 3);
  std::vector<double> p;
  for (size_t k = 2; k < a.size(); ++k) p.push_back(a.real(k));
  s.respondTo<TFrmDoixung>([byPoints](TFrmDoixung &d) {
    (byPoints ? d.RadioButton2 : d.RadioButton1)->click();
    return Session::accept(d);
  });
  rightButton(s);
  s.click(p[0], p[1]);
  if (byPoints) {
    s.moveTo(p[2], p[3]);
    s.click(p[2], p[3]);
  }
}

} // namespace

ZULTOOL_EDIT_VERB("add", "add X1 Y1 X2 Y2", add);
ZULTOOL_EDIT_VERB("collect",
                  "collect OP pick X Y | collect OP window X1 Y1 X2 Y2 | "
                  "collect OP list TEXT|all|parallel-x|parallel-y",
                  collect);
ZULTOOL_EDIT_VERB("copy", "copy DX DY", copy);
ZULTOOL_EDIT_VERB("move", "move DX DY", move);
ZULTOOL_EDIT_VERB("divide", "divide N [L1 L2 ...]", divide);
ZULTOOL_EDIT_VERB("mirror", "mirror element X Y | mirror points X1 Y1 X2 Y2", mirror);
