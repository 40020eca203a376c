// The CSS formatter's view (see css_view.h): the Format / Minify choice and the engine call; the
// page (TransformPage) does the rest. An error line shows the engine's message alone.

#include "tools/format/css/css_view.h"

#include "shell/widgets/choice_group.h"
<<<<<<< HEAD
#include "shell/widgets/live_compute.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"
=======
>>>>>>> main

namespace qb::views {

namespace {

const char kSample[] =
    ".card{display:flex;gap:12px}.card:hover{transform:translateY(-2px);box-shadow:0 4px 12px rgba(0,0,0,.15)}";

}  // namespace

<<<<<<< HEAD
CssView::CssView(QWidget* parent) : qb::widgets::ToolPage(qb::catalogue::ToolId::CssFormat, parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 14, 16, 16);
  controls_.transform = new qb::widgets::TransformLayout(card);
  cardLayout->addWidget(controls_.transform);
  body()->addWidget(card);
  body()->addStretch(1);

  controls_.mode = new qb::widgets::ChoiceGroup<qb::css::Mode>(qb::css::kModes, qb::css::Mode::Format, card);
  controls_.transform->options()->addWidget(controls_.mode);
  compute_ = new qb::widgets::LiveCompute(this, kSyncLimit + 1);

  connect(controls_.transform, &qb::widgets::TransformLayout::inputEdited, this,
          [this](const QString& text) { compute(text); });
  connect(controls_.mode, &qb::widgets::ChoiceGroupBase::changed, this,
          [this] { compute(controls_.transform->input()); });
  controls_.transform->setInput(QString::fromLatin1(kSample));
  compute(controls_.transform->input());
}

bool CssView::busy() const { return compute_->busy(); }

void CssView::compute(const QString& input) {
  const qb::css::Mode mode = controls_.mode->value();
  std::string text = qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(input.utf16()), std::size_t(input.size()));
  compute_->run<Computed>(
      input.size(),
      [text = std::move(text), mode](std::stop_token) {
        const qb::css::Result r = qb::css::formatCss(text, mode);
        return Computed{qb::widgets::fromEngineText(r.output), QString::fromStdString(r.error)};
      },
      [this](Computed c) {
        controls_.transform->setOutput(c.output);
        controls_.transform->setFailure(qb::Failure::plain(c.error.toStdString()));
        emit resultApplied();
      });
=======
CssView::CssView(QWidget* parent) : qb::widgets::TransformPage(qb::catalogue::ToolId::CssFormat, parent, kSyncLimit + 1) {
  controls_.transform = transform();
  controls_.mode = new qb::widgets::ChoiceGroup<qb::css::Mode>(qb::css::kModes, qb::css::Mode::Format, this);
  transform()->options()->addWidget(controls_.mode);
  connect(controls_.mode, &qb::widgets::ChoiceGroupBase::changed, this, &TransformPage::recompute);
  setWork([this] {
    return [mode = controls_.mode->value()](const std::string& text, std::stop_token) {
      const qb::css::Result r = qb::css::formatCss(text, mode);
      return Output{QString::fromUtf8(r.output.data(), qsizetype(r.output.size())), r.error};
    };
  });
  setSample(QString::fromLatin1(kSample));
>>>>>>> main
}

QWidget* makeCssFormatView(QWidget* parent) { return new CssView(parent); }

}  // namespace qb::views
