// The picture at a device pixel ratio of 2: every map pixel becomes a sharp 2 x 2 block.
#include <QPushButton>
#include <QtTest>

#include "app/TImage.h"
#include "draw/DrawMap.h"
#include "draw/RasterCanvas.h"
#include "tests/Scripted.h"

class ScaledTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    InitializeApplication();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
  }

  void squaresStaySharp() {
    ScriptedDialog dialog;
    RecordingBoxes boxes;
    TestForm1 form(dialog, boxes);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Fixtures files;
    dialog.answers.push_back(files.Write("trasa.txt", "XS.\r\n:C \r\nSSX\r\n"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button4, Qt::LeftButton);

    QImage expected(417, 441, QImage::Format_RGB32);
    RasterCanvas canvas(reinterpret_cast<std::uint32_t*>(expected.bits()), 417, 441,
                        static_cast<int>(expected.bytesPerLine() / 4));
    DrawMap(form.Map(), canvas);

    const QImage shown = form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(834, 882));
    for (int y = 0; y < 882; ++y) {
      for (int x = 0; x < 834; ++x) {
        if (shown.pixel(x, y) != expected.pixel(x / 2, y / 2)) {
          QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 differs").arg(x).arg(y)));
        }
      }
    }
  }
};

QTEST_MAIN(ScaledTest)
#include "ScaledTest.moc"
