#pragma once
// The session bus, connected on a thread of its own while the interface is built. Qt's
// accessibility bridge connects to it when the first widget reports a change, long before the
// window is shown, and the theme portal follows it later. Connecting takes a few round trips to the
// bus, or, where no bus runs, starting the bus launcher and waiting for it. Qt's bus connections are
// shared and thread-safe: whoever asks in the meantime waits for the same connection.

#include <thread>

namespace qb::platform {

class BusWarmUp {
 public:
  BusWarmUp();   // starts connecting (the application object must exist)
  ~BusWarmUp();  // joins the thread
  BusWarmUp(const BusWarmUp&) = delete;
  BusWarmUp& operator=(const BusWarmUp&) = delete;
  void join();

 private:
  std::thread thread_;
};

}  // namespace qb::platform
