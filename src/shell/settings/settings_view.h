#pragma once
// The settings view (route "/settings"): theme and language, the global show/hide shortcut, clearing
// the use history, and the version and platform. Every change goes straight through the settings or
// toolbox store; the view has no save button. The accelerator text and the switch are copies of the
// store's values, taken each time the view opens.

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace qb::widgets {
class ConfirmBubble;
class Spinner;
class Switch;
}

namespace qb::shell {

using widgets::Spinner;
using widgets::Switch;

class SettingsView : public QWidget {
  Q_OBJECT
 public:
  explicit SettingsView(QWidget* parent = nullptr);

  // Test access.
  QRadioButton* themeButton(const QString& theme) const;
  QComboBox* languageBox() const { return language_; }
  Switch* shortcutSwitch() const { return switch_; }
  QLineEdit* acceleratorEdit() const { return accelerator_; }
  QPushButton* applyButton() const { return apply_; }
  QPushButton* clearHistoryButton() const { return clear_; }
  qb::widgets::ConfirmBubble* confirmBubble() const;
  bool applying() const { return applying_; }
  QString favoritesCount() const;
  QString versionText() const;
  QString platformText() const;

  // Applies the switch position and the accelerator text (the switch and Apply call this).
  void applyShortcut();

 private:
  void retranslate();
  void syncFromStore();
  void setApplying(bool on);
  void askClearHistory();
  QFrame* addCard(QLabel** title);
  QWidget* addRow(QVBoxLayout* card, QLabel** label);

  QVBoxLayout* column_ = nullptr;
  QLabel* pageTitle_ = nullptr;
  QLabel* appearanceTitle_ = nullptr;
  QLabel* themeLabel_ = nullptr;
  QButtonGroup* themes_ = nullptr;
  QRadioButton* light_ = nullptr;
  QRadioButton* dark_ = nullptr;
  QRadioButton* system_ = nullptr;
  QLabel* languageLabel_ = nullptr;
  QComboBox* language_ = nullptr;
  QLabel* shortcutTitle_ = nullptr;
  QLabel* enableLabel_ = nullptr;
  Switch* switch_ = nullptr;
  QLabel* acceleratorLabel_ = nullptr;
  QLineEdit* accelerator_ = nullptr;
  QPushButton* apply_ = nullptr;
  Spinner* busy_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* dataTitle_ = nullptr;
  QLabel* clearLabel_ = nullptr;
  QPushButton* clear_ = nullptr;
  QLabel* aboutTitle_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* versionValue_ = nullptr;
  QLabel* platformLabel_ = nullptr;
  QLabel* platformValue_ = nullptr;
  QLabel* favoritesLabel_ = nullptr;
  QLabel* favoritesValue_ = nullptr;
  QList<QFrame*> cards_;
  bool applying_ = false;
  bool syncing_ = false;
};

}  // namespace qb::shell
