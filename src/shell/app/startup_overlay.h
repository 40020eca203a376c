#pragma once
// The layer over the whole window while start-up is not ready: a blurred backdrop with a spinner and
// "Initializing…", or the error notice with the failure's message and Retry, or a warning notice
// when start-up failed without a record. It takes every click and key, so the shell beneath cannot be
// reached until a retry succeeds.

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace qb::widgets {
class Spinner;
}

namespace qb::shell {

using widgets::Spinner;

class StartupOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit StartupOverlay(QWidget* parent);
  // Shows the state of the start-up store (hidden once it is ready).
  void sync();

  QPushButton* retryButton() const {
    buildNotices();
    return retry_;
  }
  // Shown only when the database file is damaged: rename it and start fresh.
  QPushButton* setAsideButton() const {
    buildNotices();
    return setAside_;
  }
  QString shownMessage() const;  // the failure text in the error notice, empty when none
  QString pageName() const;      // "initializing", "error", "warning" or "" when hidden

 signals:
  void retryRequested();
  void setAsideRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildNotices() const;
  void makeNotices();
  void retranslate();
  void retranslateNotices();
  void restyle();
  void restyleNotices();

  int page_ = 0;
  QWidget* busy_ = nullptr;
  Spinner* spinner_ = nullptr;
  QLabel* initializing_ = nullptr;
  QFrame* errorNotice_ = nullptr;
  QLabel* errorIcon_ = nullptr;
  QLabel* errorTitle_ = nullptr;
  QLabel* errorMessage_ = nullptr;
  QPushButton* retry_ = nullptr;
  QLabel* setAsideHint_ = nullptr;
  QPushButton* setAside_ = nullptr;
  QFrame* warningNotice_ = nullptr;
  QLabel* warningIcon_ = nullptr;
  QLabel* warningTitle_ = nullptr;
};

}  // namespace qb::shell
