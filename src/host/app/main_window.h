#pragma once
// The host's main window: a QMainWindow that tells the host when it has been closed (not merely
// hidden), so that the placement is saved and the process ends.

#include <QCloseEvent>
#include <QMainWindow>

namespace qb::host {

class MainWindow final : public QMainWindow {
  Q_OBJECT
 public:
  using QMainWindow::QMainWindow;

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) emit closed();
  }
};

}  // namespace qb::host
