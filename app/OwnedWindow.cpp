#include "app/OwnedWindow.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/X11Properties.h"

namespace {

// Leaves a window off taskbars and pagers. Qt adds its own states to those it finds.
void WriteSkipTaskbar(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t state = AtomOf(connection, "_NET_WM_STATE");
  static const std::array<xcb_atom_t, 2> skip{AtomOf(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                              AtomOf(connection, "_NET_WM_STATE_SKIP_PAGER")};
  const std::string value = PropertyOf(connection, window, state);
  std::vector<xcb_atom_t> states(value.size() / sizeof(xcb_atom_t));
  if (!states.empty()) std::memcpy(states.data(), value.data(), states.size() * sizeof(xcb_atom_t));
  for (const xcb_atom_t atom : skip) {
    if (std::find(states.begin(), states.end(), atom) == states.end()) states.push_back(atom);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                      states.size(), states.data());
}

// Hides the owned window while its owner is minimised, and shows it again, without taking the
// focus from the owner, once the owner is restored.
class FollowOwner final : public QObject {
 public:
  FollowOwner(QWidget& owner, QWidget& owned) : QObject(&owner), owned_(owned) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowStateChange) return false;
    const bool minimised = static_cast<QWidget*>(watched)->isMinimized();
    if (minimised && owned_.isVisible()) {
      hidden_ = true;
      owned_.hide();
    } else if (!minimised && hidden_) {
      hidden_ = false;
      // Qt reads the widget's attribute only as it makes the native window, which the owned
      // window has already; Qt's X11 platform then tells the window manager not to focus it.
      QWindow* const window = owned_.windowHandle();
      if (window != nullptr) window->setProperty("_q_showWithoutActivating", true);
      owned_.show();
      if (window != nullptr) window->setProperty("_q_showWithoutActivating", QVariant());
      // IceWM focuses a newly mapped window all the same; the owner asks for the focus back
      // after the map, which window managers handle in order.
      static_cast<QWidget*>(watched)->activateWindow();
    }
    return false;
  }

 private:
  QWidget& owned_;
  bool hidden_ = false;  // by the owner's minimising
};

}  // namespace

void OwnWindow(QWidget& owner, QWidget& owned) {
  owned.installEventFilter(new OnEachShow(owned, WriteSkipTaskbar));
  owner.installEventFilter(new FollowOwner(owner, owned));
}
