#pragma once

// Pictures drawn at a window's device pixel ratio, drawn again when the window gets another.
#include <functional>

class QWidget;

// Calls `redraw` each time the top-level window `window`, shown, may have got another device
// pixel ratio: moved to a screen of another ratio, or told a new scale for the screen it is on.
void FollowPixelRatio(QWidget& window, std::function<void()> redraw);
