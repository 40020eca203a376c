// See command_palette.h.
#include "shell/app/command_palette.h"

#include <algorithm>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"
#include "shell/widgets/page_kit.h"

namespace qb::shell {

namespace {
// Searches a list of destinations by typed text and reports the path of the one picked; it opens
// nothing itself, as AppShell connects the chosen signal to its own open(). Each text change runs
// refill(), which matches the field's text against the cached entries and rebuilds the list, with
// the path stored on each item. An event filter on the field turns keys into list moves, so typing
// and selecting work without the focus leaving the field. The entries are rebuilt with the texts,
// and the palette is hidden rather than destroyed between uses.
constexpr int kWidth = 560;
constexpr int kRows = 8;
constexpr int kRowHeight = 34;
}  // namespace

CommandPalette::CommandPalette(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("commandPalette"));
  setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(6);
  field_ = new QLineEdit(this);
  field_->setClearButtonEnabled(true);
  qb::widgets::nameClearButton(field_);
  field_->setProperty("qbSize", QStringLiteral("large"));
  layout->addWidget(field_);
  list_ = new QListWidget(this);
  list_->setFocusPolicy(Qt::NoFocus);  // the keyboard stays in the field; Up and Down move the list
  list_->setUniformItemSizes(true);
  list_->setIconSize(QSize(16, 16));
  layout->addWidget(list_);
  empty_ = new QLabel(this);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->hide();
  layout->addWidget(empty_);
  setFixedWidth(kWidth);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(28);
  shadow->setOffset(0, 6);
  shadow->setColor(QColor(0, 0, 0, 70));
  setGraphicsEffect(shadow);
  hide();

  field_->installEventFilter(this);
  // The parent must not be null: it is used here and in place(), and its resizes are what keep an
  // open palette centred.
  parent->installEventFilter(this);
  connect(field_, &QLineEdit::textChanged, this, &CommandPalette::refill);
  connect(list_, &QListWidget::itemClicked, this, [this] { choose(); });
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, &CommandPalette::restyle);
  qb::widgets::onLocaleChanged(this, [this] { renderTexts(); });
  restyle();
}

void CommandPalette::renderTexts() {
  const QString name = qb::i18n::tr(QStringLiteral("app.palette"));
  setAccessibleName(name);
  list_->setAccessibleName(name);
  field_->setPlaceholderText(qb::i18n::tr(QStringLiteral("app.paletteHint")));
  field_->setAccessibleName(qb::i18n::tr(QStringLiteral("app.paletteHint")));
  empty_->setText(qb::i18n::tr(QStringLiteral("app.noResults")));
  locale_ = qb::i18n::CurrentLocale::instance().code();
  entries_ = paletteEntries(locale_);
  // The rows on show still hold the old language's titles. A hidden palette can wait, since
  // popUp() refills it.
  if (isVisible()) refill();
}

void CommandPalette::restyle() {
  const auto& c = qb::widgets::colors();
  setStyleSheet(QStringLiteral("QFrame#commandPalette { background: %1; border: 1px solid %2; border-radius: 10px; }"
                               "QListWidget { background: transparent; border: none; outline: 0; }"
                               "QListWidget::item { min-height: %4px; padding: 0px 8px; border-radius: 4px; color: %3; }"
                               "QListWidget::item:selected { background: %5; color: %6; }")
                    .arg(c.surface.name(QColor::HexArgb), c.border.name(QColor::HexArgb), c.text.name(QColor::HexArgb))
                    .arg(kRowHeight - 4)
                    .arg(c.accentSoft.name(QColor::HexArgb), c.accent.name(QColor::HexArgb)));
  empty_->setStyleSheet(QStringLiteral("color: %1; padding: 12px;").arg(c.textSecondary.name(QColor::HexArgb)));
  // The icons were drawn in the old accent colour and a style sheet cannot recolour them, so the
  // rows are made anew.
  if (isVisible()) refill();
}

// Centred across the parent and an eighth of the way down, but at least 12 pixels from the top: in
// a parent of 1200 x 800 it sits at (320, 100).
void CommandPalette::place() {
  QWidget* p = parentWidget();
  adjustSize();
  move((p->width() - width()) / 2, std::max(12, p->height() / 8));
}

void CommandPalette::popUp() {
  field_->clear();
  // Clearing a field that is already empty emits no textChanged, so the list is refilled
  // explicitly.
  refill();
  place();
  show();
  raise();
  field_->setFocus(Qt::ShortcutFocusReason);
}

void CommandPalette::close() {
  if (!isVisible()) return;
  hide();
}

void CommandPalette::refill() {
  list_->clear();
  const std::vector<int> shown = paletteMatches(entries_, field_->text());
  const QColor iconColor = qb::widgets::colors().accent;
  for (int index : shown) {
    const PaletteEntry& e = entries_[static_cast<std::size_t>(index)];
    auto* item = new QListWidgetItem(qb::widgets::icon(e.icon, iconColor, 16),
                                     e.detail.isEmpty() ? e.title : e.title + QStringLiteral("  \u00b7  ") + e.detail);
    item->setData(Qt::UserRole, e.path);
    item->setData(Qt::AccessibleTextRole, e.detail.isEmpty() ? e.title : e.title + QStringLiteral(", ") + e.detail);
    list_->addItem(item);
  }
  if (list_->count() > 0) list_->setCurrentRow(0);
  // As tall as its results, up to eight rows; then it scrolls.
  list_->setFixedHeight(std::clamp(list_->count(), 1, kRows) * kRowHeight + 4);
  list_->setVisible(list_->count() > 0);
  empty_->setVisible(list_->count() == 0);
  if (isVisible()) place();
}

void CommandPalette::choose() {
  QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  // The path is copied and the palette hidden before the signal, because the receiver moves the
  // focus into the view it opens.
  const QString path = item->data(Qt::UserRole).toString();
  close();
  emit chosen(path);
}

QStringList CommandPalette::shownPaths() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->data(Qt::UserRole).toString();
  return out;
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event) {
  // The parent is only watched: returning false lets its events go on to it.
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize && isVisible()) place();
    return false;
  }
  if (watched == field_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = list_->currentRow();
    switch (key->key()) {
      case Qt::Key_Down:
        if (list_->count() > 0) list_->setCurrentRow((row + 1) % list_->count());
        return true;
      case Qt::Key_Up:
        // The count is added before the remainder because -1 % 5 is -1 in C++; with five rows, Up
        // from row 0 gives (0 - 1 + 5) % 5 = 4.
        if (list_->count() > 0) list_->setCurrentRow((row - 1 + list_->count()) % list_->count());
        return true;
      case Qt::Key_PageDown:
        // Paging stops at the ends instead of wrapping: with 20 results, row 5 goes to 13 and row
        // 15 to 19.
        if (list_->count() > 0) list_->setCurrentRow(std::min(row + kRows, list_->count() - 1));
        return true;
      case Qt::Key_PageUp:
        if (list_->count() > 0) list_->setCurrentRow(std::max(row - kRows, 0));
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        choose();
        return true;
      case Qt::Key_Escape:
        close();
        return true;
      default:
        break;
    }
  }
  if (watched == field_ && event->type() == QEvent::FocusOut) {
    // A click elsewhere closes it; a click on a result is handled first (the list takes no focus).
    auto* focus = static_cast<QFocusEvent*>(event);
    // Other reasons, such as the window losing activation, leave the palette open. The event still
    // goes on to the field.
    if (focus->reason() == Qt::MouseFocusReason || focus->reason() == Qt::TabFocusReason ||
        focus->reason() == Qt::BacktabFocusReason)
      close();
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace qb::shell
