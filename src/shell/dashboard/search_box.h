#pragma once
// A clearable search field with the search glyph drawn in front of the text. (A leading QAction sits
// wherever the style puts side widgets, which with the theme's padding is not centred.)

#include <QLineEdit>

namespace qb::shell {

class SearchBox : public QLineEdit {
  Q_OBJECT
 public:
  SearchBox(int iconSize, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void addClearButton();
  int iconSize_;
};

}  // namespace qb::shell
