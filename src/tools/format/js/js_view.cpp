// The JavaScript formatter's view (see js_view.h). Layout: an options row (Format, Minify, indent),
// a grid of two equal columns (input; output under a header row with its copy button), and an error
// notice under the grid.

#include "tools/format/js/js_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/text/text.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/spinner.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"
#ifdef QB_HAVE_JS_MINIFY
#include "tools/format/js/minify/js_minify.h"
#endif

namespace qb::views {

namespace {

const char kSample[] = "const add=(a,b)=>{return a+b};const list=[1,2,3].map(n=>n*2);console.log(add(1,2),list);";
// The widget set's own placeholder, the same in every interface language.
const char kPlaceholder[] = "Please Input";

namespace K = qb::keys::tools::js_format;

std::string engineText(const QString& s) {
  return qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(s.utf16()), std::size_t(s.size()));
}

// The input area: a large paste goes in piece by piece, one piece per turn of the event loop, so
// that the window keeps answering (the area is read-only until the paste is complete).
class PieceInput : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  bool filling() const { return filling_; }
  std::function<void()> onFillChanged;  // a piecewise paste started or ended

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    // Nothing that is text (an image, or a clipboard whose owner has gone): nothing to paste. Qt's
    // own handling is not asked: with an X11 clipboard that has no owner, it crashes.
    if (!source || !source->hasText()) return;
    const QString text = source->text();
    if (text.size() <= kPiece * 2 || filling_) {
      QPlainTextEdit::insertFromMimeData(source);
      return;
    }
    textCursor().removeSelectedText();
    filling_ = true;
    setReadOnly(true);
    if (onFillChanged) onFillChanged();
    insertPiece(text, 0, textCursor().position());
  }

 private:
  static constexpr qsizetype kPiece = 128 * 1024;
  void insertPiece(const QString& text, qsizetype from, int at) {
    QTextCursor cursor(document());
    cursor.setPosition(std::min(at, document()->characterCount() - 1));
    const qsizetype n = std::min<qsizetype>(kPiece, text.size() - from);
    cursor.insertText(text.mid(from, n));
    if (from + n < text.size()) {
      QTimer::singleShot(0, this, [this, text, next = from + n, pos = cursor.position()] { insertPiece(text, next, pos); });
      return;
    }
    setTextCursor(cursor);
    setReadOnly(false);
    filling_ = false;
    if (onFillChanged) onFillChanged();
  }
  bool filling_ = false;
};

QPlainTextEdit* makeArea(QWidget* parent, bool readOnly) {
  QPlainTextEdit* edit = readOnly ? new QPlainTextEdit(parent) : new PieceInput(parent);
  qb::widgets::styleCodeArea(edit);
  edit->setReadOnly(readOnly);
  edit->setPlaceholderText(QString::fromLatin1(kPlaceholder));
  qb::widgets::growWithText(edit, 14, 40);
  return edit;
}

// A spinner inside the button, at its left edge, shown while busy.
qb::widgets::Spinner* addSpinner(QPushButton* button) {
  auto* spinner = new qb::widgets::Spinner(12, button);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(6, 0, 0, 0);
  layout->addWidget(spinner, 0, Qt::AlignVCenter);
  layout->addStretch(1);
  spinner->hide();
  return spinner;
}

}  // namespace

