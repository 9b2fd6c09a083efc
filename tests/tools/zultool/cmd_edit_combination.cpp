// The combination verbs of zultool edit: `open kinds|groups|explicit` runs
// the menu command of that dialog, and the script lines after it act on the
// open dialog until its `ok` or `cancel` closes it:
//   kinds:    row R KIND F1 F2 F3 F4 | default
//   groups:   special on|off | add GROUP CASE F1 F2 [F3 F4] | remove GROUP ROW |
//             relation add TEXT | relation change ROW TEXT | relation delete ROW
//   explicit: term CASE F | unterm CASE | add | change N | delete N | clear | longterm N
//   all:      list kinds | list groups GROUP | list relations | list combinations |
//             list terms | ok | cancel
// An `ok` that the dialog refuses (its message on standard error) leaves it
// open for the lines that follow. Rows, cases and kinds count from 1. A
// factor or number is typed into its field as written; a factor for a field
// that the chosen kind greys out is not typed (the user cannot type there).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "edit_driver.h"
#include "pre/dialogs/explicit_combinations_dialog.h"
#include "pre/dialogs/load_groups_dialog.h"
#include "pre/dialogs/load_kinds_dialog.h"

namespace {

using zultool::edit::Args;
using zultool::edit::ScriptError;
using zultool::edit::Session;
using zulpre::TfrmpaTaidh;
using zulpre::TfrmslNhomtai;
using zulpre::TfrmslTentai;

// The combination dialog that `open` holds open, for `list`.
QDialog *openDialog = nullptr;

void printRows(const QListWidget *list) {
  for (int i = 0; i < list->count(); ++i) Session::print(list->item(i)->text().toStdString());
}

// Picks row `row` (from 1) of a list as a click does; a row that is not
// there stops the script.
void pickRow(QListWidget *list, const Args &a, size_t k, const char *what) {
  const int row = a.integer(k);
  if (row < 1 || row > list->count())
    a.fail(std::string(what) + " " + std::to_string(row) + " is not in the list");
  list->setCurrentRow(row - 1);
}

// Types a word into a field, unless the field is greyed out.
void type(QLineEdit *field, const std::string &word) {
  if (field->isEnabled()) field->setText(Session::text(word));
}

int groupCode(const Args &a, size_t k) {
  static const char *const names[] = {"TT", "HTDL", "HTXK", "HTDT", "HTDB"};
  for (int code = 1; code <= 5; ++code)
    if (a.word(k) == names[code - 1]) return code;
  a.fail("group TT, HTDL, HTXK, HTDT or HTDB, not '" + a.word(k) + "'");
}

template <class D> D *opened(const Args &a, const char *dialogName) {
  auto *d = dynamic_cast<D *>(openDialog);
  if (!d) a.fail(std::string("'list ") + a.word(1) + "' needs the " + dialogName + " dialog open");
  return d;
}

// list kinds | groups GROUP | relations | combinations | terms
void listKinds(Session &, Args &a) {
  a.expect(1, 1);
  printRows(opened<TfrmslTentai>(a, "kinds")->lstht);
}
void listGroups(Session &, Args &a) {
  a.expect(2, 2);
  printRows(opened<TfrmslNhomtai>(a, "groups")->groupList[groupCode(a, 2)]);
}
void listRelations(Session &, Args &a) {
  a.expect(1, 1);
  printRows(opened<TfrmslNhomtai>(a, "groups")->lsDSNTXK);
}
void listCombinations(Session &, Args &a) {
  a.expect(1, 1);
  printRows(opened<TfrmpaTaidh>(a, "explicit")->lsdstohop);
}
void listTerms(Session &, Args &a) {
  a.expect(1, 1);
  Session::print(opened<TfrmpaTaidh>(a, "explicit")->eddstht->text().toStdString());
}

// One line on the kinds dialog.
void kindsLine(TfrmslTentai &d, Args &a) {
  const std::string &verb = a.word(0);
  if (verb == "row") {
    a.expect(6, 6);
    pickRow(d.lstht, a, 1, "row");
    d.lsthtClick();
    const int kind = a.integer(2);
    if (kind < 1 || kind > d.cbTentai->count()) a.fail("kind " + a.word(2) + " is not in the list");
    d.cbTentai->setCurrentIndex(kind - 1);
    d.cbTentaiChange();
    QLineEdit *fields[] = {d.edhs1, d.edhs2, d.edhs3, d.edhs4};
    for (size_t k = 0; k < 4; ++k) type(fields[k], a.word(3 + k));
    d.btthaydoi->click();
  } else if (verb == "default") {
    a.expect(0, 0);
    d.btMacdinh->click();
  } else {
    a.fail("'" + verb + "' is no verb of the kinds dialog");
  }
}

// One line on the groups dialog.
void groupsLine(TfrmslNhomtai &d, Args &a) {
  const std::string &verb = a.word(0);
  if (verb == "special") {
    a.expect(1, 1);
    if (a.word(1) != "on" && a.word(1) != "off") a.fail("special on or off, not '" + a.word(1) + "'");
    if (d.chTHDB->isChecked() != (a.word(1) == "on")) d.chTHDB->click();
  } else if (verb == "add") {
    a.expect(4, 6);
    if (a.size() == 6) a.fail("'add' takes two or four factors");
    const int code = groupCode(a, 1);
    pickRow(d.lsthtct, a, 2, "case");
    type(d.edhs1, a.word(3));
    type(d.edhs2, a.word(4));
    if (a.has(5)) {
      type(d.edhs3, a.word(5));
      type(d.edhs4, a.word(6));
    }
    d.addButton[code]->click();
  } else if (verb == "remove") {
    a.expect(2, 2);
    const int code = groupCode(a, 1);
    pickRow(d.groupList[code], a, 2, "row");
    d.groupListClick(code);
    d.removeButton[code]->click();
  } else if (verb == "relation") {
    const std::string &what = a.word(1);
    if (what == "add") {
      a.expect(2, 2);
      d.edDsntXK->setText(Session::text(a.word(2)));
      d.btThem->click();
    } else if (what == "change") {
      a.expect(3, 3);
      pickRow(d.lsDSNTXK, a, 2, "relation");
      d.lsDSNTXKClick();
      d.edDsntXK->setText(Session::text(a.word(3)));
      d.btThaydoi->click();
    } else if (what == "delete") {
      a.expect(2, 2);
      pickRow(d.lsDSNTXK, a, 2, "relation");
      d.lsDSNTXKClick();
      d.BtXoa->click();
    } else {
      a.fail("relation add, change or delete, not '" + what + "'");
    }
  } else {
    a.fail("'" + verb + "' is no verb of the groups dialog");
  }
}

// One line on the explicit-combination dialog.
void explicitLine(TfrmpaTaidh &d, Args &a) {
  const std::string &verb = a.word(0);
  if (verb == "term") {
    a.expect(2, 2);
    pickRow(d.lstht, a, 1, "case");
    d.edhsth->setText(Session::text(a.word(2)));
    d.btThemtht->click();
  } else if (verb == "unterm") {
    a.expect(1, 1);
    pickRow(d.lstht, a, 1, "case");
    d.btXoatht->click();
  } else if (verb == "add") {
    a.expect(0, 0);
    d.btThem->click();
  } else if (verb == "change" || verb == "delete") {
    a.expect(1, 1);
    d.edttth->setText(Session::text(a.word(1)));
    (verb == "change" ? d.btThaydoi : d.BtXoa)->click();
  } else if (verb == "clear") {
    a.expect(0, 0);
    d.btXoaTC->click();
  } else if (verb == "longterm") {
    a.expect(1, 1);
    d.edttntdh->setText(Session::text(a.word(1)));
  } else {
    a.fail("'" + verb + "' is no verb of the explicit-combination dialog");
  }
}

struct DialogKind {
  const char *name;    // the word after `open`
  const char *command; // the menu command that shows the dialog
  const char *ok, *cancel;
};

const DialogKind kDialogs[] = {
    {"kinds", "Tntrnghpti1Click", "btDongy", "btHuybo"},
    {"groups", "Nhmtitrng1Click", "BtDongy", "btHuy"},
    {"explicit", "Nhptctip1Click", "BtNhan", "btHuy"},
};

// Runs script lines on the open dialog until it closes; its result.
int runDialog(Session &s, QDialog &d, const DialogKind &kind) {
  for (;;) {
    std::optional<Args> line = s.nextLine();
    if (!line) throw ScriptError(std::string("the script ends with the ") + kind.name +
                                 " dialog open (ok or cancel closes it)");
    Args &a = *line;
    const std::string &verb = a.word(0);
    if (verb == "ok" || verb == "cancel") {
      a.expect(0, 0);
      if (auto closed = Session::press(d, verb == "ok" ? kind.ok : kind.cancel)) return *closed;
    } else if (verb == "list") {
      const std::string &what = a.word(1);
      if (what == "kinds") listKinds(s, a);
      else if (what == "groups") listGroups(s, a);
      else if (what == "relations") listRelations(s, a);
      else if (what == "combinations") listCombinations(s, a);
      else if (what == "terms") listTerms(s, a);
      else a.fail("no list '" + what + "' in the " + kind.name + " dialog");
    } else if (auto *kinds = dynamic_cast<TfrmslTentai *>(&d)) {
      kindsLine(*kinds, a);
    } else if (auto *groups = dynamic_cast<TfrmslNhomtai *>(&d)) {
      groupsLine(*groups, a);
    } else if (auto *combinations = dynamic_cast<TfrmpaTaidh *>(&d)) {
      explicitLine(*combinations, a);
    }
  }
}

// open kinds|groups|explicit: the menu command, then the dialog's lines.
void open(Session &s, Args &a) {
  a.expect(1, 1);
  const DialogKind *kind = nullptr;
  for (const DialogKind &k : kDialogs)
    if (a.word(1) == k.name) kind = &k;
  if (!kind) a.fail("open kinds, groups or explicit, not '" + a.word(1) + "'");
  bool shown = false;
  std::optional<ScriptError> error;
  s.respond([&](QDialog &d) -> std::optional<int> {
    if (!dynamic_cast<TfrmslTentai *>(&d) && !dynamic_cast<TfrmslNhomtai *>(&d) &&
        !dynamic_cast<TfrmpaTaidh *>(&d))
      return std::nullopt;
    shown = true;
    openDialog = &d;
    int result = 0;
    // A script error inside the dialog leaves it by its cancel button and
    // stops the script once the command has ended.
    try {
      result = runDialog(s, d, *kind);
    } catch (const ScriptError &e) {
      error = e;
      result = Session::press(d, kind->cancel).value_or(QDialog::Rejected);
    }
    openDialog = nullptr;
    return result;
  });
  s.trigger(kind->command, a);
  if (error) throw *error;
  if (!shown) a.fail(std::string("the ") + kind->name + " dialog did not open");
}

} // namespace

ZULTOOL_EDIT_VERB("open",
                  "open kinds|groups|explicit, then the dialog's lines up to ok|cancel:\n"
                  "    kinds:    row R KIND F1 F2 F3 F4 | default   (KIND: the drop-down's index from 1)\n"
                  "    groups:   special on|off | add TT|HTDL|HTXK|HTDT|HTDB CASE F1 F2 [F3 F4] |\n"
                  "              remove GROUP ROW | relation add TEXT | relation change ROW TEXT |\n"
                  "              relation delete ROW\n"
                  "    explicit: term CASE F | unterm CASE | add | change N | delete N | clear | longterm N\n"
                  "    each:     list kinds | list groups GROUP | list relations | list combinations |\n"
                  "              list terms | ok | cancel",
                  open);
ZULTOOL_EDIT_LIST("kinds", listKinds);
ZULTOOL_EDIT_LIST("groups", listGroups);
ZULTOOL_EDIT_LIST("relations", listRelations);
ZULTOOL_EDIT_LIST("combinations", listCombinations);
ZULTOOL_EDIT_LIST("terms", listTerms);
