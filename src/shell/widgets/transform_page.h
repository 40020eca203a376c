#pragma once
// TransformPage: the page of a text-transform tool — a ToolPage whose card holds a TransformLayout,
// computed live through LiveCompute on every edit. The view adds its option controls to
// transform()->options(), says what the engine does with setWork(), and calls recompute() when an
// option changes; the page does the rest: the engine's input as WTF-8, the threshold, dropping
// overtaken results, the output pane and the error line.
//
//   CssView::CssView(QWidget* parent) : TransformPage(ToolId::CssFormat, parent, 2 * 1024 * 1024) {
//     mode_ = new ChoiceGroup<css::Mode>(css::kModes, css::Mode::Format, this);
//     transform()->options()->addWidget(mode_);
//     connect(mode_, &ChoiceGroupBase::changed, this, &TransformPage::recompute);
//     setWork([this] {
//       return [mode = mode_->value()](const std::string& in, std::stop_token) {
//         const css::Result r = css::formatCss(in, mode);
//         return Output{QString::fromStdString(r.output), r.error};
//       };
//     });
//     setSample(QStringLiteral(".card{display:flex}"));
//   }

#include <QString>

#include <functional>
#include <stop_token>
#include <string>

#include "common/key.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {

class TransformPage : public ToolPage {
  Q_OBJECT
 public:
  struct Output {
    QString text;       // the output pane
    std::string error;  // the engine's message; empty when it did not fail
  };
  // Runs on the interface thread or a worker; must hold copies of everything it uses.
  using Work = std::function<Output(const std::string& wtf8, std::stop_token stop)>;

  TransformPage(qb::catalogue::ToolId tool, QWidget* parent, qsizetype syncLimit = LiveCompute::kDefaultThreshold);

  TransformLayout* transform() const { return transform_; }
  LiveCompute* live() const { return compute_; }
  bool busy() const { return compute_->busy(); }

  // The work for the options as they are now; called on the interface thread at every computation.
  void setWork(std::function<Work()> workForCurrentOptions);
  // The error line's label ("Invalid JSON: …"); without one the line shows the message alone.
  void setErrorLabel(qb::i18n::Key key);
  // Puts `text` into the input pane and computes it (the sample a tool opens with).
  void setSample(const QString& text);
  // Computes the input again (after an option change).
  void recompute();

 signals:
  // The result of the latest input and options is on the page (output and error line).
  void resultApplied();

 private:
  void compute(const QString& input);
  void showOutput(const Output& out);
  TransformLayout* transform_ = nullptr;
  LiveCompute* compute_ = nullptr;
  std::function<Work()> work_;
  const char* errorLabel_ = nullptr;
  std::string lastError_;
};

}  // namespace qb::widgets
