#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <memory>

#include "app/Platform.h"

class QFileDialog;
class QMimeData;
class QWidget;

// The open-file dialog, offering text files first and then every file.
class QtOpenDialog final : public FileDialog {
 public:
  std::optional<std::string> Execute(const std::string& folder) override;
};

class QtMessageBoxes final : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QString title) : title_(std::move(title)) {}
  void ShowMessage(const QString& text) override;
  void ShowError(const QString& text) override;

 private:
  QString title_;
};

// The box behind ShowMessage (NoIcon) and ShowError (Critical): plain text, OK only.
std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& title,
                                     const QString& text);

// Gives the dialog its folder (the working folder when `folder` is empty), its filters and its
// options; the filter names read exactly as shown.
void ConfigureOpenDialog(QFileDialog& dialog, const std::string& folder);

// The bytes of the file a dialog named `path`. A name that is not valid UTF-8 reaches us with
// replacement characters, so it is found again among its folder's entries.
QByteArray NativePath(const QString& path);

// The path of the one file that `data` carries, as its bytes; nothing for several files,
// a folder, or anything that is not a local file.
std::optional<std::string> DroppedFile(const QMimeData& data);

// The main window's font and background, shared by the legend window.
void ApplyFormLook(QWidget& form);
