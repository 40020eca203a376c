#pragma once
// The shared pieces every tool view is built from. A tool's view maps its controls to its engine's
// options and the engine's result to these widgets; it builds no frame of its own.
//
//   ToolPage        icon tile, title, description and favourite star around the tool's content
//   TransformLayout options bar, Input and Output panes with Clear and Copy, error line (transform_layout.h)
//   CopyButton      copies a text through the host clipboard, check glyph for 1.5 s, "Copy failed" toast
//                   (copy_button.h)
//   FieldsFrame     input above labelled fields (fields_frame.h); page_kit.h: cards, grids, error lines
//   ChoiceGroup     radio or segmented group from a choice table (choice_group.h)
//   LiveCompute     the one way to compute off the interface thread (live_compute.h)
//   CopyField       caption over a monospace value with a tiny copy button ("—" when empty)
//   codeFont() / styleCodeArea()  the shared monospace text-area style (13 px, no ligatures)
//   showToast()     short message at the bottom centre of the main window (toast.h)
//   NumberInput     number field with bounds (number_input.h)
//   ConfirmBubble   "Cancel / Confirm" bubble next to a button (confirm_bubble.h)
//   Switch          on/off switch with an optional caption, a QCheckBox underneath (switch.h)
//   Spinner         the busy sign (spinner.h)
//   installOverlayScrollBars()  thin bars over a scroll area's edge (scroll_bars.h)
//
// Texts are looked up in the current locale and re-rendered when it changes.

#include <QFrame>
#include <QPushButton>
#include <QWidget>

#include <functional>

#include "common/failure.h"
#include "shell/catalogue/catalogue.h"

#include "shell/widgets/copy_button.h"
#include "shell/widgets/flow_layout.h"
#include "shell/widgets/toast.h"
#include "shell/widgets/transform_layout.h"

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace qb::widgets {

// Runs `apply` now and again after every change of the interface locale, as long as `context` lives.
// Views use it for their own texts: onLocaleChanged(this, [=] { button->setText(tr("...")); }).
void onLocaleChanged(QObject* context, std::function<void()> apply);

class ToolPage : public QWidget {
  Q_OBJECT
 public:
  // An id outside the catalogue is a programming error: the page shows "unknown tool: <id>".
  explicit ToolPage(const QString& toolId, QWidget* parent = nullptr);
  // The page of a catalogue tool, named by its id in the catalogue (what views use).
  explicit ToolPage(qb::catalogue::ToolId tool, QWidget* parent = nullptr);
  ~ToolPage() override;
  QString toolId() const { return toolId_; }
  bool isKnownTool() const;
  // The content slot: add the tool's own widgets here (18 px below the header). The content keeps
  // its natural height at the top of the page unless setFillHeight(true) lets it take the rest.
  QVBoxLayout* body() const { return body_; }
  void setFillHeight(bool fill);

  // For tests and the shell: the header's parts.
  QToolButton* favoriteButton() const;
  QLabel* titleLabel() const;
  QLabel* descriptionLabel() const;

 private:
  void renderTexts();
  void renderStar();
  struct Parts;
  QString toolId_;
  QVBoxLayout* body_ = nullptr;
  QVBoxLayout* page_ = nullptr;
  Parts* parts_ = nullptr;
};

class CopyField : public QFrame {
  Q_OBJECT
 public:
  CopyField(const QString& label, const QString& value = {}, QWidget* parent = nullptr);
  void setLabel(const QString& label);
  QString label() const;
  void setValue(const QString& value);
  QString value() const { return value_; }
  QLabel* valueLabel() const { return text_; }
  CopyButton* copyButton() const { return copy_; }

  // Large-value mode: a value longer than `chars` UTF-16 code units is shown cut short (at a
  // grapheme boundary, followed by "…"), so that laying it out stays cheap; the copy button still
  // copies the whole value. 0 (the default) shows every value whole.
  void setDisplayLimit(int chars);
  int displayLimit() const { return displayLimit_; }
  bool cutShort() const { return cutShort_; }  // the value shown is cut short
  // Without a copy button (numbers under labels, as in text statistics).
  void setCopyable(bool copyable);
  // For a value that changes often and stays short (a ticking clock): one line, no break hints, at a
  // fixed size that fits `widest`, so that a new value repaints the value alone instead of laying
  // out the page; an unchanged value costs nothing.
  void setTicking(const QString& widest);

  static constexpr int kLargeValueLimit = 4096;  // a limit that lays out in well under a frame

 private:
  int displayLimit_ = 0;
  bool cutShort_ = false;
  bool copyable_ = true;
  bool ticking_ = false;
  bool shown_ = false;  // a value has been set since the mode last changed
  QString value_;
  QLabel* caption_ = nullptr;
  QLabel* text_ = nullptr;
  CopyButton* copy_ = nullptr;
};

// The monospace face (JetBrains Mono and fallbacks) at 13 px with ligatures turned off.
QFont codeFont();
// Applies the shared text-area style to a code or text area: the code face, tab stops of four
// characters, and wrapping that stays fast on very long lines.
void styleCodeArea(QPlainTextEdit* edit);
// Keeps a styled text area as tall as its text, between minRows and maxRows rows of the shared line
// height; past maxRows it scrolls inside.
void growWithText(QPlainTextEdit* edit, int minRows, int maxRows);
// The exact text of a plain-text area (QPlainTextEdit::toPlainText() turns no-break spaces into
// spaces).
QString plainText(const QPlainTextEdit* edit);

}  // namespace qb::widgets
