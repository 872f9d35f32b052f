// The legend put away and shown again under a window manager that withdraws a hidden window
// late (late-wm, a stand-in of its own X client), so that a legend shown again too soon is
// lost as IceWM lost it now and then, every time rather than by chance.
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "app/OwnedWindow.h"
#include "app/Withdrawal.h"
#include "tests/Await.h"
#include "tests/Scripted.h"
#include "tests/X11.h"

namespace {

// Long beside the moment between putting the legend away and showing it again with no wait,
// short beside the half second the program waits at most.
constexpr int WithdrawalDelay = 100;  // ms
constexpr std::uint32_t WithdrawnState = 0;

}  // namespace

class WithdrawalTest : public QObject {
  Q_OBJECT

  X11 x_;
  QProcess wm_;
  QByteArray said_;  // what the window manager has printed
  std::unique_ptr<ScriptedWindow> window_;

  xcb_window_t Legend() const { return static_cast<xcb_window_t>(window_->legend.winId()); }

  bool Said(const QByteArray& line) {
    said_ += wm_.readAllStandardOutput();
    return said_.split('\n').contains(line);
  }
  QByteArray AboutLegend(const char* what) const {
    return QByteArray(what) + ' ' + QByteArray::number(Legend());
  }

  // WM_STATE's state, or none when the window manager has deleted it.
  std::optional<std::uint32_t> WmState(xcb_window_t window) const {
    const std::vector<std::uint32_t> state = x_.Values(window, "WM_STATE");
    if (state.empty()) return std::nullopt;
    return state.front();
  }

  void StartWindowManager(const QString& withdrawal) {
    wm_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    wm_.start(QStringLiteral(DROMICEK_LATE_WM), {QString::number(WithdrawalDelay), withdrawal});
    QVERIFY2(wm_.waitForStarted(Patience), "the stand-in window manager never started");
    AWAIT(Said("ready"), "the stand-in window manager never took the screen");
  }

  void ShowLegend() {
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    QVERIFY2(QTest::qWaitForWindowExposed(&window_->legend, Patience),
             "the legend was never shown on the screen");
    AWAIT_EQUAL(WmState(Legend()), std::optional(NormalState),
                "the window manager never managed the legend");
  }

 private slots:
  void initTestCase() {
    QVERIFY2(x_.Connected(), "this test runs on Qt's X11 platform");
    QVERIFY2(x_.Values(x_.Root(), "_NET_SUPPORTING_WM_CHECK").empty(),
             "this test brings its own window manager to a screen where none runs");
  }

  void cleanup() {
    window_.reset();
    wm_.kill();
    wm_.waitForFinished(Patience);
    said_.clear();
  }

  void legendShownAgainComesBack_data() {
    QTest::addColumn<QString>("withdrawal");   // how late-wm withdraws a window
    QTest::addColumn<bool>("withdrawnFirst");  // shown again once withdrawn, or at once
    for (const char* withdrawal : {"set", "delete"}) {
      QTest::addRow("withdrawn late, WM_STATE %s", withdrawal) << withdrawal << false;
      QTest::addRow("already withdrawn, WM_STATE %s", withdrawal) << withdrawal << true;
    }
  }

  void legendShownAgainComesBack() {
    QFETCH(QString, withdrawal);
    QFETCH(bool, withdrawnFirst);
    StartWindowManager(withdrawal);
    if (QTest::currentTestFailed()) return;
    window_ = std::make_unique<ScriptedWindow>();
    OwnWindow(window_->form, window_->legend);
    window_->form.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&window_->form, Patience),
             "the main window was never shown on the screen");
    ShowLegend();
    if (QTest::currentTestFailed()) return;

    QTest::mouseClick(window_->legend.Button1, Qt::LeftButton);
    QVERIFY(!window_->legend.isVisible());
    if (withdrawnFirst) {
      AWAIT(Said(AboutLegend("withdrawn")), "the window manager never withdrew the legend");
      AWAIT(WmState(Legend()).value_or(WithdrawnState) == WithdrawnState,
            "the legend's WM_STATE never said it was withdrawn");
      // Nothing is left to wait for, so "Legenda" must show the legend at once: the wait's own
      // answer tells that it did not spend its half second and give up.
      QVERIFY2(AwaitWithdrawal(window_->legend),
               "the wait gave up on a legend that was withdrawn already");
    } else if (WmState(Legend()) != std::optional(NormalState)) {
      QSKIP(
          "the machine was slower than the window manager's delay: the legend was withdrawn "
          "before it could be shown again");
    }
    QTest::mouseClick(window_->form.Button3, Qt::LeftButton);
    AWAIT(x_.FrameShown(Legend()) || Said(AboutLegend("lost")),
          "the legend shown again was neither mapped nor lost");
    QVERIFY2(!Said(AboutLegend("lost")),
             "the legend was shown again before the window manager had withdrawn it, which took "
             "it for the old one and left it unmapped");
    AWAIT_EQUAL(WmState(Legend()), std::optional(NormalState),
                "the window manager never managed the legend shown again");
    QVERIFY(QTest::qWaitForWindowExposed(&window_->legend, Patience));
  }
};

QTEST_MAIN(WithdrawalTest)
#include "WithdrawalTest.moc"
