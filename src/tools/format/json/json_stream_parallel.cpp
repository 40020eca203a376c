// Printing a checked text side by side (see json_stream.h). The check leaves marks about every
// megabyte, places right after a value at a known depth, where the printer can start as well as
// anywhere: it is a token-by-token transducer whose only state is the depth. So the text is cut at
// the marks into runs; worker threads print runs ahead into memory, a few runs at a time, and the
// calling thread hands them to the sink in order. A run whose printed text grows past its share of
// memory is held only in part, and the calling thread prints the rest of it straight to the sink.

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/format/json/json_stream.h"

namespace qb::json::detail {
namespace {

// Below this size one thread is done before others would have started.
constexpr std::size_t kSideBySideFrom = 4u << 20;
// Printing is fast next to writing it out: a few workers keep the calling thread busy.
constexpr unsigned kMaxWorkers = 3;
// Printed text held per run, at most (the rest of a run is printed by the calling thread).
constexpr std::size_t kRunBudget = 16u << 20;

struct Run {
  PrintMark from;
  std::size_t to = 0;
  std::vector<std::string> out;         // printed ahead, in the printer's pieces (no regrowing)
  std::unique_ptr<StreamPrinter> rest;  // where the worker stopped, when it stopped early
  bool redo = false;                    // the worker failed (memory): print the whole run again
  bool ready = false;
};

}  // namespace

void printSideBySide(std::string_view text, const std::vector<PrintMark>& marks, const char* unit,
                     std::size_t unitLength, const Sink& sink) {
  const unsigned cores = std::thread::hardware_concurrency();
  const unsigned wanted = std::min(kMaxWorkers, cores > 1 ? cores - 1 : 0u);
  if (wanted == 0 || text.size() < kSideBySideFrom || marks.size() < 2) {
    printStreaming(text, unit, unitLength, sink);
    return;
  }

  std::vector<Run> runs(marks.size() + 1);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    runs[i].from = i == 0 ? PrintMark{0, 0} : marks[i - 1];
    runs[i].to = i < marks.size() ? marks[i].offset : text.size();
  }

  std::mutex lock;
  std::condition_variable changed;
  std::size_t next = 0, consumed = 0;
  bool stop = false;
  const std::size_t ahead = wanted;  // runs printed and not yet handed on, at most

  auto work = [&] {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock held(lock);
        changed.wait(held, [&] { return stop || next >= runs.size() || next < consumed + ahead; });
        if (stop || next >= runs.size()) return;
        i = next++;
      }
      Run& run = runs[i];
      try {
        auto printer = std::make_unique<StreamPrinter>(text, unit, unitLength, run.from);
        printer->print(run.to, [&run](std::string_view piece) { run.out.emplace_back(piece); }, kRunBudget);
        if (printer->position() < run.to) run.rest = std::move(printer);
      } catch (const std::bad_alloc&) {
        std::vector<std::string>().swap(run.out);
        run.rest.reset();
        run.redo = true;
      }
      {
        std::lock_guard held(lock);
        run.ready = true;
      }
      changed.notify_all();
    }
  };

  std::vector<std::thread> workers;
  try {
    for (unsigned w = 0; w < wanted; ++w) workers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads than asked for: those that started do the work.
  }
  auto finish = [&] {
    {
      std::lock_guard held(lock);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& w : workers) w.join();
  };
  if (workers.empty()) {
    printStreaming(text, unit, unitLength, sink);
    return;
  }

  try {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      Run& run = runs[i];
      {
        std::unique_lock held(lock);
        changed.wait(held, [&] { return run.ready; });
      }
      for (std::string& piece : run.out) {
        sink(piece);
        std::string().swap(piece);
      }
      std::vector<std::string>().swap(run.out);
      if (run.redo) StreamPrinter(text, unit, unitLength, run.from).print(run.to, sink);
      else if (run.rest) run.rest->print(run.to, sink);
      run.rest.reset();
      {
        std::lock_guard held(lock);
        consumed = i + 1;
      }
      changed.notify_all();
    }
  } catch (...) {
    finish();  // the sink refused: stop the workers before passing it on
    throw;
  }
  finish();
}

}  // namespace qb::json::detail
