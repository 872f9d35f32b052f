#pragma once

#include <QWidget>
#include <memory>

#include "app/Platform.h"
#include "map/MapStore.h"

class QGroupBox;
class QHelpEvent;
class QLineEdit;
class QPushButton;
class TImage;

// The main window: loads a map file, draws it, shows the legend and ends the program.
class TForm1 : public QWidget {
 public:
  TForm1(FileDialog& openDialog, MessageBoxes& boxes);

  QGroupBox* GroupBox1;
  QLineEdit* Edit1;
  QPushButton* Button1;
  FileDialog* OpenDialog1;
  TImage* Image1;
  QGroupBox* GroupBox2;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;

  void Button1Click(QObject* Sender);  // "Načíst": load a map
  void Button2Click(QObject* Sender);  // "Konec": end the program
  void Button3Click(QObject* Sender);  // "Legenda": show the legend window
  void Button4Click(QObject* Sender);  // "Nakresli": draw the map

  const MapStore& Map() const { return map_; }

 protected:
  // Asks the application to end once the current event is handled.
  virtual void Terminate();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectActions();
  void LoadMap();
  bool LoadFile(const std::string& path);
  void ReloadMap();
  void DrawMap();
  void ShowCellTip(QHelpEvent& event);
  template <typename Action>
  void Guarded(Action&& action);

  MessageBoxes& boxes_;
  MapStore map_;
  std::unique_ptr<MapStore> drawn_;  // the map as the picture shows it; none before a drawing
  std::string lastFile_;             // the file chosen or dropped last; none before the first
};

extern TForm1* Form1;
