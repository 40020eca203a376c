// TransformPage (see transform_page.h).
#include "shell/widgets/transform_page.h"

#include <QFrame>
#include <QVBoxLayout>

#include "common/text/text.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"

namespace qb::widgets {

TransformPage::TransformPage(qb::catalogue::ToolId tool, QWidget* parent, qsizetype syncLimit)
    : ToolPage(tool, parent) {
  auto* card = new QFrame(this);
  setRole(card, "card");
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 14, 16, 16);
  transform_ = new TransformLayout(card);
  cardLayout->addWidget(transform_);
  body()->addWidget(card);
  body()->addStretch(1);
  compute_ = new LiveCompute(this, syncLimit);
  // The edited text as reported (the pane may still be filling in a large paste).
  connect(transform_, &TransformLayout::inputEdited, this, &TransformPage::compute);
  // The label of the error line is worded in the interface locale.
  onLocaleChanged(this, [this] {
    if (!lastError_.empty()) showOutput({transform_->output(), lastError_});
  });
}

void TransformPage::setWork(std::function<Work()> workForCurrentOptions) { work_ = std::move(workForCurrentOptions); }

void TransformPage::setErrorLabel(qb::i18n::Key key) { errorLabel_ = key.path; }

void TransformPage::setSample(const QString& text) {
  transform_->setInput(text);
  recompute();
}

void TransformPage::recompute() { compute(transform_->input()); }

void TransformPage::compute(const QString& input) {
  if (!work_) return;
  // WTF-8: the engine sees exactly the code units typed, lone surrogates included. Converted where
  // the work runs, so a large input's conversion is off the interface thread too (the QString copy
  // is shared, not copied).
  compute_->run<Output>(
      input.size(),
      [work = work_(), input](std::stop_token stop) {
        return work(toEngineText(input), stop);
      },
      [this](Output out) { showOutput(out); });
}

void TransformPage::showOutput(const Output& out) {
  lastError_ = out.error;
  transform_->setOutput(out.text);
  const QString label = errorLabel_ ? qb::i18n::tr(qb::i18n::Key{errorLabel_}) : QString();
  transform_->setFailure(qb::Failure::plain(out.error), label);
  emit resultApplied();
}

}  // namespace qb::widgets
