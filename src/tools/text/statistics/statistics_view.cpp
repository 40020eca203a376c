#include "tools/text/statistics/statistics_view.h"

#include "common/text/text.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"

#include <QStringList>

namespace qb::views {

namespace {

// The area grows with its text to this many rows and scrolls beyond, so that a pasted book does
// not make the page thousands of rows high.
constexpr int kMinRows = 8;
constexpr int kMaxRows = 24;

}  // namespace

StatisticsView::StatisticsView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("text-stats"), parent) {
  qb::widgets::FieldsFrame::Layout layout;
  layout.input = qb::widgets::FieldsFrame::Input::Area;
  layout.columns = 3;
  layout.copyButtons = false;
  layout.minRows = kMinRows;
  layout.maxRows = kMaxRows;
  frame_ = new qb::widgets::FieldsFrame(layout, this);
  body()->addWidget(frame_);
  compute_ = new qb::widgets::LiveCompute(this);

  connect(frame_, &qb::widgets::FieldsFrame::inputEdited, this, &StatisticsView::recount);
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
  publish({});
}

void StatisticsView::retranslate() {
  frame_->setInputPlaceholder(qb::i18n::tr(QStringLiteral("common.placeholder")));
  QStringList labels;
  for (const auto& item : qb::textstats::kItems)
    labels << qb::i18n::tr(QStringLiteral("tools.text-stats.") + QLatin1String(item.key));
  frame_->setLabels(labels);
}

void StatisticsView::recount() {
  const QString text = frame_->input();
  compute_->run<qb::textstats::Counts>(
      text.size(),
      [text](std::stop_token) {
        // WTF-8, so that a lone surrogate counts as one character of three bytes.
        const std::string bytes =
            qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
        return qb::textstats::count(bytes);
      },
      [this](qb::textstats::Counts counts) { publish(counts); });
}

void StatisticsView::publish(const qb::textstats::Counts& counts) {
  QStringList values;
  for (const auto& item : qb::textstats::kItems) values << QString::number(counts.*item.value);
  frame_->setValues(values);
  emit published();
}

}  // namespace qb::views

namespace qb::views {
QWidget* makeStatisticsView(QWidget* parent) { return new StatisticsView(parent); }
}  // namespace qb::views
