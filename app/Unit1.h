#pragma once

#include <QWidget>

#include "app/Platform.h"
#include "ui/MainPresenter.h"

class QGroupBox;
class QHelpEvent;
class QLineEdit;
class QPushButton;
class TImage;

// The main window: loads a map file, draws it, shows the legend and ends the program. What its
// buttons do is the presenter's; the window shows what the presenter tells it.
class TForm1 : public QWidget, private MainView {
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

  const MapStore& Map() const { return presenter_.Map(); }

  // Shows the window where all of it is on the screen, and moves the legend by as much.
  void setVisible(bool visible) override;

 protected:
  // Asks the application to end once the current event is handled.
  virtual void Terminate();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void ConnectActions();
  void ShowCellTip(QHelpEvent& event);

  std::optional<std::string> AskForFile(const std::string& folder) override;
  void ShowFileName(const std::string& name) override;
  void EnableDrawing(bool enabled) override;
  void ShowMessage(const std::string& text) override;
  void ShowError(const std::string& text) override;
  void ShowPicture(const std::uint32_t* pixels, int width, int height,
                   const std::string& description) override;

  MessageBoxes& boxes_;
  MainPresenter presenter_{*this};
};

extern TForm1* Form1;
