#pragma once
// The captions of the MD5 tool's four rows, built from "MD5" and catalogue texts joined by " · ", so
// they follow the interface locale. Shared by the view and the CLI entry (which uses en-US).

#include "common/keys.h"
#include "shell/i18n/localizer.h"

#include <QStringList>

namespace qb::md5 {

inline QStringList rowLabels(const QString& locale) {
  const QString sep = QStringLiteral(" \u00B7 ");
  const QString md5 = QStringLiteral("MD5");
  const QString d32 = qb::i18n::text(locale, qb::keys::tools::md5::bits32);
  const QString d16 = qb::i18n::text(locale, qb::keys::tools::md5::bits16);
  const QString upper = qb::i18n::text(locale, qb::keys::tools::md5::uppercase);
  return {md5 + sep + d32 + sep + upper, md5 + sep + d32, md5 + sep + d16 + sep + upper, md5 + sep + d16};
}

}  // namespace qb::md5
