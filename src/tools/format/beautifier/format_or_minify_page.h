#pragma once
// The page of a beautifier formatter with the Format / Minify choice (the CSS and HTML views derive
// from it): a TransformPage whose every edit and mode change computes the output again, at once on
// the interface thread up to kSyncLimit, off it above (latest input wins). busy() and
// resultApplied() come from the page. Header-only: the beautifier library stays free of Qt.

#include <QString>

#include "shell/widgets/choice_group.h"
#include "shell/widgets/transform_page.h"
#include "shell/widgets/wtf8.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::beautify {

class FormatOrMinifyPage : public qb::widgets::TransformPage {
 public:
  struct Controls {
    qb::widgets::TransformLayout* transform;
    qb::widgets::ChoiceGroup<Mode>* mode;
  };
  const Controls& controls() const { return controls_; }

  // Inputs up to this many UTF-16 code units are laid out on the interface thread (a 2 MB sheet
  // takes some 30 ms); larger ones on a worker.
  static constexpr qsizetype kSyncLimit = 2 * 1024 * 1024;

 protected:
  using Format = Formatted (*)(std::string_view, Mode);

  // An error line shows the engine's message alone.
  template <std::size_t N>
  FormatOrMinifyPage(qb::catalogue::ToolId tool, const qb::Choice<Mode> (&modes)[N], Format format,
                     const char* sample, QWidget* parent)
      : TransformPage(tool, parent, kSyncLimit + 1) {
    controls_.transform = transform();
    controls_.mode = new qb::widgets::ChoiceGroup<Mode>(modes, Mode::Format, this);
    transform()->options()->addWidget(controls_.mode);
    connect(controls_.mode, &qb::widgets::ChoiceGroupBase::changed, this, &TransformPage::recompute);
    setWork([this, format] {
      return [format, mode = controls_.mode->value()](const std::string& text, std::stop_token) {
        const Formatted r = format(text, mode);
        return Output{qb::widgets::fromEngineText(r.output), r.error};
      };
    });
    setSample(QString::fromLatin1(sample));
  }

 private:
  Controls controls_{};
};

}  // namespace qb::beautify
