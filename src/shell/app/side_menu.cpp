/*
 * Draws the side menu in two forms, a tree with a search box and a narrow strip of icon buttons,
 * and marks the entry for one current path in whichever is shown. Changes of search text,
 * language, theme or form end in rebuild(), which remakes the visible form from the catalogue
 * search and then calls syncSelection(). Choosing a page only emits navigateRequested(); the mark
 * moves once the owner answers with setCurrentPath(). Open groups are remembered by key in
 * expanded_, outside the tree, because its items are thrown away on each rebuild. The strip's
 * widgets stay null until the first collapse.
 */
#include "shell/app/side_menu.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "shell/catalogue/catalogue.h"
#include "shell/dashboard/search_box.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/press.h"
#include "shell/widgets/scroll_bars.h"
#include "shell/widgets/theme.h"

namespace qb::shell {
namespace {

// A row's identity: the route path of a page or tool, or the prefix below plus the category id for
// a group. Selection, navigation and the set of open groups compare this key, so it must not
// contain translated text.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;    // icon name
constexpr int kGroupRole = Qt::UserRole + 3;   // true for a category group
const QString kCategoryPrefix = QStringLiteral("category:");
// Kept as a dynamic property on the tree, because the delegate holds only the tree and has to read
// what SideMenu's event filter wrote.
constexpr const char* kKeyboardFocus = "qbKeyboardFocus";  // the tree's focus came from the keyboard


QColor textColor() { return qb::widgets::colors().text; }
QColor borderColor() { return qb::widgets::colors().divider; }
QColor hoverColor() { return qb::widgets::colors().hover; }
QColor selectedColor() { return qb::widgets::colors().accentSoft; }

// Lays `text` out in lines of `width` (at word boundaries where possible, inside a word only when it
// alone is too wide); with a painter, draws the lines vertically centred in `box`.
int wrapText(const QString& text, const QFont& font, int width, QPainter* p = nullptr, const QRect& box = {}) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  // Each line advances by the font's own spacing, even when fallback glyphs are taller. sizeHint()
  // multiplies the same measure by the line count, so the row it asks for fits what is drawn.
  const qreal spacing = metrics.lineSpacing();
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A width of zero or less, possible in a very narrow row, is laid out as 1 px instead.
    line.setLineWidth(std::max(1, width));
    // The baseline goes where the text face puts it. A fallback face (the CJK one) has a taller
    // ascent, and a line laid out by its own ascent would sit lower than the icon beside it.
    line.setPosition(QPointF(0, lines * spacing + metrics.ascent() - line.ascent()));
    ++lines;
  }
  layout.endLayout();
  if (p) {
    // Two lines of 15 px in a box 36 px high leave 6 px, so the first line starts 3 px down. Text
    // taller than the box gives a negative offset and spills over equally above and below.
    const qreal top = box.top() + (box.height() - lines * spacing) / 2;
    layout.draw(p, QPointF(box.left(), top));
  }
  return lines;
}

// Draws a menu row: rounded highlight, icon, text (elided with the full text as tool tip), and a
// chevron on the right of a group that shows whether it is open.
class MenuDelegate : public QStyledItemDelegate {
 public:
  // The tree is the delegate's parent and also its source of state: viewport width, indentation,
  // keyboard focus and which groups are open.
  explicit MenuDelegate(QTreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}

