#include "app/Legend.h"

#include <QFont>
#include <QPainter>
#include <cmath>

void PaintLegend(QPainter& painter, bool smoothText) {
  painter.fillRect(0, 0, LegendWidth, LegendHeight, QColor(QRgb(LegendGround)));
  painter.fillRect(0, 0, LegendWidth, 1, QColor(QRgb(LegendTopRow)));

  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(LegendTextPixels);
  if (smoothText) {
    // Fully hinted at 11 pixels, as stored, the captions come out about 2 % narrower than
    // their natural width; drawn at other sizes they are narrowed alike, so that each ends
    // where the stored one does and the longest still ends inside the window.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStretch(98);
  } else {
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
  }
  painter.setFont(font);
  painter.setPen(QColor(QRgb(LegendTextColour)));
  for (int i = 0; i < LegendEntryCount; ++i) {
    const LegendBox swatch = LegendSwatch(i);
    const LegendBox caption = LegendCaption(i);
    painter.fillRect(swatch.X, swatch.Y, swatch.Width, swatch.Height,
                     QColor(QRgb(LegendEntries[i].Swatch)));
    painter.drawText(QRect(caption.X, caption.Y, caption.Width, caption.Height),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(LegendEntries[i].Caption));
  }
}

QImage LegendPicture(qreal ratio) {
  if (ratio == 1) return QImage(QStringLiteral(":/legend.png"), "PNG");
  QImage picture(int(std::ceil(LegendWidth * ratio)), int(std::ceil(LegendHeight * ratio)),
                 QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(QColor(QRgb(LegendGround)));
  QPainter painter(&picture);
  PaintLegend(painter, true);
  return picture;
}
