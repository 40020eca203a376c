// The Base64View's keystroke latency on the offscreen platform: one character typed into (or deleted from) a
// 1 MB input, until the new output is on the page and the window has repainted. Above the compute
// helper's threshold the work runs off the interface thread, so this is the time to the result.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "shell/widgets/live_compute.h"
#include "tools/encode/base64/base64_view.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "view_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the other statics at exit crashes inside Qt.
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

template <class View>
void settle(View& view) {
  QElapsedTimer guard;
  guard.start();
  while ((view.compute()->busy() || view.transform()->outputPending() || view.transform()->inputFilling()) &&
         guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
  view.window()->repaint();
}

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  app();
  qb::views::Base64View view;
  view.resize(1200, 800);
  view.show();
  view.direction()->setValue(qb::base64::Direction::Encode);
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("Quillbench \u4f60\u597d line\n");
  QPlainTextEdit* edit = view.transform()->inputEdit();
  edit->setPlainText(doc);
  settle(view);
  bool insert = true;
  for (auto _ : state) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    if (insert) cursor.insertText(QStringLiteral("a"));
    else cursor.deleteChar();
    insert = !insert;
    settle(view);
  }
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
