#include "app/Withdrawal.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/X11Properties.h"

bool AwaitWithdrawal(const QWidget& window) {
  xcb_connection_t* const connection = X11Connection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (connection == nullptr || id == XCB_WINDOW_NONE || window.isVisible()) return true;
  // The window manager removes WM_STATE, or sets it to WithdrawnState (0), when it is done, as
  // ICCCM asks it to; a window it never managed has none. Qt reads X events on a thread of its
  // own, so the property is read again rather than waited for.
  static const xcb_atom_t wmState = AtomOf(connection, "WM_STATE");
  const auto withdrawn = [&] {
    const std::string state = PropertyOf(connection, id, wmState);
    std::uint32_t value = 0;
    if (state.size() >= sizeof value) std::memcpy(&value, state.data(), sizeof value);
    return value == 0;
  };
  QElapsedTimer waited;
  waited.start();
  while (!withdrawn()) {
    if (waited.elapsed() >= 500) return false;
    QThread::msleep(1);
  }
  return true;
}
