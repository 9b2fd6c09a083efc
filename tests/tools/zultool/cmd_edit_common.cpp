// The verbs of zultool edit that every area uses: answer, state, units, menu.
#include <QAbstractButton>
#include <QButtonGroup>

#include <cstdio>

#include "edit_driver.h"
#include "pre/units_dialog.h"

namespace {

using zultool::edit::Args;
using zultool::edit::Session;

// answer yes|no ...: the answers to the next questions.
void answer(Session &s, Args &a) {
  a.expect(1, 1000);
  for (size_t k = 1; k < a.size(); ++k) {
    const std::string &w = a.word(k);
    if (w != "yes" && w != "no") a.fail("answer yes or no, not '" + w + "'");
    s.queueAnswer(w == "yes");
  }
}

// state: the editing state in one line.
void state(Session &s, Args &a) {
  a.expect(0, 0);
  const Bien::Model &m = s.model();
  char line[256];
  std::snprintf(line, sizeof line, "op=%d pick=%d/%d case=%d selected=%d/%d nodes=%d elements=%d",
                m.EditOperation, m.ElementPickMode, m.NodePickMode, m.CurrentCase,
                m.SelectedElementCount, m.SelectedNodeCount, m.ModelNodeCount, m.ModelElementCount);
  Session::print(line);
}

int indexOf(const std::string &word, std::initializer_list<const char *> names) {
  int k = 0;
  for (const char *n : names) {
    if (word == n) return k;
    ++k;
  }
  return -1;
}

// units FORCE LENGTH: the units dialog of "Cấu hình", accepted with these units.
void units(Session &s, Args &a) {
  a.expect(2, 2);
  const int force = indexOf(a.word(1), {"T", "KG", "G", "KN", "N"});
  const int length = indexOf(a.word(2), {"M", "CM", "MM"});
  if (force < 0) a.fail("force unit T, KG, G, KN or N, not '" + a.word(1) + "'");
  if (length < 0) a.fail("length unit M, CM or MM, not '" + a.word(2) + "'");
  s.respondTo<TFrmGioiHanVe>([force, length](TFrmGioiHanVe &d) {
    d.forceItems->button(force)->click();
    d.lengthItems->button(length)->click();
    return Session::accept(d);
  });
  s.trigger("CauhinhClick", a);
}

// menu HANDLER: the menu item or button with this object name, as a click.
void menu(Session &s, Args &a) {
  a.expect(1, 1);
  s.trigger(a.word(1), a);
}

} // namespace

ZULTOOL_EDIT_VERB("answer", "answer yes|no ...", answer);
ZULTOOL_EDIT_VERB("state", "state", state);
ZULTOOL_EDIT_VERB("units", "units T|KG|G|KN|N M|CM|MM", units);
ZULTOOL_EDIT_VERB("menu", "menu HANDLER", menu);
