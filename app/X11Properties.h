#pragma once

// Reading and writing window properties on Qt's own connection to the X server, for the hints
// that window managers and docks read beyond those Qt writes.
#include <xcb/xcb.h>

#include <QObject>
#include <string>

class QWidget;

// Qt's connection to the X server, or none when the program is not on X11. Qt's offscreen
// platform offers the X11 interface too, with no connection behind it.
xcb_connection_t* X11Connection();

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name);

// The value of `window`'s property `property`, as bytes; empty when it has none.
std::string PropertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property);

// The name the running window manager gives itself, or nothing when none runs.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root);

// Writes properties on a window's X11 window each time the window is shown: Qt makes the
// native window just before the show event and maps it just after, and window managers read
// what they need as it is mapped.
class OnEachShow final : public QObject {
 public:
  using Write = void (*)(xcb_connection_t*, xcb_window_t);
  OnEachShow(QWidget& window, Write write);

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

 private:
  QWidget& window_;
  const Write write_;
};
