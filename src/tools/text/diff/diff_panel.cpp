/*
 * Shows diff rows as blocks of a read-only text and paints their signs in a separate strip to the
 * left. setRows takes the rows and resets the state, then fillSome moves them into the document
 * and calls itself again through a timer until none are left. Each inserted row also adds its kind
 * to kinds_, which stays after rows_ is released and which paintSigns reads by block number. The
 * fixed height follows the laid-out text, so text, font and width changes end in fitHeight.
 */
#include "tools/text/diff/diff_panel.h"

#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace qb::views {

class DiffPanel::SignColumn : public QWidget {
 public:
  explicit SignColumn(DiffPanel* panel) : QWidget(panel), panel_(panel) {}

 protected:
  void paintEvent(QPaintEvent* event) override { panel_->paintSigns(event); }

 private:
  DiffPanel* panel_;
};

namespace {

constexpr int kGap = 4;  // between the sign column and the text

// The tints are translucent, and a common row gets alpha 0, which fillSome and paintSigns test to
// skip the background.
QColor rowBackground(qb::diff::Kind kind) {
  const bool dark = qb::widgets::darkThemeActive();
  if (kind == qb::diff::Kind::Add) return dark ? QColor(99, 226, 183, 38) : QColor(24, 160, 88, 31);
  if (kind == qb::diff::Kind::Del) return dark ? QColor(232, 128, 128, 38) : QColor(208, 48, 80, 28);
  return Qt::transparent;
}

// A row's text as one block: its line breaks become line separators.
QString blockText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The pair goes first, so "a\r\nb" gets a single separator; replacing "\n" first would leave a
  // stray "\r" in the row. A "\n" left in place would start a new block and put later signs beside
  // the wrong rows.
  s.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
  s.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return s;
}

}  // namespace

DiffPanel::DiffPanel(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setFont(qb::widgets::codeFont());
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAnywhere);
  setTabChangesFocus(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  signs_ = new SignColumn(this);
  // Reserves 18 px (14 + 4) left of the viewport, the same width that resizeEvent gives the sign
  // column.
  setViewportMargins(kSignWidth + kGap, 0, 0, 0);
  // The column is outside the viewport, so it must follow by hand: a nonzero dy is a scroll and
  // moves the painted pixels, otherwise only the changed strip is repainted.
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy) signs_->scroll(0, dy);
    else signs_->update(0, rect.y(), signs_->width(), rect.height());
  });
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          &DiffPanel::fitHeight);
  fitHeight();
}

void DiffPanel::setRows(std::vector<qb::diff::Row> rows) {
  // Makes a timer still pending from an earlier fill do nothing when it fires.
  ++generation_;
  rows_ = std::move(rows);
  next_ = 0;
  kinds_.clear();
  kinds_.reserve(rows_.size());
  clear();
  fillSome();
  // The widget's cursor was pushed along by the first insertion; this brings the view back to the
  // first row. Later pieces go in behind it.
  moveCursor(QTextCursor::Start);
}

bool DiffPanel::filling() const { return next_ < rows_.size(); }

// Inserts the next piece: 25,000 rows take three calls, of 10,000, 10,000 and 5,000 rows.
void DiffPanel::fillSome() {
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // One edit block lets the layout treat the whole piece as one change instead of one per row.
  cursor.beginEditBlock();
  QColor faded = qb::widgets::colors().text;
  faded.setAlphaF(0.6f);
  const std::size_t end = std::min(rows_.size(), next_ + kRowsPerTurn);
  for (; next_ < end; ++next_) {
    const qb::diff::Row& row = rows_[next_];
    QTextBlockFormat block;
    const QColor bg = rowBackground(row.kind);
    if (bg.alpha() > 0) block.setBackground(bg);
    QTextCharFormat chars;
    if (row.kind == qb::diff::Kind::Ctx) chars.setForeground(faded);
    // clear() leaves one empty block, which row 0 takes over; inserting a block here too would
    // shift every sign by one row.
    if (next_ == 0) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(chars);
    } else {
      cursor.insertBlock(block, chars);
    }
    cursor.insertText(blockText(row.text), chars);
    kinds_.push_back(row.kind);
  }
  cursor.endEditBlock();
  fitHeight();
  signs_->update();
  if (filling()) {
    QTimer::singleShot(0, this, [this, generation = generation_] {
      if (generation == generation_) fillSome();
    });
  } else {
    // next_ keeps its value, so filling() stays false with rows_ empty.
    rows_.clear();
    rows_.shrink_to_fit();
  }
}

int DiffPanel::rowCount() const { return static_cast<int>(kinds_.size()); }

// A row outside 0 to rowCount() - 1 makes at() throw std::out_of_range.
QString DiffPanel::rowSign(int row) const {
  const qb::diff::Kind kind = kinds_.at(static_cast<std::size_t>(row));
  return kind == qb::diff::Kind::Add ? QStringLiteral("+") : kind == qb::diff::Kind::Del ? QStringLiteral("-") : QStringLiteral(" ");
}

QSize DiffPanel::sizeHint() const { return {QPlainTextEdit::sizeHint().width(), height()}; }

void DiffPanel::fitHeight() {
  // As tall as the rows (laid out at the current width), at most kMaxHeight; it scrolls beyond.
  const qreal lines = document()->documentLayout()->documentSize().height();
  // The plain text layout gives its document height in lines, not pixels, hence the
  // multiplication.
  const int text = static_cast<int>(lines * fontMetrics().lineSpacing());
  // Frame, document margins and a few pixels that the line layout adds below the last line.
  const int frame = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin()) + 6;
  const int height = std::min(kMaxHeight, std::max(fontMetrics().lineSpacing(), text) + frame);
  // Setting the height resizes the panel, which can lead back here through the layout's size
  // signal; an unchanged height ends that.
  if (height != this->height()) setFixedHeight(height);
}

void DiffPanel::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect r = contentsRect();
  signs_->setGeometry(r.left(), r.top(), kSignWidth + kGap, r.height());
}

void DiffPanel::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitHeight();
}

void DiffPanel::paintSigns(QPaintEvent* event) {
  QPainter p(signs_);
  QColor sign = qb::widgets::colors().text;
  sign.setAlphaF(0.5f);
  p.setPen(sign);
  p.setFont(font());
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  const int line = fontMetrics().lineSpacing();
  while (block.isValid() && top <= event->rect().bottom()) {
    const qreal height = blockBoundingRect(block).height();
    if (block.isVisible() && top + height >= event->rect().top()) {
      const int row = block.blockNumber();
      // The document can hold a block without a kind, such as the empty one after clear().
      if (row < rowCount()) {
        // The cell is one line high, so a wrapped row has its sign beside its first line while the
        // tint below covers the row's full height.
        const QRect cell(0, static_cast<int>(top), kSignWidth, line);
        const QColor bg = rowBackground(kinds_[static_cast<std::size_t>(row)]);
        if (bg.alpha() > 0) p.fillRect(QRect(0, static_cast<int>(top), kSignWidth + kGap, static_cast<int>(height)), bg);
        p.drawText(cell, Qt::AlignCenter, rowSign(row));
      }
    }
    top += height;
    block = block.next();
  }
}

}  // namespace qb::views
