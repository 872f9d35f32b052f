#pragma once

// The error box's icon, sharp at every scale.
#include <QPixmap>

// The error sign, `size` pixels square, at `ratio` device pixels to a pixel: the icon theme's
// "dialog-error" where the theme has it that large, and otherwise a red disc with a white
// cross drawn at the ratio. Qt's own stand-in is a 32 px bitmap, which a higher scale enlarges.
QPixmap ErrorIcon(int size, qreal ratio);
