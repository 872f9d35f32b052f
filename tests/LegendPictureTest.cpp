// The legend picture built into the program.
#include <QFile>
#include <QImage>
#include <QtTest>
#include <cmath>

#include "app/Legend.h"

// The test slots depend on no order: each one loads the picture it needs itself. Positions are in
// the stored picture's pixels, so ratios other than 1 have to scale them first.
class LegendPictureTest : public QObject {
  Q_OBJECT

  static QColor At(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

 private slots:
  void isStoredAsTwentyFourBitRgb() {
    QFile file(QStringLiteral(":/legend.png"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PNG opens with an 8-byte signature, then the IHDR chunk's length, type, width and height
    // at 4 bytes each. That makes 24, so bit depth and colour type are bytes 24 and 25, and 26
    // bytes are enough.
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
    // The row name counts from 1, but the value passed on counts from 0, because entries() works
    // out the swatch position from it.
    for (int i = 0; i < 10; ++i) QTest::addRow("entry %d", i + 1) << i << swatches[i];
  }

  void entries() {
    QFETCH(int, entry);
    QFETCH(QColor, swatch);
    const QImage image(QStringLiteral(":/legend.png"));
    // Swatches are 16 pixels high with a one-pixel gap, hence a step of 17: entry 0 covers rows 3
    // to 18 and entry 9 rows 156 to 171.
    const int top = 3 + 17 * entry;
    const QPoint corners[] = {{2, top}, {17, top}, {2, top + 15}, {17, top + 15}, {9, top + 7}};
    for (const QPoint p : corners) QCOMPARE(At(image, p.x(), p.y()), swatch);
    QCOMPARE(At(image, 1, top), QColor(0, 0, 64));
    QCOMPARE(At(image, 18, top + 15), QColor(0, 0, 64));
    QCOMPARE(At(image, 2, top - 1), QColor(0, 0, 64));  // the gap above the swatch

    // The caption: text-coloured pixels to the right of the swatch, within its rows.
    int caption = 0;
    // Starts one past the last column, so the first match always lowers it.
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
    // The swatch ends at column 17, so this allows two to four columns between it and the caption.
    QVERIFY(first >= 20 && first <= 22);
  }

  void atRatioOneTheLegendIsTheStoredPicture() {
    const QImage stored(QStringLiteral(":/legend.png"));
    const QImage shown = LegendPicture(1);
    QCOMPARE(shown.devicePixelRatio(), 1.0);
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             stored.convertToFormat(QImage::Format_RGB32));
  }

  void atOtherRatiosTheLegendIsDrawnAtThatRatio_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.25, 1.5, 2.0}) QTest::addRow("%g", ratio) << ratio;
  }

  void atOtherRatiosTheLegendIsDrawnAtThatRatio() {
    QFETCH(qreal, ratio);
    const QImage drawn = LegendPicture(ratio);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    // Sizes round up so that a partly covered last pixel is kept: at ratio 1.25, 245 gives 306.25
    // and so 307, and 215 gives 268.75 and so 269.
    QCOMPARE(drawn.size(), QSize(int(std::ceil(245 * ratio)), int(std::ceil(215 * ratio))));
    const auto device = [ratio](qreal logical) { return int(std::round(logical * ratio)); };
    QCOMPARE(At(drawn, device(120), 0), QColor(64, 64, 64));
    QCOMPARE(At(drawn, device(120), device(200)), QColor(0, 0, 64));

    // The swatches where the stored picture has them, scaled; a device pixel of each edge may
    // be shared with the background.
    const QImage stored(QStringLiteral(":/legend.png"));
    for (int entry = 0; entry < 10; ++entry) {
      const int top = 3 + 17 * entry;
      const QColor swatch = At(stored, 9, top + 7);
      // At ratio 1.25 entry 0 runs from device row 4 to 23, as 3.75 and 23.75 round to 4 and 24;
      // leaving out one row at each edge checks rows 5 to 22.
      for (int y = device(top) + 1; y < device(top + 16) - 1; ++y) {
        for (int x = device(2) + 1; x < device(18) - 1; ++x) {
          if (At(drawn, x, y) != swatch) {
            QFAIL(qPrintable(QStringLiteral("entry %1 at %2, %3").arg(entry + 1).arg(x).arg(y)));
          }
        }
      }
    }

    // Each caption ends where the stored one does, within what hinting at 11 pixels moves it,
    // and inside the window, which shows the picture's first 242 columns.
    const auto captionEnd = [](const QImage& image, int top, int bottom) {
      // The result is one past the rightmost pixel that is not background. The swatch counts too,
      // so an entry with no caption would end at the swatch's edge, not at 0.
      int end = 0;
      for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (At(image, x, y) != QColor(0, 0, 64)) end = std::max(end, x + 1);
        }
      }
      return end;
    };
    for (int entry = 0; entry < 10; ++entry) {
      const int top = 3 + 17 * entry;
      const int storedEnd = captionEnd(stored, top, top + 16);
      // Divided by the ratio to return to the stored picture's units, in which the tolerance of 3
      // and the limit of 242 are given.
      const qreal drawnEnd = captionEnd(drawn, device(top), device(top + 16)) / ratio;
      QVERIFY2(std::abs(drawnEnd - storedEnd) <= 3 && drawnEnd <= 242,
               qPrintable(QStringLiteral("entry %1 ends at %2, stored at %3")
                              .arg(entry + 1)
                              .arg(drawnEnd)
                              .arg(storedEnd)));
    }

    // The captions are drawn again, not the stored ones enlarged pixel by pixel, which is what
    // makes their strokes uneven.
    const QImage enlarged =
        stored.convertToFormat(QImage::Format_RGB32)
            .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int text = 0;
    int differing = 0;
    // Rows 3 to 172 span all ten entries, and starting at column 20 leaves out the swatches, which
    // look alike in both pictures and would say nothing about the text.
    for (int y = device(3); y < device(173); ++y) {
      for (int x = device(20); x < drawn.width(); ++x) {
        if (At(drawn, x, y) != QColor(0, 0, 64)) ++text;
        if (drawn.pixel(x, y) != enlarged.pixel(x, y)) ++differing;
      }
    }
    QVERIFY2(text > 2000, qPrintable(QString::number(text)));
    // A plain enlargement would differ nowhere. The check on `text` before this one makes sure
    // that captions were drawn at all.
    QVERIFY2(differing > text / 4, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(text)));
  }
};

QTEST_MAIN(LegendPictureTest)
#include "LegendPictureTest.moc"
