#pragma once

// Which of Qt's platforms the program runs on.

// Prefers Qt's X11 platform, with Wayland as the fallback, whenever an X server is named, so
// that the windows land where they are placed: a Wayland compositor places windows itself.
// A platform the user has chosen wins. Call before the application object is made.
void ChooseQtPlatform();
