// BatchList (see batch_list.h).
#include "shell/widgets/batch_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/copy_button.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {

BatchList::BatchList(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  title_ = new QLabel(this);
  setRole(title_, "caption");
  header->addWidget(title_);
  header->addStretch(1);
  regenerate_ = new QPushButton(this);
  setRole(regenerate_, "text");
  setButtonSize(regenerate_, ButtonSize::Tiny);
  regenerate_->setIconSize(QSize(12, 12));
  header->addWidget(regenerate_);
  copyAll_ = new CopyButton(this);
  copyAll_->setSize(CopyButton::Size::Tiny);
  header->addWidget(copyAll_);
  layout->addLayout(header);

  // Starts empty; setItems() adds the rows as they are needed.
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(4);
  layout->addLayout(rowsLayout_);

  connect(regenerate_, &QPushButton::clicked, this, &BatchList::regenerateClicked);
  connect(&ThemeNotifier::instance(), &ThemeNotifier::changed, this, &BatchList::restyle);
  // The connection above reports only later theme changes, so the first icon has to be set by
  // hand.
  restyle();
  onLocaleChanged(this, [this] { retranslate(); });
  copyAll_->setCopyText(QString());  // disabled until there is a batch
}

// Rows are reused and never removed. Going from 5 items to 3 hides the last two rows; going on to
// 4 shows one of them again and creates nothing.
void BatchList::setItems(const QStringList& items) {
  items_ = items;
  while (rows_.size() < static_cast<std::size_t>(items_.size())) {
    Row row;
    row.box = new QWidget(this);
    auto* line = new QHBoxLayout(row.box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    row.text = new QLabel(row.box);
    row.text->setFont(monoFont(13));
    row.text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(row.text, 1);
    row.copy = new CopyButton(row.box);
    row.copy->setSize(CopyButton::Size::Tiny);
    // Without a visible label the button needs the accessible name set next, which retranslate()
    // renews when the language changes.
    row.copy->setLabel(QString());
    row.copy->setAccessibleName(qb::i18n::tr(qb::keys::common::copy));
    line->addWidget(row.copy);
    rowsLayout_->addWidget(row.box);
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool shown = i < static_cast<std::size_t>(items_.size());
    // A hidden row keeps its old text and copy text, which are overwritten before it is shown
    // again.
    if (shown) {
      const QString& item = items_[static_cast<qsizetype>(i)];
      rows_[i].text->setText(item);
      rows_[i].copy->setCopyText(item);
      rows_[i].copy->setAccessibleDescription(item);  // which row's Copy it is
    }
    rows_[i].box->setVisible(shown);
  }
  copyAll_->setCopyText(text());  // disabled while the batch is empty
}

// The index is checked against the items, not the rows: with 3 items in 5 rows, index 3 gives
// nullptr although a hidden button exists there.
CopyButton* BatchList::rowCopyButton(int index) const {
  return index >= 0 && index < items_.size() ? rows_[static_cast<std::size_t>(index)].copy : nullptr;
}

QLabel* BatchList::rowLabel(int index) const {
  return index >= 0 && index < items_.size() ? rows_[static_cast<std::size_t>(index)].text : nullptr;
}

void BatchList::retranslate() {
  title_->setText(qb::i18n::tr(qb::keys::common::result));
  regenerate_->setText(qb::i18n::tr(qb::keys::common::regenerate));
  copyAll_->setLabel(qb::i18n::tr(qb::keys::common::copyAll));
  // Hidden rows are renamed too, because setItems() shows them again without setting the name.
  for (const Row& row : rows_) row.copy->setAccessibleName(qb::i18n::tr(qb::keys::common::copy));
}

void BatchList::restyle() {
  // The colour is passed in when the icon is made, so a theme change needs a new icon. The 12
  // matches the icon size set in the constructor.
  regenerate_->setIcon(icon(QStringLiteral("refresh-cw"), colors().text, 12));
}

}  // namespace qb::widgets
