#pragma once
// Light and dark themes: palette, global style sheet, fonts (Inter, JetBrains Mono, a CJK fallback),
// thin overlay scrollbars. Applying a theme restyles every existing widget at once.
//
// The style sheet knows a few roles, set with setRole(widget, "<role>") (a dynamic property "qbRole"):
//   labels   "page-title" 19 px · "section-title" 15 px 600 · "desc" 13 px #888 · "caption" 13 px 600
//            · "hint" 12 px #999 · "setting-label" 13 px, at least 160 px · "muted" #888 · "error-text"
//            · "code-value" monospace value on a faint background
//   frames   "card" (bordered, rounded, surface background) · "copy-field" · "error-notice"
//            · "warning-notice" · "success-notice" · "info-notice" · "empty-notice"
//   buttons  "primary" (accent fill) · "text" (borderless) · "danger-text" (borderless, error colour)
//            · "segment" (a checkable button of a segmented ChoiceGroup: accent text and border when checked)
//            and the size with setButtonSize(button, ButtonSize::Tiny|Small|Medium)
// Colours that views draw themselves come from colors().

#include <QMargins>
#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>

class QAbstractButton;
class QWidget;

namespace qb::widgets {

inline constexpr QColor kAccent{0x18, 0xa0, 0x58};
inline constexpr QColor kFavorite{0xf0, 0xa0, 0x20};

// Colours of the active theme.
struct ThemeColors {
  QColor window;       // page background
  QColor surface;      // cards, inputs, panes
  QColor surfaceAlt;   // side menu, code values, subtle fills
  QColor hover;        // hovered rows and text buttons
  QColor pressed;
  QColor text;         // primary text
  QColor textSecondary;  // captions (#666 in the light theme)
  QColor label;        // setting labels (#555 in the light theme)
  QColor muted;        // descriptions (#888)
  QColor hint;         // hints (#999)
  QColor border;       // control borders
  QColor divider;      // faint separators and card borders
  QColor accent;       // #18a058
  QColor accentHover;
  QColor accentSoft;   // #18a0581f, icon tiles and selection
  QColor favorite;     // #f0a020
  QColor error;
  QColor warning;
  QColor success;
  QColor info;
};

void applyTheme(bool dark);
bool darkThemeActive();
const ThemeColors& colors();

// Emits changed() after applyTheme() restyled the application; widgets that draw their own colours
// (icons, pixmaps) redraw on it.
class ThemeNotifier : public QObject {
  Q_OBJECT
 public:
  static ThemeNotifier& instance();
 signals:
  void changed(bool dark);

 private:
  ThemeNotifier() = default;
};

// Font families, in fallback order. The CJK faces follow the interface locale (Japanese glyph forms
// for ja-JP, Korean for ko-KR, Traditional for zh-TW, Simplified otherwise).
QStringList textFamilies();
QStringList codeFamilies();
// The text face at the given pixel size and weight.
QFont textFont(int pixelSize = 14, int weight = QFont::Normal);
// The monospace face at the given pixel size, with ligatures and contextual forms turned off so that
// "=>" and "!=" show as typed.
QFont monoFont(int pixelSize = 13);

// Style-sheet roles (see the top of this file). Setting a role re-polishes the widget.
// The role "card" also gives the card's layout the one card padding, kCardPadding.
void setRole(QWidget* widget, const char* role);
inline const QMargins kCardPadding{16, 12, 16, 14};
enum class ButtonSize { Tiny, Small, Medium, Large };
void setButtonSize(QAbstractButton* button, ButtonSize size);

}  // namespace qb::widgets
