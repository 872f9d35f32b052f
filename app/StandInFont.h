#pragma once

// The face that stands in for the windows' "MS Sans Serif", found in the font configuration.
#include <QString>
#include <thread>

// Reads the system's font configuration on a thread of its own, so that it is done while Qt
// connects to the display rather than when the first window measures its first text, and
// finds the face that stands in for "MS Sans Serif" there. Join it before the first window is
// made.
std::jthread ReadFontConfiguration();

// The family of the installed face that stands in for "MS Sans Serif", which Linux does not
// have: Liberation Sans, or DejaVu Sans where that is missing, both of the same proportions;
// empty when neither is installed. Found once, in the font configuration.
QString StandInFamily();
