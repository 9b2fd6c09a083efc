/*
 * Opens a help file in the desktop's viewer once its path resolves; a missing file or refused open
 * gives a message and false.
 */
#include "platform/help.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/files.h"
#include "platform/messages.h"
#include "platform/qt_layer.h"

namespace zul {

bool openHelpFile(const std::string &path) {
  auto found = resolveExisting(path);
  if (found && QDesktopServices::openUrl(QUrl::fromLocalFile(qs(*found)))) return true;
  showMessage("Không mở được tệp trợ giúp: " + path);
  return false;
}

} // namespace zul
