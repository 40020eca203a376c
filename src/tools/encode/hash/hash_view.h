#pragma once
// HashView: the five digests of the text in one card (input, Uppercase option, the missing-facility
// warning, one CopyField per digest).
//
// The digests are computed on the thread pool, never on the interface thread. Every change of the
// input or of the letter case starts a new computation with a higher generation number and asks the
// previous one to stop; a result is published only if its generation is still the latest, so an
// overtaken computation never replaces a newer list. While one runs, the previous list stays.

#include "shell/widgets/tool_frame.h"
#include "tools/encode/hash/digest.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace qb::views {

class HashView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  // What a computation runs (on a pool thread): the UTF-8 bytes, the letter case, a stop request.
  // Tests replace it to hold a computation back or to take the SHA digests away.
  using Compute = std::function<std::optional<qb::digest::Digests>(const std::string& utf8, bool uppercase,
                                                                   std::stop_token stop)>;
  static Compute libcryptoCompute();

  explicit HashView(QWidget* parent = nullptr, Compute compute = libcryptoCompute());
  ~HashView() override;

  QPlainTextEdit* inputEdit() const { return input_; }
  QCheckBox* uppercaseBox() const { return uppercase_; }
  QLabel* warningLabel() const { return warning_; }
  // The rows on screen: (label, value) of each visible CopyField, in order.
  std::vector<std::pair<QString, QString>> shownRows() const;
  bool warningShown() const;
  quint64 generation() const { return generation_; }

 signals:
  // A computation's list was put on screen (tests wait for it).
  void published(quint64 generation);

 private:
  void recompute();
  void publish(quint64 generation, const qb::digest::Digests& digests);
  void retranslate();

  Compute compute_;
  QPlainTextEdit* input_ = nullptr;
  QCheckBox* uppercase_ = nullptr;
  QLabel* warning_ = nullptr;
  std::vector<qb::widgets::CopyField*> fields_;
  std::vector<QString> labels_;
  quint64 generation_ = 0;
  std::unique_ptr<std::stop_source> running_;  // stop request of the latest computation
};

QWidget* makeHashView(QWidget* parent);

}  // namespace qb::views
