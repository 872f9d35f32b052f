#include "app/WindowFrame.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "app/X11Properties.h"
#include "ui/Placement.h"

namespace {

// The property in which a window manager tells a window's frame.
xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
  static const xcb_atom_t atom = AtomOf(connection, "_NET_FRAME_EXTENTS");
  return atom;
}

// The frame `window` has, as its window manager last told it on X11, or as Qt knows it.
// Qt reads the frame again only when the window is moved or resized, while window managers
// may tell a new frame after the move that goes with it.
QMargins FrameNow(const QWindow& window) {
  xcb_connection_t* const connection = X11Connection();
  if (connection == nullptr) return window.frameMargins();
  const std::string value = PropertyOf(connection, static_cast<xcb_window_t>(window.winId()),
                                       FrameExtentsAtom(connection));
  std::array<std::uint32_t, 4> sides{};  // left, right, top, bottom, in device pixels
  if (value.size() != sizeof sides) return window.frameMargins();
  std::memcpy(sides.data(), value.data(), sizeof sides);
  const qreal ratio = window.devicePixelRatio();
  const auto logical = [ratio](std::uint32_t side) { return qRound(side / ratio); };
  return {logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3])};
}

// A window manager adds the frame only after the window is shown, and tells its size with a
// move; the first frame seen in the window's normal state is fitted. Leaving the maximised
// state takes a state change, a move back and a new frame, which window managers send in any
// order: a window that still covers its whole screen is not yet back, and a frame told after
// the move is fitted again, as long as the user has not resized the window since.
class OuterSize final : public QObject, public QAbstractNativeEventFilter {
 public:
  OuterSize(QWidget& window, QSize outer) : QObject(&window), window_(window), outer_(outer) {
    qApp->installNativeEventFilter(this);
  }
  ~OuterSize() override { qApp->removeNativeEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        if (!fitted_ && window_.windowHandle() != nullptr) {
          Fit(window_.windowHandle()->frameMargins());
        }
        break;
      default:
        break;
    }
    return false;
  }

  // A new frame on X11 comes as a change of the window's _NET_FRAME_EXTENTS.
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    const QWindow* handle = window_.windowHandle();
    if (type != "xcb_generic_event_t" || handle == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (change->window != handle->winId()) return false;
    // Only a fitted window is fitted again: the first fit waits for the window to be placed.
    if (fitted_ && change->atom == FrameExtentsAtom(X11Connection())) {
      // Once Qt has handled the change too, as far as it does.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (const QWindow* now = window_.windowHandle()) Fit(FrameNow(*now));
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Fit(QMargins frame) {
    if (window_.windowState() != Qt::WindowNoState || frame.isNull()) return;
    const QScreen* screen = window_.screen();
    if (screen != nullptr &&
        window_.geometry().marginsAdded(frame).contains(screen->availableGeometry())) {
      return;
    }
    if (fitted_ && (frame == fittedFrame_ || window_.size() != *fitted_)) return;
    fittedFrame_ = frame;
    fitted_ = outer_.shrunkBy(frame);
    window_.resize(*fitted_);
  }

  QWidget& window_;
  const QSize outer_;
  std::optional<QSize> fitted_;  // the size the window was last fitted to
  QMargins fittedFrame_;         // and the frame it was fitted for
};

// The frame a window manager gives the program's shown windows other than `except`, or none
// while it has framed none: window managers frame alike windows alike.
QMargins FrameOfShownWindows(const QWidget* except) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == except || !other->isVisible() || other->windowHandle() == nullptr) continue;
    if (const QMargins frame = other->windowHandle()->frameMargins(); !frame.isNull()) return frame;
  }
  return {};
}

// The frame a window manager gives `window`, or, while it has given none yet, that of the
// program's other windows.
QMargins FrameOf(const QWidget& window) {
  if (window.windowHandle() != nullptr) {
    if (const QMargins own = window.windowHandle()->frameMargins(); !own.isNull()) return own;
  }
  return FrameOfShownWindows(&window);
}

}  // namespace

void KeepOuterSize(QWidget& window, QSize outer) {
  window.resize(outer);
  window.installEventFilter(new OuterSize(window, outer));
}

QPoint PlaceOnScreen(QWidget& window) {
  if (window.isVisible() || window.windowState() != Qt::WindowNoState) return {};
  const QScreen* screen = window.screen();
  if (screen == nullptr) return {};
  const QRect outer(window.pos(), window.size().grownBy(FrameOf(window)));
  const QRect area = screen->availableGeometry();
  const ScreenRect placed = PlacedWithin({outer.x(), outer.y(), outer.width(), outer.height()},
                                         {area.x(), area.y(), area.width(), area.height()});
  const QPoint moved(placed.x - outer.x(), placed.y - outer.y());
  if (!moved.isNull()) window.move(window.pos() + moved);
  return moved;
}

int WidthForTitle(const QString& title) {
  // Window managers set titles in a bold face, often larger than the program's own.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const int text = QFontMetrics(font).horizontalAdvance(title) * 5 / 4;
  // Beside the title: the window's icon and its minimise, maximise and close buttons, each
  // about as wide as the title bar is high, and room between them.
  const int bar = FrameOfShownWindows(nullptr).top();
  return text + 5 * (bar > 0 ? bar : 24);
}