  // Where the text goes in a row of the given left edge and width.
  static QRect textArea(const QRect& row, int left, int iconSize, bool group) {
    // sizeHint() and paint() both take the text width from here, so they break a title at the same
    // places. If the two differed, a title could be painted on more lines than its row was
    // measured for. A group gives up 28 px on the right for its chevron, other rows 10 px.
    const int textLeft = left + iconSize + 10;
    const int right = row.right() - (group ? 28 : 10);
    return {textLeft, row.top(), std::max(0, right - textLeft), row.height()};
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A title too long for one line wraps onto a second rather than being cut.
    const bool child = index.parent().isValid();
    // Before the menu is first laid out the viewport has no real width yet; the menu's own width
    // stands in (rows are measured again when the viewport is resized).
    int width = tree_->viewport()->width();
    // A viewport under 116 px is taken as not laid out yet; 231 px is the expanded width less the
    // pixel of the right border.
    if (width < SideMenu::kExpandedWidth / 2) width = SideMenu::kExpandedWidth - 1;
    // paint() receives a rectangle that already starts after the indentation; here it is added by
    // hand. For a tool row in a 231 px viewport, left is 18 + 18 = 36, the text starts at 36 + 15
    // + 10 = 61 and ends at 222 - 10 = 212, which leaves 151 px.
    const int left = (child ? tree_->indentation() : 0) + 18;
    const QRect row(8, 0, std::max(0, width - 16), 40);
    const QRect area = textArea(row, left, child ? 15 : 16, index.data(kGroupRole).toBool());
    const int lines = wrapText(index.data(Qt::DisplayRole).toString(), option.font, area.width());
    const int base = child ? 38 : 40;
    // A single line keeps the base height unless the font needs more. Wrapped titles get 18 px on
    // top of their lines, so two lines of 15 px make a row of 48 px.
    return {width, lines <= 1 ? std::max(base, option.fontMetrics.height() + 16)
                              : lines * option.fontMetrics.lineSpacing() + 18};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The 8 px side inset has to agree with the row built in sizeHint(), since textArea() measures
    // from its right edge.
    const QRect row = option.rect.adjusted(8, 2, -8, -2);
    const bool selected = option.state & QStyle::State_Selected;
    const bool hovered = option.state & QStyle::State_MouseOver;
    const bool group = index.data(kGroupRole).toBool();
    // A click can leave a group as the tree's selected row until syncSelection() moves the
    // selection back, so a group is not filled as the current page. It can still show the hover
    // fill.
    if (selected && !group) {
      QPainterPath path;
      path.addRoundedRect(row, 6, 6);
      p->fillPath(path, selectedColor());
    } else if (hovered) {
      QPainterPath path;
      path.addRoundedRect(row, 6, 6);
      p->fillPath(path, hoverColor());
    }
    // The ring needs all three: this is the focused row, the tree has the focus, and the keyboard
    // brought it there. The inset of 0.75 px is half the pen width, which keeps the stroke inside
    // the row.
    if (option.state & QStyle::State_HasFocus && tree_->hasFocus() && tree_->property(kKeyboardFocus).toBool()) {
      p->setPen(QPen(qb::widgets::kAccent, 1.5));
      p->drawRoundedRect(QRectF(row).adjusted(0.75, 0.75, -0.75, -0.75), 6, 6);
    }
    const bool active = selected && !group;
    const QColor fg = active ? qb::widgets::kAccent : textColor();
    const int iconSize = index.parent().isValid() ? 15 : 16;
    const int left = option.rect.left() + 18;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QRect iconRect(left, row.center().y() - iconSize / 2, iconSize, iconSize);
    // The icon stored in the item was tinted with the text colour when the row was made, so the
    // active row draws a new one in the accent colour from the icon's name.
    if (active) {
      qb::widgets::icon(index.data(kIconRole).toString(), fg, iconSize).paint(p, iconRect);
    } else {
      icon.paint(p, iconRect);
    }
    const QRect textRect = textArea(row, left, iconSize, group);
    p->setPen(fg);
    p->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    wrapText(text, option.font, textRect.width(), p, textRect);
    if (group) {
      const bool open = tree_->isExpanded(index);
      const QRect chevron(row.right() - 22, row.center().y() - 7, 14, 14);
      qb::widgets::icon(open ? QStringLiteral("chevron-up") : QStringLiteral("chevron-down"), textColor(), 14)
          .paint(p, chevron);
    }
    p->restore();
  }

 private:
  QTreeWidget* tree_;
};

}  // namespace

