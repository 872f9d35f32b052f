#pragma once

// Stand-ins for the dialogs and for ending the program, so that window tests never block.
#include <QFile>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "app/Platform.h"
#include "app/TImage.h"
#include "app/Unit1.h"
#include "app/Unit2.h"
#include "draw/DrawMap.h"
#include "tests/ScriptedAnswers.h"

class ScriptedDialog final : public FileDialog, public ScriptedAnswers {
 public:
  std::optional<std::string> Execute(const std::string& folder) override { return Next(folder); }
};

struct ShownBox {
  enum Kind { Message, Error } kind;
  QString text;
  bool operator==(const ShownBox&) const = default;
};

class RecordingBoxes final : public MessageBoxes {
 public:
  std::vector<ShownBox> shown;
  void ShowMessage(const QString& text) override { shown.push_back({ShownBox::Message, text}); }
  void ShowError(const QString& text) override { shown.push_back({ShownBox::Error, text}); }
};

class TestForm1 final : public TForm1 {
 public:
  using TForm1::TForm1;
  int terminated = 0;

 protected:
  void Terminate() override { ++terminated; }
};

// Both windows as start-up makes them, the legend hidden and known as Form2, with scripted
// dialogs.
struct ScriptedWindow {
  ScriptedWindow() { Form2 = &legend; }
  ~ScriptedWindow() { Form2 = nullptr; }

  // Clicks "Načíst" and answers the dialog with `path`, or cancels it with nothing.
  void Open(std::optional<std::string> path) {
    dialog.answers.push_back(std::move(path));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  }

  ScriptedDialog dialog;
  RecordingBoxes boxes;
  TestForm1 form{dialog, boxes};
  TForm2 legend;
};

// A folder of map files that lasts for one test.
class Fixtures {
 public:
  std::string Write(const QString& name, const QByteArray& bytes) {
    QFile file(folder_.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      throw std::runtime_error("cannot write a fixture");
    }
    return Path(name);
  }
  std::string Path(const QString& name) const {
    return QFile::encodeName(folder_.filePath(name)).toStdString();
  }
  std::string Folder() const { return QFile::encodeName(folder_.path()).toStdString(); }

 private:
  QTemporaryDir folder_;
};

inline QByteArray Square(int side, char fill) {
  QByteArray text;
  for (int i = 0; i < side; ++i) text += QByteArray(side, fill) + "\r\n";
  return text;
}

// The picture "Nakresli" should give for `map`, drawn straight on the raster canvas.
inline QImage DrawnPicture(const MapStore& map) {
  QImage picture(417, 441, QImage::Format_RGB32);
  RasterCanvas canvas = CanvasOn(picture);
  DrawMap(map, canvas);
  return picture;
}
