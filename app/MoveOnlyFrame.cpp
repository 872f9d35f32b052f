#include "app/MoveOnlyFrame.h"

#include <QEvent>
#include <QWidget>
#include <array>
#include <cstdint>

#include "app/X11Properties.h"

namespace {

// _MOTIF_WM_HINTS, as window managers read them: flags, functions, decorations, input mode and
// status. Qt writes them from the window flags, and always lets a fixed-size window be resized.
constexpr std::uint32_t MwmHintsFunctions = 1 << 0;
constexpr std::uint32_t MwmHintsDecorations = 1 << 1;
constexpr std::uint32_t MwmFunctionMove = 1 << 2;
constexpr std::uint32_t MwmDecorationBorder = 1 << 1;
constexpr std::uint32_t MwmDecorationTitle = 1 << 3;

void WriteMoveOnlyHints(QWidget& window) {
  xcb_connection_t* const connection = X11Connection();
  if (connection == nullptr) return;  // not on X11: the compositor decides
  static const xcb_atom_t atom = AtomOf(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  const std::array<std::uint32_t, 5> hints{MwmHintsFunctions | MwmHintsDecorations, MwmFunctionMove,
                                           MwmDecorationBorder | MwmDecorationTitle, 0, 0};
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, hints.size(),
                      hints.data());
  xcb_flush(connection);
  // KWin reads no minimising from these hints, only from the window's type: as a utility
  // window the legend gets no minimise button there, and still stacks as any other window.
  // Elsewhere a utility window is kept above the program's others, so it stays a normal one.
  // openbox takes minimising away only from toolbars and menus, and keeps those above the
  // program's other windows too: there the legend keeps its minimise and close buttons.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  window.setAttribute(Qt::WA_X11NetWmWindowTypeUtility,
                      WindowManagerName(connection, root) == "KWin");
}

// Qt creates the native window just before it sends the show event and maps the window just
// after, so hints written on the show event are in place when the window manager looks.
class MoveOnlyFrame final : public QObject {
 public:
  explicit MoveOnlyFrame(QWidget& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) WriteMoveOnlyHints(window_);
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void AskForMoveOnlyFrame(QWidget& window) { window.installEventFilter(new MoveOnlyFrame(window)); }
