/*
 * Covers the interface during start-up with one of three pages: a spinner, an error with buttons,
 * or a plain warning. sync() reads the phase from AppStore and from it sets the page, the visible
 * widgets, their size and the focus, or hides the overlay once the phase is Ready. It runs at the
 * end of the constructor; no connection to the store is made here, so a later phase shows only
 * after another call. The buttons merely emit signals for the owner to act on. Both notices are
 * built together and late, so a null errorNotice_ stands for the absence of both.
 */
#include "shell/app/startup_overlay.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/spinner.h"
#include "shell/stores/app_store.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::shell {
namespace {

// Builds a frame with a heading row and hands its two labels back through the pointers; the frame
// owns them. The look follows from the object name: any name but "startupError" gives a warning.
QFrame* makeNotice(QWidget* parent, QLabel** icon, QLabel** title, const QString& objectName) {
  auto* notice = new QFrame(parent);
  notice->setObjectName(objectName);
  qb::widgets::setRole(notice, objectName == QLatin1String("startupError") ? "error-notice" : "warning-notice");
  notice->setFixedWidth(420);
  auto* column = new QVBoxLayout(notice);
  column->setContentsMargins(16, 12, 16, 14);
  column->setSpacing(8);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  *icon = new QLabel(notice);
  (*icon)->setFixedSize(18, 18);
  *title = new QLabel(notice);
  QFont font = (*title)->font();
  font.setPixelSize(15);
  font.setWeight(QFont::DemiBold);
  (*title)->setFont(font);
  (*title)->setWordWrap(true);
  head->addWidget(*icon, 0, Qt::AlignTop);
  head->addWidget(*title, 1);
  column->addLayout(head);
  return notice;
}

}  // namespace

StartupOverlay::StartupOverlay(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("startupOverlay"));
  // Without a system background the faint fill in paintEvent() lies over whatever is beneath.
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);  // keeps the keyboard away from the shell beneath

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(24, 24, 24, 24);
  outer->addStretch(1);

  // "initializing": a large spinner with the text beside it.
  busy_ = new QWidget(this);
  auto* busy = busy_;
  auto* busyRow = new QHBoxLayout(busy);
  busyRow->setContentsMargins(24, 24, 24, 24);
  busyRow->setSpacing(12);
  spinner_ = new Spinner(34, busy);
  initializing_ = new QLabel(busy);
  QFont busyFont = initializing_->font();
  busyFont.setPixelSize(15);
  initializing_->setFont(busyFont);
  busyRow->addWidget(spinner_);
  busyRow->addWidget(initializing_);
  outer->addWidget(busy, 0, Qt::AlignCenter);

  outer->addStretch(1);

  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, &StartupOverlay::restyle);
  restyle();
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
  // Comes last, because it shows the overlay and works on the widgets built above.
  sync();
}

// It is const, with the cast, so that const methods can trigger the late build. Later calls return
// at once, so the notices are made only once.
void StartupOverlay::buildNotices() const {
  if (errorNotice_) return;
  auto* self = const_cast<StartupOverlay*>(this);
  self->makeNotices();
}

// The notices are made the first time start-up fails (or a caller asks for their buttons): the
// first frame shows only the spinner, and their texts, icons and monospace face would be laid out
// and rasterised for nothing.
void StartupOverlay::makeNotices() {
  auto* outer = static_cast<QVBoxLayout*>(layout());
  // "error" with a record: title, the message in the monospace face, Retry.
  errorNotice_ = makeNotice(this, &errorIcon_, &errorTitle_, QStringLiteral("startupError"));
  errorMessage_ = new QLabel(errorNotice_);
  errorMessage_->setFont(qb::widgets::codeFont());
  errorMessage_->setWordWrap(true);
  errorMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Keeps a message that happens to look like markup from being rendered as rich text.
  errorMessage_->setTextFormat(Qt::PlainText);
  // 26 px is the 18 px icon plus the 8 px gap of the heading, so the message lines up with the
  // title. The hint and the buttons use the same indent.
  errorMessage_->setContentsMargins(26, 0, 0, 0);
  errorNotice_->layout()->addWidget(errorMessage_);
  retry_ = new QPushButton(errorNotice_);
  retry_->setObjectName(QStringLiteral("retryButton"));
  qb::widgets::setRole(retry_, "primary");
  qb::widgets::setButtonSize(retry_, qb::widgets::ButtonSize::Small);
  retry_->setIconSize(QSize(14, 14));
  retry_->setCursor(Qt::PointingHandCursor);
  auto* retryRow = new QHBoxLayout();
  retryRow->setContentsMargins(26, 4, 0, 0);
  retryRow->addWidget(retry_);
  // A damaged database file: the way out besides Retry, which would only fail again.
  setAside_ = new QPushButton(errorNotice_);
  setAside_->setObjectName(QStringLiteral("setAsideButton"));
  qb::widgets::setButtonSize(setAside_, qb::widgets::ButtonSize::Small);
  setAside_->setCursor(Qt::PointingHandCursor);
  retryRow->addWidget(setAside_);
  retryRow->addStretch(1);
  setAsideHint_ = new QLabel(errorNotice_);
  setAsideHint_->setWordWrap(true);
  setAsideHint_->setContentsMargins(26, 0, 0, 0);
  qb::widgets::setRole(setAsideHint_, "hint");
  errorNotice_->layout()->addWidget(setAsideHint_);
  // Added after the hint, so the buttons come last in the notice although they were made first.
  qobject_cast<QVBoxLayout*>(errorNotice_->layout())->addLayout(retryRow);
  // The layout holds a stretch, the spinner row and a second stretch at 0, 1 and 2. Inserting at 2
  // and then at 3 puts both notices before the last stretch, so the one shown is centred
  // vertically.
  outer->insertWidget(2, errorNotice_, 0, Qt::AlignCenter);
  connect(retry_, &QPushButton::clicked, this, &StartupOverlay::retryRequested);
  connect(setAside_, &QPushButton::clicked, this, &StartupOverlay::setAsideRequested);

  // "error" without a record: the warning notice and nothing else.
  warningNotice_ = makeNotice(this, &warningIcon_, &warningTitle_, QStringLiteral("startupWarning"));
  outer->insertWidget(3, warningNotice_, 0, Qt::AlignCenter);

  errorNotice_->hide();
  warningNotice_->hide();
  // Earlier calls of restyle() and retranslate() passed the notices over, so they catch up here.
  restyleNotices();
  retranslateNotices();
}

