// MarkdownHtmlView; see markdown_html_view.h.
#include "tools/convert/markdown-html/markdown_html_view.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"
#include "tools/convert/markdown-html/preview_html.h"

namespace qb::views {

namespace {

using qb::markdown::Direction;

const char kInitial[] = "# Hello\n\n- a\n- b\n";
const char kExampleMarkdown[] = "# Title\n\n**bold** and *italic*\n\n- item 1\n- item 2\n\n```js\nconsole.log(1);\n```\n";
const char kExampleHtml[] =
    "<h1>Title</h1>\n<p><strong>bold</strong> and <em>italic</em></p>\n<ul><li>item 1</li><li>item 2</li></ul>\n";

// The smallest and largest height in pixels that fitPreviewHeight gives the preview.
constexpr int kPreviewMinHeight = 60;
constexpr int kPreviewMaxHeight = 520;

QString text(const char* key) { return qb::i18n::tr(QString::fromLatin1(key)); }

// A text browser that never fetches anything: no images, no style sheets, no documents.
class InertBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  // Raw HTML in the Markdown passes through, so an image in it can name any address. The base
  // class would try to read a local one from disk; an empty QVariant means there is nothing to
  // show.
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// The same for the documents the preview is given (a document asks its own loadResource first).
class InertDocument : public QTextDocument {
 public:
  using QTextDocument::QTextDocument;

 protected:
  // makePreviewDocument fills its document before any browser holds it, so the browser's own
  // override cannot answer for it and the document needs this one.
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// What the preview's document takes from the browser, so that a document filled elsewhere lays out
// as one the browser filled itself.
struct PreviewStyle {
  // Read from the widgets in recompute and carried by value, so the code that fills a document
  // never has to reach for a widget.
  QString css;
  QFont font;
  QTextOption option;
  qreal margin = 4;
};

// Fills a document with the preview's HTML on the calling thread and hands it to `gui`. Deleted later
// on its thread when its last owner lets go (a result overtaken by a newer one included).
std::shared_ptr<QTextDocument> makePreviewDocument(const QString& html, const PreviewStyle& style, QThread* gui) {
  // It has no parent: moveToThread refuses an object that has one, and the shared pointer below is
  // to be the sole owner.
  auto* doc = new InertDocument();
  doc->setUndoRedoEnabled(false);
  doc->setDefaultFont(style.font);
  doc->setDefaultTextOption(style.option);
  doc->setDocumentMargin(style.margin);
  // Must come before setHtml, since a default style sheet applies only to HTML set after it.
  doc->setDefaultStyleSheet(style.css);
  doc->setHtml(html);
  // The last use of the document on this thread. A QObject can only be pushed away from the thread
  // it lives in, so the move has to happen here and not on the receiving side.
  doc->moveToThread(gui);
  // The last owner may let go on another thread than the document's. deleteLater leaves the
  // deletion to the event loop of the document's own thread, where a plain delete would run on the
  // wrong one.
  return std::shared_ptr<QTextDocument>(doc, [](QTextDocument* d) { d->deleteLater(); });
}

}  // namespace

MarkdownHtmlView::MarkdownHtmlView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("markdown-html"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.title->hide();
  transform_ = new qb::widgets::TransformLayout(card.frame);
  transform_->setRows(14);
  card.body->addWidget(transform_);

  direction_ = new qb::widgets::ChoiceGroup<Direction>(qb::markdown::kDirections, Direction::ToHtml, card.frame,
                                                       qb::widgets::ChoiceGroupBase::Style::Segmented);
  transform_->options()->addWidget(direction_);
  example_ = new QPushButton(card.frame);
  qb::widgets::setRole(example_, "text");
  qb::widgets::setButtonSize(example_, qb::widgets::ButtonSize::Small);
  transform_->options()->addWidget(example_);
  previewSwitch_ = new qb::widgets::Switch(QString(), card.frame);
  previewSwitch_->setCaptionBefore(true);
  previewSwitch_->setCompact(true);
  // Set before the toggled signal is connected below, so it starts no computation while compute_
  // does not exist yet.
  previewSwitch_->setChecked(true);
  transform_->options()->addWidget(previewSwitch_);

  previewBox_ = new QFrame(card.frame);
  previewBox_->setObjectName(QStringLiteral("previewBox"));
  auto* boxLayout = new QVBoxLayout(previewBox_);
  boxLayout->setContentsMargins(18, 14, 18, 14);
  boxLayout->setSpacing(8);
  preview_ = new InertBrowser(previewBox_);
  preview_->setReadOnly(true);
  preview_->setOpenLinks(false);
  preview_->setOpenExternalLinks(false);
  preview_->setFrameShape(QFrame::NoFrame);
  preview_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The signal belongs to the layout of the browser's initial document. Each document shown later
  // has its own layout, which showPreview connects again.
  connect(preview_->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, preview_,
          [this](const QSizeF& size) { fitPreviewHeight(size); });
  // setReadOnly picks interaction flags of its own, links included, so this narrower set has to
  // follow it: text can be selected and copied, but links do not react.
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  boxLayout->addWidget(preview_);
  previewNote_ = new QLabel(previewBox_);
  previewNote_->setWordWrap(true);
  previewNote_->hide();
  boxLayout->addWidget(previewNote_);
  card.body->addSpacing(14);
  card.body->addWidget(previewBox_);
  body()->addWidget(card.frame);
  body()->addStretch(1);

  compute_ = new qb::widgets::LiveCompute(this);
  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, &MarkdownHtmlView::recompute);
  connect(direction_, &qb::widgets::ChoiceGroupBase::changed, this, &MarkdownHtmlView::recompute);
  connect(example_, &QPushButton::clicked, this, &MarkdownHtmlView::loadExample);
  // With the preview off no preview is made; turned on again, it needs the current document's.
  connect(previewSwitch_, &qb::widgets::Switch::toggled, this, [this](bool on) {
    // Switching off and on with no edit between finds the last document still valid and just shows
    // it again. After an edit made while off, previewStale_ is set, and the box appears once apply
    // has the new document.
    if (on && previewStale_) {
      recompute();
    } else {
      updatePreviewVisibility();
    }
  });
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this,
          &MarkdownHtmlView::restylePreview);
  qb::widgets::onLocaleChanged(this, [this] { renderTexts(); });
  // Before the first recompute, which copies previewCss_ into the style of the document it has
  // made.
  restylePreview();
  transform_->setInput(QString::fromUtf8(kInitial));
  recompute();
}

