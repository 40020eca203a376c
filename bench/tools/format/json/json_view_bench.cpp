// The JSON view's keystroke latency on the offscreen platform: one character typed into (or
// deleted from) a 1 MB document, until the new output and error line are on the page and the
// window has repainted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>


#include "tools/format/json/json_view.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "json_view_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the other statics at exit crashes inside Qt.
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

QString document(qsizetype bytes) {
  QString s = QStringLiteral("[");
  for (int i = 0; s.size() < bytes; ++i)
    s += QStringLiteral("{\"id\":%1,\"name\":\"item %1\",\"tags\":[\"a\",\"b\"],\"price\":%1.25,\"ok\":true},").arg(i);
  s += QStringLiteral("0]");
  return s;
}

void settle(qb::views::JsonView& view) {
  // Until the latest result is applied and any large output is laid out, then paint.
  QElapsedTimer guard;
  guard.start();
  while ((view.busy() || view.transform()->outputPending()) && guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  view.window()->repaint();
}

// state.range(0): 1 for a pretty-printed document (many short lines), 0 for one long line.
void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  app();
  qb::views::JsonView view;
  view.resize(1200, 800);
  view.show();
  QString doc = document(1 << 20);
  if (state.range(0)) {
    // About 1 MB once indented.
    const std::string pretty = qb::json::formatJson(document(560 * 1024).toStdString(), {}).output;
    doc = QString::fromStdString(pretty);
  }
  view.transform()->inputEdit()->setPlainText(doc);
  state.counters["input_bytes"] = double(doc.size());
  settle(view);
  QPlainTextEdit* edit = view.transform()->inputEdit();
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

// A 10 MB paste: time until its result is on the page, and the longest time the interface thread
// did not turn its event loop meanwhile (a 1 ms heartbeat timer measures the gaps, until the input
// pane holds the whole text). The paste into the input pane itself is part of both.
// state.range(0): 1 for a pretty-printed document, 0 for one long line.
// state.range(1): 1 pastes from the clipboard as Ctrl+V does (QPlainTextEdit::paste()), 0 sets the
// text with QPlainTextEdit::setPlainText() as a program would.
void BM_PasteTenMegabytes(benchmark::State& state) {
  app();
  QString doc = document(10 << 20);
  if (state.range(0)) doc = QString::fromStdString(qb::json::formatJson(document(5600 * 1024).toStdString(), {}).output);
  const bool viaClipboard = state.range(1) != 0;
  if (viaClipboard) QGuiApplication::clipboard()->setText(doc);
  state.counters["input_bytes"] = double(doc.size());
  double longestGap = 0;
  double filled = 0;
  for (auto _ : state) {
    qb::views::JsonView view;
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
    QPlainTextEdit* edit = view.transform()->inputEdit();
    if (viaClipboard) {
      edit->selectAll();
      edit->paste();
    } else {
      edit->setPlainText(doc);  // one paste: a single edit of the pane
    }
    worst = std::max(worst, gap.elapsed());
    gap.restart();
    settle(view);
    worst = std::max(worst, gap.elapsed());
    state.SetIterationTime(double(clock.elapsed()) / 1000.0);
    while (view.transform()->inputFilling()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view.window()->repaint();
    worst = std::max(worst, gap.elapsed());
    filled = std::max(filled, double(clock.elapsed()));
    longestGap = std::max(longestGap, double(worst));
  }
  state.counters["longest_stall_ms"] = longestGap;
  state.counters["input_filled_ms"] = filled;
}

}  // namespace

BENCHMARK(BM_PasteTenMegabytes)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_KeystrokeOnOneMegabyte)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