SideMenu::SideMenu(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sideMenu"));
  setFixedWidth(kExpandedWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 1, 0);  // the right edge carries the border
  column->setSpacing(0);

  // Brand row: wrench in the accent colour, then the product name (15 px, weight 600, no wrapping).
  auto* brand = new QWidget(this);
  auto* brandRow = new QHBoxLayout(brand);
  brandRow->setContentsMargins(18, 14, 18, 10);
  brandRow->setSpacing(8);
  brandIcon_ = new QLabel(brand);
  brandIcon_->setPixmap(qb::widgets::iconPixmap(QStringLiteral("wrench"), qb::widgets::kAccent, 22, devicePixelRatioF()));
  brandIcon_->setFixedSize(22, 22);
  brandText_ = new QLabel(brand);
  QFont brandFont = brandText_->font();
  brandFont.setPixelSize(15);
  brandFont.setWeight(QFont::DemiBold);
  brandText_->setFont(brandFont);
  brandText_->setWordWrap(false);
  brandRow->addWidget(brandIcon_);
  brandRow->addWidget(brandText_, 1);
  column->addWidget(brand);

  // Search box: small, clearable, with the search glyph in front.
  searchRow_ = new QWidget(this);
  auto* searchLayout = new QHBoxLayout(searchRow_);
  searchLayout->setContentsMargins(12, 0, 12, 10);
  search_ = new SearchBox(14, searchRow_);
  search_->setObjectName(QStringLiteral("menuSearch"));
  search_->setMinimumHeight(28);
  search_->setStyleSheet(QStringLiteral("QLineEdit#menuSearch { font-size: 13px; }"));
  searchLayout->addWidget(search_);
  column->addWidget(searchRow_);

  stack_ = new QStackedWidget(this);
  tree_ = new QTreeWidget(stack_);
  tree_->setObjectName(QStringLiteral("menuTree"));
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  tree_->setIndentation(18);
  tree_->setFrameShape(QFrame::NoFrame);
  // A view does not take ownership of its delegate; the delegate is freed because the tree is also
  // its parent.
  tree_->setItemDelegate(new MenuDelegate(tree_));
  tree_->setMouseTracking(true);
  // choose() already toggles a group on a click; the tree's own toggle on a double click would
  // come on top of that.
  tree_->setExpandsOnDoubleClick(false);
  tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  tree_->setIconSize(QSize(16, 16));
  tree_->setAllColumnsShowFocus(false);
  // Mouse presses and resizes arrive at the viewport, focus changes and keys at the tree itself,
  // so the filter is needed on both.
  tree_->viewport()->installEventFilter(this);
  tree_->installEventFilter(this);
  tree_->viewport()->setAutoFillBackground(false);
  tree_->setAutoFillBackground(false);
  // The tree is page 0 of the stack and makeStrip() appends the strip as page 1; setCollapsed()
  // switches by these numbers.
  stack_->addWidget(tree_);
  qb::widgets::installOverlayScrollBars(tree_);

  column->addWidget(stack_, 1);

  connect(search_, &QLineEdit::textChanged, this, &SideMenu::rebuild);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { choose(item); });
  connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
    // The flag is up while rebuildTree() fills the tree or syncSelection() moves the selection, so
    // groups that open or close as a side effect of those do not alter the remembered set.
    if (!rebuilding_) expanded_.insert(item->data(0, kKeyRole).toString());
  });
  connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
    if (!rebuilding_) expanded_.remove(item->data(0, kKeyRole).toString());
  });
  // With this object as context, the connection ends when the menu is destroyed. The row labels
  // are translated by rebuild(), as retranslate() covers only the fixed widgets.
  connect(&qb::i18n::CurrentLocale::instance(), &qb::i18n::CurrentLocale::changed, this, [this] {
    retranslate();
    rebuild();
  });
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, [this] {
    // Must run before rebuild(): it empties the icon cache, and rows made earlier would take icons
    // in the old colour from it.
    restyle();
    rebuild();
    update();
  });

  // restyle() comes first here too, because it sets iconColor_, with which rebuild() tints its
  // icons.
  restyle();
  retranslate();
  rebuild();
}

