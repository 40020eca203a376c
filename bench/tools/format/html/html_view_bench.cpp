// The HTML view's keystroke latency on the offscreen platform: one character typed into (or deleted
// from) a 1 MB page, until the new output is on the page and the window has repainted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "tools/format/html/html_view.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "html_view_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

QString sheet(qsizetype bytes) {
  QString s = QStringLiteral("<!doctype html><html><head><title>t</title><style>a{color:red}</style></head><body>");
  for (int i = 0; s.size() < bytes; ++i)
    s += QStringLiteral("<div class=\"row r%1\"><ul><li><a href=\"/p/%1\">Item %1</a><li>Two</ul><p>Some <b>bold</b> "
                        "text and a <code>code</code> piece.</p><table><tr><td>%1<td>x</table></div>")
             .arg(i);
  return s + QStringLiteral("<script>var a=1;function f(){return a}</script></body></html>");
}

void settle(qb::views::HtmlView& view) {
  QElapsedTimer guard;
  guard.start();
  while ((view.busy() || view.controls().transform->outputPending()) && guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  view.window()->repaint();
}

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  app();
  qb::views::HtmlView view;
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
