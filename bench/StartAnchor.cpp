// The anchor of the start-up benchmark: the least a Qt program pays to show a window like the
// main window, with the same title, place and size and one captioned button. It pays for Qt,
// the X connection and the fonts, and for nothing of the program's own.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Dromíček"));
  window.move(203, 152);
  window.resize(625, 477);
  QPushButton button(QStringLiteral("Konec"), &window);
  button.setGeometry(480, 216, 75, 25);
  window.show();
  return QApplication::exec();
}
