// Draws the legend picture that explains the map's colours: make-legend OUTPUT.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "app/Legend.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-legend OUTPUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  QImage picture(LegendWidth, LegendHeight, QImage::Format_RGB888);
  QPainter painter(&picture);
  PaintLegend(painter, false);
  painter.end();
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "make-legend: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
