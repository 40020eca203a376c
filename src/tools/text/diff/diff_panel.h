#pragma once
// The diff panel: the rows of a diff in a read-only monospace box with a thin border, at most 480 px
// high and scrolling beyond. One block per row (a row's own line breaks are kept inside its block as
// line separators), so the sign column can be painted beside the block's first line, outside the
// text: it cannot be selected or copied. Added rows have a light green background, removed rows a
// light red one, common rows are slightly faded.

#include <QPlainTextEdit>

#include <vector>

#include "tools/text/diff/text_diff.h"

namespace qb::views {

class DiffPanel : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr int kSignWidth = 14;
  static constexpr int kMaxHeight = 480;

  explicit DiffPanel(QWidget* parent = nullptr);

  void setRows(const std::vector<qb::diff::Row>& rows);
  int rowCount() const;
  QString rowSign(int row) const;  // "+", "-" or " "

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class SignColumn;
  void paintSigns(QPaintEvent* event);
  void fitHeight();
  void recolour();

  SignColumn* signs_ = nullptr;
  std::vector<qb::diff::Kind> kinds_;
};

}  // namespace qb::views
