// The JSON formatter's view (see json_view.h). The view only maps its controls to the engine's
// options and the engine's result to the TransformLayout; the engine does the work.

#include "tools/format/json/json_view.h"

#include "tools/format/json/json_messages.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"

namespace qb::views {

namespace {

// Already in sorted key order, so the sort switch does not change its output.
const char kSample[] = R"({"name":"demo-project","tags":["json","format"],"version":1})";

// The tool's catalogue keys, checked at build time.
namespace K = qb::keys::tools::json_format;
QString text(qb::i18n::Key key) { return qb::i18n::tr(key); }

std::string engineText(const QString& input) { return qb::widgets::toEngineText(input); }

}  // namespace

JsonView::JsonView(QWidget* parent)
    : qb::widgets::ToolPage(qb::catalogue::ToolId::JsonFormat, parent),
      workerFormatter_(std::make_shared<qb::json::Formatter>()) {
  collationLocale_ = QString::fromStdString(
      qb::json::collationLocaleFromPosix(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG")));

  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  // Up to kSyncLimit code units at once (the helper runs below its threshold at once).
  compute_ = new qb::widgets::LiveCompute(this, kSyncLimit + 1);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 14, 16, 16);
  transform_ = new qb::widgets::TransformLayout(card);
  cardLayout->addWidget(transform_);
  // In place of an output too large to show: its size and a way to the minified form.
  auto* notice = new QFrame(card);
  qb::widgets::setRole(notice, "info-notice");
  auto* noticeRow = new QHBoxLayout(notice);
  noticeRow->setContentsMargins(12, 8, 8, 8);
  noticeRow->setSpacing(12);
  tooLargeText_ = new QLabel(notice);
  tooLargeText_->setWordWrap(true);
  tooLargeText_->setTextFormat(Qt::PlainText);
  noticeRow->addWidget(tooLargeText_, 1);
  switchToMinify_ = new QPushButton(notice);
  qb::widgets::setButtonSize(switchToMinify_, qb::widgets::ButtonSize::Small);
  noticeRow->addWidget(switchToMinify_, 0, Qt::AlignVCenter);
  notice->setVisible(false);
  tooLargeNotice_ = notice;
  cardLayout->addWidget(notice);
  body()->addWidget(card);
  body()->addStretch(1);

  // Options bar: mode, indent, sort keys, valid tag.
  mode_ = new qb::widgets::ChoiceGroup<qb::json::Mode>(qb::json::kModes, qb::json::Mode::Format, card);
  transform_->options()->addWidget(mode_);
  indent_ = new qb::widgets::ChoiceGroup<qb::json::Indent>(qb::json::kIndents, qb::json::Indent::Two, card);
  transform_->options()->addWidget(indent_);

  // "Sort keys" and a small switch after it.
  auto* sortKeys = new qb::widgets::Switch(card);
  sortKeys->setCaptionBefore(true);
  sortKeys->setCompact(true);
  sortKeys_ = sortKeys;
  transform_->options()->addWidget(sortKeys_);

  // A small, fully rounded tag of the success kind.
  validTag_ = new QLabel(card);
  validTag_->setFixedHeight(22);
  validTag_->setVisible(false);
  transform_->options()->addWidget(validTag_);
  auto restyle = [this] {
    const QColor grey = qb::widgets::colors().textSecondary;
    static_cast<qb::widgets::Switch*>(sortKeys_)->setCaptionColor(grey);
    QFont font = sortKeys_->font();
    font.setPixelSize(13);
    sortKeys_->setFont(font);
    sortKeys_->updateGeometry();
    sortKeys_->update();
    validTag_->setStyleSheet(QStringLiteral(
        "QLabel { color: #18a058; background: rgba(24, 160, 88, 0.14); border: 1px solid rgba(24, 160, 88, 0.3);"
        " border-radius: 11px; padding: 0 9px; font-size: 12px; }"));
  };
  restyle();
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, restyle);

  connect(transform_, &qb::widgets::TransformLayout::inputEdited, this, [this](const QString& text) { compute(text); });
  connect(mode_, &qb::widgets::ChoiceGroupBase::changed, this, [this] {
    updateOptionVisibility();
    recompute();
  });
  connect(indent_, &qb::widgets::ChoiceGroupBase::changed, this, [this] { recompute(); });
  connect(sortKeys_, &QCheckBox::toggled, this, [this] { recompute(); });
  connect(switchToMinify_, &QPushButton::clicked, this, [this] { mode_->setValue(qb::json::Mode::Minify); });

  qb::widgets::onLocaleChanged(this, [this] { renderTexts(); });
  updateOptionVisibility();
  transform_->setInput(QString::fromLatin1(kSample));
  recompute();
}

JsonView::~JsonView() = default;

QRadioButton* JsonView::formatButton() const { return qobject_cast<QRadioButton*>(mode_->buttonFor(qb::json::Mode::Format)); }
QRadioButton* JsonView::minifyButton() const { return qobject_cast<QRadioButton*>(mode_->buttonFor(qb::json::Mode::Minify)); }
QRadioButton* JsonView::indentButton(qb::json::Indent indent) const {
  return qobject_cast<QRadioButton*>(indent_->buttonFor(indent));
}
bool JsonView::busy() const { return compute_->busy(); }

qb::json::Options JsonView::options() const {
  qb::json::Options o;
  o.mode = mode_->value();
  o.indent = indent_->value();
  o.sortKeys = sortKeys_->isChecked();
  o.collationLocale = collationLocale_.toStdString();
  o.maxOutputBytes = kMaxShownBytes;
  return o;
}

void JsonView::renderTexts() {
  sortKeys_->setText(text(K::sortKeys));
  sortKeys_->setAccessibleName(text(K::sortKeys));
  validTag_->setText(text(K::valid));
  switchToMinify_->setText(text(K::switchToMinify));
  renderNotices();
}

// The error line (a syntax error, or the nesting limit, which is no judgement on the text) and the
// notice of an output too large to show, in the interface language.
void JsonView::renderNotices() {
  if (tooDeep_) {
    const QString levels = QLocale(qb::i18n::CurrentLocale::instance().code()).toString(qulonglong{qb::json::kMaxDepth});
    transform_->setFailure(qb::Failure::plain(qb::i18n::tr(K::tooDeep, {{QStringLiteral("levels"), levels}}).toStdString()));
  } else {
    // The engine's message is English (as the CLI prints it): shown in the interface language.
    transform_->setFailure(qb::Failure::plain(localizedJsonMessage(error_).toStdString()), text(K::invalid));
  }
  if (tooLarge_) {
    const QString size = QLocale(qb::i18n::CurrentLocale::instance().code()).formattedDataSize(qint64(outputBytes_));
    tooLargeText_->setText(qb::i18n::tr(K::tooLarge, {{QStringLiteral("size"), size}}));
  }
  tooLargeNotice_->setVisible(tooLarge_);
}

// Hiding the indent and sort controls keeps their values; sorting still applies when minifying.
void JsonView::updateOptionVisibility() {
  const bool formatting = mode_->value() == qb::json::Mode::Format;
  indent_->setVisible(formatting);
  sortKeys_->setVisible(formatting);
}

void JsonView::recompute() { compute(transform_->input()); }

void JsonView::compute(const QString& input) {
  const qb::json::Options o = options();
  if (input.size() <= kSyncLimit) {
    // On the interface thread, with the view's own formatter, which keeps its buffers from one
    // keystroke to the next.
    compute_->runHere<Computed>(
        [this, &input, &o](std::stop_token) {
          formatter_.format(engineText(input), o, result_);
          Computed c = computed(result_);
          // Keep the buffers for the next keystroke, but not a huge one from a past paste.
          if (result_.output.capacity() > (std::size_t{64} << 20)) result_ = qb::json::Result{};
          return c;
        },
        [this](Computed c) { apply(c); });
    return;
  }
  // On a worker, with a formatter of its own that outlives the view if need be; one at a time
  // (the parser cannot stop early), and only the latest input counts.
  compute_->run<Computed>(
      input.size(),
      [input, o, formatter = workerFormatter_](std::stop_token) {
        qb::json::Result r;
        formatter->format(engineText(input), o, r);
        return computed(r);
      },
      [this](Computed c) { apply(c); });
}

JsonView::Computed JsonView::computed(const qb::json::Result& r) {
  Computed c;
  c.output = qb::widgets::fromEngineText(r.output);
  c.error = QString::fromStdString(r.error);
  c.valid = r.valid;
  c.tooLarge = r.tooLarge;
  c.tooDeep = r.tooDeep;
  c.outputBytes = r.outputBytes;
  return c;
}

void JsonView::apply(const Computed& result) {
  error_ = result.error;
  tooDeep_ = result.tooDeep;
  tooLarge_ = result.tooLarge;
  outputBytes_ = result.outputBytes;
  transform_->setOutput(result.output);
  renderNotices();
  validTag_->setVisible(result.valid);
  emit resultApplied();
}

QWidget* makeJsonView(QWidget* parent) { return new JsonView(parent); }

}  // namespace qb::views
