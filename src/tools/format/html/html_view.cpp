// The HTML formatter's view (see html_view.h): the Format / Minify choice and the engine call; the
// page (TransformPage) does the rest. An error line shows the engine's message alone.

#include "tools/format/html/html_view.h"

#include "shell/widgets/choice_group.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

namespace {

const char kSample[] =
    "<!doctype html><html><head><title>Demo</title></head><body><h1>Hello</h1><p>World</p></body></html>";

}  // namespace

HtmlView::HtmlView(QWidget* parent) : qb::widgets::TransformPage(qb::catalogue::ToolId::HtmlFormat, parent, kSyncLimit + 1) {
  controls_.transform = transform();
  controls_.mode = new qb::widgets::ChoiceGroup<qb::htmlformat::Mode>(qb::htmlformat::kModes, qb::htmlformat::Mode::Format, this);
  transform()->options()->addWidget(controls_.mode);
  connect(controls_.mode, &qb::widgets::ChoiceGroupBase::changed, this, &TransformPage::recompute);
  setWork([this] {
    return [mode = controls_.mode->value()](const std::string& text, std::stop_token) {
      const qb::htmlformat::Result r = qb::htmlformat::formatHtml(text, mode);
      return Output{qb::widgets::fromEngineText(r.output), r.error};
    };
  });
  setSample(QString::fromLatin1(kSample));
}

QWidget* makeHtmlFormatView(QWidget* parent) { return new HtmlView(parent); }

}  // namespace qb::views
