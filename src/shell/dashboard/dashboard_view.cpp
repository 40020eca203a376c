#include "shell/dashboard/dashboard_view.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

#include "shell/catalogue/catalogue.h"
#include "shell/dashboard/search_box.h"
#include "shell/i18n/current_locale.h"
#include "shell/stores/toolbox_store.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

namespace qb::shell {
namespace {

constexpr int kPadX = 14;
constexpr int kPadY = 12;
constexpr int kIcon = 18;
constexpr int kHeadGap = 8;
constexpr int kDescHeight = 38;  // two lines of 12 px at line height 1.45, and at least 38 px
constexpr int kMinTitlePx = 11;  // the smallest a title's face gets to keep its words whole
constexpr int kTitleLine = 20;   // a title line's height
constexpr int kOverhang = 7;     // room kept for the last glyph's overhang (half the full face's size)

// Takes the widget's font so that family and other attributes carry over. The 14 px set here is
// only the starting size, which titleFontFor() may lower.
QFont baseTitleFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(14);
  font.setWeight(QFont::DemiBold);
  return font;
}

QFont descFont(const QFont& base) {
  QFont font = base;
  font.setPixelSize(12);
  return font;
}

// The width of the widest piece of the text that a line cannot be broken inside: a word, or a single
// ideograph (Unicode line breaking allows a break between any two of them).
qreal widestUnbreakable(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  // Break opportunities for "JSON Formatter" fall after "JSON " and at the end, giving the pieces
  // "JSON" and "Formatter". Trimming matters because a space at the end of a line needs no room of
  // its own.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  qreal widest = 0;
  qsizetype start = 0;
  for (qsizetype pos = finder.toNextBoundary(); pos != -1; pos = finder.toNextBoundary()) {
    widest = std::max(widest, metrics.horizontalAdvance(text.mid(start, pos - start).trimmed()));
    start = pos;
  }
  return widest;
}

// Lays the text out in lines of the given width (breaking inside a word only when a word alone is
// too wide) and returns the layout's height; with `paint`, draws it at `origin`.
int layoutText(const QString& text, const QFont& font, int width, qreal lineHeight, int maxLines, QPainter* paint,
               QPointF origin) {
  // The same code measures (null `paint`) and draws, so both passes break lines at the same
  // places. `maxLines` of 0 means no limit.
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  int lines = 0;
  const QFontMetricsF metrics(font);
  // Half of the spare line height goes above the text and half below; the value turns negative
  // when the face is taller than the line.
  const qreal lead = (lineHeight - metrics.height()) / 2;
  QString elidedTail;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width has to be set before the line is placed, because it decides how much text the line
    // takes and so what its ascent is.
    line.setLineWidth(width);
    ++lines;
    // Every baseline sits where the text face puts it: a fallback face (the CJK one) has a taller
    // ascent, and a line placed by its own ascent would sit lower than the icon beside the title.
    line.setPosition(QPointF(0, y + lead + metrics.ascent() - line.ascent()));
    y += lineHeight;
    // Only a last allowed line that leaves text over is elided; a text that ends exactly on that
    // line is drawn whole by the layout.
    if (maxLines > 0 && lines == maxLines && line.textStart() + line.textLength() < text.size()) {
      // The last allowed line takes the rest of the text, elided.
      elidedTail = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      break;
    }
  }
  layout.endLayout();
  if (paint) {
    if (elidedTail.isEmpty()) {
      layout.draw(paint, origin);
    } else {
      // The lines before the last are drawn as laid out. The last is replaced by the elided
      // string, put on the baseline that line would have had.
      for (int i = 0; i < layout.lineCount() - 1; ++i) layout.lineAt(i).draw(paint, origin);
      const QTextLine last = layout.lineAt(layout.lineCount() - 1);
      paint->setFont(font);
      paint->drawText(QPointF(origin.x(), origin.y() + last.y() + last.ascent()), elidedTail);
    }
  }
  // Rounded up so that a fractional line height never reports too little: two lines of 17.4 px
  // give 34.8, returned as 35.
  return static_cast<int>(std::ceil(y));
}

// The lists below the hero. Their natural width is four cards of their hinted 200 px: the cards take
// no width of their own (they share the row), so the grid's hint would be its spacing alone, and a
// size hint asks for the height at the hint's width. Each hint (and Qt asks for them on every resize
// of the page) would lay every title out at a few pixels' width, in every face it steps down to.
class CardSections : public QWidget {
 public:
  using QWidget::QWidget;
  QSize sizeHint() const override {
    if (!layout()) return QWidget::sizeHint();
    const int width = std::max(layout()->sizeHint().width(), kNaturalWidth);
    return {width, heightForWidth(width)};
  }

