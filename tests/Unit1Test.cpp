// The main window on Qt's offscreen platform, with scripted dialogs.
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/QtPlatform.h"
#include "app/TImage.h"
#include "app/Unit2.h"
#include "map/LoadMap.h"
#include "tests/HandPictures.h"
#include "tests/Scripted.h"

// Qt Test runs init before and cleanup after every test function, and around each data row of one
// that has a matching _data function. Tests drive the window by clicks through ScriptedWindow,
// then read back the controls, the map and the recorded boxes.
class Unit1Test : public QObject {
  Q_OBJECT

 private:
  // Made anew by init, so that no loaded map, recorded box or unused answer passes from one test
  // to the next.
  std::unique_ptr<ScriptedWindow> window_;
  std::unique_ptr<Fixtures> files_;

 private slots:

  void init() {
    window_ = std::make_unique<ScriptedWindow>();
    files_ = std::make_unique<Fixtures>();
  }

  void cleanup() {
    // Read before the reset, because the dialog is a member of the window. An answer left over
    // means that a dialog the test expected never asked for it.
    const bool allAnswersUsed = window_->dialog.answers.empty();
    // The window must go here, before init makes the next one. Otherwise the new constructor would
    // set Form2 first and the old destructor would then clear it. It also comes before QVERIFY,
    // which leaves the function when it fails.
    window_.reset();
    QVERIFY(allAnswersUsed);
  }

