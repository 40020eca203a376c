#pragma once
// StatisticsView: a text area over the nine counts in three columns (label above number, no copy
// buttons), inside the text-stats ToolPage. Every edit recounts; a large text is counted on a worker
// with the latest edit winning (LiveCompute), so a 10 MB paste keeps the window answering.

#include "shell/widgets/tool_frame.h"
#include "tools/text/statistics/text_stats.h"

namespace qb::widgets {
class FieldsFrame;
class LiveCompute;
}  // namespace qb::widgets

namespace qb::views {

class StatisticsView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit StatisticsView(QWidget* parent = nullptr);

  qb::widgets::FieldsFrame* frame() const { return frame_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 signals:
  void published();  // the fields show the counts of the latest text

 private:
  void recount();
  void publish(const qb::textstats::Counts& counts);
  void retranslate();

  qb::widgets::FieldsFrame* frame_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
};

}  // namespace qb::views
