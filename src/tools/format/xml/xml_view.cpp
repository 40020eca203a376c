// XmlView; see xml_view.h.
#include "tools/format/xml/xml_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

namespace {
const char kSample[] =
    R"(<?xml version="1.0"?><root><item id="1"><name>first</name></item><item id="2"><name>second</name></item></root>)";
}

XmlView::XmlView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("xml-format"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();
  transform_ = new qb::widgets::TransformLayout(card.frame);
  card.body->addWidget(transform_);
  mode_ = new qb::widgets::ChoiceGroup<qb::xml::Mode>(qb::xml::kModes, qb::xml::Mode::Format, card.frame);
  transform_->options()->addWidget(mode_);
  body()->addWidget(card.frame);
  body()->addStretch(1);

  // Must exist before the signals are connected and before the first recompute, because recompute
  // calls through this pointer.
  compute_ = new qb::widgets::LiveCompute(this);
  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, &XmlView::recompute);
  connect(mode_, &qb::widgets::ChoiceGroupBase::changed, this, &XmlView::recompute);
  // A language change only rewrites the error label: the failure is kept in failure_, so the XML
  // need not be parsed again.
  qb::widgets::onLocaleChanged(this, [this] { renderError(); });
  transform_->setInput(QString::fromUtf8(kSample));
  recompute();
}

// Depends on failure_ alone, so it serves both a new result and a language change; with no failure
// it clears the error line.
void XmlView::renderError() {
  if (failure_) {
    transform_->setFailure(*failure_, qb::i18n::tr(QStringLiteral("tools.xml-format.invalidXml")));
  } else {
    transform_->setError(QString());
  }
}

void XmlView::recompute() {
  const QString input = transform_->input();
  using Shown = std::pair<QString, std::optional<qb::Failure>>;
  // The text is converted and the mode read while the task is being built, on the calling side, so
  // the task works on its own copies and touches no widget. It ignores the stop token, so a parse
  // that has started runs to its end.
  compute_->run<Shown>(
      input.size(),
      [in = qb::widgets::toEngineText(input), mode = mode_->value()](std::stop_token) {
        qb::Result<std::string> r = qb::xml::formatXml(in, {mode});
        if (!r) return Shown{QString(), r.failure()};
        return Shown{qb::widgets::fromEngineText(r.value()), std::nullopt};
      },
      [this](Shown shown) {
        // A failure comes with an empty string, so output from an earlier input does not stay
        // beside the error. failure_ has to be set before renderError reads it.
        transform_->setOutput(shown.first);
        failure_ = std::move(shown.second);
        renderError();
      });
}

QWidget* makeXmlFormatView(QWidget* parent) { return new XmlView(parent); }

}  // namespace qb::views
