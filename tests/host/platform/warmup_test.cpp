// The start-up threads: the font thread ends whether or not the application object ever comes
// (a failed start must not hang at exit), fills the font database while the main thread measures
// text, and the bus thread returns whether or not a session bus runs.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>

#include <memory>

#include "host/platform/bus_warmup.h"
#include "host/platform/font_warmup.h"

namespace qb::platform {
namespace {

TEST(FontWarmUp, EndsWithoutTheApplication) {
  { FontWarmUp fonts; }  // the destructor joins a thread still waiting for the application
  FontWarmUp fonts;
  fonts.join();
  fonts.applicationReady();  // too late: nothing runs, nothing hangs
  fonts.join();
}

TEST(FontWarmUp, FillsTheDatabaseWhileTextIsMeasured) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  FontWarmUp fonts;
  int argc = 1;
  char name[] = "warmup_test";
  char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  fonts.applicationReady();
  QFont font;
  font.setPixelSize(14);
  EXPECT_GT(QFontMetrics(font).horizontalAdvance(QStringLiteral("Quillbench")), 0);
  fonts.join();
  EXPECT_FALSE(QFontDatabase::families().isEmpty());

  BusWarmUp bus;
  bus.join();
  bus.join();
}

}  // namespace
}  // namespace qb::platform
