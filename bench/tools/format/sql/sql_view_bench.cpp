// The SQL view on the offscreen platform:
//   BM_KeystrokeIn2000Lines   one character typed into (or deleted from) a 2,000-line script, until
//                             the new output is on the page and the window has repainted (target:
//                             at most 30 ms)
//   BM_PasteTenMegabytes      a 10 MB script pasted into the input pane: time until its result is on
//                             the page, and the longest time the interface thread did not turn its
//                             event loop meanwhile (a 1 ms heartbeat measures the gaps)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

#include "tools/format/sql/sql_view.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "sql_view_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the other statics at exit crashes inside Qt.
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

// A script of `lines` lines as people write them: a statement over several lines.
QString script(int lines) {
  QString s;
  for (int i = 0; s.count('\n') < lines; ++i)
    s += QStringLiteral("select o.id, o.total, c.name\nfrom orders o\n  join customers c on c.id = o.customer_id\n"
                        "where o.total > %1 and c.active = 1\norder by o.total desc\nlimit 10;\n")
             .arg(i);
  return s;
}

void settle(qb::views::SqlView& view) {
  QElapsedTimer guard;
  guard.start();
  while ((view.busy() || view.controls().transform->outputPending()) && guard.elapsed() < 20000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  view.window()->repaint();
}

void BM_KeystrokeIn2000Lines(benchmark::State& state) {
  app();
  qb::views::SqlView view;
  view.resize(1200, 800);
  view.show();
  const QString text = script(2000);
  QPlainTextEdit* edit = view.controls().transform->inputEdit();
  edit->setPlainText(text);
  state.counters["input_chars"] = double(text.size());
  settle(view);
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
BENCHMARK(BM_KeystrokeIn2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PasteTenMegabytes(benchmark::State& state) {
  app();
  QString text;
  while (text.size() < 10 * 1000 * 1000) text += script(2000);
  QGuiApplication::clipboard()->setText(text);
  state.counters["input_chars"] = double(text.size());
  double longestGap = 0;
  double pasteStall = 0;
  for (auto _ : state) {
    qb::views::SqlView view;
    view.resize(1200, 800);
    view.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock, gap;
    qint64 worst = 0;
    QTimer heartbeat;
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      worst = std::max(worst, gap.elapsed());
      gap.restart();
    });
    clock.start();
    gap.start();
    heartbeat.start();
    QCoreApplication::processEvents();
    QPlainTextEdit* edit = view.controls().transform->inputEdit();
    edit->selectAll();
    edit->paste();  // as Ctrl+V does
    worst = std::max(worst, gap.elapsed());
    pasteStall = std::max(pasteStall, double(worst));
    gap.restart();
    settle(view);
    worst = std::max(worst, gap.elapsed());
    state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    while (view.controls().transform->inputFilling()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view.window()->repaint();
    worst = std::max(worst, gap.elapsed());
    longestGap = std::max(longestGap, double(worst));
  }
  state.counters["longest_stall_ms"] = longestGap;
  state.counters["paste_call_ms"] = pasteStall;  // the paste call itself
}
BENCHMARK(BM_PasteTenMegabytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
