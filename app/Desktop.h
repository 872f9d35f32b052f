#pragma once

// What the desktop session asks of the program beyond Qt's defaults: the Qt platform to run
// on, Qt's own translations, and the frames that window managers give the windows.
#include <QLocale>
#include <QSize>
#include <thread>

class QString;
class QWidget;

// Reads the system's font configuration on a thread of its own, so that it is done while Qt
// connects to the display rather than when the first window measures its first text, and
// finds the face that stands in for "MS Sans Serif" there. Join it before the first window is
// made.
std::jthread ReadFontConfiguration();

// The family of the installed face that stands in for "MS Sans Serif", which Linux does not
// have: Liberation Sans, or DejaVu Sans where that is missing, both of the same proportions;
// empty when neither is installed. Found once, in the font configuration.
QString StandInFamily();

// Prefers Qt's X11 platform, with Wayland as the fallback, whenever an X server is named, so
// that the windows land where they are placed: a Wayland compositor places windows itself.
// A platform the user has chosen wins. Call before the application object is made.
void ChooseQtPlatform();

// Ends the program with one line on standard error and status 1, instead of Qt's abort, when Qt
// finds no display to show the windows on: none named, or none that answers. Call before the
// application object is made, and DisplayFound once it is; Qt's messages of the meantime are
// then passed on as they would have been.
void EndIfNoDisplay();
void DisplayFound();

// Lets Qt's standard dialogs speak the language of `locale`, where Qt has a translation.
void InstallQtTranslations(const QLocale& locale = QLocale::system());

// Gives a top-level window the outer size `outer`, frame included, once a window manager has
// framed it in its normal state. A later frame is fitted only while the window keeps the size
// it was fitted to: maximising, and the user's resizing, belong to the window manager.
void KeepOuterSize(QWidget& window, QSize outer);

// Asks the window manager, each time `window` is shown, for a frame with a title and a border
// that can be moved, but not resized, minimised, maximised or closed. KWin, which reads
// minimising from a window's type alone, is told that the window is a utility window.
void AskForMoveOnlyFrame(QWidget& window);

// Gives every window the program's icon, the desktop theme's or the same picture built into
// the program, so that a run from the build tree shows it too, once `first` has been painted.
void UseProgramIcon(QWidget& first);

// Ties `window` to the program's desktop entry, named by QGuiApplication::desktopFileName,
// for the docks that look for it on the window; GNOME's reads the window's class, which the
// entry names.
void TieToDesktopEntry(QWidget& window);

// Makes `owned` behave as a window that `owner` owns does on Windows: it has no taskbar or
// pager entry of its own, it goes away while `owner` is minimised, and it comes back where it
// was when `owner` is restored.
void OwnWindow(QWidget& owner, QWidget& owned);

// Moves a top-level window that is about to be shown by the least amount that puts all of it,
// frame included, on its screen's available area. A window that fits is not moved. Before a
// window manager has framed it, its frame is taken to be that of the program's framed windows,
// and none when there are none.
void PlaceOnScreen(QWidget& window);

// Returns once the window manager has withdrawn `window`, a top-level window that was hidden and
// is about to be shown again, for at most half a second. The window manager withdraws a hidden
// window a moment after it was hidden, and one shown again before then may be lost: IceWM takes
// the new map for the old window and withdraws the window all the same, leaving it unseen.
void AwaitWithdrawal(const QWidget& window);

// The width a window needs for all of its title `title` to show in its title bar, beside the
// window manager's buttons, as far as the program can tell before the window is framed.
int WidthForTitle(const QString& title);
