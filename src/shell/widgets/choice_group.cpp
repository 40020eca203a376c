// ChoiceGroupBase (see choice_group.h): an exclusive QButtonGroup of radio or segmented buttons.
#include "shell/widgets/choice_group.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {

namespace {

// A segment of a segmented group is a checkable push button, which assistive technology would
// announce as a check box; it is one choice of several, so it reads as a radio button.
class SegmentButton : public QPushButton {
  Q_OBJECT
 public:
  using QPushButton::QPushButton;
};

// state() and text() start from the QAccessibleWidget answers and add the checked state and the
// caption. segmentFactory() makes this object for a SegmentButton only, which is what makes the
// cast in button() valid.
class SegmentAccessible : public QAccessibleWidget {
 public:
  explicit SegmentAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::RadioButton) {}
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
  QAccessible::State state() const override {
    QAccessible::State st = QAccessibleWidget::state();
    st.checkable = true;
    st.checked = button()->isChecked();
    return st;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->text();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override { return {pressAction()}; }
  // Going through click() gives an assistive tool's press the same path as a mouse click: the
  // button is checked and the group emits changed(). Other action names, or a disabled button, do
  // nothing.
  void doAction(const QString& name) override {
    if (name == pressAction() && button()->isEnabled()) button()->click();
  }
};

// Null for any other class leaves that object to the remaining factories and to Qt's own.
QAccessibleInterface* segmentFactory(const QString& className, QObject* object) {
  if (className == QLatin1String(SegmentButton::staticMetaObject.className()) && object && object->isWidgetType()) {
    return new SegmentAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

}  // namespace

ChoiceGroupBase::ChoiceGroupBase(const std::vector<Entry>& entries, int initial, Style style, QWidget* parent)
    : QWidget(parent), entries_(entries), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(style == Style::Radio ? 10 : 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    QAbstractButton* b = nullptr;
    if (style == Style::Radio) {
      b = new QRadioButton(this);
    } else {
      // The static initialiser runs once per process, before the first segment is created; later
      // segments and groups skip it.
      static const bool factory = (QAccessible::installFactory(segmentFactory), true);
      (void)factory;
      auto* push = new SegmentButton(this);
      push->setCheckable(true);
      setRole(push, "segment");
      setButtonSize(push, ButtonSize::Small);
      b = push;
    }
    // The id is the position in entries_, so checkedId() serves directly as index() and as the
    // argument of changed().
    group_->addButton(b, static_cast<int>(i));
    row->addWidget(b);
    buttons_.push_back(b);
  }
  // Done before the connection below, so building a group emits no changed(). An initial outside
  // the range leaves no button checked.
  if (initial >= 0 && initial < count()) buttons_[static_cast<std::size_t>(initial)]->setChecked(true);
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    // Going from 0 to 2 toggles two buttons, 0 off and 2 on; only the second is passed on, as
    // changed(2).
    if (on) emit changed(id);
  });
  onLocaleChanged(this, [this] { renderTexts(); });
}

// checkedId() is -1 while no button is checked; callers then get 0.
int ChoiceGroupBase::index() const { return group_->checkedId() < 0 ? 0 : group_->checkedId(); }

// An index outside the group is ignored, and the button already checked does not toggle, so
// neither case emits changed().
void ChoiceGroupBase::setIndex(int i) {
  if (i >= 0 && i < count()) buttons_[static_cast<std::size_t>(i)]->setChecked(true);
}

QAbstractButton* ChoiceGroupBase::button(int i) const {
  return i >= 0 && i < count() ? buttons_[static_cast<std::size_t>(i)] : nullptr;
}

// buttons_ holds one button per entry in the same order, so one index serves both.
void ChoiceGroupBase::renderTexts() {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const QString text = entries_[i].key.isEmpty() ? entries_[i].label : qb::i18n::tr(entries_[i].key);
    buttons_[i]->setText(text);
    buttons_[i]->setAccessibleName(text);
  }
}

}  // namespace qb::widgets

#include "choice_group.moc"
