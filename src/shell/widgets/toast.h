#pragma once
// Toast messages: short texts at the bottom centre of the main window for a few seconds, newest at
// the bottom, of the kinds success, warning and error. Views use them for the outcomes of services
// ("Copy failed", "Shortcut updated").

#include <QObject>
#include <QPointer>
#include <QString>

#include <QWidget>

namespace qb::widgets {

enum class ToastKind { Success, Warning, Error };

void showToast(const QString& text, ToastKind kind = ToastKind::Success);

// Where toasts appear and what was shown. The shell sets the host window once; without one, toasts
// go to the application's main window (the first visible top-level window).
class Toasts : public QObject {
  Q_OBJECT
 public:
  static Toasts& instance();
  void setHost(QWidget* window);
  QWidget* host() const;
  void setDuration(int ms);  // 3000 by default
  int duration() const { return durationMs_; }
  // The texts on screen now, oldest first (tests read them).
  QStringList visibleTexts() const;

 signals:
  void shown(const QString& text, qb::widgets::ToastKind kind);

 private:
  Toasts() = default;
  friend void showToast(const QString&, ToastKind);
  void show(const QString& text, ToastKind kind);
  void relayout();
  bool eventFilter(QObject* watched, QEvent* event) override;
  QPointer<QWidget> host_;
  QPointer<QWidget> filtered_;
  QList<QWidget*> items_;
  int durationMs_ = 3000;
};

}  // namespace qb::widgets
