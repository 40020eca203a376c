#pragma once
// TimestampView: four stacked cards inside the tool page "timestamp": the running clock, timestamp
// to datetimes, datetime to timestamp, and date arithmetic on the present moment. Every result is
// worked out live by the engine; the view only maps its controls to it.
//
// The clock is read through a Clock (the real one by default) and the local zone is the process's
// unless one is given, so tests can pin both.

#include <QWidget>

#include "tools/convert/timestamp/timestamp_engine.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace qb::widgets {
class CopyField;
class NumberInput;
template <class E>
class ChoiceGroup;
}

namespace qb::views {

class TimestampView : public QWidget {
  Q_OBJECT
 public:
  explicit TimestampView(QWidget* parent = nullptr, timestamp::Clock clock = timestamp::systemClock(),
                         const std::string& zoneId = {});
  ~TimestampView() override;

  // The controls, for tests and for keyboard wiring.
  struct Controls {
    QPushButton* now = nullptr;
    widgets::CopyField* clockSeconds = nullptr;
    widgets::CopyField* clockMillis = nullptr;
    QLineEdit* timestamp = nullptr;
    QLabel* timestampError = nullptr;
    QWidget* timestampResults = nullptr;
    widgets::CopyField* local = nullptr;
    widgets::CopyField* utc = nullptr;
    widgets::CopyField* iso = nullptr;
    widgets::CopyField* relative = nullptr;
    QLineEdit* datetime = nullptr;
    QLabel* datetimeError = nullptr;
    QWidget* datetimeResults = nullptr;
    widgets::CopyField* datetimeSeconds = nullptr;
    widgets::CopyField* datetimeMillis = nullptr;
    QRadioButton* add = nullptr;
    QRadioButton* sub = nullptr;
    QLabel* baseNote = nullptr;
    widgets::NumberInput* amounts[6] = {};  // years, months, days, hours, minutes, seconds
    QWidget* calcResults = nullptr;
    widgets::CopyField* calcLocal = nullptr;
    widgets::CopyField* calcSeconds = nullptr;
    QTimer* ticker = nullptr;
  };
  const Controls& controls() const { return c_; }
  std::int64_t clockMs() const { return clockMs_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void build();
  void retranslate();
  void tick();
  void pressNow();
  void updateClock();
  void updateTimestamp();
  void updateDatetime();
  void updateCalc();

  timestamp::Clock clock_;
  timestamp::Converter converter_;
  std::int64_t clockMs_ = 0;
  double amounts_[6] = {0, 0, 0, 0, 0, 0};
  Controls c_;
  QLabel* cardTitles_[4] = {};
  QLabel* amountLabels_[6] = {};
  widgets::ChoiceGroup<timestamp::Direction>* direction_ = nullptr;
};

// The catalogue's factory for the tool's view (the page frame with the cards).
QWidget* makeTimestampView(QWidget* parent);

}  // namespace qb::views
