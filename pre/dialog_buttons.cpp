/*
 * Creates the accept and leave buttons as children of the dialog, in a new box nested in the given
 * layout; the caller connects the clicks.
 */
#include "pre/dialog_buttons.h"

#include "platform/qt_layer.h"

namespace zulpre {

DialogButtons addDialogButtons(QWidget *dialog, QBoxLayout *layout, const char *quitCaption,
                               bool column) {
  DialogButtons b;
  b.ok = new QPushButton(zul::qs("&Nhận"), dialog);
  b.ok->setObjectName(QStringLiteral("BitBtn1"));
  b.ok->setDefault(true);
  b.quit = new QPushButton(zul::qs(quitCaption), dialog);
  b.quit->setObjectName(QStringLiteral("BitBtn2"));
  QBoxLayout *box = column ? static_cast<QBoxLayout *>(new QVBoxLayout)
                           : static_cast<QBoxLayout *>(new QHBoxLayout);
  // Only a row gets a leading stretch: a row is centred, while a column keeps its buttons at the
  // top.
  if (!column) box->addStretch();
  box->addWidget(b.ok);
  box->addWidget(b.quit);
  box->addStretch();
  layout->addLayout(box);
  return b;
}

} // namespace zulpre
