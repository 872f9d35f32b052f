#include "app/Desktop.h"

#include <fontconfig/fontconfig.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QScreen>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/Placement.h"

namespace {

// _MOTIF_WM_HINTS, as window managers read them: flags, functions, decorations, input mode and
// status. Qt writes them from the window flags, and always lets a fixed-size window be resized.
constexpr std::uint32_t MwmHintsFunctions = 1 << 0;
constexpr std::uint32_t MwmHintsDecorations = 1 << 1;
constexpr std::uint32_t MwmFunctionMove = 1 << 2;
constexpr std::uint32_t MwmDecorationBorder = 1 << 1;
constexpr std::uint32_t MwmDecorationTitle = 1 << 3;

xcb_atom_t AtomOf(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// The value of `window`'s property `property`, as bytes; empty when it has none.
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

// The name the running window manager gives itself, or nothing when none runs.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t root) {
  const std::string check =
      PropertyOf(connection, root, AtomOf(connection, "_NET_SUPPORTING_WM_CHECK"));
  if (check.size() != sizeof(xcb_window_t)) return {};
  xcb_window_t manager = XCB_WINDOW_NONE;
  std::memcpy(&manager, check.data(), sizeof manager);
  return PropertyOf(connection, manager, AtomOf(connection, "_NET_WM_NAME"));
}

void WriteMoveOnlyHints(QWidget& window) {
  // Qt's offscreen platform offers the X11 interface too, with no connection behind it.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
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

// Qt's connection to the X server, or none when the program is not on X11. Qt's offscreen
// platform offers the X11 interface too, with no connection behind it.
xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Writes properties on a window's X11 window each time the window is shown: Qt makes the
// native window just before the show event and maps it just after, and window managers read
// what they need as it is mapped.
class OnEachShow final : public QObject {
 public:
  using Write = void (*)(xcb_connection_t*, xcb_window_t);
  OnEachShow(QWidget& window, Write write) : QObject(&window), window_(window), write_(write) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (xcb_connection_t* connection = X11Connection()) {
      write_(connection, static_cast<xcb_window_t>(window_.winId()));
      xcb_flush(connection);
    }
    return false;
  }

 private:
  QWidget& window_;
  const Write write_;
};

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

// Names the desktop entry of the program that a window belongs to, as Plasma reads it.
void WriteDesktopEntry(xcb_connection_t* connection, xcb_window_t window) {
  static const xcb_atom_t property = AtomOf(connection, "_KDE_NET_WM_DESKTOP_FILE");
  static const xcb_atom_t utf8 = AtomOf(connection, "UTF8_STRING");
  const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, utf8, 8, name.size(),
                      name.constData());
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

// Gives the windows the program's icon once the first window has been painted: looking it up
// in the icon theme and handing it to the window manager would delay the first picture by a
// tenth of the program's start-up. Window managers show an icon that comes later as well.
class ProgramIcon final : public QObject {
 public:
  explicit ProgramIcon(QWidget& first) : QObject(&first) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    QMetaObject::invokeMethod(
        this,
        [this] {
          // The built-in picture is the theme's 48 x 48 one: Qt reads the scalable one only
          // with its SVG module, which the program does without.
          QApplication::setWindowIcon(
              QIcon::fromTheme(QStringLiteral("cz.dromicek.Dromicek"),
                               QIcon(QStringLiteral(":/icons/cz.dromicek.Dromicek.png"))));
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }
};

// The property in which a window manager tells a window's frame.
xcb_atom_t FrameExtentsAtom(xcb_connection_t* connection) {
  static const xcb_atom_t atom = AtomOf(connection, "_NET_FRAME_EXTENTS");
  return atom;
}

// The frame `window` has, as its window manager last told it on X11, or as Qt knows it.
// Qt reads the frame again only when the window is moved or resized, while window managers
// may tell a new frame after the move that goes with it.
QMargins FrameNow(const QWindow& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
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
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Only a fitted window is fitted again: the first fit waits for the window to be placed.
    if (fitted_ && change->atom == FrameExtentsAtom(x11->connection())) {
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

QtMessageHandler qtHandler = nullptr;
// What Qt said while it looked for a display, to be said after all once it has found one.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage>* heldMessages = nullptr;

void HoldOrEnd(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(
        "dromicek: no graphical desktop to show the windows on: neither an X server nor a "
        "Wayland compositor answers\n",
        stderr);
    std::_Exit(1);
  }
  heldMessages->push_back({type, QByteArray(context.category), message});
}

}  // namespace

void EndIfNoDisplay() {
  heldMessages = new std::vector<HeldMessage>;
  qtHandler = qInstallMessageHandler(HoldOrEnd);
}

void DisplayFound() {
  qInstallMessageHandler(qtHandler);
  for (const HeldMessage& held : *heldMessages) {
    qt_message_output(held.type, QMessageLogContext(nullptr, 0, nullptr, held.category.constData()),
                      held.text);
  }
  delete heldMessages;
  heldMessages = nullptr;
}

std::jthread ReadFontConfiguration() {
  // Qt reads it through fontconfig too, which keeps what it has read once for the process.
  return std::jthread([] {
    FcInit();
    StandInFamily();
  });
}

QString StandInFamily() {
  static const char* const standIn = [] {
    for (const char* family : {"Liberation Sans", "DejaVu Sans"}) {
      FcPattern* const pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
      FcObjectSet* const objects = FcObjectSetBuild(FC_FAMILY, nullptr);
      FcFontSet* const faces = FcFontList(nullptr, pattern, objects);
      const bool installed = faces != nullptr && faces->nfont > 0;
      if (faces != nullptr) FcFontSetDestroy(faces);
      FcObjectSetDestroy(objects);
      FcPatternDestroy(pattern);
      if (installed) return family;
    }
    return "";
  }();
  return QString::fromLatin1(standIn);
}

void ChooseQtPlatform() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    return;
  }
  qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void InstallQtTranslations(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator.release());
  }
}

void KeepOuterSize(QWidget& window, QSize outer) {
  window.resize(outer);
  window.installEventFilter(new OuterSize(window, outer));
}

void AskForMoveOnlyFrame(QWidget& window) { window.installEventFilter(new MoveOnlyFrame(window)); }

void UseProgramIcon(QWidget& first) { first.installEventFilter(new ProgramIcon(first)); }

void TieToDesktopEntry(QWidget& window) {
  window.installEventFilter(new OnEachShow(window, WriteDesktopEntry));
}

void OwnWindow(QWidget& owner, QWidget& owned) {
  owned.installEventFilter(new OnEachShow(owned, WriteSkipTaskbar));
  owner.installEventFilter(new FollowOwner(owner, owned));
}

void PlaceOnScreen(QWidget& window) {
  if (window.isVisible() || window.windowState() != Qt::WindowNoState) return;
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect outer(window.pos(), window.size().grownBy(FrameOf(window)));
  const QRect area = screen->availableGeometry();
  const ScreenRect placed = PlacedWithin({outer.x(), outer.y(), outer.width(), outer.height()},
                                         {area.x(), area.y(), area.width(), area.height()});
  if (placed.x != outer.x() || placed.y != outer.y()) window.move(placed.x, placed.y);
}

void AwaitWithdrawal(const QWidget& window) {
  xcb_connection_t* const connection = X11Connection();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (connection == nullptr || id == XCB_WINDOW_NONE || window.isVisible()) return;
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
  while (!withdrawn() && waited.elapsed() < 500) QThread::msleep(1);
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
