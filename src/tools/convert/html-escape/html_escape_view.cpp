// HtmlEscapeView; see html_escape_view.h.
#include "tools/convert/html-escape/html_escape_view.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

HtmlEscapeView::HtmlEscapeView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("html-escape"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();
  transform_ = new qb::widgets::TransformLayout(card.frame);
  card.body->addWidget(transform_);
  direction_ = new qb::widgets::ChoiceGroup<qb::htmlescape::Direction>(
      qb::htmlescape::kDirections, qb::htmlescape::Direction::Escape, card.frame,
      qb::widgets::ChoiceGroupBase::Style::Segmented);
  transform_->options()->addWidget(direction_);
  body()->addWidget(card.frame);
  body()->addStretch(1);

  // Must exist before the first recompute, which dereferences it.
  compute_ = new qb::widgets::LiveCompute(this);
  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, &HtmlEscapeView::recompute);
  connect(direction_, &qb::widgets::ChoiceGroupBase::changed, this, &HtmlEscapeView::recompute);
  transform_->setInput(QString::fromUtf8(qb::htmlescape::kSample.data(), static_cast<qsizetype>(qb::htmlescape::kSample.size())));
  // Fills the output for the sample, whether or not setInput emits inputEdited.
  recompute();
}

void HtmlEscapeView::recompute() {
  const QString input = transform_->input();
  // Text and direction are read here and captured by value, so the job touches no widget while it
  // may run on another thread; only the second callback uses transform_. The job ignores its stop
  // token, so a conversion that has started runs to its end.
  compute_->run<QString>(
      input.size(),
      // Converted for the engine where it runs (off the interface thread for a large input).
      [input, d = direction_->value()](std::stop_token) {
        // The converted input is a temporary that lives until the full expression ends, so the
        // view convert takes stays valid throughout.
        return qb::widgets::fromEngineText(qb::htmlescape::convert(qb::widgets::toEngineText(input), d));
      },
      [this](QString out) { transform_->setOutput(out); });
}

// A non-null parent owns the view; otherwise the caller must delete it.
QWidget* makeHtmlEscapeView(QWidget* parent) { return new HtmlEscapeView(parent); }

}  // namespace qb::views
