#pragma once
// The window's content: side menu on the left, the scrolling content area on the right, and the
// start-up overlay above both while start-up is not ready. The shell is also the router: it maps
// "/", "/settings" and each tool's path to a view, creates the view when its route opens and discards
// it when another is shown, records a use on every navigation to a tool and keeps the interface title.

#include <QPointer>
#include <QString>
#include <QWidget>

class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace qb::shell {

class CommandPalette;
class SideMenu;
class StartupOverlay;

class AppShell : public QWidget {
  Q_OBJECT
 public:
  explicit AppShell(QWidget* parent = nullptr);

  // Starts the start-up sequence the first time the shell is shown (on by default; tests turn it off
  // to drive the stores themselves).
  void setAutoStart(bool on) { autoStart_ = on; }

  // Shows the view of the path (what the title, tests and start-up use; the focus stays where it is).
  void navigate(const QString& path);
  // Navigation the user asked for in the menu or on a card: as navigate(), then the keyboard goes
  // into the new view (its first text field, else the view itself).
  void open(const QString& path);
  QString currentPath() const { return currentPath_; }
  QWidget* currentView() const { return view_; }
  QString title() const { return title_; }

  SideMenu* sideMenu() const { return menu_; }
  StartupOverlay* overlay() const { return overlay_; }
  QToolButton* collapseHandle() const { return handle_; }
  QScrollArea* contentArea() const { return content_; }
  // The command palette, made on its first use (start-up pays for none of it).
  CommandPalette* palette();

 signals:
  void titleChanged(const QString& title);
  void navigated(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The window's keyboard shortcuts, seen before any field takes the key (see shortcuts()).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void syncPhase();
  void placeHandle();
  void focusView();
  QList<QWidget*> orderTabs();  // the Tab chain in reading order, as set
  void restyle();
  QWidget* createView(const QString& path);
  bool shortcut(const QKeyEvent* key);

  bool autoStart_ = true;
  bool started_ = false;
  QString currentPath_;
  QString title_;
  QWidget* body_ = nullptr;
  SideMenu* menu_ = nullptr;
  QScrollArea* content_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* pageLayout_ = nullptr;
  QPointer<QWidget> view_;
  StartupOverlay* overlay_ = nullptr;
  QToolButton* handle_ = nullptr;
  CommandPalette* palette_ = nullptr;  // see palette()
  void closePalette();
};

}  // namespace qb::shell
