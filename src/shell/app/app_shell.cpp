#include "shell/app/app_shell.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGraphicsBlurEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/app/command_palette.h"
#include "shell/app/side_menu.h"
#include "shell/app/startup_overlay.h"
#include "shell/catalogue/catalogue.h"
#include "shell/dashboard/dashboard_view.h"
#include "shell/i18n/current_locale.h"
#include "shell/settings/settings_view.h"
#include "shell/stores/app_store.h"
#include "shell/stores/settings_store.h"
#include "shell/stores/toolbox_store.h"
#include "shell/view_registry.h"
#include "common/keys.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/keyboard.h"
#include "shell/widgets/scroll_bars.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::shell {
namespace {

using Factory = QWidget* (*)(QWidget*);

Factory viewFactory(const QString& toolId) {
  static const QHash<QString, Factory> table = [] {
    QHash<QString, Factory> byId;
    for (const auto& entry : qb::views::registry()) byId.insert(entry.id, entry.factory);
    return byId;
  }();
  return table.value(toolId, nullptr);
}

// Whether the keyboard can type into the widget now (a text field that is shown, enabled, editable
// and reached by Tab).
bool takesTyping(const QWidget* w) {
  if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
  return false;
}

// The interface title: a tool's title, " · " and the product name; otherwise the product name.
QString titleFor(const QString& path) {
  const QString name = qb::i18n::tr(QStringLiteral("app.name"));
  if (const auto* tool = qb::catalogue::byPath(path)) {
    return qb::catalogue::toolTitle(*tool) + QStringLiteral(" \u00b7 ") + name;
  }
  return name;
}

// The content area takes whatever room the menu leaves, so its size hint places nothing. QScrollArea's
// own hint is its page's, and asking a page for one runs a layout pass of its own: on the dashboard,
// at the few pixels' width a hint starts from (the cards take no width of their own), which shapes
// every card title at each of its faces. The hint here is the plain scroll area's.
class ContentArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override { return QAbstractScrollArea::sizeHint(); }
};

}  // namespace

AppShell::AppShell(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("appShell"));
  body_ = new QWidget(this);
  auto* row = new QHBoxLayout(body_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  menu_ = new SideMenu(body_);
  row->addWidget(menu_);

  content_ = new ContentArea(body_);
  content_->setObjectName(QStringLiteral("contentArea"));
  content_->setFrameShape(QFrame::NoFrame);
  content_->setWidgetResizable(true);
  content_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The area only scrolls: the keyboard goes to what is on the page, never to the area itself.
  content_->setFocusPolicy(Qt::NoFocus);
  page_ = new QWidget(content_);
  page_->setObjectName(QStringLiteral("contentPage"));
  pageLayout_ = new QVBoxLayout(page_);
  pageLayout_->setContentsMargins(24, 20, 24, 32);
  pageLayout_->setSpacing(0);
  content_->setWidget(page_);
  row->addWidget(content_, 1);
  // Thin bars over the edge: a page keeps its width whether it scrolls or not.
  qb::widgets::installOverlayScrollBars(content_);

  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(body_);

  handle_ = new QToolButton(this);
  handle_->setObjectName(QStringLiteral("collapseHandle"));
  handle_->setFixedSize(24, 24);
  handle_->setIconSize(QSize(14, 14));
  handle_->setCursor(Qt::PointingHandCursor);
  handle_->setFocusPolicy(Qt::StrongFocus);
  connect(handle_, &QToolButton::clicked, this, [this] { menu_->setCollapsed(!menu_->collapsed()); });
  connect(menu_, &SideMenu::collapsedChanged, this, [this] {
    restyle();
    placeHandle();
  });

  overlay_ = new StartupOverlay(this);
  connect(overlay_, &StartupOverlay::retryRequested, this, [] { qb::stores::AppStore::instance().retry(); });
  connect(overlay_, &StartupOverlay::setAsideRequested, this, [] { qb::stores::AppStore::instance().setAsideAndRetry(); });
  connect(menu_, &SideMenu::navigateRequested, this, &AppShell::open);
  connect(&qb::stores::AppStore::instance(), &qb::stores::AppStore::phaseChanged, this, &AppShell::syncPhase);
  connect(&qb::i18n::CurrentLocale::instance(), &qb::i18n::CurrentLocale::changed, this, [this](const QString& code) {
    // The document language follows the interface locale; the title keeps its language until the
    // next navigation.
    window()->setLocale(QLocale(code));
    restyle();  // the collapse handle's name and tooltip
  });
  window()->setLocale(QLocale(qb::i18n::CurrentLocale::instance().code()));

  qApp->installEventFilter(this);

  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, &AppShell::restyle);
  restyle();
  qb::widgets::installButtonKeys();
  navigate(QStringLiteral("/"));
  syncPhase();
}

