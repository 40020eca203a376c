#pragma once
// The diff panel: the rows of a diff in a read-only monospace box with a thin border, at most 480 px
// high and scrolling beyond. One block per row (a row's own line breaks are kept inside its block as
// line separators), so the sign column can be painted beside the block's first line, outside the
// text: it cannot be selected or copied. Added rows have a light green background, removed rows a
// light red one, common rows are slightly faded.
//
// Many rows go in piece by piece, kRowsPerTurn per turn of the event loop (the first piece at once),
// so that the diff of two large texts never holds the window for long; new rows replace a fill that
// is still going on.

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

  static constexpr std::size_t kRowsPerTurn = 10000;

  void setRows(std::vector<qb::diff::Row> rows);
  int rowCount() const;   // rows in the panel so far
  bool filling() const;   // rows are still going in
  QString rowSign(int row) const;  // "+", "-" or " "

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class SignColumn;
  void paintSigns(QPaintEvent* event);
  void fitHeight();
  void fillSome();

  SignColumn* signs_ = nullptr;
  std::vector<qb::diff::Kind> kinds_;
  std::vector<qb::diff::Row> rows_;  // being filled in
  std::size_t next_ = 0;
  quint64 generation_ = 0;
};

}  // namespace qb::views
