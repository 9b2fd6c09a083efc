#pragma once
// The rows that the three combination dialogs show in their lists: the load
// kinds per case, the load groups and their relations, the explicit
// combinations and the terms of the one being put together. Texts are UTF-8;
// a field "right-aligned in n" counts characters, as the list's fixed-pitch
// font shows them, and never cuts a longer text.
#include <string>
#include <string_view>

#include "model/model_store.h"

class QLineEdit;
class QListWidget;

namespace zulpre {

// The look of the dialogs' fields and lists: an enabled factor field on light
// yellow ($EAFFFF), a disabled one greyed in the button face; the lists in
// the fixed-pitch font on light yellow.
void setFactorFieldEnabled(QLineEdit *edit, bool enabled);
void styleCombinationList(QListWidget *list);

// `text` right-aligned in `width` characters.
std::string padChars(std::string_view text, int width);

// A factor as the dialogs show it: two decimals.
std::string factorText(double value);
// A factor typed into a dialog's field (faults as readEditRealErrorBox tells
// them), kept as the dialogs show it and the file holds it: two decimals,
// 0.875 is 0.88. False, `value` untouched, when the field is refused.
bool readFactorField(QLineEdit *edit, double &value);

// Load kinds: the kind's name in the list ("Động đất 1=>" for kind 8) and in
// the drop-down ("Động đất phương 1=>"); kinds 6, 7 and above 9 have none.
const char *kindListName(int kind);

// One row of the load-kind list: the case right-aligned in 3, the name in
// 16, then the factors the kind uses (live and dead loads all four in 6, 7,
// 7 and 6; wind the basic pair in 6 and 7; earthquake the special pair in
// 20 and 6); a case without a kind shows "Không tên".
std::string kindRow(int caseNumber, const Bien::CaseTypeRecord &record);

// One row of a group list: the case in 3, then the basic factors in 5 each
// and, while the special combination is on, the special factors in 5 each.
// A row of the special group HTDB shows the case and its special factors.
std::string groupRow(const Bien::GroupEntry &entry, bool specialOn, bool specialGroup);

// A relation: its group numbers joined by commas ("2,3").
std::string relationText(const Bien::GroupRelation &relation);

// One row of the combination list: the number right-aligned in 4, then each
// term as case(factor) right-aligned in 10.
std::string combinationRow(int number, const Bien::Knhomtai &combination);

// The terms field: each term as case,factor and one blank.
std::string termsText(const Bien::Knhomtai &combination);

} // namespace zulpre
