// ToolPage, CopyField and the shared text-area style. TransformLayout and CopyButton have their own
// files.

#include "shell/widgets/tool_frame.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QToolButton>
#include <QVBoxLayout>

#include "shell/catalogue/catalogue.h"
#include "shell/i18n/current_locale.h"
#include "shell/stores/toolbox_store.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/keyboard.h"
#include "shell/widgets/press.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wrap.h"

namespace qb::widgets {


// Provides the helpers and frames that tool views share: text that follows the locale, styled text
// areas, the page around a tool and a field with a copy button. onLocaleChanged() applies a
// callback at once and again on each change, with the connection tied to the context object.
// ToolPage looks its tool up once, builds its header from it, then renders texts through that
// helper and the star from the favourites store. CopyField passes each value both to a label that
// can break anywhere and to its copy button, so the break hints stay out of what is copied.
void onLocaleChanged(QObject* context, std::function<void()> apply) {
  if (!apply) return;
  apply();
  QObject::connect(&qb::i18n::CurrentLocale::instance(), &qb::i18n::CurrentLocale::changed, context,
                   [apply = std::move(apply)] { apply(); });
}

// --- Shared text-area style ------------------------------------------------------------------------

QFont codeFont() { return monoFont(13); }

void styleCodeArea(QPlainTextEdit* edit) {
  if (!edit) return;
  edit->setFont(codeFont());
  installSpacedLayout(edit, kCodeLineHeight);
  // Tab stops are set in pixels, so they are computed from the code face; a change of font here
  // needs the same change in this line.
  edit->setTabStopDistance(QFontMetricsF(codeFont()).horizontalAdvance(QLatin1Char(' ')) * 4);
  edit->document()->setDocumentMargin(8);
  installFastWrap(edit);
}

// Call it after styleCodeArea(), since the height comes from the area's font and document margin.
// Rows are text blocks, and an empty document has one. minRows must not exceed maxRows, as
// std::clamp requires. With a 13 px font a row is 20.8 px, so three rows with a document margin of
// 8 and no contents margins give 62.4 + 16 + 2, cut to 80 px.
void growWithText(QPlainTextEdit* edit, int minRows, int maxRows) {
  if (!edit) return;
  const auto fit = [edit, minRows, maxRows] {
    // Rows of the shared code style: 1.6 times the font size each.
    const QFont font = edit->font();
    // pixelSize() is -1 for a font set in points; the measured height serves then.
    const double lineHeight = (font.pixelSize() > 0 ? font.pixelSize() : QFontMetricsF(font).height()) * 1.6;
    const int lines = std::clamp(edit->document()->blockCount(), minRows, maxRows);
    const auto margins = edit->contentsMargins();
    edit->setFixedHeight(static_cast<int>(lines * lineHeight + 2 * edit->document()->documentMargin() +
                                          margins.top() + margins.bottom() + 2));
  };
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit, fit);
  fit();
}

QString plainText(const QPlainTextEdit* edit) {
  if (!edit) return {};
  return rawDocumentText(edit->document());
}

// --- ToolPage ------------------------------------------------------------------------------------------

struct ToolPage::Parts {
  // Null for an unknown id; tile, glyph, desc and star then stay null too, and only title is set.
  // The entry belongs to the catalogue, so the page does not delete it.
  const qb::catalogue::Tool* tool = nullptr;
  QFrame* tile = nullptr;
  QLabel* glyph = nullptr;
  QLabel* title = nullptr;
  QLabel* desc = nullptr;
  QToolButton* star = nullptr;
};

ToolPage::ToolPage(qb::catalogue::ToolId tool, QWidget* parent)
    : ToolPage(qb::catalogue::tool(tool).id, parent) {}

