// Prints what Windows reads from a file, for the package tests' scripts:
//   file_facts version FILE NAME   the value NAME of FILE's version resource, in its first language
//   file_facts icon FILE.ico       one line per image: WIDTHxHEIGHT png|bmp BITS-PER-PIXEL
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The first WideCharToMultiByte call only measures. A length of -1 makes the count include the
// terminating null, whose byte then becomes the newline: "č" takes 3 bytes, two for the letter and
// one for the line end. WriteFile sends the UTF-8 bytes as they are, with no code page or line-end
// translation by the C runtime.
void Print(const std::wstring& line) {
  std::string text(WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, text.data(), static_cast<int>(text.size()),
                      nullptr, nullptr);
  text.back() = '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

int Version(const std::wstring& path, const std::wstring& name) {
  std::vector<BYTE> block(GetFileVersionInfoSizeW(path.c_str(), nullptr));
  // A size of 0, which leaves the block empty, means that Windows found no version information to
  // read.
  if (block.empty() ||
      !GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data())) {
    std::fprintf(stderr, "file_facts: no version resource\n");
    return 1;
  }
  void* value = nullptr;
  UINT size = 0;
  // The translation table holds pairs of WORDs, a language and a code page, so 4 bytes are the
  // least that give one pair. Only the first is used.
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &size) || size < 4) {
    std::fprintf(stderr, "file_facts: the version resource names no language\n");
    return 1;
  }
  const WORD* translation = static_cast<const WORD*>(value);
  wchar_t key[64];
  // Language 0x0405 with code page 0x04b0 gives \StringFileInfo\040504b0\, to which the name is
  // added.
  swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  if (!VerQueryValueW(block.data(), (key + name).c_str(), &value, &size) || size == 0) {
    std::fprintf(stderr, "file_facts: no such value\n");
    return 1;
  }
  // The value points into the block, which must therefore live until it is printed.
  Print(static_cast<const wchar_t*>(value));
  return 0;
}

// Reads a little-endian number of up to 4 bytes, starting from its last byte: 28 00 gives 0x28, or
// 40. It checks no bounds, so callers make sure first that the bytes exist.
unsigned Little(const std::vector<unsigned char>& bytes, size_t at, int count) {
  unsigned value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

int Icon(const std::wstring& path) {
  std::ifstream file(path.c_str(), std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.size() < 6 || Little(bytes, 0, 2) != 0 || Little(bytes, 2, 2) != 1) {
    std::fprintf(stderr, "file_facts: not an icon file\n");
    return 1;
  }
  const unsigned count = Little(bytes, 4, 2);
  for (unsigned i = 0; i < count; ++i) {
    // Entries of 16 bytes follow the 6-byte header, so the second starts at byte 22.
    const size_t entry = 6 + 16 * i;
    if (entry + 16 > bytes.size()) return std::fprintf(stderr, "file_facts: cut short\n"), 1;
    const unsigned size = Little(bytes, entry + 8, 4), offset = Little(bytes, entry + 12, 4);
    // Subtracting avoids a sum of offset and size that could wrap around. The least size of 40
    // also covers every fixed position read below, up to byte 25 of a PNG.
    if (offset > bytes.size() || size > bytes.size() - offset || size < 40) {
      return std::fprintf(stderr, "file_facts: image %u lies outside the file\n", i), 1;
    }
    // A PNG image says so in its signature; a bitmap begins with its BITMAPINFOHEADER, whose
    // height counts the mask too.
    unsigned width, height, bits;
    const bool png = std::memcmp(&bytes[offset], "\x89PNG\r\n\x1a\n", 8) == 0;
    if (png) {
      // PNG numbers are big-endian, so Little takes them a byte at a time.
      width = Little(bytes, offset + 16, 1) << 24 | Little(bytes, offset + 17, 1) << 16 |
              Little(bytes, offset + 18, 1) << 8 | Little(bytes, offset + 19, 1);
      height = Little(bytes, offset + 20, 1) << 24 | Little(bytes, offset + 21, 1) << 16 |
               Little(bytes, offset + 22, 1) << 8 | Little(bytes, offset + 23, 1);
      bits = bytes[offset + 25] == 6 ? 32 : bytes[offset + 24];
    } else {
      width = Little(bytes, offset + 4, 4);
      height = Little(bytes, offset + 8, 4) / 2;
      bits = Little(bytes, offset + 14, 2);
    }
    // The directory's own sizes, where 0 means 256, must agree with the image's.
    const unsigned listed_width = bytes[entry] ? bytes[entry] : 256;
    const unsigned listed_height = bytes[entry + 1] ? bytes[entry + 1] : 256;
    // A mismatch ends the run with 1, though the lines of earlier images are already printed.
    if (listed_width != width || listed_height != height) {
      return std::fprintf(stderr, "file_facts: image %u is listed as %ux%u\n", i, listed_width,
                          listed_height),
             1;
    }
    Print(std::to_wstring(width) + L"x" + std::to_wstring(height) + (png ? L" png " : L" bmp ") +
          std::to_wstring(bits));
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc == 4 && std::wstring(argv[1]) == L"version") return Version(argv[2], argv[3]);
  if (argc == 3 && std::wstring(argv[1]) == L"icon") return Icon(argv[2]);
  std::fprintf(stderr, "usage: file_facts version FILE NAME | file_facts icon FILE.ico\n");
  return 2;
}
