#pragma once

// How docks find the program's desktop entry from its windows.
class QWidget;

// Ties `window` to the program's desktop entry, named by QGuiApplication::desktopFileName,
// for the docks that look for it on the window; GNOME's reads the window's class, which the
// entry names.
void TieToDesktopEntry(QWidget& window);
