// A big paste into every tool, on the offscreen platform: 10 MB into each live tool (into both inputs
// of the diff), 1 MB into the JavaScript formatter followed by its Format button once the paste is in
// (as a user would press it). Each tool is one benchmark of one iteration with two figures:
//   stall_ms   the longest time the event loop did not turn (a 2 ms heartbeat timer measures the
//              gaps), from the paste until the result is on the page;
//   result_ms  from the paste until every computation of the view has finished, every large output
//              is laid out, the input pane holds the whole paste and the window has repainted.
//   output_ms  from the paste until the output shows the result of the whole pasted text and the
//              window has repainted, while the input pane may still be filling. A pane that takes a
//              paste of many lines piece by piece reports the whole text at once, so the computation
//              starts from all of it; the pane's own fill (Qt builds about a million blocks for a
//              10 MB Markdown paste) then runs on past this moment. Equal to result_ms where no
//              computation was seen.
// The text pasted suits the tool (JSON for the JSON formatter, SQL for the SQL formatter ...), so
// that the engine does its real work. A single-line field takes what its length limit allows, as it
// would from the clipboard. Generators without a text field are listed with zeros.
//   build/bench/shell/app/huge_paste_bench [--benchmark_filter=json]

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <functional>

#include "shell/view_registry.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/transform_layout.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "huge_paste_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the other statics at exit crashes inside Qt.
  static QApplication* instance = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

QString repeatTo(const QString& unit, qsizetype bytes) {
  QString s;
  s.reserve(bytes + unit.size());
  for (int i = 0; s.size() < bytes; ++i) s += QString(unit).replace(QStringLiteral("@"), QString::number(i));
  return s;
}

// Text that makes the tool's engine do its real work.
QString textFor(const QString& id, qsizetype bytes) {
  if (id == "json-format")
    return QStringLiteral("[") + repeatTo(QStringLiteral("{\"id\":@,\"name\":\"item @\",\"tags\":[\"a\",\"b\"],\"ok\":true},"), bytes) +
           QStringLiteral("{}]");
  if (id == "sql-format") return repeatTo(QStringLiteral("SELECT a.id, b.name FROM t@ a JOIN u b ON a.id = b.id WHERE a.x > @;\n"), bytes);
  if (id == "xml-format")
    return QStringLiteral("<root>") + repeatTo(QStringLiteral("<item id=\"@\"><name>n@</name><v>text</v></item>"), bytes) +
           QStringLiteral("</root>");
  if (id == "css-format") return repeatTo(QStringLiteral(".c@ a:hover{color:#fff;margin:0 @px}\n"), bytes);
  if (id == "js-format") return repeatTo(QStringLiteral("function f@(a,b){if(a>b){return a+@;}else{return [a,b];}}\n"), bytes);
  if (id == "html-format" || id == "html-escape")
    return repeatTo(QStringLiteral("<div class=\"r@\"><p>Tom &amp; Jerry <b>@</b></p></div>\n"), bytes);
  if (id == "markdown-html") return repeatTo(QStringLiteral("## Part @\n\nSome *text* with `code` and [a link](http://x/@).\n\n- one\n- two\n\n"), bytes);
  if (id == "binary") return repeatTo(QStringLiteral("1234567890"), bytes);
  if (id == "color") return repeatTo(QStringLiteral("#ff8800"), bytes);
  if (id == "timestamp") return repeatTo(QStringLiteral("1700000000"), bytes);
  if (id == "cron") return repeatTo(QStringLiteral("*/5 * * * * "), bytes);
  return repeatTo(QStringLiteral("The quick brown fox @ jumps over the lazy dog, 敏捷的狐狸.\n"), bytes);
}

bool editable(const QWidget* w) {
  if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return !e->isReadOnly() && e->isVisible();
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly() && e->isVisible();
  return false;
}

// The text inputs the user pastes into: every editable multi-line pane, or else the first editable
// single-line field.
std::vector<QWidget*> inputsOf(QWidget* view) {
  std::vector<QWidget*> panes;
  for (QPlainTextEdit* e : view->findChildren<QPlainTextEdit*>())
    if (editable(e)) panes.push_back(e);
  if (!panes.empty()) return panes;
  for (QLineEdit* e : view->findChildren<QLineEdit*>())
    if (editable(e)) return {e};
  return {};
}

