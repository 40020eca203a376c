/*
 * Builds the settings page as a column of four cards and wires its controls to the settings and
 * toolbox stores. A choice of theme or language goes to the settings store at once, and the
 * store's change signals come back through syncFromStore, which sets the controls while syncing_
 * mutes their handlers. The shortcut takes its own path: applyShortcut checks the text, locks the
 * controls through setApplying and unlocks them when the store answers. The constructor creates
 * the captions empty; retranslate fills them for the current locale.
 */
#include "shell/settings/settings_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

#include "host/platform/platform.h"
#include "shell/catalogue/catalogue.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/spinner.h"
#include "shell/widgets/switch.h"
#include "shell/stores/settings_store.h"
#include "shell/stores/toolbox_store.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::shell {
namespace {

// Shown as "v0.1.0": the constructor puts the "v" in front when it fills the version label.
const QString kVersion = QStringLiteral("0.1.0");


}  // namespace

SettingsView::SettingsView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("settingsView"));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* content = new QWidget(this);
  // The content grows up to this width and the trailing stretch takes the rest, so in a view 1000
  // pixels wide the cards get 720 and 280 stay free beside them.
  content->setMaximumWidth(720);
  outer->addWidget(content, 1);
  outer->addStretch(0);
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);

  pageTitle_ = new QLabel(content);
  pageTitle_->setWordWrap(true);
  qb::widgets::setRole(pageTitle_, "page-title");
  column_->addWidget(pageTitle_);
  column_->addSpacing(16);

  // 1. Appearance: theme and language.
  QFrame* appearance = addCard(&appearanceTitle_);
  auto* appearanceLayout = qobject_cast<QVBoxLayout*>(appearance->layout());
  QWidget* themeRow = addRow(appearanceLayout, &themeLabel_);
  themes_ = new QButtonGroup(this);
  light_ = new QRadioButton(themeRow);
  dark_ = new QRadioButton(themeRow);
  system_ = new QRadioButton(themeRow);
  // The property ties a button to a theme value: the toggle handler sends it to the store, while
  // syncFromStore and themeButton compare against it. The strings must match what the store's
  // theme() returns, or no button is checked for that theme.
  light_->setProperty("themeValue", QStringLiteral("light"));
  dark_->setProperty("themeValue", QStringLiteral("dark"));
  system_->setProperty("themeValue", QStringLiteral("system"));
  auto* themeButtons = new QWidget(themeRow);
  auto* themeFlow = new QHBoxLayout(themeButtons);
  themeFlow->setContentsMargins(0, 0, 0, 0);
  themeFlow->setSpacing(16);
  // Adding the buttons to themeFlow also makes themeButtons their parent; the group is what keeps
  // the choice exclusive.
  for (QRadioButton* button : {light_, dark_, system_}) {
    themes_->addButton(button);
    themeFlow->addWidget(button);
  }
  themeFlow->addStretch(1);
  themeRow->layout()->addWidget(themeButtons);
  // Toggled rather than clicked: assistive technology checks a radio button without a click.
  connect(themes_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton* button, bool on) {
    // Going from light to dark toggles two buttons, light off and dark on. The "off" half is
    // dropped here, so setTheme runs once, with "dark".
    if (syncing_ || !on) return;
    qb::stores::SettingsStore::instance().setTheme(button->property("themeValue").toString());
  });

  QWidget* languageRow = addRow(appearanceLayout, &languageLabel_);
  language_ = new QComboBox(languageRow);
  language_->setMaximumWidth(220);
  language_->setMinimumWidth(160);
  // The native label is what the user sees and the locale code is the item's data. The handler
  // below and syncFromStore work with the code, so neither depends on the order of the list.
  for (const QString& code : qb::i18n::locales()) language_->addItem(qb::i18n::nativeLabel(code), code);
  // addRow gives its row a QHBoxLayout, which is what makes this static_cast and the similar ones
  // below valid.
  static_cast<QHBoxLayout*>(languageRow->layout())->addWidget(language_, 1);
  static_cast<QHBoxLayout*>(languageRow->layout())->addStretch(0);
  // Qt emits activated for a choice by the user, not for setCurrentIndex, so syncFromStore does
  // not come back through here.
  connect(language_, &QComboBox::activated, this, [this](int index) {
    if (syncing_) return;
    qb::stores::SettingsStore::instance().setLocale(language_->itemData(index).toString());
  });

  // 2. Global shortcut: switch, accelerator with Apply, hint.
  QFrame* shortcut = addCard(&shortcutTitle_);
  auto* shortcutLayout = qobject_cast<QVBoxLayout*>(shortcut->layout());
  QWidget* enableRow = addRow(shortcutLayout, &enableLabel_);
  switch_ = new Switch(enableRow);
  switch_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  static_cast<QHBoxLayout*>(enableRow->layout())->addWidget(switch_);
  static_cast<QHBoxLayout*>(enableRow->layout())->addStretch(1);
  // The handler uses accelerator_ and apply_, which are created further down, so nothing may
  // toggle the switch before they exist. A toggle by the user is applied at once, on or off; under
  // syncing_ just the enabled states follow.
  connect(switch_, &QCheckBox::toggled, this, [this](bool on) {
    accelerator_->setEnabled(on && !applying_);
    apply_->setEnabled(on && !applying_);
    if (!syncing_) applyShortcut();
  });

  QWidget* acceleratorRow = addRow(shortcutLayout, &acceleratorLabel_);
  accelerator_ = new QLineEdit(acceleratorRow);
  accelerator_->setMaximumWidth(200);
  accelerator_->setMinimumWidth(140);
  apply_ = new QPushButton(acceleratorRow);
  apply_->setObjectName(QStringLiteral("applyButton"));
  qb::widgets::setRole(apply_, "primary");
  qb::widgets::setButtonSize(apply_, qb::widgets::ButtonSize::Small);
  apply_->setCursor(Qt::PointingHandCursor);
  // Hidden, the spinner takes no room in the row; setApplying shows it while a request is running.
  busy_ = new Spinner(14, acceleratorRow);
  busy_->hide();
  auto* acceleratorLayout = static_cast<QHBoxLayout*>(acceleratorRow->layout());
  acceleratorLayout->addWidget(accelerator_, 1);
  acceleratorLayout->addWidget(apply_);
  acceleratorLayout->addWidget(busy_);
  acceleratorLayout->addStretch(0);
  connect(apply_, &QPushButton::clicked, this, &SettingsView::applyShortcut);
  // Enter in the field does the same as Apply and obeys the same lock: with the button disabled,
  // the key does nothing.
  connect(accelerator_, &QLineEdit::returnPressed, this, [this] {
    if (apply_->isEnabled()) applyShortcut();
  });

  hint_ = new QLabel(shortcut);
  hint_->setWordWrap(true);
  qb::widgets::setRole(hint_, "hint");
  shortcutLayout->addSpacing(8);
  shortcutLayout->addWidget(hint_);

  // 3. Data: clearing the use history, after a confirmation.
  QFrame* dataCard = addCard(&dataTitle_);
  QWidget* clearRow = addRow(qobject_cast<QVBoxLayout*>(dataCard->layout()), &clearLabel_);
  clear_ = new QPushButton(clearRow);
  clear_->setObjectName(QStringLiteral("clearHistoryButton"));
  qb::widgets::setRole(clear_, "danger-text");
  qb::widgets::setButtonSize(clear_, qb::widgets::ButtonSize::Small);
  clear_->setCursor(Qt::PointingHandCursor);
  static_cast<QHBoxLayout*>(clearRow->layout())->addWidget(clear_);
  static_cast<QHBoxLayout*>(clearRow->layout())->addStretch(1);
  {
    // A borderless button's text lines up with the controls of the rows above (its hover fill
    // reaches into the gap before it), as a text link would.
    clear_->ensurePolished();
    // If the style places the button's contents 8 pixels inside its edge, inset is 8 and the
    // spacing drops from 12 to 4, so the text still starts 12 pixels after the label. The clamp
    // keeps the spacing between 0 and 12 whatever the style reports.
    QStyleOptionButton option;
    option.initFrom(clear_);
    const QRect inner = clear_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, clear_);
    const int inset = std::clamp(inner.left() - option.rect.left(), 0, 12);
    static_cast<QHBoxLayout*>(clearRow->layout())->setSpacing(12 - inset);
  }
  connect(clear_, &QPushButton::clicked, this, &SettingsView::askClearHistory);

  // 4. About: version, platform, number of favourites.
  QFrame* about = addCard(&aboutTitle_);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(8);
  for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);
  // Fills one column of the grid, caption in row 0 and value in row 1, and hands both labels back
  // through the pointers. It captures locals by reference, so it must not be kept beyond the
  // constructor.
  auto addItem = [&](int c, QLabel** label, QLabel** value) {
    *label = new QLabel(about);
    (*label)->setWordWrap(true);
    qb::widgets::setRole(*label, "muted");
    *value = new QLabel(about);
    qb::widgets::setRole(*value, "code-value");
    (*value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (*value)->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    grid->addWidget(*label, 0, c);
    grid->addWidget(*value, 1, c, Qt::AlignLeft);
  };
  addItem(0, &versionLabel_, &versionValue_);
  addItem(1, &platformLabel_, &platformValue_);
  addItem(2, &favoritesLabel_, &favoritesValue_);
  qobject_cast<QVBoxLayout*>(about->layout())->addLayout(grid);
  versionValue_->setText(QStringLiteral("v") + kVersion);
  // An empty platform name becomes "unknown". The text is set once here and does not follow the
  // locale.
  const QString platform = qb::platform::platformName();
  platformValue_->setText(platform.isEmpty() ? QStringLiteral("unknown") : platform);
  column_->addStretch(1);

  auto& settings = qb::stores::SettingsStore::instance();
  auto& toolbox = qb::stores::ToolboxStore::instance();
  // These signals bring a changed theme or locale back into the controls, whoever changed it. The
  // shortcut has no such connection here, so text the user is still typing is not overwritten.
  connect(&settings, &qb::stores::SettingsStore::themeChanged, this, &SettingsView::syncFromStore);
  connect(&settings, &qb::stores::SettingsStore::localeChanged, this, &SettingsView::syncFromStore);
  connect(&toolbox, &qb::stores::ToolboxStore::favoritesChanged, this, [this] {
    favoritesValue_->setText(QString::number(qb::stores::ToolboxStore::instance().favoriteIds().size()));
  });

  // The editable copies start from the store each time the view opens.
  syncing_ = true;
  // With a stored "on", setChecked emits toggled, and syncing_ keeps that from applying the
  // shortcut again. With a stored "off" the switch is already unchecked and emits nothing, which
  // is why the enabled states are also set explicitly below.
  switch_->setChecked(settings.shortcutEnabled());
  accelerator_->setText(settings.shortcutAccelerator());
  accelerator_->setEnabled(switch_->isChecked());
  apply_->setEnabled(switch_->isChecked());
  syncing_ = false;
  favoritesValue_->setText(QString::number(toolbox.favoriteIds().size()));
  syncFromStore();
  // Registered at the end because retranslate dereferences widgets from all four cards.
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
}

