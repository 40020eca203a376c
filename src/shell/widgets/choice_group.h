#pragma once
// A group of buttons for one choice of an engine, built from its qb::Choice<E> table (value, CLI id,
// catalogue key or fixed label): radio buttons in a row, or a segmented row of checkable buttons.
// Labels follow the interface locale; the accessible name of each button is its label. Exactly one
// button is checked; arrow keys move within the group (as Qt's exclusive groups do).
//
//   auto* mode = new qb::widgets::ChoiceGroup<json::Mode>(json::kModes, json::Mode::Format, parent);
//   connect(mode, &qb::widgets::ChoiceGroupBase::changed, this, [this] { recompute(); });
//   options.mode = mode->value();

#include <QWidget>

#include <span>
#include <vector>

#include "common/choice.h"

class QAbstractButton;
class QButtonGroup;

namespace qb::widgets {

class ChoiceGroupBase : public QWidget {
  Q_OBJECT
 public:
  enum class Style { Radio, Segmented };
  int index() const;
  void setIndex(int index);  // programmatic: emits changed() when it changes the choice
  int count() const { return static_cast<int>(buttons_.size()); }
  QAbstractButton* button(int index) const;

 signals:
  void changed(int index);  // a different button was checked (by the user or setIndex)

 protected:
  struct Entry {
    QString key;    // catalogue key of the label, or empty
    QString label;  // fixed label when key is empty
  };
  ChoiceGroupBase(const std::vector<Entry>& entries, int initial, Style style, QWidget* parent);

 private:
  void renderTexts();
  std::vector<Entry> entries_;
  std::vector<QAbstractButton*> buttons_;
  QButtonGroup* group_ = nullptr;
};

template <class E>
class ChoiceGroup : public ChoiceGroupBase {
 public:
  template <std::size_t N>
  ChoiceGroup(const qb::Choice<E> (&table)[N], E initial, QWidget* parent = nullptr, Style style = Style::Radio)
      : ChoiceGroupBase(entriesOf(table), indexIn(table, initial), style, parent), table_(table) {}

  E value() const { return table_[static_cast<std::size_t>(index())].value; }
  void setValue(E v) { setIndex(indexIn(table_, v)); }
  QAbstractButton* buttonFor(E v) const { return button(indexIn(table_, v)); }

 private:
  static std::vector<Entry> entriesOf(std::span<const qb::Choice<E>> table) {
    std::vector<Entry> out;
    for (const qb::Choice<E>& c : table)
      out.push_back({QString::fromUtf8(c.key.data(), static_cast<qsizetype>(c.key.size())),
                     QString::fromUtf8(c.label.data(), static_cast<qsizetype>(c.label.size()))});
    return out;
  }
  static int indexIn(std::span<const qb::Choice<E>> table, E v) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].value == v) return static_cast<int>(i);
    return 0;
  }
  std::span<const qb::Choice<E>> table_;
};

}  // namespace qb::widgets
