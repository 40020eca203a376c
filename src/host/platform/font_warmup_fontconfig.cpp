// Linux: fontconfig's FcInit loads the configuration and the caches once per process, safely from
// any thread; Qt's own call later returns at once.
#include "host/platform/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qb::platform {

FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread: Qt loads the configuration itself when it first needs it.
  }
}

FontWarmUp::~FontWarmUp() { join(); }

void FontWarmUp::join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace qb::platform
