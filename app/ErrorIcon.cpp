#include "app/ErrorIcon.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Drawn in the pixel grid of `size` and smoothed, so that every device pixel is the sign's own.
QPixmap DrawnErrorIcon(int size, qreal ratio) {
  const int pixels = static_cast<int>(std::ceil(size * ratio));
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal edge = size / 32.0;  // one pixel of the 32 px sign
  const QRectF disc(edge, edge, size - 2 * edge, size - 2 * edge);
  QRadialGradient shade(disc.center() - QPointF(size / 6.0, size / 6.0), size * 0.7);
  shade.setColorAt(0, QColor(0xf0, 0x50, 0x48));
  shade.setColorAt(1, QColor(0xb0, 0x10, 0x0c));
  painter.setBrush(shade);
  painter.setPen(QPen(QColor(0x80, 0x08, 0x08), edge));
  painter.drawEllipse(disc);
  const qreal arm = size * 0.19;
  const QPointF centre = disc.center();
  painter.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
  painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
  painter.end();
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap ErrorIcon(int size, qreal ratio) {
  const int pixels = static_cast<int>(std::ceil(size * ratio));
  const QIcon theme = QIcon::fromTheme(QStringLiteral("dialog-error"));
  const QList<QSize> sizes = theme.availableSizes();
  if (std::any_of(sizes.begin(), sizes.end(), [pixels](QSize s) { return s.width() >= pixels; })) {
    // Taken at one device pixel to a pixel, in device pixels: Qt gives a theme's picture at
    // another ratio the size of the picture it has, not the size asked for.
    QPixmap themed = theme.pixmap(QSize(pixels, pixels), 1.0);
    if (themed.size() == QSize(pixels, pixels)) {
      themed.setDevicePixelRatio(ratio);
      return themed;
    }
  }
  return DrawnErrorIcon(size, ratio);
}
