#include "app/X11Properties.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::string PropertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t* const reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ANY, 0, 256), nullptr);
  std::string value;
  if (reply != nullptr) {
    value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 xcb_get_property_value_length(reply));
  }
  std::free(reply);
  return value;
}

std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
  const std::string check =
      PropertyOf(connection, root, AtomOf(connection, "_NET_SUPPORTING_WM_CHECK"));
  if (check.size() != sizeof(xcb_window_t)) return {};
  xcb_window_t manager = XCB_WINDOW_NONE;
  std::memcpy(&manager, check.data(), sizeof manager);
  return PropertyOf(connection, manager, AtomOf(connection, "_NET_WM_NAME"));
}

OnEachShow::OnEachShow(QWidget& window, Write write)
    : QObject(&window), window_(window), write_(write) {}

bool OnEachShow::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  if (xcb_connection_t* connection = X11Connection()) {
    write_(connection, static_cast<xcb_window_t>(window_.winId()));
    xcb_flush(connection);
  }
  return false;
}