// Appends a card below the earlier ones, so the order of the calls is the order on the page. The
// first card gets no gap of its own, as the constructor has already left 16 pixels under the page
// title. Callers rely on the frame's layout being a QVBoxLayout, and *title receives a label that
// still needs its text from retranslate.
QFrame* SettingsView::addCard(QLabel** title) {
  if (!cards_.isEmpty()) column_->addSpacing(14);
  auto* card = new QFrame(column_->parentWidget());
  card->setObjectName(QStringLiteral("settingsCard"));
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(20, 14, 20, 16);
  layout->setSpacing(0);
  *title = new QLabel(card);
  (*title)->setWordWrap(true);
  qb::widgets::setRole(*title, "section-title");
  layout->addWidget(*title);
  layout->addSpacing(8);
  column_->addWidget(card);
  cards_.append(card);
  return card;
}

// Adds a row holding just the caption label; the caller then appends the control to the row's
// layout, which places it after the caption. The card's layout must already be installed on a
// widget, since that widget becomes the row's parent.
QWidget* SettingsView::addRow(QVBoxLayout* card, QLabel** label) {
  auto* row = new QWidget(card->parentWidget());
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 6, 0, 6);
  layout->setSpacing(12);
  *label = new QLabel(row);
  (*label)->setWordWrap(true);
  (*label)->setMinimumWidth(160);
  (*label)->setMaximumWidth(260);
  (*label)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  qb::widgets::setRole(*label, "setting-label");
  layout->addWidget(*label, 0, Qt::AlignVCenter);
  card->addWidget(row);
  return row;
}