  // Positions are relative to the parent. Button1 at 56, 56 inside GroupBox1 at 424, 8 therefore
  // lies at 480, 64 in the form. Edit1 belongs to the form although it lies over GroupBox1, so its
  // position counts from the form's corner.
  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(424, 8, 185, 105) << "Mapa" << true;
    QTest::newRow("Button1") << "Button1" << QRect(56, 56, 75, 25) << "Načíst" << true;
    QTest::newRow("Edit1") << "Edit1" << QRect(456, 32, 121, 21) << "" << false;
    QTest::newRow("GroupBox2") << "GroupBox2" << QRect(424, 128, 185, 129) << "Akce" << true;
    QTest::newRow("Button4") << "Button4" << QRect(56, 24, 75, 25) << "Nakresli" << false;
    QTest::newRow("Button3") << "Button3" << QRect(54, 56, 75, 25) << "Legenda" << true;
    QTest::newRow("Button2") << "Button2" << QRect(56, 88, 75, 25) << "Konec" << true;
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 417, 441) << "" << true;
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    const std::map<QString, std::pair<QWidget*, QWidget*>> controls{
        {"GroupBox1", {window_->form.GroupBox1, &window_->form}},
        {"Button1", {window_->form.Button1, window_->form.GroupBox1}},
        {"Edit1", {window_->form.Edit1, &window_->form}},
        {"GroupBox2", {window_->form.GroupBox2, &window_->form}},
        {"Button4", {window_->form.Button4, window_->form.GroupBox2}},
        {"Button3", {window_->form.Button3, window_->form.GroupBox2}},
        {"Button2", {window_->form.Button2, window_->form.GroupBox2}},
        {"Image1", {window_->form.Image1, &window_->form}},
    };
    // A row name missing from the table makes at() throw instead of passing unnoticed.
    const auto [control, parent] = controls.at(name);
    QCOMPARE(control->parentWidget(), parent);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isEnabled(), enabled);
    // Stays empty for a control that is none of the three kinds below, which is why Image1 has an
    // empty caption in its row.
    QString text;
    if (auto* box = qobject_cast<QGroupBox*>(control)) text = box->title();
    if (auto* button = qobject_cast<QPushButton*>(control)) text = button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(control)) text = edit->text();
    QCOMPARE(text, caption);
    // The window's size changes move nothing.
    window_->form.resize(900, 700);
    QCOMPARE(control->geometry(), geometry);
  }

  void startsWithNothingLoaded() {
    QCOMPARE(window_->form.windowTitle(), QStringLiteral("Dromíček"));
    QVERIFY(window_->form.Image1->Picture().isNull());
    QCOMPARE(window_->form.Map().MapLastRow, 0);
    // Named directly: the face that stands in for "MS Sans Serif".
    QCOMPARE(window_->form.font().family(), QStringLiteral("Liberation Sans"));
    // Set in pixels, not points, so the text size does not follow the screen's dots per inch;
    // pixelSize() would give -1 for a font set in points.
    QCOMPARE(window_->form.font().pixelSize(), 11);
  }

  void opensAtItsPlaceWithItsOuterSize() {
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    // Retried, since the final place and the frame's size can arrive after the window is first
    // exposed.
    QTRY_COMPARE(window_->form.frameGeometry(), QRect(203, 152, 625, 477));
  }

  // The order within GroupBox2 runs from the lowest button to the highest: Button2, Button3, then
  // Button4 once it is enabled. Keyboard focus needs an active window, so being exposed is not
  // enough here.
  void tabMovesThroughTheButtonsInOrder() {
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowActive(&window_->form));
    QCOMPARE(QApplication::focusWidget(), window_->form.Button1);
    // The name field and a disabled "Nakresli" are passed over.
    const auto tabTo = [&](QWidget* next) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      return QApplication::focusWidget() == next;
    };
    QVERIFY(tabTo(window_->form.Button2));
    QVERIFY(tabTo(window_->form.Button3));
    QVERIFY(tabTo(window_->form.Button1));
    window_->Open(files_->Write("trasa.txt", "XS\r\n:C"));
    // Gives the second round the same starting point as the first, whatever the load did to the
    // focus.
    window_->form.Button1->setFocus();
    QVERIFY(tabTo(window_->form.Button2));
    QVERIFY(tabTo(window_->form.Button3));
    QVERIFY(tabTo(window_->form.Button4));
    QVERIFY(tabTo(window_->form.Button1));
  }

  void goodLoadEnablesDrawing() {
    window_->Open(files_->Write("trasa.txt", "XS\r\n:C"));
    QCOMPARE(window_->form.Edit1->text(), QStringLiteral("trasa.txt"));
    QVERIFY(window_->form.Button4->isEnabled());
    QCOMPARE(window_->form.Map().MapLastRow, 1);
    QCOMPARE(window_->form.Map().MapLastCol, 1);
    // Row first, then column, both from 0: the second character of the second line. That line has
    // no line end and still counts.
    QCOMPARE(window_->form.Map().MapCells[1][1], 'C');
    QVERIFY(window_->boxes.shown.empty());
  }

  // The two rejections come as plain messages, the two failures as errors. Square(257, 'X') is one
  // over the limit of 256 lines. The one-line text keeps its closing bracket without a full stop,
  // while the missing file's text ends with one.
  void badFilesAreReported_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: the file does not exist
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");  // PATH stands for the full path
    QTest::newRow("too big") << Square(257, 'X') << int(ShownBox::Message) << "Soubor je moc velký";
    QTest::newRow("not same") << QByteArray("XX\r\nX\r\n") << int(ShownBox::Message)
                              << "Soubor nemá všechny řádky stejné!";
    QTest::newRow("one line") << QByteArray("XX") << int(ShownBox::Error)
                              << "List index out of bounds (1)";
    QTest::newRow("missing") << QByteArray() << int(ShownBox::Error)
                             << "Cannot open file \"PATH\". No such file or directory.";
  }

  void badFilesAreReported() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, text);
    // A good map goes in first, so that the checks at the end can tell an untouched map from one
    // partly overwritten by the bad file.
    window_->Open(files_->Write("dobra.txt", Square(4, 'S')));
    const std::string path =
        bytes.isEmpty() ? files_->Path("spatna.txt") : files_->Write("spatna.txt", bytes);
    window_->Open(path);
    // The name field follows the chosen file even when loading it fails, so it can name a file
    // other than the one whose map is held.
    QCOMPARE(window_->form.Edit1->text(), QStringLiteral("spatna.txt"));
    QCOMPARE(window_->boxes.shown.size(), 1u);
    // The kind travels through the data table as an int and is turned back here. The replacement
    // changes nothing in rows whose text has no PATH.
    QCOMPARE(window_->boxes.shown[0],
             (ShownBox{ShownBox::Kind(kind), QString(text).replace("PATH", path.c_str())}));
    // The earlier map stays, ready to be drawn.
    QVERIFY(window_->form.Button4->isEnabled());
    QCOMPARE(window_->form.Map().MapLastRow, 3);
    QCOMPARE(window_->form.Map().MapCells[3][3], 'S');
  }

  // Each of the three bad files is tried in both situations, giving six rows; `when` keeps their
  // names distinct.
  void badFileLeavesDrawingDisabled_data() {
    QTest::addColumn<bool>("drawnFirst");  // false: the bad file is the first one chosen
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    for (const bool drawn : {false, true}) {
      const char* when = drawn ? "after a drawing" : "at start";
      QTest::addRow("too big, %s", when) << drawn << Square(257, 'X') << int(ShownBox::Message);
      QTest::addRow("not same, %s", when)
          << drawn << QByteArray("XX\r\nX") << int(ShownBox::Message);
      QTest::addRow("one line, %s", when) << drawn << QByteArray("XX") << int(ShownBox::Error);
    }
  }

  void badFileLeavesDrawingDisabled() {
    QFETCH(bool, drawnFirst);
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    // Drawing disables the button. A bad load must then leave it disabled, just as it leaves it
    // enabled in badFilesAreReported when the earlier map is still undrawn.
    if (drawnFirst) {
      window_->Open(files_->Write("dobra.txt", Square(4, 'S')));
      QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    }
    window_->Open(files_->Write("spatna.txt", bytes));
    QCOMPARE(window_->boxes.shown.size(), 1u);
    QCOMPARE(window_->boxes.shown[0].kind, ShownBox::Kind(kind));
    QVERIFY(!window_->form.Button4->isEnabled());
  }

  void cancelChangesNothing() {
    window_->Open(files_->Write("dobra.txt", Square(4, 'S')));
    // Queues an empty answer, which the dialog returns as a cancel. With no entry in the queue at
    // all, the scripted dialog would throw instead.
    window_->Open(std::nullopt);
    QCOMPARE(window_->form.Edit1->text(), QStringLiteral("dobra.txt"));
    QVERIFY(window_->form.Button4->isEnabled());
    QCOMPARE(window_->form.Map().MapLastRow, 3);
    QVERIFY(window_->boxes.shown.empty());
  }

  void failureInAHandlerReachesTheErrorBox() {
    window_->dialog.throwNext = true;
    // Clicked directly and not through Open, which would queue an answer first. The failing dialog
    // takes none, so it would be left over and cleanup would fail.
    QTest::mouseClick(window_->form.Button1, Qt::LeftButton);
    // The exception's text is "Dialog failed"; the full stop is added on the way to the box.
    QCOMPARE(window_->boxes.shown, (std::vector<ShownBox>{{ShownBox::Error, "Dialog failed."}}));
  }

  void namesAreShownAsPlainText() {
    const std::string path = files_->Path("<b>a<i>.txt");
    // The file is never written, so the load fails and its error text carries the name with the
    // tags in it.
    window_->Open(path);
    QCOMPARE(window_->form.Edit1->text(), QStringLiteral("<b>a<i>.txt"));
    QCOMPARE(window_->boxes.shown.size(), 1u);
    QVERIFY(window_->boxes.shown[0].text.contains("<b>a<i>.txt"));
    const auto box = MakeBox(QMessageBox::Critical, "dromicek", window_->boxes.shown[0].text);
    // By default a message box guesses the format from the text and could take these tags for
    // markup, so plain text has to be set explicitly.
    QCOMPARE(box->textFormat(), Qt::PlainText);
  }

  void boxesAreCaptionedAndPlain_data() {
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << int(QMessageBox::NoIcon);
    QTest::newRow("error") << int(QMessageBox::Critical);
  }

  void boxesAreCaptionedAndPlain() {
    QFETCH(int, icon);
    const auto box = MakeBox(QMessageBox::Icon(icon), "dromicek", "Soubor je moc velký");
    QCOMPARE(box->windowTitle(), QStringLiteral("dromicek"));
    QCOMPARE(box->icon(), QMessageBox::Icon(icon));
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // Only the box without an icon is held to the middle of the screen. Nothing in this test shows
    // it, so its place must already be set. One pixel of difference is allowed, because the centre
    // of a rectangle with an even side is rounded.
    if (icon == QMessageBox::NoIcon) {
      const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
      QVERIFY(qAbs(box->geometry().center().x() - screen.center().x()) <= 1);
      QVERIFY(qAbs(box->geometry().center().y() - screen.center().y()) <= 1);
    }
  }

  void nameThatIsNotUtf8StillOpens() {
    // The two bytes are added to the finished path because a QString could not carry them: neither
    // can occur in UTF-8.
    const std::string path = files_->Path("x") + "\xff\xfe.txt";
    // Opened through the C library, which takes the path's bytes as they are.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    QVERIFY(file != nullptr);
    std::fputs("ab\ncd", file);
    std::fclose(file);
    // The dialog hands over a name whose undecodable bytes became replacement characters.
    const QString shown = QFile::decodeName(QByteArray::fromStdString(path));
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
    // The replacement characters no longer tell which bytes they stood for, yet the exact original
    // path has to come back, or the loader would look for a file that does not exist.
    QCOMPARE(NativePath(shown).toStdString(), path);
    window_->Open(path);
    QVERIFY(window_->boxes.shown.empty());
    QVERIFY(window_->form.Button4->isEnabled());
  }

  void longNameIsShownFromItsStart() {
    const QString name = QStringLiteral("Mapa pojmenovaná dlouze českými písmeny říční.txt");
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    window_->Open(files_->Write(name, "XS\r\n:C"));
    QLineEdit* edit = window_->form.Edit1;
    QCOMPARE(edit->text(), name);
    // Makes sure the name really is too long for the field. If it fitted, the comparison below
    // would hold wherever the field had scrolled to.
    QVERIFY(edit->fontMetrics().horizontalAdvance(name) > edit->width());
    // The field shows what a field of the same kind shows for the name's first word alone.
    QLineEdit start(QStringLiteral("Mapa"), &window_->form);
    start.setGeometry(edit->geometry().translated(0, 30));
    // Edit1 is disabled too, and a disabled field is drawn in other colours.
    start.setEnabled(false);
    start.show();
    // Limits the comparison to the first word. After it the long name goes on, while the reference
    // field is empty. A field scrolled to the end would show the name's last letters here.
    const int firstWord = edit->fontMetrics().horizontalAdvance(QStringLiteral("Mapa")) + 4;
    const QRect shown(0, 0, firstWord, edit->height());
    QCOMPARE(edit->grab(shown).toImage(), start.grab(shown).toImage());
  }

  void dialogOffersTextFilesFirstThenEveryFile() {
    window_->Open(files_->Write("bez-tecky", "ab\ncd"));  // a name with no dot
    files_->Write("mapa.txt", "ab\ncd");
    QFileDialog dialog;
    ConfigureOpenDialog(dialog, files_->Folder());
    // Found by the object names that Qt's own dialog gives its widgets; a native dialog has none
    // of them.
    auto* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    QVERIFY(types != nullptr);
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(0), QStringLiteral("Textové soubory(*.txt)"));
    QCOMPARE(types->itemText(1), QStringLiteral("Všechny soubory"));
    QCOMPARE(types->currentIndex(), 0);

    auto* list = dialog.findChild<QListView*>("listView");
    QVERIFY(list != nullptr);
    // Counts the entries the current filter lets through: only mapa.txt at first, then bez-tecky
    // as well. The model reads the folder in a thread of its own, so both counts are retried.
    const auto visible = [&] { return list->model()->rowCount(list->rootIndex()); };
    QTRY_COMPARE(visible(), 1);
    dialog.selectNameFilter(dialog.nameFilters().last());
    QCOMPARE(types->currentIndex(), 1);
    QTRY_COMPARE(visible(), 2);
  }

  void dialogOpensInTheFolderItIsGiven() {
    QFileDialog first;
    // An empty folder stands for the current directory.
    ConfigureOpenDialog(first, "");
    QCOMPARE(first.directory().absolutePath(), QDir::currentPath());
    QFileDialog later;
    ConfigureOpenDialog(later, files_->Folder());
    QCOMPARE(later.directory().absolutePath(), QString::fromStdString(files_->Folder()));
  }

  void endsByKonecAndByClosing() {
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    QTest::mouseClick(window_->form.Button2, Qt::LeftButton);
    // TestForm1 only counts the calls, so the window is still there to be closed afterwards, which
    // must count once more.
    QCOMPARE(window_->form.terminated, 1);
    window_->form.close();
    QCOMPARE(window_->form.terminated, 2);
  }

  void drawingPaintsTheMapAndDisablesItself() {
    window_->Open(files_->Write("trasa.txt", Square(20, ':')));
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    QVERIFY(!window_->form.Button4->isEnabled());
    const QImage& picture = window_->form.Image1->Picture();
    QCOMPARE(picture.size(), QSize(417, 441));
    // Both pictures come from the same drawing code, so this shows that the window passes on its
    // map and canvas properly, not that the squares are right.
    QCOMPARE(picture, DrawnPicture(window_->form.Map()));
    QCOMPARE(picture.pixel(380, 380), qRgb(0, 128, 0));
  }

  void drawingAgainAfterTheSameLoadGivesTheSamePicture() {
    const std::string path = files_->Write("trasa.txt", "XS.\r\nC: \r\n");
    window_->Open(path);
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    // A deep copy, so that the second drawing cannot write into the image it will be compared
    // with.
    const QImage first = window_->form.Image1->Picture().copy();
    window_->Open(path);
    QVERIFY(window_->form.Button4->isEnabled());
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    QCOMPARE(window_->form.Image1->Picture(), first);
  }

  void drawingAfterARejectedLoadShowsTheEarlierMap() {
    window_->Open(files_->Write("dobra.txt", Square(3, 'C')));
    window_->Open(files_->Write("spatna.txt", Square(300, 'X')));
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    // The top left pixel belongs to the first cell, here in the colour of the earlier map's 'C'.
    // The rejected load has neither replaced that map nor disabled the button.
    QCOMPARE(window_->form.Image1->Picture().pixel(0, 0), qRgb(255, 0, 255));
  }

  void smallMapAfterALargeOneShowsOnlyTheSmall() {
    window_->Open(files_->Write("velka.txt", Square(10, 'X')));
    window_->Open(files_->Write("mala.txt", Square(3, 'S')));
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    const QImage& picture = window_->form.Image1->Picture();
    QCOMPARE(picture, DrawnPicture(window_->form.Map()));
    // The comparison above cannot reveal cells left from the large map, since both pictures are
    // drawn from the same map. Counting black pixels does not depend on it.
    int black = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) black += picture.pixel(x, y) == qRgb(0, 0, 0);
    }
    QCOMPARE(black, 0);
  }

  void pictureShowsOnScreenExactly() {
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    window_->Open(files_->Write("trasa.txt", "XS\r\n:C"));
    QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
    // Images of different formats are unequal even if they look alike, so the grab is brought to
    // the format of the expected picture.
    const QImage shown =
        window_->form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, DrawnPicture(window_->form.Map()));
  }

  // The pictures worked out by hand, in the picture and on the screen.
  void handWorkedPicturesShowPixelForPixel() {
    window_->form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_->form));
    // One window serves all pictures: each load enables the button that the previous drawing
    // disabled, and each drawing must cover what was there before.
    for (const HandPicture& hand : HandPictures()) {
      window_->Open(files_->Write("trasa.txt", QByteArray::fromStdString(hand.map)));
      QTest::mouseClick(window_->form.Button4, Qt::LeftButton);
      QImage expected(HandWidth, HandHeight, QImage::Format_RGB32);
      const std::vector<std::uint32_t> pixels = PixelsOf(hand);
      for (int y = 0; y < HandHeight; ++y) {
        // The pixels are stored row by row, so pixel x, y is at y * HandWidth + x.
        for (int x = 0; x < HandWidth; ++x) expected.setPixel(x, y, pixels[y * HandWidth + x]);
      }
      // The expected image owes nothing to DrawMap, so a mistake in the drawing code itself shows
      // up here, unlike in the tests that use DrawnPicture.
      QCOMPARE(window_->form.Image1->Picture(), expected);
      const QImage shown =
          window_->form.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
      QCOMPARE(shown, expected);
    }
  }
};

// Supplies main with the application object that widgets need. The moc output is included after it
// because the class is declared in this source file, not in a header.
QTEST_MAIN(Unit1Test)
#include "Unit1Test.moc"
