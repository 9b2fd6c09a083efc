// The verbs of zultool edit for the element and node commands:
//   stage section CN|TR|I|TE|HOP V...   the geometric-section dialog's "&Nhận"
//   stage steel NAME                    the rolled-steel dialog's, with the profile NAME
//   stage general A I                   the general-section dialog's
//   stage material default concrete|steel GRADE
//   stage material typed E TLR [ALPHA]  the material dialog's
//   stage release 0|1|2|3               the release dialog's (1 start, 2 end, 3 both)
//   stage support X Y R                 the support dialog's (each 0 or 1)
//   stage support-code C                the fixed-code support command of code C
//   stage sections 2|3|5|9              the output-section dialog's
//   apply OP all|parallel-x|parallel-y|list TEXT
//   click OP X Y / window OP X1 Y1 X2 Y2 / rclick X Y
// apply, click and window arm OP as its command does (operation, highlight
// layers) and make the choice through the selection dialogs' own "&Nhận";
// the value dialog is not shown again: what `stage` staged is applied.
#include <QComboBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>

#include "edit_driver.h"
#include "pre/dialogs/steel_profile_dialog.h"
#include "model/steel_tables.h"
#include "pre/dialogs/material_dialog.h"
#include "pre/dialogs/output_sections_dialog.h"
#include "pre/dialogs/release_support_dialogs.h"
#include "pre/dialogs/section_dialogs.h"
#include "pre/dialogs/selection_dialogs.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"

