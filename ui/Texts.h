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

// What a screen reader says of the controls that have no caption to be named by. The map
// picture's description follows the map, so it is the presenter's (`PictureDescription`).
constexpr char FileFieldName[] = "Soubor s mapou";
constexpr char PictureName[] = "Obrázek mapy";
constexpr char LegendPictureName[] = "Legenda barev";
constexpr char LegendPictureDescription[] =
    "Černá: zakázané políčko. Zelená: cesta. Světle zelená: bezpečná a pomalá cesta. "
    "Tyrkysová: start. Purpurová: cíl.";
