// The verbs of zultool edit for the loads:
//   case add N NAME | rename N NAME | delete N | current N
//       the load-case command, its dialog's "&Thêm", "&Sửa", "&Xoá" or "&Nhận"
//       with the number field N and the name field NAME
//   stage member-load TAB TT|DP|"" F1 F2 F3 F4 [F5]   the member-load dialog's "&Nhận"
//   stage node-load FX FY M / stage displacement DX DY R / stage self-weight F
//   stage delete-member-loads SELFWEIGHT LOADS / stage delete-node-loads LOADS DISPLACEMENTS
//   stage wind ZONE TERRAIN W0 C N B [user H:K,...]
//   list cases   the load-case dialog's list as it opens
//   list wind    the wind dialog's height table as it stands
// The loads are applied with apply, click and window of the element and node
// commands (operations 6, 7, 10, 15, 16, 17, 30).
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>

#include "edit_driver.h"
#include "pre/dialogs/load_case_dialog.h"
#include "pre/dialogs/load_dialogs.h"
#include "pre/dialogs/wind_dialog.h"
#include "pre/editor_binding.h"
#include "pre/main_window.h"

namespace {

using zultool::edit::Args;
using zultool::edit::Session;
using namespace zulpre;

void shown(QDialog &d) {
  QShowEvent show;
  QCoreApplication::sendEvent(&d, &show);
}

bool flag(const Args &a, size_t k) {
  const std::string &w = a.word(k);
  if (w != "0" && w != "1") a.fail("0 or 1, not '" + w + "'");
  return w == "1";
}

// ---------------------------------------------------------------- load cases

void loadCase(Session &s, Args &a) {
  static const std::pair<const char *, const char *> buttons[] = {
      {"add", "BitBtn1"}, {"rename", "SpeedButton1"}, {"delete", "BitBtn2"}, {"current", "BitBtn3"}};
  const std::string &what = a.word(1);
  const char *button = nullptr;
  for (const auto &[verb, name] : buttons)
    if (what == verb) button = name;
  if (!button) a.fail("case add, rename, delete or current, not '" + what + "'");
  const bool named = what == "add" || what == "rename";
  a.expect(named ? 3 : 2, named ? 3 : 2);
  const QString number = Session::text(a.word(2));
  const QString name = named ? Session::text(a.word(3)) : QString();
  if (named) Session::tcvn3(a.word(3), a); // a name TCVN3 cannot hold stops the script
  s.respondTo<TFrmSoTHT>([number, name, named, button](TFrmSoTHT &d) {
    d.EditTHT->setText(number);
    if (named) d.EditTenTHT->setText(name);
    if (auto closed = Session::press(d, button)) return *closed;
    // The dialog stays open after the command: closed by its frame.
    d.reject();
    return int(QDialog::Rejected);
  });
  s.trigger("Trnghptitrng1Click", a);
}

void listCases(Session &s, Args &a) {
  a.expect(1, 1);
  TFrmSoTHT d(s.model(), s.binding(), &s.window());
  shown(d);
  for (int r = 0; r < d.ListBoxTHT->count(); ++r) Session::print(d.ListBoxTHT->item(r)->text().toStdString());
}

// ---------------------------------------------------------------- staging

void stageMemberLoad(Session &s, Args &a) {
  a.expect(6, 8);
  const int tab = a.integer(2);
  if (tab < 1 || tab > 5) a.fail("member-load tab 1 to 5, not '" + a.word(2) + "'");
  const std::string &axes = a.word(3);
  if (axes != "TT" && axes != "DP" && !axes.empty()) a.fail("axes TT or DP, not '" + axes + "'");
  auto *d = s.window().dialog<TFrmTTThanh>();
  d->setPage(tab - 1);
  // A click on the axes; it does nothing while the choice is disabled.
  if (!axes.empty()) d->clickAxes(axes == "TT" ? 0 : 1);
  const auto &edits = d->edits(tab - 1);
  for (size_t k = 0; k < edits.size(); ++k)
    edits[k]->setText(a.has(4 + k) ? Session::text(a.word(4 + k)) : QString());
  d->BitBtn1Click();
}

template <class D> void stageThree(Session &s, Args &a) {
  a.expect(4, 4);
  D d(s.model(), &s.window());
  shown(d);
  d.Edit1->setText(Session::text(a.word(2)));
  d.Edit2->setText(Session::text(a.word(3)));
  d.Edit3->setText(Session::text(a.word(4)));
  d.BitBtn1Click();
}

void stageNodeLoad(Session &s, Args &a) { stageThree<TFrmTTNut>(s, a); }
void stageDisplacement(Session &s, Args &a) { stageThree<TFrmChuyenVi>(s, a); }

void stageSelfWeight(Session &s, Args &a) {
  a.expect(2, 2);
  TFrmTLBanThan d(s.model(), &s.window());
  shown(d);
  d.Edit1->setText(Session::text(a.word(2)));
  d.BitBtn1Click();
}

template <class D> void stageDeletion(Session &s, Args &a) {
  a.expect(3, 3);
  const bool first = flag(a, 2), second = flag(a, 3);
  auto *d = s.window().dialog<D>();
  d->CheckBox1->setChecked(first);
  d->CheckBox2->setChecked(second);
  d->BitBtn1Click();
}

void stageDeleteMemberLoads(Session &s, Args &a) { stageDeletion<TFrmXoaTaiTrongThanh>(s, a); }
void stageDeleteNodeLoads(Session &s, Args &a) { stageDeletion<TFrmXoaTaiTrongNut>(s, a); }

void stageWind(Session &s, Args &a) {
  a.expect(7, 9);
  const int zone = a.integer(2), terrain = a.integer(3);
  if (zone < 1 || zone > 5) a.fail("pressure zone 1 to 5, not '" + a.word(2) + "'");
  if (terrain < 1 || terrain > 3) a.fail("terrain 1 to 3, not '" + a.word(3) + "'");
  const bool user = a.has(8);
  if (user && a.word(8) != "user") a.fail("'user' and the rows H:K,..., not '" + a.word(8) + "'");
  if (user) a.expect(9, 9);
  std::vector<std::pair<QString, QString>> rows;
  if (user && !a.word(9).empty())
    for (const QString &row : Session::text(a.word(9)).split(QLatin1Char(','))) {
      const QStringList hk = row.split(QLatin1Char(':'));
      if (hk.size() != 2) a.fail("a row H:K, not '" + row.toStdString() + "'");
      rows.push_back({hk[0], hk[1]});
    }
  auto *d = s.window().dialog<TFrmTTGio>();
  shown(*d);
  d->ComboBox1->setCurrentIndex(zone - 1);
  d->ComboBox2->setCurrentIndex(terrain - 1);
  d->ComboBox3->setCurrentIndex(terrain - 1);
  const std::string &w0 = a.word(4);
  d->choosePressure(w0.empty() ? 0 : 1);
  if (!w0.empty()) d->Edit1->setText(Session::text(w0));
  d->Edit4->setText(Session::text(a.word(5)));
  d->Edit6->setText(Session::text(a.word(6)));
  d->Edit5->setText(Session::text(a.word(7)));
  d->chooseHeights(user ? 1 : 0);
  for (const auto &[h, k] : rows) {
    d->Edit2->setText(h);
    d->Edit3->setText(k);
    d->BitBtn3Click();
  }
  d->BitBtn1Click();
}

void listWind(Session &s, Args &a) {
  a.expect(1, 1);
  const QListWidget *list = s.window().dialog<TFrmTTGio>()->ListBox1;
  for (int r = 0; r < list->count(); ++r) Session::print(list->item(r)->text().toStdString());
}

} // namespace

