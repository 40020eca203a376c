#pragma once
// The command palette (Ctrl+K): a search field over the dashboard, the thirty tools and the settings,
// shown over the top of the window. Up and Down move the selection, Enter opens the selected entry
// (as a click in the menu does, so a tool's use is recorded), Escape or a click elsewhere closes it.
// Its texts follow the interface language; entries are read out as their title and category.

#include <QFrame>

#include <vector>

#include "shell/app/palette_match.h"

class QLineEdit;
class QListWidget;
class QLabel;

namespace qb::shell {

class CommandPalette : public QFrame {
  Q_OBJECT
 public:
  explicit CommandPalette(QWidget* parent);

  void popUp();  // shows it over the parent, empty and focused
  void close();
  QLineEdit* searchField() const { return field_; }
  QListWidget* results() const { return list_; }
  QLabel* emptyNote() const { return empty_; }
  // The paths of the entries shown, in order (for tests).
  QStringList shownPaths() const;

 signals:
  void chosen(const QString& path);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refill();
  void choose();
  void renderTexts();
  void restyle();
  void place();

  QLineEdit* field_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* empty_ = nullptr;
  std::vector<PaletteEntry> entries_;
  QString locale_;
};

}  // namespace qb::shell
