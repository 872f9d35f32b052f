#include "app/PixelRatio.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// From Qt 6.6 a window's ratio is its platform window's own, and Qt tells each change of it by
// an event of its own. That event may come after the window's screen has changed: on Wayland
// the new scale comes after the window has entered the other screen, or with no change of
// screen at all. Before Qt 6.6 a window's ratio is its screen's, and changes with the screen.
class RatioFollower final : public QObject {
 public:
  RatioFollower(QWidget& window, std::function<void()> redraw)
      : QObject(&window), redraw_(std::move(redraw)) {}

 protected:
  bool eventFilter(QObject* window, QEvent* event) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    Q_UNUSED(window);
    if (event->type() == QEvent::DevicePixelRatioChange) redraw_();
#else
    // Qt makes the native window just before the first show event, and again after it is lost.
    const QWindow* handle = static_cast<QWidget*>(window)->windowHandle();
    if (event->type() == QEvent::Show && handle != nullptr) {
      connect(handle, &QWindow::screenChanged, this, &RatioFollower::Redraw, Qt::UniqueConnection);
    }
#endif
    return false;
  }

 private:
  void Redraw() { redraw_(); }

  const std::function<void()> redraw_;
};

}  // namespace

void FollowPixelRatio(QWidget& window, std::function<void()> redraw) {
  window.installEventFilter(new RatioFollower(window, std::move(redraw)));
}
