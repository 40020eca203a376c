#pragma once
// The side menu: brand row, tool search, and the menu (Dashboard, one group per category with the
// tools the search leaves, Settings). It collapses to a 64 px strip of icons in which a group opens
// its tools in a flyout. The menu knows nothing of routes beyond their paths: it shows the item whose
// key is the current path as selected and asks for navigation when another item is chosen.

#include <QHash>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QScrollArea;

namespace qb::shell {

class SideMenu : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kExpandedWidth = 232;
  static constexpr int kCollapsedWidth = 64;

  explicit SideMenu(QWidget* parent = nullptr);

  void setCurrentPath(const QString& path);
  QString currentPath() const { return currentPath_; }
  void setCollapsed(bool collapsed);
  bool collapsed() const { return collapsed_; }

  // Test and benchmark access.
  QLineEdit* searchBox() const { return search_; }
  QTreeWidget* tree() const { return tree_; }
  QStringList expandedGroups() const;  // keys "category:<id>" of the expanded groups present
  QStringList visibleKeys() const;     // top-level keys in order, then each group's children
  // Recomputes the menu for the search text and the current locale (also run on every change).
  void rebuild();

 signals:
  void navigateRequested(const QString& path);
  void collapsedChanged(bool collapsed);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void retranslate();
  void restyle();
  void rebuildTree();
  void rebuildStrip();
  void makeStrip();
  void restyleStrip();
  void syncSelection();
  void choose(QTreeWidgetItem* item);
  void openFlyout(QToolButton* button, const QString& categoryId);
  QIcon cachedIcon(const QString& name, int size);

  QString currentPath_ = QStringLiteral("/");
  bool collapsed_ = false;
  bool rebuilding_ = false;
  QSet<QString> expanded_;
  QHash<QString, QIcon> icons_;
  QColor iconColor_;

  QLabel* brandIcon_ = nullptr;
  QLabel* brandText_ = nullptr;
  QWidget* searchRow_ = nullptr;
  QLineEdit* search_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QScrollArea* stripScroll_ = nullptr;
  QWidget* strip_ = nullptr;
  QVBoxLayout* stripLayout_ = nullptr;
};

}  // namespace qb::shell
