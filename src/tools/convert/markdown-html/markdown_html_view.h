#pragma once
// MarkdownHtmlView: a TransformLayout (14 rows) with the direction as a segmented choice, the
// "Example" button and, in direction Markdown -> HTML, the preview switch; below it the preview box,
// a read-only rich-text area that loads and runs nothing (preview_html.h). The output follows every
// edit and direction change: below the compute helper's threshold at once, above it off the
// interface thread (latest input wins). A large document is previewed in part, with a note saying so.
// The preview's rich-text document is filled with the computation, off the interface thread too; the
// browser lays it out from the visible part on.
#include <memory>
#include <optional>

#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/convert/markdown-html/markdown_engine.h"

class QFrame;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace qb::widgets {
class LiveCompute;
class Switch;
}

namespace qb::views {

class MarkdownHtmlView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit MarkdownHtmlView(QWidget* parent = nullptr);

  // The preview shows at most this much of the HTML, cut at a block's end.
  static constexpr std::size_t kPreviewLimit = 64 * 1024;

  qb::widgets::TransformLayout* transform() const { return transform_; }
  qb::widgets::ChoiceGroup<qb::markdown::Direction>* direction() const { return direction_; }
  QPushButton* exampleButton() const { return example_; }
  qb::widgets::Switch* previewSwitch() const { return previewSwitch_; }
  QFrame* previewBox() const { return previewBox_; }
  QTextBrowser* preview() const { return preview_; }
  QLabel* previewNote() const { return previewNote_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }
  // The conversion (with the preview's document) is still being made.
  bool busy() const;

 private:
  struct Shown {
    QString output;
    std::shared_ptr<QTextDocument> preview;  // none when there is nothing to preview
    bool truncated = false;
    std::optional<qb::Failure> failure;
  };
  void recompute();
  void apply(Shown shown);
  void loadExample();
  void renderTexts();
  void updatePreviewVisibility();
  void restylePreview();
  void showPreview(std::shared_ptr<QTextDocument> document);
  void fitPreviewHeight(const QSizeF& documentSize);

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::markdown::Direction>* direction_ = nullptr;
  QPushButton* example_ = nullptr;
  qb::widgets::Switch* previewSwitch_ = nullptr;
  QFrame* previewBox_ = nullptr;
  QTextBrowser* preview_ = nullptr;
  QLabel* previewNote_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  std::shared_ptr<QTextDocument> previewDocument_;  // the document the preview shows, once one was made
  QString previewCss_;
  bool previewStale_ = false;  // the output was computed with the preview switched off
  std::optional<qb::Failure> failure_;
  bool truncated_ = false;
};

QWidget* makeMarkdownHtmlView(QWidget* parent);

}  // namespace qb::views
