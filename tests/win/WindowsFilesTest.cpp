// Bad input on Windows: what a user may choose or drop that is no map, each through the window's
// behaviour, so that the loaded map is seen to stay. Every load runs under a watchdog.
#include <windows.h>
#include <gtest/gtest.h>
#include <psapi.h>

#include <string>

#include "map/LoadMap.h"
#include "map/WideText.h"
#include "tests/TempFiles.h"
#include "tests/Watchdog.h"
#include "ui/MainPresenter.h"

namespace {

class RecordingView final : public MainView {
 public:
  std::string path;  // what the dialog answers
  std::string name;
  bool drawEnabled = false;
  int messages = 0;
  int errors = 0;
  std::string text;  // the last box's

  std::optional<std::string> AskForFile(const std::string&) override { return path; }
  void ShowFileName(const std::string& shown) override { name = shown; }
  void EnableDrawing(bool enabled) override { drawEnabled = enabled; }
  void ShowMessage(const std::string& shown) override { ++messages, text = shown; }
  void ShowError(const std::string& shown) override { ++errors, text = shown; }
  void ShowPicture(const std::uint32_t*, int, int, const std::string&) override {}
};

std::size_t PeakMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

// A file of `size` bytes of `fill`, written a block at a time.
std::string WriteLarge(const TempFiles& files, const char* name, std::size_t size, char fill) {
  const std::string path = files.Path(name);
  const HANDLE file = CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  const std::string block(1 << 20, fill);
  for (std::size_t written = 0; written < size; written += block.size()) {
    DWORD done = 0;
    WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &done, nullptr);
  }
  CloseHandle(file);
  return path;
}

enum class Ends { Message, Error, Accepted };

struct Row {
  const char* name;
  Ends ends;
  std::string text;  // the box's text; "PATH" stands for the path, "..." for the system's reason
};

class WindowsFiles : public testing::Test {
 protected:
  // Loads a good 3 x 3 map, then `path`, and checks that the load of `path` ends as `row` says
  // with the 3 x 3 map still loaded.
  void Check(const Row& row, const std::string& path) {
    SCOPED_TRACE(row.name);
    view.path = files.Write("dobra.txt", "SSS\r\nSSS\r\nSSS");
    presenter.LoadMap();
    ASSERT_EQ(presenter.Map().MapLastRow, 2);
    view.path = path;
    {
      const Watchdog watchdog(std::string("loading ") + row.name);
      presenter.LoadMap();
    }
    EXPECT_EQ(view.name, std::string(FileNameOf(path)));
    EXPECT_EQ(view.messages, row.ends == Ends::Message ? 1 : 0);
    EXPECT_EQ(view.errors, row.ends == Ends::Error ? 1 : 0);
    std::string text = row.text;
    if (const std::size_t at = text.find("PATH"); at != text.npos) text.replace(at, 4, path);
    if (const std::size_t at = text.find("..."); at != text.npos) {
      // The system's reason, in its own words, with a full stop added.
      EXPECT_EQ(view.text.substr(0, at), text.substr(0, at)) << view.text;
      EXPECT_GT(view.text.size(), at + 1) << view.text;
      EXPECT_EQ(view.text.back(), '.') << view.text;
      EXPECT_EQ(view.text.find(".."), std::string::npos) << view.text;
      EXPECT_EQ(view.text.find_first_of("\r\n"), std::string::npos) << view.text;
    } else if (row.ends != Ends::Accepted) {
      EXPECT_EQ(view.text, text);
    }
    view.messages = view.errors = 0;
    EXPECT_TRUE(view.drawEnabled);
    if (row.ends != Ends::Accepted) {
      EXPECT_EQ(presenter.Map().MapLastRow, 2);
      EXPECT_EQ(presenter.Map().MapCells[2][2], 'S');
    }
  }

  TempFiles files;
  RecordingView view;
  MainPresenter presenter{view};
};

TEST_F(WindowsFiles, WhatIsNoMapEndsInItsBoxAndKeepsTheLoadedMap) {
  const std::string cannot = "Cannot open file \"PATH\". ...";
  Check({"a missing file", Ends::Error, cannot}, files.Path("chybi.txt"));
  Check({"a folder", Ends::Error, cannot}, files.Folder());
  Check({"NUL", Ends::Error, cannot}, "NUL");
  Check({"CON", Ends::Error, cannot}, "CON");
  Check({"COM1", Ends::Error, cannot}, "COM1");
  Check({"an empty file", Ends::Error, "List index out of bounds (1)"},
        files.Write("prazdny.txt", ""));
  Check({"a byte-order mark", Ends::Message, "Soubor nemá všechny řádky stejné!"},
        files.Write("bom.txt", "\xEF\xBB\xBFXS\r\n:C"));
  Check({"a binary file", Ends::Message, "Soubor je moc velký"},
        files.Write("binarni.bin", std::string("MZ\n") + std::string(300, '\x90') + "\n\x01\x02"));
}

TEST_F(WindowsFiles, APipeWithNoWriterIsRefusedAtOnce) {
  const std::wstring name = L"\\\\.\\pipe\\dromicek-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE pipe =
      CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  Check({"a named pipe", Ends::Error, "Cannot open file \"PATH\". ..."}, Utf8Of(name));
  CloseHandle(pipe);
}

TEST_F(WindowsFiles, AFileThatIsBeingWrittenIsRefusedWithTheSystemsReason) {
  // Sharing is decided per handle, so a writer in this process stands for another program.
  const std::string path = files.Write("pise-se.txt", "XS\r\n:C");
  const HANDLE writer =
      CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  Check({"a file held open for writing", Ends::Error, "Cannot open file \"PATH\". ..."}, path);
  CloseHandle(writer);
  // Once the writer is done, the same file loads; a reader beside it does not stand in its way.
  const HANDLE reader = CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  Check({"a file another program reads", Ends::Accepted, ""}, path);
  CloseHandle(reader);
}

TEST_F(WindowsFiles, NamesBeyondAsciiOpenAndShow) {
  std::filesystem::create_directory(files.PathOf("složka"));
  const std::string path = files.Write("složka/mapa-žluťoučký.txt", "XS\r\n:C");
  Check({"a Czech path", Ends::Accepted, ""}, path);
  EXPECT_EQ(view.name, "mapa-žluťoučký.txt");
  EXPECT_EQ(presenter.Map().MapCells[1][1], 'C');
  Check({"a Czech path that is missing", Ends::Error, "Cannot open file \"PATH\". ..."},
        files.Path("složka/chybí.txt"));
}

TEST_F(WindowsFiles, AGigabyteWithNoLineEndIsReadInBoundedMemory) {
  const std::string path = WriteLarge(files, "velky.txt", std::size_t{1} << 30, 'X');
  const std::size_t before = PeakMemory();
  Check({"1 GiB with no line end", Ends::Error, "List index out of bounds (1)"}, path);
  EXPECT_LT(PeakMemory() - before, std::size_t{16} << 20);
}

}  // namespace
