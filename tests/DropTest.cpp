// A file dragged onto the main window from another X client by the XDND protocol, as a file
// manager drags it: the window must take it as a copy whatever the source proposes, so that a
// source that deletes what it is told was moved keeps the user's file.
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "tests/Scripted.h"
#include "tests/X11.h"

class DropTest : public QObject {
  Q_OBJECT

  X11 x_;

 private slots:
  void initTestCase() {
    QVERIFY2(x_.Connected(), "this test runs on Qt's X11 platform");
  }

  void dragFromAnotherClient_data() {
    QTest::addColumn<QStringList>("offered");  // in the source's order; it proposes the first
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("finished");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("move first, copy second")
        << QStringList{"move", "copy"} << "status 1 XdndActionCopy"
        << "finished 1 XdndActionCopy" << true;
    QTest::newRow("copy only") << QStringList{"copy"} << "status 1 XdndActionCopy"
                               << "finished 1 XdndActionCopy" << true;
    QTest::newRow("link first, copy second")
        << QStringList{"link", "copy"} << "status 1 XdndActionCopy"
        << "finished 1 XdndActionCopy" << true;
    QTest::newRow("move only: refused")
        << QStringList{"move"} << "status 0 None" << QString() << false;
    QTest::newRow("move and link: refused")
        << QStringList{"move", "link"} << "status 0 None" << QString() << false;
  }

  void dragFromAnotherClient() {
    QFETCH(QStringList, offered);
    QFETCH(QString, status);
    QFETCH(QString, finished);
    QFETCH(bool, loaded);

    ScriptedWindow window;
    Fixtures files;
    const std::string path = files.Write("trasa.txt", "XS\n:C");
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));

    // Over the picture, in the middle of the window.
    const QPoint at = x_.Client(static_cast<xcb_window_t>(window.form.winId())).topLeft() +
                      window.form.Image1->geometry().center();
    QProcess source;
    source.start(QStringLiteral(DROMICEK_XDND_SOURCE),
                 QStringList{QString::number(window.form.winId()), QString::number(at.x()),
                             QString::number(at.y()), QString::fromStdString(path)} +
                     offered);
    // Qt answers the source from its event loop, which waiting here keeps running.
    QVERIFY2(QTest::qWaitFor([&] { return source.state() == QProcess::NotRunning; }, 15000),
             "the drag never ended");
    QVERIFY2(source.exitStatus() == QProcess::NormalExit && source.exitCode() == 0,
             source.readAllStandardError().constData());
    const QStringList answers =
        QString::fromLatin1(source.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(answers.value(0), status);
    QCOMPARE(answers.value(1), finished);

    QVERIFY2(QFileInfo::exists(QString::fromStdString(path)), "the dropped file is gone");
    if (loaded) {
      QTRY_COMPARE(window.form.Edit1->text(), QStringLiteral("trasa.txt"));
      QCOMPARE(window.form.Map().MapCells[1][1], 'C');
      QVERIFY(window.form.Button4->isEnabled());
    } else {
      QCoreApplication::processEvents();  // a refused drag is not loaded later either
      QCOMPARE(window.form.Edit1->text(), QString());
      QVERIFY(!window.form.Button4->isEnabled());
    }
    QVERIFY(window.boxes.shown.empty());
  }
};

QTEST_MAIN(DropTest)
#include "DropTest.moc"
