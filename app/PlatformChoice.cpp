/*
 * Sets QT_QPA_PLATFORM only where it is empty and DISPLAY is not.
 */
#include "app/PlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>

void ChooseQtPlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
