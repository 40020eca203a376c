#pragma once
// UuidView: a batch of UUIDs in one card (version radios, Count, Uppercase, Remove hyphens; Result
// header with Regenerate and Copy all; one row with a copy button per UUID).
//
// The batch is derived from the five view fields (version, count, uppercase, remove hyphens and the
// regeneration counter): it is drawn again, in full, on opening and on every change of any of them.
// The generator whose version-7 and version-1 states must outlive the view is processUuidGenerator(),
// one object for the whole interface process; tests pass their own.

#include "shell/widgets/tool_frame.h"
#include "tools/generate/uuid/uuid_engine.h"

#include <QStringList>

#include <optional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qb::widgets {
class BatchList;
class CopyButton;
template <class E>
class ChoiceGroup;
class NumberInput;
}

namespace qb::views {

// The interface process's UUID generator (real clock, the kernel's random generator), created at first
// use and kept until the process ends. Used from the interface thread only.
qb::uuid::Generator& processUuidGenerator();

class UuidView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit UuidView(QWidget* parent = nullptr, qb::uuid::Generator& generator = processUuidGenerator());

  // The rows on screen and the text "Copy all" copies.
  const QStringList& batch() const;
  QString batchText() const;
  int regenerations() const { return regenerations_; }

  QAbstractButton* versionButton(qb::uuid::Version version) const;
  qb::widgets::NumberInput* countInput() const { return count_; }
  QCheckBox* uppercaseSwitch() const { return uppercase_; }
  QCheckBox* removeHyphensSwitch() const { return removeHyphens_; }
  QPushButton* regenerateButton() const;
  qb::widgets::CopyButton* copyAllButton() const;
  // The copy button of row `index` (tests check what it copies).
  qb::widgets::CopyButton* rowCopyButton(int index) const;

 signals:
  void batchChanged();

 private:
  void regenerate();
  void retranslate();
  qb::uuid::Options options() const;

  qb::uuid::Generator& generator_;
  widgets::ChoiceGroup<qb::uuid::Version>* versions_ = nullptr;
  qb::widgets::NumberInput* count_ = nullptr;
  QCheckBox* uppercase_ = nullptr;
  QCheckBox* removeHyphens_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* uppercaseLabel_ = nullptr;
  QLabel* removeHyphensLabel_ = nullptr;
  qb::widgets::BatchList* list_ = nullptr;
  int regenerations_ = 0;
};

QWidget* makeUuidView(QWidget* parent);

}  // namespace qb::views
