#pragma once
// The result of a generator (UUIDs, random strings, random numbers): a header with the caption
// "Result", a "Regenerate" button and "Copy all", over one row per item — the item in the monospace
// face, selectable, with a tiny icon-only copy button. Rows are kept and reused between batches, so a
// new batch of the same size changes texts only. Texts follow the interface locale.

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qb::widgets {

class CopyButton;

class BatchList : public QWidget {
  Q_OBJECT
 public:
  explicit BatchList(QWidget* parent = nullptr);

  void setItems(const QStringList& items);
  const QStringList& items() const { return items_; }
  QString text() const { return items_.join(QLatin1Char('\n')); }  // what "Copy all" copies

  QPushButton* regenerateButton() const { return regenerate_; }
  CopyButton* copyAllButton() const { return copyAll_; }
  CopyButton* rowCopyButton(int index) const;  // null outside the batch
  QLabel* rowLabel(int index) const;

 signals:
  void regenerateClicked();

 private:
  void retranslate();
  void restyle();
  struct Row {
    QWidget* box;
    QLabel* text;
    CopyButton* copy;
  };
  QLabel* title_ = nullptr;
  QPushButton* regenerate_ = nullptr;
  CopyButton* copyAll_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<Row> rows_;  // only the first items_.size() are shown
  QStringList items_;
};

}  // namespace qb::widgets
