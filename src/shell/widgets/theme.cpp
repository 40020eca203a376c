// Themes: one palette per theme, one style sheet built from it, the application fonts.
//
// Fonts are set through QApplication::setFont and per widget, never through the style sheet: a
// style-sheet font would override the monospace face that code areas set for themselves.

#include "shell/widgets/theme.h"

#include <QEvent>
#include <QLayout>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QStyledItemDelegate>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "shell/i18n/current_locale.h"

namespace qb::widgets {

namespace {

// Turns one flag, dark or light, into the look of the whole application and hands out the fonts
// that go with it. applyTheme() drives it: it picks a ThemeColors set, stores it as the current
// one, derives a palette and a style sheet from it, and then emits ThemeNotifier::changed for
// widgets that paint their own colours. The flag, the first-call marker and the current colours
// are process-wide state without a lock. setRole() and setButtonSize() reach the style sheet by
// another path, through dynamic properties that its selectors match. The font lists depend on the
// interface locale, not on the theme.
bool g_dark = false;
// Kept apart from g_dark, which starts as false: without this marker a first applyTheme(false)
// would look like a repeated call and return before anything was styled.
bool g_applied = false;

// Window and surface are both white here, so a card stands out from the page by its border alone.
// From surface to pressed the fills grow darker step by step.
ThemeColors lightColors() {
  ThemeColors c;
  c.window = QColor(0xff, 0xff, 0xff);
  c.surface = QColor(0xff, 0xff, 0xff);
  c.surfaceAlt = QColor(0xf7, 0xf7, 0xfa);
  c.hover = QColor(0xf3, 0xf3, 0xf5);
  c.pressed = QColor(0xe8, 0xe8, 0xec);
  c.text = QColor(0x1f, 0x22, 0x25);
  c.textSecondary = QColor(0x66, 0x66, 0x66);
  c.label = QColor(0x55, 0x55, 0x55);
  c.muted = QColor(0x88, 0x88, 0x88);
  c.hint = QColor(0x99, 0x99, 0x99);
  c.border = QColor(0xe0, 0xe0, 0xe6);
  c.divider = QColor(0xef, 0xef, 0xf5);
  c.accent = kAccent;
  c.accentHover = QColor(0x36, 0xad, 0x6a);
  // The accent again with alpha 0x1f, 31 of 255 or about 12 percent, so it tints whatever lies
  // beneath it.
  c.accentSoft = QColor(0x18, 0xa0, 0x58, 0x1f);
  c.favorite = kFavorite;
  c.error = QColor(0xd0, 0x30, 0x50);
  c.warning = QColor(0xf0, 0xa0, 0x20);
  c.success = kAccent;
  c.info = QColor(0x20, 0x80, 0xf0);
  return c;
}

// The fixed greys of the light theme (#666, #555) are too dark on a dark page; the dark theme keeps
// their role with lighter values. #888 and #999 read well on both.
ThemeColors darkColors() {
  ThemeColors c;
  // The fills run the other way from the light theme: each step from window to pressed is lighter
  // than the one before, 0x10, 0x18, 0x20, 0x2a, 0x33 in the red channel.
  c.window = QColor(0x10, 0x10, 0x14);
  c.surface = QColor(0x18, 0x18, 0x1c);
  c.surfaceAlt = QColor(0x20, 0x20, 0x25);
  c.hover = QColor(0x2a, 0x2a, 0x30);
  c.pressed = QColor(0x33, 0x33, 0x3a);
  c.text = QColor(0xdf, 0xdf, 0xe2);
  c.textSecondary = QColor(0xa3, 0xa3, 0xa8);
  c.label = QColor(0xb0, 0xb0, 0xb5);
  c.muted = QColor(0x88, 0x88, 0x88);
  c.hint = QColor(0x99, 0x99, 0x99);
  c.border = QColor(0x3a, 0x3a, 0x42);
  c.divider = QColor(0x2a, 0x2a, 0x31);
  c.accent = kAccent;
  c.accentHover = QColor(0x36, 0xad, 0x6a);
  c.accentSoft = QColor(0x18, 0xa0, 0x58, 0x1f);
  c.favorite = kFavorite;
  // The four status colours are paler than their light counterparts, and success is a colour of
  // its own here, whereas in the light theme it equals the accent.
  c.error = QColor(0xe8, 0x80, 0x80);
  c.warning = QColor(0xf2, 0xc9, 0x7d);
  c.success = QColor(0x63, 0xe2, 0xb7);
  c.info = QColor(0x70, 0xc0, 0xe8);
  return c;
}

// Starts with the light colours, so colors() returns usable values even before the first
// applyTheme(). The reference is writable, and applyTheme() assigns through it.
ThemeColors& current() {
  static ThemeColors c = lightColors();
  return c;
}

// Writes a colour in a form the style sheet parser reads. An opaque colour becomes #rrggbb; a
// translucent one needs rgba(), because the short form would drop its alpha. The accent with alpha
// 0x1f, for example, becomes rgba(24,160,88,31), with alpha on the 0 to 255 scale.
QString css(const QColor& c) {
  if (c.alpha() == 255) return c.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Takes the colour by value, so the theme's own entry keeps its alpha.
QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// Serves what the style sheet does not reach, such as code that paints with palette roles. A
// setColor() call without a group writes the active, inactive and disabled groups together, so the
// disabled overrides have to come last or they would be overwritten.
QPalette makePalette(const ThemeColors& c, bool dark) {
  QPalette p;
  p.setColor(QPalette::Window, c.window);
  p.setColor(QPalette::WindowText, c.text);
  p.setColor(QPalette::Base, c.surface);
  p.setColor(QPalette::AlternateBase, c.surfaceAlt);
  p.setColor(QPalette::Text, c.text);
  p.setColor(QPalette::Button, c.surface);
  p.setColor(QPalette::ButtonText, c.text);
  p.setColor(QPalette::BrightText, QColor(Qt::white));
  // Same tint as %SELECTION% in the style sheet: alpha 0x66 is 102 and 0x40 is 64. Change both
  // together, or selections drawn from the palette will differ from those in styled inputs. The
  // tint is translucent, which is why highlighted text can keep the normal text colour.
  p.setColor(QPalette::Highlight, dark ? QColor(0x18, 0xa0, 0x58, 0x66) : QColor(0x18, 0xa0, 0x58, 0x40));
  p.setColor(QPalette::HighlightedText, c.text);
  // The tooltip background is repeated as %TIP% in the style sheet, so the two values belong
  // together.
  p.setColor(QPalette::ToolTipBase, dark ? QColor(0x48, 0x48, 0x4e) : QColor(0xff, 0xff, 0xff));
  p.setColor(QPalette::ToolTipText, c.text);
  p.setColor(QPalette::PlaceholderText, dark ? QColor(0x77, 0x77, 0x7d) : QColor(0xb0, 0xb0, 0xb5));
  p.setColor(QPalette::Link, c.accent);
  p.setColor(QPalette::LinkVisited, c.accent);
  // From here to Shadow are the shades a style uses for edges and bevels. On a dark page a white
  // Light role would draw glaring lines, so the hover fill takes its place.
  p.setColor(QPalette::Light, dark ? c.hover : QColor(Qt::white));
  p.setColor(QPalette::Midlight, c.divider);
  p.setColor(QPalette::Mid, c.border);
  p.setColor(QPalette::Dark, dark ? QColor(0x55, 0x55, 0x5c) : QColor(0xb0, 0xb0, 0xb8));
  p.setColor(QPalette::Shadow, dark ? QColor(0, 0, 0) : QColor(0x80, 0x80, 0x88));
  // Same values as %DISABLED% in the style sheet, #66666c for dark and #b8b8be for light; keep
  // them equal.
  const QColor disabledText = dark ? QColor(0x66, 0x66, 0x6c) : QColor(0xb8, 0xb8, 0xbe);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, disabledText);
  }
  p.setColor(QPalette::Disabled, QPalette::Base, c.surfaceAlt);
  p.setColor(QPalette::Disabled, QPalette::Button, c.surfaceAlt);
  return p;
}

// Fills a template with the theme's colours. The qbRole and qbSize selectors match the dynamic
// properties set by setRole() and setButtonSize(), so a new role or size needs its rule here under
// exactly the same spelling.
QString styleSheet(const ThemeColors& c, bool dark) {
  // Rule order matters: between selectors of equal specificity the later one wins. The lone
  // QToolButton padding of 6px overrides the 14px of the shared button rule above it, and the
  // disabled rules follow hover and focus for the same reason. A selector with two properties
  // beats both single ones, so a tiny text button gets 4px. The greys #888888 and #999999 are
  // written out in the label rules, so changing muted or hint in ThemeColors does not alter those
  // labels.
  QString s = QStringLiteral(R"(
QToolTip { background: %TIP%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 4px; padding: 4px 8px; }

QPushButton, QToolButton {
  background: %SURFACE%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 3px;
  padding: 0px 14px; min-height: 32px;
}
QPushButton:hover, QToolButton:hover { color: %ACCENT_HOVER%; border-color: %ACCENT_HOVER%; }
QPushButton:pressed, QToolButton:pressed { color: %ACCENT%; border-color: %ACCENT%; background: %ACCENT_SOFT%; }
QPushButton:focus, QToolButton:focus { border-color: %ACCENT%; }
QPushButton:disabled, QToolButton:disabled { color: %DISABLED%; border-color: %DIVIDER%; background: %SURFACE_ALT%; }
QToolButton { padding: 0px 6px; }
QToolButton::menu-indicator { image: none; width: 0px; }
/* A line edit's own side buttons (the clear button) keep the size the line edit gives them. */
QLineEdit QToolButton, QLineEdit QToolButton:hover, QLineEdit QToolButton:pressed, QLineEdit QToolButton:focus {
  min-height: 0px; padding: 0px; border: none; background: transparent;
}

QPushButton[qbRole="primary"], QToolButton[qbRole="primary"] { background: %ACCENT%; color: #ffffff; border: 1px solid %ACCENT%; }
QPushButton[qbRole="primary"]:hover, QToolButton[qbRole="primary"]:hover { background: %ACCENT_HOVER%; border-color: %ACCENT_HOVER%; color: #ffffff; }
QPushButton[qbRole="primary"]:pressed, QToolButton[qbRole="primary"]:pressed { background: #0c7a43; border-color: #0c7a43; }
QPushButton[qbRole="primary"]:focus { border-color: %FOCUS_RING%; }
QPushButton[qbRole="primary"]:disabled { background: %ACCENT_SOFT%; border-color: transparent; color: %DISABLED%; }

QPushButton[qbRole="segment"]:checked { color: %ACCENT%; border-color: %ACCENT%; background: %ACCENT_SOFT%; }
QPushButton[qbRole="text"], QToolButton[qbRole="text"], QPushButton[qbRole="danger-text"] {
  background: transparent; border: 1px solid transparent; padding: 0px 6px;
}
QPushButton[qbRole="text"]:hover, QToolButton[qbRole="text"]:hover { background: %HOVER%; color: %TEXT%; border-color: transparent; }
QPushButton[qbRole="text"]:pressed, QToolButton[qbRole="text"]:pressed { background: %PRESSED%; color: %TEXT%; }
QPushButton[qbRole="text"]:focus, QToolButton[qbRole="text"]:focus { border-color: %ACCENT%; }
QPushButton[qbRole="text"]:disabled, QToolButton[qbRole="text"]:disabled { background: transparent; border-color: transparent; color: %DISABLED%; }
QPushButton[qbRole="danger-text"] { color: %ERROR%; }
QPushButton[qbRole="danger-text"]:hover { background: %ERROR_SOFT%; color: %ERROR%; border-color: transparent; }
QPushButton[qbRole="danger-text"]:pressed { background: %ERROR_SOFTER%; color: %ERROR%; }
QPushButton[qbRole="danger-text"]:focus { border-color: %ERROR%; }

QToolButton[qbRole="star"] { background: transparent; border: 1px solid transparent; border-radius: 16px; padding: 0px; min-height: 0px; }
QToolButton[qbRole="star"]:hover { background: %HOVER%; }
QToolButton[qbRole="star"]:pressed { background: %PRESSED%; }
QToolButton[qbRole="star"]:focus { border-color: %ACCENT%; }

QToolButton[qbRole="stepper"] { background: transparent; border: none; border-radius: 3px; padding: 0px; min-height: 0px; }
QToolButton[qbRole="stepper"]:hover { background: %HOVER%; }
QToolButton[qbRole="stepper"]:pressed { background: %PRESSED%; }
QToolButton[qbRole="stepper"]:disabled { background: transparent; }

QPushButton[qbSize="tiny"], QToolButton[qbSize="tiny"] { min-height: 22px; max-height: 22px; padding: 0px 6px; font-size: 12px; border-radius: 3px; }
QPushButton[qbSize="small"], QToolButton[qbSize="small"] { min-height: 28px; padding: 0px 10px; font-size: 14px; }
QPushButton[qbSize="medium"], QToolButton[qbSize="medium"] { min-height: 32px; padding: 0px 14px; }
QPushButton[qbSize="large"], QToolButton[qbSize="large"] { min-height: 38px; padding: 0px 18px; font-size: 15px; }
QPushButton[qbRole="text"][qbSize="tiny"], QPushButton[qbRole="danger-text"][qbSize="tiny"] { padding: 0px 4px; }

QLineEdit, QAbstractSpinBox, QComboBox {
  background: %SURFACE%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 3px;
  padding: 0px 8px; min-height: 32px; selection-background-color: %SELECTION%; selection-color: %TEXT%;
}
QLineEdit:hover, QAbstractSpinBox:hover, QComboBox:hover { border-color: %ACCENT_HOVER%; }
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QComboBox:on { border-color: %ACCENT%; }
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled { background: %SURFACE_ALT%; color: %DISABLED%; border-color: %DIVIDER%; }
QLineEdit[qbSize="small"], QComboBox[qbSize="small"], QAbstractSpinBox[qbSize="small"] { min-height: 26px; }
QLineEdit[qbSize="large"] { min-height: 38px; font-size: 15px; border-radius: 19px; padding: 0px 14px; }
QComboBox { padding-right: 24px; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 24px; border: none; }
QComboBox::down-arrow { image: url(:/qb-theme/chevron-down-grey.svg); width: 12px; height: 12px; }
QComboBox::down-arrow:on { image: url(:/qb-theme/chevron-up-grey.svg); }
QComboBox { combobox-popup: 0; }
QComboBox QAbstractItemView {
  background: %POPUP%; color: %TEXT%; border: 1px solid %BORDER%; padding: 4px; outline: 0px;
  selection-background-color: %HOVER%; selection-color: %TEXT%;
}
QComboBox QAbstractItemView::item { min-height: 30px; padding: 0px 8px; border-radius: 3px; color: %TEXT%; }
QComboBox QAbstractItemView::item:hover { background: %HOVER%; }
QComboBox QAbstractItemView::item:selected { background: %ACCENT_SOFT%; color: %ACCENT%; }

QPlainTextEdit, QTextEdit, QTextBrowser {
  background: %SURFACE%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 3px;
  selection-background-color: %SELECTION%; selection-color: %TEXT%;
}
QPlainTextEdit:hover, QTextEdit:hover { border-color: %ACCENT_HOVER%; }
QPlainTextEdit:focus, QTextEdit:focus { border-color: %ACCENT%; }
QPlainTextEdit[readOnly="true"]:hover, QTextEdit[readOnly="true"]:hover { border-color: %BORDER%; }
QPlainTextEdit[readOnly="true"]:focus, QTextEdit[readOnly="true"]:focus { border-color: %ACCENT%; }

QCheckBox, QRadioButton { spacing: 8px; color: %TEXT%; min-height: 22px; }
QCheckBox:disabled, QRadioButton:disabled { color: %DISABLED%; }
QCheckBox::indicator, QRadioButton::indicator { width: 14px; height: 14px; border: 1px solid %BORDER_STRONG%; background: %SURFACE%; }
QCheckBox::indicator { border-radius: 3px; }
QRadioButton::indicator { border-radius: 8px; }
QCheckBox::indicator:hover, QRadioButton::indicator:hover, QCheckBox:focus::indicator, QRadioButton:focus::indicator { border-color: %ACCENT%; }
QCheckBox::indicator:checked { background: %ACCENT%; border-color: %ACCENT%; image: url(:/qb-theme/check-white.svg); }
QCheckBox::indicator:indeterminate { background: %ACCENT%; border-color: %ACCENT%; image: url(:/qb-theme/minus-white.svg); }
QRadioButton::indicator:checked {
  border-color: %ACCENT%;
  background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5, stop:0 %ACCENT%, stop:0.42 %ACCENT%, stop:0.5 %SURFACE%, stop:1 %SURFACE%);
}
QCheckBox::indicator:disabled, QRadioButton::indicator:disabled { background: %SURFACE_ALT%; border-color: %DIVIDER%; }
QCheckBox::indicator:checked:disabled { background: %ACCENT_SOFT%; }

QMenu { background: %POPUP%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 4px; padding: 4px; }
QMenu::item { padding: 6px 20px 6px 12px; border-radius: 3px; }
QMenu::item:selected { background: %HOVER%; }
QMenu::item:disabled { color: %DISABLED%; }
QMenu::separator { height: 1px; background: %DIVIDER%; margin: 4px 6px; }

QTabWidget::pane { border: none; border-top: 1px solid %DIVIDER%; }
QTabBar::tab { background: transparent; color: %TEXT_SECONDARY%; padding: 8px 14px; border: none; border-bottom: 2px solid transparent; }
QTabBar::tab:hover { color: %ACCENT_HOVER%; }
QTabBar::tab:selected { color: %ACCENT%; border-bottom-color: %ACCENT%; }

QScrollBar:vertical { background: transparent; width: 8px; margin: 0px; border: none; }
QScrollBar:horizontal { background: transparent; height: 8px; margin: 0px; border: none; }
QScrollBar::handle:vertical { background: rgba(128,128,128,89); border-radius: 4px; min-height: 28px; }
QScrollBar::handle:horizontal { background: rgba(128,128,128,89); border-radius: 4px; min-width: 28px; }
QScrollBar::handle:hover { background: rgba(128,128,128,140); }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: transparent; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QAbstractScrollArea::corner { background: transparent; border: none; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }

QLabel[qbRole="page-title"] { font-size: 19px; font-weight: 600; color: %TEXT%; }
QLabel[qbRole="section-title"] { font-size: 15px; font-weight: 600; color: %TEXT%; }
QLabel[qbRole="desc"] { font-size: 13px; color: #888888; }
QLabel[qbRole="caption"] { font-size: 13px; font-weight: 600; color: %TEXT_SECONDARY%; }
QLabel[qbRole="hint"] { font-size: 12px; color: #999999; }
QLabel[qbRole="setting-label"] { font-size: 13px; color: %LABEL%; min-width: 160px; }
QLabel[qbRole="muted"] { color: #888888; }
QLabel[qbRole="field-label"] { font-size: 12px; color: #888888; }
QLabel[qbRole="error-text"] { color: %ERROR%; }
QLabel[qbRole="code-value"] { background: %CODE_BG%; border-radius: 3px; padding: 2px 6px; }

QFrame[qbRole="card"] { background: %SURFACE%; border: 1px solid %DIVIDER%; border-radius: 6px; }
QFrame[qbRole="copy-field"] { background: transparent; border: 1px solid rgba(128,128,128,56); border-radius: 8px; }
QFrame[qbRole="icon-tile"] { background: rgba(24,160,88,31); border: none; border-radius: 10px; }
QFrame[qbRole="error-notice"] { background: %ERROR_SOFT%; border: 1px solid %ERROR_BORDER%; border-radius: 3px; }
QFrame[qbRole="error-notice"] QLabel { color: %ERROR%; background: transparent; border: none; }
QFrame[qbRole="warning-notice"] { background: %WARNING_SOFT%; border: 1px solid %WARNING_BORDER%; border-radius: 3px; }
QFrame[qbRole="warning-notice"] QLabel { background: transparent; border: none; }
QFrame[qbRole="success-notice"] { background: %ACCENT_SOFT%; border: 1px solid rgba(24,160,88,90); border-radius: 3px; }
QFrame[qbRole="success-notice"] QLabel { background: transparent; border: none; }
QFrame[qbRole="info-notice"] { background: %INFO_SOFT%; border: 1px solid %INFO_BORDER%; border-radius: 3px; }
QFrame[qbRole="info-notice"] QLabel { background: transparent; border: none; }
QFrame[qbRole="empty-notice"] { background: transparent; border: none; }
QFrame[qbRole="empty-notice"] QLabel { color: #888888; }
QFrame[qbRole="toast"] { background: %POPUP%; border: 1px solid %BORDER%; border-radius: 6px; }
QFrame[qbRole="toast"] QLabel { background: transparent; border: none; color: %TEXT%; }
QFrame[qbRole="bubble"] { background: %POPUP%; border: 1px solid %BORDER%; border-radius: 6px; }
QFrame[qbRole="bubble"] QLabel { background: transparent; border: none; color: %TEXT%; }
)");
  // A faint wash of the error colour, stronger on dark: alpha 0x26 (38) against 0x14 (20). In the
  // light theme this gives rgba(208,48,80,20).
  const QColor errorSoft = withAlpha(c.error, dark ? 0x26 : 0x14);
  // Names carry a percent sign at both ends, so %ACCENT% cannot match inside %ACCENT_HOVER% and
  // the order of entries does not matter. No value contains a percent sign, so a later pass cannot
  // alter text that was already filled in. A placeholder used in the template but absent from this
  // list would stay in the sheet as literal text.
  const QList<std::pair<QString, QString>> vars = {
      {QStringLiteral("%ACCENT_HOVER%"), css(c.accentHover)},
      {QStringLiteral("%ACCENT_SOFT%"), css(c.accentSoft)},
      {QStringLiteral("%ACCENT%"), css(c.accent)},
      {QStringLiteral("%FOCUS_RING%"), dark ? QStringLiteral("#8fe0b6") : QStringLiteral("#0c7a43")},
      {QStringLiteral("%SURFACE_ALT%"), css(c.surfaceAlt)},
      {QStringLiteral("%SURFACE%"), css(c.surface)},
      {QStringLiteral("%POPUP%"), dark ? QStringLiteral("#2c2c32") : QStringLiteral("#ffffff")},
      {QStringLiteral("%TIP%"), dark ? QStringLiteral("#48484e") : QStringLiteral("#ffffff")},
      {QStringLiteral("%HOVER%"), css(c.hover)},
      {QStringLiteral("%PRESSED%"), css(c.pressed)},
      {QStringLiteral("%TEXT_SECONDARY%"), css(c.textSecondary)},
      {QStringLiteral("%TEXT%"), css(c.text)},
      {QStringLiteral("%LABEL%"), css(c.label)},
      {QStringLiteral("%BORDER_STRONG%"), dark ? QStringLiteral("#4a4a53") : QStringLiteral("#c8c8d0")},
      {QStringLiteral("%BORDER%"), css(c.border)},
      {QStringLiteral("%DIVIDER%"), css(c.divider)},
      {QStringLiteral("%DISABLED%"), dark ? QStringLiteral("#66666c") : QStringLiteral("#b8b8be")},
      {QStringLiteral("%SELECTION%"), dark ? QStringLiteral("rgba(24,160,88,102)") : QStringLiteral("rgba(24,160,88,64)")},
      {QStringLiteral("%CODE_BG%"), dark ? QStringLiteral("rgba(255,255,255,20)") : QStringLiteral("rgba(0,0,0,13)")},
      {QStringLiteral("%ERROR_SOFTER%"), css(withAlpha(c.error, dark ? 0x3a : 0x24))},
      {QStringLiteral("%ERROR_SOFT%"), css(errorSoft)},
      {QStringLiteral("%ERROR_BORDER%"), css(withAlpha(c.error, dark ? 0x59 : 0x4d))},
      {QStringLiteral("%ERROR%"), css(c.error)},
      {QStringLiteral("%WARNING_SOFT%"), css(withAlpha(c.warning, dark ? 0x26 : 0x17))},
      {QStringLiteral("%WARNING_BORDER%"), css(withAlpha(c.warning, dark ? 0x59 : 0x59))},
      {QStringLiteral("%INFO_SOFT%"), css(withAlpha(c.info, dark ? 0x26 : 0x14))},
      {QStringLiteral("%INFO_BORDER%"), css(withAlpha(c.info, dark ? 0x59 : 0x4d))},
  };
  // Replaces every occurrence of the name, so one entry serves all the rules that use it.
  for (const auto& [name, value] : vars) s.replace(name, value);
  return s;
}

// Chinese, Japanese and Korean share many code points whose shapes differ by region, and the first
// installed family that has the glyph decides the shape. The region of the locale therefore leads
// and the others follow as fallbacks. The locale is read on each call, so a list obtained earlier
// does not follow a later language change.
QStringList cjkFamilies() {
  const QString code = qb::i18n::CurrentLocale::instance().code();
  QStringList order;
  if (code == QLatin1String("ja-JP")) {
    order = {QStringLiteral("JP"), QStringLiteral("SC"), QStringLiteral("TC"), QStringLiteral("KR")};
  } else if (code == QLatin1String("ko-KR")) {
    order = {QStringLiteral("KR"), QStringLiteral("SC"), QStringLiteral("TC"), QStringLiteral("JP")};
  } else if (code == QLatin1String("zh-TW")) {
    order = {QStringLiteral("TC"), QStringLiteral("SC"), QStringLiteral("JP"), QStringLiteral("KR")};
  } else {
    // Any other code ends up here, including locales that are not Chinese at all.
    order = {QStringLiteral("SC"), QStringLiteral("TC"), QStringLiteral("JP"), QStringLiteral("KR")};
  }
  QStringList families;
  // For ko-KR this yields Noto Sans CJK KR, then SC, TC and JP.
  for (const QString& region : order) families << QStringLiteral("Noto Sans CJK ") + region;
  return families;
}

// Changes the default font only. A widget with a font of its own keeps the family list it was
// given, which is why ToolPage sets its title font again when the locale changes.
void applyFonts() {
  QApplication::setFont(textFont(14));
}

// Drop-down lists draw their items with the style sheet only through a styled delegate; every combo
// box gets one when it is first polished.
class ComboPolisher : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Installed on the application, so it sees the events of all kinds of objects; the cheap type
  // test comes before the cast for that reason.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      // The property marks combo boxes already handled, so a delegate that a view sets after the
      // first polish is not replaced. One set before that polish is replaced, unless qbStyledItems
      // was already true.
      if (auto* combo = qobject_cast<QComboBox*>(watched); combo && !combo->property("qbStyledItems").toBool()) {
        combo->setProperty("qbStyledItems", true);
        // The combo box is the delegate's parent, so the two are destroyed together.
        combo->setItemDelegate(new QStyledItemDelegate(combo));
      }
    }
    // The base implementation returns false, so the event goes on to the widget and is merely
    // observed here.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// Created on first use and never deleted, so objects destroyed late in shutdown can still refer to
// it.
ThemeNotifier& ThemeNotifier::instance() {
  static ThemeNotifier* notifier = new ThemeNotifier();
  return *notifier;
}

// Qt goes down this list for each character a family lacks: Latin text comes from Inter, Han
// characters from the regional faces. The system faces of the various platforms and the generic
// name come last, for machines without the earlier ones.
QStringList textFamilies() {
  QStringList families = {QStringLiteral("Inter")};
  families << cjkFamilies();
  families << QStringLiteral("Segoe UI") << QStringLiteral("PingFang SC") << QStringLiteral("Hiragino Sans GB")
           << QStringLiteral("Microsoft YaHei") << QStringLiteral("DejaVu Sans") << QStringLiteral("sans-serif");
  return families;
}

QStringList codeFamilies() {
  QStringList families = {QStringLiteral("JetBrains Mono"), QStringLiteral("Cascadia Code"),
                          QStringLiteral("Consolas"),       QStringLiteral("SF Mono"),
                          QStringLiteral("Menlo")};
  // Derives the monospace names from the same regional order, so code and text agree on glyph
  // shapes: Noto Sans CJK JP becomes Noto Sans Mono CJK JP. The copy is needed because replace()
  // edits its string in place and the list element is const.
  for (const QString& cjk : cjkFamilies()) families << QString(cjk).replace(QStringLiteral("Sans"), QStringLiteral("Sans Mono"));
  families << QStringLiteral("DejaVu Sans Mono") << QStringLiteral("monospace");
  return families;
}

// Sizes are in pixels, like the font sizes in the style sheet, so both scale alike. The family
// list is built for the locale at the time of the call; fetch the font again after a language
// change.
QFont textFont(int pixelSize, int weight) {
  QFont f;
  f.setFamilies(textFamilies());
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

QFont monoFont(int pixelSize) {
  QFont f;
  f.setFamilies(codeFamilies());
  // The hint counts only when none of the named families is installed; it steers the substitute
  // towards a fixed-width face.
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPixelSize(pixelSize);
  // Qt has no per-feature switch; skipping shaping turns off the ligatures ("=>", "!=", "->").
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

// The first call also does the one-time setup; later calls do work only when the flag changes.
// Within a change the order is state, palette, style sheet, signal.
void applyTheme(bool dark) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // Without a QApplication there is nothing to style, and the flags stay untouched, so a later
  // call still does the full setup.
  if (!app) return;
  if (!g_applied) {
    g_applied = true;
    // Fusion takes its colours from the palette on every platform, while native styles may ignore
    // parts of it. It is set before the palette and the style sheet, which build on it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    applyFonts();
    // Goes in once, since a second filter would only repeat the work. Combo boxes polished before
    // this point keep their own delegate.
    app->installEventFilter(new ComboPolisher(app));
    // A language change affects only the order of the font families, so the palette and the style
    // sheet are left alone. With the application as context, the connection ends with it.
    QObject::connect(&qb::i18n::CurrentLocale::instance(), &qb::i18n::CurrentLocale::changed, app,
                     [] { applyFonts(); });
  } else if (dark == g_dark) {
    // Setting the style sheet restyles every widget, so a repeated call with the same theme
    // returns early and emits no signal.
    return;
  }
  // The flag and colours change before the palette and style sheet do, because those calls send
  // change events to widgets at once, and a handler that asks for colors() or darkThemeActive()
  // must get the new theme.
  g_dark = dark;
  current() = dark ? darkColors() : lightColors();
  QApplication::setPalette(makePalette(current(), dark));
  app->setStyleSheet(styleSheet(current(), dark));
  // Comes last, so listeners that redraw icons find the palette, the style sheet and colors() all
  // up to date.
  emit ThemeNotifier::instance().changed(dark);
}

bool darkThemeActive() { return g_dark; }

// The reference stays valid while its contents change with the theme. Code that copies a colour
// out of it has to fetch it again on ThemeNotifier::changed.
const ThemeColors& colors() { return current(); }

namespace {

// Every card has the same inner padding, whoever built it: the margins of its layout are set when
// it is first shown (after the view has built it).
class CardPadding : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Show catches a layout that was added after setRole(), and LayoutRequest catches margins
  // changed later on. As a result a card cannot keep margins of its own.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
      // The cast needs no check because setRole() is the only place that installs this filter, and
      // it does so on a QWidget.
      auto* w = static_cast<QWidget*>(watched);
      // The comparison ends the cycle: setting margins invalidates the layout, which brings
      // another LayoutRequest, and an unconditional call would keep triggering itself.
      if (w->layout() && w->layout()->contentsMargins() != kCardPadding) w->layout()->setContentsMargins(kCardPadding);
    }
    return false;
  }
};

}  // namespace

// Stores the role as a property and then has the style look at the widget again, since Qt does not
// re-evaluate property selectors when a property changes. A role without a rule simply leaves the
// widget with its basic look.
void setRole(QWidget* widget, const char* role) {
  widget->setProperty("qbRole", QString::fromLatin1(role));
  // The property makes sure a card gets one filter however often the role is set. The filter is a
  // child of the widget and goes away with it.
  if (qstrcmp(role, "card") == 0 && !widget->property("qbCardPadding").toBool()) {
    widget->setProperty("qbCardPadding", true);
    widget->installEventFilter(new CardPadding(widget));
    // A layout that already exists is padded at once, so size hints are right even before the card
    // is shown.
    if (widget->layout()) widget->layout()->setContentsMargins(kCardPadding);
  }
  if (widget->style()) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
  }
}

// Maps the size to the text that the qbSize selectors compare with. Tiny becomes "tiny", which
// fixes the content height at 22px; with the 1px border above and below, the button is 24px high.
void setButtonSize(QAbstractButton* button, ButtonSize size) {
  // Also the fallback for a value outside the enumeration. A button that never gets a size has no
  // qbSize and follows the basic rule of 32px, the height of Medium.
  const char* name = "small";
  switch (size) {
    case ButtonSize::Tiny: name = "tiny"; break;
    case ButtonSize::Small: name = "small"; break;
    case ButtonSize::Medium: name = "medium"; break;
    case ButtonSize::Large: name = "large"; break;
  }
  button->setProperty("qbSize", QString::fromLatin1(name));
  // Needed for the same reason as in setRole(). Each function polishes the widget anew with both
  // properties in view, so the two may be called in either order.
  if (button->style()) {
    button->style()->unpolish(button);
    button->style()->polish(button);
  }
}

}  // namespace qb::widgets
