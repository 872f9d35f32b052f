#include <QApplication>

#include "app/DesktopEntry.h"
#include "app/NoDisplay.h"
#include "app/OwnedWindow.h"
#include "app/Platform.h"
#include "app/PlatformChoice.h"
#include "app/ProgramIcon.h"
#include "app/QtPlatform.h"
#include "app/QtTranslations.h"
#include "app/StandInFont.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "ui/Texts.h"

int main(int argc, char* argv[]) {
  // The program reads no command line, so Qt is given the program's name alone.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  std::jthread fonts = ReadFontConfiguration();
  ChooseQtPlatform();
  EndIfNoDisplay();
  QApplication application(qtArgc, qtArgv);
  DisplayFound();
  InstallQtTranslations();
  // Docks tie the windows to the desktop entry by this name, and Wayland by its app id.
  QGuiApplication::setDesktopFileName(QStringLiteral("cz.dromicek.Dromicek"));
  const QString title = QString::fromStdString(
      ApplicationTitle(QCoreApplication::applicationFilePath().toStdString()));
  fonts.join();

  QtOpenDialog openDialog;
  QtMessageBoxes boxes(title);
  TForm1 form1(openDialog, boxes);
  Form1 = &form1;
  TForm2 form2;
  Form2 = &form2;
  TieToDesktopEntry(form1);
  TieToDesktopEntry(form2);
  OwnWindow(form1, form2);
  UseProgramIcon(form1);
  // Taskbars that label a button by its window's icon name show the application's title.
  form1.setWindowIconText(title);

  form1.show();
  return QApplication::exec();
}
