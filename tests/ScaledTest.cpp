// The windows at the scale factor QT_SCALE_FACTOR gives: the layout scales as a whole, the
// captions still fit, and the map's squares stay solid blocks with sharp edges.
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "app/Legend.h"
#include "app/QtPlatform.h"
#include "app/TImage.h"
#include "tests/Scripted.h"

class ScaledTest : public QObject {
  Q_OBJECT

  double factor_ = 1;

 private slots:
  void initTestCase() {
    factor_ = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY(factor_ > 1);
    QCOMPARE(qApp->devicePixelRatio(), factor_);
  }

  void layoutScalesAsAWhole() {
    ScriptedWindow window;
    window.form.show();
    window.legend.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QVERIFY(QTest::qWaitForWindowExposed(&window.legend));
    QCOMPARE(window.form.GroupBox2->geometry(), QRect(424, 128, 185, 129));
    QCOMPARE(window.form.Button2->geometry(), QRect(56, 88, 75, 25));
    const QImage shown = window.form.grab().toImage();
    QCOMPARE(shown.size(), (QSizeF(window.form.size()) * factor_).toSize());

    for (QPushButton* button : {window.form.Button1, window.form.Button2, window.form.Button3,
                                window.form.Button4, window.legend.Button1}) {
      QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(),
               qPrintable(button->text()));
    }
    for (QGroupBox* box : {window.form.GroupBox1, window.form.GroupBox2}) {
      QVERIFY(box->fontMetrics().horizontalAdvance(box->title()) + 16 <= box->width());
    }
  }

  void legendIsDrawnAtTheScale() {
    ScriptedWindow window;
    window.form.show();
    QTest::mouseClick(window.form.Button3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window.legend));
    const QImage shown =
        window.legend.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = LegendPicture(factor_);
    QCOMPARE(window.legend.Image1->Picture().devicePixelRatio(), factor_);
    // Above "OK", every device pixel is the legend's own, drawn at the scale.
    for (int y = 0; y < int(180 * factor_); ++y) {
      for (int x = 0; x < int(240 * factor_); ++x) {
        if (shown.pixel(x, y) != expected.pixel(x, y)) {
          QFAIL(qPrintable(QStringLiteral("device pixel %1, %2").arg(x).arg(y)));
        }
      }
    }
  }

  void errorBoxIconIsDrawnAtTheScale() {
    const auto box = MakeBox(QMessageBox::Critical, "dromicek", "Soubor nelze otevřít.");
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    QVERIFY(label != nullptr);
    const QPixmap icon = label->pixmap();
    // One device pixel of the picture to each of the screen's, not a smaller picture enlarged.
    const int pixels = static_cast<int>(std::ceil(32 * factor_));
    QCOMPARE(icon.devicePixelRatio(), factor_);
    QCOMPARE(icon.size(), QSize(pixels, pixels));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    // And the box shows that picture, each of its device pixels on one of the screen's.
    const QImage shown = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage picture = icon.toImage();
    picture.setDevicePixelRatio(1);
    QImage expected(picture.size(), QImage::Format_RGB32);
    expected.fill(shown.pixel(0, 0));  // the box's ground, drawn through the picture's corners
    QPainter(&expected).drawImage(0, 0, picture);
    bool found = false;
    for (int y = 0; !found && y + expected.height() <= shown.height(); ++y) {
      for (int x = 0; !found && x + expected.width() <= shown.width(); ++x) {
        found = shown.copy(x, y, expected.width(), expected.height()) == expected;
      }
    }
    QVERIFY2(found, "the box does not show its icon's device pixels as they are");
  }

  void squaresStaySharp() {
    ScriptedWindow window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    Fixtures files;
    window.Open(files.Write("trasa.txt", "XS.\r\n:C \r\nSSX\r\n"));
    QTest::mouseClick(window.form.Button4, Qt::LeftButton);

    const QImage expected = DrawnPicture(window.form.Map());

    const QImage shown = window.form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), (QSizeF(417, 441) * factor_).toSize());
    // Every device pixel shows one of the picture pixels it lies over: no blended colours.
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, y);
        bool found = false;
        for (int ly = int(y / factor_); ly <= std::min(int((y + 1) / factor_), 440); ++ly) {
          for (int lx = int(x / factor_); lx <= std::min(int((x + 1) / factor_), 416); ++lx) {
            found = found || expected.pixel(lx, ly) == pixel;
          }
        }
        if (!found) QFAIL(qPrintable(QStringLiteral("device pixel %1, %2").arg(x).arg(y)));
      }
    }
  }
};

QTEST_MAIN(ScaledTest)
#include "ScaledTest.moc"
