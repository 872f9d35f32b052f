// The legend picture built into the program.
#include <QFile>
#include <QImage>
#include <QtTest>

class LegendPictureTest : public QObject {
  Q_OBJECT

  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

 private slots:
  void isStoredAsTwentyFourBitRgb() {
    QFile file(QStringLiteral(":/legend.png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(26);
    QCOMPARE(header.mid(1, 3), QByteArray("PNG"));
    QCOMPARE(int(header[24]), 8);  // bits per channel
    QCOMPARE(int(header[25]), 2);  // RGB, no alpha
  }

  void backgroundAndTopRow() {
    const QImage image(QStringLiteral(":/legend.png"));
    QCOMPARE(image.size(), QSize(245, 215));
    for (int x = 0; x < 245; ++x) QCOMPARE(At(image, x, 0), QColor(64, 64, 64));
    const QPoint background[] = {{0, 1}, {244, 1}, {0, 214}, {244, 214}, {1, 100}, {120, 200}};
    for (const QPoint p : background) QCOMPARE(At(image, p.x(), p.y()), QColor(0, 0, 64));
  }

  void entries_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QColor>("swatch");
    const QColor swatches[] = {{4, 2, 4},     {4, 134, 4},   {4, 254, 4},   {4, 254, 252},
                               {252, 2, 252}, {252, 254, 4}, {212, 254, 4}, {252, 134, 252},
                               {252, 2, 4},   {4, 2, 252}};
    for (int i = 0; i < 10; ++i) QTest::addRow("entry %d", i + 1) << i << swatches[i];
  }

  void entries() {
    QFETCH(int, entry);
    QFETCH(QColor, swatch);
    const QImage image(QStringLiteral(":/legend.png"));
    const int top = 3 + 17 * entry;
    const QPoint corners[] = {{2, top}, {17, top}, {2, top + 15}, {17, top + 15}, {9, top + 7}};
    for (const QPoint p : corners) QCOMPARE(At(image, p.x(), p.y()), swatch);
    QCOMPARE(At(image, 1, top), QColor(0, 0, 64));
    QCOMPARE(At(image, 18, top + 15), QColor(0, 0, 64));
    QCOMPARE(At(image, 2, top - 1), QColor(0, 0, 64));  // the gap above the swatch

    // The caption: text-coloured pixels to the right of the swatch, within its rows.
    int caption = 0;
    int first = 245;
    for (int y = top; y < top + 16; ++y) {
      for (int x = 18; x < 245; ++x) {
        if (At(image, x, y) == QColor(255, 255, 128)) {
          ++caption;
          first = std::min(first, x);
        }
      }
    }
    QVERIFY2(caption > 20, qPrintable(QString::number(caption)));
    QVERIFY(first >= 20 && first <= 22);
  }
};

QTEST_MAIN(LegendPictureTest)
#include "LegendPictureTest.moc"