// A caption added to the constructor needs its line here too, or it stays empty. The values of the
// About card are left alone, as only their descriptions depend on the locale.
void SettingsView::retranslate() {
  pageTitle_->setText(qb::i18n::tr(QStringLiteral("app.settings")));
  appearanceTitle_->setText(qb::i18n::tr(QStringLiteral("settings.appearance")));
  themeLabel_->setText(qb::i18n::tr(QStringLiteral("settings.theme")));
  light_->setText(qb::i18n::tr(QStringLiteral("settings.themeLight")));
  dark_->setText(qb::i18n::tr(QStringLiteral("settings.themeDark")));
  system_->setText(qb::i18n::tr(QStringLiteral("settings.themeSystem")));
  languageLabel_->setText(qb::i18n::tr(QStringLiteral("settings.language")));
  // The combo box, the switch and the accelerator field carry no caption of their own, so each
  // takes the text of the label beside it as its accessible name.
  language_->setAccessibleName(qb::i18n::tr(QStringLiteral("settings.language")));
  shortcutTitle_->setText(qb::i18n::tr(QStringLiteral("settings.shortcut")));
  enableLabel_->setText(qb::i18n::tr(QStringLiteral("settings.shortcutEnabled")));
  switch_->setAccessibleName(qb::i18n::tr(QStringLiteral("settings.shortcutEnabled")));
  acceleratorLabel_->setText(qb::i18n::tr(QStringLiteral("settings.shortcutAccelerator")));
  accelerator_->setAccessibleName(qb::i18n::tr(QStringLiteral("settings.shortcutAccelerator")));
  apply_->setText(qb::i18n::tr(QStringLiteral("settings.apply")));
  hint_->setText(qb::i18n::tr(QStringLiteral("settings.shortcutHint")));
  dataTitle_->setText(qb::i18n::tr(QStringLiteral("settings.data")));
  clearLabel_->setText(qb::i18n::tr(QStringLiteral("settings.clearHistory")));
  clear_->setText(qb::i18n::tr(QStringLiteral("settings.clearHistory")));
  aboutTitle_->setText(qb::i18n::tr(QStringLiteral("settings.about")));
  versionLabel_->setText(qb::i18n::tr(QStringLiteral("settings.version")));
  platformLabel_->setText(qb::i18n::tr(QStringLiteral("settings.platform")));
  favoritesLabel_->setText(qb::i18n::tr(QStringLiteral("app.favorites")));
  // A screen reader reads a value by its text ("Linux"), with the caption above it as description;
  // no accessible name is set, so the name follows the text (the favourites count changes).
  versionValue_->setAccessibleDescription(qb::i18n::tr(QStringLiteral("settings.version")));
  platformValue_->setAccessibleDescription(qb::i18n::tr(QStringLiteral("settings.platform")));
  favoritesValue_->setAccessibleDescription(qb::i18n::tr(QStringLiteral("app.favorites")));
}

