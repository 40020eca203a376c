// UrlCodecView; see url_codec_view.h.
#include "tools/encode/url/url_codec_view.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

// Builds the URL encoding page and keeps its output in step with the input and the two choices. An
// edit or a change of direction or mode leads to recompute, which snapshots all three, runs the
// conversion through compute_ and stores the result's failure flag in failed_. renderError turns
// that flag into the visible message, so a locale change can redraw the error without converting
// again.
UrlCodecView::UrlCodecView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("url-codec"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();
  transform_ = new qb::widgets::TransformLayout(card.frame);
  card.body->addWidget(transform_);
  using Style = qb::widgets::ChoiceGroupBase::Style;
  direction_ = new qb::widgets::ChoiceGroup<qb::urlcodec::Direction>(qb::urlcodec::kDirections,
                                                                     qb::urlcodec::Direction::Encode, card.frame, Style::Segmented);
  mode_ = new qb::widgets::ChoiceGroup<qb::urlcodec::Mode>(qb::urlcodec::kModes, qb::urlcodec::Mode::Component, card.frame,
                                                           Style::Segmented);
  transform_->options()->addWidget(direction_);
  transform_->options()->addWidget(mode_);
  body()->addWidget(card.frame);
  body()->addStretch(1);

  // Created before the first recompute, which dereferences it.
  compute_ = new qb::widgets::LiveCompute(this);
  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, &UrlCodecView::recompute);
  connect(direction_, &qb::widgets::ChoiceGroupBase::changed, this, &UrlCodecView::recompute);
  connect(mode_, &qb::widgets::ChoiceGroupBase::changed, this, &UrlCodecView::recompute);
  qb::widgets::onLocaleChanged(this, [this] { renderError(); });
  // The sample is a string_view of UTF-8 bytes, so its length is passed explicitly.
  transform_->setInput(QString::fromUtf8(qb::urlcodec::kSample.data(), static_cast<qsizetype>(qb::urlcodec::kSample.size())));
  recompute();
}

// Looks the message up on each call, so it follows the current locale; without a failure the empty
// string clears the line.
void UrlCodecView::renderError() {
  transform_->setError(failed_ ? qb::i18n::tr(QString::fromLatin1(qb::urlcodec::kMalformedKey)) : QString());
}

void UrlCodecView::recompute() {
  // The job captures this copy and both choice values, so it reads no widget while it runs.
  const QString input = transform_->input();
  using Shown = std::pair<QString, bool>;
  compute_->run<Shown>(
      input.size(),
      // Converted for the engine where it runs (off the interface thread for a large input).
      [input, d = direction_->value(), m = mode_->value()](std::stop_token) {
        const qb::urlcodec::Outcome r = qb::urlcodec::convert(qb::widgets::toEngineText(input), d, m);
        return Shown{qb::widgets::fromEngineText(r.output), r.failed};
      },
      [this](Shown shown) {
        transform_->setOutput(shown.first);
        // Stored before renderError, which reads the flag, and kept for later locale changes.
        failed_ = shown.second;
        renderError();
      });
}

QWidget* makeUrlCodecView(QWidget* parent) { return new UrlCodecView(parent); }

}  // namespace qb::views
