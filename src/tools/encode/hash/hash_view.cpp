#include "tools/encode/hash/hash_view.h"

#include "shell/i18n/current_locale.h"
#include "shell/widgets/theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QFutureWatcher>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace qb::views {

namespace {

using Result = std::optional<qb::digest::Digests>;

constexpr int kMinRows = 4;
// The input grows with its content up to this many rows and scrolls beyond, so a pasted book does not
// make the page thousands of rows high.
constexpr int kMaxRows = 20;

}  // namespace

HashView::Compute HashView::libcryptoCompute() {
  return [](const std::string& utf8, bool uppercase, std::stop_token stop) {
    return qb::digest::hashAll(utf8, uppercase, qb::digest::libcrypto(), std::move(stop));
  };
}

HashView::HashView(QWidget* parent, Compute compute)
    : qb::widgets::ToolPage(QStringLiteral("hash"), parent), compute_(std::move(compute)) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(0);

  input_ = new QPlainTextEdit(card);
  qb::widgets::styleCodeArea(input_);
  input_->setTabChangesFocus(true);
  input_->setPlainText(QStringLiteral("hello world"));
  layout->addWidget(input_);

  layout->addSpacing(10);
  uppercase_ = new QCheckBox(card);
  layout->addWidget(uppercase_);
  layout->addSpacing(12);

  warning_ = new QLabel(card);
  warning_->setWordWrap(true);
  qb::widgets::setRole(warning_, "warning-notice");
  warning_->setContentsMargins(12, 8, 12, 8);
  warning_->hide();
  layout->addWidget(warning_);

  auto* rows = new QVBoxLayout;
  rows->setSpacing(10);
  rows->setContentsMargins(0, 10, 0, 0);
  for (qb::digest::Algorithm algorithm : qb::digest::kAllAlgorithms) {
    auto* field = new qb::widgets::CopyField(QString::fromLatin1(qb::digest::name(algorithm)), {}, card);
    field->hide();  // empty until the first computation is published
    fields_.push_back(field);
    labels_.push_back(QString::fromLatin1(qb::digest::name(algorithm)));
    rows->addWidget(field);
  }
  layout->addLayout(rows);
  body()->addWidget(card);
  body()->addStretch(1);

  connect(input_, &QPlainTextEdit::textChanged, this, &HashView::recompute);
  connect(uppercase_, &QCheckBox::toggled, this, &HashView::recompute);
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
  qb::widgets::growWithText(input_, kMinRows, kMaxRows);
  recompute();
}

HashView::~HashView() {
  // A computation still running finishes on its own thread; it holds only its own copies of the data,
  // and its watcher dies with this view, so its result goes nowhere.
  if (running_) running_->request_stop();
}

void HashView::recompute() {
  if (running_) running_->request_stop();
  running_ = std::make_unique<std::stop_source>();
  const quint64 generation = ++generation_;
  const bool uppercase = uppercase_->isChecked();
  // The exact text (no-break spaces kept); implicitly shared, so the copy is cheap.
  const QString text = qb::widgets::plainText(input_);
  auto* watcher = new QFutureWatcher<Result>(this);
  connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, generation] {
    watcher->deleteLater();
    const Result result = watcher->result();
    // Dropped when overtaken by a newer change (or stopped because of it).
    if (generation != generation_ || !result) return;
    publish(generation, *result);
  });
  watcher->setFuture(QtConcurrent::run([compute = compute_, text, uppercase, stop = running_->get_token()] {
    // UTF-8 conversion on the pool thread too: for a large text it costs as much as a digest.
    // An unpaired surrogate becomes U+FFFD, as a browser's text encoder does.
    const QByteArray utf8 = text.toUtf8();
    return compute(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), uppercase, stop);
  }));
}

void HashView::publish(quint64 generation, const qb::digest::Digests& digests) {
  warning_->setVisible(digests.shaMissing);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i < digests.rows.size()) {
      labels_[i] = QString::fromStdString(digests.rows[i].algorithm);
      fields_[i]->setLabel(labels_[i]);
      fields_[i]->setValue(QString::fromStdString(digests.rows[i].hex));
      fields_[i]->show();
    } else {
      fields_[i]->hide();
    }
  }
  emit published(generation);
}

void HashView::retranslate() {
  using qb::i18n::tr;
  input_->setPlaceholderText(tr(QStringLiteral("common.placeholder")));
  input_->setAccessibleName(tr(QStringLiteral("common.placeholder")));
  uppercase_->setText(tr(QStringLiteral("tools.hash.uppercase")));
  warning_->setText(tr(QStringLiteral("tools.hash.unavailable")));
  warning_->setAccessibleDescription(warning_->text());
}


std::vector<std::pair<QString, QString>> HashView::shownRows() const {
  std::vector<std::pair<QString, QString>> rows;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (!fields_[i]->isHidden()) rows.emplace_back(labels_[i], fields_[i]->value());
  }
  return rows;
}

bool HashView::warningShown() const { return !warning_->isHidden(); }

QWidget* makeHashView(QWidget* parent) { return new HashView(parent); }

}  // namespace qb::views
