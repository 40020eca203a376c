#pragma once
// The system's font configuration, loaded on a thread of its own at start-up. Reading it (the
// configuration files and the font caches) takes a few milliseconds that would otherwise come in
// front of the first text the interface measures; started before the application object, it
// overlaps the connection to the display. The font database Qt builds afterwards finds it loaded.

#include <thread>

namespace qb::platform {

class FontWarmUp {
 public:
  FontWarmUp();   // starts the thread (where there is nothing to load, does nothing)
  ~FontWarmUp();  // joins it
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;
  // Waits until the configuration is loaded: before the first widget measures text.
  void join();

 private:
  std::thread thread_;
};

}  // namespace qb::platform
