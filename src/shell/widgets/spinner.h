#pragma once
// A turning arc in the accent colour, the busy sign of the start-up overlay and of the Apply button.

#include <QWidget>

class QTimer;

namespace qb::widgets {

class Spinner : public QWidget {
  Q_OBJECT
 public:
  explicit Spinner(int size, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  int size_;
  int angle_ = 0;
  QTimer* timer_;
};

}  // namespace qb::widgets
