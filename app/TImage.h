#pragma once

#include <QImage>
#include <QWidget>

#include "draw/RasterCanvas.h"

// A raster canvas over an RGB32 picture's own pixels, so that drawing needs no copy.
RasterCanvas CanvasOn(QImage& picture);

// An image control: shows its picture at its natural size from its top-left corner, never
// smoothed, or nothing while it has none.
class TImage final : public QWidget {
 public:
  explicit TImage(QWidget* parent);

  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};
