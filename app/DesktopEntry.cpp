#include "app/DesktopEntry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include "app/X11Properties.h"

namespace {

// Names the desktop entry of the program that a window belongs to, as Plasma reads it.
void WriteDesktopEntry(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t property = AtomOf(connection, "_KDE_NET_WM_DESKTOP_FILE");
  static const xcb_atom_t utf8 = AtomOf(connection, "UTF8_STRING");
  const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, utf8, 8, name.size(),
                      name.constData());
}

}  // namespace

void TieToDesktopEntry(QWidget& window) {
  window.installEventFilter(new OnEachShow(window, WriteDesktopEntry));
}