// Copies theme and locale from the store into the controls, leaving out the shortcut, whose
// controls may hold an unapplied edit.
void SettingsView::syncFromStore() {
  const auto& settings = qb::stores::SettingsStore::instance();
  syncing_ = true;
  for (QAbstractButton* button : themes_->buttons()) {
    // In an exclusive group Qt ignores unchecking the current button; the old choice goes off when
    // the matching one is checked. If the theme matches no button, the previous choice therefore
    // stays.
    button->setChecked(button->property("themeValue").toString() == settings.theme());
  }
  const int index = language_->findData(settings.locale());
  // A locale missing from the list gives -1; passing that on would blank the box, so the selection
  // is kept instead.
  if (index >= 0) language_->setCurrentIndex(index);
  syncing_ = false;
}

// Locks the shortcut controls while the store works. On release the field and the button come back
// only if the switch is on, whereas the switch itself is enabled again in either case.
void SettingsView::setApplying(bool on) {
  applying_ = on;
  apply_->setEnabled(!on && switch_->isChecked());
  accelerator_->setEnabled(!on && switch_->isChecked());
  switch_->setEnabled(!on);
  busy_->setVisible(on);
}

void SettingsView::applyShortcut() {
  // Covers callers that do not go through the disabled controls, so a second request cannot start
  // before the first is answered.
  if (applying_) return;
  const bool enabled = switch_->isChecked();
  const QString text = accelerator_->text().trimmed();
  // The text is checked only when the shortcut is to be on, so it can be switched off even with an
  // empty or invalid accelerator in the field.
  if (enabled && !qb::stores::isValidAccelerator(text)) {
    qb::widgets::showToast(qb::i18n::tr(QStringLiteral("settings.shortcutFailed")), qb::widgets::ToastKind::Warning);
    return;
  }
  // Locked before the call: should the store answer immediately, the unlock in the callback still
  // comes last.
  setApplying(true);
  // Becomes null when the view is destroyed, so a late answer skips the unlock instead of touching
  // a deleted view.
  QPointer<SettingsView> self(this);
  qb::stores::SettingsStore::instance().setShortcut(enabled, text, [self](const qb::stores::Status& status) {
    // The toast belongs to the window, so it shows even if the view was left meanwhile.
    if (status.ok()) {
      qb::widgets::showToast(qb::i18n::tr(QStringLiteral("settings.shortcutApplied")), qb::widgets::ToastKind::Success);
    } else {
      qb::widgets::showToast(qb::i18n::tr(QStringLiteral("settings.shortcutFailed")), qb::widgets::ToastKind::Error);
    }
    if (self) self->setApplying(false);
  });
}