ZULTOOL_EDIT_VERB("case", "case add N NAME | rename N NAME | delete N | current N", loadCase);
ZULTOOL_EDIT_VERB("stage member-load",
                  "stage member-load TAB TT|DP F1 F2 F3 F4 [F5]   (TAB 1 distributed, 2 point, "
                  "3 triangular, 4 trapezoidal, 5 axial)",
                  stageMemberLoad);
ZULTOOL_EDIT_VERB("stage node-load", "stage node-load FX FY M", stageNodeLoad);
ZULTOOL_EDIT_VERB("stage displacement", "stage displacement DX DY R", stageDisplacement);
ZULTOOL_EDIT_VERB("stage self-weight", "stage self-weight F", stageSelfWeight);
ZULTOOL_EDIT_VERB("stage delete-member-loads", "stage delete-member-loads SELFWEIGHT LOADS",
                  stageDeleteMemberLoads);
ZULTOOL_EDIT_VERB("stage delete-node-loads", "stage delete-node-loads LOADS DISPLACEMENTS",
                  stageDeleteNodeLoads);
ZULTOOL_EDIT_VERB("stage wind", "stage wind ZONE TERRAIN W0 C N B [user H:K,...]", stageWind);
ZULTOOL_EDIT_LIST("cases", listCases);
ZULTOOL_EDIT_LIST("wind", listWind);
