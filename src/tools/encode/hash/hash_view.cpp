// The hashing tool's view: the text and the Uppercase option in, five digests out, in the shared
// FieldsFrame. The digests are always computed on a worker (LiveCompute with threshold 0, parallel
// overlap: a newer change starts at once and asks the running computation to stop).
#include "tools/encode/hash/hash_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/theme.h"

namespace qb::views {

namespace K = qb::keys::tools::hash;

HashView::Compute HashView::libcryptoCompute() {
  return [](const std::string& utf8, bool uppercase, std::stop_token stop) {
    return qb::digest::hashAll(utf8, uppercase, qb::digest::libcrypto(), std::move(stop));
  };
}

HashView::HashView(QWidget* parent, Compute compute)
    : qb::widgets::ToolPage(qb::catalogue::ToolId::Hash, parent), compute_(std::move(compute)) {
  frame_ = new qb::widgets::FieldsFrame({.input = qb::widgets::FieldsFrame::Input::Area}, this);
  frame_->setInput(QStringLiteral("hello world"));
  uppercase_ = new QCheckBox(frame_);
  frame_->options()->addWidget(uppercase_);
  frame_->options()->addStretch(1);

  warning_ = new QLabel(frame_);
  warning_->setWordWrap(true);
  qb::widgets::setRole(warning_, "warning-notice");
  warning_->setContentsMargins(12, 8, 12, 8);
  warning_->hide();
  frame_->notices()->addWidget(warning_);

  QStringList labels;
  for (qb::digest::Algorithm algorithm : qb::digest::kAllAlgorithms) labels << QString::fromLatin1(qb::digest::name(algorithm));
  frame_->setLabels(labels);
  for (int i = 0; i < frame_->fieldCount(); ++i) frame_->setFieldVisible(i, false);  // until the first result
  body()->addWidget(frame_);
  body()->addStretch(1);

  runner_ = new qb::widgets::LiveCompute(this, 0);
  runner_->setOverlap(qb::widgets::LiveCompute::Overlap::Parallel);

  connect(frame_, &qb::widgets::FieldsFrame::inputEdited, this, &HashView::recompute);
  connect(uppercase_, &QCheckBox::toggled, this, &HashView::recompute);
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
  recompute();
}

HashView::~HashView() = default;

QPlainTextEdit* HashView::inputEdit() const { return frame_->inputArea(); }

void HashView::recompute() {
  const quint64 generation = ++generation_;
  const bool uppercase = uppercase_->isChecked();
  // The exact text (no-break spaces kept); implicitly shared, so the copy is cheap.
  const QString text = frame_->input();
  runner_->run<std::optional<qb::digest::Digests>>(
      0,
      [compute = compute_, text, uppercase](std::stop_token stop) {
        // UTF-8 conversion on the pool thread too: for a large text it costs as much as a digest.
        // An unpaired surrogate becomes U+FFFD, as a browser's text encoder does.
        const QByteArray utf8 = text.toUtf8();
        return compute(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), uppercase, stop);
      },
      [this, generation](std::optional<qb::digest::Digests> digests) {
        if (digests) publish(generation, *digests);
      });
}

void HashView::publish(quint64 generation, const qb::digest::Digests& digests) {
  warning_->setVisible(digests.shaMissing);
  QStringList labels = frame_->labels();
  QStringList values = frame_->values();
  for (int i = 0; i < frame_->fieldCount(); ++i) {
    const bool shown = static_cast<std::size_t>(i) < digests.rows.size();
    if (shown) {
      labels[i] = QString::fromStdString(digests.rows[static_cast<std::size_t>(i)].algorithm);
      values[i] = QString::fromStdString(digests.rows[static_cast<std::size_t>(i)].hex);
    }
    frame_->setFieldVisible(i, shown);
  }
  frame_->setLabels(labels);
  frame_->setValues(values);
  emit published(generation);
}

void HashView::retranslate() {
  frame_->setInputPlaceholder(qb::i18n::tr(qb::keys::common::placeholder));
  uppercase_->setText(qb::i18n::tr(K::uppercase));
  warning_->setText(qb::i18n::tr(K::unavailable));
  warning_->setAccessibleDescription(warning_->text());
}

std::vector<std::pair<QString, QString>> HashView::shownRows() const {
  std::vector<std::pair<QString, QString>> rows;
  for (int i = 0; i < frame_->fieldCount(); ++i) {
    if (!frame_->field(i)->isHidden()) rows.emplace_back(frame_->field(i)->label(), frame_->field(i)->value());
  }
  return rows;
}

bool HashView::warningShown() const { return !warning_->isHidden(); }

QWidget* makeHashView(QWidget* parent) { return new HashView(parent); }

}  // namespace qb::views