void SideMenu::retranslate() {
  brandText_->setText(qb::i18n::tr(QStringLiteral("app.name")));
  search_->setPlaceholderText(qb::i18n::tr(QStringLiteral("app.searchTools")));
  search_->setAccessibleName(qb::i18n::tr(QStringLiteral("app.searchTools")));
}

// Changes the tint and drops the cached icons, but rows already made keep theirs. A caller has to
// run rebuild() afterwards.
void SideMenu::restyle() {
  iconColor_ = textColor();
  icons_.clear();
  brandIcon_->setPixmap(qb::widgets::iconPixmap(QStringLiteral("wrench"), qb::widgets::kAccent, 22, devicePixelRatioF()));
  // Removes the backgrounds, borders and branch marks the style would draw, so that the delegate's
  // rounded highlight is not painted over a second one.
  tree_->setStyleSheet(QStringLiteral("QTreeWidget#menuTree { background: transparent; border: none; outline: 0;"
                                      " selection-background-color: transparent; }"
                                      "QTreeWidget#menuTree::item, QTreeWidget#menuTree::item:selected,"
                                      " QTreeWidget#menuTree::item:hover { border: none; background: transparent; }"
                                      "QTreeWidget#menuTree::branch, QTreeWidget#menuTree::branch:selected,"
                                      " QTreeWidget#menuTree::branch:hover { background: transparent; border: none; image: none; }"));
  restyleStrip();
}

// The collapsed strip is made the first time the menu collapses: most sessions never see it.
void SideMenu::makeStrip() {
  stripScroll_ = new QScrollArea(stack_);
  stripScroll_->setFrameShape(QFrame::NoFrame);
  stripScroll_->setWidgetResizable(true);
  stripScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  strip_ = new QWidget(stripScroll_);
  stripLayout_ = new QVBoxLayout(strip_);
  stripLayout_->setContentsMargins(10, 0, 10, 8);
  stripLayout_->setSpacing(4);
  stripScroll_->setWidget(strip_);
  stack_->addWidget(stripScroll_);
  stripScroll_->setFocusPolicy(Qt::NoFocus);  // its buttons take the focus, not the area
  qb::widgets::installOverlayScrollBars(stripScroll_);
  // The earlier restyle() skipped the strip because it did not exist yet, so it gets its colours
  // now.
  restyleStrip();
}

void SideMenu::restyleStrip() {
  if (!stripScroll_) return;
  const auto& c = qb::widgets::colors();
  // The colours are written with their alpha; the plain name() would drop it and turn translucent
  // fills opaque.
  stripScroll_->setStyleSheet(
      QStringLiteral("QScrollArea { background: transparent; border: none; }"
                     "QToolButton#menuStripButton { background: transparent; border: none; border-radius: 6px; }"
                     "QToolButton#menuStripButton:hover { background: %1; }"
                     "QToolButton#menuStripButton:checked { background: %2; }"
                     "QToolButton#menuStripButton:focus { border: 1px solid %3; }")
          .arg(c.hover.name(QColor::HexArgb), c.accentSoft.name(QColor::HexArgb), c.accent.name(QColor::HexArgb)));
  strip_->setAutoFillBackground(false);
}

void SideMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), qb::widgets::colors().surfaceAlt);
  // This column is the 1 px margin the constructor leaves in the layout, so no child widget covers
  // the line.
  p.fillRect(QRect(width() - 1, 0, 1, height()), borderColor());
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
  // The focus ring shows when the keyboard is in the menu (Tab, arrows), not after a click.
  if (watched == tree_) {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // Focus gained for another reason, such as a mouse click, clears the flag.
      tree_->setProperty(kKeyboardFocus, reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                             reason == Qt::ShortcutFocusReason);
    } else if (event->type() == QEvent::KeyPress) {
      tree_->setProperty(kKeyboardFocus, true);
    }
  } else if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress) {
    // A click in a tree that already has the focus sends no FocusIn, so the ring has to be
    // switched off here as well.
    tree_->setProperty(kKeyboardFocus, false);
  }
  // Row heights depend on the width (long titles wrap): measure them again when it changes.
  if (watched == tree_->viewport() && event->type() == QEvent::Resize) {
    auto* resize = static_cast<QResizeEvent*>(event);
    // A change of height alone cannot alter where titles wrap, so the relayout is skipped for it.
    if (resize->oldSize().width() != resize->size().width()) tree_->doItemsLayout();
  }
  // The filter only observes: no event is consumed, and the tree handles each as usual.
  return QWidget::eventFilter(watched, event);
}

