// A window manager of its own X client that withdraws a hidden window late, DELAY milliseconds
// after the window was unmapped, as a busy window manager may. It frames nothing: it maps what
// asks to be mapped, grants every change of place and size, and keeps WM_STATE as ICCCM asks,
// withdrawing a window by setting WM_STATE to WithdrawnState (`set`) or by deleting it
// (`delete`). A window mapped again before it was withdrawn is taken for the old one, as IceWM
// takes it, and stays unmapped. It prints, one line each, for the test to read:
//   ready               (it manages the screen)
//   withdrawn WINDOW    (the window is withdrawn)
//   lost WINDOW         (the window asked to be mapped before it was withdrawn, and never is)
//
//   late-wm DELAY set|delete
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t WithdrawnState = 0;
constexpr std::uint32_t NormalState = 1;

xcb_connection_t* connection = nullptr;
xcb_atom_t wmState = XCB_ATOM_NONE;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "late-wm: %s\n", what);
  std::exit(2);
}

xcb_atom_t Atom(const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

void SetState(xcb_window_t window, std::uint32_t state) {
  const std::uint32_t value[2]{state, XCB_WINDOW_NONE};  // the state and the icon window
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, wmState, wmState, 32, 2, value);
}

void Say(const char* what, xcb_window_t window) {
  std::printf("%s %u\n", what, window);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) Fail("usage: late-wm DELAY set|delete");
  const std::chrono::milliseconds delay(std::atoi(argv[1]));
  const bool deletes = std::strcmp(argv[2], "delete") == 0;

  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("no X display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  wmState = Atom("WM_STATE");
  // Only one client may redirect the root window's children: that one is the window manager.
  const std::uint32_t mask =
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  if (xcb_generic_error_t* error = xcb_request_check(
          connection,
          xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
    std::free(error);
    Fail("another window manager runs");
  }
  std::puts("ready");
  std::fflush(stdout);

  std::set<xcb_window_t> managed;
  std::map<xcb_window_t, Clock::time_point> withdrawing;  // when each is withdrawn
  for (;;) {
    // Withdraws what is due, then waits for the next event or the next withdrawal.
    const Clock::time_point now = Clock::now();
    for (auto it = withdrawing.begin(); it != withdrawing.end();) {
      if (it->second > now) {
        ++it;
        continue;
      }
      if (deletes) {
        xcb_delete_property(connection, it->first, wmState);
      } else {
        SetState(it->first, WithdrawnState);
      }
      managed.erase(it->first);
      Say("withdrawn", it->first);
      it = withdrawing.erase(it);
    }
    xcb_flush(connection);
    xcb_generic_event_t* event = xcb_poll_for_event(connection);
    if (event == nullptr) {
      if (xcb_connection_has_error(connection)) return 0;  // the session has ended
      int timeout = -1;
      for (const auto& [window, due] : withdrawing) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count() + 1;
        if (timeout < 0 || left < timeout) timeout = static_cast<int>(left);
      }
      pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&watched, 1, timeout);
      continue;
    }

    switch (event->response_type & 0x7f) {
      case XCB_MAP_REQUEST: {
        const auto* request = reinterpret_cast<const xcb_map_request_event_t*>(event);
        if (withdrawing.count(request->window) != 0) {
          Say("lost", request->window);
          break;
        }
        xcb_map_window(connection, request->window);
        SetState(request->window, NormalState);
        managed.insert(request->window);
        break;
      }
      case XCB_CONFIGURE_REQUEST: {
        const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
        // The values follow the mask's bits in order: x, y, width, height, border, sibling,
        // stacking.
        std::uint32_t values[7];
        int count = 0;
        const std::uint16_t bits = request->value_mask;
        if (bits & XCB_CONFIG_WINDOW_X) values[count++] = static_cast<std::uint32_t>(request->x);
        if (bits & XCB_CONFIG_WINDOW_Y) values[count++] = static_cast<std::uint32_t>(request->y);
        if (bits & XCB_CONFIG_WINDOW_WIDTH) values[count++] = request->width;
        if (bits & XCB_CONFIG_WINDOW_HEIGHT) values[count++] = request->height;
        if (bits & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[count++] = request->border_width;
        if (bits & XCB_CONFIG_WINDOW_SIBLING) values[count++] = request->sibling;
        if (bits & XCB_CONFIG_WINDOW_STACK_MODE) values[count++] = request->stack_mode;
        xcb_configure_window(connection, request->window, bits, values);
        break;
      }
      case XCB_UNMAP_NOTIFY: {
        // The client's own unmapping and the synthetic notice ICCCM asks it to send both come.
        const auto* notify = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
        if (managed.count(notify->window) != 0 && withdrawing.count(notify->window) == 0) {
          withdrawing[notify->window] = Clock::now() + delay;
        }
        break;
      }
      case XCB_DESTROY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        managed.erase(notify->window);
        withdrawing.erase(notify->window);
        break;
      }
      default:
        break;
    }
    std::free(event);
  }
}
