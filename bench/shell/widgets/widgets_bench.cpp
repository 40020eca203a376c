// TransformLayout::setOutput with large outputs, on the offscreen platform.
//   SetOutputCall   time the interface thread spends inside setOutput()
//   UntilShown      from setOutput() until the text is laid out and painted in the pane
// Texts: "lines" is JSON-like text of 40-character lines, "line" is one line without blanks (the
// shape of a minified or base64 output). Each iteration alternates between two texts so that every
// call really changes the output.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "host/bridge/bridge.h"
#include "shell/app/context.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

using qb::widgets::TransformLayout;

namespace {

QApplication& app() {
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "widgets_bench";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    qb::widgets::applyTheme(false);
    static qb::host::Bridge bridge;
    qb::shell::setContext(&bridge, QStringLiteral("main"));
    return a;
  }();
  return *instance;
}

QString makeText(qsizetype bytes, bool lines, QChar salt) {
  QString text;
  text.reserve(bytes + 64);
  if (lines) {
    for (int i = 0; text.size() < bytes; ++i) {
      text += QStringLiteral("  \"key%1\": \"value value value %2\",\n").arg(i).arg(salt);
    }
  } else {
    while (text.size() < bytes) text += QStringLiteral("QmFzZTY0IHRleHQgd2l0aG91dCBibGFua3M") + salt;
  }
  text.truncate(bytes);
  return text;
}

struct Fixture {
  TransformLayout layout;
  QString a;
  QString b;
  Fixture(qsizetype bytes, bool lines) : a(makeText(bytes, lines, QLatin1Char('a'))), b(makeText(bytes, lines, QLatin1Char('b'))) {
    layout.resize(1000, 700);
    layout.show();
    QCoreApplication::processEvents();
  }
  // Waits until the last setOutput is on screen and painted.
  void settle() {
    if (layout.outputPending()) {
      QSignalSpy shown(&layout, &TransformLayout::outputShown);
      shown.wait(60000);
    }
    QCoreApplication::processEvents();
    layout.outputEdit()->viewport()->repaint();
  }
};

void SetOutputCall(benchmark::State& state) {
  app();
  Fixture f(state.range(0) * 1024 * 1024, state.range(1) != 0);
  bool flip = false;
  for (auto _ : state) {
    f.layout.setOutput(flip ? f.a : f.b);
    state.PauseTiming();
    f.settle();
    flip = !flip;
    state.ResumeTiming();
  }
  state.SetLabel(state.range(1) ? "lines" : "line");
}

void UntilShown(benchmark::State& state) {
  app();
  Fixture f(state.range(0) * 1024 * 1024, state.range(1) != 0);
  bool flip = false;
  for (auto _ : state) {
    f.layout.setOutput(flip ? f.a : f.b);
    f.settle();
    flip = !flip;
  }
  state.SetLabel(state.range(1) ? "lines" : "line");
}

}  // namespace

BENCHMARK(SetOutputCall)->ArgsProduct({{1, 10}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(UntilShown)->ArgsProduct({{1, 10}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(6);

namespace {

// A paste into the input pane: setPlainText() with a large text, until the pane has painted.
// state.range(0): megabytes; state.range(1): 1 for lines, 0 for one line without blanks.
void InputSetPlainText(benchmark::State& state) {
  app();
  Fixture f(state.range(0) * 1024 * 1024, state.range(1) != 0);
  bool flip = false;
  for (auto _ : state) {
    f.layout.inputEdit()->setPlainText(flip ? f.a : f.b);
    QCoreApplication::processEvents();
    f.layout.inputEdit()->viewport()->repaint();
    flip = !flip;
  }
  state.SetLabel(state.range(1) ? "lines" : "line");
}

}  // namespace

BENCHMARK(InputSetPlainText)->ArgsProduct({{1, 10}, {1, 0}})->Unit(benchmark::kMillisecond)->Iterations(4);
