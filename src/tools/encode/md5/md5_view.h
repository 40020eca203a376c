#pragma once
// Md5View: the MD5 of the text in its four forms (32 and 16 digits, upper and lower case), one
// CopyField each, recomputed on every change of the text. MD5 runs at several hundred MB/s, so this
// is done at once on the interface thread, as for every other live tool.

#include "shell/widgets/tool_frame.h"

#include <vector>

class QPlainTextEdit;

namespace qb::views {

class Md5View : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit Md5View(QWidget* parent = nullptr);

  QPlainTextEdit* inputEdit() const { return input_; }
  // (label, value) of the four rows, in order.
  std::vector<std::pair<QString, QString>> rows() const;

 private:
  void recompute();
  void retranslate();

  QPlainTextEdit* input_ = nullptr;
  std::vector<qb::widgets::CopyField*> fields_;
  QStringList labels_;
};

QWidget* makeMd5View(QWidget* parent);

}  // namespace qb::views