// The window's shortcuts first; then Tab, for which the chain is put in reading order just before
// the focus moves, so that it also holds for widgets a view creates later (rebuilt cards, fields
// shown once used).
bool AppShell::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == window()) {
    if (shortcut(static_cast<QKeyEvent*>(event))) return true;
  }
  if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* focus = static_cast<QWidget*>(watched);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && isAncestorOf(focus)) {
      const QList<QWidget*> chain = orderTabs();
      // A view that holds the focus itself (the settings view takes it when opened) is no stop of
      // the chain: Tab goes to its first control, Shift+Tab to the stop before that.
      if (!chain.contains(focus)) {
        for (qsizetype i = 0; i < chain.size(); ++i) {
          if (!focus->isAncestorOf(chain[i]) || !chain[i]->isVisible() || !chain[i]->isEnabled()) continue;
          QWidget* to = key == Qt::Key_Tab ? chain[i] : chain[(i + chain.size() - 1) % chain.size()];
          to->setFocus(key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
          return true;
        }
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

QList<QWidget*> AppShell::orderTabs() {
  // Reading order: the menu, the collapse handle on its edge, then the page.
  QList<QWidget*> chain = qb::widgets::readingOrder(this);
  chain.removeAll(handle_);
  qsizetype afterMenu = 0;
  for (qsizetype i = 0; i < chain.size(); ++i) {
    if (menu_->isAncestorOf(chain[i])) afterMenu = i + 1;
  }
  chain.insert(afterMenu, handle_);
  qb::widgets::chainTabs(chain);
  return chain;
}

void AppShell::restyle() {
  const auto& c = qb::widgets::colors();
  const QColor fg = c.text;
  handle_->setIcon(qb::widgets::icon(menu_->collapsed() ? QStringLiteral("chevron-right") : QStringLiteral("chevron-left"),
                                     fg, 14));
  const QString label = qb::i18n::tr(menu_->collapsed() ? qb::keys::app::expandMenu : qb::keys::app::collapseMenu);
  handle_->setToolTip(label);
  handle_->setAccessibleName(label);
  handle_->setStyleSheet(
      QStringLiteral("QToolButton#collapseHandle { background: %1; border: 1px solid %2; border-radius: 12px; }"
                     "QToolButton#collapseHandle:hover { border-color: #18a058; }"
                     "QToolButton#collapseHandle:focus { border: 2px solid #18a058; }")
          .arg(c.surface.name(QColor::HexArgb), c.border.name(QColor::HexArgb)));
  content_->setStyleSheet(QStringLiteral("QScrollArea#contentArea { background: transparent; border: none; }"
                                         "QWidget#contentPage { background: transparent; }"));
}

void AppShell::placeHandle() {
  handle_->move(menu_->width() - handle_->width() / 2, (height() - handle_->height()) / 2);
  handle_->raise();
  if (!overlay_->isHidden()) overlay_->raise();
}

void AppShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  overlay_->setGeometry(rect());
  placeHandle();
}

void AppShell::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  overlay_->setGeometry(rect());
  placeHandle();
  if (autoStart_ && !started_) {
    started_ = true;
    QTimer::singleShot(0, this, [] { qb::stores::AppStore::instance().initialize(); });
  }
}

void AppShell::syncPhase() {
  const bool ready = qb::stores::AppStore::instance().phase() == qb::stores::AppStore::Phase::Ready;
  if (ready) {
    body_->setGraphicsEffect(nullptr);
    body_->setEnabled(true);
    handle_->show();
  } else {
    if (!body_->graphicsEffect()) {
      auto* blur = new QGraphicsBlurEffect(body_);
      blur->setBlurRadius(10);
      body_->setGraphicsEffect(blur);
    }
    body_->setEnabled(false);
    handle_->hide();  // it sits outside the blurred part, so it goes while the overlay is up
  }
  overlay_->setGeometry(rect());
  overlay_->sync();
}

QWidget* AppShell::createView(const QString& path) {
  if (path == QLatin1String("/")) {
    auto* dashboard = new DashboardView(page_);
    connect(dashboard, &DashboardView::openTool, this, &AppShell::open);
    return dashboard;
  }
  if (path == QLatin1String("/settings")) return new SettingsView(page_);
  if (const auto* tool = qb::catalogue::byPath(path)) {
    if (Factory factory = viewFactory(tool->id)) {
      if (QWidget* view = factory(page_)) return view;
    }
    return new qb::widgets::ToolPage(tool->id, page_);
  }
  return new QWidget(page_);  // no catch-all route: an empty content area
}

CommandPalette* AppShell::palette() {
  if (!palette_) {
    palette_ = new CommandPalette(this);
    connect(palette_, &CommandPalette::chosen, this, &AppShell::open);
  }
  return palette_;
}

void AppShell::closePalette() {
  if (palette_) palette_->close();
}

// Shortcuts of the window, taken before the focused field sees the key (a line edit would otherwise
// keep Ctrl+K for itself): Ctrl+K the palette, Ctrl+L or Ctrl+F the menu's search, Ctrl+1 to Ctrl+9
// the first nine favourites, Ctrl+, the settings. They work only once start-up is done.
bool AppShell::shortcut(const QKeyEvent* key) {
  if (key->modifiers() != Qt::ControlModifier) return false;
  if (qb::stores::AppStore::instance().phase() != qb::stores::AppStore::Phase::Ready) return false;
  switch (key->key()) {
    case Qt::Key_K:
      palette()->popUp();
      return true;
    case Qt::Key_L:
    case Qt::Key_F:
      closePalette();
      if (menu_->collapsed()) menu_->setCollapsed(false);
      menu_->searchBox()->setFocus(Qt::ShortcutFocusReason);
      menu_->searchBox()->selectAll();
      return true;
    case Qt::Key_Comma:
      closePalette();
      open(QStringLiteral("/settings"));
      return true;
    default:
      break;
  }
  if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
    const QStringList favorites = qb::stores::ToolboxStore::instance().favoriteIds();
    const int n = key->key() - Qt::Key_1;
    if (n < favorites.size()) {
      if (const auto* tool = qb::catalogue::byId(favorites[n])) {
        closePalette();
        open(tool->path);
      }
    }
    return true;
  }
  return false;
}

