// Every registered tool view is a catalogue tool, registered once: a view declared under a misspelt
// or retired id would never be reachable from the menu.
#include <gtest/gtest.h>

#include <set>

#include "shell/catalogue/catalogue.h"
#include "shell/view_registry.h"

TEST(ViewRegistry, EveryViewIsACatalogueToolOnce) {
  std::set<QString> seen;
  for (const qb::views::RegistryEntry& e : qb::views::registry()) {
    EXPECT_NE(qb::catalogue::byId(e.id), nullptr) << e.id.toStdString();
    EXPECT_TRUE(seen.insert(e.id).second) << "registered twice: " << e.id.toStdString();
    EXPECT_NE(e.factory, nullptr) << e.id.toStdString();
  }
}