void MarkdownHtmlView::renderTexts() {
  example_->setText(qb::i18n::tr(QStringLiteral("common.example")));
  previewSwitch_->setText(text("tools.markdown-html.preview"));
  previewNote_->setText(text("tools.markdown-html.previewTruncated"));
  preview_->setAccessibleName(text("tools.markdown-html.preview"));
  // The failure itself is kept, not its message, so that a change of locale can word it again
  // without converting again.
  if (failure_) {
    transform_->setFailure(*failure_, text("tools.markdown-html.parseError"));
  } else {
    transform_->setError(QString());
  }
}

// The box grows with the rendered text up to a height, then scrolls inside.
void MarkdownHtmlView::fitPreviewHeight(const QSizeF& documentSize) {
  // The frame counts twice, for top and bottom. With no frame, a document 200 high gives 204; one
  // of 600 gives 604, cut to 520, and one of 10 gives 14, raised to 60.
  const int h = static_cast<int>(documentSize.height()) + 2 * preview_->frameWidth() + 4;
  preview_->setFixedHeight(std::clamp(h, kPreviewMinHeight, kPreviewMaxHeight));
}

void MarkdownHtmlView::showPreview(std::shared_ptr<QTextDocument> document) {
  if (!document) {
    // This empties the document on show, which previewDocument_ goes on owning because the browser
    // still uses it.
    preview_->clear();
    return;
  }
  QTextDocument* doc = document.get();
  // The browser must take the new document before previewDocument_ drops the old one, or it would
  // be left holding a document nobody owns.
  preview_->setDocument(doc);
  previewDocument_ = std::move(document);  // the one shown before goes now
  connect(doc->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, preview_,
          [this](const QSizeF& size) { fitPreviewHeight(size); });
}

