// Page building blocks (see page_kit.h): plain widget assembly with the shared roles of the theme.
#include "shell/widgets/page_kit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/line_paste.h"
#include "shell/widgets/pane.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {

// The title takes all the spare width of the header row, so widgets added to it later end up at
// the right edge. The caller sets the title's text and fills the body; both layouts belong to the
// frame.
Card makeCard(QWidget* parent) {
  auto* frame = new QFrame(parent);
  setRole(frame, "card");
  auto* outer = new QVBoxLayout(frame);
  outer->setContentsMargins(16, 12, 16, 14);
  outer->setSpacing(10);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* title = new QLabel(frame);
  setRole(title, "section-title");
  header->addWidget(title, 1);
  outer->addLayout(header);
  auto* body = new QVBoxLayout;
  body->setSpacing(10);
  outer->addLayout(body);
  return {frame, title, header, body};
}

QWidget* makeGrid(QWidget* parent, const std::vector<CopyField*>& fields, int columns) {
  // Fewer than one column would make the division and remainder below fail.
  if (columns < 1) columns = 1;
  auto* box = new QWidget(parent);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(12);
  // Fills row by row: with 3 columns, field 5 lands in row 1, column 2. The new box takes over
  // each field, so no pointer may be null.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    fields[i]->setParent(box);
    grid->addWidget(fields[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  }
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
  return box;
}

// Returns the label, but what is shown and hidden is the frame around it, which starts hidden.
// Keep the label a direct child of that frame, since showError() reaches it through
// parentWidget().
QLabel* makeErrorLine(QWidget* parent) {
  auto* box = new QFrame(parent);
  setRole(box, "error-notice");
  box->setAttribute(Qt::WA_StyledBackground);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(14, 10, 14, 10);
  auto* label = new QLabel(box);
  // Plain text shows any markup in a message as it is written.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  inner->addWidget(label);
  box->hide();
  return label;
}

// An empty text hides the whole notice, so this also clears an earlier error.
void showError(QLabel* errorLine, const QString& text) {
  errorLine->setText(text);
  errorLine->setAccessibleDescription(text);
  if (QWidget* box = errorLine->parentWidget()) box->setVisible(!text.isEmpty());
}

QString errorText(const qb::Failure& failure, const QString& label) {
  return QString::fromStdString(qb::errorLine(failure, label.toStdString()));
}

void showFailure(QLabel* errorLine, const qb::Failure& failure, const QString& label) {
  showError(errorLine, errorText(failure, label));
}

QWidget* captioned(QLabel* caption, QWidget* control, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  caption->setParent(box);
  control->setParent(box);
  // As its buddy, the control gets the focus when the caption's shortcut key is pressed.
  caption->setBuddy(control);
  row->addWidget(caption);
  row->addWidget(control);
  return box;
}

QLineEdit* makeTextInput(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // Creates the button that nameClearButton() looks for, so it comes first.
  edit->setClearButtonEnabled(true);
  nameClearButton(edit);
  guardPaste(edit);
  return edit;
}

void nameClearButton(QLineEdit* edit, qb::i18n::Key key) {
  // The button is the line edit's own (a tool button child that appears with the clear action).
  onLocaleChanged(edit, [edit, key] {
    // Looks the buttons up on each run instead of keeping pointers. Every direct tool button child
    // gets the same name, including one added for another action.
    for (QToolButton* button : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      button->setAccessibleName(qb::i18n::tr(key));
      button->setToolTip(qb::i18n::tr(key));
    }
  });
}

QPlainTextEdit* makeCodeArea(QWidget* parent) {
  auto* pane = new Pane(parent);
  styleCodeArea(pane);
  pane->keepLinesSplit();
  return pane;
}

// An area that is not a Pane counts as not filling, and so does a null one.
bool areaFilling(const QPlainTextEdit* area) {
  const auto* pane = dynamic_cast<const Pane*>(area);
  return pane && pane->filling();
}

// Asks a Pane for its wholeText() and falls back to plainText() for other editors, so callers need
// not know which kind they hold.
QString areaText(const QPlainTextEdit* area) {
  const auto* pane = dynamic_cast<const Pane*>(area);
  return pane ? pane->wholeText() : plainText(area);
}

}  // namespace qb::widgets
