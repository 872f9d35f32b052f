/*
 * Holds back Qt's messages while Qt looks for a display, then either ends the program on a fatal
 * one or restores the earlier handler and replays them in order.
 */
#include "app/NoDisplay.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QtMessageHandler qtHandler = nullptr;
// What Qt said while it looked for a display, to be said after all once it has found one.
struct HeldMessage {
  QtMsgType type;
  // A copy, since the context's pointer need not outlive the handler's call.
  QByteArray category;
  QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(
        "dromicek: no graphical desktop to show the windows on: neither an X server nor a "
        "Wayland compositor answers\n",
        stderr);
    // Returning from a fatal message would let Qt abort.
    std::_Exit(1);
  }
  heldMessages->push_back({type, QByteArray(context.category), message});
}

}  // namespace

void EndIfNoDisplay() {
  heldMessages = new std::vector<HeldMessage>;
  qtHandler = qInstallMessageHandler(HoldOrEnd);
}

void DisplayFound() {
  // Restored first, or the replay would push onto the vector being walked.
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& held : *heldMessages) {
    qt_message_output(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()),
                      held.text);
  }
  delete heldMessages;
  heldMessages = nullptr;
}
