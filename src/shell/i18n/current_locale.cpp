// The current locale starts as the one detected from the system's preferred languages, so the
// interface speaks the user's language before the settings are read; the settings store replaces it
// with a stored supported locale once loaded.

#include "shell/i18n/current_locale.h"

namespace qb::i18n {

CurrentLocale& CurrentLocale::instance() {
  static CurrentLocale* const locale = new CurrentLocale();  // lives for the process, like the views
  return *locale;
}

CurrentLocale::CurrentLocale() : code_(detectLocale(systemPreferredLanguages())) {}

void CurrentLocale::set(const QString& code) {
  if (!isSupported(code) || code == code_) return;
  code_ = code;
  emit changed(code_);
}

}  // namespace qb::i18n
