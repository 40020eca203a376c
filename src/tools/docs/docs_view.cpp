/*
 * Shows one cheat sheet as a searchable page of cards. forPath() finds the sheet and carries the
 * search text over from the view it replaces; the constructor then has build() create the widgets
 * for every entry once. From then on a change in the search field only switches visibility:
 * applyFilter() compares the pointers stored by build() with the ones that search returns, so the
 * sheet must stay unchanged while the view lives. Colours are kept apart in applyColours(), which
 * runs again on style and palette changes.
 */
#include "tools/docs/docs_view.h"

#include "shell/i18n/current_locale.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qb::views {

namespace {

constexpr int kSearchIcon = 14;
constexpr int kSearchMaxWidth = 360;

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The dashed line between two entries of a card, in the theme's divider colour.
class DashedLine : public QFrame {
 public:
  explicit DashedLine(QWidget* parent) : QFrame(parent) { setFixedHeight(1); }

 protected:
  // The colour is read on each paint, so a repaint after a theme change is enough to update the
  // line.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QPen pen(qb::widgets::colors().border, 1, Qt::CustomDashLine);
    // Dash lengths are in units of the pen width, here 1: four on, three off.
    pen.setDashPattern({4, 3});
    p.setPen(pen);
    p.drawLine(0, 0, width(), 0);
  }
};

}  // namespace

DocsSearchField::DocsSearchField(QWidget* parent) : QLineEdit(parent) {
  setClearButtonEnabled(true);
  // Moves the text 14 + 8 = 22 pixels to the right to make room for the icon.
  setTextMargins(kSearchIcon + 8, 0, 0, 0);
}

void DocsSearchField::paintEvent(QPaintEvent* event) {
  // The base class paints first, since its background would otherwise cover the icon.
  QLineEdit::paintEvent(event);
  QPainter p(this);
  const int y = (height() - kSearchIcon) / 2;
  p.drawPixmap(QRect(10, y, kSearchIcon, kSearchIcon),
               qb::widgets::iconPixmap(QStringLiteral("search"), qb::widgets::colors().muted, kSearchIcon,
                                       devicePixelRatioF()));
}

// Returns null when no sheet has this path, so the caller must check. The old view is looked up
// before the new one is created, because the new one becomes the last child of the same parent.
DocsView* DocsView::forPath(const QString& path, QWidget* parent) {
  const qb::docs::Sheet* sheet = qb::docs::sheetByPath(path.toStdString());
  if (!sheet) return nullptr;
  QString search;
  if (parent) {
    // The shell's previous view is the last widget child of the page (it is deleted later).
    const QObjectList& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (!(*it)->isWidgetType()) continue;
      if (auto* previous = qobject_cast<DocsView*>(*it)) search = previous->searchText();
      // Only the last widget child counts; if it is another kind of view, the search starts empty.
      break;
    }
  }
  return new DocsView(*sheet, search, parent);
}

DocsView::DocsView(const qb::docs::Sheet& sheet, const QString& search, QWidget* parent)
    : qb::widgets::ToolPage(qs(sheet.toolId), parent), sheet_(sheet) {
  search_ = new DocsSearchField(this);
  search_->setMaximumWidth(kSearchMaxWidth);
  // Set before textChanged is connected, so it triggers no filtering; the constructor calls
  // applyFilter() itself once the widgets exist.
  search_->setText(search);
  body()->addWidget(search_);

  emptyBox_ = new QWidget(this);
  auto* emptyLayout = new QVBoxLayout(emptyBox_);
  // These 42 pixels and the 18 of the spacer below add up to 60 above the message.
  emptyLayout->setContentsMargins(0, 60 - 18, 0, 0);
  empty_ = new QLabel(emptyBox_);
  empty_->setAlignment(Qt::AlignHCenter);
  qb::widgets::setRole(empty_, "muted");
  emptyLayout->addWidget(empty_);
  body()->addSpacing(18);
  body()->addWidget(emptyBox_);

  auto* sectionsBox = new QWidget(this);
  sections_ = new QVBoxLayout(sectionsBox);
  sections_->setContentsMargins(0, 0, 0, 0);
  sections_->setSpacing(22);
  body()->addWidget(sectionsBox);
  body()->addStretch(1);

  build();
  applyColours();
  applyFilter();
  connect(search_, &QLineEdit::textChanged, this, &DocsView::applyFilter);
  qb::widgets::onLocaleChanged(this, [this] {
    const QString placeholder = qb::i18n::tr(QStringLiteral("docsView.searchPlaceholder"));
    search_->setPlaceholderText(placeholder);
    search_->setAccessibleName(placeholder);
    empty_->setText(qb::i18n::tr(QStringLiteral("docsView.noResults")));
  });
}