// The cache key is name and size, as in "wrench@16". The colour is not part of it, which is why
// restyle() must clear the cache when iconColor_ changes.
QIcon SideMenu::cachedIcon(const QString& name, int size) {
  const QString key = name + QLatin1Char('@') + QString::number(size);
  auto found = icons_.constFind(key);
  if (found != icons_.constEnd()) return *found;
  const QIcon icon = qb::widgets::icon(name, iconColor_, size);
  icons_.insert(key, icon);
  return icon;
}

// Only the visible form is remade. The hidden one may fall behind, and setCollapsed() calls this
// after switching to bring it up to date.
void SideMenu::rebuild() {
  if (collapsed_) {
    rebuildStrip();
  } else {
    rebuildTree();
  }
}

void SideMenu::rebuildTree() {
  rebuilding_ = true;
  const QString query = search_->text();
  // Text that trims to nothing does not count as a search, so typing spaces opens no groups.
  const bool searching = !qb::catalogue::trimWide(query).isEmpty();
  const auto found = qb::catalogue::search(query);
  tree_->setUpdatesEnabled(false);
  // Deletes the old items, so no item pointer may be kept across a rebuild; the open groups
  // survive as keys in expanded_.
  tree_->clear();

  auto makeItem = [this](QTreeWidgetItem* parentItem, const QString& label, const QString& key, const QString& icon,
                         int size, bool group) {
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree_);
    item->setText(0, label);
    item->setToolTip(0, label);
    item->setData(0, kKeyRole, key);
    item->setData(0, kIconRole, icon);
    item->setData(0, kGroupRole, group);
    item->setIcon(0, cachedIcon(icon, size));
    return item;
  };

  makeItem(nullptr, qb::i18n::tr(QStringLiteral("app.dashboard")), QStringLiteral("/"), QStringLiteral("layout-grid"), 16, false);
  QList<QTreeWidgetItem*> groups;
  for (const auto& category : qb::catalogue::categories()) {
    // The group row is made at its first hit, so a category without hits gets none. Groups follow
    // the catalogue's category order, and the tools inside keep the order of the search result.
    QTreeWidgetItem* group = nullptr;
    for (const auto* tool : found) {
      if (tool->category != category.kind) continue;
      if (!group) {
        group = makeItem(nullptr, qb::catalogue::categoryLabel(category), kCategoryPrefix + category.id, category.icon, 16,
                         true);
        groups.append(group);
      }
      makeItem(group, qb::catalogue::toolTitle(*tool), tool->path, tool->icon, 15, false);
    }
  }
  // Settings, like the dashboard row above, is added whatever the search text is.
  makeItem(nullptr, qb::i18n::tr(QStringLiteral("app.settings")), QStringLiteral("/settings"), QStringLiteral("settings"), 16, false);

  for (QTreeWidgetItem* group : groups) {
    const QString key = group->data(0, kKeyRole).toString();
    // A search opens the groups it finds by adding them to the remembered set, so they stay open
    // after the text is cleared. A group closed by hand during a search opens again at the next
    // change of the text.
    if (searching) expanded_.insert(key);
    group->setExpanded(expanded_.contains(key));
  }
  syncSelection();
  tree_->setUpdatesEnabled(true);
  rebuilding_ = false;
}

