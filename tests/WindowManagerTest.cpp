// Both windows on Qt's X11 platform under a real window manager: their frames, the legend's
// frame hints, maximising, minimising and resizing, and how the two windows stack.
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>

#include "app/OwnedWindow.h"
#include "app/QtPlatform.h"
#include "tests/Await.h"
#include "tests/Scripted.h"
#include "tests/X11.h"

namespace {

// Where the main window's frame lies on the screen.
const QRect MainOuter(203, 152, 625, 477);
const QPoint LegendPlace(248, 148);
constexpr std::uint32_t Remove = 0;
constexpr std::uint32_t Add = 1;

}  // namespace

class WindowManagerTest : public QObject {
  Q_OBJECT

  X11 x_;
  std::unique_ptr<ScriptedWindow> window_;

  xcb_window_t Main() const { return static_cast<xcb_window_t>(window_->form.winId()); }
  xcb_window_t Legend() const { return static_cast<xcb_window_t>(window_->legend.winId()); }

  // Where every control of the main window lies within it.
  std::vector<QRect> Controls() const {
    std::vector<QRect> places;
    for (const QWidget* control : window_->form.findChildren<QWidget*>()) {
      places.emplace_back(control->mapTo(&window_->form, QPoint(0, 0)), control->size());
    }
    return places;
  }

  // Both windows, the legend owned by the main window as start-up makes them.
  void MakeWindows() {
    window_ = std::make_unique<ScriptedWindow>();
    OwnWindow(window_->form, window_->legend);
  }

  void ShowLegend() {
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    QVERIFY2(QTest::qWaitForWindowExposed(&window_->legend, Patience),
             "the legend was never shown on the screen");
  }

  bool Maximised(xcb_window_t window) const {
    return x_.HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT") &&
           x_.HasState(window, "_NET_WM_STATE_MAXIMIZED_HORZ");
  }

  void AskMaximised(xcb_window_t window, std::uint32_t action) const {
    x_.Ask(window, "_NET_WM_STATE",
           {action, x_.Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
            x_.Atom("_NET_WM_STATE_MAXIMIZED_HORZ"), FromPager, 0});
  }

