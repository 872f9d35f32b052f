// The file layer: real files, folders, FIFOs and devices in a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "map/LoadMap.h"
#include "tests/Watchdog.h"

namespace {

// Gives each test an empty folder of its own, so names such as "roura" can be used again without
// clashing.
class MapFile : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place with the name that it chose.
    char pattern[] = "/tmp/dromicek-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned. Binary mode keeps CR and LF as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string folder_;
};

TEST_F(MapFile, ReadsAGoodMap) {
  const LoadOutcome outcome = LoadMapFile(Write("trasa.txt", "XS\r\n:C"));
  ASSERT_EQ(outcome.Result, LoadResult::Accepted);
  EXPECT_EQ(outcome.Map.MapLastRow, 1);
  EXPECT_EQ(outcome.Map.MapCells[1][1], 'C');
}

TEST_F(MapFile, OpensANameThatIsNotUtf8) {
  // These two bytes occur in no valid UTF-8 text, so a path converted to Unicode on the way would
  // no longer match the file.
  const LoadOutcome outcome = LoadMapFile(Write("mapa-\xff\xfe.txt", "ab\ncd"));
  EXPECT_EQ(outcome.Result, LoadResult::Accepted);
}

TEST_F(MapFile, ReadsAMapLargerThanOneBlock) {
  // Lines of 200 bytes, so that block edges fall inside lines and between CR and LF.
  std::string text;
  for (int i = 0; i < 256; ++i) text += std::string(200, i % 2 ? ':' : '.') + "\r\n";
  // The 256 lines all end in CR LF, so the added megabyte begins a 257th line and makes the map
  // too big. Without it, the same text is accepted below.
  const LoadOutcome outcome = LoadMapFile(Write("velka.txt", text + std::string(1 << 20, 'X')));
  EXPECT_EQ(outcome.Result, LoadResult::Rejected);
  EXPECT_EQ(outcome.Message, TooBigMessage);
  const LoadOutcome good = LoadMapFile(Write("dobra.txt", text));
  ASSERT_EQ(good.Result, LoadResult::Accepted);
  EXPECT_EQ(good.Map.MapLastCol, 199);
  EXPECT_EQ(good.Map.MapCells[255][199], ':');
}

struct Unreadable {
  const char* name;
  std::string path;  // relative to the test folder unless absolute
  const char* reason;
};

TEST_F(MapFile, ReportsWhyAFileCannotBeRead) {
  ASSERT_EQ(::mkdir((folder_ + "/slozka").c_str(), 0755), 0);
  const Unreadable cases[] = {
      {"missing", "neni.txt", "No such file or directory"},
      {"folder", "slozka", "Is a directory"},
      {"inside a file", "soubor/neni.txt", "Not a directory"},
  };
  // An ordinary file, so that a path leading through it fails with "Not a directory" and not as
  // merely missing.
  Write("soubor", "x");
  for (const Unreadable& c : cases) {
    const std::string path = folder_ + "/" + c.path;
    const LoadOutcome outcome = LoadMapFile(path);
    EXPECT_EQ(outcome.Result, LoadResult::Failed) << c.name;
    EXPECT_EQ(outcome.Message, "Cannot open file \"" + path + "\". " + c.reason) << c.name;
  }
}

TEST_F(MapFile, ReportsAFileItMayNotRead) {
  // Root reads every ordinary file, but not a write-only kernel setting.
  std::string path = "/proc/sys/vm/drop_caches";
  if (::geteuid() != 0) {
    path = Write("tajna.txt", "ab\ncd");
    // Leaves write permission only, so even the file's owner is refused when opening it for
    // reading.
    ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  }
  const LoadOutcome outcome = LoadMapFile(path);
  EXPECT_EQ(outcome.Result, LoadResult::Failed);
  EXPECT_EQ(outcome.Message, "Cannot open file \"" + path + "\". Permission denied");
}

// A blocking open of a FIFO waits until a writer arrives. Without blocking, a read with no writer
// reports the end of the file at once, so the outcome is that of an empty file.
TEST_F(MapFile, DoesNotWaitForAFifoWithoutAWriter) {
  const std::string path = folder_ + "/roura";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const Watchdog watchdog("loading a FIFO with no writer");
  const LoadOutcome outcome = LoadMapFile(path);
  EXPECT_EQ(outcome.Result, LoadResult::Failed);
  EXPECT_EQ(outcome.Message, TooFewLinesMessage);
}

TEST_F(MapFile, GivesUpOnAFifoWhoseWriterSendsNothing) {
  const std::string path = folder_ + "/roura";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The reader has to be opened first: a non-blocking open for writing fails while nobody has the
  // FIFO open for reading.
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::write(writer, "ab\n", 3), 3);
  const Watchdog watchdog("loading a FIFO whose writer sends nothing");
  const LoadOutcome outcome = LoadMapFile(path);
  EXPECT_EQ(outcome.Result, LoadResult::Failed);
  // The open writer means that the FIFO is empty but not at its end, so after the three bytes a
  // read reports "try again". The load then fails with that reason and not with too few lines.
  EXPECT_EQ(outcome.Message, "Cannot open file \"" + path + "\". Resource temporarily unavailable");
  ::close(writer);
  ::close(reader);
}

TEST_F(MapFile, ReadsDevicesWithoutHanging) {
  // /dev/null ends at once, and /dev/zero starts with a NUL, which ends the text; neither gives a
  // second line.
  for (const char* device : {"/dev/null", "/dev/zero"}) {
    const Watchdog watchdog(std::string("loading ") + device);
    const LoadOutcome outcome = LoadMapFile(device);
    EXPECT_EQ(outcome.Result, LoadResult::Failed) << device;
    EXPECT_EQ(outcome.Message, TooFewLinesMessage) << device;
  }
  // Random bytes soon hold a NUL, a 257th line or a long second line.
  const Watchdog watchdog("loading /dev/urandom");
  // Which failure comes first depends on the bytes, so only acceptance is ruled out.
  EXPECT_NE(LoadMapFile("/dev/urandom").Result, LoadResult::Accepted);
}

}  // namespace