JsView::JsView(QWidget* parent) : qb::widgets::ToolPage(qb::catalogue::ToolId::JsFormat, parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 14, 16, 16);
  // 12 px between the options row, the grid and the error notice; a hidden notice takes none.
  cardLayout->setSpacing(12);

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  controls_.format = new QPushButton(card);
  qb::widgets::setRole(controls_.format, "primary");
  qb::widgets::setButtonSize(controls_.format, qb::widgets::ButtonSize::Small);
  controls_.minify = new QPushButton(card);
  qb::widgets::setButtonSize(controls_.minify, qb::widgets::ButtonSize::Small);
  controls_.indent =
      new qb::widgets::ChoiceGroup<qb::jsformat::Indent>(qb::jsformat::kIndents, qb::jsformat::Indent::Two, card);
  row->addWidget(controls_.format, 0, Qt::AlignVCenter);
  row->addWidget(controls_.minify, 0, Qt::AlignVCenter);
  row->addWidget(controls_.indent, 0, Qt::AlignVCenter);
  row->addStretch(1);
  cardLayout->addLayout(row);
  formatSpinner_ = addSpinner(controls_.format);
  minifySpinner_ = addSpinner(controls_.minify);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(0);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  controls_.input = makeArea(card, false);
  controls_.input->setPlainText(QString::fromLatin1(kSample));
  grid->addWidget(controls_.input, 0, 0, 2, 1, Qt::AlignTop);
  auto* header = new QWidget(card);
  header->setFixedHeight(26);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->addStretch(1);
  controls_.copy = new qb::widgets::CopyButton(header);
  controls_.copy->setSize(qb::widgets::CopyButton::Size::Tiny);
  controls_.copy->hide();
  headerLayout->addWidget(controls_.copy);
  grid->addWidget(header, 0, 1);
  controls_.output = makeArea(card, true);
  grid->addWidget(controls_.output, 1, 1, Qt::AlignTop);
  cardLayout->addLayout(grid);

  controls_.error = qb::widgets::makeErrorLine(card);
  cardLayout->addWidget(controls_.error->parentWidget());
  body()->addWidget(card);
  body()->addStretch(1);

  formatCompute_ = new qb::widgets::LiveCompute(this);
  minifyCompute_ = new qb::widgets::LiveCompute(this, 1);
  static_cast<PieceInput*>(controls_.input)->onFillChanged = [this] { updateBusy(); };
  connect(formatCompute_, &qb::widgets::LiveCompute::busyChanged, this, [this] { updateBusy(); });
  connect(minifyCompute_, &qb::widgets::LiveCompute::busyChanged, this, [this] { updateBusy(); });
  connect(controls_.format, &QPushButton::clicked, this, [this] { runFormat(); });
  connect(controls_.minify, &QPushButton::clicked, this, [this] { runMinify(); });

  qb::widgets::onLocaleChanged(this, [this] {
    controls_.format->setText(qb::i18n::tr(K::format));
    controls_.minify->setText(qb::i18n::tr(K::minify));
    controls_.input->setAccessibleName(qb::i18n::tr(qb::keys::common::input));
    controls_.output->setAccessibleName(qb::i18n::tr(qb::keys::common::output));
  });
#ifndef QB_HAVE_JS_MINIFY
  controls_.minify->setEnabled(false);
#endif
}

bool JsView::busy() const {
  return formatCompute_->busy() || minifyCompute_->busy() || outputFilling_ ||
         static_cast<const PieceInput*>(controls_.input)->filling();
}

void JsView::updateBusy() {
  const bool on = busy();
  formatSpinner_->setVisible(on);
  minifySpinner_->setVisible(on);
}

void JsView::runFormat() {
  if (busy()) return;
  const QString input = qb::widgets::plainText(controls_.input);
  const qb::jsformat::Indent indent = controls_.indent->value();
  controls_.error->parentWidget()->hide();
  formatCompute_->run<Outcome>(
      input.size(),
      [text = engineText(input), indent](std::stop_token) {
        const qb::jsformat::Result r = qb::jsformat::formatJs(text, indent);
        return Outcome{qb::widgets::fromEngineText(r.output), QString::fromStdString(r.error)};
      },
      [this](Outcome o) { show(o); });
}

void JsView::runMinify() {
  if (busy()) return;
#ifdef QB_HAVE_JS_MINIFY
  const QString input = qb::widgets::plainText(controls_.input);
  const QString prefix = qb::i18n::tr(K::minifyError) + QStringLiteral(": ");
  controls_.error->parentWidget()->hide();
  minifyCompute_->run<Outcome>(
      input.size(),
      [text = engineText(input), prefix](std::stop_token) {
        qb::Result<std::string> r = qb::jsmin::minify(text);
        if (!r.ok()) return Outcome{{}, prefix + QString::fromStdString(r.failure().message)};
        return Outcome{qb::widgets::fromEngineText(r.value()), {}};
      },
      [this](Outcome o) { show(o); });
#endif
}

void JsView::show(const Outcome& o) {
  ++outputGeneration_;
  controls_.copy->setCopyText(o.output);
  controls_.copy->setVisible(!o.output.isEmpty());
  qb::widgets::showError(controls_.error, o.error);
  if (o.output.size() <= kWholeOutputLimit) {
    outputFilling_ = false;
    controls_.output->setPlainText(o.output);
    emit finished();
  } else {
    // A large output goes in piece by piece, one piece per turn of the event loop, so that the
    // window keeps answering; the copy button has the whole text at once.
    controls_.output->clear();
    outputFilling_ = true;
    updateBusy();
    fillOutput(o.output, 0, outputGeneration_);
  }
}

void JsView::fillOutput(const QString& text, qsizetype from, quint64 generation) {
  if (generation != outputGeneration_) return;  // a newer result replaced this one
  const qsizetype n = std::min<qsizetype>(kOutputPiece, text.size() - from);
  QTextCursor cursor(controls_.output->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text.mid(from, n));
  if (from + n < text.size()) {
    QTimer::singleShot(0, this, [this, text, next = from + n, generation] { fillOutput(text, next, generation); });
    return;
  }
  outputFilling_ = false;
  updateBusy();
  emit finished();
}

QWidget* makeJsFormatView(QWidget* parent) { return new JsView(parent); }

}  // namespace qb::views
