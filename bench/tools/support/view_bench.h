#pragma once
// Shared pieces of the view benchmarks (keystroke latency on the offscreen platform): the one
// application object, waiting until a TransformLayout view has its latest result on the page and
// has repainted, and the keystroke loop (one character typed at the start of the input, then
// deleted again, alternately).
//
//   void BM_Keystroke(benchmark::State& state) {
//     qb::benchkit::app();
//     qb::views::Base64View view;
//     qb::benchkit::showAndFill(view, view.transform(), bigText);
//     qb::benchkit::keystrokes(state, view.transform(), [&] { return view.busy(); });
//   }

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>

#include "shell/widgets/transform_layout.h"

namespace qb::benchkit {

inline QApplication& app() {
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

// Until the view's computation is done (`busy` false), any large output is laid out and a large
// input has gone in whole; then the window repaints. Gives up after 10 s.
inline void settle(qb::widgets::TransformLayout* transform, const std::function<bool()>& busy) {
  QElapsedTimer guard;
  guard.start();
  while ((busy() || transform->outputPending() || transform->inputFilling()) && guard.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
  transform->window()->repaint();
}

// Shows the view at the window's default content size and puts `text` into its input.
inline void showAndFill(QWidget& view, qb::widgets::TransformLayout* transform, const QString& text,
                        const std::function<bool()>& busy) {
  view.resize(1200, 800);
  view.show();
  transform->inputEdit()->setPlainText(text);
  settle(transform, busy);
}

// The timed loop: `ch` typed at position 1 of the input, then deleted, alternately, each time
// until the result is on the page.
inline void keystrokes(benchmark::State& state, qb::widgets::TransformLayout* transform,
                       const std::function<bool()>& busy, const QString& ch = QStringLiteral(" ")) {
  QPlainTextEdit* edit = transform->inputEdit();
  bool insert = true;
  for (auto _ : state) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    if (insert) cursor.insertText(ch);
    else cursor.deleteChar();
    insert = !insert;
    settle(transform, busy);
  }
}

}  // namespace qb::benchkit
