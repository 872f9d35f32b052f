#include "ui/MainPresenter.h"

#include <exception>

#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "map/LoadMap.h"
#include "ui/Texts.h"

void MainPresenter::LoadMap() {
  Guarded([this] {
    // The dialog opens where the last file came from; the first one in the working folder.
    if (const std::optional<std::string> path =
            view_.AskForFile(std::string(FolderOf(lastFile_)))) {
      LoadFile(*path);
    }
  });
}

void MainPresenter::ReloadMap() {
  Guarded([this] {
    if (!lastFile_.empty() && LoadFile(lastFile_)) DrawMap();
  });
}

void MainPresenter::LoadDropped(const std::string& path) {
  Guarded([&] { LoadFile(path); });
}

// Loads the file as if it had just been chosen; true when the map was accepted.
bool MainPresenter::LoadFile(const std::string& path) {
  lastFile_ = path;
  view_.ShowFileName(std::string(FileNameOf(path)));
  const LoadOutcome outcome = LoadMapFile(path);
  switch (outcome.Result) {
    case LoadResult::Accepted:
      CommitMap(map_, outcome.Map);
      view_.EnableDrawing(true);
      return true;
    case LoadResult::Rejected:
      view_.ShowMessage(outcome.Message);
      return false;
    case LoadResult::Failed:
      view_.ShowError(WithFullStop(outcome.Message));
      return false;
  }
  return false;
}

void MainPresenter::DrawMap() {
  Guarded([this] {
    // The picture is made at the first drawing and kept for the rest of the run.
    if (picture_.empty()) picture_.resize(std::size_t{PictureWidth} * PictureHeight);
    RasterCanvas canvas(picture_.data(), PictureWidth, PictureHeight, PictureWidth);
    ::DrawMap(map_, canvas);
    if (!drawn_) drawn_ = std::make_unique<MapStore>();
    *drawn_ = map_;
    view_.ShowPicture(picture_.data(), PictureWidth, PictureHeight, PictureDescription());
    view_.EnableDrawing(false);
  });
}

std::optional<std::string> MainPresenter::CellTipAt(int x, int y) const {
  if (!drawn_ || x >= PictureWidth || y >= PictureHeight) return std::nullopt;
  const std::optional<CellIndex> cell = CellAt(*drawn_, x, y);
  if (!cell) return std::nullopt;
  return CellTip(cell->Row, cell->Col, drawn_->MapCells[cell->Row][cell->Col]);
}

std::optional<std::string> MainPresenter::NameTip() const {
  if (lastFile_.empty()) return std::nullopt;
  return lastFile_;
}

std::string MainPresenter::PictureDescription() const {
  if (!drawn_) return "Zatím nic nenakresleno";
  return "Mapa o " + std::to_string(drawn_->MapLastRow + 1) + " řádcích a " +
         std::to_string(drawn_->MapLastCol + 1) + " sloupcích";
}

// No exception may leave a handler into the toolkit's event loop: a failure ends in the error box.
template <typename Action>
void MainPresenter::Guarded(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    view_.ShowError(WithFullStop(error.what()));
  } catch (...) {
    view_.ShowError("Unknown error.");
  }
}
