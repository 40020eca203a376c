#pragma once
// The shared pieces every tool view is built from. A tool's view maps its controls to its engine's
// options and the engine's result to these widgets; it builds no frame of its own.
//
//   ToolPage        icon tile, title, description and favourite star around the tool's content
//   TransformLayout options bar, Input and Output panes with Clear and Copy, error line
//   CopyButton      copies a text through the host clipboard, check glyph for 1.5 s, "Copy failed" toast
//   CopyField       caption over a monospace value with a tiny copy button ("—" when empty)
//   codeFont() / styleCodeArea()  the shared monospace text-area style (13 px, line height 1.6, no ligatures)
//   showToast()     short message at the bottom centre of the main window
//
// Texts are looked up in the current locale and re-rendered when it changes.

#include <QPushButton>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QVBoxLayout;

namespace qb::widgets {

class ToolPage : public QWidget {
  Q_OBJECT
 public:
  // An id outside the catalogue is a programming error: the page shows "unknown tool: <id>".
  explicit ToolPage(const QString& toolId, QWidget* parent = nullptr);
  QString toolId() const { return toolId_; }
  // The content slot: add the tool's own widgets here.
  QVBoxLayout* body() const { return body_; }

 private:
  struct Parts;
  QString toolId_;
  QVBoxLayout* body_ = nullptr;
  Parts* parts_ = nullptr;
};

class TransformLayout : public QWidget {
  Q_OBJECT
 public:
  explicit TransformLayout(QWidget* parent = nullptr);

  QString input() const;
  void setInput(const QString& text);  // programmatic; does not emit inputEdited()
  void setOutput(const QString& text);
  void setError(const QString& text);  // empty hides the error line
  void setInputPlaceholder(const QString& text);   // empty: "Type here…"
  void setOutputPlaceholder(const QString& text);  // empty: none
  void setRows(int rows);                          // minimum pane height in text rows (default 12)

  // The options slot: add option controls here; the bar shows only when it holds something.
  QHBoxLayout* options() const;

  QPlainTextEdit* inputEdit() const;
  QPlainTextEdit* outputEdit() const;

 signals:
  // Every user edit of the input, and the Clear action (with an empty text).
  void inputEdited(const QString& text);

 private:
  struct Parts;
  Parts* parts_ = nullptr;
};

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

 signals:
  void copied();
  void copyFailed();

 private:
  void copyNow();
  void refresh();
  QString copyText_;
  QString label_;
  bool hasLabel_ = false;
  Size size_ = Size::Small;
  QTimer* confirm_ = nullptr;
};

class CopyField : public QWidget {
  Q_OBJECT
 public:
  CopyField(const QString& label, const QString& value = {}, QWidget* parent = nullptr);
  void setLabel(const QString& label);
  void setValue(const QString& value);
  QString value() const { return value_; }

 private:
  QString value_;
  QLabel* caption_ = nullptr;
  QLabel* text_ = nullptr;
  CopyButton* copy_ = nullptr;
};

// The monospace face (JetBrains Mono and fallbacks) at 13 px with ligatures turned off.
QFont codeFont();
// Applies the shared text-area style to a code or text area.
void styleCodeArea(QPlainTextEdit* edit);

enum class ToastKind { Success, Warning, Error };
void showToast(const QString& text, ToastKind kind = ToastKind::Success);

}  // namespace qb::widgets
