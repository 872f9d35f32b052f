#pragma once

// A folder of map files that lasts for one test, for the tests that need no toolkit.
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

// A path as the loader takes it: its bytes, which are UTF-8 on Windows.
inline std::string PathBytes(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

class TempFiles {
 public:
  TempFiles() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("dromicek-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directory(folder_);
  }
  TempFiles(const TempFiles&) = delete;
  TempFiles& operator=(const TempFiles&) = delete;
  ~TempFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Writes `bytes` to the file `name` (UTF-8) in the folder; its path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::ofstream file(PathOf(name), std::ios::binary);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
      throw std::runtime_error("cannot write a fixture");
    }
    return Path(name);
  }
  std::string Path(std::string_view name) const { return PathBytes(PathOf(name)); }
  std::string Folder() const { return PathBytes(folder_); }
  std::filesystem::path PathOf(std::string_view name) const {
    return folder_ / std::u8string(name.begin(), name.end());
  }

 private:
  std::filesystem::path folder_;
};

// `side` lines of `side` copies of `fill`, each ended by CR LF.
inline std::string Square(int side, char fill) {
  std::string text;
  for (int i = 0; i < side; ++i) text += std::string(side, fill) + "\r\n";
  return text;
}
