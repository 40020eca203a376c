/*
 * Shows a text box above four copyable rows and keeps the rows in step with the text. Each edit
 * runs recompute(), which hashes the whole text at once and replaces the values; a change of
 * locale runs retranslate(), which replaces only the captions and the placeholder. Captions,
 * values and fields are matched by index alone, so all three must keep the order of rowLabels().
 */
#include "tools/encode/md5/md5_view.h"

#include "shell/i18n/current_locale.h"
#include "shell/widgets/theme.h"
#include "tools/encode/hash/digest.h"
#include "tools/encode/md5/md5_labels.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qb::views {

namespace {
constexpr int kMinRows = 4;
constexpr int kMaxRows = 20;  // grows with the text up to here, then scrolls
}  // namespace

Md5View::Md5View(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("md5"), parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(0);

  input_ = new QPlainTextEdit(card);
  qb::widgets::styleCodeArea(input_);
  // Tab moves the focus to the next control instead of entering a tab character.
  input_->setTabChangesFocus(true);
  // Set before textChanged is connected, so this text triggers no computation; the recompute() at
  // the end of the constructor fills the rows.
  input_->setPlainText(QStringLiteral("hello world"));
  layout->addWidget(input_);
  layout->addSpacing(12);

  auto* grid = new QVBoxLayout;
  grid->setSpacing(10);
  for (int i = 0; i < 4; ++i) {
    auto* field = new qb::widgets::CopyField(QString(), QString(), card);
    fields_.push_back(field);
    grid->addWidget(field);
  }
  layout->addLayout(grid);
  body()->addWidget(card);
  body()->addStretch(1);

  connect(input_, &QPlainTextEdit::textChanged, this, &Md5View::recompute);
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
  qb::widgets::growWithText(input_, kMinRows, kMaxRows);
  recompute();
}

void Md5View::recompute() {
  // Untrimmed; an unpaired surrogate is encoded as U+FFFD.
  const QByteArray utf8 = qb::widgets::plainText(input_).toUtf8();
  // The view borrows the bytes of utf8, which must outlive the call. The explicit size keeps text
  // after an embedded NUL in the hash.
  const qb::digest::Md5Forms forms =
      qb::digest::md5Forms(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
  const std::string* values[] = {&forms.upper32, &forms.lower32, &forms.upper16, &forms.lower16};
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setValue(QString::fromStdString(*values[i]));
}

void Md5View::retranslate() {
  using qb::i18n::tr;
  input_->setPlaceholderText(tr(QStringLiteral("common.placeholder")));
  input_->setAccessibleName(tr(QStringLiteral("common.placeholder")));
  // Kept as a member because rows() reads the captions from here; it must not be called before
  // labels_ has been filled.
  labels_ = qb::md5::rowLabels(qb::i18n::CurrentLocale::instance().code());
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setLabel(labels_[static_cast<qsizetype>(i)]);
}


std::vector<std::pair<QString, QString>> Md5View::rows() const {
  std::vector<std::pair<QString, QString>> out;
  for (std::size_t i = 0; i < fields_.size(); ++i) out.emplace_back(labels_[static_cast<qsizetype>(i)], fields_[i]->value());
  return out;
}

// Qt's parent deletes the view; with a null parent the caller owns it.
QWidget* makeMd5View(QWidget* parent) { return new Md5View(parent); }

}  // namespace qb::views