  void AskActive(xcb_window_t window) const {
    x_.Ask(window, "_NET_ACTIVE_WINDOW", {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
  }

  std::uint32_t WmState(xcb_window_t window) const {
    const std::vector<std::uint32_t> state = x_.Values(window, "WM_STATE");
    return state.empty() ? 0 : state.front();
  }

  xcb_window_t ActiveWindow() const {
    const std::vector<std::uint32_t> active = x_.Values(x_.Root(), "_NET_ACTIVE_WINDOW");
    return active.empty() ? xcb_window_t{XCB_WINDOW_NONE} : active.front();
  }

  // True when the window manager stacks `upper` above `lower`.
  bool Above(xcb_window_t upper, xcb_window_t lower) const {
    const std::vector<std::uint32_t> stack = x_.Values(x_.Root(), "_NET_CLIENT_LIST_STACKING");
    const auto at = [&](xcb_window_t window) {
      return std::find(stack.begin(), stack.end(), window);
    };
    return at(upper) != stack.end() && at(lower) != stack.end() && at(upper) > at(lower);
  }

  // Returns once the window manager has handled every request made so far on Qt's connection:
  // it handles them in order, so the answer to a last request of our own marks the end.
  void Settle() {
    QCoreApplication::processEvents();
    for (const std::uint32_t action : {Add, Remove}) {
      x_.Ask(Main(), "_NET_WM_STATE",
             {action, x_.Atom("_NET_WM_STATE_SKIP_PAGER"), 0, FromPager, 0});
      AWAIT(x_.HasState(Main(), "_NET_WM_STATE_SKIP_PAGER") == (action == Add),
            "the window manager never answered a request to change the main window's state");
    }
  }

  // True when the window manager says it lets the user do `action` to `window`.
  bool Allows(xcb_window_t window, const char* action) const {
    const std::vector<std::uint32_t> allowed = x_.Values(window, "_NET_WM_ALLOWED_ACTIONS");
    return std::find(allowed.begin(), allowed.end(), x_.Atom(action)) != allowed.end();
  }

  std::vector<std::uint32_t> LegendHints() const { return x_.Values(Legend(), "_MOTIF_WM_HINTS"); }
  // Functions: move only. Decorations: a border and a title.
  const std::vector<std::uint32_t> MoveOnly{0x3, 0x4, 0xA, 0, 0};

  // The width of the title as the window manager has drawn it on `window`'s title bar: the
  // widest run of columns that differ from the bar's own colours. Runs closer than a letter's
  // gap make one, so a title that touches the buttons beside it comes out wider than it is,
  // and a title cut short comes out narrower.
  int TitleWidth(xcb_window_t window) const {
    const QRect outer = x_.Outer(window);
    const QRect client = x_.Client(window);
    const QImage bar =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, outer.x(), outer.y() + 2, outer.width(), client.y() - outer.y() - 4)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    std::vector<bool> drawn(bar.width(), false);
    for (int y = 0; y < bar.height(); ++y) {
      std::map<QRgb, int> count;
      for (int x = 0; x < bar.width(); ++x) ++count[bar.pixel(x, y)];
      const QRgb background =
          std::max_element(count.begin(), count.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
          })->first;
      for (int x = 0; x < bar.width(); ++x) drawn[x] = drawn[x] || bar.pixel(x, y) != background;
    }
    constexpr int Gap = 4;
    int widest = 0;
    for (int x = 0; x < bar.width();) {
      if (!drawn[x]) {
        ++x;
        continue;
      }
      int end = x + 1;
      for (int next = end; next < bar.width() && next - end <= Gap; ++next) {
        if (drawn[next]) end = next + 1;
      }
      widest = std::max(widest, end - x);
      x = end;
    }
    return widest;
  }

  // Shows `window` framed and active, and gives the width of its title as then drawn; then hides
  // it until the window manager withdraws it, as KWin tells windows of the same title apart by
  // a number it adds to the later one. 0 when the window manager never did one of those.
  int ActiveTitleWidth(QWidget& window) {
    window.show();
    const auto id = static_cast<xcb_window_t>(window.winId());
    int width = 0;
    if (QTest::qWaitForWindowExposed(&window, Patience) &&
        QTest::qWaitFor([&] { return x_.FrameShown(id); }, Patience)) {
      AskActive(id);
      if (QTest::qWaitFor([&] { return ActiveWindow() == id; }, Patience)) width = TitleWidth(id);
    }
    window.hide();
    return QTest::qWaitFor([&] { return WmState(id) == 0; }, Patience) ? width : 0;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(x_.Connected(), "this test runs on Qt's X11 platform");
    QVERIFY2(!x_.Values(x_.Root(), "_NET_SUPPORTING_WM_CHECK").empty(),
             "this test needs a running window manager");
    // A first window that never gets its frame fails every test the same way: end at once.
    init();
    if (QTest::currentTestFailed()) return;
    cleanup();
  }

