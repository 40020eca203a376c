#pragma once
// DocsView: the one viewer of the seven cheat sheets. It shows the sheet of its route path inside the
// sheet's ToolPage: a search field, then the sections (heading over a card of entries separated by
// dashed lines; an entry is its name, description and optional example block). Every keystroke in
// the search filters the entries through the engine's search (sheets.h); "No matching entries"
// shows when nothing is left.
//
// Moving straight from one sheet to another keeps the search: the shell replaces the view, and the
// new view takes the search text of the sheet view it replaces (the shell's previous view, still a
// child of the same page until it is deleted). After any other view the search starts empty.

#include <QLineEdit>
#include <QString>

#include <vector>

#include "shell/widgets/tool_frame.h"
#include "tools/docs/sheets.h"

class QFrame;
class QLabel;
class QVBoxLayout;

namespace qb::views {

// The search field: a clearable line edit with the search glyph painted in front of the text.
class DocsSearchField : public QLineEdit {
  Q_OBJECT
 public:
  explicit DocsSearchField(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class DocsView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  // `sheet` must be one of the table's sheets; `search` is the search text to start with.
  DocsView(const qb::docs::Sheet& sheet, const QString& search, QWidget* parent = nullptr);

  // The view for a route path, carrying over the search of a sheet view that `parent` is replacing;
  // nullptr for a path that is not a sheet's.
  static DocsView* forPath(const QString& path, QWidget* parent);

  QString searchText() const;
  QLineEdit* searchField() const { return search_; }
  QLabel* emptyState() const { return empty_; }

  // What is shown, for tests: section titles and, per section, the names of the visible entries.
  struct Shown {
    QString title;
    QStringList names;
  };
  std::vector<Shown> shown() const;
  int visibleExampleCount() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct EntryWidgets {
    QFrame* separator = nullptr;  // above the entry; null for a section's first entry
    QWidget* entry = nullptr;
    QLabel* example = nullptr;
    const qb::docs::Item* item = nullptr;
  };
  struct SectionWidgets {
    QWidget* box = nullptr;
    const qb::docs::Section* section = nullptr;
    std::vector<EntryWidgets> entries;
  };

  void build();
  void applyFilter();
  void applyColours();

  const qb::docs::Sheet& sheet_;
  DocsSearchField* search_ = nullptr;
  QLabel* empty_ = nullptr;
  QWidget* emptyBox_ = nullptr;
  QVBoxLayout* sections_ = nullptr;
  std::vector<SectionWidgets> built_;
  QString appliedStyle_;
};

}  // namespace qb::views
