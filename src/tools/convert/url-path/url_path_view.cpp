// UrlPathView; see url_path_view.h.
#include "tools/convert/url-path/url_path_view.h"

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

// Builds the controls, then the compute helper, then the connections, and last computes the
// sample, so that recompute() finds every pointer it uses already set.
UrlPathView::UrlPathView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("url-path"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();
  transform_ = new qb::widgets::TransformLayout(card.frame);
  transform_->setRows(6);
  card.body->addWidget(transform_);
  separator_ = new qb::widgets::ChoiceGroup<qb::urlpath::Separator>(
      qb::urlpath::kSeparators, qb::urlpath::Separator::Hyphen, card.frame, qb::widgets::ChoiceGroupBase::Style::Segmented);
  transform_->options()->addWidget(separator_);
  lowercase_ = new qb::widgets::Switch(QString(), card.frame);
  lowercase_->setCaptionBefore(true);
  lowercase_->setCompact(true);
  lowercase_->setCaptionColor(qb::widgets::colors().textSecondary);
  // The caption colour is a fixed value handed to the switch, so it has to be set again when the
  // theme changes. Using the switch as context ends the connection when it is destroyed.
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, lowercase_,
          [this] { lowercase_->setCaptionColor(qb::widgets::colors().textSecondary); });
  // Matches the default in Options, and comes before toggled is connected, so it starts no
  // computation.
  lowercase_->setChecked(true);
  transform_->options()->addWidget(lowercase_);

  path_ = new qb::widgets::CopyField(QString(), QString(), card.frame);
  path_->setMaximumWidth(480);
  path_->setDisplayLimit(qb::widgets::CopyField::kLargeValueLimit);
  card.body->addSpacing(12);
  card.body->addWidget(path_);
  body()->addWidget(card.frame);
  body()->addStretch(1);

  compute_ = new qb::widgets::LiveCompute(this);
  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, &UrlPathView::recompute);
  connect(separator_, &qb::widgets::ChoiceGroupBase::changed, this, &UrlPathView::recompute);
  connect(lowercase_, &qb::widgets::Switch::toggled, this, &UrlPathView::recompute);
  qb::widgets::onLocaleChanged(this, [this] {
    lowercase_->setText(qb::i18n::tr(QStringLiteral("tools.url-path.lowercase")));
    path_->setLabel(qb::i18n::tr(QStringLiteral("tools.url-path.result")));
  });
  transform_->setInput(QString::fromUtf8(qb::urlpath::kSample.data(), static_cast<qsizetype>(qb::urlpath::kSample.size())));
  // Called explicitly so that the first result does not depend on setInput() emitting inputEdited.
  // The sample "My First Blog Post!" gives my-first-blog-post; its final "!" leaves no separator
  // behind.
  recompute();
}

// The widgets are read here, and the job captures copies of the text and options, because it may
// run on another thread, where widgets must not be touched.
void UrlPathView::recompute() {
  const QString input = transform_->input();
  const qb::urlpath::Options options{separator_->value(), lowercase_->isChecked()};
  compute_->run<QString>(
      input.size(),
      // Converted for the engine where it runs (off the interface thread for a large input).
      [input, options](std::stop_token) {
        return QString::fromStdString(qb::urlpath::slug(qb::widgets::toEngineText(input), options));
      },
      [this](QString slug) {
        transform_->setOutput(slug);
        // An empty slug, as from "!!!", gives an empty path and not a lone "/", the same rule as
        // pathOf().
        path_->setValue(slug.isEmpty() ? QString() : QStringLiteral("/") + slug);
      });
}

QWidget* makeUrlPathView(QWidget* parent) { return new UrlPathView(parent); }

}  // namespace qb::views
