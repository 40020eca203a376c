// The MD5 tool's view: the text in, the four forms out; the layout is the shared FieldsFrame.
#include "tools/encode/md5/md5_view.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"
#include "tools/encode/hash/digest.h"
#include "tools/encode/md5/md5_labels.h"

namespace qb::views {

Md5View::Md5View(QWidget* parent) : qb::widgets::ToolPage(qb::catalogue::ToolId::Md5, parent) {
  frame_ = new qb::widgets::FieldsFrame({.input = qb::widgets::FieldsFrame::Input::Area}, this);
  // Four empty captions hold the rows' places; retranslate() supplies the texts.
  frame_->setLabels(QStringList(4, QString()));
  frame_->setInput(QStringLiteral("hello world"));
  body()->addWidget(frame_);
  body()->addStretch(1);
  compute_ = new qb::widgets::LiveCompute(this);

  // Connected only after setInput(), so the sample text cannot trigger recompute() through this
  // signal; the explicit call below produces the first values.
  connect(frame_, &qb::widgets::FieldsFrame::inputEdited, this, &Md5View::recompute);
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
  recompute();
}

QPlainTextEdit* Md5View::inputEdit() const { return frame_->inputArea(); }

void Md5View::recompute() {
  // Untrimmed; an unpaired surrogate is encoded as U+FFFD.
  const QString text = frame_->input();
  // The size that decides where the work runs counts UTF-16 units, not UTF-8 bytes. The job
  // captures the text by value and touches no widget, so it can run off the interface thread.
  compute_->run<QStringList>(
      text.size(),
      [text](std::stop_token) {
        const QByteArray utf8 = text.toUtf8();
        const qb::digest::Md5Forms f =
            qb::digest::md5Forms(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
        // Same order as rowLabels(), since rows are matched by index. For "hello world" the second
        // is 5eb63bbbe01eeed093cb22bb8f5acdc3 and the fourth its middle, e01eeed093cb22bb.
        return QStringList{QString::fromStdString(f.upper32), QString::fromStdString(f.lower32),
                           QString::fromStdString(f.upper16), QString::fromStdString(f.lower16)};
      },
      [this](QStringList values) { frame_->setValues(values); });
}

// The digests do not depend on the locale, so nothing is recomputed here.
void Md5View::retranslate() {
  frame_->setInputPlaceholder(qb::i18n::tr(qb::keys::common::placeholder));
  frame_->setLabels(qb::md5::rowLabels(qb::i18n::CurrentLocale::instance().code()));
}

std::vector<std::pair<QString, QString>> Md5View::rows() const {
  std::vector<std::pair<QString, QString>> out;
  const QStringList labels = frame_->labels();
  const QStringList values = frame_->values();
  // Bounded by the labels alone, so there must be at least as many values.
  for (qsizetype i = 0; i < labels.size(); ++i) out.emplace_back(labels[i], values[i]);
  return out;
}

QWidget* makeMd5View(QWidget* parent) { return new Md5View(parent); }

}  // namespace qb::views
