#pragma once
// The pair of buttons the pre-processor's dialogs end with: accept ("&Nhận",
// object name BitBtn1, the default button) and leave (normally "&Thoát",
// BitBtn2), centred in a row or stacked at the top of a column.
#include <QBoxLayout>
#include <QPushButton>

namespace zulpre {

// The modal results the dialogs close with: "&Nhận" and "&Thoát".
constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

struct DialogButtons {
  QPushButton *ok = nullptr;
  QPushButton *quit = nullptr;
};

DialogButtons addDialogButtons(QWidget *dialog, QBoxLayout *layout, const char *quitCaption = "&Thoát",
                               bool column = false);

// The same pair kept in the dialog's BitBtn1 and BitBtn2, each pressing its
// handler BitBtn1Click or BitBtn2Click.
template <class Dialog>
void addDialogButtonRow(Dialog *dialog, QBoxLayout *layout, const char *quitCaption = "&Thoát",
                        bool column = false) {
  const DialogButtons buttons = addDialogButtons(dialog, layout, quitCaption, column);
  dialog->BitBtn1 = buttons.ok;
  dialog->BitBtn2 = buttons.quit;
  QObject::connect(dialog->BitBtn1, &QPushButton::clicked, dialog, [dialog] { dialog->BitBtn1Click(); });
  QObject::connect(dialog->BitBtn2, &QPushButton::clicked, dialog, [dialog] { dialog->BitBtn2Click(); });
}

} // namespace zulpre
