#pragma once
// The system's fonts, made ready on a thread of its own at start-up. Reading the font configuration
// (its files and the font caches) and filling Qt's font database take a few milliseconds that would
// otherwise come in front of the first text the interface measures. The configuration loads while
// the application object connects to the display; the database fills, once that object exists,
// while the main thread sets up the services and the window. Qt's font database is thread-safe: a
// text measured in the meantime waits for it.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace qb::platform {

class FontWarmUp {
 public:
  FontWarmUp();   // starts loading the configuration (where there is nothing to load, does nothing)
  ~FontWarmUp();  // joins the thread
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;
  // The application object exists: the thread goes on to fill the font database.
  void applicationReady();
  // Waits for the thread (without applicationReady(), it stops after the configuration).
  void join();

 private:
  enum class Step { Waiting, Fill, Stop };
  std::mutex mutex_;
  std::condition_variable changed_;
  Step step_ = Step::Waiting;
  std::thread thread_;
};

}  // namespace qb::platform
