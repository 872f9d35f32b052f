#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/MapStore.h"

enum class LoadResult {
  Accepted,  // Map holds the extents and cells to commit.
  Rejected,  // The file has the wrong shape; Message says which test failed.
  Failed,    // The file could not be read, or has fewer than two lines.
};

struct LoadOutcome {
  LoadResult Result = LoadResult::Failed;
  std::string Message;  // UTF-8, except that a path is quoted with its own bytes
  MapStore Map;
};

inline constexpr std::string_view TooBigMessage = "Soubor je moc velký";
inline constexpr std::string_view NotSameMessage = "Soubor nemá všechny řádky stejné!";
inline constexpr std::string_view TooFewLinesMessage = "List index out of bounds (1)";

// Reads a map file's bytes block by block and tests its shape on the way, keeping no more
// than the cells it may accept. Lines end at CR, CR LF or LF; a NUL ends the text.
// The cells go straight into the caller's outcome, which Finish completes.
class MapParser {
 public:
  explicit MapParser(LoadOutcome& outcome) : outcome_(outcome) {}
  // Takes the next block of the file. Returns false once the outcome is settled, so that
  // the caller can stop reading.
  bool Feed(const char* data, std::size_t size);
  // Settles the outcome for the bytes fed so far, taken as the whole file.
  void Finish();

 private:
  void StartLine();
  void AppendToLine(const char* begin, const char* end);
  void EndLine();

  LoadOutcome& outcome_;
  std::uint64_t lines_ = 0;       // lines begun so far
  std::uint64_t lineLength_ = 0;  // length of the line being read
  std::uint64_t firstLength_ = 0;
  std::uint64_t secondLength_ = 0;
  bool inLine_ = false;     // a line has begun and not yet ended
  bool pendingCR_ = false;  // the last block ended with a CR, so a leading LF belongs to it
  bool unequal_ = false;    // some line differs in length from the first
  bool done_ = false;       // a NUL was met or the size test failed
};

// Parses a whole map file held in memory.
LoadOutcome ParseMap(std::string_view bytes);

// Reads the map file at `path`: its bytes as they are on Linux, UTF-8 on Windows. Never blocks
// on a FIFO or device: on Linux one that has no data ready within a second fails, and on
// Windows only disk files are read.
LoadOutcome LoadMapFile(const std::string& path);

// What ends a folder in a path: "/" on Linux; on Windows "\\", "/" and a drive's colon.
#ifdef _WIN32
inline constexpr std::string_view FolderSeparators = "\\/:";
#else
inline constexpr std::string_view FolderSeparators = "/";
#endif

// The part of `path` after its last folder separator.
std::string_view FileNameOf(std::string_view path);

// The folder part of `path`: up to its last folder separator, the root with its separator for a
// file in the root ("/", "C:\\"), a drive with its colon for a drive's own folder ("C:"), and
// nothing for a bare name.
std::string_view FolderOf(std::string_view path);
