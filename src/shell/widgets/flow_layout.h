#pragma once
// A row of items that wraps onto further rows when it runs out of width (the options bar of
// TransformLayout). Items keep their size hints; each row is vertically centred. It offers the
// QHBoxLayout calls a view is used to (addWidget, addLayout, addSpacing, addStretch).

#include <QLayout>
#include <QList>

namespace qb::widgets {

class FlowLayout : public QLayout {
  Q_OBJECT
 public:
  explicit FlowLayout(QWidget* parent = nullptr, int hSpacing = 12, int vSpacing = 12);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  void addWidget(QWidget* widget);  // shadows QLayout::addWidget with the same behaviour
  void addLayout(QLayout* layout);
  void addSpacing(int width);
  // Kept for views written against a box layout: a flow has no stretch, so this adds nothing.
  void addStretch(int stretch = 0);
  int horizontalSpacing() const { return hSpace_; }
  int verticalSpacing() const { return vSpace_; }

  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;

 signals:
  void contentChanged();

 private:
  int doLayout(const QRect& rect, bool apply) const;
  QList<QLayoutItem*> items_;
  int hSpace_;
  int vSpace_;
};

}  // namespace qb::widgets
