// The verbs of zultool edit for the design, architectural-data and drawing
// dialogs:
//   stage column-design|beam-design|truss-design [grade NAME] FIELD=TEXT ...
//   stage arch column NAME OFFSET [FIELD=TEXT ...]
//   stage arch beam MT|MD H1 H2 SL SR [FIELD=TEXT ...]
//   drawing NAME COUNT TLK TLMC KTC [layer K NAME TYPE COLOUR] ...
// Each runs the dialog the program shows, through the modal port, with its
// controls set from the script and then its "&Nhận".
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <utility>

#include "edit_driver.h"
#include "platform/numbers.h"
#include "shared_ui/colour_button.h"
#include "pre/dialogs/arch_dialog.h"
#include "pre/dialogs/design_dialogs.h"
#include "pre/drawing_params_dialog.h"
#include "pre/main_window.h"

namespace {

using zultool::edit::Args;
using zultool::edit::Session;

// A control of a dialog set to a script word: an edit takes the text; a
// drop-down chooses the entry of that name, or, when it is also typed, takes
// any other text as typed; `""` leaves a drop-down as shown.
void setControl(QDialog &d, const std::string &field, const std::string &text, const Args &a) {
  QWidget *w = d.findChild<QWidget *>(QString::fromStdString(field));
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    e->setText(Session::text(text));
    return;
  }
  if (auto *c = qobject_cast<QComboBox *>(w)) {
    if (text.empty()) return;
    const int index = c->findText(Session::text(text), Qt::MatchExactly);
    if (index >= 0) {
      c->setCurrentIndex(index);
    } else if (c->isEditable()) {
      c->setEditText(Session::text(text));
    } else {
      a.fail("'" + text + "' is none of the choices of " + field);
    }
    return;
  }
  a.fail("the dialog has no field '" + field + "'");
}

// FIELD=TEXT words from word k on.
std::vector<std::pair<std::string, std::string>> fieldWords(const Args &a, size_t k) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string &w : a.rest(k)) {
    const size_t eq = w.find('=');
    if (eq == std::string::npos || eq == 0) a.fail("FIELD=TEXT expected, not '" + w + "'");
    out.emplace_back(w.substr(0, eq), w.substr(eq + 1));
  }
  return out;
}

// stage column-design|beam-design|truss-design [grade NAME] FIELD=TEXT ...
void stageDesign(Session &s, Args &a) {
  a.expect(1, 1000);
  const std::string &kind = a.word(1);
  const int op = kind == "column-design" ? 24 : kind == "beam-design" ? 25 : 40;
  size_t k = 2;
  std::string grade;
  if (a.has(k) && a.word(k) == "grade") {
    if (op != 40) a.fail("only the truss dialog has a steel grade");
    grade = a.word(k + 1);
    k += 2;
  }
  const auto fields = fieldWords(a, k);
  s.respond([&](QDialog &d) -> std::optional<int> {
    if (grade.size()) {
      auto *combo = d.findChild<QComboBox *>(QStringLiteral("ComboBox3"));
      const int index = combo->findText(Session::text(grade), Qt::MatchExactly);
      if (index < 0) a.fail("no steel grade '" + grade + "'");
      combo->setCurrentIndex(index);
    }
    for (const auto &[field, text] : fields) setControl(d, field, text, a);
    return Session::accept(d);
  });
  zulpre::ShowDesignValueDialog(op, s.model(), &s.window());
}

// stage arch column NAME OFFSET ... / stage arch beam MT|MD H1 H2 SL SR ...
void stageArch(Session &s, Args &a) {
  a.expect(2, 1000);
  const std::string &page = a.word(2);
  std::vector<std::pair<std::string, std::string>> fields;
  if (page == "column") {
    fields = {{"Edit2", a.word(3)}, {"Edit3", a.word(4)}};
  } else if (page == "beam") {
    const std::string &alignment = a.word(3);
    if (alignment != "MT" && alignment != "MD" && !alignment.empty())
      a.fail("beam alignment MT or MD, not '" + alignment + "'");
    fields = {{"ComboBox1", alignment.empty() ? "" : alignment == "MT" ? "Căn đỉnh dầm" : "Căn đáy dầm"},
              {"Edit4", a.word(4)},
              {"Edit5", a.word(5)},
              {"Edit8", a.word(6)},
              {"Edit9", a.word(7)}};
  } else {
    a.fail("stage arch column or beam, not '" + page + "'");
  }
  for (auto &f : fieldWords(a, page == "column" ? 5 : 8)) fields.push_back(std::move(f));
  s.respondTo<zulpre::TFrmSLKienTruc>([&](zulpre::TFrmSLKienTruc &d) {
    d.PageControl1->setCurrentWidget(page == "column" ? d.TabSheet1 : d.TabSheet2);
    for (const auto &[field, text] : fields) setControl(d, field, text, a);
    return Session::accept(d);
  });
  zulpre::ShowDesignValueDialog(23, s.model(), &s.window());
}

