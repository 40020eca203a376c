#pragma once
// View tests: typing into a NumberInput as a person would (focus, select all, erase, then the keys),
// so the field's own parsing and signals run.

#include <QString>
#include <QTest>

#include "shell/widgets/number_input.h"

namespace qb::testkit {

inline void typeInto(qb::widgets::NumberInput* input, const QString& text) {
  input->setFocus();
  input->selectAll();
  QTest::keyClick(input, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(input, text);
}

}  // namespace qb::testkit
