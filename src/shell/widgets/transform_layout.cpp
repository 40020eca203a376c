// TransformLayout: options bar, Input and Output panes, error line.
//
// Panes grow with their text from `rows` lines up to the visible height of the content area (the
// scroll area around the page), then scroll inside. Heights are measured with the panes' own
// document layout, block by block, stopping as soon as the maximum is reached, so a huge text costs
// no more than the lines that are on screen anyway.
//
// Large texts. A QTextDocument spends its time per block (about 4 microseconds to create one, more
// to lay it out and delete it), and lays a block out whole, so a line of megabytes takes seconds to
// break into lines on every change. Hence:
//   - the output pane cuts lines longer than kChunk characters into several blocks (lines that wrap
//     anywhere into small blocks of whole rows, re-cut when the pane's width changes) and, in a large
//     output, joins runs of short lines into one block with line separators; copying from the pane
//     maps the selection back to the exact output. An output above kAsyncChars is put into a new
//     document on a worker thread; the finished document replaces the pane's when it is still the
//     latest output;
//   - the input pane keeps long lines as display pieces (blocks marked as continuations, wrap.h),
//     which its own text, copying, undo and the editing keys leave out;
//   - a large paste (or setInput) of many lines goes into the input pane piece by piece, one piece
//     per turn of the event loop; input() and the inputEdited signal give the whole text at once.
// The panes and the output's display form are in pane.h / pane.cpp.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "shell/widgets/transform_layout.h"

#include "shell/i18n/current_locale.h"
#include "shell/widgets/pane.h"
#include "shell/widgets/scroll_bars.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"
#include "shell/widgets/wrap.h"

namespace qb::widgets {


namespace {

constexpr qsizetype kAsyncChars = 256 * 1024;  // outputs above this are prepared off the interface thread
constexpr int kHeadHeight = 26;
constexpr int kHeadGap = 4;

// Deleting a document of a few hundred thousand blocks takes tens of milliseconds: replaced output
// documents are deleted on a thread of their own.
QThread* g_reaper = nullptr;

void stopReaper() {
  if (!g_reaper) return;
  g_reaper->quit();
  g_reaper->wait();
  delete g_reaper;
  g_reaper = nullptr;
}

void disposeDocument(QTextDocument* document) {
  if (!g_reaper) {
    g_reaper = new QThread();
    g_reaper->setObjectName(QStringLiteral("qb-document-reaper"));
    g_reaper->start(QThread::LowPriority);
    qAddPostRoutine(&stopReaper);
  }
  document->setParent(nullptr);
  document->moveToThread(g_reaper);
  QMetaObject::invokeMethod(document, [document] { delete document; }, Qt::QueuedConnection);
}

// A document filled on a worker thread, handed back to the interface thread.
struct PreparedOutput {
  QTextDocument* document = nullptr;
  std::vector<qsizetype> breaks;
  bool mapped = false;
  bool longRun = false;
  bool longLine = false;
  RowBlocks rows;
};

// Code keeps its columns: output lines scroll sideways rather than wrap back to column 0. A line
// longer than this is no code to read across (a Base64 text, a minified document); laid out unwrapped,
// all of it would be shaped as one line on every change, so such an output wraps anywhere instead.
constexpr qsizetype kWrapLinesLongerThan = 4096;

bool hasLongLine(const QString& text) {
  qsizetype start = 0;
  const qsizetype n = text.size();
  while (start <= n) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = n;
    if (end - start > kWrapLinesLongerThan) return true;
    start = end + 1;
  }
  return false;
}

void setOutputWrap(QPlainTextEdit* out, bool longLine) {
  const auto mode = longLine ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
  if (out->lineWrapMode() != mode) out->setLineWrapMode(mode);
  if (longLine && out->wordWrapMode() != QTextOption::WrapAnywhere) out->setWordWrapMode(QTextOption::WrapAnywhere);
}

}  // namespace

struct TransformLayout::Parts {
  QWidget* optionsBar = nullptr;
  FlowLayout* options = nullptr;
  QLabel* inCaption = nullptr;
  QLabel* outCaption = nullptr;
  QPushButton* clear = nullptr;
  CopyButton* copy = nullptr;
  Pane* in = nullptr;
  Pane* out = nullptr;
  QWidget* errorBox = nullptr;
  QFrame* errorFrame = nullptr;
  QLabel* errorLabel = nullptr;
  QString output;
  QString error;
  QString inputPlaceholder;
  QString outputPlaceholder;
  int rows = 12;
  bool settingInput = false;
  QTimer heights;
  QPointer<QAbstractScrollArea> area;
  quint64 generation = 0;
  bool pending = false;
  bool workerBusy = false;
  bool queued = false;  // a newer large output waits for the worker
  QPointer<QFutureWatcher<PreparedOutput>> watcher;
  RowBlocks rowBlocks;     // the shown output's blocks cut at whole rows
  int rowWidth = 0;        // the viewport width those rows were cut for
  bool recutQueued = false;
  bool inputKnown = false;  // `inputText` holds input() while an edit is being reported
  QString inputText;
};