void StartupOverlay::retranslate() {
  initializing_->setText(qb::i18n::tr(QStringLiteral("app.initializing")));
  retranslateNotices();
}

void StartupOverlay::retranslateNotices() {
  if (!errorNotice_) return;
  errorTitle_->setText(qb::i18n::tr(QStringLiteral("app.initFailed")));
  warningTitle_->setText(qb::i18n::tr(QStringLiteral("app.initFailed")));
  retry_->setText(qb::i18n::tr(QStringLiteral("app.retry")));
  setAside_->setText(qb::i18n::tr(QStringLiteral("app.setAside")));
  setAsideHint_->setText(qb::i18n::tr(QStringLiteral("app.setAsideHint")));
}

void StartupOverlay::restyle() {
  const auto& c = qb::widgets::colors();
  initializing_->setStyleSheet(QStringLiteral("color: %1;").arg(c.textSecondary.name()));
  restyleNotices();
}

void StartupOverlay::restyleNotices() {
  if (!errorNotice_) return;
  const auto& c = qb::widgets::colors();
  errorIcon_->setPixmap(qb::widgets::iconPixmap(QStringLiteral("circle-x"), c.error, 18, devicePixelRatioF()));
  warningIcon_->setPixmap(qb::widgets::iconPixmap(QStringLiteral("triangle-alert"), c.warning, 16, devicePixelRatioF()));
  retry_->setIcon(qb::widgets::icon(QStringLiteral("refresh-cw"), Qt::white, 14));
}

void StartupOverlay::sync() {
  const auto& app = qb::stores::AppStore::instance();
  switch (app.phase()) {
    case qb::stores::AppStore::Phase::Ready:
      hide();
      return;
    case qb::stores::AppStore::Phase::Initializing:
      page_ = 0;
      break;
    case qb::stores::AppStore::Phase::Error:
      // Has to come before the labels below are touched, as they are null until the first error.
      buildNotices();
      if (app.startupError()) {
        errorMessage_->setText(app.startupError()->message);
        // Both are settled before the height is measured further down, because a layout leaves
        // hidden widgets out of its height.
        setAside_->setVisible(app.damagedDatabase());
        setAsideHint_->setVisible(app.damagedDatabase());
        page_ = 1;
      } else {
        page_ = 2;
      }
      break;
  }
  // The notices are 420 px wide (less in a narrow window) and as tall as their wrapped text needs.
  if (errorNotice_) {
    // Leaves the 24 px margin on each side: an overlay 600 px wide gives 420, one of 400 px gives
    // 352, and the result does not drop below 200.
    const int noticeWidth = std::min(420, std::max(200, width() - 48));
    for (QFrame* notice : {errorNotice_, warningNotice_}) {
      notice->setFixedWidth(noticeWidth);
      // The height follows from the width through the wrapped text, so the width is settled first.
      // Both come from the overlay's width at this moment; a resize takes effect at the next
      // sync().
      notice->setFixedHeight(notice->layout()->totalHeightForWidth(noticeWidth));
    }
    errorNotice_->setVisible(page_ == 1);
    warningNotice_->setVisible(page_ == 2);
  }
  busy_->setVisible(page_ == 0);
  show();
  raise();
  if (page_ == 1) {
    // The keyboard can then retry straight away. On the other pages the overlay takes the focus
    // itself.
    retry_->setFocus();
  } else {
    setFocus();
  }
}

QString StartupOverlay::shownMessage() const {
  // An overlay that is not hidden counts as showing even while its window is not on screen yet.
  // Page 1 is set only after the notices are built, so the message label exists whenever it is
  // read.
  return (isVisible() || !isHidden()) && page_ == 1 ? errorMessage_->text() : QString();
}

QString StartupOverlay::pageName() const {
  // page_ keeps its last value after the overlay hides at Ready, so the hidden state is tested
  // first.
  if (isHidden()) return {};
  switch (page_) {
    case 0: return QStringLiteral("initializing");
    case 1: return QStringLiteral("error");
    default: return QStringLiteral("warning");
  }
}

void StartupOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // An alpha of 0x14 is 20 of 255, about 8 % grey.
  p.fillRect(rect(), QColor(0x80, 0x80, 0x80, 0x14));
  // The notices' tinted backgrounds sit on an opaque surface, so the blurred shell does not show
  // through the text.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(qb::widgets::colors().surface);
  for (QFrame* notice : {errorNotice_, warningNotice_}) {
    // The pointers are null until the first error. The notices are direct children, so geometry()
    // is already in the overlay's coordinates.
    if (notice && !notice->isHidden()) p.drawRoundedRect(QRectF(notice->geometry()), 8, 8);
  }
}

}  // namespace qb::shell
