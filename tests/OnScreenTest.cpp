// Windows that would not fit on the screen where they are placed come onto it, moved by the
// least amount; windows that fit stay where they are. Run on screens of several sizes and scale
// factors: each row holds on the logical screen size it names.
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "tests/Scripted.h"

constexpr int FarEdge = -1;
// Where the legend opens, seen from the main window's top-left corner.
const QPoint LegendBeside = QPoint(248, 148) - QPoint(203, 152);

class OnScreenTest : public QObject {
  Q_OBJECT

  static QSize Screen() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

  static void RowFor(const char* name, QSize screen, QPoint leftAt, QPoint shownAt) {
    if (screen == Screen()) QTest::newRow(name) << leftAt << shownAt;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(Screen() == QSize(960, 540) || Screen() == QSize(1024, 768),
             "this test knows screens of 960 x 540 and 1024 x 768 logical pixels");
  }

  void mainWindowComesOntoTheScreen() {
    ScriptedWindow window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    // 1920 x 1080 at scale 2: only moved up, as far as the screen's bottom needs.
    const QPoint expected = Screen() == QSize(960, 540) ? QPoint(203, 540 - 477) : QPoint(203, 152);
    QCOMPARE(window.form.frameGeometry(), QRect(expected, QSize(625, 477)));
  }

  void legendComesOntoTheScreenEachTimeItIsShown_data() {
    QTest::addColumn<QPoint>("leftAt");
    QTest::addColumn<QPoint>("shownAt");  // of the frame; FarEdge: touching the right or bottom
    const QSize wide(960, 540), small(1024, 768);
    RowFor("where it opens, scaled", wide, {248, 148}, {248, 148});
    RowFor("past the bottom right, scaled", wide, {800, 400}, {FarEdge, FarEdge});
    RowFor("before the top left, scaled", wide, {-100, -50}, {0, 0});
    RowFor("where it opens", small, {248, 148}, {248, 148});
    RowFor("partly past the right", small, {900, 300}, {FarEdge, 300});
    RowFor("inside, at the bottom right corner", small, {700, 500}, {700, 500});
  }

  void legendComesOntoTheScreenEachTimeItIsShown() {
    QFETCH(QPoint, leftAt);
    QFETCH(QPoint, shownAt);
    ScriptedWindow window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));
    QTest::mouseClick(window.form.Button3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window.legend));
    // First shown beside the main window, wherever the main window had to go.
    QCOMPARE(window.legend.frameGeometry().topLeft() - window.form.frameGeometry().topLeft(),
             LegendBeside);

    window.legend.move(leftAt);  // the user drags it there and puts it away
    QTRY_COMPARE(window.legend.frameGeometry().topLeft(), leftAt);
    QTest::mouseClick(window.legend.Button1, Qt::LeftButton);
    QTest::mouseClick(window.form.Button3, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&window.legend));

    const QRect frame = window.legend.frameGeometry();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(frame.x(), shownAt.x() == FarEdge ? area.right() + 1 - frame.width() : shownAt.x());
    QCOMPARE(frame.y(), shownAt.y() == FarEdge ? area.bottom() + 1 - frame.height() : shownAt.y());
    QCOMPARE(window.legend.size(), QSize(242, 214));
  }
};

QTEST_MAIN(OnScreenTest)
#include "OnScreenTest.moc"