TransformLayout::TransformLayout(QWidget* parent) : QWidget(parent), parts_(new Parts) {
  Parts& p = *parts_;
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  p.optionsBar = new QWidget(this);
  p.options = new FlowLayout(p.optionsBar, 12, 8);
  p.options->setContentsMargins(0, 0, 0, 12);
  p.optionsBar->setVisible(false);
  connect(p.options, &FlowLayout::contentChanged, this, [this] {
    parts_->optionsBar->setVisible(parts_->options->count() > 0);
  });
  root->addWidget(p.optionsBar);

  auto* columns = new QHBoxLayout();
  columns->setSpacing(12);
  columns->setContentsMargins(0, 0, 0, 0);
  root->addLayout(columns);

  auto makeColumn = [this, columns](QLabel*& caption, Pane*& pane, QWidget*& headRight) {
    auto* column = new QWidget(this);
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(kHeadGap);
    auto* head = new QWidget(column);
    head->setFixedHeight(kHeadHeight);
    auto* h = new QHBoxLayout(head);
    h->setContentsMargins(2, 0, 2, 0);
    h->setSpacing(8);
    caption = new QLabel(head);
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(textFont(13, QFont::DemiBold));
    setRole(caption, "caption");
    h->addWidget(caption);
    h->addStretch(1);
    headRight = head;
    v->addWidget(head);
    pane = new Pane(column);
    pane->setUndoRedoEnabled(true);
    styleCodeArea(pane);
    installOverlayScrollBars(pane);
    pane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pane->setTabChangesFocus(true);  // Tab moves on, as in every other field: the panes stay keyboard-reachable
    v->addWidget(pane);
    columns->addWidget(column, 1);
  };

  QWidget* inHead = nullptr;
  QWidget* outHead = nullptr;
  makeColumn(p.inCaption, p.in, inHead);
  makeColumn(p.outCaption, p.out, outHead);

  p.clear = new QPushButton(inHead);
  setRole(p.clear, "text");
  setButtonSize(p.clear, ButtonSize::Tiny);
  p.clear->setCursor(Qt::PointingHandCursor);
  p.clear->setFocusPolicy(Qt::TabFocus);
  p.clear->setVisible(false);
  inHead->layout()->addWidget(p.clear);

  p.copy = new CopyButton(outHead);
  p.copy->setSize(CopyButton::Size::Tiny);
  p.copy->setVisible(false);
  outHead->layout()->addWidget(p.copy);

  p.out->setReadOnly(true);
  p.out->setUndoRedoEnabled(false);
  // Long output lines scroll sideways instead of wrapping back to column 0, which would break the
  // indentation a formatter just produced. (No wrapping is also the cheapest layout.)
  p.out->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Read-only text stays reachable by keyboard for selecting and copying.
  p.out->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

  p.errorBox = new QWidget(this);
  auto* errorOuter = new QVBoxLayout(p.errorBox);
  errorOuter->setContentsMargins(0, 12, 0, 0);
  p.errorFrame = new QFrame(p.errorBox);
  setRole(p.errorFrame, "error-notice");
  p.errorFrame->setAttribute(Qt::WA_StyledBackground);
  auto* errorInner = new QVBoxLayout(p.errorFrame);
  errorInner->setContentsMargins(14, 10, 14, 10);
  p.errorLabel = new QLabel(p.errorFrame);
  p.errorLabel->setTextFormat(Qt::PlainText);
  p.errorLabel->setWordWrap(true);
  p.errorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errorInner->addWidget(p.errorLabel);
  errorOuter->addWidget(p.errorFrame);
  p.errorBox->setVisible(false);
  root->addWidget(p.errorBox);

  p.heights.setSingleShot(true);
  p.heights.setInterval(0);
  connect(&p.heights, &QTimer::timeout, this, &TransformLayout::updateHeights);

  connect(p.in, &QPlainTextEdit::textChanged, this, &TransformLayout::onInputChanged);
  connect(p.clear, &QPushButton::clicked, this, [this] {
    // Through the cursor, so that Ctrl+Z brings the text back.
    QTextCursor cursor(parts_->in->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    parts_->in->setFocus(Qt::OtherFocusReason);
  });
  p.in->keepLinesSplit();
  p.in->installEventFilter(this);
  p.out->installEventFilter(this);

  onLocaleChanged(this, [this] { renderTexts(); });
  updateHeights();
}

TransformLayout::~TransformLayout() {
  // A worker may still be filling a document: let its watcher outlive this widget and drop the
  // document when it arrives.
  if (QFutureWatcher<PreparedOutput>* watcher = parts_->watcher) {
    watcher->disconnect(this);
    watcher->setParent(nullptr);
    QObject::connect(watcher, &QFutureWatcher<PreparedOutput>::finished, watcher, [watcher] {
      delete watcher->result().document;
      watcher->deleteLater();
    });
  }
  QObject::disconnect(parts_->options, nullptr, this, nullptr);  // the options bar empties after parts_ is gone
  delete parts_;
}

QString TransformLayout::input() const {
  if (parts_->inputKnown && !parts_->in->filling()) return parts_->inputText;
  return parts_->in->wholeText();
}

void TransformLayout::setInput(const QString& text) {
  Parts& p = *parts_;
  // The view echoes every edit back through setInput: never reset the pane (and its cursor and undo
  // history) for the text it already holds.
  const QTextDocument* doc = p.in->document();
  const bool sizeMatters = !p.in->filling() && !hasDisplayBreaks(doc);  // display breaks add characters
  if ((!sizeMatters || doc->characterCount() - 1 == text.size()) && input() == text) return;
  p.in->cancelFill();
  p.settingInput = true;
  prepareWrapFor(p.in, text);
  if (text.size() > 2 * kSplitChars) p.in->setSplitText(text);
  else {
    const QString normal = lineFeeds(text);
    p.in->setPlainText(normal);
    markParagraphSeparators(p.in->document(), 0, normal);  // a literal U+2029 stays one
  }
  p.settingInput = false;
  p.clear->setVisible(!text.isEmpty());
  scheduleHeights();
}

void TransformLayout::onInputChanged() {
  Parts& p = *parts_;
  const bool empty = p.in->document()->isEmpty() && !p.in->filling();
  p.clear->setVisible(!empty);
  scheduleHeights();
  if (p.settingInput || p.in->splitting()) return;
  // A view usually reads input() again while it handles the signal: the text is built once.
  p.inputText = empty ? QString() : input();
  p.inputKnown = true;
  emit inputEdited(p.inputText);
  p.inputKnown = false;
  p.inputText.clear();
}

const QString& TransformLayout::output() const { return parts_->output; }
bool TransformLayout::outputPending() const { return parts_->pending; }
bool TransformLayout::inputFilling() const { return parts_->in->filling(); }

void TransformLayout::setOutput(const QString& text) {
  Parts& p = *parts_;
  if (text == p.output && !p.pending) return;
  p.output = text;
  p.copy->setCopyText(text);
  p.copy->setVisible(!text.isEmpty());
  presentOutput();
}

RowGeometry TransformLayout::rowGeometry() const {
  QPlainTextEdit* out = parts_->out;
  const QTextDocument* doc = out->document();
  return {doc->defaultFont(), doc->defaultTextOption(), out->viewport()->width() - 2 * doc->documentMargin()};
}

void TransformLayout::presentOutput() {
  Parts& p = *parts_;
  const QString& text = p.output;
  const quint64 generation = ++p.generation;
  const RowGeometry rows = rowGeometry();
  p.rowWidth = p.out->viewport()->width();

  if (text.size() <= kAsyncChars) {
    p.pending = false;
    const bool longLine = hasLongLine(text);
    DisplayText shown = makeDisplayText(text, longLine ? &rows : nullptr);
    p.rowBlocks = std::move(shown.rows);
    setOutputWrap(p.out, longLine);
    prepareWrapFor(p.out, shown.text);
    p.out->setPlainText(shown.text);
    p.out->setDisplayMap(&p.output, std::move(shown.breaks), shown.mapped);
    applyRowCounts(p.out->document(), p.rowBlocks);
    scheduleHeights();
    return;
  }

  p.pending = true;
  if (p.workerBusy) {
    p.queued = true;  // the running worker's result is stale; start again when it is back
    return;
  }
  p.workerBusy = true;
  QThread* gui = thread();
  const QFont font = p.out->font();
  const QTextOption option = p.out->document()->defaultTextOption();
  const qreal margin = p.out->document()->documentMargin();
  auto* watcher = new QFutureWatcher<PreparedOutput>(this);
  p.watcher = watcher;
  connect(watcher, &QFutureWatcher<PreparedOutput>::finished, this, [this, watcher, generation] {
    PreparedOutput prepared = watcher->result();
    watcher->deleteLater();
    parts_->watcher = nullptr;
    Parts& q = *parts_;
    q.workerBusy = false;
    if (generation != q.generation || q.queued) {
      delete prepared.document;
      if (q.queued) {
        q.queued = false;
        presentOutput();  // start over with the latest text
      }
      return;
    }
    // Everything the pane's own style sets is already in the document (font, tab stops, margin,
    // wrapping, spaced layout): setting the wrap mode first keeps setDocument() from laying the new
    // document out once more.
    const auto wrap = prepared.document->defaultTextOption().wrapMode();
    if (q.out->wordWrapMode() != wrap) q.out->setWordWrapMode(wrap);
    QPointer<QTextDocument> old = q.out->document();
    prepared.document->setParent(q.out);
    q.out->setDocument(prepared.document);
    if (old) disposeDocument(old);  // the pane deletes a replaced child of its own; any other goes here
    setOutputWrap(q.out, prepared.longLine);
    q.out->setDisplayMap(&q.output, std::move(prepared.breaks), prepared.mapped);
    q.rowBlocks = std::move(prepared.rows);
    applyRowCounts(q.out->document(), q.rowBlocks);
    q.pending = false;
    scheduleHeights();
    emit outputShown();
  });
  watcher->setFuture(QtConcurrent::run([text, gui, font, option, margin, rows]() {
    PreparedOutput prepared;
    prepared.longLine = hasLongLine(text);
    DisplayText shown = makeDisplayText(text, prepared.longLine ? &rows : nullptr);
    prepared.rows = std::move(shown.rows);
    prepared.longRun = hasLongRun(shown.text);
    auto* doc = new QTextDocument();
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(font);
    QTextOption opt = option;
    opt.setWrapMode(prepared.longLine ? QTextOption::WrapAnywhere : QTextOption::NoWrap);
    doc->setDefaultTextOption(opt);
    doc->setDocumentMargin(margin);
    doc->setPlainText(shown.text);
    // The layout's first pass over the blocks happens here too, not on the interface thread.
    doc->setDocumentLayout(new SpacedTextLayout(doc, kCodeLineHeight));
    doc->moveToThread(gui);
    prepared.document = doc;
    prepared.breaks = std::move(shown.breaks);
    prepared.mapped = shown.mapped;
    return prepared;
  }));
}

void TransformLayout::setError(const QString& text) {
  Parts& p = *parts_;
  p.error = text;
  p.errorLabel->setText(text);
  p.errorLabel->setAccessibleDescription(text);
  p.errorBox->setVisible(!text.isEmpty());
}

QString TransformLayout::error() const { return parts_->error; }

void TransformLayout::setFailure(const qb::Failure& failure, const QString& label) {
  setError(failure.message.empty() ? QString() : QString::fromStdString(qb::errorLine(failure, label.toStdString())));
}

void TransformLayout::setInputPlaceholder(const QString& text) {
  parts_->inputPlaceholder = text;
  renderTexts();
}

void TransformLayout::setOutputPlaceholder(const QString& text) {
  parts_->outputPlaceholder = text;
  renderTexts();
}

void TransformLayout::setRows(int rows) {
  parts_->rows = qMax(1, rows);
  updateHeights();
}

int TransformLayout::rows() const { return parts_->rows; }
FlowLayout* TransformLayout::options() const { return parts_->options; }
QPlainTextEdit* TransformLayout::inputEdit() const { return parts_->in; }
QPlainTextEdit* TransformLayout::outputEdit() const { return parts_->out; }
QPushButton* TransformLayout::clearButton() const { return parts_->clear; }
CopyButton* TransformLayout::copyButton() const { return parts_->copy; }
QLabel* TransformLayout::errorLabel() const { return parts_->errorLabel; }

void TransformLayout::renderTexts() {
  Parts& p = *parts_;
  p.inCaption->setText(qb::i18n::tr(QStringLiteral("common.input")));
  p.outCaption->setText(qb::i18n::tr(QStringLiteral("common.output")));
  p.clear->setText(qb::i18n::tr(QStringLiteral("common.clear")));
  p.in->setPlaceholderText(p.inputPlaceholder.isEmpty() ? qb::i18n::tr(QStringLiteral("common.placeholder")) : p.inputPlaceholder);
  p.out->setPlaceholderText(p.outputPlaceholder);
  p.in->setAccessibleName(p.inCaption->text());
  p.out->setAccessibleName(p.outCaption->text());
}

void TransformLayout::scheduleHeights() { parts_->heights.start(); }

namespace {

// Pixels the pane's text needs, measured up to `limit` (the answer is then just above the limit).
int contentHeight(QPlainTextEdit* edit, int limit) {
  QTextDocument* doc = edit->document();
  auto* layout = doc->documentLayout();
  const int lineHeight = codeLineStep(edit);
  if (doc->blockCount() * lineHeight > limit) return limit + 1;
  qreal total = 0;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    total += layout->blockBoundingRect(block).height();
    if (total > limit) return limit + 1;
  }
  return static_cast<int>(std::ceil(total));
}

}  // namespace

