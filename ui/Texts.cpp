#include "ui/Texts.h"

#include <cstdio>
#include <optional>

namespace {

// The next code point of `text` at `at`, which it moves past; nothing for a byte that does not
// begin a complete UTF-8 sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return byte(at++);
  const int length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (length == 0 || at + length > text.size()) return ++at, std::nullopt;
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return ++at, std::nullopt;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  at += length;
  return code;
}

void AppendUtf8(std::string& to, char32_t code) {
  if (code < 0x80) {
    to += static_cast<char>(code);
  } else if (code < 0x800) {
    to += static_cast<char>(0xC0 | code >> 6);
    to += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    to += static_cast<char>(0xE0 | code >> 12);
    to += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    to += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    to += static_cast<char>(0xF0 | code >> 18);
    to += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    to += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    to += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Lower case for the scripts a program's name is likely written in: Latin, with the Latin
// letters of Central Europe, Greek and Cyrillic. Other letters stay as they are.
char32_t ToLower(char32_t c) {
  const bool even = c % 2 == 0;
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if ((c >= 0x100 && c <= 0x137 && even) || (c >= 0x139 && c <= 0x148 && !even) ||
      (c >= 0x14A && c <= 0x177 && even) || (c >= 0x179 && c <= 0x17E && !even)) {
    return c + 1;
  }
  if (c == 0x178) return 0xFF;
  if ((c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

}  // namespace

std::string ApplicationTitle(std::string_view programPath, std::string_view separators) {
  std::string_view name = programPath;
  if (const std::size_t folder = name.find_last_of(separators); folder != name.npos) {
    name.remove_prefix(folder + 1);
  }
  name = name.substr(0, name.find('.'));
  std::string title;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t begin = at;
    if (const std::optional<char32_t> code = NextCodePoint(name, at)) {
      AppendUtf8(title, begin == 0 ? *code : ToLower(*code));
    } else {
      title += name[begin];  // a byte that is not UTF-8 stays as it is
    }
  }
  return title;
}

std::string WithFullStop(std::string_view message) {
  std::string shown(message);
  // A character beyond ASCII sorts after "." too, and its UTF-8 bytes all do.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  return shown;
}

std::string CellTip(int row, int col, std::uint8_t byte) {
  char shown[16];
  if (byte >= 0x20 && byte < 0x7F) {
    std::snprintf(shown, sizeof shown, "\u201E%c\u201C", byte);
  } else {
    std::snprintf(shown, sizeof shown, "bajt 0x%02X", byte);
  }
  return "Řádek " + std::to_string(row + 1) + ", sloupec " + std::to_string(col + 1) + ": " + shown;
}