 private:
  static constexpr int kNaturalWidth = 4 * 200 + 3 * 12;
};

}  // namespace

// ----- ToolCard ------------------------------------------------------------------------------------

ToolCard::ToolCard(const qb::catalogue::Tool& tool, QWidget* parent) : QAbstractButton(parent), tool_(&tool) {
  title_ = qb::catalogue::toolTitle(tool);
  desc_ = qb::catalogue::toolDescription(tool);
  setText(title_);
  setAccessibleName(title_);
  setAccessibleDescription(desc_);
  setToolTip(desc_);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  // The width hint is ignored so that the grid's equal column stretches alone set the width, and
  // long titles cannot widen a column. Height follows from the width, since titles wrap.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// What is left beside the icon: a 200 px card gives 200 - 28 - 18 - 8 = 146. The floor of 20 keeps
// the width positive for very narrow cards.
int ToolCard::titleWidthFor(int width) { return std::max(20, width - 2 * kPadX - kIcon - kHeadGap); }

QFont ToolCard::titleFontFor(int width) const {
  if (width == fittedWidth_ && font() == fittedBase_) return fitted_;
  // A long word (German and Russian have many) in a narrow card would be broken at any letter; a
  // slightly smaller face keeps it whole. Ideographs may break anywhere, so they never shrink it.
  const int room = titleWidthFor(width);
  QFont face = baseTitleFont(font());
  if (font() != widestBase_) {
    widest_.clear();
    wholeWidth_ = -1;
    widestBase_ = font();
  }
  // A title that fits on one line at the full size has no word too wide for it: one measure of the
  // whole title spares one per word (most titles fit).
  if (wholeWidth_ < 0) wholeWidth_ = QFontMetricsF(face).horizontalAdvance(title_);
  for (int px = 14; px >= kMinTitlePx && wholeWidth_ > room; --px) {
    face.setPixelSize(px);
    // The widest word at a size does not depend on the card's width: measured once per size.
    auto known = widest_.constFind(px);
    if (known == widest_.cend()) known = widest_.insert(px, widestUnbreakable(title_, face));
    if (*known <= room) break;
  }
  fittedWidth_ = width;
  fittedBase_ = font();
  fitted_ = face;
  return face;
}

int ToolCard::ownTitleHeight(int width) const {
  if (font() != heightsBase_) {
    heights_.clear();
    heightsBase_ = font();
  }
  if (const auto known = heights_.constFind(width); known != heights_.cend()) return *known;
  const QFont face = titleFontFor(width);
  const int room = titleWidthFor(width);
  // A title well inside one line in the full-size face is one line: no layout needed. (The margin
  // covers the last glyph reaching past its advance, which the line breaking counts.)
  const bool oneLine = face.pixelSize() == 14 && wholeWidth_ + kOverhang <= room &&
                       !title_.contains(QLatin1Char('\n')) && !title_.contains(QChar::LineSeparator);
  const int height = std::max(kIcon, oneLine ? kTitleLine : layoutText(title_, face, room, kTitleLine, 0, nullptr, {}));
  if (heights_.size() >= 64) heights_.clear();  // a window resized through many widths
  heights_.insert(width, height);
  return height;
}

int ToolCard::titleHeight(int width) const {
  // The cards of a row share one width (four equal columns).
  int height = ownTitleHeight(width);
  for (const auto& peer : peers_) {
    if (peer && peer != this) height = std::max(height, peer->ownTitleHeight(width));
  }
  return height;
}

void ToolCard::setRowPeers(const QList<ToolCard*>& peers) {
  peers_.clear();
  for (ToolCard* peer : peers) peers_.append(peer);
  updateGeometry();
}

int ToolCard::descriptionTop() const { return kPadY + titleHeight(width()) + 8; }

int ToolCard::heightForWidth(int width) const { return 2 * kPadY + titleHeight(width) + 8 + kDescHeight; }
QSize ToolCard::sizeHint() const { return {200, heightForWidth(200)}; }
// The height follows the width (heightForWidth); the smallest is that of a one-line title, so that
// the page's minimum height is not that of every title wrapped at the narrowest width.
QSize ToolCard::minimumSizeHint() const { return {80, 2 * kPadY + kIcon + 8 + kDescHeight}; }

void ToolCard::keyPressEvent(QKeyEvent* event) {
  // Enter opens the tool as Space does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void ToolCard::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ToolCard::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void ToolCard::paintEvent(QPaintEvent*) {
  const auto& c = qb::widgets::colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = c.surface;
  QColor border = c.divider;
  if (hover_ || isDown()) {
    border = c.accent;
    fill = c.hover;
  }
  QPainterPath path;
  path.addRoundedRect(box, 8, 8);
  p.fillPath(path, fill);
  p.setPen(QPen(border, hasFocus() ? 2.0 : 1.0));
  if (hasFocus()) p.setPen(QPen(qb::widgets::kAccent, 2.0));
  p.drawPath(path);

  const int textWidth = titleWidthFor(width());
  const QFont face = titleFontFor(width());
  const int head = ownTitleHeight(width());  // icon and title at the top; the row's height below
  const QColor text = c.text;
  qb::widgets::icon(tool_->icon, qb::widgets::kAccent, kIcon)
      .paint(&p, QRect(kPadX, kPadY + (head - kIcon) / 2, kIcon, kIcon));
  p.setPen(text);
  // The title's lines are `head` high: its own height, which is never less than the icon's.
  layoutText(title_, face, textWidth, kTitleLine, 0, &p, QPointF(kPadX + kIcon + kHeadGap, kPadY));
  p.setPen(c.muted);
  const QFont small = descFont(font());
  layoutText(desc_, small, width() - 2 * kPadX, 12 * 1.45, 2, &p, QPointF(kPadX, descriptionTop() + 1));
}

// ----- DashboardView -------------------------------------------------------------------------------

DashboardView::DashboardView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("dashboardView"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* column = new QWidget(this);
  outer->addWidget(column);
  outer->addStretch(1);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Hero: heading, tagline, the large search box.
  layout->addSpacing(24);
  heading_ = new QLabel(column);
  heading_->setObjectName(QStringLiteral("dashboardHeading"));
  heading_->setAlignment(Qt::AlignHCenter);
  heading_->setWordWrap(true);
  QFont headingFont = heading_->font();
  headingFont.setPixelSize(26);
  headingFont.setWeight(QFont::DemiBold);
  heading_->setFont(headingFont);
  layout->addWidget(heading_);
  layout->addSpacing(6);
  tagline_ = new QLabel(column);
  tagline_->setObjectName(QStringLiteral("dashboardTagline"));
  tagline_->setAlignment(Qt::AlignHCenter);
  tagline_->setWordWrap(true);
  QFont taglineFont = tagline_->font();
  taglineFont.setPixelSize(13);
  tagline_->setFont(taglineFont);
  qb::widgets::setRole(tagline_, "muted");
  layout->addWidget(tagline_);
  layout->addSpacing(18);
  search_ = new SearchBox(16, column);
  search_->setObjectName(QStringLiteral("dashboardSearch"));
  search_->setMaximumWidth(480);
  search_->setMinimumHeight(40);
  search_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QFont searchFont = search_->font();
  searchFont.setPixelSize(15);
  search_->setFont(searchFont);
  auto* searchRow = new QHBoxLayout();
  searchRow->addStretch(1);
  searchRow->addWidget(search_, 1000);
  searchRow->addStretch(1);
  layout->addLayout(searchRow);
  layout->addSpacing(8);

  sections_ = new CardSections(column);
  sectionsLayout_ = new QVBoxLayout(sections_);
  sectionsLayout_->setContentsMargins(0, 0, 0, 0);
  sectionsLayout_->setSpacing(0);
  layout->addWidget(sections_);

  connect(search_, &QLineEdit::textChanged, this, &DashboardView::rebuild);
  auto& toolbox = qb::stores::ToolboxStore::instance();
  connect(&toolbox, &qb::stores::ToolboxStore::favoritesChanged, this, &DashboardView::rebuild);
  connect(&toolbox, &qb::stores::ToolboxStore::recentsChanged, this, &DashboardView::rebuild);
  connect(&qb::i18n::CurrentLocale::instance(), &qb::i18n::CurrentLocale::changed, this, [this] {
    retranslate();
    rebuild();
  });
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, &DashboardView::restyle);
  restyle();
  retranslate();
  rebuild();
}

