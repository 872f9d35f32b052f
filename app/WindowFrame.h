#pragma once

// The frames that window managers give the windows: the outer size a window keeps with its
// frame, its place on the screen with its frame, and the room its title needs in the frame.
#include <QPoint>
#include <QSize>

class QString;
class QWidget;

// Gives a top-level window the outer size `outer`, frame included, once a window manager has
// framed it in its normal state. A later frame is fitted only while the window keeps the size
// it was fitted to: maximising, and the user's resizing, belong to the window manager.
void KeepOuterSize(QWidget& window, QSize outer);

// Moves a top-level window that is about to be shown by the least amount that puts all of it,
// frame included, on its screen's available area. A window that fits is not moved. Before a
// window manager has framed it, its frame is taken to be that of the program's framed windows,
// and none when there are none. Gives the amount it was moved by.
QPoint PlaceOnScreen(QWidget& window);

// The width a window needs for all of its title `title` to show in its title bar, beside the
// window manager's buttons, as far as the program can tell before the window is framed.
int WidthForTitle(const QString& title);
