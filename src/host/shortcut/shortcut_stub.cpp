// Placeholder until the X11 layer lands: every command fails with a text.
#include "host/shortcut/shortcut_service.h"

namespace qb::host {
namespace {

class UnavailableShortcuts final : public Service {
 public:
  QString name() const override { return QStringLiteral("global-shortcut"); }
  void handle(Call call) override {
    if (call.command == QLatin1String("is_registered")) {
      call.respond(Reply::ok(false));
      return;
    }
    call.respond(Reply::fail(QStringLiteral("global shortcuts are not available")));
  }
};

}  // namespace

std::unique_ptr<Service> makeShortcutService() { return std::make_unique<UnavailableShortcuts>(); }

}  // namespace qb::host
