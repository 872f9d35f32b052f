#pragma once

#include <QImage>
#include <QWidget>

#include "draw/RasterCanvas.h"

// A raster canvas over an RGB32 picture's own pixels, so that drawing needs no copy.
RasterCanvas CanvasOn(QImage& picture);

// An image control: shows its picture at its natural size from its top-left corner, never
// smoothed, or nothing while it has none. The main window's picture is made with the
// control's own size, so it fills the control.
class TImage final : public QWidget {
 public:
  explicit TImage(QWidget* parent);

  // The picture to draw on, made with the control's own size the first time it is asked for.
  QImage& Canvas();
  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
