// The VariableNameView's keystroke latency on the offscreen platform: one character typed into (or
// deleted from) its one-line input holding as much as the field takes (32,767 characters, a line
// edit's limit), until the eight names are in their fields and the window has repainted. Below the
// compute helper's threshold this all happens on the keystroke.
#include <benchmark/benchmark.h>

#include <QLineEdit>

#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"
#include "tools/convert/variable-name/variable_name_view.h"
#include "tools/support/view_bench.h"

namespace {

void BM_KeystrokeOnAFullField(benchmark::State& state) {
  qb::benchkit::app();
  auto area = qb::benchkit::contentArea();
  qb::views::VariableNameView view;
  area->setWidget(&view);
  area->show();
  QLineEdit* input = view.frame()->inputLine();
  QString text;
  while (text.size() < input->maxLength()) text += QStringLiteral("user Profile-ID stra\u00dfe ");
  input->setText(text.left(input->maxLength() - 1));
  const auto settle = [&] {
    while (view.compute()->busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    area->repaint();
  };
  settle();
  bool insert = true;
  for (auto _ : state) {
    input->setCursorPosition(1);
    if (insert) input->insert(QStringLiteral("x"));
    else input->del();
    insert = !insert;
    settle();
  }
}

}  // namespace

BENCHMARK(BM_KeystrokeOnAFullField)->Unit(benchmark::kMillisecond)->UseRealTime();
