#pragma once
// The clipboard service ("plugin:clipboard-manager|write_text"): replaces the system clipboard's
// content with plain text.

#include "host/bridge/bridge.h"

namespace qb::host {

class ClipboardService final : public Service {
 public:
  QString name() const override { return QStringLiteral("clipboard-manager"); }
  void handle(Call call) override;
};

}  // namespace qb::host
