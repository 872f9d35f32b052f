#include "app/ProgramIcon.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QWidget>

namespace {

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

}  // namespace

void UseProgramIcon(QWidget& first) { first.installEventFilter(new ProgramIcon(first)); }
