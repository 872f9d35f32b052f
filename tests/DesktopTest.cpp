// What a desktop user expects beyond the buttons: dropping a file, a tooltip naming the cell
// under the pointer, shortcuts, Enter on a button, and names for screen readers.
#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "app/TImage.h"
#include "tests/Scripted.h"
#include "tests/SquareEdges.h"

// Each test gets a new window and its own Fixtures from init. The helpers send drag, drop and
// tooltip events straight to the widgets, so nothing depends on a real pointer. Loading and
// drawing are separate steps: a loaded map reaches the picture through Button4 or F5, and many
// tests check the state between the two.
class DesktopTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ScriptedWindow> window_;
  // Remade by init but not reset by cleanup, so it outlives the window that loaded from it.
  std::unique_ptr<Fixtures> files_;

  // Drags `data` onto the window: true when the window takes it there, so that the cursor
  // promises a drop.
  bool Enter(const QMimeData& data) {
    // Qt creates this event as ignored, so it comes back accepted only if the window took it.
    QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_->form, &enter);
    return enter.isAccepted();
  }

  // Drags `data` onto the window and drops it; true when the window took the drop.
  bool Drop(const QMimeData& data) {
    // As in a real drag, no drop event follows a refused enter.
    if (!Enter(data)) return false;
    QDropEvent drop(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_->form, &drop);
    // Taken before the posted events run, so that a test can tell what happened inside the drop
    // event from what was put off until after it.
    boxesDuringDrop_ = window_->boxes.shown.size();
    nameDuringDrop_ = window_->form.Edit1->text();
    // The file loads once the drop has ended.
    QCoreApplication::sendPostedEvents(&window_->form);
    return drop.isAccepted();
  }
  // What the window had shown when the drop event had been handled.
  std::size_t boxesDuringDrop_ = 0;
  QString nameDuringDrop_;

  // The caller owns the result; the tests put it in a unique_ptr, which must outlive the drag
  // events that point to it.
  static QMimeData* Urls(const QList<QUrl>& urls) {
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
  }

  static QUrl FileUrl(const std::string& path) {
    // Encodes the raw bytes of the path and keeps its slashes, so a name that is not valid UTF-8
    // survives: "spatna \xff.txt" ends up as "spatna%20%FF.txt". Going through QString would lose
    // the byte 0xff.
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
  }

  // The tooltip over the picture at (x, y), or an empty text when none is shown.
  QString TipAt(int x, int y) {
    QToolTip::hideText();
    // The previous tooltip fades out first, so that only a new one can be seen.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("stuck");
    // Sent directly, so there is no hover delay to wait for. The tooltip must be up by the time
    // the event has been handled, since the next lines read it at once.
    QHelpEvent help(QEvent::ToolTip, QPoint(x, y), window_->form.Image1->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(window_->form.Image1, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  // Only loads: the picture keeps showing the earlier map until Button4 is clicked. Each call
  // writes to the same file name.
  void Load(const QByteArray& bytes) { window_->Open(files_->Write("mapa.txt", bytes)); }

 private slots:

  void init() {
    window_ = std::make_unique<ScriptedWindow>();
    files_ = std::make_unique<Fixtures>();
    window_->form.show();
    // Key focus and shortcuts depend on the active window, so no test starts before the form has
    // become it.
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
  }

  // Without this, init would build the next window while the old one still existed, because
  // make_unique runs before the assignment destroys the previous object.
  void cleanup() { window_.reset(); }

  void droppingOneFileLoadsIt() {
    const std::unique_ptr<QMimeData> data(Urls({FileUrl(files_->Write("trasa.txt", "XS\n:C"))}));
    QVERIFY(Drop(*data));
    QCOMPARE(window_->form.Edit1->text(), QStringLiteral("trasa.txt"));
    QVERIFY(window_->form.Button4->isEnabled());
    // Cells count from 0, so [1][1] is the second byte of the second line, ":C".
    QCOMPARE(window_->form.Map().MapCells[1][1], 'C');
  }

  void droppingABadFileReportsItAsTheDialogWould() {
    // Two faults at once: the lines have lengths 2 and 1, and the name holds a byte that is not
    // UTF-8. The box must be about the lines, which shows that the file was found and read in
    // spite of its name.
    const std::string path = files_->Write("spatna \xff.txt", "XX\nX");
    const std::unique_ptr<QMimeData> data(Urls({FileUrl(path)}));
    QVERIFY(Drop(*data));
    // Nothing was loaded, nor a box shown, while the file manager waited for the drop to end.
    QCOMPARE(boxesDuringDrop_, 0u);
    QCOMPARE(nameDuringDrop_, QString());
    QCOMPARE(window_->boxes.shown,
             (std::vector<ShownBox>{{ShownBox::Message, "Soubor nemá všechny řádky stejné!"}}));
    // Only the start is compared, as the byte 0xff has no UTF-8 reading to expect.
    QVERIFY(window_->form.Edit1->text().startsWith(QStringLiteral("spatna ")));
  }

  void droppingAnythingElseDoesNothing() {
    // Both files are well-formed maps, so the pair can only be refused for being two.
    const QUrl one = FileUrl(files_->Write("a.txt", "ab\ncd"));
    const QUrl two = FileUrl(files_->Write("b.txt", "ab\ncd"));
    const QUrl folder = FileUrl(files_->Path(""));
    std::vector<std::unique_ptr<QMimeData>> drops;
    drops.emplace_back(Urls({one, two}));
    drops.emplace_back(Urls({folder}));
    drops.emplace_back(Urls({QUrl(QStringLiteral("https://example.org/mapa.txt"))}));
    drops.emplace_back(new QMimeData);
    // This text would be a good map in a file; it is refused because it names no file.
    drops.back()->setText(QStringLiteral("XS\n:C"));
    // Each is refused as it enters, so that the cursor never promises a drop.
    for (const auto& data : drops) QVERIFY(!Enter(*data));
    // Drop enters each one again and stops at the refusal; the checks below show that the refused
    // drags left no trace.
    for (const auto& data : drops) QVERIFY(!Drop(*data));
    QCOMPARE(window_->form.Edit1->text(), QString());
    QVERIFY(!window_->form.Button4->isEnabled());
    QVERIFY(window_->boxes.shown.empty());
  }

  void tooltipNamesTheCellOnTop() {
    QCOMPARE(TipAt(5, 5), QString());  // nothing drawn yet
    Load("XS\r\n:C");
    QCOMPARE(TipAt(5, 5), QString());  // loaded, but the picture is still blank
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    QCOMPARE(TipAt(0, 0), QStringLiteral("Řádek 1, sloupec 1: „X“"));
    QCOMPARE(TipAt(14, 431), QStringLiteral("Řádek 1, sloupec 2: „S“"));
    QCOMPARE(TipAt(402, 5), QStringLiteral("Řádek 2, sloupec 1: „:“"));
    QCOMPARE(TipAt(15, 5), QString());    // the white gap
    QCOMPARE(TipAt(14, 432), QString());  // below the map

    // A newer map that has not been drawn does not change what the picture shows.
    Load("\x01.\r\n..");
    QCOMPARE(TipAt(0, 0), QStringLiteral("Řádek 1, sloupec 1: „X“"));
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    // A control byte has no visible character, so the tooltip gives its value in hexadecimal.
    QCOMPARE(TipAt(0, 0), QStringLiteral("Řádek 1, sloupec 1: bajt 0x01"));
  }

  // Each map must be drawn before it is probed, because tooltips describe the picture and not the
  // loaded map.
  void tooltipFindsTheEdgesOfTheSquares() {
    for (const EdgeMap& edges : EdgeMaps()) {
      Load(QByteArray::fromStdString(edges.map));
      QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
      for (const EdgeProbe& probe : edges.probes) {
        // Names the map and the point in the failure, which a bare comparison inside the loop
        // would not tell.
        const QByteArray where = QByteArray(edges.what) + " at " + QByteArray::number(probe.x) +
                                 ", " + QByteArray::number(probe.y);
        QVERIFY2(TipAt(probe.x, probe.y) == QString::fromUtf8(probe.tip), where.constData());
      }
    }
  }

  void dialogOpensWhereTheLastFileCameFrom() {
    // Two Fixtures give two separate folders to tell apart.
    Fixtures first, second;
    window_->Open(std::nullopt);
    window_->Open(first.Write("dobra.txt", "ab\ncd"));
    window_->Open(std::nullopt);  // a cancelled dialog chooses nothing
    window_->Open(first.Path("neni.txt"));
    window_->Open(second.Write("spatna.txt", "ab\nc"));  // a rejected file counts as chosen
    window_->Open(std::nullopt);
    const std::unique_ptr<QMimeData> data(Urls({FileUrl(first.Write("pustena.txt", "ab\ncd"))}));
    QVERIFY(Drop(*data));
    window_->Open(std::nullopt);
    // One entry for each of the seven calls of Open, holding the folder offered before that call's
    // answer, so a choice shows in the entry after it. The first choice still got "", and
    // second.Folder() appears only once the rejected file had been picked. The drop adds no entry
    // but changes the last one.
    QCOMPARE(window_->dialog.folders,
             (std::vector<std::string>{"", "", first.Folder(), first.Folder(), first.Folder(),
                                       second.Folder(), first.Folder()}));
  }

  void f5LoadsTheLastFileAgainAndDrawsIt() {
    QTest::keyClick(&window_->form, Qt::Key_F5);  // nothing chosen yet: nothing happens
    QVERIFY(window_->boxes.shown.empty());
    QVERIFY(window_->dialog.folders.empty());
    QVERIFY(window_->form.Image1->Picture().isNull());

    const std::string path = files_->Write("trasa.txt", "XS\r\n:C");
    window_->Open(path);
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    // The same path with new contents: 3 x 3 cells instead of 2 x 2, so a reload cannot be
    // mistaken for the old map.
    files_->Write("trasa.txt", Square(3, 'c'));  // edited and saved
    QTest::keyClick(&window_->form, Qt::Key_F5);
    // The one entry comes from the Open above.
    QCOMPARE(window_->dialog.folders.size(), 1u);  // no dialog
    QVERIFY(window_->boxes.shown.empty());
    QCOMPARE(window_->form.Edit1->text(), QStringLiteral("trasa.txt"));
    QCOMPARE(window_->form.Map().MapLastRow, 2);
    QCOMPARE(window_->form.Image1->Picture(), DrawnPicture(window_->form.Map()));
    QCOMPARE(window_->form.Image1->Picture().pixel(0, 0), qRgb(255, 0, 255));
    // Button4 is disabled once the current map is drawn, so F5 has done both steps.
    QVERIFY(!window_->form.Button4->isEnabled());

    // A file that has become badly shaped, or gone, is reported; the map and picture stay.
    const QImage drawn = window_->form.Image1->Picture().copy();
    files_->Write("trasa.txt", "XS\r\n:");
    QTest::keyClick(&window_->form, Qt::Key_F5);
    // The second F5 comes after a failed load and must still try the same path, hence the two
    // boxes in this order.
    QFile::remove(QString::fromStdString(path));
    QTest::keyClick(&window_->form, Qt::Key_F5);
    QCOMPARE(
        window_->boxes.shown,
        (std::vector<ShownBox>{
            {ShownBox::Message, "Soubor nemá všechny řádky stejné!"},
            {ShownBox::Error, QStringLiteral("Cannot open file \"%1\". No such file or directory.")
                                  .arg(QString::fromStdString(path))}}));
    QCOMPARE(window_->form.Map().MapLastRow, 2);
    QCOMPARE(window_->form.Map().MapCells[2][2], 'c');
    // The picture is compared with a deep copy taken before the failed loads, which later drawing
    // could not have altered.
    QCOMPARE(window_->form.Image1->Picture(), drawn);
    QVERIFY(!window_->form.Button4->isEnabled());
  }

  void f5LoadsADroppedFileAndWorksFromTheLegend() {
    const std::unique_ptr<QMimeData> data(Urls({FileUrl(files_->Write("pustena.txt", "ab\ncd"))}));
    QVERIFY(Drop(*data));
    // Rewritten after the drop, so the colour of 'S' at the corner proves that F5 read the file
    // again.
    files_->Write("pustena.txt", "SS\nSS");
    window_->legend.show();
    window_->legend.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->legend));
    QTest::keyClick(&window_->legend, Qt::Key_F5);
    QCOMPARE(window_->form.Image1->Picture().pixel(0, 0), qRgb(0, 255, 255));
    QVERIFY(window_->dialog.folders.empty());
  }

  void shortcutsDoWhatTheButtonsDo() {
    // The scripted answer is a cancelled dialog. That it has been used up shows that Ctrl+O opened
    // the dialog.
    window_->dialog.answers.push_back(std::nullopt);
    QTest::keyClick(&window_->form, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(window_->dialog.answers.empty());
    QTest::keyClick(&window_->form, Qt::Key_F1);
    QVERIFY(window_->legend.isVisible());
    QTest::keyClick(&window_->form, Qt::Key_Q, Qt::ControlModifier);
    // Quitting is only counted here, so the form is still there for the next check.
    QCOMPARE(window_->form.terminated, 1);
    QCOMPARE(window_->form.Button1->text(), QStringLiteral("Načíst"));
  }

  // Qt's push buttons outside a dialog answer Space by default but not Return or Enter, so those
  // keys are tested too: Key_Return is the main key, Key_Enter the one on the keypad.
  void enterAndSpacePressTheFocusedButton() {
    Load("XS\r\n:C");
    window_->form.Button4->setFocus();
    QTest::keyClick(window_->form.Button4, Qt::Key_Return);
    QVERIFY(!window_->form.Button4->isEnabled());
    window_->form.Button3->setFocus();
    QTest::keyClick(window_->form.Button3, Qt::Key_Space);
    QVERIFY(window_->legend.isVisible());
    window_->legend.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window_->legend));
    QTest::keyClick(window_->legend.Button1, Qt::Key_Enter);
    QVERIFY(!window_->legend.isVisible());
  }

  void screenReaderFindsEveryControl() {
    struct Seen {
      QString name;
      QAccessible::Role role;
      bool enabled;
      // Compares all three fields, so name, role and enabled state must match on one and the same
      // node.
      bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // A std::function, because the lambda calls itself to go down the tree.
    const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
      for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        seen.push_back({child->text(QAccessible::Name), child->role(), !child->state().disabled});
        walk(child);
      }
    };
    walk(QAccessible::queryAccessibleInterface(&window_->form));
    // No map is loaded yet, so "Nakresli" must be reported as disabled. The list is searched for
    // in the tree without regard to order, and further nodes do no harm.
    const Seen expected[] = {
        {"Obrázek mapy", QAccessible::Graphic, true},
        {"Mapa", QAccessible::Grouping, true},
        {"Načíst", QAccessible::Button, true},
        {"Soubor s mapou", QAccessible::EditableText, false},
        {"Akce", QAccessible::Grouping, true},
        {"Nakresli", QAccessible::Button, false},
        {"Legenda", QAccessible::Button, true},
        {"Konec", QAccessible::Button, true},
    };
    for (const Seen& control : expected) {
      QVERIFY2(std::find(seen.begin(), seen.end(), control) != seen.end(),
               qPrintable(control.name));
    }
    auto* picture = QAccessible::queryAccessibleInterface(window_->form.Image1);
    // The description follows what is drawn, so it changes only after the click on Button4 below.
    QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("Zatím nic nenakresleno"));
    Load(Square(20, ':'));
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    QCOMPARE(picture->text(QAccessible::Description),
             QStringLiteral("Mapa o 20 řádcích a 20 sloupcích"));

    // The legend is a window of its own, outside the tree walked above, so its picture is queried
    // separately.
    auto* legend = QAccessible::queryAccessibleInterface(window_->legend.Image1);
    QCOMPARE(legend->role(), QAccessible::Graphic);
    QVERIFY(!legend->text(QAccessible::Name).isEmpty());
    QVERIFY(!legend->text(QAccessible::Description).isEmpty());
  }
};

// The Q_OBJECT class is defined in this source file, so the moc output has to be included after
// it, or its meta-object would be missing at link time.
QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
