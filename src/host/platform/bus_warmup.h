#pragma once
// The session bus, connected on a thread of its own while the display is connected and the interface
// is built. It starts before the application object, while the process is still small: where no bus
// runs, the bus launcher is started by forking this process, and the interface thread then pays a
// copy-on-write fault for every page it writes; the fewer pages by then, the cheaper. Qt's
// accessibility bridge connects to it when the first widget reports a change, long before the
// window is shown, and the theme portal follows it later. Connecting takes a few round trips to the
// bus, or, where no bus runs, starting the bus launcher and waiting for it. Qt's bus connections are
// shared and thread-safe: whoever asks in the meantime waits for the same connection.

#include <thread>

namespace qb::platform {

class BusWarmUp {
 public:
  BusWarmUp();   // starts connecting; no application object needed
  ~BusWarmUp();  // joins the thread
  BusWarmUp(const BusWarmUp&) = delete;
  BusWarmUp& operator=(const BusWarmUp&) = delete;
  void join();

 private:
  std::thread thread_;
};

}  // namespace qb::platform