namespace {

using zultool::edit::Args;
using zultool::edit::Session;
using namespace zulpre;

ItemCommands &items(Session &s) { return s.binding().items(); }

// What showing does before the user acts.
void shown(QDialog &d) {
  QShowEvent show;
  QCoreApplication::sendEvent(&d, &show);
}

bool flag(const Args &a, size_t k) {
  const std::string &w = a.word(k);
  if (w != "0" && w != "1") a.fail("0 or 1, not '" + w + "'");
  return w == "1";
}

void stageSection(Session &s, Args &a) {
  static const char *const kinds[] = {"CN", "TR", "I", "TE", "HOP"};
  int page = -1;
  for (int p = 0; p < 5; ++p)
    if (a.word(2) == kinds[p]) page = p;
  if (page < 0) a.fail("section CN, TR, I, TE or HOP, not '" + a.word(2) + "'");
  auto *d = s.window().dialog<TFrmTietDienHH>();
  d->setPage(page);
  const auto &edits = d->edits(page);
  // Fields the page does not have are given as "" and ignored.
  a.expect(2, 2 + 6);
  for (size_t k = 3 + edits.size(); k < a.size(); ++k)
    if (!a.word(k).empty()) a.fail("the page has " + std::to_string(edits.size()) + " fields");
  for (size_t k = 0; k < edits.size(); ++k)
    edits[k]->setText(a.has(3 + k) ? Session::text(a.word(3 + k)) : QString());
  d->BitBtn1Click();
}

void stageSteel(Session &s, Args &a) {
  a.expect(2, 2);
  auto *d = s.window().dialog<zul::TFrmTietDienThep>();
  for (int f = 0; f < 4; ++f) {
    const auto family = static_cast<Bien::SteelFamily>(f);
    const int rows = static_cast<int>(Bien::SteelTable(family).size());
    for (int row = 1; row <= rows; ++row)
      for (int members = 0; members < (f == 0 ? 1 : 2); ++members) {
        if (Bien::SteelSectionNameFor(family, row, members == 1) != a.word(2)) continue;
        d->setFamily(f);
        d->setMembers(members);
        d->ListBox1->setCurrentRow(row - 1);
        d->BitBtn1Click();
        return;
      }
  }
  a.fail("no rolled-steel profile '" + a.word(2) + "'");
}

void stageGeneral(Session &s, Args &a) {
  a.expect(3, 3);
  auto *d = s.window().dialog<TFrmTDBK>();
  d->Edit1->setText(Session::text(a.word(2)));
  d->Edit2->setText(Session::text(a.word(3)));
  d->BitBtn1Click();
}

void stageMaterial(Session &s, Args &a) {
  TFrmVatlieuBT d(s.model(), &s.window());
  shown(d);
  if (a.word(2) == "default") {
    a.expect(4, 4);
    const std::string &material = a.word(3);
    if (material != "concrete" && material != "steel" && !material.empty())
      a.fail("material concrete or steel, not '" + material + "'");
    d.setChoice(0);
    // A drop-down given as "" stays as shown.
    if (!material.empty()) d.cbtenvl->setCurrentIndex(material == "steel" ? 1 : 0);
    const bool steel = d.cbtenvl->currentIndex() == 1;
    QComboBox *grades = steel ? d.cbnct : d.cbmbt;
    if (!a.word(4).empty()) {
      const int grade = grades->findText(Session::text(a.word(4)));
      if (grade < 0)
        a.fail(std::string(steel ? "no steel" : "no concrete") + " grade '" + a.word(4) + "'");
      grades->setCurrentIndex(grade);
    }
  } else if (a.word(2) == "typed") {
    a.expect(4, 5);
    d.setChoice(1);
    d.EditE->setText(Session::text(a.word(3)));
    d.EditTLR->setText(Session::text(a.word(4)));
    // The thermal coefficient is no field of the dialog: it is the one the
    // last default fill left, or the one given here.
    if (a.has(5)) s.model().PendingMaterial.ALPHA = a.real(5);
  } else {
    a.fail("material default or typed, not '" + a.word(2) + "'");
  }
  d.BitBtn1Click();
}

void stageRelease(Session &s, Args &a) {
  a.expect(2, 2);
  const int code = a.integer(2);
  if (code < 0 || code > 3) a.fail("release 0, 1, 2 or 3, not '" + a.word(2) + "'");
  TFrmPhantuDB d(s.model(), &s.window());
  shown(d);
  d.CheckBox1->setChecked(code & 1);
  d.CheckBox2->setChecked(code & 2);
  d.BitBtn1Click();
}

void stageSupport(Session &s, Args &a) {
  a.expect(4, 4);
  const bool x = flag(a, 2), y = flag(a, 3), r = flag(a, 4);
  // The support dialog belongs to the general support command.
  items(s).SupportFromDialog = true;
  TFrmDKBien d(s.model(), &s.window());
  shown(d);
  d.CheckBox1->setChecked(x);
  d.CheckBox2->setChecked(y);
  d.CheckBox3->setChecked(r);
  d.BitBtn1Click();
}

void stageSupportCode(Session &s, Args &a) {
  a.expect(2, 2);
  static const std::pair<const char *, const char *> commands[] = {
      {"111", "dkbngamClick"},       {"110", "dkbgoicodinhClick"},  {"10", "dkbgoididongxClick"},
      {"100", "dkbgoididongyClick"}, {"11", "dkbngamtruotxClick"}, {"101", "dkbngamtruotyClick"},
  };
  for (const auto &[code, handler] : commands)
    if (a.word(2) == code) {
      // The node dialog the command shows is left with "&Thoát".
      s.trigger(handler, a);
      return;
    }
  a.fail("support code 111, 110, 10, 100, 11 or 101, not '" + a.word(2) + "'");
}

void stageSections(Session &s, Args &a) {
  a.expect(2, 2);
  TFrmMCThanh d(s.model(), &s.window());
  shown(d);
  if (!a.word(2).empty()) { // "": the list as shown
    const int item = d.ComboMC->findText(QStringLiteral(" ") + Session::text(a.word(2)));
    if (item < 0) a.fail("sections 2, 3, 5 or 9, not '" + a.word(2) + "'");
    d.ComboMC->setCurrentIndex(item);
  }
  d.BitBtn1Click();
}

void stage(Session &s, Args &a) {
  const std::string &what = a.word(1);
  if (what == "section") return stageSection(s, a);
  if (what == "steel") return stageSteel(s, a);
  if (what == "general") return stageGeneral(s, a);
  if (what == "material") return stageMaterial(s, a);
  if (what == "release") return stageRelease(s, a);
  if (what == "support") return stageSupport(s, a);
  if (what == "support-code") return stageSupportCode(s, a);
  if (what == "sections") return stageSections(s, a);
  a.fail("nothing to stage as '" + what + "'");
}

// ---------------------------------------------------------------- choosing

// Arms OP as its command does; an element or node operation only.
int arm(Session &s, const Args &a) {
  const int op = a.integer(1);
  if (!items(s).ArmAsCommand(op)) a.fail("operation " + a.word(1) + " is no element or node operation");
  return op;
}

// Answers the selection dialog with an item and its "&Nhận".
void choose(Session &s, int op, int elementItem, int nodeItem) {
  if (ItemCommands::IsNodeOperation(op))
    s.respondTo<TFrmChonNut>([nodeItem](TFrmChonNut &d) {
      d.setItem(nodeItem);
      return Session::accept(d);
    });
  else
    s.respondTo<TFrmChonPt>([elementItem](TFrmChonPt &d) {
      d.setItem(elementItem);
      return Session::accept(d);
    });
}

// The command's choice step: the selection dialog, and the list dialog when
// the list was chosen.
void choiceStep(Session &s, int op) {
  ItemCommands &ic = items(s);
  const bool noValue = op == 2 || op == 11 || op == 12 || op == 13 || op == 14 || op == 31 || op == 32;
  if (ItemCommands::IsNodeOperation(op)) {
    if (noValue)
      ic.NodeChoice();
    else
      ic.ChooseNodes();
  } else {
    if (noValue)
      ic.ElementChoice();
    else
      ic.ChooseElements();
  }
}

void apply(Session &s, Args &a) {
  a.expect(2, 3);
  const int op = arm(s, a);
  const bool nodes = ItemCommands::IsNodeOperation(op);
  const std::string &how = a.word(2);
  if (how == "all") {
    a.expect(2, 2);
    choose(s, op, 0, 0);
  } else if ((how == "parallel-x" || how == "parallel-y") && !nodes) {
    a.expect(2, 2);
    choose(s, op, how == "parallel-x" ? 4 : 5, 0);
  } else if (how == "list") {
    a.expect(3, 3);
    const QString text = Session::text(a.word(3));
    choose(s, op, 3, 1);
    if (nodes)
      s.respondTo<TFrmDSNut>([text](TFrmDSNut &d) {
        d.Edit1->setText(text);
        return Session::accept(d);
      });
    else
      s.respondTo<TFrmDanhSachPT>([text](TFrmDanhSachPT &d) {
        d.Edit1->setText(text);
        return Session::accept(d);
      });
  } else {
    a.fail("choose all, " + std::string(nodes ? "" : "parallel-x, parallel-y, ") + "or list, not '" +
           how + "'");
  }
  choiceStep(s, op);
}

void click(Session &s, Args &a) {
  a.expect(3, 3);
  const double x = a.real(2), y = a.real(3);
  const int op = arm(s, a);
  choose(s, op, 1, 2); // "Phần tử", "Nút"
  choiceStep(s, op);
  s.click(x, y);
}

void window(Session &s, Args &a) {
  a.expect(5, 5);
  const double x1 = a.real(2), y1 = a.real(3), x2 = a.real(4), y2 = a.real(5);
  const int op = arm(s, a);
  choose(s, op, 2, 3); // "Cửa sổ"
  choiceStep(s, op);
  s.click(x1, y1);
  s.moveTo(x2, y2);
  s.click(x2, y2);
}

void rclick(Session &s, Args &a) {
  a.expect(2, 2);
  s.click(a.real(1), a.real(2), Qt::RightButton);
}

} // namespace

ZULTOOL_EDIT_VERB("stage",
                  "stage section CN|TR|I|TE|HOP V...\n"
                  "stage steel NAME\n"
                  "stage general A I\n"
                  "stage material default concrete|steel GRADE\n"
                  "stage material typed E TLR [ALPHA]\n"
                  "stage release 0|1|2|3\n"
                  "stage support X Y R\n"
                  "stage support-code 111|110|10|100|11|101\n"
                  "stage sections 2|3|5|9",
                  stage);
ZULTOOL_EDIT_VERB("apply", "apply OP all|parallel-x|parallel-y|list TEXT", apply);
ZULTOOL_EDIT_VERB("click", "click OP X Y", click);
ZULTOOL_EDIT_VERB("window", "window OP X1 Y1 X2 Y2", window);
ZULTOOL_EDIT_VERB("rclick", "rclick X Y", rclick);
