// The placement file as a user's disk may hold it: any bytes must be read and applied to a window
// without a crash (UBSan watches the number conversions), a placement that is read must be within
// the limits the service promises, and the restored window must fit the screen unless its minimum
// size is larger.
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <cstddef>
#include <cstdint>

#include "host/services/window_state_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int argc = 1;
  static char name[] = "window_state_fuzzer";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)app;
  static QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/.window-state.json");
  const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  // The bytes as the whole file, and as the fields of the "main" entry (which reaches the number
  // checks and restore() far sooner than random bytes find the file's shape).
  for (const QByteArray& bytes : {raw, QByteArray("{\"main\": {") + raw + QByteArray("}}")}) {
    {
      QFile f(path);
      if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
      f.write(bytes);
    }
    qb::host::WindowStateService service(path);
    const auto p = service.saved(QStringLiteral("main"));
    if (p && p->hasSize && (p->geometry.width() < 1 || p->geometry.height() < 1)) __builtin_trap();

    QWidget window;
    window.setMinimumSize(960, 640);
    window.setGeometry(QRect(0, 0, 1200, 800));
    if (service.restore(QStringLiteral("main"), &window) && p && p->hasSize) {
      const QSize limit =
          QGuiApplication::primaryScreen()->availableGeometry().size().expandedTo(window.minimumSize());
      if (window.width() > limit.width() || window.height() > limit.height()) __builtin_trap();
    }
  }
  return 0;
}
