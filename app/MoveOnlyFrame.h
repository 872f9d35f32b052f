#pragma once

// Why the legend's title bar offers no resizing, minimising, maximising or closing.
class QWidget;

// Asks the window manager, each time `window` is shown, for a frame with a title and a border
// that can be moved, but not resized, minimised, maximised or closed. KWin, which reads
// minimising from a window's type alone, is told that the window is a utility window.
void AskForMoveOnlyFrame(QWidget& window);