// Whether the view is still computing or preparing an output (an input pane still filling aside).
bool computing(QWidget* view) {
  // A page that computes on demand says itself whether it is still at work (its `busy` property).
  if (const QVariant busy = view->property("busy"); busy.isValid() && busy.toBool()) return true;
  for (const auto* live : view->findChildren<qb::widgets::LiveCompute*>())
    if (live->busy()) return true;
  for (const auto* t : view->findChildren<qb::widgets::TransformLayout*>())
    if (t->outputPending()) return true;
  return false;
}

bool working(QWidget* view) {
  if (computing(view)) return true;
  for (const auto* t : view->findChildren<qb::widgets::TransformLayout*>())
    if (t->inputFilling()) return true;
  return false;
}

void BM_HugePaste(benchmark::State& state, const qb::views::RegistryEntry* entry) {
  app();
  const bool onDemand = entry->id == "js-format";
  const qsizetype bytes = onDemand ? (1 << 20) : (10 << 20);
  for (auto _ : state) {
    QWidget* view = entry->factory(nullptr);
    view->resize(1200, 800);
    view->show();
    for (int i = 0; i < 20 || working(view); ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    const std::vector<QWidget*> inputs = inputsOf(view);
    if (inputs.empty()) {
      state.SetLabel("no text input");
      delete view;
      continue;
    }
    const QString text = textFor(entry->id, bytes);
    QApplication::clipboard()->setText(text);

    QElapsedTimer clock, beat;
    qint64 stall = 0;
    QTimer heartbeat;
    heartbeat.setInterval(2);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
      stall = std::max(stall, beat.restart());
    });
    heartbeat.start();
    beat.start();
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    stall = 0;
    clock.start();
    for (QWidget* input : inputs) {
      // The user's Ctrl+V, as a key event through the widget's own handling (and any filter on it).
      QApplication::postEvent(input, new QKeyEvent(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier));
      QApplication::postEvent(input, new QKeyEvent(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier));
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // A pane that takes a large paste piece by piece holds it all once its document is that long.
    const auto filled = [&] {
      for (QWidget* input : inputs)
        if (auto* e = qobject_cast<QPlainTextEdit*>(input); e && e->document()->characterCount() <= text.size()) return false;
      return true;
    };
    if (onDemand) {
      // Format is pressed once the paste is in; until then the page ignores it.
      while ((working(view) || !filled()) && clock.elapsed() < 120000) QApplication::processEvents(QEventLoop::AllEvents, 5);
      state.counters["paste_ms"] = double(clock.elapsed());
      bool pressed = false;
      for (QAbstractButton* b : view->findChildren<QAbstractButton*>())
        if (b->text() == QStringLiteral("Format")) {
          QTimer::singleShot(0, b, [b] { b->click(); });
          pressed = true;
        }
      if (!pressed) state.SkipWithError("no Format button");
      // The click itself must have happened before the wait below looks at the page.
      for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // The output's moment: the first time the computation seen at work has finished.
    bool sawComputing = false;
    qint64 output = -1;
    for (int i = 0; i < 3 || working(view) || !filled(); ++i) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
      const bool busy = computing(view);
      sawComputing = sawComputing || busy;
      if (output < 0 && sawComputing && !busy) {
        view->repaint();
        output = clock.elapsed();
      }
      if (clock.elapsed() > 120000) {
        state.SetLabel("gave up after 120 s");
        break;
      }
    }
    view->repaint();
    const qint64 result = clock.elapsed();
    // The moments after the result: a late layout or a deferred delete must not freeze either.
    while (clock.elapsed() < result + 200) QApplication::processEvents(QEventLoop::AllEvents, 5);
    stall = std::max(stall, beat.elapsed());
    heartbeat.stop();
    state.counters["stall_ms"] = double(stall);
    state.counters["result_ms"] = double(result);
    state.counters["output_ms"] = double(output < 0 ? result : output);
    state.counters["input_mb"] = double(bytes) / (1 << 20);
    delete view;
    QApplication::clipboard()->clear();
    QApplication::processEvents();
  }
}

const bool registered = [] {
  for (const qb::views::RegistryEntry& e : qb::views::registry())
    benchmark::RegisterBenchmark(("BM_HugePaste/" + e.id).toStdString().c_str(),
                                 [&e](benchmark::State& state) { BM_HugePaste(state, &e); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  return true;
}();

}  // namespace
