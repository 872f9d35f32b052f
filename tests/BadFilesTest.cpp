// Wrongly chosen files, picked in a scripted dialog from real places on disk. Each ends in its
// message, leaves the loaded map alone, and the program then loads and draws a good map.
#include <sys/stat.h>
#include <unistd.h>

#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <functional>
#include <thread>

#include "app/TImage.h"
#include "tests/Memory.h"
#include "tests/Scripted.h"
#include "tests/Watchdog.h"

namespace {

// Hands over a path, then runs `after` as the dialog closes: the file can change in between.
class ChoosingDialog final : public FileDialog {
 public:
  std::string path;
  std::function<void()> after;
  std::optional<std::string> Execute(const std::string&) override {
    if (after) after();
    return path;
  }
};

constexpr const char* TooFew = "List index out of bounds (1)";

}  // namespace

class BadFilesTest : public QObject {
  Q_OBJECT

  Fixtures files_;
  ChoosingDialog dialog_;
  RecordingBoxes boxes_;
  std::unique_ptr<TestForm1> form_;

  void Choose(const std::string& path, std::function<void()> after = {}) {
    dialog_.path = path;
    dialog_.after = std::move(after);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);
  }

  // Loads `path` after a good 3 x 3 map and checks what the user is shown and what is kept.
  void Expect(const std::string& path, ShownBox::Kind kind, const QString& text,
              std::function<void()> after = {}) {
    boxes_.shown.clear();
    Choose(files_.Write("dobra.txt", Square(3, 'S')));
    const long peakBefore = StatusKiB("VmHWM");
    Choose(path, std::move(after));
    QCOMPARE(boxes_.shown.size(), 1u);
    QCOMPARE(boxes_.shown[0].kind, kind);
    if (!text.isEmpty())
      QCOMPARE(boxes_.shown[0].text, QString(text).replace("PATH", path.c_str()));
    QVERIFY2(StatusKiB("VmHWM") - peakBefore < 16 * 1024, "the load grew the peak memory");

    QVERIFY(form_->Button4->isEnabled());
    QCOMPARE(form_->Map().MapLastRow, 2);
    QCOMPARE(form_->Map().MapCells[2][2], 'S');
    // The program goes on working: a new map loads and draws.
    Choose(files_.Write("dalsi.txt", Square(4, 'C')));
    QTest::mouseClick(form_->Button4, Qt::LeftButton);
    QCOMPARE(form_->Map().MapLastRow, 3);
    QCOMPARE(form_->Image1->Picture().pixel(0, 0), qRgb(255, 0, 255));
  }

 private slots:
  void init() { form_ = std::make_unique<TestForm1>(dialog_, boxes_); }

  void missingFile() {
    Expect(files_.Path("neni.txt"), ShownBox::Error,
           "Cannot open file \"PATH\". No such file or directory.");
  }

  void fileTheUserMayNotRead() {
    // Root reads every ordinary file, but not a write-only kernel setting.
    std::string path = "/proc/sys/vm/drop_caches";
    if (::geteuid() != 0) {
      path = files_.Write("tajna.txt", "ab\ncd");
      QCOMPARE(::chmod(path.c_str(), 0200), 0);
    }
    Expect(path, ShownBox::Error, "Cannot open file \"PATH\". Permission denied.");
  }

  void directory() {
    Expect(QFile::encodeName(QDir::tempPath()).toStdString(), ShownBox::Error,
           "Cannot open file \"PATH\". Is a directory.");
  }

  void fifoWithNoWriter() {
    const std::string path = files_.Path("roura");
    QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
    const Watchdog watchdog("loading a FIFO with no writer");
    Expect(path, ShownBox::Error, TooFew);
  }

  void devices() {
    const Watchdog watchdog("loading /dev/null, /dev/zero and /dev/urandom");
    Expect("/dev/null", ShownBox::Error, TooFew);
    Expect("/dev/zero", ShownBox::Error, TooFew);
    // Random bytes end at a NUL, a 257th line or a long second line, whichever comes first.
    boxes_.shown.clear();
    Choose("/dev/urandom");
    QCOMPARE(boxes_.shown.size(), 1u);
  }

  void gibibyteWithNoLineEnd() {
    const std::string path = files_.Path("velky.txt");
    {
      QFile file(QString::fromStdString(path));
      QVERIFY(file.open(QIODevice::WriteOnly));
      const QByteArray block(1 << 20, 'X');
      for (int i = 0; i < 1024; ++i) QCOMPARE(file.write(block), block.size());
    }
    Expect(path, ShownBox::Error, TooFew);
    QFile::remove(QString::fromStdString(path));
  }

  void millionShortLines() {
    Expect(files_.Write("radky.txt", QByteArray("ab\n").repeated(1000000)), ShownBox::Message,
           "Soubor je moc velký");
  }

  void binaryFile() {
    QFile picture(QStringLiteral(":/legend.png"));
    QVERIFY(picture.open(QIODevice::ReadOnly));
    // "\x89PNG" CR LF "\x1a" LF NUL...: two lines of unequal length, then the text ends.
    Expect(files_.Write("obrazek.txt", picture.readAll()), ShownBox::Message,
           "Soubor nemá všechny řádky stejné!");
  }

  void fileDeletedAfterItWasChosen() {
    const std::string path = files_.Write("smazana.txt", Square(5, 'X'));
    Expect(path, ShownBox::Error, "Cannot open file \"PATH\". No such file or directory.",
           [path] { ::unlink(path.c_str()); });
  }

  void fileAppendedToWhileItIsRead() {
    const std::string path = files_.Write("roste.txt", "ab\r\nab\r\n");
    std::atomic<bool> stop = false;
    std::thread writer([&] {
      QFile file(QString::fromStdString(path));
      if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) return;
      for (int i = 0; i < 200000 && !stop; ++i) file.write("ab\r\n");
    });
    Choose(files_.Write("dobra.txt", Square(3, 'S')));
    QTest::mouseClick(form_->Button4, Qt::LeftButton);  // so that only a new map enables it
    boxes_.shown.clear();
    Choose(path);
    stop = true;
    writer.join();
    // However far the writer got, the load ends in one outcome and the state matches it:
    // a map of "ab" lines that can be drawn, or a message and the 3 x 3 map as it was.
    if (boxes_.shown.empty()) {
      QVERIFY(form_->Button4->isEnabled());
      QCOMPARE(form_->Map().MapLastCol, 1);
      for (int r = 0; r <= form_->Map().MapLastRow; ++r) {
        QCOMPARE(form_->Map().MapCells[r][0], 'a');
        QCOMPARE(form_->Map().MapCells[r][1], 'b');
      }
    } else {
      QCOMPARE(boxes_.shown.size(), 1u);
      QCOMPARE(boxes_.shown[0].kind, ShownBox::Message);
      QVERIFY(!form_->Button4->isEnabled());
      QCOMPARE(form_->Map().MapLastRow, 2);
      QCOMPARE(form_->Map().MapCells[2][2], 'S');
    }
  }
};

QTEST_MAIN(BadFilesTest)
#include "BadFilesTest.moc"
