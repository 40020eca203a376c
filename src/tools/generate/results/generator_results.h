#pragma once
// Pieces the random number and random string views share (their results stay their own: a block
// joined by ", " and one row per string). The results header: the tool's caption, a text
// "Regenerate" button with the refresh icon (recoloured when the theme changes) and a tiny
// "Copy all". The notice: a framed label shown in place of the results.

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qb::widgets {
class CopyButton;
}

namespace qb::generators {

struct ResultsHeader {
  QWidget* box;
  QLabel* title;
  QPushButton* regenerate;
  qb::widgets::CopyButton* copyAll;
};

ResultsHeader makeResultsHeader(QWidget* parent);

// The caption `title`, and the Regenerate and Copy all texts in the interface locale.
void retranslate(const ResultsHeader& header, const QString& title);

struct Notice {
  QFrame* frame;
  QLabel* text;
};

// `role` styles the frame ("error-notice", "warning-notice").
Notice makeNotice(QWidget* parent, const char* role);

}  // namespace qb::generators