void MarkdownHtmlView::restylePreview() {
  const auto& c = qb::widgets::colors();
  previewBox_->setStyleSheet(QStringLiteral("#previewBox { border: 1px dashed %1; border-radius: 8px; }")
                                 .arg(c.hint.name()));
  preview_->setStyleSheet(QStringLiteral("QTextBrowser { border: none; background: transparent; }"));
  previewNote_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(c.textSecondary.name()));
  // The text colour at 6% opacity tints code blocks in light and dark themes alike. HexArgb below
  // keeps the alpha, so #202020 becomes #0f202020; the default name() would lose it.
  QColor pre = c.text;
  pre.setAlphaF(0.06f);
  const QString css = QStringLiteral(
                          "h1, h2 { margin-top: 6px; margin-bottom: 6px; }"
                          "p { margin-top: 7px; margin-bottom: 7px; }"
                          "pre { background-color: %1; padding: 10px 12px; font-family: '%2'; font-size: 13px; }"
                          "code { font-family: '%2'; font-size: 13px; }"
                          "table { border-collapse: collapse; } th, td { padding: 4px 8px; }")
                          .arg(pre.name(QColor::HexArgb), qb::widgets::codeFont().family());
  // Kept for recompute, which hands it to documents made later.
  previewCss_ = css;
  preview_->document()->setDefaultStyleSheet(css);
  const QString html = preview_->toHtml();
  if (!preview_->document()->isEmpty()) preview_->setHtml(html);
}

void MarkdownHtmlView::loadExample() {
  const QString example = QString::fromUtf8(direction_->value() == Direction::ToHtml ? kExampleMarkdown : kExampleHtml);
  transform_->setInput(example);
  recompute();
}

// Everything the job needs is read from the widgets here and captured by value. The first closure
// does not capture this; only the second, which receives the result, touches the view.
void MarkdownHtmlView::recompute() {
  const QString input = transform_->input();
  const Direction direction = direction_->value();
  const bool withPreview = direction == Direction::ToHtml && previewSwitch_->isChecked();
  // True just when HTML is produced without a preview. Towards Markdown there is no preview to
  // miss, so it is false.
  previewStale_ = direction == Direction::ToHtml && !withPreview;
  // The document on show may itself come from makePreviewDocument, which was given these same
  // values, so they pass on from one document to the next.
  const PreviewStyle style{previewCss_, preview_->document()->defaultFont(), preview_->document()->defaultTextOption(),
                           preview_->document()->documentMargin()};
  compute_->run<Shown>(
      input.size(),
      [in = qb::widgets::toEngineText(input), direction, withPreview, style, gui = thread()](std::stop_token) {
        Shown shown;
        qb::Result<std::string> r = qb::markdown::convert(in, direction);
        if (!r) {
          shown.failure = r.failure();
          return shown;
        }
        shown.output = qb::widgets::fromEngineText(r.value());
        // Empty output leaves the preview null, which showPreview takes as a request to clear.
        if (withPreview && !r.value().empty()) {
          // The limit applies to the preview alone; the output above keeps its full length.
          const qb::markdown::Preview p = qb::markdown::previewHtml(r.value(), kPreviewLimit);
          shown.preview = makePreviewDocument(qb::widgets::fromEngineText(p.html), style, gui);
          shown.truncated = p.truncated;
        }
        return shown;
      },
      [this](Shown shown) { apply(std::move(shown)); });
}

// The order matters: renderTexts reads failure_, and updatePreviewVisibility reads truncated_ and
// the output just set.
void MarkdownHtmlView::apply(Shown shown) {
  transform_->setOutput(shown.output);
  failure_ = std::move(shown.failure);
  truncated_ = shown.truncated;
  showPreview(std::move(shown.preview));
  renderTexts();
  updatePreviewVisibility();
}

bool MarkdownHtmlView::busy() const { return compute_->busy(); }

void MarkdownHtmlView::updatePreviewVisibility() {
  const bool toHtml = direction_->value() == Direction::ToHtml;
  previewSwitch_->setVisible(toHtml);
  previewBox_->setVisible(toHtml && previewSwitch_->isChecked() && !transform_->output().isEmpty());
  // The note lies inside previewBox_, so it stays out of sight whenever the box is hidden,
  // whatever is set here.
  previewNote_->setVisible(truncated_);
}

QWidget* makeMarkdownHtmlView(QWidget* parent) { return new MarkdownHtmlView(parent); }

}  // namespace qb::views
