// Linux: the D-Bus session bus through QtDBus, whose connection manager serves every thread.
#include "host/platform/bus_warmup.h"

#include <QDBusConnection>

#include <system_error>

namespace qb::platform {

BusWarmUp::BusWarmUp() {
  try {
    thread_ = std::thread([] { (void)QDBusConnection::sessionBus(); });
  } catch (const std::system_error&) {
    // No thread: the first caller connects, as it would without this.
  }
}

BusWarmUp::~BusWarmUp() { join(); }

void BusWarmUp::join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace qb::platform