  void init() {
    MakeWindows();
    window_->form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&window_->form, Patience),
             "the main window was never shown on the screen");
    AWAIT_EQUAL(x_.Outer(Main()), MainOuter,
                "the main window's frame never lay at its place with its outer size");
  }

  void cleanup() { window_.reset(); }

  void mainWindowIsFramedAtItsPlaceAndOuterSize() {
    QVERIFY2(x_.Client(Main()) != MainOuter, "the window manager gave the window no frame");
    QCOMPARE(x_.Client(Main()).size(), window_->form.size());
  }

  void maximisingAndRestoringMoveNoControl() {
    const std::vector<QRect> controls = Controls();
    AskMaximised(Main(), Add);
    AWAIT(Maximised(Main()) && x_.Client(Main()).width() > MainOuter.width(),
          "the main window was never maximised");
    // An answer to the new frame would make the window manager drop the maximised state.
    Settle();
    QVERIFY(Maximised(Main()));
    QVERIFY(x_.Client(Main()).width() > MainOuter.width());
    QCOMPARE(Controls(), controls);

    AskMaximised(Main(), Remove);
    AWAIT(!Maximised(Main()), "the maximised main window was never restored");
    AWAIT_EQUAL(x_.Outer(Main()), MainOuter,
                "the restored main window never came back to its place and outer size");
    Settle();
    QCOMPARE(x_.Outer(Main()), MainOuter);
    QCOMPARE(Controls(), controls);
  }

  void firstShownMaximisedItHasItsOuterSizeOnceRestored() {
    if (x_.WindowManager().starts_with("IceWM")) {
      QSKIP(
          "IceWM restores a window first shown maximised to its maximised size, as it does "
          "a plain Qt window");
    }
    // As session restore or a window manager's rule may show it.
    MakeWindows();
    window_->form.showMaximized();
    QVERIFY2(QTest::qWaitForWindowExposed(&window_->form, Patience),
             "the main window was never shown on the screen");
    AWAIT(Maximised(Main()), "the main window shown maximised was never maximised");
    Settle();
    QVERIFY2(Maximised(Main()), "fitting the frame undid the maximised state");
    QVERIFY(x_.Client(Main()).width() > MainOuter.width());

    AskMaximised(Main(), Remove);
    AWAIT(!Maximised(Main()), "the maximised main window was never restored");
    AWAIT_EQUAL(x_.Outer(Main()).size(), MainOuter.size(),
                "the restored main window never had its outer size");
    Settle();
    QCOMPARE(x_.Outer(Main()).size(), MainOuter.size());
  }

  void minimisingAndRestoring() {
    Settle();
    x_.Ask(Main(), "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    AWAIT_EQUAL(WmState(Main()), IconicState, "the main window was never minimised");
    // The user restores a window that the program has seen minimised and that is off the screen.
    AWAIT(window_->form.isMinimized(), "the program never heard that its window was minimised");
    AWAIT(!x_.FrameShown(Main()), "the minimised main window never left the screen");
    AskActive(Main());
    AWAIT_EQUAL(WmState(Main()), NormalState, "the minimised main window was never restored");
    AWAIT(!window_->form.isMinimized(), "the program never heard that its window was restored");
    Settle();
    QCOMPARE(x_.Outer(Main()), MainOuter);
  }

  void resizingMovesNoControl() {
    const std::vector<QRect> controls = Controls();
    constexpr std::uint32_t width = 1 << 10, height = 1 << 11;
    x_.Ask(Main(), "_NET_MOVERESIZE_WINDOW", {FromPager << 12 | width | height, 0, 0, 800, 600});
    AWAIT_EQUAL(x_.Client(Main()).size(), QSize(800, 600), "the main window was never resized");
    Settle();
    QCOMPARE(x_.Client(Main()).size(), QSize(800, 600));
    QCOMPARE(x_.Outer(Main()).topLeft(), MainOuter.topLeft());
    QCOMPARE(Controls(), controls);
  }

  void legendHasAMovableFixedFrameAtItsPlace() {
    ShowLegend();
    AWAIT_EQUAL(x_.Outer(Legend()).topLeft(), LegendPlace,
                "the legend's frame never lay at its place");
    QCOMPARE(x_.Client(Legend()).size(), QSize(242, 214));
    const std::vector<std::uint32_t> frame = x_.Values(Legend(), "_NET_FRAME_EXTENTS");
    QVERIFY2(frame[2] > frame[3], "no title bar above the legend");
    QCOMPARE(LegendHints(), MoveOnly);
  }

  void legendOffersNoActionItsFrameForbids_data() {
    QTest::addColumn<QByteArray>("action");
    // The window managers that leave the action out when a program asks. openbox offers
    // minimising and closing to every window with a title bar, and xfwm4 closing, whatever
    // the window's hints and type say.
    QTest::addColumn<QStringList>("refusedBy");
    const QStringList all{"Openbox", "Xfwm4", "KWin", "IceWM"};
    QTest::newRow("resizing") << QByteArray("_NET_WM_ACTION_RESIZE") << all;
    QTest::newRow("maximising across") << QByteArray("_NET_WM_ACTION_MAXIMIZE_HORZ") << all;
    QTest::newRow("maximising down") << QByteArray("_NET_WM_ACTION_MAXIMIZE_VERT") << all;
    QTest::newRow("minimising") << QByteArray("_NET_WM_ACTION_MINIMIZE")
                                << QStringList{"Xfwm4", "KWin", "IceWM"};
    QTest::newRow("closing") << QByteArray("_NET_WM_ACTION_CLOSE") << QStringList{"KWin", "IceWM"};
  }

  void legendOffersNoActionItsFrameForbids() {
    QFETCH(QByteArray, action);
    QFETCH(QStringList, refusedBy);
    const QString manager = QString::fromStdString(x_.WindowManager());
    const bool refuses = std::any_of(refusedBy.begin(), refusedBy.end(),
                                     [&](const QString& name) { return manager.startsWith(name); });
    if (!refuses) QSKIP("this window manager offers it to the legend whatever the legend asks");
    ShowLegend();
    AWAIT(Allows(Legend(), "_NET_WM_ACTION_MOVE"),
          "the window manager never told what the legend allows");
    QVERIFY2(!Allows(Legend(), action.constData()), action.constData());
  }

  void freshlyShownLegendTakesTheKeyboard_data() {
    QTest::addColumn<QString>("key");  // as xdotool names it
    QTest::newRow("Enter on its OK") << "Return";
    QTest::newRow("Esc") << "Escape";
  }

  void freshlyShownLegendTakesTheKeyboard() {
    QFETCH(QString, key);
    AskActive(Main());
    AWAIT_EQUAL(ActiveWindow(), Main(), "the main window was never made active");
    ShowLegend();
    AWAIT_EQUAL(ActiveWindow(), Legend(), "the freshly shown legend was never made active");
    AWAIT(window_->legend.isActiveWindow(), "the program never heard that the legend is active");
    // The key goes to the window that has the X server's focus, as the user's keyboard does.
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}), 0);
    AWAIT(!window_->legend.isVisible(), "the key never put the legend away");
    QVERIFY(window_->form.isVisible());
  }

  void secondLegendaNeitherRaisesNorActivatesTheLegend() {
    ShowLegend();
    AskActive(Main());
    // IceWM activates a window on request without raising it: the user raises it too.
    x_.Ask(Main(), "_NET_RESTACK_WINDOW", {FromPager, XCB_WINDOW_NONE, XCB_STACK_MODE_ABOVE, 0, 0});
    // The window manager gives the focus to the legend as it shows it, and may tell of that
    // only after it has read the request: until then the main window is still named active
    // from before. Only the raise is its answer, and once it has settled the focus is told.
    AWAIT(Above(Main(), Legend()), "the main window was never raised above the legend");
    Settle();
    AWAIT_EQUAL(ActiveWindow(), Main(), "the main window was never made active");
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    Settle();
    QCOMPARE(ActiveWindow(), Main());
    QVERIFY(Above(Main(), Legend()));
    QVERIFY(window_->legend.isVisible());
  }

  void legendComesBackWhereTheUserLeftItWithItsHints() {
    ShowLegend();
    AWAIT_EQUAL(x_.Outer(Legend()).topLeft(), LegendPlace,
                "the legend's frame never lay at its place");
    Settle();  // the user moves it once it has settled where it opened
    constexpr std::uint32_t x = 1 << 8, y = 1 << 9;
    x_.Ask(Legend(), "_NET_MOVERESIZE_WINDOW", {FromPager << 12 | x | y, 300, 260, 0, 0});
    AWAIT_EQUAL(x_.Outer(Legend()).topLeft(), QPoint(300, 260), "the legend was never moved");
    Settle();  // and the program has heard of the move

    QTest::mouseClick(window_->legend.Button1, Qt::LeftButton);
    QVERIFY(!window_->legend.isVisible());
    ShowLegend();
    Settle();  // the window manager frames the window anew
    AWAIT_EQUAL(x_.Outer(Legend()).topLeft(), QPoint(300, 260),
                "the legend shown again never came back where the user left it");
    QCOMPARE(LegendHints(), MoveOnly);
  }

  void legendaBringsBackAMinimisedLegendWhereItWas() {
    ShowLegend();
    AWAIT_EQUAL(x_.Outer(Legend()).topLeft(), LegendPlace,
                "the legend's frame never lay at its place");
    Settle();
    // Some window managers minimise it although its hints offer no such button.
    x_.Ask(Legend(), "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    Settle();
    if (WmState(Legend()) != IconicState && !Allows(Legend(), "_NET_WM_ACTION_MINIMIZE")) {
      QSKIP("this window manager neither offers nor does minimising of the legend");
    }
    AWAIT_EQUAL(WmState(Legend()), IconicState, "the legend was never minimised");
    AWAIT(window_->legend.isMinimized(), "the program never heard that the legend was minimised");
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    AWAIT_EQUAL(WmState(Legend()), NormalState, "\"Legenda\" never restored the minimised legend");
    AWAIT(x_.FrameShown(Legend()), "the restored legend never came back on the screen");
    AWAIT(!window_->legend.isMinimized(), "the program never heard that the legend was restored");
    Settle();
    QCOMPARE(x_.Outer(Legend()).topLeft(), LegendPlace);
    QCOMPARE(LegendHints(), MoveOnly);
  }

  void legendClosedByTheWindowManagerAsksForItsFrameAgain() {
    ShowLegend();
    // Most window managers close it when told to, whatever its hints say; Qt then hides it and
    // makes a new native window when it is shown again.
    x_.Ask(Legend(), "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, FromPager, 0, 0, 0});
    Settle();
    if (window_->legend.isVisible() && !Allows(Legend(), "_NET_WM_ACTION_CLOSE")) {
      QSKIP("this window manager neither offers nor does closing of the legend");
    }
    AWAIT(!window_->legend.isVisible(), "the legend closed by the window manager never hid");
    ShowLegend();
    QCOMPARE(LegendHints(), MoveOnly);
  }

  void messageBoxesShowTheirWholeTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("the program's name") << "dromicek"
                                        << "Soubor je moc velký.";
    QTest::newRow("a renamed program") << "Dromicek-testovaci-verze"
                                       << "Soubor je moc velký.";
  }

  void messageBoxesShowTheirWholeTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The same title where there is room for it, on a window clear of the box's place, so that
    // the box's title bar never shows that one's left on the screen.
    QWidget wide;
    wide.setWindowTitle(title);
    wide.setGeometry(40, 800, 600, 80);
    const auto box = MakeBox(QMessageBox::NoIcon, title, text);
    // The window manager draws a frame some time after it maps it and makes it active, on a
    // loaded machine up to a second later, and until then the title bar holds nothing, a part
    // of the frame or what lay beneath; once drawn, a title stays. So both are shown again
    // until a look at each finds the same title, which a title cut short never does.
    int whole = 0, shown = 0;
    if (!QTest::qWaitFor(
            [&] {
              whole = ActiveTitleWidth(wide);
              shown = ActiveTitleWidth(*box);
              return whole > 0 && shown == whole;
            },
            Patience)) {
      QFAIL(qPrintable(
          QStringLiteral("the title is %1 px wide, %2 px in full").arg(shown).arg(whole)));
    }
  }
};

QTEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
