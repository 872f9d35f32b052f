#pragma once

// Where the windows' icon comes from.
class QWidget;

// Gives every window the program's icon, the desktop theme's or the same picture built into
// the program, so that a run from the build tree shows it too, once `first` has been painted.
void UseProgramIcon(QWidget& first);
