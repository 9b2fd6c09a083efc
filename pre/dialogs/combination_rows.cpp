/*
 * Formats the fixed-column text rows that the combination dialogs put in their lists, and styles
 * their factor fields and lists. Every row is built from padChars, which right-aligns by character
 * count, and factorText, which gives two decimals. Together they line the columns up in the
 * fixed-pitch font. readFactorField rounds a typed factor to the same two decimals the rows show.
 */
#include "pre/dialogs/combination_rows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>

#include "model/text_helpers.h"
#include "platform/numbers.h"
#include "pre/edit_fields.h"
#include "platform/qt_layer.h"
#include "platform/tcvn3.h"

namespace zulpre {

namespace {
const QColor kLightYellow(0xFF, 0xFF, 0xEA); // $EAFFFF
}

// Setting the Disabled Base colour to the button face as well keeps a disabled field grey under
// any style; the face is read from the application palette at each call.
void setFactorFieldEnabled(QLineEdit *edit, bool enabled) {
  edit->setEnabled(enabled);
  QPalette p = edit->palette();
  const QColor face = QApplication::palette().color(QPalette::Button);
  p.setColor(QPalette::Base, enabled ? kLightYellow : face);
  p.setColor(QPalette::Disabled, QPalette::Base, face);
  edit->setPalette(p);
}

void styleCombinationList(QListWidget *list) {
  list->setFont(zul::fontByName("VNmono", 9));
  QPalette p = list->palette();
  p.setColor(QPalette::Base, kLightYellow);
  list->setPalette(p);
}

// Counts code points, not bytes, so a multibyte Vietnamese letter takes one place; padChars("12",
// 3) gives " 12", and a text as long as the width or longer comes back unchanged.
std::string padChars(std::string_view text, int width) {
  const int length = static_cast<int>(zul::utf8ToU32(text).size());
  if (length >= width) return std::string(text);
  return std::string(static_cast<size_t>(width - length), ' ') + std::string(text);
}

std::string factorText(double value) { return Thu_vien::FormatReal(2, value); }

bool readFactorField(QLineEdit *edit, double &value) {
  double typed = 0;
  if (!readEditRealErrorBox(edit, typed)) return false;
  value = zul::fixedNumber(typed, 2).value;
  return true;
}

// A kind without a name returns nullptr, which kindRow shows as "Không tên".
const char *kindListName(int kind) {
  switch (kind) {
  case Bien::KindTT: return "Tĩnh tải";
  case Bien::KindHT1: return "Hoạt tải 1";
  case Bien::KindHT2: return "Hoạt tải 2";
  case Bien::KindGX1: return "Gió phương 1=>";
  case Bien::KindGX2: return "Gió phương 1<=";
  case Bien::KindDD1: return "Động đất 1=>";
  case Bien::KindDD2: return "Động đất 1<=";
  default: return nullptr;
  }
}

std::string kindRow(int caseNumber, const Bien::CaseTypeRecord &r) {
  std::string row = padChars(std::to_string(caseNumber), 3);
  const char *name = kindListName(r.Kind);
  // An unnamed kind shows only the case and that label, with no factors.
  if (!name) return row + padChars("Không tên", 16);
  row += padChars(name, 16);
  // Each branch appends only the factors its kind uses; the earthquake pair ends at 20 and 26, the
  // same places as the special pair of a full row (6 + 7 + 7 = 20).
  switch (r.Kind) {
  case Bien::KindGX1:
  case Bien::KindGX2:
    return row + padChars(factorText(r.BasicFactor1), 6) + padChars(factorText(r.BasicFactor2), 7);
  case Bien::KindDD1:
  case Bien::KindDD2:
    return row + padChars(factorText(r.SpecialFactor1), 20) +
           padChars(factorText(r.SpecialFactor2), 6);
  default:
    return row + padChars(factorText(r.BasicFactor1), 6) + padChars(factorText(r.BasicFactor2), 7) +
           padChars(factorText(r.SpecialFactor1), 7) + padChars(factorText(r.SpecialFactor2), 6);
  }
}

std::string groupRow(const Bien::GroupEntry &e, bool specialOn, bool specialGroup) {
  std::string row = padChars(std::to_string(e.Case), 3);
  // For the special group the basic factors and specialOn are ignored; the row is the case and its
  // special pair.
  if (!specialGroup) {
    row += padChars(factorText(e.BasicFactor1), 5) + padChars(factorText(e.BasicFactor2), 5);
    if (!specialOn) return row;
  }
  return row + padChars(factorText(e.SpecialFactor1), 5) + padChars(factorText(e.SpecialFactor2), 5);
}

std::string relationText(const Bien::GroupRelation &relation) {
  std::string text;
  // Group numbers are 1-based, and the loop stops at kMaxRelationGroups even when Count is larger;
  // a Count of 0 gives an empty text.
  for (int k = 1; k <= relation.Count && k <= Bien::kMaxRelationGroups; ++k) {
    if (k > 1) text += ',';
    text += std::to_string(relation.Groups[k]);
  }
  return text;
}

std::string combinationRow(int number, const Bien::Knhomtai &c) {
  std::string row = padChars(std::to_string(number), 4);
  // Terms are 1-based; case 3 with factor 1.5 becomes "3(1.50)", padded to "   3(1.50)".
  for (int t = 1; t <= c.Count; ++t)
    row += padChars(std::to_string(c.Terms[t].Case) + "(" + factorText(c.Terms[t].Factor) + ")", 10);
  return row;
}

std::string termsText(const Bien::Knhomtai &c) {
  std::string text;
  for (int t = 1; t <= c.Count; ++t)
    text += std::to_string(c.Terms[t].Case) + "," + factorText(c.Terms[t].Factor) + " ";
  return text;
}

} // namespace zulpre