void TransformLayout::updateHeights() {
  Parts& p = *parts_;
  const int lineHeight = codeLineStep(p.in);
  const QMargins m = p.in->contentsMargins();
  const int margin = static_cast<int>(p.in->document()->documentMargin());
  const int chrome = m.top() + m.bottom() + 2 * margin + 2;
  const int minimum = p.rows * lineHeight + chrome;

  // The visible height of the content area: the nearest scroll area this layout sits in.
  if (!p.area) {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        p.area = area;
        area->viewport()->installEventFilter(this);
        break;
      }
    }
  }
  int visible = 0;
  if (p.area) {
    visible = p.area->viewport()->height();
  } else if (window() != this && window()->isVisible()) {
    // No scroll area: the panes take at most the room the window has to spare. Growing past it
    // would make the window grow to fit them, and measured again, the panes with it, without end.
    // The window's own estimate of what it needs, the largest of them: with word-wrapped labels the
    // minimum alone is too small, and the difference would be taken again on every measure.
    QWidget* top = window();
    int needed = std::max(top->minimumSizeHint().height(), top->sizeHint().height());
    if (top->hasHeightForWidth()) needed = std::max(needed, top->heightForWidth(top->width()));
    const int spare = std::max(0, top->height() - needed);
    visible = std::min(top->height(), p.in->height() + spare + kHeadHeight + kHeadGap + 24);
  } else {
    visible = 800;
  }
  const int maximum = qMax(minimum, visible - kHeadHeight - kHeadGap - 24);

  int wanted = minimum;
  if (!p.in->document()->isEmpty() || !p.out->document()->isEmpty()) {
    const int inner = maximum - chrome;
    // A sideways-scrolling output keeps its last line clear of the overlay scroll bar.
    const int sideways = p.out->horizontalScrollBar()->maximum() > 0 ? 8 : 0;
    const int need = qMax(contentHeight(p.in, inner), contentHeight(p.out, inner) + sideways) + chrome;
    wanted = std::clamp(need, minimum, maximum);
  }
  if (p.in->height() != wanted || p.in->minimumHeight() != wanted) {
    p.in->setFixedHeight(wanted);
    p.out->setFixedHeight(wanted);
  }
}