// One drawing layer of the script: row K, its name, line type and colour.
struct LayerWords {
  int row = 0;
  std::string name, lineType;
  std::optional<uint32_t> colour;
};

// drawing NAME COUNT TLK TLMC KTC [layer K NAME TYPE COLOUR] ...
void drawing(Session &s, Args &a) {
  a.expect(5, 1000);
  // A drop-down takes one of its choices; "" leaves it as shown.
  auto choice = [&](size_t k, const auto &values, const char *what) -> int {
    const std::string &w = a.word(k);
    if (w.empty()) return -1;
    const auto v = zul::parseRealStrict(w);
    for (size_t i = 0; v && i < values.size(); ++i)
      if (values[i] == *v) return static_cast<int>(i);
    a.fail(std::string(what) + " '" + w + "' is none of the dialog's choices");
  };
  const int frameScale = choice(3, TFrmTSbanve::kFrameScales, "TLK");
  const int sectionScale = choice(4, TFrmTSbanve::kSectionScales, "TLMC");
  const int textHeight = choice(5, TFrmTSbanve::kTextHeights, "KTC");
  std::vector<LayerWords> layers;
  for (size_t k = 6; k < a.size(); k += 5) {
    if (a.word(k) != "layer") a.fail("'layer K NAME TYPE COLOUR' expected, not '" + a.word(k) + "'");
    LayerWords l;
    l.row = a.integer(k + 1);
    if (l.row < 1 || l.row > 5) a.fail("layer 1 to 5, not " + a.word(k + 1));
    l.name = a.word(k + 2);
    l.lineType = a.word(k + 3);
    if (!l.lineType.empty() && l.lineType != "Continuous" && l.lineType != "Hidden" &&
        l.lineType != "Center")
      a.fail("line type Continuous, Hidden or Center, not '" + l.lineType + "'");
    if (!a.word(k + 4).empty()) {
      const int colour = a.integer(k + 4);
      if (colour < 0 || colour > 0xFFFFFF) a.fail("colour 0 to 16777215, not " + a.word(k + 4));
      l.colour = static_cast<uint32_t>(colour);
    }
    layers.push_back(l);
  }
  s.respondTo<TFrmTSbanve>([&](TFrmTSbanve &d) {
    d.Edit2->setText(Session::text(a.word(1)));
    d.Edit3->setText(Session::text(a.word(2)));
    if (frameScale >= 0) d.ComboBox2->setCurrentIndex(frameScale);
    if (sectionScale >= 0) d.ComboBox3->setCurrentIndex(sectionScale);
    if (textHeight >= 0) d.ComboBox4->setCurrentIndex(textHeight);
    for (const LayerWords &l : layers) {
      d.ListBox1->setCurrentRow(l.row - 1);
      d.ListBox1Click();
      d.Edit1->setText(Session::text(l.name));
      if (!l.lineType.empty()) d.ComboBox1->setCurrentText(Session::text(l.lineType));
      d.BitBtn3->click();
      if (l.colour) d.DFSColorButtons[static_cast<size_t>(l.row - 1)]->setColour(*l.colour);
    }
    return Session::accept(d);
  });
  s.trigger("Thamsbnv1Click", a);
}

} // namespace

ZULTOOL_EDIT_VERB("stage column-design", "stage column-design FIELD=TEXT ...", stageDesign);
ZULTOOL_EDIT_VERB("stage beam-design", "stage beam-design FIELD=TEXT ...", stageDesign);
ZULTOOL_EDIT_VERB("stage truss-design", "stage truss-design [grade NAME] FIELD=TEXT ...",
                  stageDesign);
ZULTOOL_EDIT_VERB("stage arch",
                  "stage arch column NAME OFFSET [FIELD=TEXT ...]\n"
                  "stage arch beam MT|MD H1 H2 SL SR [FIELD=TEXT ...]",
                  stageArch);
ZULTOOL_EDIT_VERB("drawing", "drawing NAME COUNT TLK TLMC KTC [layer K NAME TYPE COLOUR] ...",
                  drawing);
