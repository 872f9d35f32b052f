#include "app/TImage.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Screen readers see an image control as a graphic, not as an empty pane.
QAccessibleInterface* ImageAccessible(const QString&, QObject* object) {
  auto* image = dynamic_cast<TImage*>(object);
  return image != nullptr ? new QAccessibleWidget(image, QAccessible::Graphic) : nullptr;
}

}  // namespace

RasterCanvas CanvasOn(QImage& picture) {
  Q_ASSERT(picture.format() == QImage::Format_RGB32);
  return {reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(), picture.height(),
          static_cast<int>(picture.bytesPerLine() / sizeof(std::uint32_t))};
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
  static const bool installed = (QAccessible::installFactory(ImageAccessible), true);
  Q_UNUSED(installed);
}

void TImage::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  update();
}

void TImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  // Squares stay sharp at any device pixel ratio: each picture pixel becomes a solid block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QPoint(0, 0), picture_);
}
