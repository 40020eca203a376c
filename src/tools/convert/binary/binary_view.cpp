// BinaryView; see binary_view.h.
#include "tools/convert/binary/binary_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

BinaryView::BinaryView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("binary"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();

  auto* options = new QHBoxLayout;
  options->setSpacing(12);
  baseLabel_ = new QLabel(card.frame);
  qb::widgets::setRole(baseLabel_, "caption");
  options->addWidget(baseLabel_);
  controls_.base = new qb::widgets::ChoiceGroup<qb::radix::Base>(qb::radix::kBases, qb::radix::Base::Dec, card.frame,
                                                                 qb::widgets::ChoiceGroupBase::Style::Segmented);
  options->addWidget(controls_.base);
  options->addStretch();
  card.body->addLayout(options);
  card.body->addSpacing(12);

  controls_.input = qb::widgets::makeTextInput(card.frame);
  // Room for numbers of 300,000 digits (a line edit takes 32767 characters by default). A line edit
  // shapes its whole text on every change and every repaint (about 90 ms per million characters),
  // so a longer limit would freeze the window on a paste and on each keystroke; the CLI takes
  // numbers of any length.
  controls_.input->setMaxLength(kMaxDigits);
  card.body->addWidget(controls_.input);

  controls_.error = qb::widgets::makeErrorLine(card.frame);
  errorGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  card.body->addItem(errorGap_);
  card.body->addWidget(controls_.error->parentWidget());
  cardBody_ = card.body;

  for (std::size_t i = 0; i < qb::radix::kLabelKeys.size(); ++i) {
    auto* field = new qb::widgets::CopyField(QString(), QString(), card.frame);
    field->setDisplayLimit(kShownDigits);
    controls_.fields.push_back(field);
  }
  card.body->addSpacing(12);
  card.body->addWidget(qb::widgets::makeGrid(card.frame, controls_.fields, 2));

  body()->addWidget(card.frame);
  body()->addStretch(1);

  compute_ = new qb::widgets::LiveCompute(this);
  connect(controls_.input, &QLineEdit::textChanged, this, &BinaryView::recompute);
  connect(controls_.base, &qb::widgets::ChoiceGroupBase::changed, this, [this] {
    renderTexts();
    recompute();
  });
  qb::widgets::onLocaleChanged(this, [this] { renderTexts(); });
  recompute();
}

void BinaryView::renderTexts() {
  using qb::i18n::tr;
  baseLabel_->setText(tr(QStringLiteral("tools.binary.sourceBase")));
  controls_.base->setAccessibleName(baseLabel_->text());
  // Format examples, the same in every locale.
  controls_.input->setPlaceholderText(controls_.base->value() == qb::radix::Base::Hex ? QStringLiteral("FF / 0xFF")
                                                                                       : QStringLiteral("255"));
  controls_.input->setAccessibleName(baseLabel_->text() + QStringLiteral(": ") + controls_.input->placeholderText());
  for (std::size_t i = 0; i < controls_.fields.size(); ++i)
    controls_.fields[i]->setLabel(tr(QString::fromLatin1(qb::radix::kLabelKeys[i])));
  showInvalid();
}

void BinaryView::showInvalid() {
  qb::widgets::showError(controls_.error, invalid_ ? qb::i18n::tr(QStringLiteral("tools.binary.invalidNumber")) : QString());
  errorGap_->changeSize(0, invalid_ ? 12 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  cardBody_->invalidate();
}

void BinaryView::recompute() {
  const QString text = controls_.input->text();
  // The four outputs become QStrings on the worker too: for a long number that conversion costs
  // more than setting the fields.
  compute_->run<Shown>(
      text.size(),
      [in = qb::widgets::toEngineText(text), base = controls_.base->value()](std::stop_token) {
        const qb::radix::Conversion c = qb::radix::convert(in, base);
        Shown shown;
        shown.invalid = c.invalid;
        for (std::size_t i = 0; i < c.digits.size(); ++i)
          shown.digits[i] = QString::fromLatin1(c.digits[i].data(), static_cast<qsizetype>(c.digits[i].size()));
        return shown;
      },
      [this](Shown shown) { show(shown); });
}

void BinaryView::show(const Shown& shown) {
  for (std::size_t i = 0; i < controls_.fields.size(); ++i) controls_.fields[i]->setValue(shown.digits[i]);
  invalid_ = shown.invalid;
  showInvalid();
}

QWidget* makeBinaryView(QWidget* parent) { return new BinaryView(parent); }

}  // namespace qb::views
