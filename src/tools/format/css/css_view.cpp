// The CSS formatter's view (see css_view.h): the Format / Minify choice and the engine call; the
// page (TransformPage) does the rest. An error line shows the engine's message alone.

#include "tools/format/css/css_view.h"

#include "shell/widgets/choice_group.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

namespace {

const char kSample[] =
    ".card{display:flex;gap:12px}.card:hover{transform:translateY(-2px);box-shadow:0 4px 12px rgba(0,0,0,.15)}";

}  // namespace

CssView::CssView(QWidget* parent) : qb::widgets::TransformPage(qb::catalogue::ToolId::CssFormat, parent, kSyncLimit + 1) {
  controls_.transform = transform();
  controls_.mode = new qb::widgets::ChoiceGroup<qb::css::Mode>(qb::css::kModes, qb::css::Mode::Format, this);
  transform()->options()->addWidget(controls_.mode);
  connect(controls_.mode, &qb::widgets::ChoiceGroupBase::changed, this, &TransformPage::recompute);
  setWork([this] {
    return [mode = controls_.mode->value()](const std::string& text, std::stop_token) {
      const qb::css::Result r = qb::css::formatCss(text, mode);
      return Output{qb::widgets::fromEngineText(r.output), r.error};
    };
  });
  setSample(QString::fromLatin1(kSample));
}

QWidget* makeCssFormatView(QWidget* parent) { return new CssView(parent); }

}  // namespace qb::views
