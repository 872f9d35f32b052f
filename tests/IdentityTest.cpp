// The real program under a real window manager, as a taskbar and a dock see it: the program's
// icon on both windows, the names that tie the windows to the desktop entry, one taskbar entry,
// and a legend that goes away with the minimised main window and comes back with it.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

#include "tests/Await.h"
#include "tests/X11.h"

namespace {

const QRect MainOuter(203, 152, 625, 477);
const QPoint LegendPlace(248, 148);

}  // namespace

class IdentityTest : public QObject {
  Q_OBJECT

  X11 x_;
  QProcess program_;
  xcb_window_t main_ = XCB_WINDOW_NONE;
  xcb_window_t legend_ = XCB_WINDOW_NONE;

  // The program's managed window titled `title`, or none while there is none.
  xcb_window_t ClientTitled(const QByteArray& title) const {
    for (const std::uint32_t window : x_.Values(x_.Root(), "_NET_CLIENT_LIST", 1024)) {
      const std::vector<std::uint32_t> pid = x_.Values(window, "_NET_WM_PID");
      if (!pid.empty() && pid.front() == program_.processId() &&
          x_.Text(window, "_NET_WM_NAME") == title.toStdString()) {
        return window;
      }
    }
    return XCB_WINDOW_NONE;
  }

  // The program's windows that a taskbar shows: those managed that do not ask to be skipped.
  std::vector<xcb_window_t> OnTaskbar() const {
    std::vector<xcb_window_t> shown;
    for (const std::uint32_t window : x_.Values(x_.Root(), "_NET_CLIENT_LIST", 1024)) {
      const std::vector<std::uint32_t> pid = x_.Values(window, "_NET_WM_PID");
      if (!pid.empty() && pid.front() == program_.processId() &&
          !x_.HasState(window, "_NET_WM_STATE_SKIP_TASKBAR")) {
        shown.push_back(window);
      }
    }
    return shown;
  }

  std::uint32_t WmState(xcb_window_t window) const {
    const std::vector<std::uint32_t> state = x_.Values(window, "WM_STATE");
    return state.empty() ? 0 : state.front();
  }

  // The picture of `size` in a window's _NET_WM_ICON, as non-premultiplied ARGB; a null image
  // when the icon has none of that size.
  QImage IconOf(xcb_window_t window, QSize size) const {
    const std::vector<std::uint32_t> icon = x_.Values(window, "_NET_WM_ICON", 1 << 20);
    for (std::size_t at = 0; at + 2 <= icon.size();) {
      const std::size_t width = icon[at], height = icon[at + 1], first = at + 2;
      if (first + width * height > icon.size()) break;
      if (QSize(int(width), int(height)) == size) {
        QImage picture(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
          for (int x = 0; x < size.width(); ++x) {
            picture.setPixel(x, y, icon[first + std::size_t(y) * width + std::size_t(x)]);
          }
        }
        return picture;
      }
      at = first + width * height;
    }
    return {};
  }

  // The value of `key` in the desktop entry.
  static QString DesktopEntry(const QString& key) {
    QFile file(QStringLiteral(DROMICEK_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("(no desktop entry)");
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file.readAll())).captured(1);
  }

  void Click(xcb_window_t window, QPoint at) {
    const QPoint screen = x_.Client(window).topLeft() + at;
    QVERIFY(QProcess::execute(QStringLiteral("xdotool"),
                              {"mousemove", QString::number(screen.x()),
                               QString::number(screen.y()), "click", "1"}) == 0);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(x_.Connected(), "this test runs on Qt's X11 platform");
    QVERIFY2(!x_.WindowManager().empty(), "this test needs a running window manager");
    program_.setProgram(QStringLiteral(DROMICEK_PROGRAM));
    program_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_.start();
    QVERIFY2(program_.waitForStarted(), "the program did not start");
    AWAIT((main_ = ClientTitled("Dromíček")) != XCB_WINDOW_NONE,
          "the window manager never managed a window titled Dromíček");
    AWAIT_EQUAL(x_.Outer(main_), MainOuter, "the main window never lay framed at its place");
    // "Legenda", in the group box "Akce" at (424, 128).
    Click(main_, {424 + 54 + 37, 128 + 56 + 12});
    AWAIT((legend_ = ClientTitled("Legenda")) != XCB_WINDOW_NONE,
          "the window manager never managed a window titled Legenda");
    AWAIT_EQUAL(x_.Outer(legend_).topLeft(), LegendPlace, "the legend never lay at its place");
  }

  void cleanupTestCase() {
    program_.terminate();
    if (!program_.waitForFinished(5000)) program_.kill();
  }