void SideMenu::rebuildStrip() {
  while (QLayoutItem* item = stripLayout_->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      // The old button leaves strip_ at once, because syncSelection() looks up all tool buttons
      // below it and would still find this one. Deletion waits for the event loop, since the
      // button may be in the middle of handling its own press.
      old->hide();
      old->setParent(nullptr);
      old->deleteLater();
    }
    // takeAt() hands the layout item to the caller. The stretch at the end has no widget and needs
    // only this.
    delete item;
  }
  const auto found = qb::catalogue::search(search_->text());
  auto addButton = [this](const QString& label, const QString& key, const QString& icon) {
    auto* button = new QToolButton(strip_);
    button->setObjectName(QStringLiteral("menuStripButton"));
    // The current entry (or the group holding the current tool) shows its glyph in the accent colour.
    QIcon glyph;
    // Both tints sit in one icon as its Off and On states, so syncSelection() only has to change
    // the check mark.
    glyph.addPixmap(qb::widgets::iconPixmap(icon, iconColor_, 18, devicePixelRatioF()), QIcon::Normal, QIcon::Off);
    glyph.addPixmap(qb::widgets::iconPixmap(icon, qb::widgets::kAccent, 18, devicePixelRatioF()), QIcon::Normal, QIcon::On);
    button->setIcon(glyph);
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(44, 40);
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setToolTip(label);
    button->setAccessibleName(label);
    // Plays the part that kKeyRole has in the tree, with the same key values.
    button->setProperty("menuKey", key);
    button->setFocusPolicy(Qt::StrongFocus);
    stripLayout_->addWidget(button, 0, Qt::AlignHCenter);
    return button;
  };
  auto* dashboard = addButton(qb::i18n::tr(QStringLiteral("app.dashboard")), QStringLiteral("/"), QStringLiteral("layout-grid"));
  qb::widgets::onPressed(dashboard, this, [this] {
    if (currentPath_ != QLatin1String("/")) emit navigateRequested(QStringLiteral("/"));
    // Sets the marks from the current path again, whatever the press did to the button's own check
    // mark. This also covers a press on the page already shown, where nothing is emitted.
    syncSelection();
  });
  for (const auto& category : qb::catalogue::categories()) {
    bool any = false;
    for (const auto* tool : found) any = any || tool->category == category.kind;
    if (!any) continue;
    auto* group = addButton(qb::catalogue::categoryLabel(category), kCategoryPrefix + category.id, category.icon);
    const QString id = category.id;
    qb::widgets::onPressed(group, this, [this, group, id] {
      // Comes before the flyout, because openFlyout() does not return until the flyout is closed
      // and the marks would be left unset meanwhile.
      syncSelection();
      openFlyout(group, id);
    });
  }
  auto* settings = addButton(qb::i18n::tr(QStringLiteral("app.settings")), QStringLiteral("/settings"), QStringLiteral("settings"));
  qb::widgets::onPressed(settings, this, [this] {
    if (currentPath_ != QLatin1String("/settings")) emit navigateRequested(QStringLiteral("/settings"));
    syncSelection();
  });
  stripLayout_->addStretch(1);
  syncSelection();
}

void SideMenu::openFlyout(QToolButton* button, const QString& categoryId) {
  QMenu flyout(button);
  flyout.setTitle(button->toolTip());
  // The search text still applies while its box is hidden, so the flyout offers the tools the tree
  // would show in this group.
  const auto found = qb::catalogue::search(search_->text());
  for (const auto* tool : found) {
    if (tool->categoryId != categoryId) continue;
    QAction* action = flyout.addAction(cachedIcon(tool->icon, 15), qb::catalogue::toolTitle(*tool));
    action->setCheckable(true);
    action->setChecked(tool->path == currentPath_);
    const QString path = tool->path;
    connect(action, &QAction::triggered, this, [this, path] {
      if (path != currentPath_) emit navigateRequested(path);
      syncSelection();
    });
  }
  // Opens 4 px to the right of the button with the top edges level, and blocks in its own event
  // loop until a tool is chosen or the flyout is dismissed.
  flyout.exec(button->mapToGlobal(QPoint(button->width() + 4, 0)));
}

