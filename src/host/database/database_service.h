#pragma once
// The database service of the bridge ("plugin:sql|load", "execute", "select", "close"). Each command
// runs on the service's worker threads and answers through the bridge, which delivers the answer on
// the interface thread.

#include <memory>

#include "host/bridge/bridge.h"
#include "host/database/database.h"

namespace qb::host {

std::unique_ptr<Service> makeDatabaseService(std::shared_ptr<Database> database, int workers = 4);

}  // namespace qb::host