void DashboardView::retranslate() {
  heading_->setText(qb::i18n::tr(QStringLiteral("app.name")));
  tagline_->setText(qb::i18n::tr(QStringLiteral("app.tagline")));
  search_->setPlaceholderText(qb::i18n::tr(QStringLiteral("app.searchTools")));
  search_->setAccessibleName(qb::i18n::tr(QStringLiteral("app.searchTools")));
}

void DashboardView::restyle() {
  search_->setStyleSheet(QStringLiteral("QLineEdit#dashboardSearch { border-radius: 20px; font-size: 15px; }"));
  update();
}

void DashboardView::resizeEvent(QResizeEvent* event) {
  // At most 1080 px wide, centred.
  const int side = std::max(0, (width() - 1080) / 2);
  layout()->setContentsMargins(side, 0, side, 0);
  QWidget::resizeEvent(event);
}

void DashboardView::addSection(const QString& title, const std::vector<const qb::catalogue::Tool*>& tools) {
  sectionsLayout_->addSpacing(26);
  auto* heading = new QLabel(title, sections_);
  heading->setWordWrap(true);
  QFont font = heading->font();
  font.setPixelSize(15);
  font.setWeight(QFont::DemiBold);
  heading->setFont(font);
  sectionsLayout_->addWidget(heading);
  sectionsLayout_->addSpacing(12);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);
  QStringList ids;
  int index = 0;
  QList<ToolCard*> row;
  for (const auto* tool : tools) {
    auto* card = new ToolCard(*tool, sections_);
    row.append(card);
    if (row.size() == 4 || index + 1 == static_cast<int>(tools.size())) {
      for (ToolCard* peer : row) peer->setRowPeers(row);
      row.clear();
    }
    const QString path = tool->path;
    connect(card, &ToolCard::clicked, this, [this, path] { emit openTool(path); });
    grid->addWidget(card, index / 4, index % 4);
    ids.append(tool->id);
    ++index;
  }
  // Empty cells keep their column and its spacing, so that every grid has four equal columns.
  for (int rest = index; rest % 4 != 0 || rest < 4; ++rest) {
    auto* filler = new QWidget(sections_);
    filler->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    filler->setMaximumHeight(0);
    grid->addWidget(filler, rest / 4, rest % 4);
  }
  sectionsLayout_->addLayout(grid);
  built_.append({heading, ids});
}

