// Placeholder until the Linux layer lands: English, "Linux", never dark.
#include "host/platform/platform.h"

namespace qb::platform {

QStringList preferredLanguages() { return {QStringLiteral("en-US")}; }
QString platformName() { return QStringLiteral("Linux"); }

SystemTheme& SystemTheme::instance() {
  static SystemTheme theme;
  return theme;
}
void SystemTheme::start() { started_ = true; }
void SystemTheme::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  emit changed(dark);
}

}  // namespace qb::platform
