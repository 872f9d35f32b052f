/*
 * Parses map text both whole, through ParseMap, and in pieces, through MapParser's Feed and
 * Finish, and compares the outcomes with those of ReferenceLoad. A table of small shapes also pins
 * the expected result and message by hand, so agreement with the reference is not the only
 * evidence. Block tests then show that the place of a cut has no effect, and that Feed asks for
 * more only while the outcome can still change. The last test is separate and covers the splitting
 * of paths.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "map/LoadMap.h"
#include "tests/ReferenceLoader.h"

namespace {

using namespace std::string_literals;

// The last line gets an end as well: Lines(2, 3) is "XXX\r\nXXX\r\n".
std::string Lines(int count, int length, char fill = 'X', const std::string& end = "\r\n") {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(length, fill) + end;
  return text;
}

struct Case {
  const char* name;
  std::string bytes;
  LoadResult result;
  // Only a view, so a row must pass text that outlives the table, such as a literal or a constant.
  std::string_view message;
  // Both are indexes of the last row and column, not counts: two lines give 1, and lines with no
  // bytes give a last column of -1. Rows that are not accepted leave them at 0, and they are not
  // compared.
  int lastRow = 0;  // for accepted maps
  int lastCol = 0;
};

// Lets a failing case print its name instead of its bytes, of which there can be 100000.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class LoadMapTable : public testing::TestWithParam<Case> {};

TEST_P(LoadMapTable, GivesTheOutcomeOfTheWholeFileRules) {
  const Case& c = GetParam();
  const LoadOutcome outcome = ParseMap(c.bytes);
  EXPECT_EQ(outcome.Result, c.result);
  EXPECT_EQ(outcome.Message, c.message);
  if (c.result == LoadResult::Accepted) {
    EXPECT_EQ(outcome.Map.MapLastRow, c.lastRow);
    EXPECT_EQ(outcome.Map.MapLastCol, c.lastCol);
  }
  EXPECT_TRUE(SameOutcome(outcome, ReferenceLoad(c.bytes)));
}

const LoadResult Accepted = LoadResult::Accepted;
const LoadResult Rejected = LoadResult::Rejected;
const LoadResult Failed = LoadResult::Failed;

// A line end closes a line and does not open another, so "abc\r\n" is still one line and fails,
// while "\n\r" is two empty lines. The size test wins over the equal-length test: lengths 3, 257,
// 5 are too big, not unequal. The first line's own length is not part of the size test, so 257,
// 256, 256 is reported as unequal. Rows with a NUL inside need the s suffix, since a plain literal
// would be cut there when turned into a string.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LoadMapTable,
    testing::Values(
        Case{"TwoLinesCrLf", "XS\r\n:C", Accepted, "", 1, 1},
        Case{"MixedLineEnds", "ab\rcd\nef\r\ngh", Accepted, "", 3, 1},
        Case{"OneFinalLineEnd", "ab\ncd\n", Accepted, "", 1, 1},
        Case{"TwoFinalLineEnds", "ab\ncd\n\n", Rejected, NotSameMessage},
        Case{"TwoEmptyLines", "\r\n\r\n", Accepted, "", 1, -1},
        Case{"LfCrIsAnEndAndAnEmptyLine", "\n\r", Accepted, "", 1, -1},
        Case{"LfCrInsideText", "ab\n\rab", Rejected, NotSameMessage},
        Case{"NulCutsTheThirdLine", "abc\nabc\na\0bc"s, Rejected, NotSameMessage},
        Case{"NulAfterLineEndStartsNoLine", "ab\ncd\n\0ef"s, Accepted, "", 1, 1},
        Case{"ByteOrderMark",
             "\xEF\xBB\xBF"
             "ab\nab",
             Rejected, NotSameMessage},
        Case{"Empty", "", Failed, TooFewLinesMessage},
        Case{"OneLine", "abc", Failed, TooFewLinesMessage},
        Case{"OneLineWithEnd", "abc\r\n", Failed, TooFewLinesMessage},
        Case{"NulFirst", "\0ab\ncd"s, Failed, TooFewLinesMessage},
        Case{"OneLongLine", std::string(100000, 'X'), Failed, TooFewLinesMessage},
        Case{"Largest", Lines(256, 256), Accepted, "", 255, 255},
        Case{"TooManyLines", Lines(257, 4), Rejected, TooBigMessage},
        Case{"TooManyEmptyLines", std::string(257, '\n'), Rejected, TooBigMessage},
        Case{"SecondLineTooLong", Lines(1, 256) + Lines(1, 257) + Lines(254, 256), Rejected,
             TooBigMessage},
        Case{"SizeTestBeforeEqualLength", Lines(1, 3) + Lines(1, 257) + Lines(1, 5), Rejected,
             TooBigMessage},
        Case{"TooManyUnequalLines", Lines(1, 3) + Lines(300, 4), Rejected, TooBigMessage},
        Case{"FirstLineAloneTooLong", Lines(1, 257) + Lines(2, 256), Rejected, NotSameMessage},
        Case{"LastLineShorter", "abc\nabc\nab", Rejected, NotSameMessage},
        Case{"AnyByteIsACell", "\xff\x80\x01\n \t~\n", Accepted, "", 1, 2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LoadMap, StoresBytesAsTheyAre) {
  const LoadOutcome outcome = ParseMap("xs.\n\xff:c\n");
  ASSERT_EQ(outcome.Result, LoadResult::Accepted);
  EXPECT_EQ(outcome.Map.MapCells[0][0], 'x');
  EXPECT_EQ(outcome.Map.MapCells[0][2], '.');
  // Holds only if cells are unsigned; in a signed char this byte would compare as -1.
  EXPECT_EQ(outcome.Map.MapCells[1][0], 0xFF);
  EXPECT_EQ(outcome.Map.MapCells[1][2], 'c');
}

TEST(LoadMap, LargestMapFillsTheWholeStore) {
  std::string text;
  for (int r = 0; r < 256; ++r) {
    // Neighbouring cells hold different letters, so a cell stored one row or one column off is
    // noticed. The corner is 510 % 26 = 16, the letter 'Q'.
    for (int c = 0; c < 256; ++c) text += static_cast<char>('A' + (r + c) % 26);
    text += '\n';
  }
  const LoadOutcome outcome = ParseMap(text);
  ASSERT_EQ(outcome.Result, LoadResult::Accepted);
  EXPECT_EQ(outcome.Map.MapCells[255][255], 'A' + (255 + 255) % 26);
  EXPECT_EQ(outcome.Map.MapCells[17][200], 'A' + (17 + 200) % 26);
}

// Feeds `bytes` in blocks of `block` bytes, as the file reader does.
LoadOutcome ParseInBlocks(std::string_view bytes, std::size_t block) {
  LoadOutcome outcome;
  // The parser fills in the caller's outcome, which is why that is declared first and returned
  // only after Finish.
  MapParser parser(outcome);
  for (std::size_t at = 0; at < bytes.size(); at += block) {
    // Feed returns false once further bytes cannot matter. Finish still has to be called then,
    // just as at the end of the input.
    if (!parser.Feed(bytes.data() + at, std::min(block, bytes.size() - at))) break;
  }
  parser.Finish();
  return outcome;
}

TEST(LoadMap, BlockBoundariesChangeNothing) {
  // These put a line end or a NUL at many different places in a block. With blocks of 3,
  // "ab\r\ncd" is cut between CR and LF, and the parser has to remember the CR or it would count
  // an extra empty line.
  const std::string inputs[] = {"ab\r\ncd\r\nef", "ab\r\r\n\n", "ab\n\rab",         "a\r\nb\0c"s,
                                "ab\rcd\r",       "\r\n\r\n",   Lines(3, 300) + "x"};
  for (const std::string& bytes : inputs) {
    for (std::size_t block = 1; block <= 9; ++block) {
      EXPECT_TRUE(SameOutcome(ParseInBlocks(bytes, block), ReferenceLoad(bytes)))
          << testing::PrintToString(bytes) << " in blocks of " << block;
    }
  }
}

TEST(LoadMap, StopsReadingOnceTheOutcomeIsSettled) {
  struct Settled {
    std::string head;
    bool wantsMore;
  };
  // The last case already has unequal lines, yet the parser must read on: with more than 256 lines
  // the message would be the one for size instead.
  const Settled cases[] = {
      {Lines(256, 1, 'X', "\n") + "X", false},  // a 257th line begins
      {"ab\n" + std::string(257, 'X'), false},  // the second line passes 256 bytes
      {"ab\ncd\0"s, false},                     // the text ends at a NUL
      {"ab\n" + std::string(256, 'X'), true},   // the second line may still end here
      {"abc\nab\nabcd\n", true},                // a 257th line may still come
  };
  for (const Settled& c : cases) {
    LoadOutcome outcome;
    MapParser parser(outcome);
    // The whole head goes in as one block and Finish is not called, so this looks at Feed's answer
    // alone.
    EXPECT_EQ(parser.Feed(c.head.data(), c.head.size()), c.wantsMore) << c.head.size();
  }
}

// Random inputs near the limits must give the reference's outcome, however they are cut.
TEST(LoadMap, AgreesWithTheWholeFileRules) {
  // The fixed seed gives the same rounds on every run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 random(20261222);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  const std::string alphabet = "XS:C. x\xff"s;
  const std::string ends[] = {"\r\n", "\r", "\n", "\n\r"};
  const int lineCounts[] = {0, 1, 2, 3, 10, 255, 256, 257};
  const int widths[] = {0, 1, 2, 15, 255, 256, 257, 300};

  for (int round = 0; round < 3000; ++round) {
    // Adding 0 or 1 takes the count up to 258, past the limit of 256 lines.
    const int count = lineCounts[pick(0, 7)] + pick(0, 1);
    const int width = widths[pick(0, 7)];
    std::string bytes;
    for (int line = 0; line < count; ++line) {
      // About one line in ten varies by up to two bytes, giving maps that are almost regular. With
      // a width of 0 or 1 the length can fall below zero, hence the max in the next loop.
      const int length = pick(0, 9) == 0 ? width + pick(-2, 2) : width;
      for (int i = 0; i < std::max(length, 0); ++i) bytes += alphabet[pick(0, 7)];
      if (line + 1 < count || pick(0, 1) == 0) bytes += ends[pick(0, 3)];
    }
    // Overwrites a byte instead of inserting one, so it may also hit a line end. The emptiness
    // test comes first because pick(0, -1) would be an invalid range.
    if (!bytes.empty() && pick(0, 9) == 0) bytes[pick(0, int(bytes.size()) - 1)] = '\0';
    const auto block = static_cast<std::size_t>(pick(1, 700));
    ASSERT_TRUE(SameOutcome(ParseInBlocks(bytes, block), ReferenceLoad(bytes)))
        << "round " << round << ", " << count << " lines of " << width << ", block " << block;
  }
}

// A file in the root keeps the separator as its folder, because an empty folder means that the
// path had none. Backslash and drive colon separate only on Windows; elsewhere they are ordinary
// characters of a name.
TEST(FileNameOf, SplitsAPathAtItsLastFolderSeparator) {
  const struct {
    std::string_view path, folder, name;
  } rows[] = {
      {"/home/jana/mapy/trasa.txt", "/home/jana/mapy", "trasa.txt"},
      {"trasa.txt", "", "trasa.txt"},
      {"mapy/trasa.txt", "mapy", "trasa.txt"},
      {"/trasa.txt", "/", "trasa.txt"},
      {"/", "/", ""},
#ifdef _WIN32
      {"Z:\\home\\jana\\mapa.txt", "Z:\\home\\jana", "mapa.txt"},
      {"C:\\mapa.txt", "C:\\", "mapa.txt"},
      {"C:mapa.txt", "C:", "mapa.txt"},
      {"C:\\mapy/trasa.txt", "C:\\mapy", "trasa.txt"},
      {"\\\\server\\mapy\\mapa.txt", "\\\\server\\mapy", "mapa.txt"},
#else
      {"/a/b:c.txt", "/a", "b:c.txt"},
      {"/a/b\\c.txt", "/a", "b\\c.txt"},
#endif
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FolderOf(row.path), row.folder) << row.path;
    EXPECT_EQ(FileNameOf(row.path), row.name) << row.path;
  }
}

}  // namespace