  void bothWindowsCarryTheProgramsIcon() {
    QImage expected(QStringLiteral(DROMICEK_ICON));
    QVERIFY(!expected.isNull());
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    // The program gives it once its first window is painted.
    for (const xcb_window_t window : {main_, legend_}) {
      AWAIT(!IconOf(window, expected.size()).isNull(),
            "the window never had an icon of the picture's size");
      QCOMPARE(IconOf(window, expected.size()), expected);
    }
  }

  void theWindowsNameTheProgramAndItsDesktopEntry() {
    // WM_CLASS is the instance and the class, each ended by a NUL.
    const std::string wmClass = x_.Text(main_, "WM_CLASS");
    const QStringList names = QString::fromStdString(wmClass).split(QChar(0), Qt::SkipEmptyParts);
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1), DesktopEntry(QStringLiteral("StartupWMClass")));
    QCOMPARE(x_.Text(legend_, "WM_CLASS"), wmClass);
    for (const xcb_window_t window : {main_, legend_}) {
      QCOMPARE(QString::fromStdString(x_.Text(window, "_KDE_NET_WM_DESKTOP_FILE")) + ".desktop",
               QFileInfo(QStringLiteral(DROMICEK_DESKTOP_ENTRY)).fileName());
    }
    QCOMPARE(QString::fromStdString(x_.Text(main_, "_NET_WM_ICON_NAME")),
             QStringLiteral("dromicek"));
    QCOMPARE(QString::fromStdString(x_.Text(main_, "_NET_WM_NAME")), QStringLiteral("Dromíček"));
  }

  void oneTaskbarEntry() {
    QCOMPARE(OnTaskbar(), std::vector<xcb_window_t>{main_});
    QVERIFY(x_.HasState(legend_, "_NET_WM_STATE_SKIP_TASKBAR"));
    QVERIFY(x_.HasState(legend_, "_NET_WM_STATE_SKIP_PAGER"));
    QVERIFY(!x_.HasState(main_, "_NET_WM_STATE_SKIP_PAGER"));
    // The legend stays a window of its own, beside the main window, not a dialog of it; KWin
    // alone sees it as a utility window, which offers no minimising there.
    QVERIFY(x_.Values(legend_, "WM_TRANSIENT_FOR").empty());
    const char* type =
        x_.WindowManager() == "KWin" ? "_NET_WM_WINDOW_TYPE_UTILITY" : "_NET_WM_WINDOW_TYPE_NORMAL";
    const std::vector<std::uint32_t> types = x_.Values(legend_, "_NET_WM_WINDOW_TYPE");
    QVERIFY(!types.empty());
    QCOMPARE(types.front(), x_.Atom(type));
    QCOMPARE(x_.Outer(legend_).topLeft(), LegendPlace);
  }

  void legendGoesAwayWithTheMinimisedMainWindowAndComesBack() {
    // Where the user has moved it.
    constexpr std::uint32_t x = 1 << 8, y = 1 << 9;
    x_.Ask(legend_, "_NET_MOVERESIZE_WINDOW", {FromPager << 12 | x | y, 300, 260, 0, 0});
    AWAIT_EQUAL(x_.Outer(legend_).topLeft(), QPoint(300, 260), "the legend was never moved");

    x_.Ask(main_, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    AWAIT_EQUAL(WmState(main_), IconicState, "the main window was never minimised");
    AWAIT(!x_.FrameShown(legend_), "the legend stayed on the screen");
    // The window manager lets go of the hidden legend a moment after it takes its frame off the
    // screen: KWin and IceWM clear its states before they drop it from their list of clients.
    AWAIT_EQUAL(OnTaskbar(), std::vector<xcb_window_t>{main_},
                "the minimised main window never stood alone on the taskbar");

    x_.Ask(main_, "_NET_ACTIVE_WINDOW", {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
    AWAIT_EQUAL(WmState(main_), NormalState, "the main window was never restored");
    AWAIT(x_.FrameShown(legend_), "the legend never came back with the main window");
    AWAIT_EQUAL(x_.Outer(legend_).topLeft(), QPoint(300, 260),
                "the legend never came back where it was");
    QVERIFY(x_.HasState(legend_, "_NET_WM_STATE_SKIP_TASKBAR"));
    QCOMPARE(OnTaskbar(), std::vector<xcb_window_t>{main_});
    QCOMPARE(x_.Outer(main_), MainOuter);
    // The user restored the main window: the legend that comes back does not take its focus.
    const auto active = [this] {
      const std::vector<std::uint32_t> window = x_.Values(x_.Root(), "_NET_ACTIVE_WINDOW");
      return window.empty() ? xcb_window_t{XCB_WINDOW_NONE} : window.front();
    };
    AWAIT_EQUAL(active(), main_, "the restored main window never became active");
  }
};

QTEST_MAIN(IdentityTest)
#include "IdentityTest.moc"
