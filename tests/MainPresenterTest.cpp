// What the main window's buttons do, with no window: a view that records what it is told.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "tests/ScriptedAnswers.h"
#include "tests/TempFiles.h"
#include "ui/MainPresenter.h"

namespace {

// One box the view was asked to show. Tests compare kind and text together, since the same words
// in the wrong kind of box are a failure too.
struct Box {
  enum Kind { Message, Error } kind;
  std::string text;
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << (box.kind == Box::Message ? "message " : "error ") << box.text;
}

// Stands in for the window. File dialogs are answered from a queue that the test fills beforehand;
// boxes are kept in order and pictures are counted, so a test can also show that nothing was
// displayed.
class RecordingView final : public MainView, public ScriptedAnswers {
 public:
  std::string name;
  bool drawEnabled = false;
  std::vector<Box> boxes;
  int pictures = 0;
  std::vector<std::uint32_t> shown;  // the pixels last shown
  std::string description;

  std::optional<std::string> AskForFile(const std::string& folder) override { return Next(folder); }
  void ShowFileName(const std::string& shownName) override { name = shownName; }
  void EnableDrawing(bool enabled) override { drawEnabled = enabled; }
  void ShowMessage(const std::string& text) override { boxes.push_back({Box::Message, text}); }
  void ShowError(const std::string& text) override { boxes.push_back({Box::Error, text}); }
  void ShowPicture(const std::uint32_t* pixels, int width, int height,
                   const std::string& shownDescription) override {
    ++pictures;
    // Copied, so that later checks do not depend on the presenter's own buffer. The rows are taken
    // to follow one another without padding.
    shown.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    EXPECT_EQ(width, 417);
    EXPECT_EQ(height, 441);
    description = shownDescription;
  }
};

// The picture the drawing rules give for `map`, drawn straight on a raster canvas.
std::vector<std::uint32_t> PictureOf(const MapStore& map) {
  std::vector<std::uint32_t> pixels(417 * 441);
  RasterCanvas canvas(pixels.data(), 417, 441, 417);
  DrawMap(map, canvas);
  return pixels;
}

class MainPresenterTest : public testing::Test {
 protected:
  // Runs one load with one dialog answer; nullopt stands for a cancelled dialog.
  void Open(std::optional<std::string> path) {
    view.answers.push_back(std::move(path));
    presenter.LoadMap();
  }
  // An answer left over means that the presenter opened fewer dialogs than the test expected.
  void TearDown() override { EXPECT_TRUE(view.answers.empty()); }

