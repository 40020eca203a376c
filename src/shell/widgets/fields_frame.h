#pragma once
// The second shared frame beside TransformLayout: an input above labelled fields, in a card.
//
//   input     a text area in the shared style that grows with its text (Input::Area), a one-line
//             field with a clear button (Input::Line), or none
//   options   an optional row under the input (a switch, a choice group) and a notices slot under it
//             (warnings that accompany a result)
//   fields    CopyFields in one or more equal columns, with or without their copy buttons (text
//             statistics shows numbers under labels); or, on failure, the error line in their place
//
// The view sets labels and values; the frame holds no tool logic. setFailure() formats the error
// line ("LABEL: MESSAGE", or the message alone) and hides the fields; setValues() shows them again.

#include <QFrame>
#include <QStringList>

#include <vector>

#include "common/failure.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace qb::widgets {

class CopyField;

class FieldsFrame : public QFrame {
  Q_OBJECT
 public:
  enum class Input { Area, Line, None };
  struct Layout {
    Input input = Input::Area;
    int columns = 1;
    bool copyButtons = true;
    int minRows = 4;   // Area: grows with its text between these rows, then scrolls
    int maxRows = 20;
  };

  explicit FieldsFrame(const Layout& layout, QWidget* parent = nullptr);

  // The input. input() is the exact text (no-break spaces kept); setInput() does not emit inputEdited().
  QString input() const;
  void setInput(const QString& text);
  void setInputPlaceholder(const QString& text);  // also the input's accessible name
  QPlainTextEdit* inputArea() const { return area_; }  // Input::Area, else null
  QLineEdit* inputLine() const { return line_; }       // Input::Line, else null

  // A row for option controls under the input (shown only when it holds something), and a column
  // for notices above the fields.
  QHBoxLayout* options();
  QVBoxLayout* notices() const { return notices_; }

  // The fields: setLabels() makes (or drops) fields to match, keeping existing ones.
  void setLabels(const QStringList& labels);
  void setValues(const QStringList& values);  // also hides the error line
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  CopyField* field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
  QStringList labels() const;
  QStringList values() const;
  void setFieldVisible(int index, bool visible);

  // The error line in place of the fields; an empty failure message clears it.
  void setFailure(const qb::Failure& failure, const QString& label = {});
  void setError(const QString& text);  // empty hides it
  QString error() const;
  QLabel* errorLabel() const { return error_; }

 signals:
  void inputEdited(const QString& text);  // every user edit of the input

 private:
  void rebuildGrid();
  Layout layout_;
  QVBoxLayout* root_ = nullptr;
  QPlainTextEdit* area_ = nullptr;
  QLineEdit* line_ = nullptr;
  QWidget* optionsBox_ = nullptr;
  QHBoxLayout* options_ = nullptr;
  QVBoxLayout* notices_ = nullptr;
  QWidget* grid_ = nullptr;
  std::vector<CopyField*> fields_;
  QLabel* error_ = nullptr;
  bool settingInput_ = false;
};

}  // namespace qb::widgets