bool TransformLayout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == parts_->out) scheduleRecut();
  if (event->type() == QEvent::Resize) {
    if ((parts_->area && watched == parts_->area->viewport()) || watched == parts_->in || watched == parts_->out) {
      scheduleHeights();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TransformLayout::scheduleRecut() {
  Parts& p = *parts_;
  // The viewport takes its new size after the pane's own resize event: compare widths later.
  if (p.recutQueued || p.rowBlocks.length == 0) return;
  p.recutQueued = true;
  QTimer::singleShot(0, this, [this] {
    Parts& q = *parts_;
    q.recutQueued = false;
    // Rows of another width: the blocks would end inside a row. Cut them again if the row length
    // really changed (the same text, so output() and the copy button stay as they are).
    if (q.rowBlocks.length == 0 || q.out->viewport()->width() == q.rowWidth) return;
    q.rowWidth = q.out->viewport()->width();
    const QStringView sample = QStringView(q.output).mid(q.rowBlocks.sampleAt, kRowSample);
    if (uniformRowLength(sample, rowGeometry()) == q.rowBlocks.length) {
      applyRowCounts(q.out->document(), q.rowBlocks);  // the new width dropped the counts; they still hold
      return;
    }
    presentOutput();
  });
}

void TransformLayout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  scheduleHeights();
}

void TransformLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  scheduleHeights();
}

}  // namespace qb::widgets
