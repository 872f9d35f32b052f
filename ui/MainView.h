#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the main window's behaviour asks of a window toolkit. Texts are UTF-8; paths and file
// names are the bytes the platform's file access takes (UTF-8 on Windows).
class MainView {
 public:
  virtual ~MainView() = default;
  // Shows the open-file dialog modally, opening in `folder`, or in the working folder when that
  // is empty: the chosen file's full path, or nothing when cancelled.
  virtual std::optional<std::string> AskForFile(const std::string& folder) = 0;
  // Shows a file's name, without its folder, in the name field.
  virtual void ShowFileName(const std::string& name) = 0;
  virtual void EnableDrawing(bool enabled) = 0;
  // The plain message box: no icon, an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The error box: an error icon and an OK button.
  virtual void ShowError(const std::string& text) = 0;
  // Shows `pixels` (0xFFRRGGBB, `width` a row) as the picture. They stay valid and unchanged
  // until the next call.
  virtual void ShowPicture(const std::uint32_t* pixels, int width, int height,
                           const std::string& description) = 0;
};