void SideMenu::syncSelection() {
  if (collapsed_) {
    const qb::catalogue::Tool* tool = qb::catalogue::byPath(currentPath_);
    // A tool has no button of its own in the strip, so the button of its category is marked. For a
    // path that belongs to no tool the group key is empty, and no button has an empty key.
    const QString groupKey = tool ? kCategoryPrefix + tool->categoryId : QString();
    for (auto* button : strip_->findChildren<QToolButton*>()) {
      const QString key = button->property("menuKey").toString();
      qb::widgets::setCheckedQuietly(button, key == currentPath_ || key == groupKey);
    }
    return;
  }
  QTreeWidgetItem* match = nullptr;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, kKeyRole).toString() == currentPath_) {
      match = *it;
      break;
    }
  }
  // The old value is put back rather than false, because rebuildTree() calls this while its own
  // guard is up and still needs it afterwards.
  const bool old = rebuilding_;
  rebuilding_ = true;
  if (match) {
    // Without scrolling to it: the tree would open every group above the item to show it, and a
    // group opens only by a search or by hand.
    const bool scrolls = tree_->hasAutoScroll();
    tree_->setAutoScroll(false);
    tree_->setCurrentItem(match, 0, QItemSelectionModel::ClearAndSelect);
    tree_->setAutoScroll(scrolls);
  } else {
    // The search may have filtered the current tool out of the tree; then no row is marked.
    tree_->clearSelection();
  }
  rebuilding_ = old;
}

void SideMenu::choose(QTreeWidgetItem* item) {
  if (!item) return;
  // A group only opens or closes and never navigates. The click may have selected it, so the
  // selection goes back to the current page.
  if (item->data(0, kGroupRole).toBool()) {
    item->setExpanded(!item->isExpanded());
    syncSelection();
    return;
  }
  const QString key = item->data(0, kKeyRole).toString();
  if (key != currentPath_) emit navigateRequested(key);
  // Runs after the signal: an owner that has already called setCurrentPath() keeps the new row,
  // otherwise the old one is selected again.
  syncSelection();
}

// Emits nothing, so the owner can call it in answer to navigateRequested() without starting a
// loop.
void SideMenu::setCurrentPath(const QString& path) {
  currentPath_ = path;
  syncSelection();
}

void SideMenu::setCollapsed(bool collapsed) {
  if (collapsed_ == collapsed) return;
  // Set before the rest, because rebuild() and syncSelection() branch on it. The strip must also
  // exist before the stack switches to page 1.
  collapsed_ = collapsed;
  if (collapsed && !stripScroll_) makeStrip();
  setFixedWidth(collapsed ? kCollapsedWidth : kExpandedWidth);
  brandText_->setVisible(!collapsed);
  searchRow_->setVisible(!collapsed);
  if (auto* row = qobject_cast<QHBoxLayout*>(brandIcon_->parentWidget()->layout())) {
    // A margin of 21 px centres the icon in the strip: (64 - 22) / 2 = 21.
    row->setContentsMargins(collapsed ? 21 : 18, 14, collapsed ? 21 : 18, 10);
  }
  stack_->setCurrentIndex(collapsed ? 1 : 0);
  rebuild();
  emit collapsedChanged(collapsed);
}

// Reads the tree rather than expanded_, which also remembers groups the search has removed. While
// the menu is collapsed, this is the tree as it was last built.
QStringList SideMenu::expandedGroups() const {
  QStringList keys;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree_->topLevelItem(i);
    if (item->data(0, kGroupRole).toBool() && item->isExpanded()) keys.append(item->data(0, kKeyRole).toString());
  }
  return keys;
}

// Tools inside closed groups are listed too: the keys are those the search left, not those on
// screen.
QStringList SideMenu::visibleKeys() const {
  QStringList keys;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree_->topLevelItem(i);
    keys.append(item->data(0, kKeyRole).toString());
    for (int c = 0; c < item->childCount(); ++c) keys.append(item->child(c)->data(0, kKeyRole).toString());
  }
  return keys;
}

}  // namespace qb::shell