// Creates the widgets in sheet order and records in built_ which section or item each belongs to.
// applyFilter() walks built_ in that same order.
void DocsView::build() {
  for (const qb::docs::Section& section : sheet_.sections) {
    SectionWidgets sw;
    sw.section = &section;
    sw.box = new QWidget(this);
    auto* boxLayout = new QVBoxLayout(sw.box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(10);
    auto* heading = new QLabel(qs(section.title), sw.box);
    heading->setObjectName(QStringLiteral("docsHeading"));
    boxLayout->addWidget(heading);

    auto* card = new QFrame(sw.box);
    qb::widgets::setRole(card, "card");
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(14, 4, 14, 4);
    cardLayout->setSpacing(0);
    for (const qb::docs::Item& item : section.items) {
      EntryWidgets ew;
      ew.item = &item;
      // The line belongs to the entry below it, so the first entry has none and five entries get
      // four lines.
      if (!sw.entries.empty()) {
        ew.separator = new DashedLine(card);
        cardLayout->addWidget(ew.separator);
      }
      ew.entry = new QWidget(card);
      auto* entryLayout = new QVBoxLayout(ew.entry);
      entryLayout->setContentsMargins(0, 10, 0, 10);
      entryLayout->setSpacing(8);
      auto* row = new QHBoxLayout;
      row->setSpacing(12);
      auto* name = new QLabel(qs(item.name), ew.entry);
      name->setObjectName(QStringLiteral("docsName"));
      // Plain text is forced because a label otherwise guesses the format and could read angle
      // brackets as markup.
      name->setTextFormat(Qt::PlainText);
      name->setMinimumWidth(180);
      name->setTextInteractionFlags(Qt::TextSelectableByMouse);
      name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      auto* desc = new QLabel(qs(item.desc), ew.entry);
      desc->setObjectName(QStringLiteral("docsDesc"));
      desc->setTextFormat(Qt::PlainText);
      desc->setWordWrap(true);
      desc->setTextInteractionFlags(Qt::TextSelectableByMouse);
      desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      row->addWidget(name, 0, Qt::AlignTop);
      row->addWidget(desc, 1, Qt::AlignTop);
      entryLayout->addLayout(row);
      // Without an example the pointer stays null, which visibleExampleCount() tests.
      if (!item.example.empty()) {
        ew.example = new QLabel(qs(item.example), ew.entry);
        ew.example->setObjectName(QStringLiteral("docsExample"));
        ew.example->setTextFormat(Qt::PlainText);
        ew.example->setWordWrap(true);
        ew.example->setTextInteractionFlags(Qt::TextSelectableByMouse);
        ew.example->setFont(qb::widgets::monoFont(12));
        entryLayout->addWidget(ew.example);
      }
      cardLayout->addWidget(ew.entry);
      sw.entries.push_back(ew);
    }
    boxLayout->addWidget(card);
    sections_->addWidget(sw.box);
    built_.push_back(std::move(sw));
  }
}

void DocsView::applyColours() {
  // Colours of the active theme; set again when the theme changes (a style change reaches the view).
  const auto& c = qb::widgets::colors();
  const QString code = qb::widgets::darkThemeActive() ? QStringLiteral("rgba(255,255,255,20)")
                                                      : QStringLiteral("rgba(0,0,0,13)");
  const QString style = QStringLiteral(
      "QLabel#docsHeading { font-size: 15px; font-weight: 600; color: %1; }"
      "QLabel#docsName { font-family: \"%2\"; font-size: 13px; font-weight: 700; color: #18a058; }"
      "QLabel#docsDesc { font-size: 13px; color: %3; }"
      "QLabel#docsExample { background: %4; border-radius: 4px; padding: 8px 10px; color: %1; }")
      .arg(c.text.name(), qb::widgets::codeFamilies().value(0), c.label.name(), code);
  // Setting a style sheet sends a StyleChange event, which leads back here through changeEvent().
  // The comparison ends that loop, and it works only because appliedStyle_ is stored before
  // setStyleSheet() is called.
  if (style == appliedStyle_) return;
  appliedStyle_ = style;
  setStyleSheet(style);
}

void DocsView::changeEvent(QEvent* event) {
  ToolPage::changeEvent(event);
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) applyColours();
}

// Walks the widgets and the search result side by side, which needs both in sheet order. With
// entries A, B, C, D and the result B, D: A is hidden, B matches and moves kept to 1, C is hidden,
// D matches.
void DocsView::applyFilter() {
  const std::string query = search_->text().toStdString();
  const std::vector<qb::docs::ShownSection> shown = qb::docs::search(sheet_, query);
  std::size_t next = 0;  // index into `shown`, which keeps the sheet's order
  for (SectionWidgets& sw : built_) {
    const qb::docs::ShownSection* match = next < shown.size() && shown[next].section == sw.section ? &shown[next] : nullptr;
    if (match) ++next;
    sw.box->setVisible(match != nullptr);
    bool first = true;
    std::size_t kept = 0;
    for (EntryWidgets& ew : sw.entries) {
      const bool visible = match && kept < match->items.size() && match->items[kept] == ew.item;
      if (visible) ++kept;
      ew.entry->setVisible(visible);
      // The first visible entry hides its line, so a card never opens with one; in the example
      // above only the line over D shows.
      if (ew.separator) ew.separator->setVisible(visible && !first);
      if (visible) first = false;
    }
  }
  // An empty query never brings up the message.
  emptyBox_->setVisible(shown.empty() && !qb::docs::isEmptyQuery(query));
}

QString DocsView::searchText() const { return search_->text(); }

std::vector<DocsView::Shown> DocsView::shown() const {
  std::vector<Shown> out;
  for (const SectionWidgets& sw : built_) {
    // isHidden() reads the widget's own flag, so the answer is right even before the page is on
    // screen, when isVisible() would be false throughout.
    if (sw.box->isHidden()) continue;
    Shown s{qs(sw.section->title), {}};
    for (const EntryWidgets& ew : sw.entries)
      if (!ew.entry->isHidden()) s.names << qs(ew.item->name);
    out.push_back(s);
  }
  return out;
}

int DocsView::visibleExampleCount() const {
  int n = 0;
  for (const SectionWidgets& sw : built_) {
    if (sw.box->isHidden()) continue;
    for (const EntryWidgets& ew : sw.entries)
      if (!ew.entry->isHidden() && ew.example) ++n;
  }
  return n;
}

}  // namespace qb::views