// Escape that no field used: in a tool, the keyboard goes back to its input.
void AppShell::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && qb::catalogue::byPath(currentPath_)) {
    focusView();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AppShell::open(const QString& path) {
  const bool changes = path != currentPath_ || !view_;
  navigate(path);
  if (changes) focusView();
}

void AppShell::focusView() {
  if (!view_) return;
  orderTabs();
  // The settings view has nothing to type into first: it takes the focus itself, and Tab goes on to
  // its first control (arrow keys on a radio button would change the theme).
  if (!qobject_cast<SettingsView*>(view_.data())) {
    // The first text field in Tab order, so that typing goes into the tool (or the dashboard's search).
    // (Widgets a view creates later, such as rebuilt cards, may sit after others in the chain.)
    for (QWidget* w = view_->nextInFocusChain(); w && w != view_; w = w->nextInFocusChain()) {
      if (view_->isAncestorOf(w) && takesTyping(w)) {
        w->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }
  // Nothing to type into: the view itself, so the focus leaves the menu and Tab continues in the view.
  view_->setFocus(Qt::OtherFocusReason);
}

void AppShell::navigate(const QString& path) {
  if (path == currentPath_ && view_) return;
  currentPath_ = path;
  // The old view goes first, so its timers and state end before the new view starts.
  if (view_) {
    pageLayout_->removeWidget(view_);
    view_->hide();
    // Deleted once control is back in the event loop (a card's click may be what brought us here);
    // until then it must not rebuild itself on the stores' signals (the use recorded below).
    QObject::disconnect(&qb::stores::ToolboxStore::instance(), nullptr, view_, nullptr);
    QObject::disconnect(&qb::stores::SettingsStore::instance(), nullptr, view_, nullptr);
    QObject::disconnect(&qb::i18n::CurrentLocale::instance(), nullptr, view_, nullptr);
    view_->deleteLater();
  }
  page_->setUpdatesEnabled(false);
  view_ = createView(path);
  pageLayout_->addWidget(view_);
  // Showing a view lays it out at once, at its present size. Before the window is first shown that
  // size is a placeholder (100 x 30), and the dashboard would shape every card title at a few pixels'
  // width for nothing: the view is then shown with the window, at its real size.
  if (page_->isVisible()) view_->show();
  page_->setUpdatesEnabled(true);
  content_->verticalScrollBar()->setValue(0);
  menu_->setCurrentPath(path);

  if (const auto* tool = qb::catalogue::byPath(path)) qb::stores::ToolboxStore::instance().recordUse(tool->id);
  const QString title = titleFor(path);
  if (title != title_) {
    title_ = title;
    emit titleChanged(title_);
  }
  emit navigated(path);
}

}  // namespace qb::shell
