#pragma once
// The window service ("plugin:window|is_visible", "show", "hide", "unminimize", "set_focus"): the
// interface addresses a window by its label. Window operations run on the interface thread.

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>

#include "host/bridge/bridge.h"

namespace qb::host {

class WindowService final : public Service {
 public:
  QString name() const override { return QStringLiteral("window"); }
  void handle(Call call) override;

  // Makes a window reachable under `label` (the host's main window is "main").
  void addWindow(const QString& label, QWidget* window);

 private:
  std::map<QString, QPointer<QWidget>> windows_;
};

}  // namespace qb::host
