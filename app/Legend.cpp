#include "app/Legend.h"

#include <QFont>
#include <QPainter>
#include <cmath>
#include <iterator>

namespace {

struct Entry {
  QColor swatch;  // near, not equal, to the colour the map is drawn in
  const char* caption;
};

const Entry Entries[] = {
    {{4, 2, 4}, "Zakázané políčko"},
    {{4, 134, 4}, "Cesta"},
    {{4, 254, 4}, "Bezpečná a pomalá cesta"},
    {{4, 254, 252}, "Start"},
    {{252, 2, 252}, "Cíl"},
    {{252, 254, 4}, "Nalezená trasa"},
    {{212, 254, 4}, "Nalezená trasa křížící bezpečnou cestu"},
    {{252, 134, 252}, "Nalezená trasa v cíli"},
    {{252, 2, 4}, "Zastavení auta srážkopředpokládačem"},
    {{4, 2, 252}, "Kam by auto dojelo bez srážkopředpokládače"},
};

}  // namespace

void PaintLegend(QPainter& painter, bool smoothText) {
  painter.fillRect(0, 0, LegendWidth, LegendHeight, QColor(0, 0, 64));
  painter.fillRect(0, 0, LegendWidth, 1, QColor(64, 64, 64));

  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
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
  painter.setPen(QColor(255, 255, 128));
  for (int i = 0; i < int(std::size(Entries)); ++i) {
    const int top = 3 + 17 * i;
    painter.fillRect(2, top, 16, 16, Entries[i].swatch);
    painter.drawText(QRect(20, top, LegendWidth - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(Entries[i].caption));
  }
}

QImage LegendPicture(qreal ratio) {
  if (ratio == 1) return QImage(QStringLiteral(":/legend.png"), "PNG");
  QImage picture(int(std::ceil(LegendWidth * ratio)), int(std::ceil(LegendHeight * ratio)),
                 QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  picture.fill(QColor(0, 0, 64));
  QPainter painter(&picture);
  PaintLegend(painter, true);
  return picture;
}
