#pragma once
// Small building blocks of tool pages, shared so that a view holds only its own layout decisions:
//
//   makeCard       a card frame with a header row (title, room for a button at the right) over a body
//   makeGrid       CopyFields in equal columns, inside one widget that can be hidden as a whole
//   makeErrorLine  the error notice without icon (hidden until it has a message); showError /
//                  showFailure set it and show or hide it
//   makeTextInput  a one-line text field with a clear button
//   makeCodeArea   a code text area that keeps long lines split and takes a large paste piece by
//                  piece (as the transform panes do); read it with areaText(), which while
//                  areaFilling() is true already gives the whole text the area will hold (its
//                  textChanged fires at the start of the paste, at each piece and at the end)
//   captioned      a caption followed by its control (option bars)
//
// Everything here only builds widgets; texts come from the view.

#include <QString>

#include <vector>

#include "common/failure.h"
#include "common/keys.h"

class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace qb::widgets {

class CopyField;

struct Card {
  QFrame* frame = nullptr;
  QLabel* title = nullptr;    // section title at the left of the header
  QHBoxLayout* header = nullptr;
  QVBoxLayout* body = nullptr;
};
Card makeCard(QWidget* parent);

// A grid of `columns` equal columns, 12 px apart both ways; the fields are reparented into it.
QWidget* makeGrid(QWidget* parent, const std::vector<CopyField*>& fields, int columns = 2);

// An error line: an error-coloured box without icon holding only the message. Returns the label;
// its parent is the box, which is what is shown and hidden.
QLabel* makeErrorLine(QWidget* parent);
// Sets the error line's text and shows the line, or hides it for an empty text.
void showError(QLabel* errorLine, const QString& text);
// The failure's error line: "LABEL: MESSAGE", or the message alone when `label` is empty.
void showFailure(QLabel* errorLine, const qb::Failure& failure, const QString& label = {});
QString errorText(const qb::Failure& failure, const QString& label = {});

QLineEdit* makeTextInput(QWidget* parent);
QPlainTextEdit* makeCodeArea(QWidget* parent);
bool areaFilling(const QPlainTextEdit* area);
// The area's exact text, or while a large paste goes in piece by piece, the text it will hold.
QString areaText(const QPlainTextEdit* area);
// Gives a line edit's clear button (setClearButtonEnabled) an accessible name, the text of `key` in
// the interface language ("Clear" unless said otherwise).
void nameClearButton(QLineEdit* edit, qb::i18n::Key key = qb::keys::common::clear);

// A caption followed by its control, 8 px apart ("Count" then the number input, "Uppercase" then
// the switch); the caption is the control's buddy and names it for screen readers.
QWidget* captioned(QLabel* caption, QWidget* control, QWidget* parent);

}  // namespace qb::widgets
