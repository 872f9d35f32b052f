#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "map/MapStore.h"
#include "ui/MainView.h"

// The size of the main window's picture.
constexpr int PictureWidth = 417;
constexpr int PictureHeight = 441;

// What the main window's buttons, keys and drops do, for any toolkit: it loads map files into
// the map store, draws the map, and tells the view what to show.
class MainPresenter {
 public:
  explicit MainPresenter(MainView& view) : view_(view) {}

  // "Načíst": asks for a file, in the last file's folder, and loads it.
  void LoadMap();
  // "Nakresli": paints the stored map on the picture and disables drawing until the next load.
  void DrawMap();
  // F5: loads the last file again, with no dialog, and draws it when it is accepted.
  void ReloadMap();
  // A file dropped on the window, loaded as if it had been chosen in the dialog.
  void LoadDropped(const std::string& path);

  // The tooltip for picture pixel (x, y): the cell's line, column and byte, or nothing over a
  // gap or before the first drawing.
  std::optional<std::string> CellTipAt(int x, int y) const;
  // The tooltip of the name field: the whole path of the file chosen or dropped last, as the
  // field shows only the start of a long name; nothing before the first file.
  std::optional<std::string> NameTip() const;
  // What a screen reader says of the picture.
  std::string PictureDescription() const;

  const MapStore& Map() const { return map_; }

 private:
  bool LoadFile(const std::string& path);
  template <typename Action>
  void Guarded(Action&& action);

  MainView& view_;
  MapStore map_;
  std::unique_ptr<MapStore> drawn_;     // the map as the picture shows it; none before a drawing
  std::vector<std::uint32_t> picture_;  // made at the first drawing
  std::string lastFile_;                // the file chosen or dropped last; none before the first
};
