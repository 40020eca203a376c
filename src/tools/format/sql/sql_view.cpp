// The SQL formatter's view (see sql_view.h). The view maps its controls to the engine's settings and
// the engine's result to the TransformLayout; the engine does the work.

#include "tools/format/sql/sql_view.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/text/text.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"

namespace qb::views {

namespace {

// Read with fromLatin1 in the constructor, so it has to stay within Latin-1.
const char kSample[] =
    "select u.id, u.name, count(o.id) as order_count from users u left join orders o on o.user_id = u.id "
    "where u.created_at > '2026-01-01' group by u.id having count(o.id) > 2 order by order_count desc limit 10;";

namespace K = qb::keys::tools::sql_format;
QString text(qb::i18n::Key key) { return qb::i18n::tr(key); }

// WTF-8 can carry the unpaired surrogates a QString may hold, where strict UTF-8 could not. The
// length is passed explicitly, so embedded null characters don't cut the input short.
std::string engineText(const QString& input) {
  return qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(input.utf16()), std::size_t(input.size()));
}

QString viewText(const std::string& wtf8) {
  const std::u16string u = qb::text::utf16FromWtf8(wtf8);
  return QString::fromUtf16(u.data(), qsizetype(u.size()));
}

}  // namespace

SqlView::SqlView(QWidget* parent) : qb::widgets::ToolPage(qb::catalogue::ToolId::SqlFormat, parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  compute_ = new qb::widgets::LiveCompute(this);
  auto* cardLayout = new QVBoxLayout(card);
  cardLayout->setContentsMargins(16, 14, 16, 16);
  controls_.transform = new qb::widgets::TransformLayout(card);
  cardLayout->addWidget(controls_.transform);
  body()->addWidget(card);
  body()->addStretch(1);

  // 1. Mode.
  mode_ = new qb::widgets::ChoiceGroup<qb::sql::Mode>(qb::sql::kModes, qb::sql::Mode::Format, card);
  controls_.transform->options()->addWidget(mode_);
  controls_.format = qobject_cast<QRadioButton*>(mode_->buttonFor(qb::sql::Mode::Format));
  controls_.minify = qobject_cast<QRadioButton*>(mode_->buttonFor(qb::sql::Mode::Minify));

  // 2. "Dialect" and a small drop-down of the twelve ids, 130 px wide.
  auto* dialectItem = new QWidget(card);
  auto* dialectRow = new QHBoxLayout(dialectItem);
  dialectRow->setContentsMargins(0, 0, 0, 0);
  dialectRow->setSpacing(6);
  dialectLabel_ = new QLabel(dialectItem);
  controls_.dialect = new QComboBox(dialectItem);
  controls_.dialect->setFixedWidth(130);
  // The enum value travels as the item's data and options() reads it back from there, so the order
  // of the list needn't follow the enum.
  for (const qb::Choice<qb::sql::Dialect>& d : qb::sql::kDialects)
    controls_.dialect->addItem(QString::fromLatin1(d.id.data(), qsizetype(d.id.size())), int(d.value));
  dialectLabel_->setBuddy(controls_.dialect);
  dialectRow->addWidget(dialectLabel_, 0, Qt::AlignVCenter);
  dialectRow->addWidget(controls_.dialect, 0, Qt::AlignVCenter);
  controls_.transform->options()->addWidget(dialectItem);

  // 3. "Uppercase keywords" and a small switch.
  auto* uppercase = new qb::widgets::Switch(card);
  uppercase->setCaptionBefore(true);
  uppercase->setCompact(true);
  uppercase->setChecked(true);
  controls_.uppercase = uppercase;
  controls_.transform->options()->addWidget(uppercase);

  // Kept as a lambda because it has to run again on each theme change: the grey is read from the
  // current theme and fixed into the style sheet as a colour name, which wouldn't follow the theme
  // by itself.
  auto restyle = [this, uppercase] {
    const QColor grey = qb::widgets::colors().textSecondary;
    uppercase->setCaptionColor(grey);
    for (QWidget* w : {static_cast<QWidget*>(uppercase), static_cast<QWidget*>(dialectLabel_)}) {
      QFont font = w->font();
      font.setPixelSize(13);
      w->setFont(font);
    }
    dialectLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(grey.name()));
    uppercase->updateGeometry();
    uppercase->update();
  };
  restyle();
  connect(&qb::widgets::ThemeNotifier::instance(), &qb::widgets::ThemeNotifier::changed, this, restyle);

  // An edit brings its text along, while a change to a control makes recompute() read the input
  // again. Both end in compute(), so each result uses the settings in force when it was started.
  connect(controls_.transform, &qb::widgets::TransformLayout::inputEdited, this,
          [this](const QString& t) { compute(t); });
  connect(mode_, &qb::widgets::ChoiceGroupBase::changed, this, [this] { recompute(); });
  connect(controls_.dialect, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
  connect(controls_.uppercase, &QCheckBox::toggled, this, [this] { recompute(); });

  qb::widgets::onLocaleChanged(this, [this] { renderTexts(); });
  controls_.transform->setInput(QString::fromLatin1(kSample));
  // Called directly so that the sample's result is there at the start, without waiting for an
  // edit.
  recompute();
}

SqlView::~SqlView() = default;

bool SqlView::busy() const { return compute_->busy(); }

// Reads the widgets, so it belongs on the interface thread; compute() calls it while building the
// task, not inside it.
qb::sql::Options SqlView::options() const {
  qb::sql::Options o;
  o.dialect = static_cast<qb::sql::Dialect>(controls_.dialect->currentData().toInt());
  o.keywordCase = controls_.uppercase->isChecked() ? qb::sql::KeywordCase::Upper : qb::sql::KeywordCase::Preserve;
  o.mode = mode_->value();
  return o;
}

void SqlView::renderTexts() {
  dialectLabel_->setText(text(K::dialect));
  controls_.dialect->setAccessibleName(text(K::dialect));
  controls_.uppercase->setText(text(K::uppercaseKeywords));
  controls_.uppercase->setAccessibleName(text(K::uppercaseKeywords));
  // The failure is kept in failure_ for this line: after a change of language it is shown again
  // with the newly translated label, without formatting the text a second time.
  controls_.transform->setFailure(failure_, text(qb::keys::common::error));
}

void SqlView::recompute() { compute(controls_.transform->input()); }

void SqlView::compute(const QString& input) {
  // Below the helper's threshold this runs at once; above it on a worker, latest input winning.
  compute_->run<Computed>(
      input.size(),
      [in = engineText(input), o = options()](std::stop_token) {
        Computed c;
        qb::Result<std::string> r = qb::sql::formatSql(in, o);
        if (r) {
          // Converted back to UTF-16 inside the task, which keeps this cost off the interface
          // thread for large inputs too.
          c.output = viewText(r.value());
        } else {
          c.failed = true;
          c.failure = r.failure();
        }
        return c;
      },
      [this](Computed c) { apply(c); });
}

void SqlView::apply(const Computed& result) {
  // A success stores an empty failure, so an earlier error disappears and renderTexts() can't
  // bring it back.
  failure_ = result.failed ? result.failure : qb::Failure{};
  controls_.transform->setOutput(result.output);
  controls_.transform->setFailure(failure_, text(qb::keys::common::error));
  // Sent last, when the output and the failure shown already belong to the same result.
  emit resultApplied();
}

QWidget* makeSqlFormatView(QWidget* parent) { return new SqlView(parent); }

}  // namespace qb::views
