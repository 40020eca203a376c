// The placement file as a user's disk may hold it: any bytes must be read without a crash, and a
// placement that is read must be within the limits the service promises.
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "host/services/window_state_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/.window-state.json");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  qb::host::WindowStateService service(path);
  const auto p = service.saved(QStringLiteral("main"));
  if (p && p->hasSize && (p->geometry.width() < 1 || p->geometry.height() < 1)) __builtin_trap();
  return 0;
}