void DashboardView::rebuild() {
  // Replace the whole lower part: the cards are light and there are at most fifty of them.
  setUpdatesEnabled(false);
  built_.clear();
  noResults_ = nullptr;
  auto* fresh = new CardSections(sections_->parentWidget());
  // A new child is shown (and laid out) at its placeholder size, 100 x 30, before the column's layout
  // gets to it: it starts at the old lists' size instead, so that no title is laid out at 16 px.
  fresh->setGeometry(sections_->geometry());
  auto* freshLayout = new QVBoxLayout(fresh);
  freshLayout->setContentsMargins(0, 0, 0, 0);
  freshLayout->setSpacing(0);
  auto* columnLayout = sections_->parentWidget()->layout();
  columnLayout->replaceWidget(sections_, fresh);
  sections_->hide();
  sections_->deleteLater();
  sections_ = fresh;
  sectionsLayout_ = freshLayout;

  const QString query = search_->text();
  const bool searching = !qb::catalogue::trimWide(query).isEmpty();
  const auto results = qb::catalogue::search(query);
  if (searching) {
    if (results.empty()) {
      sectionsLayout_->addSpacing(26);
      noResults_ = new QLabel(qb::i18n::tr(QStringLiteral("app.noResults")), sections_);
      noResults_->setObjectName(QStringLiteral("noResults"));
      noResults_->setAlignment(Qt::AlignCenter);
      noResults_->setWordWrap(true);
      qb::widgets::setRole(noResults_, "empty-notice");
      QFont font = noResults_->font();
      font.setPixelSize(14);
      noResults_->setFont(font);
      sectionsLayout_->addWidget(noResults_);
    }
    addSection(qb::i18n::tr(QStringLiteral("common.result")) + QStringLiteral(" \u00b7 ") +
                   QString::number(results.size()),
               results);
  } else {
    const auto& toolbox = qb::stores::ToolboxStore::instance();
    std::vector<const qb::catalogue::Tool*> favorites;
    for (const QString& id : toolbox.favoriteIds()) {
      if (const auto* tool = qb::catalogue::byId(id)) favorites.push_back(tool);
    }
    std::vector<const qb::catalogue::Tool*> recents;
    for (const auto& use : toolbox.recents()) {
      if (recents.size() >= static_cast<size_t>(kRecentCards)) break;
      if (const auto* tool = qb::catalogue::byId(use.toolId)) recents.push_back(tool);
    }
    if (!favorites.empty()) addSection(qb::i18n::tr(QStringLiteral("app.favorites")), favorites);
    if (!recents.empty()) addSection(qb::i18n::tr(QStringLiteral("app.recents")), recents);
    for (const auto& category : qb::catalogue::categories()) {
      addSection(qb::catalogue::categoryLabel(category), qb::catalogue::toolsOf(category.kind));
    }
  }
  setUpdatesEnabled(true);
}

// Reads the live labels that built_ points to, valid because rebuild() renews the list together
// with the container.
QStringList DashboardView::sectionTitles() const {
  QStringList titles;
  for (const auto& section : built_) titles.append(section.heading->text());
  return titles;
}

QList<QStringList> DashboardView::sectionTools() const {
  QList<QStringList> tools;
  for (const auto& section : built_) tools.append(section.toolIds);
  return tools;
}

bool DashboardView::showsNoResults() const { return noResults_ != nullptr; }

}  // namespace qb::shell
