// The per-user folder follows the XDG convention and is named after the identifier.
#include "host/paths/paths.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>

// The variable changes within one process, so dataFolder() has to look at the environment on each
// call; a result cached from the first case would fail the later ones.
TEST(Paths, PerUserFolderFollowsXdgDataHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    QString expected;
  };
  const QString home = QDir::homePath();
  // An absolute path is used with its trailing slash collapsed; unset, empty and relative values
  // all fall back to .local/share under home.
  const std::vector<Case> cases = {
      {"/srv/data", QStringLiteral("/srv/data/com.wendmark.quillbench")},
      {"/srv/data/", QStringLiteral("/srv/data/com.wendmark.quillbench")},
      {nullptr, home + QStringLiteral("/.local/share/com.wendmark.quillbench")},
      {"", home + QStringLiteral("/.local/share/com.wendmark.quillbench")},
      {"relative/dir", home + QStringLiteral("/.local/share/com.wendmark.quillbench")},
  };
  for (const Case& c : cases) {
    if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(qb::host::dataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}
