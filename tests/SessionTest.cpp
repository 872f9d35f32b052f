// A long session: loading and drawing, over and over, must not make the program grow.
#include <QPushButton>
#include <QtTest>

#include "tests/Memory.h"
#include "tests/Scripted.h"

class SessionTest : public QObject {
  Q_OBJECT

 private slots:

  void thousandCyclesKeepMemoryFlat() {
    Fixtures files;
    const std::string maps[] = {
        files.Write("velka.txt", Square(256, ':')),
        files.Write("mala.txt", Square(3, 'S')),
        files.Write("spatna.txt", Square(257, 'X')),
        files.Path("neni.txt"),
    };
    ScriptedWindow window;
    window.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window.form));

    long afterTen = 0;
    for (int cycle = 1; cycle <= 1000; ++cycle) {
      window.Open(maps[cycle % 4]);
      if (window.form.Button4->isEnabled()) QTest::mouseClick(window.form.Button4, Qt::LeftButton);
      QCoreApplication::processEvents();
      window.boxes.shown.clear();
      if (cycle == 10) afterTen = StatusKiB("VmRSS");
    }
    const long afterThousand = StatusKiB("VmRSS");
    QVERIFY(afterTen > 0);
    QCOMPARE(window.form.Map().MapLastRow,
             255);  // cycle 1000 is the failed load; the large map stays
    qInfo("resident after 10 cycles %ld KiB, after 1000 %ld KiB", afterTen, afterThousand);
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back for a while; LeakSanitizer checks that build.
    QVERIFY2(afterThousand - afterTen <= 2 * 1024, "resident memory grew by more than 2 MiB");
#endif
  }
};

QTEST_MAIN(SessionTest)
#include "SessionTest.moc"
