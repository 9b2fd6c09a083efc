/*
 * Picks the offscreen platform unless QT_QPA_PLATFORM is set, and keeps only fatal toolkit
 * messages on standard error.
 */
#include "headless_app.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace zultool {

void prepareHeadless() {
  // A variable set to an empty value counts as unset.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
    if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  });
}

} // namespace zultool
