#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "map/LoadMap.h"

// The texts the windows show, alike in every toolkit. All are UTF-8.

// The application's title: the program file's name without its folder, cut at the first ".",
// with every letter after the first in lower case.
std::string ApplicationTitle(std::string_view programPath,
                             std::string_view separators = FolderSeparators);

// An error box's text: a full stop is added when the last character sorts after ".".
std::string WithFullStop(std::string_view message);

// A tooltip's text for a cell: its line and column in the file, from 1, and its byte.
std::string CellTip(int row, int col, std::uint8_t byte);
