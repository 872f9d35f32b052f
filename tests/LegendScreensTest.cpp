// The legend and the error box moved between two screens of different pixel ratios, on Qt's
// offscreen platform: their pictures are drawn again at the ratio of the screen they are on.
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "app/ErrorIcon.h"
#include "app/Legend.h"
#include "app/QtPlatform.h"
#include "tests/Scripted.h"

class LegendScreensTest : public QObject {
  Q_OBJECT

  // The screen whose device pixel ratio is `ratio`.
  static QScreen* ScreenAt(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
      if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
  }

  // Moves a shown window onto `screen`, as a window manager moves a window.
  static bool MoveTo(QWidget& window, const QScreen& screen) {
    window.move(screen.availableGeometry().topLeft() + QPoint(100, 100));
    return QTest::qWaitFor([&] { return window.screen() == &screen; });
  }

  // Whether the legend shows `expected`, device pixel for device pixel, above "OK".
  static bool Shows(TForm2& legend, const QImage& expected) {
    const QImage shown = legend.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = expected.devicePixelRatio();
    if (shown.devicePixelRatio() != ratio) return false;
    for (int y = 0; y < int(180 * ratio); ++y) {
      for (int x = 0; x < int(240 * ratio); ++x) {
        if (shown.pixel(x, y) != expected.pixel(x, y)) return false;
      }
    }
    return true;
  }

 private slots:
  void initTestCase() {
    QVERIFY(ScreenAt(1) != nullptr);
    QVERIFY(ScreenAt(2) != nullptr);
  }

  void legendIsDrawnAgainAtTheRatioOfItsScreen() {
    ScriptedWindow window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QTest::mouseClick(window.form.Button3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window.legend));
    QCOMPARE(window.legend.screen(), ScreenAt(1));
    QCOMPARE(window.legend.Image1->Picture().devicePixelRatio(), 1.0);

    // Shown at ratio 1 first, then moved while shown, to ratio 2 and back.
    for (const qreal ratio : {2.0, 1.0, 2.0}) {
      QVERIFY(MoveTo(window.legend, *ScreenAt(ratio)));
      // The window has the screen's ratio, as its backing store does, and the picture follows.
      QTRY_COMPARE(window.legend.devicePixelRatioF(), ratio);
      QTRY_COMPARE(window.legend.Image1->Picture().devicePixelRatio(), ratio);
      QVERIFY2(Shows(window.legend, LegendPicture(ratio)), qPrintable(QString::number(ratio)));
    }
  }

  void errorBoxIconIsDrawnAgainAtTheRatioOfItsScreen() {
    const auto box = MakeBox(QMessageBox::Critical, "dromicek", "Soubor nelze otevřít.");
    box->move(ScreenAt(1)->availableGeometry().topLeft() + QPoint(100, 100));
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    QVERIFY(label != nullptr);
    QCOMPARE(box->screen(), ScreenAt(1));
    QCOMPARE(label->pixmap().devicePixelRatio(), 1.0);

    for (const qreal ratio : {2.0, 1.0, 2.0}) {
      QVERIFY(MoveTo(*box, *ScreenAt(ratio)));
      QTRY_COMPARE(box->devicePixelRatioF(), ratio);
      // One device pixel of the sign to each of the screen's, not a smaller picture enlarged.
      QTRY_COMPARE(label->pixmap().devicePixelRatio(), ratio);
      const int pixels = static_cast<int>(std::ceil(32 * ratio));
      QCOMPARE(label->pixmap().size(), QSize(pixels, pixels));
      QCOMPARE(label->pixmap().toImage(), ErrorIcon(32, ratio).toImage());
    }
    QCOMPARE(box->icon(), QMessageBox::Critical);
  }
};

QTEST_MAIN(LegendScreensTest)
#include "LegendScreensTest.moc"
