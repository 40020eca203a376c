// The JSON view's keystroke latency on the offscreen platform: one character typed into (or
// deleted from) a 1 MB document, until the new output and error line are on the page and the
// window has repainted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>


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

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
