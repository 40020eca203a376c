// Linux: fontconfig's FcInit loads the configuration and the caches once per process, safely from
// any thread (Qt's own call later finds them loaded); asking the font database for its families
// fills it from fontconfig's list.
#include "host/platform/font_warmup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace qb::platform {

FontWarmUp::FontWarmUp() {
  try {
    thread_ = std::thread([this] {
      FcInit();
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return step_ != Step::Waiting; });
      if (step_ != Step::Fill) return;
      lock.unlock();
      (void)QFontDatabase::families();
    });
  } catch (const std::system_error&) {
    // No thread: Qt loads the configuration itself when it first needs it.
  }
}

FontWarmUp::~FontWarmUp() { join(); }

void FontWarmUp::applicationReady() {
  {
    std::lock_guard lock(mutex_);
    if (step_ == Step::Waiting) step_ = Step::Fill;
  }
  changed_.notify_all();
}

void FontWarmUp::join() {
  {
    std::lock_guard lock(mutex_);
    if (step_ == Step::Waiting) step_ = Step::Stop;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

}  // namespace qb::platform
