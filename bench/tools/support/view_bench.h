#pragma once
// Shared pieces of the view benchmarks (keystroke latency on the offscreen platform): the one
// application object, waiting until a TransformLayout view has its latest result on the page and
// has repainted, and the keystroke loop (one character typed at the start of the input, then
// deleted again, alternately), and a timed paste with a heartbeat that measures how long the
// interface thread did not turn its event loop.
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
#include <QScrollArea>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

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

// Until the view's computation is done and any large output is laid out (the input may still be
// going in), then the window repaints. Gives up after `timeoutMs`. What a paste's time to the result
// waits for.
inline void settleResult(qb::widgets::TransformLayout* transform, const std::function<bool()>& busy,
                         int timeoutMs = 10000) {
  QElapsedTimer guard;
  guard.start();
  while ((busy() || transform->outputPending()) && guard.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  transform->window()->repaint();
}

// Shows the view at the window's default content size and puts `text` into its input, then waits
// with `settle`.
inline void showAndFill(QWidget& view, qb::widgets::TransformLayout* transform, const QString& text,
                        const std::function<bool()>& busy) {
  view.resize(1200, 800);
  view.show();
  transform->inputEdit()->setPlainText(text);
  settle(transform, busy);
}

// The window's content area as the program has it: a scroll area of the window's default content
// size that the view fills. Shown there, the view's height follows its content as in the program;
// shown as a window of its own, the window grows to fit every error line that appears and never
// shrinks back, and each keystroke then repaints a taller window. `keystrokesInContentArea` below
// does it all for a transform view; otherwise declare the area before the view (it must be
// destroyed after it).
inline std::unique_ptr<QScrollArea> contentArea() {
  auto area = std::make_unique<QScrollArea>();
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->resize(1200, 800);
  return area;
}

inline void showAndFillIn(QScrollArea& area, QWidget& view, qb::widgets::TransformLayout* transform, const QString& text,
                          const std::function<bool()>& busy) {
  area.setWidget(&view);
  area.show();
  transform->inputEdit()->setPlainText(text);
  settle(transform, busy);
}

// The same, waiting with `settleResult` (the formatter benches' start: their figures were taken
// from this state, and running the pending events first changes them).
inline void showAndFillToResult(QWidget& view, qb::widgets::TransformLayout* transform, const QString& text,
                                const std::function<bool()>& busy, int timeoutMs = 10000) {
  view.resize(1200, 800);
  view.show();
  transform->inputEdit()->setPlainText(text);
  settleResult(transform, busy, timeoutMs);
}

// The timed loop: `ch` typed at position 1 of the input, then deleted, alternately, each time
// followed by `wait` (which returns once the result is on the page).
inline void keystrokesThen(benchmark::State& state, qb::widgets::TransformLayout* transform,
                           const std::function<void()>& wait, const QString& ch = QStringLiteral(" ")) {
  QPlainTextEdit* edit = transform->inputEdit();
  bool insert = true;
  for (auto _ : state) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(1);
    if (insert) cursor.insertText(ch);
    else cursor.deleteChar();
    insert = !insert;
    wait();
  }
}

// The loop with `settle` after each keystroke.
inline void keystrokes(benchmark::State& state, qb::widgets::TransformLayout* transform,
                       const std::function<bool()>& busy, const QString& ch = QStringLiteral(" ")) {
  keystrokesThen(state, transform, [&] { settle(transform, busy); }, ch);
}

// The whole keystroke bench of a view with `compute()` and `transform()`: shown in a content area,
// filled with `text`, then `ch` typed and deleted in turn; the view is the caller's again after.
template <class View>
void keystrokesInContentArea(benchmark::State& state, View& view, const QString& text,
                             const QString& ch = QStringLiteral(" ")) {
  const auto area = contentArea();
  const auto busy = [&] { return view.compute()->busy(); };
  showAndFillIn(*area, view, view.transform(), text, busy);
  keystrokes(state, view.transform(), busy, ch);
  area->takeWidget();
}

// The loop with `settleResult` after each keystroke (the formatter benches' figure: the result on
// the page and one repaint, without running the events that follow).
inline void keystrokesToResult(benchmark::State& state, qb::widgets::TransformLayout* transform,
                               const std::function<bool()>& busy, int timeoutMs = 10000) {
  keystrokesThen(state, transform, [&] { settleResult(transform, busy, timeoutMs); });
}

// What one paste cost, in milliseconds (see pasteAndTime).
struct PasteTimes {
  double result = 0;         // from the paste until its result is on the page
  double pasteCallStall = 0;  // the longest event-loop gap up to the end of the paste call itself
  double longestStall = 0;   // the longest event-loop gap until the input pane holds the whole text
  double filled = 0;         // until the input pane holds the whole text and has repainted
};

// Shows `view`, starts a 1 ms heartbeat timer (the gaps between its ticks are the stalls), runs
// `paste` on the input pane, waits for the result (settleResult, `timeoutMs`), then for the pane to
// hold the whole text.
inline PasteTimes pasteAndTime(QWidget& view, qb::widgets::TransformLayout* transform,
                               const std::function<bool()>& busy,
                               const std::function<void(QPlainTextEdit*)>& paste, int timeoutMs = 10000) {
  PasteTimes times;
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
  paste(transform->inputEdit());
  worst = std::max(worst, gap.elapsed());
  times.pasteCallStall = double(worst);
  gap.restart();
  settleResult(transform, busy, timeoutMs);
  worst = std::max(worst, gap.elapsed());
  times.result = double(clock.elapsed());
  while (transform->inputFilling()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  transform->window()->repaint();
  worst = std::max(worst, gap.elapsed());
  times.filled = double(clock.elapsed());
  times.longestStall = double(worst);
  return times;
}

}  // namespace qb::benchkit
