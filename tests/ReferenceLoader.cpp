/*
 * Cuts the bytes at the first NUL, collects all lines, and only then tests their number, size and
 * equal length before copying them into the map. SameOutcome compares two such results.
 */
#include "tests/ReferenceLoader.h"

#include <string>
#include <vector>

LoadOutcome ReferenceLoad(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string_view> lines;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t j = i;
    while (j < text.size() && text[j] != '\r' && text[j] != '\n') ++j;
    lines.push_back(text.substr(i, j - i));
    // CR LF counts as one line end. A line end closing the text adds no empty line: "XX\r\n" gives
    // one line.
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }

  LoadOutcome outcome;
  if (lines.size() < 2) {
    outcome.Result = LoadResult::Failed;
    outcome.Message = TooFewLinesMessage;
    return outcome;
  }
  outcome.Result = LoadResult::Rejected;
  // Only the second line is measured, before the lengths are compared. Lengths 300 and 3 therefore
  // give NotSameMessage, but 3 and 300 give TooBigMessage.
  if (lines.size() > 256 || lines[1].size() > 256) {
    outcome.Message = TooBigMessage;
    return outcome;
  }
  for (const std::string_view line : lines) {
    if (line.size() != lines[0].size()) {
      outcome.Message = NotSameMessage;
      return outcome;
    }
  }
  outcome.Result = LoadResult::Accepted;
  outcome.Map.MapLastRow = static_cast<int>(lines.size()) - 1;
  outcome.Map.MapLastCol = static_cast<int>(lines[1].size()) - 1;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    for (std::size_t c = 0; c < lines[r].size(); ++c) {
      outcome.Map.MapCells[r][c] = static_cast<std::uint8_t>(lines[r][c]);
    }
  }
  return outcome;
}

bool SameOutcome(const LoadOutcome& a, const LoadOutcome& b) {
  if (a.Result != b.Result || a.Message != b.Message) return false;
  // Without an accepted map there are no cells to compare.
  if (a.Result != LoadResult::Accepted) return true;
  if (a.Map.MapLastRow != b.Map.MapLastRow || a.Map.MapLastCol != b.Map.MapLastCol) return false;
  for (int r = 0; r <= a.Map.MapLastRow; ++r) {
    for (int c = 0; c <= a.Map.MapLastCol; ++c) {
      if (a.Map.MapCells[r][c] != b.Map.MapCells[r][c]) return false;
    }
  }
  return true;
}
