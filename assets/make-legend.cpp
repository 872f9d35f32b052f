// Draws the legend picture that explains the map's colours: make-legend OUTPUT.png
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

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

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-legend OUTPUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  QImage picture(245, 215, QImage::Format_RGB888);
  picture.fill(QColor(0, 0, 64));
  QPainter painter(&picture);
  painter.fillRect(0, 0, 245, 1, QColor(64, 64, 64));

  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  // Without smoothing every caption pixel has the caption's colour exactly.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 128));
  for (int i = 0; i < int(std::size(Entries)); ++i) {
    const int top = 3 + 17 * i;
    painter.fillRect(2, top, 16, 16, Entries[i].swatch);
    painter.drawText(QRect(20, top, 245 - 20, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8(Entries[i].caption));
  }
  painter.end();
  if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "make-legend: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
