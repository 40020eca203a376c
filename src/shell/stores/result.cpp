/*
 * Turns a failure, whether text, exception, JSON value or existing record, into an ErrorRecord
 * under the caller's scope, with a fixed text where a JSON value or an exception offers none.
 */
#include "shell/stores/result.h"

#include <QJsonObject>

namespace qb::stores {
namespace {
const QString kUnknown = QStringLiteral("unknown error");
}

ErrorRecord makeErrorRecord(const QString& scope, const QString& failure) { return {scope, failure}; }

ErrorRecord makeErrorRecord(const QString& scope, const std::exception& failure) {
  const QString text = QString::fromUtf8(failure.what());
  return {scope, text.isEmpty() ? kUnknown : text};
}

ErrorRecord makeErrorRecord(const QString& scope, const QJsonValue& failure) {
  if (failure.isString()) return {scope, failure.toString()};
  if (failure.isObject()) {
    const QJsonObject object = failure.toObject();
    if (object.contains(QStringLiteral("message"))) {
      const QJsonValue message = object.value(QStringLiteral("message"));
      if (message.isNull() || message.isUndefined()) return {scope, kUnknown};
      if (message.isString()) return {scope, message.toString()};
      if (message.isBool()) return {scope, message.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
      // Uses QString's default of six significant digits: 404 gives "404", but 1234567 gives
      // "1.23457e+06".
      if (message.isDouble()) return {scope, QString::number(message.toDouble())};
      return {scope, message.isArray() ? QStringLiteral("[array]") : QStringLiteral("[object Object]")};
    }
  }
  return {scope, kUnknown};
}

// The new scope replaces the old one; the kind is kept so that callers can still branch on it.
ErrorRecord makeErrorRecord(const QString& scope, const ErrorRecord& failure) {
  return {scope, failure.message, failure.kind};
}

}  // namespace qb::stores
