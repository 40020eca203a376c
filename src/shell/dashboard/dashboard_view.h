#pragma once
// The home view (route "/"): the hero with the product name, tagline and a large tool search; then
// the favourite tools, the recently used ones (at most eight) and all thirty tools by category, each
// as a ToolCard that opens its tool. While the search holds text, the lists give way to the results.

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace qb::catalogue {
struct Tool;
}

namespace qb::shell {

// A card that opens one tool: icon and title, then the description cut to two lines. A button for
// the keyboard (Space/Enter) and assistive technology; its accessible name is the tool's title.
class ToolCard : public QAbstractButton {
  Q_OBJECT
 public:
  ToolCard(const qb::catalogue::Tool& tool, QWidget* parent = nullptr);
  const qb::catalogue::Tool& tool() const { return *tool_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  // The title's face at the card's current width and the width its lines get beside the icon (the
  // face steps down from 14 px, to 11 px at least, until no word has to be broken inside).
  QFont titleFont() const { return titleFontFor(width()); }
  int titleTextWidth() const { return titleWidthFor(width()); }
  // The cards of one grid row: each reserves the tallest title height of the row, so that the
  // descriptions of a row start at the same height.
  void setRowPeers(const QList<ToolCard*>& peers);
  // Where the description starts (from the card's top) at the card's current width.
  int descriptionTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  int titleHeight(int width) const;     // the row's reserved title height
  int ownTitleHeight(int width) const;  // this card's title alone
  static int titleWidthFor(int width);
  QFont titleFontFor(int width) const;
  const qb::catalogue::Tool* tool_;
  mutable int fittedWidth_ = -1;  // titleFontFor()'s last answer, for this width and font
  mutable QFont fittedBase_;
  mutable QFont fitted_;
  // ownTitleHeight() by width, for the font in heightsBase_: a layout pass asks every card of a row
  // for its title height at each width it tries, and laying the title out shapes its text.
  mutable QFont widestBase_;  // the title's widest word by pixel size, for this font
  mutable QHash<int, qreal> widest_;
  mutable qreal wholeWidth_ = -1;  // the whole title on one line in the full-size face, for this font
  mutable QFont heightsBase_;
  mutable QHash<int, int> heights_;
  QString title_;
  QString desc_;
  bool hover_ = false;
  QList<QPointer<ToolCard>> peers_;
};

class DashboardView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRecentCards = 8;

  explicit DashboardView(QWidget* parent = nullptr);

  QLineEdit* searchBox() const { return search_; }
  // For tests: the section headings in order, and the tool ids of each section's cards.
  QStringList sectionTitles() const;
  QList<QStringList> sectionTools() const;
  bool showsNoResults() const;

 signals:
  void openTool(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void retranslate();
  void restyle();
  void addSection(const QString& title, const std::vector<const qb::catalogue::Tool*>& tools);

  QLabel* heading_ = nullptr;
  QLabel* tagline_ = nullptr;
  QLineEdit* search_ = nullptr;
  QWidget* sections_ = nullptr;
  QVBoxLayout* sectionsLayout_ = nullptr;
  QLabel* noResults_ = nullptr;
  struct Section {
    QLabel* heading;
    QStringList toolIds;
  };
  QList<Section> built_;
  bool pending_ = false;
};

}  // namespace qb::shell
