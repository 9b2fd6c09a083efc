#pragma once
// Numbers typed into the dialogs' edit fields. A field that holds no number,
// or a real outside the range the field takes, is refused: the value passed
// in keeps what it held and the fault is told in a box. Two ways of telling
// it, as the dialogs differ:
//   readEditReal, readEditInt: in the message box, "Bạn chưa vào dữ liệu" for
//     an empty field and "Sai kiểu dữ liệu" for text that is no number (most
//     dialogs);
//   readEditRealErrorBox, readEditIntErrorBox: every fault in the error box
//     "Sai kiểu dữ liệu nhập." (the wind-load and combination dialogs).
// An empty field gets the focus back, and so does a bad real; a bad integer
// leaves the focus where it is.
class QComboBox;
class QLineEdit;

namespace zulpre {

// What a real field takes besides being a number: anything, sizes (above 0)
// or weights (0 and above). A value outside is refused as text is.
enum class FieldRange { Any, Positive, NotNegative };

bool readEditReal(QLineEdit *edit, double &value, FieldRange range = FieldRange::Any);
bool readEditInt(QLineEdit *edit, int &value);
// The same for the text of a list box, chosen or typed.
bool readEditInt(QComboBox *box, int &value);

bool readEditRealErrorBox(QLineEdit *edit, double &value, FieldRange range = FieldRange::Any);
bool readEditIntErrorBox(QLineEdit *edit, int &value);

} // namespace zulpre
