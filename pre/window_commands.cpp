/*
 * Wires commands by object name: every QAction child of the window with that name runs a copy of
 * the handler, and the connection ends when the receiver is destroyed.
 */
#include "pre/window_commands.h"

#include <QAction>

namespace zulpre {

void connectCommand(TFrmChinh &window, const char *name, QObject *receiver,
                    std::function<void()> handler) {
  for (QAction *a : window.findChildren<QAction *>(QString::fromLatin1(name)))
    QObject::connect(a, &QAction::triggered, receiver, [handler] { handler(); });
}

} // namespace zulpre
