// Reading a map file from disk on Windows, block by block. Only disk files are read: a device,
// a pipe or a console could keep the program waiting.
#include <windows.h>

#include <memory>

#include "map/LoadMap.h"
#include "map/WideText.h"

namespace {

constexpr DWORD BlockSize = 128 * 1024;

// The system's reason for `error`, in the system's language, without its full stop and line end.
std::string ReasonOf(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD size = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (size == 0) return "Error " + std::to_string(error);
  std::wstring_view reason(text, size);
  while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' ||
                             reason.back() == L' ' || reason.back() == L'.')) {
    reason.remove_suffix(1);
  }
  std::string utf8 = Utf8Of(reason);
  LocalFree(text);
  return utf8;
}

void CannotOpen(LoadOutcome& outcome, const std::string& path, DWORD error) {
  outcome.Result = LoadResult::Failed;
  outcome.Message = "Cannot open file \"" + path + "\". " + ReasonOf(error);
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

LoadOutcome LoadMapFile(const std::string& path) {
  LoadOutcome outcome;
  // Others may read the file meanwhile, but not write it.
  const FileHandle file(CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    CannotOpen(outcome, path, GetLastError());
    return outcome;
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    CannotOpen(outcome, path, ERROR_NOT_SUPPORTED);
    return outcome;
  }
  const auto buffer = std::make_unique_for_overwrite<char[]>(BlockSize);
  MapParser parser(outcome);
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer.get(), BlockSize, &read, nullptr)) {
      CannotOpen(outcome, path, GetLastError());
      return outcome;
    }
    if (read == 0 || !parser.Feed(buffer.get(), read)) break;
  }
  parser.Finish();
  return outcome;
}
