#pragma once
// Shared by the widget tests: the host's clipboard service as the bridge sees it, the value a
// CopyField shows, and the set-up every widget test does (theme, a bridge without services, clean
// clipboard writers, clipboard and favourites between tests).

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "host/bridge/bridge.h"
#include "shell/app/context.h"
#include "shell/catalogue/catalogue.h"
#include "shell/i18n/current_locale.h"
#include "shell/stores/toolbox_store.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/flow_layout.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"
#include "shell/widgets/wrap.h"

using namespace qb::widgets;


namespace qb::widgets::testing {


// The host's clipboard service as the bridge sees it: records what it was asked, answers as told.
class FakeClipboardService : public qb::host::Service {
 public:
  explicit FakeClipboardService(bool refuse, QStringList* seen) : refuse_(refuse), seen_(seen) {}
  QString name() const override { return QStringLiteral("clipboard-manager"); }
  void handle(qb::host::Call call) override {
    *seen_ << call.command + QLatin1Char(':') + call.args.value(QStringLiteral("text")).toString();
    call.respond(refuse_ ? qb::host::Reply::fail(QStringLiteral("clipboard busy")) : qb::host::Reply::ok());
  }

 private:
  bool refuse_;
  QStringList* seen_;
};

QString shownValue(const CopyField& field) { return field.valueLabel()->text().remove(QChar(0x200B)); }


// Once per test program: the light theme and a bridge with no services (every command is refused).
inline std::unique_ptr<qb::host::Bridge> setUpWidgetTests() {
  applyTheme(false);
  auto bridge = std::make_unique<qb::host::Bridge>();
  qb::shell::setContext(bridge.get(), QStringLiteral("main"));
  return bridge;
}

// Before each test: the default clipboard writers, an empty clipboard, no favourites.
inline void resetBetweenTests() {
  resetClipboardWriters();
  QGuiApplication::clipboard()->clear();
  qb::stores::ToolboxStore::instance().resetForTests();
}

}  // namespace qb::widgets::testing
