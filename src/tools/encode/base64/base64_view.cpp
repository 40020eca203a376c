// Base64View; see base64_view.h.
#include "tools/encode/base64/base64_view.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

// Wires the input pane, the direction choice and the URL-safe switch to one recompute, which runs
// the engine through the compute helper and hands back the output with a failure flag. The flag
// stays in failed_, so a language change can redraw the error line without converting again. The
// compute helper has to exist before the first recompute, which closes the constructor and
// converts the sample.
Base64View::Base64View(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("base64"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();
  transform_ = new qb::widgets::TransformLayout(card.frame);
  card.body->addWidget(transform_);
  direction_ = new qb::widgets::ChoiceGroup<qb::base64::Direction>(
      qb::base64::kDirections, qb::base64::Direction::Encode, card.frame, qb::widgets::ChoiceGroupBase::Style::Segmented);
  transform_->options()->addWidget(direction_);
  urlSafe_ = new qb::widgets::Switch(QString(), card.frame);
  urlSafe_->setCaptionBefore(true);
  urlSafe_->setCompact(true);
  urlSafe_->setCaptionColor(qb::widgets::colors().textSecondary);
  // The caption colour is a plain value taken from the current theme, so it must be set again on
  // each theme change.
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, urlSafe_,
          [this] { urlSafe_->setCaptionColor(qb::widgets::colors().textSecondary); });
  transform_->options()->addWidget(urlSafe_);
  body()->addWidget(card.frame);
  body()->addStretch(1);

  compute_ = new qb::widgets::LiveCompute(this);
  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, &Base64View::recompute);
  connect(direction_, &qb::widgets::ChoiceGroupBase::changed, this, &Base64View::recompute);
  connect(urlSafe_, &qb::widgets::Switch::toggled, this, &Base64View::recompute);
  qb::widgets::onLocaleChanged(this, [this] {
    urlSafe_->setText(qb::i18n::tr(QStringLiteral("tools.base64.urlSafe")));
    renderError();
  });
  transform_->setInput(QString::fromUtf8(qb::base64::kSample.data(), static_cast<qsizetype>(qb::base64::kSample.size())));
  recompute();
}

void Base64View::renderError() {
  // After a success the text is empty, so an earlier message does not linger.
  transform_->setError(failed_ ? qb::i18n::tr(QString::fromLatin1(qb::base64::kInvalidKey)) : QString());
}

void Base64View::recompute() {
  const QString input = transform_->input();
  using Shown = std::pair<QString, bool>;
  // The first lambda captures values, not the view, so it touches no widget when it runs on
  // another thread; only the second one does. It ignores the stop token, so a started conversion
  // runs to its end.
  compute_->run<Shown>(
      input.size(),
      // The text goes to the engine's form where the engine runs (off the interface thread for a
      // large input): a QString copy is shared, not copied.
      [input, d = direction_->value(), safe = urlSafe_->isChecked()](std::stop_token) {
        const qb::base64::Outcome r = qb::base64::convert(qb::widgets::toEngineText(input), d, safe);
        return Shown{qb::widgets::fromEngineText(r.output), r.failed};
      },
      [this](Shown shown) {
        // A failed decode carries empty output, which replaces the previous result.
        transform_->setOutput(shown.first);
        failed_ = shown.second;
        renderError();
      });
}

QWidget* makeBase64View(QWidget* parent) { return new Base64View(parent); }

}  // namespace qb::views
