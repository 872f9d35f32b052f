#pragma once

#include <QString>
#include <optional>
#include <string>

// The open-file dialog.
class FileDialog {
 public:
  virtual ~FileDialog() = default;
  // Shows the dialog modally, opening in `folder` (its bytes), or in the working folder when
  // that is empty: the chosen file's full path as bytes, or nothing when cancelled.
  virtual std::optional<std::string> Execute(const std::string& folder) = 0;
};

// The modal boxes that tell the user something, captioned with the application's title.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Plain text, no icon, an OK button, centred on the screen.
  virtual void ShowMessage(const QString& text) = 0;
  // Plain text, an error icon and an OK button.
  virtual void ShowError(const QString& text) = 0;
};

// The family of the windows' font: the face that stands in for "MS Sans Serif".
QString FormFontFamily();