  TempFiles files;
  RecordingView view;
  // Must stay below `view`: members are built in the order of declaration, and this one is bound
  // to the view.
  MainPresenter presenter{view};
};

TEST_F(MainPresenterTest, AGoodFileShowsItsNameFillsTheStoreAndEnablesDrawing) {
  Open(files.Write("trasa.txt", "XS\r\n:C"));
  EXPECT_EQ(view.name, "trasa.txt");
  EXPECT_TRUE(view.drawEnabled);
  EXPECT_EQ(presenter.Map().MapLastRow, 1);
  EXPECT_EQ(presenter.Map().MapLastCol, 1);
  EXPECT_EQ(presenter.Map().MapCells[1][1], 'C');
  EXPECT_TRUE(view.boxes.empty());
  // Loading alone draws nothing; that waits for DrawMap.
  EXPECT_EQ(view.pictures, 0);
}

TEST_F(MainPresenterTest, ABadFileIsReportedAndChangesNothingButTheName) {
  const struct {
    const char* name;
    std::optional<std::string> bytes;  // nothing: the file does not exist
    Box::Kind kind;
    std::string text;  // PATH stands for the full path
  } rows[] = {
      {"too big", Square(257, 'X'), Box::Message, "Soubor je moc velký"},
      {"not same", "XX\r\nX\r\n", Box::Message, "Soubor nemá všechny řádky stejné!"},
      {"one line", "XX", Box::Error, "List index out of bounds (1)"},
      {"empty", "", Box::Error, "List index out of bounds (1)"},
      {"missing", std::nullopt, Box::Error, "Cannot open file \"PATH\". "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own view and presenter, so exactly one box can be expected and the good
    // map loaded first is the only earlier state.
    RecordingView fresh;
    MainPresenter loader{fresh};
    fresh.answers = {files.Write("dobra.txt", Square(4, 'S'))};
    loader.LoadMap();
    const std::string path =
        row.bytes ? files.Write("spatna.txt", *row.bytes) : files.Path("chybi.txt");
    fresh.answers = {path};
    loader.LoadMap();
    EXPECT_EQ(fresh.name, row.bytes ? "spatna.txt" : "chybi.txt");
    ASSERT_EQ(fresh.boxes.size(), 1u);
    EXPECT_EQ(fresh.boxes[0].kind, row.kind);
    std::string text = row.text;
    // The temporary folder is known only at run time, so the path is put into the expected text
    // here.
    if (const std::size_t at = text.find("PATH"); at != text.npos) text.replace(at, 4, path);
    // A reason follows an unopened file's path in the system's own words, and a full stop.
    if (!row.bytes) {
      EXPECT_EQ(fresh.boxes[0].text.substr(0, text.size()), text);
      // More than one character must follow the prefix: the closing full stop and at least
      // something before it.
      EXPECT_GT(fresh.boxes[0].text.size(), text.size() + 1);
      EXPECT_EQ(fresh.boxes[0].text.back(), '.');
    } else {
      EXPECT_EQ(fresh.boxes[0].text, text);
    }
    // The earlier map stays, ready to be drawn.
    EXPECT_TRUE(fresh.drawEnabled);
    // The good map was 4 by 4, so its last row is 3; the rejected file has left both extents and
    // cells alone.
    EXPECT_EQ(loader.Map().MapLastRow, 3);
    EXPECT_EQ(loader.Map().MapCells[3][3], 'S');
  }
}

TEST_F(MainPresenterTest, ACancelChangesNothing) {
  Open(files.Write("dobra.txt", Square(4, 'S')));
  Open(std::nullopt);
  EXPECT_EQ(view.name, "dobra.txt");
  EXPECT_TRUE(view.drawEnabled);
  EXPECT_EQ(presenter.Map().MapLastRow, 3);
  EXPECT_TRUE(view.boxes.empty());
}

TEST_F(MainPresenterTest, AFailureInAHandlerReachesTheErrorBox) {
  // No answer is queued, because the dialog throws instead of returning one. The exception must
  // end inside LoadMap, as a box, and not reach the caller.
  view.throwNext = true;
  presenter.LoadMap();
  EXPECT_EQ(view.boxes, (std::vector<Box>{{Box::Error, "Dialog failed."}}));
}

TEST_F(MainPresenterTest, TheDialogOpensInTheLastFilesFolderEvenARejectedOnes) {
  Open(std::nullopt);
  const std::string bad = files.Write("spatna.txt", "XX\r\nX");
  Open(bad);
  Open(std::nullopt);
  // Entry n is the folder handed to dialog n. The first cancel leaves nothing to remember, so the
  // second dialog also gets an empty folder; the third gets the rejected file's.
  ASSERT_EQ(view.folders.size(), 3u);
  EXPECT_EQ(view.folders[0], "");
  EXPECT_EQ(view.folders[1], "");
  EXPECT_EQ(view.folders[2], files.Folder());
}

TEST_F(MainPresenterTest, DrawingPaintsTheStoredMapOnceAndDisablesItself) {
  Open(files.Write("trasa.txt", Square(20, ':')));
  presenter.DrawMap();
  EXPECT_FALSE(view.drawEnabled);
  EXPECT_EQ(view.pictures, 1);
  EXPECT_EQ(view.shown, PictureOf(presenter.Map()));
  // PictureOf calls DrawMap as well, so a fault there would pass the comparison above. This pins
  // one colour independently, at x 380 and y 380 in rows of 417 pixels.
  EXPECT_EQ(view.shown[380 * 417 + 380], PixelOf(0x008000));
  EXPECT_EQ(view.description, "Mapa o 20 řádcích a 20 sloupcích");
}

TEST_F(MainPresenterTest, APictureDescriptionWaitsForTheFirstDrawing) {
  EXPECT_EQ(presenter.PictureDescription(), "Zatím nic nenakresleno");
  Open(files.Write("trasa.txt", "XS.\r\nC: \r\n"));
  EXPECT_EQ(presenter.PictureDescription(), "Zatím nic nenakresleno");
  presenter.DrawMap();
  // The counts are the last indexes plus one: 1 and 2 give two rows and three columns.
  EXPECT_EQ(presenter.PictureDescription(), "Mapa o 2 řádcích a 3 sloupcích");
}

TEST_F(MainPresenterTest, DrawingAfterARejectedLoadShowsTheEarlierMap) {
  Open(files.Write("dobra.txt", Square(3, 'C')));
  Open(files.Write("spatna.txt", Square(300, 'X')));
  presenter.DrawMap();
  EXPECT_EQ(view.shown[0], PixelOf(0xFF00FF));
}

TEST_F(MainPresenterTest, F5LoadsTheLastFileAgainAndDrawsIt) {
  presenter.ReloadMap();  // nothing chosen yet: nothing happens
  EXPECT_TRUE(view.boxes.empty());
  EXPECT_EQ(view.pictures, 0);
  const std::string path = files.Write("trasa.txt", Square(3, 'S'));
  Open(path);
  // Same path, new content: 'S' would draw as 0xFFFF00, so the colour expected below proves that
  // the file was read again. A small 'c' draws in the same colour as 'C'.
  files.Write("trasa.txt", Square(3, 'c'));  // edited and saved
  presenter.ReloadMap();
  EXPECT_EQ(view.pictures, 1);
  EXPECT_EQ(view.shown[0], PixelOf(0xFF00FF));
  EXPECT_FALSE(view.drawEnabled);
  EXPECT_EQ(view.folders.size(), 1u);  // no dialog
}

TEST_F(MainPresenterTest, F5OnABadFileDrawsNothingAndKeepsDrawingEnabled) {
  const struct {
    const char* name;
    bool deleted;  // or else badly shaped
    Box::Kind kind;
  } rows[] = {{"badly shaped", false, Box::Message}, {"deleted", true, Box::Error}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingView fresh;
    MainPresenter loader{fresh};
    fresh.answers = {files.Write("trasa.txt", Square(3, 'S'))};
    loader.LoadMap();
    loader.DrawMap();
    // A map loaded but not yet drawn, which F5 must not draw when the file has gone bad.
    fresh.answers = {files.Write("dalsi.txt", Square(4, 'C'))};
    loader.LoadMap();
    if (row.deleted) {
      std::filesystem::remove(files.PathOf("dalsi.txt"));
    } else {
      files.Write("dalsi.txt", "XX\r\nX");
    }
    loader.ReloadMap();
    ASSERT_EQ(fresh.boxes.size(), 1u);
    EXPECT_EQ(fresh.boxes[0].kind, row.kind);
    EXPECT_EQ(fresh.pictures, 1);
    // Still the colour of the 3 by 3 map of 'S', the only one drawn, although the store by now
    // holds the map of 'C'.
    EXPECT_EQ(fresh.shown[0], PixelOf(0xFFFF00));
    EXPECT_TRUE(fresh.drawEnabled);
    // 3 belongs to the 4 by 4 map; the drawn one would give 2. The failed reload has therefore
    // kept the map that was waiting to be drawn.
    EXPECT_EQ(loader.Map().MapLastRow, 3);
  }
}

TEST_F(MainPresenterTest, ADropLoadsLikeTheDialog) {
  presenter.LoadDropped(files.Write("pustena.txt", "XS\r\n:C"));
  EXPECT_EQ(view.name, "pustena.txt");
  EXPECT_TRUE(view.drawEnabled);
  // A cancelled dialog is the way to see which folder the drop left behind for the next one.
  Open(std::nullopt);
  EXPECT_EQ(view.folders.back(), files.Folder());
}

TEST_F(MainPresenterTest, TheTooltipNamesTheCellThatThePictureShows) {
  EXPECT_EQ(presenter.CellTipAt(5, 5), std::nullopt);  // nothing drawn yet
  Open(files.Write("mapa.txt", "XS\r\n:C"));
  EXPECT_EQ(presenter.CellTipAt(5, 5), std::nullopt);  // loaded, the picture still blank
  presenter.DrawMap();
  EXPECT_EQ(presenter.CellTipAt(0, 0), "Řádek 1, sloupec 1: „X“");
  // The first coordinate, x, picks the map's row and the second, y, its column, so the map lies on
  // its side. Cells are 15 pixels wide: row 1 ends at x 14, and x 402 is already in row 2.
  EXPECT_EQ(presenter.CellTipAt(14, 431), "Řádek 1, sloupec 2: „S“");
  EXPECT_EQ(presenter.CellTipAt(402, 5), "Řádek 2, sloupec 1: „:“");
  EXPECT_EQ(presenter.CellTipAt(15, 5), std::nullopt);    // the white gap
  EXPECT_EQ(presenter.CellTipAt(14, 432), std::nullopt);  // below the map
  EXPECT_EQ(presenter.CellTipAt(417, 0), std::nullopt);   // beyond the picture
  // The new first byte differs from the drawn 'X', so a tip read from the store instead of from
  // the picture would show here.
  Open(files.Write("mapa.txt", "\x01S\r\n:C"));
  EXPECT_EQ(presenter.CellTipAt(0, 0), "Řádek 1, sloupec 1: „X“");  // as drawn, not as loaded
}

// On maps whose lines are longer than their number, or shorter, each column is found within
// the line's own length; and no point outside the picture names a cell.
TEST_F(MainPresenterTest, TheTooltipOfALongOrATallMapNamesTheSquareThePictureShows) {
  const auto lines = [](int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
  };
  std::string line(100, '.');
  line[20] = 'S';
  const std::string wide = lines(20, line);                   // steps 21 across, 4 down
  const std::string tall = lines(100, std::string(20, ':'));  // steps 4 across, 21 down
  const struct {
    const char* name;
    const std::string& map;
    int x, y;
    std::optional<std::string> tip;
  } rows[] = {
      {"wide, where columns 18 to 21 overlap", wide, 0, 80, "Řádek 1, sloupec 21: „S“"},
      {"wide, below the last square", wide, 0, 411, std::nullopt},
      {"wide, above the first square", wide, 5, -1, std::nullopt},
      {"tall, on the last square", tall, 0, 413, "Řádek 1, sloupec 20: „:“"},
      // where a 21st column would lie, over the wide map's "S" left in the store
      {"tall, below the last square", tall, 0, 425, std::nullopt},
      {"tall, left of the first square", tall, -1, 5, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Open(files.Write("mapa.txt", row.map));
    presenter.DrawMap();
    EXPECT_EQ(presenter.CellTipAt(row.x, row.y), row.tip);
  }
}

// The name field's tooltip names the file last chosen or dropped, whatever became of its
// loading, with its folder; before the first file there is none, and a cancelled dialog
// leaves it as it was.
TEST_F(MainPresenterTest, TheNameTipIsTheWholePathOfTheLastFile) {
  EXPECT_EQ(presenter.NameTip(), std::nullopt);
  Open(std::nullopt);
  EXPECT_EQ(presenter.NameTip(), std::nullopt);
  const std::string good = files.Write("Mapa čtvrť Žižkov – ú.txt", "XS\r\n:C");
  const std::string bad = files.Write("špatná.txt", "XX\r\nX");
  const struct {
    const char* how;
    std::function<void()> load;
    std::string tip;
  } rows[] = {
      {"chosen", [&] { Open(good); }, good},
      {"cancelled", [&] { Open(std::nullopt); }, good},
      {"rejected", [&] { Open(bad); }, bad},
      {"missing", [&] { Open(files.Path("není.txt")); }, files.Path("není.txt")},
      {"dropped", [&] { presenter.LoadDropped(good); }, good},
      {"reloaded", [&] { presenter.ReloadMap(); }, good},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    row.load();
    EXPECT_EQ(presenter.NameTip(), row.tip);
  }
  EXPECT_EQ(view.name, "Mapa čtvrť Žižkov – ú.txt");
}

}  // namespace
