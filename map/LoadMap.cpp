#include "map/LoadMap.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The first CR, LF or NUL in [p, end), or end.
const char* FindBreak(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128();
  const auto breaks = [&](const char* at) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                        _mm_cmpeq_epi8(v, nul));
  };
  // Long lines are scanned 64 bytes at a time, so that a huge file costs little more than reading
  // it.
  while (end - p >= 64) {
    const __m128i any = _mm_or_si128(_mm_or_si128(breaks(p), breaks(p + 16)),
                                     _mm_or_si128(breaks(p + 32), breaks(p + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    p += 64;
  }
  while (end - p >= 16) {
    if (const int mask = _mm_movemask_epi8(breaks(p)); mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && *p != '\r' && *p != '\n' && *p != '\0') ++p;
  return p;
}

// Copies a line's bytes into its row. Rows are short, so whole 16-byte chunks are copied,
// the last one overlapping the one before it, instead of a byte-counted copy.
void CopyCells(std::uint8_t* to, const char* from, std::size_t size) {
  if (size < 16) {
    std::memcpy(to, from, size);
    return;
  }
  for (std::size_t at = 0; at + 16 < size; at += 16) std::memcpy(to + at, from + at, 16);
  std::memcpy(to + size - 16, from + size - 16, 16);
}

}  // namespace

bool MapParser::Feed(const char* data, std::size_t size) {
  if (done_) return false;
  const char* p = data;
  const char* const end = data + size;
  if (pendingCR_ && p < end) {
    pendingCR_ = false;
    if (*p == '\n') ++p;
  }
  while (p < end) {
    if (!inLine_) {
      if (*p == '\0') {
        done_ = true;
        break;
      }
      StartLine();
      if (done_) break;
    }
    const char* const brk = FindBreak(p, end);
    AppendToLine(p, brk);
    if (done_ || brk == end) break;
    if (*brk == '\0') {
      done_ = true;
      break;
    }
    EndLine();
    p = brk + 1;
    if (*brk == '\r') {
      if (p == end)
        pendingCR_ = true;
      else if (*p == '\n')
        ++p;
    }
  }
  return !done_;
}

void MapParser::StartLine() {
  inLine_ = true;
  lineLength_ = 0;
  // A 257th line settles the size test: the file has more lines than the store.
  if (++lines_ > MapMaxSide) done_ = true;
}

void MapParser::AppendToLine(const char* begin, const char* end) {
  const auto length = static_cast<std::uint64_t>(end - begin);
  const std::uint64_t row = lines_ - 1;
  if (row < MapMaxSide && lineLength_ < MapMaxSide) {
    const auto kept = std::min<std::uint64_t>(length, MapMaxSide - lineLength_);
    CopyCells(&outcome_.Map.MapCells[row][lineLength_], begin, kept);
  }
  lineLength_ += length;
  // A second line longer than the store settles the size test too.
  if (row == 1 && lineLength_ > MapMaxSide) done_ = true;
}

void MapParser::EndLine() {
  inLine_ = false;
  if (lines_ == 1) firstLength_ = lineLength_;
  if (lines_ == 2) secondLength_ = lineLength_;
  if (lineLength_ != firstLength_) unequal_ = true;
}

void MapParser::Finish() {
  if (inLine_) EndLine();
  // The tests run in this order: the second line must exist, then size, then equal lengths.
  if (lines_ < 2) {
    outcome_.Result = LoadResult::Failed;
    outcome_.Message = TooFewLinesMessage;
  } else if (lines_ > MapMaxSide || secondLength_ > MapMaxSide) {
    outcome_.Result = LoadResult::Rejected;
    outcome_.Message = TooBigMessage;
  } else if (unequal_) {
    outcome_.Result = LoadResult::Rejected;
    outcome_.Message = NotSameMessage;
  } else {
    outcome_.Result = LoadResult::Accepted;
    outcome_.Message.clear();
    outcome_.Map.MapLastRow = static_cast<std::int32_t>(lines_ - 1);
    outcome_.Map.MapLastCol = static_cast<std::int32_t>(secondLength_) - 1;
  }
}

LoadOutcome ParseMap(std::string_view bytes) {
  LoadOutcome outcome;
  MapParser parser(outcome);
  parser.Feed(bytes.data(), bytes.size());
  parser.Finish();
  return outcome;
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of(FolderSeparators);
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of(FolderSeparators);
  if (slash == std::string_view::npos) return {};
  // A root keeps its separator, and a drive its colon: "/", "C:\\", "C:".
  const bool root = slash == 0 || path[slash] == ':' || path[slash - 1] == ':';
  return path.substr(0, root ? slash + 1 : slash);
}
