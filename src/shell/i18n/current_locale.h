#pragma once
// The interface's current locale, shared by every view. Switching it emits changed(), on which every
// visible text is looked up again (views connect to it and re-render their texts at once).

#include <QObject>
#include <QString>

#include "shell/i18n/localizer.h"

namespace qb::i18n {

class CurrentLocale : public QObject {
  Q_OBJECT
 public:
  static CurrentLocale& instance();
  QString code() const { return code_; }
  void set(const QString& code);  // ignored unless supported; emits changed() when it differs

 signals:
  void changed(const QString& code);

 private:
  CurrentLocale();
  QString code_;
};

// The text of `key` in the current locale.
inline QString tr(const QString& key, const QHash<QString, QString>& params = {}) {
  return text(CurrentLocale::instance().code(), key, params);
}
// The same for a key constant (shell/i18n/keys.h): tr(qb::keys::common::copy).
inline QString tr(Key key, const QHash<QString, QString>& params = {}) {
  return tr(QString::fromLatin1(key.path), params);
}

}  // namespace qb::i18n
