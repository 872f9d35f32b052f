// Points at the first and last pixels of squares and just beside them, with the tooltip each
// should show, in two maps: one of three lines, whose last strip ends at the right edge, and one
// of twenty, spread by the span's share of the last index. The points alternate between a square
// and none, so that a tooltip shown for one point is never the one left from the point before.
#pragma once

#include <string>
#include <vector>

struct EdgeProbe {
  int x;
  int y;
  const char* tip;  // empty where the point lies on no square
};

struct EdgeMap {
  const char* what;
  std::string map;
  std::vector<EdgeProbe> probes;
};

inline std::vector<EdgeMap> EdgeMaps() {
  std::string twenty;
  for (int line = 0; line < 20; ++line) twenty += std::string(20, ':') + "\r\n";
  return {
      {"three lines: steps of 201 and 417",
       "XS\r\n:C\r\nSX",
       {
           {402, 0, "Řádek 3, sloupec 1: „S“"},
           {401, 0, ""},
           {416, 14, "Řádek 3, sloupec 1: „S“"},
           {416, 15, ""},
           {215, 14, "Řádek 2, sloupec 1: „:“"},
           {216, 14, ""},
           {416, 417, "Řádek 3, sloupec 2: „X“"},
           {416, 432, ""},
           {402, 431, "Řádek 3, sloupec 2: „X“"},
           {402, 416, ""},
       }},
      {"twenty lines of twenty: steps of 21",
       twenty,
       {
           {399, 399, "Řádek 20, sloupec 20: „:“"},
           {398, 399, ""},
           {413, 413, "Řádek 20, sloupec 20: „:“"},
           {414, 413, ""},
           {392, 392, "Řádek 19, sloupec 19: „:“"},
           {393, 392, ""},
           {21, 0, "Řádek 2, sloupec 1: „:“"},
           {20, 0, ""},
           {0, 21, "Řádek 1, sloupec 2: „:“"},
           {0, 20, ""},
       }},
  };
}
