#pragma once
// CopyButton: copies a text through the host clipboard (falling back to the interface's own), shows
// the check glyph for 1.5 s after a success and the "Copy failed" toast after a failure. The same
// copy path is offered to views as copyToClipboard(); tests replace the two clipboard writers.

#include <QPushButton>
#include <QString>

#include <functional>

class QTimer;

namespace qb::widgets {

class CopyButton : public QPushButton {
  Q_OBJECT
 public:
  enum class Size { Tiny, Small, Medium };
  explicit CopyButton(QWidget* parent = nullptr);

  void setCopyText(const QString& text);  // what is copied; the button is disabled while it is empty
  QString copyText() const { return copyText_; }
  // Button text: absent (the default) shows "Copy"; an empty text gives an icon-only button.
  void setLabel(const QString& label);
  void clearLabel();
  void setSize(Size size);
  bool confirming() const;  // the check glyph is showing
  void setConfirmInterval(int ms);  // 1500 by default (tests shorten it)

 signals:
  void copied();
  void copyFailed();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void copyNow();
  void refresh();
  QString copyText_;
  QString label_;
  bool hasLabel_ = false;
  Size size_ = Size::Small;
  QTimer* confirm_ = nullptr;
};

// Copies `text` as CopyButton does: the host clipboard first, then the interface's own clipboard; on
// failure the error toast "Copy failed". `done` (optional) gets the outcome, unless `context` is gone.
void copyToClipboard(const QString& text, QObject* context, std::function<void(bool ok)> done = {});

// How copying reaches the clipboards; tests replace them. The host writer answers later through
// `done`; the local writer answers at once. A null host writer means the bridge's
// plugin:clipboard-manager|write_text; a null local writer means the interface has no clipboard of
// its own (so a host failure is final).
using HostClipboardWriter = std::function<void(const QString& text, std::function<void(bool ok)> done)>;
using LocalClipboardWriter = std::function<bool(const QString& text)>;
void setClipboardWriters(HostClipboardWriter host, LocalClipboardWriter local);
void resetClipboardWriters();  // the bridge and QGuiApplication::clipboard()
bool writeSystemClipboard(const QString& text);  // the default local writer

}  // namespace qb::widgets
