#pragma once

#include <QWidget>

class QPushButton;
class TImage;

// The legend window: a fixed picture that explains the map's colours.
class TForm2 : public QWidget {
 public:
  TForm2();

  TImage* Image1;
  QPushButton* Button1;

  void Button1Click(QObject* Sender);  // "OK": hide the window

  // Shows the window, each time, where all of it is on the screen.
  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Gives the picture the window's device pixel ratio, drawing it again when the ratio is not
  // the picture's.
  void DrawPictureAtRatio();
};

extern TForm2* Form2;
