// The whole path of "Nakresli" on the largest map: the click through to the repainted picture.
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "app/TImage.h"
#include "bench/Ratios.h"
#include "tests/Scripted.h"

namespace {

void ClickNakresli(benchmark::State& state) {
  Fixtures files;
  QByteArray text;
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) text += "X:.SC"[(r * 7 + c) % 5];
    text += "\r\n";
  }
  ScriptedWindow window;
  TForm1& form = window.form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    state.SkipWithError("the window was not shown");
    return;
  }
  window.dialog.answers.push_back(files.Write("mapa.txt", text));
  form.Button1Click(nullptr);
  for (auto _ : state) {
    form.Button4->setEnabled(true);  // as a new load would
    form.Button4->click();
    form.Image1->repaint();
  }
}

BENCHMARK(ClickNakresli)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  return RunWithRatios(argc, argv, {});
}
