#include "tools/generate/uuid/uuid_view.h"

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb::views {

using qb::uuid::Version;

qb::uuid::Generator& processUuidGenerator() {
  // Lives until the process ends, so the version-7 order and the version-1 node survive closing and
  // reopening the tool.
  static qb::uuid::Generator generator;
  return generator;
}

namespace {

// A caption followed by a switch ("Uppercase" then the pill); the switch is named by the caption.
QWidget* captioned(QLabel* caption, QCheckBox* control, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  caption->setBuddy(control);
  row->addWidget(caption);
  row->addWidget(control);
  return box;
}

}  // namespace

UuidView::UuidView(QWidget* parent, qb::uuid::Generator& generator)
    : qb::widgets::ToolPage(qb::catalogue::ToolId::Uuid, parent), generator_(generator) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(12);

  // 1. Options bar.
  auto* bar = new qb::widgets::FlowLayout(nullptr, 12, 12);
  // The versions are button-style: the chosen one in the accent colour.
  versions_ = new qb::widgets::ChoiceGroup<Version>(qb::uuid::kVersions, Version::V4, card,
                                                    qb::widgets::ChoiceGroupBase::Style::Segmented);
  bar->addWidget(versions_);

  auto* countBox = new QWidget(card);
  auto* countRow = new QHBoxLayout(countBox);
  countRow->setContentsMargins(0, 0, 0, 0);
  countRow->setSpacing(8);
  countLabel_ = new QLabel(countBox);
  count_ = new qb::widgets::NumberInput(countBox);
  count_->setRange(qb::uuid::kMinCount, qb::uuid::kMaxCount);
  // A fraction may be typed and is truncated (2.5 gives two UUIDs); the buttons step by whole ones.
  count_->setDecimals(2);
  count_->setStep(1);
  count_->setValue(5);
  count_->setFixedWidth(120);
  countLabel_->setBuddy(count_);
  countRow->addWidget(countLabel_);
  countRow->addWidget(count_);
  bar->addWidget(countBox);

  uppercaseLabel_ = new QLabel(card);
  uppercase_ = new qb::widgets::Switch(card);
  bar->addWidget(captioned(uppercaseLabel_, uppercase_, card));
  removeHyphensLabel_ = new QLabel(card);
  removeHyphens_ = new qb::widgets::Switch(card);
  bar->addWidget(captioned(removeHyphensLabel_, removeHyphens_, card));
  layout->addLayout(bar);

  // 2. Results header.
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  resultTitle_ = new QLabel(card);
  qb::widgets::setRole(resultTitle_, "caption");
  header->addWidget(resultTitle_);
  header->addStretch(1);
  regenerate_ = new QPushButton(card);
  qb::widgets::setRole(regenerate_, "text");
  qb::widgets::setButtonSize(regenerate_, qb::widgets::ButtonSize::Tiny);
  regenerate_->setIconSize(QSize(12, 12));
  header->addWidget(regenerate_);
  copyAll_ = new qb::widgets::CopyButton(card);
  copyAll_->setSize(qb::widgets::CopyButton::Size::Tiny);
  header->addWidget(copyAll_);
  layout->addLayout(header);

  // 3. The batch, one row per UUID.
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(4);
  layout->addLayout(rowsLayout_);

  body()->addWidget(card);
  body()->addStretch(1);

  connect(versions_, &qb::widgets::ChoiceGroupBase::changed, this, &UuidView::regenerate);
  connect(count_, &qb::widgets::NumberInput::valueChanged, this, &UuidView::regenerate);
  connect(uppercase_, &QCheckBox::toggled, this, &UuidView::regenerate);
  connect(removeHyphens_, &QCheckBox::toggled, this, &UuidView::regenerate);
  connect(regenerate_, &QPushButton::clicked, this, [this] {
    ++regenerations_;
    regenerate();
  });
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, &UuidView::restyle);
  restyle();
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });

  regenerate();
}

void UuidView::restyle() {
  const auto& c = qb::widgets::colors();
  regenerate_->setIcon(qb::widgets::icon(QStringLiteral("refresh-cw"), c.text, 12));
}

qb::uuid::Options UuidView::options() const {
  qb::uuid::Options o;
  o.version = versions_->value();
  o.count = count_->value();
  o.uppercase = uppercase_->isChecked();
  o.removeHyphens = removeHyphens_->isChecked();
  return o;
}

void UuidView::regenerate() {
  const qb::uuid::Batch result = qb::uuid::generate(generator_, options());
  batch_.clear();
  for (const auto& u : result.uuids) batch_.push_back(QString::fromLatin1(u.data(), static_cast<qsizetype>(u.size())));
  showBatch();
  emit batchChanged();
}

void UuidView::showBatch() {
  while (rows_.size() < static_cast<std::size_t>(batch_.size())) {
    Row row;
    row.box = new QWidget;
    auto* line = new QHBoxLayout(row.box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    row.text = new QLabel(row.box);
    row.text->setFont(qb::widgets::monoFont(13));
    row.text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->addWidget(row.text, 1);
    row.copy = new qb::widgets::CopyButton(row.box);
    row.copy->setSize(qb::widgets::CopyButton::Size::Tiny);
    row.copy->setLabel(QString());
    row.copy->setAccessibleName(qb::i18n::tr(qb::keys::common::copy));
    line->addWidget(row.copy);
    rowsLayout_->addWidget(row.box);
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool shown = i < static_cast<std::size_t>(batch_.size());
    if (shown) {
      const QString& uuid = batch_[static_cast<qsizetype>(i)];
      rows_[i].text->setText(uuid);
      rows_[i].copy->setCopyText(uuid);
      rows_[i].copy->setAccessibleDescription(uuid);  // which row's Copy it is
    }
    rows_[i].box->setVisible(shown);
  }
  copyAll_->setCopyText(batchText());  // disabled while the batch is empty
}

void UuidView::retranslate() {
  countLabel_->setText(qb::i18n::tr(qb::keys::common::count));
  count_->setAccessibleName(countLabel_->text());
  uppercaseLabel_->setText(qb::i18n::tr(qb::keys::tools::uuid::uppercase));
  uppercase_->setAccessibleName(uppercaseLabel_->text());
  removeHyphensLabel_->setText(qb::i18n::tr(qb::keys::tools::uuid::removeHyphens));
  removeHyphens_->setAccessibleName(removeHyphensLabel_->text());
  resultTitle_->setText(qb::i18n::tr(qb::keys::common::result));
  regenerate_->setText(qb::i18n::tr(qb::keys::common::regenerate));
  copyAll_->setLabel(qb::i18n::tr(qb::keys::common::copyAll));
  for (const Row& row : rows_) row.copy->setAccessibleName(qb::i18n::tr(qb::keys::common::copy));
}

QAbstractButton* UuidView::versionButton(Version version) const { return versions_->buttonFor(version); }

qb::widgets::CopyButton* UuidView::rowCopyButton(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < rows_.size() ? rows_[static_cast<std::size_t>(index)].copy
                                                                       : nullptr;
}

QWidget* makeUuidView(QWidget* parent) { return new UuidView(parent); }

}  // namespace qb::views
