#pragma once

// What a window manager says of our windows, and what it is asked to do with them, read and
// sent over X on Qt's own connection, as a pager or wmctrl would.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QRect>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The values that window managers read in client messages and in WM_STATE. FromPager marks a
// request the user made, through a pager or a taskbar.
inline constexpr std::uint32_t FromPager = 2;
inline constexpr std::uint32_t NormalState = 1;
inline constexpr std::uint32_t IconicState = 3;

class X11 {
 public:
  X11() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    connection_ = x11 != nullptr ? x11->connection() : nullptr;
    if (connection_ != nullptr)
      root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }

  bool Connected() const { return connection_ != nullptr; }
  xcb_window_t Root() const { return root_; }

  xcb_atom_t Atom(const char* name) const {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }

  // The values of a property made of 32-bit items (CARDINAL, ATOM, WINDOW, _MOTIF_WM_HINTS),
  // up to `most` of them; none when it is not set.
  std::vector<std::uint32_t> Values(xcb_window_t window, const char* property,
                                    std::uint32_t most = 64) const {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, Atom(property),
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, most),
                               nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
  }

  // A text property, such as a window's _NET_WM_NAME, as its bytes.
  std::string Text(xcb_window_t window, const char* property) const {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, Atom(property), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr));
    if (!reply || reply->format != 8) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
  }

  // The name the running window manager gives itself, or nothing when none runs.
  std::string WindowManager() const {
    const std::vector<std::uint32_t> check = Values(root_, "_NET_SUPPORTING_WM_CHECK");
    return check.empty() ? std::string() : Text(check.front(), "_NET_WM_NAME");
  }

  // The window's own area, in screen coordinates.
  QRect Client(xcb_window_t window) const {
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !origin) return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
  }

  // The window with the frame the window manager gave it, by its _NET_FRAME_EXTENTS.
  QRect Outer(xcb_window_t window) const {
    const std::vector<std::uint32_t> frame = Values(window, "_NET_FRAME_EXTENTS");
    if (frame.size() != 4) return {};
    const int left = int(frame[0]), right = int(frame[1]), top = int(frame[2]);
    const int bottom = int(frame[3]);
    return Client(window).adjusted(-left, -top, right, bottom);
  }

  // True when the window's frame, the window manager's window around it, is on the screen.
  bool FrameShown(xcb_window_t window) const {
    for (;;) {
      const Reply<xcb_query_tree_reply_t> tree(
          xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
      if (!tree) return false;
      if (tree->parent == root_) break;
      window = tree->parent;
    }
    const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  }

  bool HasState(xcb_window_t window, const char* state) const {
    const std::vector<std::uint32_t> states = Values(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), Atom(state)) != states.end();
  }

  // Asks the window manager, as a pager would, by a client message about `window`.
  void Ask(xcb_window_t window, const char* message, std::array<std::uint32_t, 5> data) const {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(message);
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
  }

 private:
  struct Free {
    void operator()(void* reply) const { std::free(reply); }
  };
  template <typename T>
  using Reply = std::unique_ptr<T, Free>;

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};