ToolPage::ToolPage(const QString& toolId, QWidget* parent)
    : QWidget(parent), toolId_(toolId), parts_(new Parts) {
  installButtonKeys();
  parts_->tool = qb::catalogue::byId(toolId);

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* column = new QWidget(this);
  column->setMaximumWidth(1080);
  outer->addWidget(column, 1);

  auto* page = new QVBoxLayout(column);
  page_ = page;
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setSpacing(12);
  header->setAlignment(Qt::AlignTop);
  page->addLayout(header);

  parts_->title = new QLabel(column);
  parts_->title->setTextFormat(Qt::PlainText);
  parts_->title->setWordWrap(true);
  parts_->title->setFont(textFont(19, QFont::DemiBold));
  setRole(parts_->title, "page-title");

  if (parts_->tool) {
    parts_->tile = new QFrame(column);
    parts_->tile->setFixedSize(44, 44);
    setRole(parts_->tile, "icon-tile");
    auto* tileLayout = new QHBoxLayout(parts_->tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    parts_->glyph = new QLabel(parts_->tile);
    parts_->glyph->setAlignment(Qt::AlignCenter);
    parts_->glyph->setPixmap(iconPixmap(parts_->tool->icon, kAccent, 24, devicePixelRatioF()));
    tileLayout->addWidget(parts_->glyph);
    header->addWidget(parts_->tile, 0, Qt::AlignTop);

    auto* heading = new QVBoxLayout();
    heading->setSpacing(4);
    heading->setContentsMargins(0, 0, 0, 0);
    parts_->desc = new QLabel(column);
    parts_->desc->setTextFormat(Qt::PlainText);
    parts_->desc->setWordWrap(true);
    setRole(parts_->desc, "desc");
    heading->addWidget(parts_->title);
    heading->addWidget(parts_->desc);
    header->addLayout(heading, 1);

    parts_->star = new QToolButton(column);
    parts_->star->setFixedSize(32, 32);
    parts_->star->setIconSize(QSize(18, 18));
    parts_->star->setCheckable(true);
    parts_->star->setCursor(Qt::PointingHandCursor);
    parts_->star->setFocusPolicy(Qt::TabFocus);
    setRole(parts_->star, "star");
    header->addWidget(parts_->star, 0, Qt::AlignTop);
    onPressed(parts_->star, this, [this] {
      // A write that fails (a read-only or full folder, a lock held too long) is not reported: the
      // store rolls the set back and the star simply flips back.
      qb::stores::ToolboxStore::instance().toggleFavorite(toolId_);
      renderStar();
    });
    connect(&qb::stores::ToolboxStore::instance(), &qb::stores::ToolboxStore::favoritesChanged, this,
            [this] { renderStar(); });
    connect(&ThemeNotifier::instance(), &ThemeNotifier::changed, this, [this] { renderStar(); });
  } else {
    // A programming error (every catalogue view passes its own id): say so where the title goes.
    setRole(parts_->title, "error-text");
    header->addWidget(parts_->title, 1);
  }

  page->addSpacing(18);
  body_ = new QVBoxLayout();
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(12);
  page->addLayout(body_);
  page->addStretch(1);

  onLocaleChanged(this, [this] { renderTexts(); });
  renderStar();
}

// Frees just the struct of pointers; the widgets it names belong to their Qt parents.
ToolPage::~ToolPage() { delete parts_; }

void ToolPage::setFillHeight(bool fill) {
  // The page is: header, spacing, body, trailing stretch.
  const int bodyIndex = page_->indexOf(body_);
  // The body is item 2 and the trailing stretch item 3, so filling moves the stretch factor from
  // one to the other. An item added between them in the constructor would break the + 1 below.
  page_->setStretch(bodyIndex, fill ? 1 : 0);
  page_->setStretch(bodyIndex + 1, fill ? 0 : 1);
}

bool ToolPage::isKnownTool() const { return parts_->tool != nullptr; }
// Null for an unknown id, as is descriptionLabel(); titleLabel() exists either way.
QToolButton* ToolPage::favoriteButton() const { return parts_->star; }
QLabel* ToolPage::titleLabel() const { return parts_->title; }
QLabel* ToolPage::descriptionLabel() const { return parts_->desc; }

void ToolPage::renderTexts() {
  if (!parts_->tool) {
    parts_->title->setText(QStringLiteral("unknown tool: ") + toolId_);
    return;
  }
  parts_->title->setFont(textFont(19, QFont::DemiBold));  // the CJK fallback follows the locale
  parts_->title->setText(qb::i18n::tr(parts_->tool->titleKey()));
  parts_->desc->setText(qb::i18n::tr(parts_->tool->descKey()));
  renderStar();
}

void ToolPage::renderStar() {
  if (!parts_->star) return;
  const bool favorite = qb::stores::ToolboxStore::instance().isFavorite(toolId_);
  setCheckedQuietly(parts_->star, favorite);
  parts_->star->setIcon(favorite ? qb::widgets::icon(QStringLiteral("star"), kFavorite, 18, IconStyle::Filled)
                                 : qb::widgets::icon(QStringLiteral("star"), colors().text, 18));
  const QString tip = favorite ? qb::i18n::tr(QStringLiteral("app.unfavorite")) : qb::i18n::tr(QStringLiteral("app.favorite"));
  parts_->star->setToolTip(tip);
  parts_->star->setAccessibleName(tip);
}

// --- CopyField -----------------------------------------------------------------------------------------

namespace {

// Characters after a cut that the grapheme search sees: whether a position is a grapheme boundary
// depends on what precedes it and the character that follows.
constexpr int kCutContext = 16;

// A selectable label that breaks its text anywhere: a zero-width space after every grapheme gives
// the line breaker a break opportunity everywhere; copying removes them again.
class AnywhereLabel : public QLabel {
 public:
  explicit AnywhereLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }

  void setValueText(const QString& value) {
    value_ = value;
    if (!wordWrap()) {  // one line: no break hints to lay out
      setText(value);
      setAccessibleName(value);
      setAccessibleDescription(value);
      return;
    }
    QString shown;
    shown.reserve(value.size() * 2);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, value);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
      const qsizetype end = finder.position();
      shown += QStringView(value).mid(start, end - start);
      shown += QChar(0x200B);
      start = end;
    }
    setText(shown);
    // Screen readers and tests read the value itself, without the break hints.
    setAccessibleName(value);
    setAccessibleDescription(value);
  }
  const QString& valueText() const { return value_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Handled here because QLabel's own copy would put the zero-width spaces on the clipboard.
    if (event->matches(QKeySequence::Copy) && hasSelectedText()) {
      QGuiApplication::clipboard()->setText(cleaned(selectedText()));
      return;
    }
    QLabel::keyPressEvent(event);
  }

  // Replaces QLabel's standard menu, whose Copy would keep the break hints. Closing the menu
  // without a choice returns null, which matches neither action.
  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu menu(this);
    QAction* copy = menu.addAction(qb::i18n::tr(QStringLiteral("common.copy")));
    copy->setEnabled(hasSelectedText());
    QAction* all = menu.addAction(QStringLiteral("Select All"));
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy) {
      QGuiApplication::clipboard()->setText(cleaned(selectedText()));
    } else if (chosen == all) {
      // The length is that of the shown text, hints included: 6 for "abc", not 3.
      setSelection(0, static_cast<int>(text().size()));
    }
  }

 private:
  static QString cleaned(QString text) { return text.remove(QChar(0x200B)); }
  QString value_;
};

}  // namespace

