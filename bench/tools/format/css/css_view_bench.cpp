// The CSS view's keystroke latency on the offscreen platform: one character typed into (or deleted
// from) a 1 MB style sheet, until the new output is on the page and the window has repainted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "tools/format/css/css_view.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "css_view_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

QString sheet(qsizetype bytes) {
  QString s;
  for (int i = 0; s.size() < bytes; ++i)
    s += QStringLiteral(".btn-%1:hover,.btn-%1:focus{color:#fff;background:rgba(0,0,0,.%1);border:1px solid "
                        "var(--c-%1)}@media (min-width:576px){.col-%1{flex:0 0 auto;width:%1%}}")
             .arg(i % 100);
  return s;
}

void settle(qb::views::CssView& view) {
  QElapsedTimer guard;
  guard.start();
  while ((view.busy() || view.controls().transform->outputPending()) && guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  view.window()->repaint();
}

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  app();
  qb::views::CssView view;
  view.resize(1200, 800);
  view.show();
  view.controls().transform->inputEdit()->setPlainText(sheet(1 << 20));
  settle(view);
  QPlainTextEdit* edit = view.controls().transform->inputEdit();
  bool insert = true;
  for (auto _ : state) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    if (insert) cursor.insertText(QStringLiteral(" "));
    else cursor.deleteChar();
    insert = !insert;
    settle(view);
  }
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
