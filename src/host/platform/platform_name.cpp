// The platform's name, fixed when the program is built.
#include "host/platform/platform.h"

namespace qb::platform {

QString platformName() {
#if defined(Q_OS_WIN)
  return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("macOS");
#elif defined(Q_OS_LINUX)
  return QStringLiteral("Linux");
#else
  return QStringLiteral("unknown");
#endif
}

}  // namespace qb::platform
