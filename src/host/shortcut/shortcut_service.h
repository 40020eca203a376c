#pragma once
// The global-shortcut service ("plugin:global-shortcut|register", "unregister", "is_registered"):
// system-wide hot keys owned by this process, with Pressed / Released events on the caller's channel.

#include <memory>

#include "host/bridge/bridge.h"

namespace qb::host {

std::unique_ptr<Service> makeShortcutService();

}  // namespace qb::host
