#include "pre/edit_fields.h"

#include <QComboBox>
#include <QLineEdit>

#include <type_traits>

#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/qt_layer.h"

namespace zulpre {

namespace {

enum class Box { Message, Error };

bool inRange(double value, FieldRange range) {
  switch (range) {
  case FieldRange::Positive: return value > 0;
  case FieldRange::NotNegative: return value >= 0;
  case FieldRange::Any: break;
  }
  return true;
}

// Reads a number from an edit field with the strict field readers (an int
// field takes a 32-bit integer); reports through the chosen box. A real
// outside `range` is refused as text is, and `value` keeps what it held.
template <typename T>
bool readEdit(QWidget *edit, const QString &raw, T &value, Box box, bool focusOnBadNumber,
              FieldRange range = FieldRange::Any) {
  auto say = [&](const char *messageText, const char *errorText) {
    if (box == Box::Message)
      zul::showMessage(messageText, "&Nhận");
    else
      zul::showError(errorText);
  };
  if (raw.isEmpty()) {
    say("Bạn chưa vào dữ liệu", "Sai kiểu dữ liệu nhập.");
    edit->setFocus();
    return false;
  }
  T read{};
  bool ok = true;
  try {
    if constexpr (std::is_integral_v<T>)
      read = static_cast<T>(zul::readIntField(zul::u8(raw)));
    else
      ok = inRange(read = zul::readRealField(zul::u8(raw)), range);
  } catch (const zul::NotANumber &) {
    ok = false;
  }
  if (!ok) {
    say("Sai kiểu dữ liệu", "Sai kiểu dữ liệu nhập.");
    if (focusOnBadNumber) edit->setFocus();
    return false;
  }
  value = read;
  return true;
}

} // namespace

bool readEditReal(QLineEdit *edit, double &value, FieldRange range) {
  return readEdit(edit, edit->text(), value, Box::Message, true, range);
}

bool readEditInt(QLineEdit *edit, int &value) {
  return readEdit(edit, edit->text(), value, Box::Message, false);
}

bool readEditInt(QComboBox *box, int &value) {
  return readEdit(box, box->currentText(), value, Box::Message, false);
}

bool readEditRealErrorBox(QLineEdit *edit, double &value, FieldRange range) {
  return readEdit(edit, edit->text(), value, Box::Error, true, range);
}

bool readEditIntErrorBox(QLineEdit *edit, int &value) {
  return readEdit(edit, edit->text(), value, Box::Error, false);
}

} // namespace zulpre
