// The legend window beside the main window, on Qt's offscreen platform.
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/TImage.h"
#include "tests/Scripted.h"

// Drives the main window and its legend with simulated clicks and keys, then checks the legend's
// frame, layout, picture, place and visibility. Every test starts from a fresh pair made by init,
// with the main window shown and the legend still hidden, and brings the legend up by clicking
// Button3. No window state passes from one test to the next. The last test also runs the
// application's event loop, to check that it ends while the legend is up.
class Unit2Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<ScriptedWindow> window_;

  // A failed check returns from this helper only: the calling test runs on, already marked as
  // failed.
  void ShowLegend() {
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window_->legend));
  }

 private slots:

  void init() {
    window_ = std::make_unique<ScriptedWindow>();
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
  }

  // Runs after a failed test too, so no visible legend is left over to upset the count of
  // top-level windows.
  void cleanup() { window_.reset(); }

  void startsHiddenAndLaidOut() {
    QVERIFY(!window_->legend.isVisible());
    QCOMPARE(window_->legend.windowTitle(), QStringLiteral("Legenda"));
    QCOMPARE(window_->legend.size(), QSize(242, 214));
    // Equal limits are what keep the window from being resized.
    QCOMPARE(window_->legend.minimumSize(), window_->legend.maximumSize());
    const Qt::WindowFlags flags = window_->legend.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(window_->legend.font(), window_->form.font());
    QCOMPARE(window_->legend.palette().color(QPalette::Window),
             window_->form.palette().color(QPalette::Window));
    QCOMPARE(window_->legend.Image1->geometry(), QRect(0, 0, 257, 225));
    QCOMPARE(window_->legend.Button1->geometry(), QRect(88, 184, 75, 25));
    QCOMPARE(window_->legend.Button1->text(), QStringLiteral("OK"));
    // The picture is read when the legend is first shown, not at start.
    QVERIFY(window_->legend.Image1->Picture().isNull());
    ShowLegend();
    QCOMPARE(window_->legend.Image1->Picture().size(), QSize(245, 215));
  }

  void escapeHidesItAsOkDoes() {
    ShowLegend();
    window_->legend.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->legend));
    QTest::keyClick(&window_->legend, Qt::Key_Escape);
    QVERIFY(!window_->legend.isVisible());
    // Esc on the main window does not touch the legend.
    ShowLegend();
    window_->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
    QTest::keyClick(&window_->form, Qt::Key_Escape);
    QVERIFY(window_->legend.isVisible());
  }

  void showsAtItsPlace() {
    ShowLegend();
    QTRY_COMPARE(window_->legend.frameGeometry().topLeft(), QPoint(248, 148));
    // The picture is drawn from the corner, unscaled; its far edges fall outside the window.
    const QImage shown = window_->legend.grab().toImage();
    // The grab has the window's size, not the picture's 245 by 215, so 3 columns and 1 row are cut
    // off. The numbers hold at a device pixel ratio of 1.
    QCOMPARE(shown.size(), QSize(242, 214));
    QCOMPARE(shown.pixelColor(2, 3), QColor(4, 2, 4));
    // The row is 3 + 153 + 15 = 171, well down the 214 visible rows.
    QCOMPARE(shown.pixelColor(17, 3 + 17 * 9 + 15), QColor(4, 2, 252));
  }

  void legendaTwiceGivesOneWindowAndLeavesTheMainWindowActive() {
    ShowLegend();
    window_->form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    // Delivers what the click queued, so that a late activation of the legend would show in the
    // next check.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &window_->form);
    int legends = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      legends += window->isVisible() && window->windowTitle() == QStringLiteral("Legenda");
    }
    QCOMPARE(legends, 1);
  }

  void okHidesAndItComesBackWhereItWasLeft() {
    ShowLegend();
    // Differs from the opening place (248, 148), so a legend put back there would fail the last
    // comparison.
    window_->legend.move(300, 260);
    QTRY_COMPARE(window_->legend.frameGeometry().topLeft(), QPoint(300, 260));
    QTest::mouseClick(window_->legend.Button1, Qt::LeftButton);
    QVERIFY(!window_->legend.isVisible());
    ShowLegend();
    QTRY_COMPARE(window_->legend.frameGeometry().topLeft(), QPoint(300, 260));
  }

  void mainWindowWorksWhileTheLegendIsShown() {
    ShowLegend();
    Fixtures files;
    window_->Open(files.Write("trasa.txt", "SC\r\nCS"));
    QVERIFY(window_->form.Button4->isEnabled());
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    QCOMPARE(window_->form.Image1->Picture().pixel(0, 0), qRgb(0, 255, 255));
    QVERIFY(window_->legend.isVisible());
  }

  void endingWithTheLegendShownEndsTheEventLoop() {
    // The real TForm1, so that "Konec" really stops the application's event loop.
    RecordingBoxes boxes;
    TForm1 form1(window_->dialog, boxes);
    form1.show();
    ShowLegend();
    // Queued, because a request to quit made before exec() starts has no effect.
    QTimer::singleShot(0, &form1, [&] { QTest::mouseClick(form1.Button2, Qt::LeftButton); });
    QTimer watchdog;
    watchdog.callOnTimeout(qApp, [] { QCoreApplication::exit(1); });
    // It repeats and is not restarted, so it covers both runs of the loop; a hang ends with 1
    // instead of 0.
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);

    QTimer::singleShot(0, &form1, [&] { form1.close(); });
    QCOMPARE(QApplication::exec(), 0);
  }
};

QTEST_MAIN(Unit2Test)
#include "Unit2Test.moc"
