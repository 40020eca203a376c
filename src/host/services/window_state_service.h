#pragma once
// Window placement memory: ".window-state.json" in the per-user folder holds, per window label, the
// six remembered properties (size, position, maximised, visible, decorations, full screen). The file
// is read when the service is created, applied when a window is created (before it is shown) and
// written when the window closes. A missing, unreadable or malformed file, or a position on no
// current screen, is ignored (the window keeps its centred default); nothing here is ever fatal.

#include <QJsonObject>
#include <QRect>
#include <QString>

#include "host/bridge/bridge.h"

class QWidget;

namespace qb::host {

struct WindowPlacement {
  QRect geometry;  // inner (client) geometry of the normal, not maximised window
  bool hasSize = false;
  bool hasPosition = false;
  bool maximized = false;
  bool visible = true;
  bool decorated = true;
  bool fullscreen = false;
};

class WindowStateService final : public Service {
 public:
  static constexpr const char* kFileName = ".window-state.json";

  // `filePath`: the placement file; read now if it exists.
  explicit WindowStateService(QString filePath);

  QString name() const override { return QStringLiteral("window-state"); }
  void handle(Call call) override;  // offers no command to the interface

  // The saved placement of `label`, if any.
  std::optional<WindowPlacement> saved(const QString& label) const;

  // Applies the saved placement to a window that is created but not shown yet. The window is
  // always to be shown afterwards, even if it was hidden when the placement was saved: a program
  // without a tray icon must not start invisible. Returns whether a placement was applied.
  bool restore(const QString& label, QWidget* window) const;

  // Records the window's current placement under `label` and writes the file (creating the folder).
  bool save(const QString& label, const QWidget* window);

  static WindowPlacement capture(const QWidget* window);

 private:
  QString path_;
  QJsonObject state_;
};

}  // namespace qb::host
