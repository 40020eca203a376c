// The generators' results header and notice (see generator_results.h).

#include "tools/generate/results/generator_results.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/copy_button.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

namespace qb::generators {

// The returned struct holds plain pointers and owns nothing: the box belongs to `parent`, and the
// box owns the label and both buttons. Their texts are still unset; retranslate() supplies them.
ResultsHeader makeResultsHeader(QWidget* parent) {
  ResultsHeader h{};
  h.box = new QWidget(parent);
  auto* row = new QHBoxLayout(h.box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  h.title = new QLabel(h.box);
  qb::widgets::setRole(h.title, "caption");
  row->addWidget(h.title);
  row->addStretch(1);
  h.regenerate = new QPushButton(h.box);
  qb::widgets::setRole(h.regenerate, "text");
  qb::widgets::setButtonSize(h.regenerate, qb::widgets::ButtonSize::Tiny);
  h.regenerate->setIconSize(QSize(12, 12));
  row->addWidget(h.regenerate);
  h.copyAll = new qb::widgets::CopyButton(h.box);
  h.copyAll->setSize(qb::widgets::CopyButton::Size::Tiny);
  row->addWidget(h.copyAll);

  QPushButton* regenerate = h.regenerate;
  // Captures the button pointer by value, because the connection keeps this lambda after `h` has
  // gone out of scope.
  const auto restyle = [regenerate] {
    regenerate->setIcon(qb::widgets::icon(QStringLiteral("refresh-cw"), qb::widgets::colors().text, 12));
  };
  // The button is also the context object, so Qt drops the connection when the button is destroyed
  // and the pointer is not used afterwards.
  QObject::connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, regenerate, restyle);
  // The signal reports later changes only, so the first icon is set here.
  restyle();
  return h;
}

void retranslate(const ResultsHeader& header, const QString& title) {
  header.title->setText(title);
  header.regenerate->setText(qb::i18n::tr(qb::keys::common::regenerate));
  header.copyAll->setLabel(qb::i18n::tr(qb::keys::common::copyAll));
}

// The caller sets the text and decides on wrapping and visibility; `parent` owns the frame and the
// frame owns the label.
Notice makeNotice(QWidget* parent, const char* role) {
  Notice n{};
  n.frame = new QFrame(parent);
  qb::widgets::setRole(n.frame, role);
  auto* row = new QHBoxLayout(n.frame);
  row->setContentsMargins(12, 8, 12, 8);
  n.text = new QLabel(n.frame);
  row->addWidget(n.text);
  return n;
}

}  // namespace qb::generators
