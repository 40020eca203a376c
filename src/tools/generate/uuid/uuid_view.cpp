/*
 * Builds a page that turns a version, a count and two text switches into a list of UUIDs. Every
 * option change and every click on Regenerate takes the same path: options() reads the widgets,
 * the engine fills a batch from generator_, and list_ receives it as its items. The accessors at
 * the end read the batch back from list_. generator_ is a reference, so the generator must outlive
 * the view; its state moves on with each version-7 or version-1 UUID.
 */
#include "tools/generate/uuid/uuid_view.h"

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/batch_list.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/page_kit.h"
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

// The static is built on the first call, and C++ guards that construction against concurrent
// callers. Drawing from the generator has no such guard and must stay on one thread.
qb::uuid::Generator& processUuidGenerator() {
  // Lives until the process ends, so the version-7 order and the version-1 node survive closing and
  // reopening the tool.
  static qb::uuid::Generator generator;
  return generator;
}

// The generator is only borrowed. One built with its own Sources and states makes the batch
// predictable, because the engine takes time and random bytes from nowhere else.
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

  countLabel_ = new QLabel(card);
  count_ = new qb::widgets::NumberInput(card);
  count_->setRange(qb::uuid::kMinCount, qb::uuid::kMaxCount);
  // A fraction may be typed and is truncated (2.5 gives two UUIDs); the buttons step by whole ones.
  count_->setDecimals(2);
  count_->setStep(1);
  count_->setValue(5);
  count_->setFixedWidth(120);
  bar->addWidget(qb::widgets::captioned(countLabel_, count_, card));

  uppercaseLabel_ = new QLabel(card);
  uppercase_ = new qb::widgets::Switch(card);
  bar->addWidget(qb::widgets::captioned(uppercaseLabel_, uppercase_, card));
  removeHyphensLabel_ = new QLabel(card);
  removeHyphens_ = new qb::widgets::Switch(card);
  bar->addWidget(qb::widgets::captioned(removeHyphensLabel_, removeHyphens_, card));
  layout->addLayout(bar);

  // 2. The batch: "Result", Regenerate and Copy all over one row per UUID.
  list_ = new qb::widgets::BatchList(card);
  layout->addWidget(list_);

  body()->addWidget(card);
  body()->addStretch(1);

  // The text switches also draw new UUIDs rather than rewrite the shown ones: the engine formats
  // each UUID as it makes it and does not keep the bytes.
  connect(versions_, &qb::widgets::ChoiceGroupBase::changed, this, &UuidView::regenerate);
  connect(count_, &qb::widgets::NumberInput::valueChanged, this, &UuidView::regenerate);
  connect(uppercase_, &QCheckBox::toggled, this, &UuidView::regenerate);
  connect(removeHyphens_, &QCheckBox::toggled, this, &UuidView::regenerate);
  connect(list_, &qb::widgets::BatchList::regenerateClicked, this, [this] {
    ++regenerations_;
    regenerate();
  });
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });

  // Comes last because it reads all the option widgets and fills list_.
  regenerate();
}

// An emptied count is passed on as it is; batchSize() turns it into 0, which gives an empty list.
qb::uuid::Options UuidView::options() const {
  qb::uuid::Options o;
  o.version = versions_->value();
  o.count = count_->value();
  o.uppercase = uppercase_->isChecked();
  o.removeHyphens = removeHyphens_->isChecked();
  return o;
}

// Draws a full batch and replaces the old one. For version 7, UUIDs made within one millisecond
// count up from the first one's random seed, so the rows stand in ascending order. Views that
// share a generator continue the same sequence.
void UuidView::regenerate() {
  const qb::uuid::Batch result = qb::uuid::generate(generator_, options());
  QStringList batch;
  // The text holds only hexadecimal digits and hyphens, one byte each, so Latin-1 converts it
  // exactly.
  for (const auto& u : result.uuids) batch.push_back(QString::fromLatin1(u.data(), static_cast<qsizetype>(u.size())));
  list_->setItems(batch);
  // Sent once list_ has the new items, so listeners can read them through batch().
  emit batchChanged();
}

// Each caption is set before its input's accessible name, which is read back from the caption. The
// UUIDs are left alone, so a change of language does not advance the generator.
void UuidView::retranslate() {
  countLabel_->setText(qb::i18n::tr(qb::keys::common::count));
  count_->setAccessibleName(countLabel_->text());
  uppercaseLabel_->setText(qb::i18n::tr(qb::keys::tools::uuid::uppercase));
  uppercase_->setAccessibleName(uppercaseLabel_->text());
  removeHyphensLabel_->setText(qb::i18n::tr(qb::keys::tools::uuid::removeHyphens));
  removeHyphens_->setAccessibleName(removeHyphensLabel_->text());
}

QAbstractButton* UuidView::versionButton(Version version) const { return versions_->buttonFor(version); }

const QStringList& UuidView::batch() const { return list_->items(); }
QString UuidView::batchText() const { return list_->text(); }
QPushButton* UuidView::regenerateButton() const { return list_->regenerateButton(); }
qb::widgets::CopyButton* UuidView::copyAllButton() const { return list_->copyAllButton(); }
qb::widgets::CopyButton* UuidView::rowCopyButton(int index) const { return list_->rowCopyButton(index); }

QWidget* makeUuidView(QWidget* parent) { return new UuidView(parent); }

}  // namespace qb::views
