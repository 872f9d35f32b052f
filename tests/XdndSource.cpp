// A drag source of its own X client, as a file manager is: it drags one file onto a window by
// the XDND protocol, offering the actions it is given in that order and proposing the first,
// and acts on the answer as a file manager may: a file the target says it moved is deleted.
// It prints the target's answers, one line each, for the test to read:
//   status ACCEPTED ACTION      (the answer to the position)
//   finished ACCEPTED ACTION    (the answer to the drop; none when the drag was refused)
//
//   xdnd-source TARGET-WINDOW ROOT-X ROOT-Y PATH ACTION...    (ACTION: copy, move or link)
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;

xcb_atom_t Atom(const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, name.size(), name.c_str()), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

std::string NameOf(xcb_atom_t atom) {
  if (atom == XCB_ATOM_NONE) return "None";
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  std::string name = reply != nullptr ? std::string(xcb_get_atom_name_name(reply),
                                                    xcb_get_atom_name_name_length(reply))
                                      : "?";
  std::free(reply);
  return name;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "xdnd-source: %s\n", what);
  std::exit(2);
}

void Send(xcb_window_t target, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
          std::uint32_t d2, std::uint32_t d3, std::uint32_t d4) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = target;
  event.type = type;
  const std::uint32_t data[5]{d0, d1, d2, d3, d4};
  std::memcpy(event.data.data32, data, sizeof data);
  xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection);
}

// The next event, or nothing once the target has kept us waiting for 10 s in all.
xcb_generic_event_t* NextEvent(std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return event;
    if (xcb_connection_has_error(connection)) Fail("the X connection broke");
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return nullptr;
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    poll(&watched, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 6) Fail("usage: xdnd-source TARGET-WINDOW ROOT-X ROOT-Y PATH ACTION...");
  const auto target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
  const auto x = static_cast<std::uint32_t>(std::atoi(argv[2]));
  const auto y = static_cast<std::uint32_t>(std::atoi(argv[3]));
  const std::string path = argv[4];

  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) Fail("no X display");
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

  std::vector<xcb_atom_t> actions;
  for (int i = 5; i < argc; ++i) {
    std::string name = argv[i];
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    actions.push_back(Atom("XdndAction" + name));
  }
  const xcb_atom_t uriList = Atom("text/uri-list");
  const xcb_atom_t selection = Atom("XdndSelection");
  const xcb_atom_t status = Atom("XdndStatus"), finished = Atom("XdndFinished");

  // The source's window, never shown: it owns the drag's selection and names the actions.
  const xcb_window_t source = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, source, Atom("XdndActionList"),
                      XCB_ATOM_ATOM, 32, actions.size(), actions.data());
  xcb_set_selection_owner(connection, source, selection, XCB_CURRENT_TIME);

  // The target names the version of the protocol it speaks.
  xcb_get_property_reply_t* aware = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, target, Atom("XdndAware"), XCB_ATOM_ATOM, 0, 1),
      nullptr);
  if (aware == nullptr || xcb_get_property_value_length(aware) != 4) {
    Fail("the target window takes no drops");
  }
  std::uint32_t version = *static_cast<const std::uint32_t*>(xcb_get_property_value(aware));
  std::free(aware);
  if (version > 5) version = 5;

  Send(target, Atom("XdndEnter"), source, version << 24, uriList, 0, 0);
  Send(target, Atom("XdndPosition"), source, 0, x << 16 | y, XCB_CURRENT_TIME, actions.front());

  const std::string uri = "file://" + path + "\r\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool dropped = false;
  while (xcb_generic_event_t* event = NextEvent(deadline)) {
    const int type = event->response_type & 0x7f;
    if (type == XCB_SELECTION_REQUEST) {
      // The target reads the dragged file's name, as often as it likes.
      const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
      xcb_selection_notify_event_t notify{};
      notify.response_type = XCB_SELECTION_NOTIFY;
      notify.time = request->time;
      notify.requestor = request->requestor;
      notify.selection = request->selection;
      notify.target = request->target;
      notify.property = XCB_ATOM_NONE;
      if (request->selection == selection && request->target == uriList) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor,
                            request->property, uriList, 8, uri.size(), uri.data());
        notify.property = request->property;
      }
      xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                     reinterpret_cast<const char*>(&notify));
      xcb_flush(connection);
    } else if (type == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
      const std::uint32_t* data = message->data.data32;
      if (message->type == status && !dropped) {
        const bool accepted = (data[1] & 1) != 0;
        std::printf("status %d %s\n", accepted ? 1 : 0, NameOf(data[4]).c_str());
        if (!accepted) {
          Send(target, Atom("XdndLeave"), source, 0, 0, 0, 0);
          std::free(event);
          return 0;
        }
        dropped = true;
        Send(target, Atom("XdndDrop"), source, 0, XCB_CURRENT_TIME, 0, 0);
      } else if (message->type == finished) {
        const bool accepted = (data[1] & 1) != 0;
        std::printf("finished %d %s\n", accepted ? 1 : 0, NameOf(data[2]).c_str());
        // What a file manager does with a file that it is told was moved.
        if (accepted && data[2] == Atom("XdndActionMove")) unlink(path.c_str());
        std::free(event);
        return 0;
      }
    }
    std::free(event);
  }
  Fail(dropped ? "the target never finished the drop" : "the target never answered the drag");
}
