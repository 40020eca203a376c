// FieldsFrame (see fields_frame.h). Layout, top to bottom in the card: input; options row (10 px
// above it, only when used); 12 px; notices; the fields' grid (10 px apart) or the error line.
#include "shell/widgets/fields_frame.h"

#include "shell/widgets/pane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {

FieldsFrame::FieldsFrame(const Layout& layout, QWidget* parent) : QFrame(parent), layout_(layout) {
  setRole(this, "card");
  root_ = new QVBoxLayout(this);
  root_->setSpacing(0);

  if (layout_.input == Input::Area) {
    auto* pane = new Pane(this);  // a paste keeps every character, a leading byte-order mark too
    area_ = pane;
    styleCodeArea(area_);
    // Long lines kept as display pieces and a large paste put in piece by piece, as in the
    // transform panes: a 10 MB paste no longer holds the window for a second.
    pane->keepLinesSplit();
    area_->setTabChangesFocus(true);
    root_->addWidget(area_);
    connect(area_, &QPlainTextEdit::textChanged, this, [this, pane] {
      // A paste going in piece by piece is reported once it is all in.
      if (!settingInput_ && !pane->filling()) emit inputEdited(plainText(area_));
    });
    growWithText(area_, layout_.minRows, layout_.maxRows);
  } else if (layout_.input == Input::Line) {
    line_ = makeTextInput(this);
    root_->addWidget(line_);
    connect(line_, &QLineEdit::textEdited, this, &FieldsFrame::inputEdited);
  }

  optionsBox_ = new QWidget(this);
  auto* optionsOuter = new QVBoxLayout(optionsBox_);
  optionsOuter->setContentsMargins(0, 10, 0, 0);
  options_ = new QHBoxLayout;
  options_->setSpacing(12);
  options_->setContentsMargins(0, 0, 0, 0);
  optionsOuter->addLayout(options_);
  optionsBox_->hide();
  root_->addWidget(optionsBox_);
  if (layout_.input != Input::None) root_->addSpacing(12);

  notices_ = new QVBoxLayout;
  notices_->setSpacing(10);
  notices_->setContentsMargins(0, 0, 0, 0);
  root_->addLayout(notices_);

  grid_ = new QWidget(this);
  auto* grid = new QGridLayout(grid_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  root_->addWidget(grid_);

  error_ = makeErrorLine(this);
  root_->addWidget(error_->parentWidget());
}

QString FieldsFrame::input() const {
  if (area_) {
    // A paste still going in piece by piece is already the input.
    return static_cast<const Pane*>(area_)->wholeText();
  }
  if (line_) return line_->text();
  return {};
}

void FieldsFrame::setInput(const QString& text) {
  if (input() == text) return;
  // Not by blocking the edit's signals: the area's height follows its textChanged signal. A line
  // edit reports only user edits (textEdited) anyway.
  settingInput_ = true;
  if (area_) {
    const QString normal = lineFeeds(text);
    area_->setPlainText(normal);
    markParagraphSeparators(area_->document(), 0, normal);  // a literal U+2029 stays one
  }
  else if (line_) line_->setText(text);
  settingInput_ = false;
}

void FieldsFrame::setInputPlaceholder(const QString& text) {
  if (area_) {
    area_->setPlaceholderText(text);
    area_->setAccessibleName(text);
  } else if (line_) {
    line_->setPlaceholderText(text);
    line_->setAccessibleName(text);
  }
}

QHBoxLayout* FieldsFrame::options() {
  optionsBox_->show();
  return options_;
}

void FieldsFrame::setLabels(const QStringList& labels) {
  const std::size_t n = static_cast<std::size_t>(labels.size());
  if (fields_.size() != n) {
    while (fields_.size() > n) {
      delete fields_.back();
      fields_.pop_back();
    }
    while (fields_.size() < n) {
      auto* f = new CopyField(QString(), QString(), grid_);
      f->setCopyable(layout_.copyButtons);
      f->show();  // at once, also when the frame is already on screen
      fields_.push_back(f);
    }
    rebuildGrid();
  }
  for (std::size_t i = 0; i < n; ++i) fields_[i]->setLabel(labels[static_cast<qsizetype>(i)]);
}

void FieldsFrame::rebuildGrid() {
  auto* grid = static_cast<QGridLayout*>(grid_->layout());
  const int columns = layout_.columns < 1 ? 1 : layout_.columns;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    grid->addWidget(fields_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
}

void FieldsFrame::setValues(const QStringList& values) {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    fields_[i]->setValue(i < static_cast<std::size_t>(values.size()) ? values[static_cast<qsizetype>(i)] : QString());
  setError(QString());
}

QStringList FieldsFrame::labels() const {
  QStringList out;
  for (const CopyField* f : fields_) out << f->label();
  return out;
}

QStringList FieldsFrame::values() const {
  QStringList out;
  for (const CopyField* f : fields_) out << f->value();
  return out;
}

void FieldsFrame::setFieldVisible(int index, bool visible) { field(index)->setVisible(visible); }

void FieldsFrame::setFailure(const qb::Failure& failure, const QString& label) {
  setError(failure.message.empty() ? QString() : errorText(failure, label));
}

void FieldsFrame::setError(const QString& text) {
  showError(error_, text);
  grid_->setVisible(text.isEmpty());
}

QString FieldsFrame::error() const { return error_->text(); }

}  // namespace qb::widgets