// Neither callback captures the view, so both can still run after it is gone.
void SettingsView::askClearHistory() {
  // Confirm clears the history and then reports it; Cancel (or Escape) just closes the bubble.
  qb::widgets::ConfirmBubble::ask(clear_, qb::i18n::tr(QStringLiteral("settings.clearHistoryConfirm")), [] {
    qb::stores::ToolboxStore::instance().clearHistory([](const qb::stores::Status& status) {
      // A failure is not reported; the history stays as it was, and no "Cleared" claims otherwise.
      if (status.ok()) qb::widgets::showToast(qb::i18n::tr(QStringLiteral("settings.cleared")), qb::widgets::ToastKind::Success);
    });
  });
}

// Searches the whole window rather than this view's children, and skips bubbles that exist but are
// hidden. Returns null when none is showing.
qb::widgets::ConfirmBubble* SettingsView::confirmBubble() const {
  for (auto* bubble : window()->findChildren<qb::widgets::ConfirmBubble*>()) {
    if (bubble->isVisible()) return bubble;
  }
  return nullptr;
}

// Returns null for a theme without a button. The cast holds because only radio buttons are added
// to themes_.
QRadioButton* SettingsView::themeButton(const QString& theme) const {
  for (QAbstractButton* button : themes_->buttons()) {
    if (button->property("themeValue").toString() == theme) return static_cast<QRadioButton*>(button);
  }
  return nullptr;
}

// These read the text on the labels, not the store or the platform call, so they report what the
// page displays.
QString SettingsView::favoritesCount() const { return favoritesValue_->text(); }
QString SettingsView::versionText() const { return versionValue_->text(); }
QString SettingsView::platformText() const { return platformValue_->text(); }

}  // namespace qb::shell