CopyField::CopyField(const QString& label, const QString& value, QWidget* parent) : QFrame(parent) {
  setRole(this, "copy-field");
  setAttribute(Qt::WA_StyledBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(4);
  caption_ = new QLabel(this);
  caption_->setTextFormat(Qt::PlainText);
  caption_->setWordWrap(true);
  caption_->setFont(textFont(12));
  setRole(caption_, "field-label");
  layout->addWidget(caption_);

  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  row->setContentsMargins(0, 0, 0, 0);
  text_ = new AnywhereLabel(this);
  text_->setFont(monoFont(14));
  text_->setMinimumHeight(24);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // With the width hint ignored, a long value wraps within the field instead of widening the page.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(text_, 1);
  copy_ = new CopyButton(this);
  copy_->setSize(CopyButton::Size::Tiny);
  copy_->setLabel(QString());
  row->addWidget(copy_, 0, Qt::AlignVCenter);
  layout->addLayout(row);

  // The setters touch the caption, the value label and the button, so they come after all three
  // are built.
  setLabel(label);
  setValue(value);
}

void CopyField::setLabel(const QString& label) {
  caption_->setText(label);
  // The button shows just an icon, so the caption tells assistive tools which value it copies.
  copy_->setAccessibleDescription(label);
}

QString CopyField::label() const { return caption_->text(); }

void CopyField::setValue(const QString& value) {
  if (ticking_ && shown_ && value == value_) return;
  shown_ = true;
  value_ = value;
  auto* shown = static_cast<AnywhereLabel*>(text_);
  // An em dash stands in for an empty value; there is nothing to copy then.
  cutShort_ = displayLimit_ > 0 && value.size() > displayLimit_;
  if (cutShort_) {
    // The cut's boundary depends only on the characters around it: the finder reads a window, not
    // the whole value (for a value of megabytes it would classify every character first).
    const QString window = value.left(displayLimit_ + kCutContext);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(displayLimit_);
    if (!finder.isAtBoundary()) finder.toPreviousBoundary();
    const qsizetype cut = finder.position() > 0 ? finder.position() : displayLimit_;
    shown->setValueText(value.left(cut) + QChar(0x2026));
    shown->setAccessibleName(value);
  } else {
    shown->setValueText(value.isEmpty() ? QStringLiteral("\u2014") : value);
  }
  copy_->setCopyText(value);
  copy_->setVisible(copyable_ && !value.isEmpty());
}

void CopyField::setTicking(const QString& widest) {
  ticking_ = true;
  shown_ = false;
  text_->setWordWrap(false);
  // Fixed in both directions: a widget whose size cannot change does not invalidate its parent's
  // layout when its text changes. The copy button keeps its place at the end of the row.
  const QFontMetrics metrics(text_->font());
  text_->setFixedSize(metrics.horizontalAdvance(widest) + 4, std::max(24, metrics.height()));
  if (auto* row = qobject_cast<QBoxLayout*>(layout()->itemAt(1)->layout())) row->insertStretch(1, 1);
  setValue(value_);
}

void CopyField::setDisplayLimit(int chars) {
  if (chars == displayLimit_) return;
  displayLimit_ = chars < 0 ? 0 : chars;
  setValue(value_);
}

void CopyField::setCopyable(bool copyable) {
  copyable_ = copyable;
  copy_->setVisible(copyable_ && !value_.isEmpty());
}

}  // namespace qb::widgets
