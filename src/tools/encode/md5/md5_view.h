#pragma once
// Md5View: the MD5 of the text in its four forms (32 and 16 digits, upper and lower case) in a
// FieldsFrame, recomputed on every change of the text through LiveCompute: at once for a text of
// ordinary size, on a worker for a very large one so the window never freezes.

#include "shell/widgets/tool_frame.h"

#include <vector>

class QPlainTextEdit;

namespace qb::widgets {
class FieldsFrame;
class LiveCompute;
}

namespace qb::views {

class Md5View : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit Md5View(QWidget* parent = nullptr);

  QPlainTextEdit* inputEdit() const;
  qb::widgets::LiveCompute* compute() const { return compute_; }
  // (label, value) of the four rows, in order.
  std::vector<std::pair<QString, QString>> rows() const;

 private:
  void recompute();
  void retranslate();

  qb::widgets::FieldsFrame* frame_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
};

QWidget* makeMd5View(QWidget* parent);

}  // namespace qb::views
