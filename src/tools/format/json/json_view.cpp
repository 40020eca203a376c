// The JSON formatter's view (see json_view.h). The view only maps its controls to the engine's
// options and the engine's result to the TransformLayout; the engine does the work.

#include "tools/format/json/json_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdlib>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"

namespace qb::views {

namespace {

// Already in sorted key order, so the sort switch does not change its output.
const char kSample[] = R"({"name":"demo-project","tags":["json","format"],"version":1})";

// The tool's catalogue keys, checked at build time.
namespace K = qb::keys::tools::json_format;
QString text(qb::i18n::Key key) { return qb::i18n::tr(key); }

std::string engineText(const QString& input) {
  return qb::json::wtf8FromUtf16(reinterpret_cast<const char16_t*>(input.utf16()), std::size_t(input.size()));
}

// A small group of radio buttons in one row.
QWidget* radioRow(QWidget* parent, QButtonGroup* group, std::initializer_list<QRadioButton*> buttons) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  for (QRadioButton* b : buttons) {
    b->setParent(row);
    group->addButton(b);
    layout->addWidget(b);
  }
  return row;
}

}  // namespace

JsonView::JsonView(QWidget* parent)
    : qb::widgets::ToolPage(QStringLiteral("json-format"), parent),
      workerFormatter_(std::make_shared<qb::json::Formatter>()) {
  collationLocale_ = QString::fromStdString(
      qb::json::collationLocaleFromPosix(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"), std::getenv("LANG")));

  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 14, 16, 16);
  transform_ = new qb::widgets::TransformLayout(card);
  cardLayout->addWidget(transform_);
  body()->addWidget(card);
  body()->addStretch(1);

  // Options bar: mode, indent, sort keys, valid tag.
  auto* modeGroup = new QButtonGroup(this);
  format_ = new QRadioButton;
  minify_ = new QRadioButton;
  format_->setChecked(true);
  transform_->options()->addWidget(radioRow(card, modeGroup, {format_, minify_}));

  auto* indentGroup = new QButtonGroup(this);
  two_ = new QRadioButton;
  four_ = new QRadioButton;
  tab_ = new QRadioButton;
  two_->setChecked(true);
  indentGroup_ = radioRow(card, indentGroup, {two_, four_, tab_});
  transform_->options()->addWidget(indentGroup_);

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
  connect(modeGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
    if (!on) return;
    updateOptionVisibility();
    recompute();
  });
  connect(indentGroup, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
    if (on) recompute();
  });
  connect(sortKeys_, &QCheckBox::toggled, this, [this] { recompute(); });

  qb::widgets::onLocaleChanged(this, [this] { renderTexts(); });
  updateOptionVisibility();
  transform_->setInput(QString::fromLatin1(kSample));
  recompute();
}

JsonView::~JsonView() = default;

QRadioButton* JsonView::indentButton(qb::json::Indent indent) const {
  switch (indent) {
    case qb::json::Indent::Four: return four_;
    case qb::json::Indent::Tab: return tab_;
    default: return two_;
  }
}

qb::json::Options JsonView::options() const {
  qb::json::Options o;
  o.mode = minify_->isChecked() ? qb::json::Mode::Minify : qb::json::Mode::Format;
  o.indent = four_->isChecked() ? qb::json::Indent::Four : tab_->isChecked() ? qb::json::Indent::Tab : qb::json::Indent::Two;
  o.sortKeys = sortKeys_->isChecked();
  o.collationLocale = collationLocale_.toStdString();
  return o;
}

void JsonView::renderTexts() {
  format_->setText(text(K::format));
  minify_->setText(text(K::minify));
  two_->setText(text(K::twoSpaces));
  four_->setText(text(K::fourSpaces));
  tab_->setText(text(K::tab));
  sortKeys_->setText(text(K::sortKeys));
  sortKeys_->setAccessibleName(text(K::sortKeys));
  validTag_->setText(text(K::valid));
  transform_->setError(error_.isEmpty() ? QString() : text(K::invalid) + QStringLiteral(": ") + error_);
}

// Hiding the indent and sort controls keeps their values; sorting still applies when minifying.
void JsonView::updateOptionVisibility() {
  const bool formatting = format_->isChecked();
  indentGroup_->setVisible(formatting);
  sortKeys_->setVisible(formatting);
}

void JsonView::recompute() { compute(transform_->input()); }

void JsonView::compute(const QString& input) {
  ++generation_;
  if (input.size() <= kSyncLimit) {
    if (running_) rerun_ = false;  // the worker's result is overtaken; this one is final
    formatter_.format(engineText(input), options(), result_);
    Computed c;
    c.generation = generation_;
    c.output = QString::fromUtf8(result_.output.data(), qsizetype(result_.output.size()));
    c.error = QString::fromStdString(result_.error);
    c.valid = result_.valid;
    // Keep the buffers for the next keystroke, but not a huge one from a past paste.
    if (result_.output.capacity() > (std::size_t{64} << 20)) result_ = qb::json::Result{};
    apply(c);
    return;
  }
  if (running_) {
    rerun_ = true;  // started when the running one ends; only the latest input counts
    return;
  }
  startWorker(input);
}

void JsonView::startWorker(const QString& input) {
  running_ = true;
  rerun_ = false;
  const quint64 generation = generation_;
  const qb::json::Options o = options();
  auto formatter = workerFormatter_;
  auto* watcher = new QFutureWatcher<Computed>(this);
  connect(watcher, &QFutureWatcher<Computed>::finished, this, [this, watcher] {
    Computed c = watcher->result();
    watcher->deleteLater();
    running_ = false;
    if (c.generation == generation_) apply(c);
    else if (rerun_) startWorker(transform_->input());
  });
  watcher->setFuture(QtConcurrent::run([input, o, formatter, generation] {
    qb::json::Result r;
    formatter->format(engineText(input), o, r);
    Computed c;
    c.generation = generation;
    c.output = QString::fromUtf8(r.output.data(), qsizetype(r.output.size()));
    c.error = QString::fromStdString(r.error);
    c.valid = r.valid;
    return c;
  }));
}

void JsonView::apply(const Computed& result) {
  error_ = result.error;
  transform_->setOutput(result.output);
  transform_->setError(error_.isEmpty() ? QString() : text(K::invalid) + QStringLiteral(": ") + error_);
  validTag_->setVisible(result.valid);
  emit resultApplied();
}

QWidget* makeJsonView(QWidget* parent) { return new JsonView(parent); }

}  // namespace qb::views
