#pragma once
// HashView: the five digests of the text in a FieldsFrame (input, Uppercase option, the
// missing-facility warning, one field per digest).
//
// The digests are computed on the thread pool, never on the interface thread (LiveCompute with
// threshold 0). Every change of the input or of the letter case starts a new computation with a
// higher generation number and asks the previous one to stop; only the latest is published, so an
// overtaken computation never replaces a newer list. While one runs, the previous list stays.

#include "shell/widgets/tool_frame.h"
#include "tools/encode/hash/digest.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace qb::widgets {
class FieldsFrame;
class LiveCompute;
}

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

  QPlainTextEdit* inputEdit() const;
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
  qb::widgets::FieldsFrame* frame_ = nullptr;
  qb::widgets::LiveCompute* runner_ = nullptr;
  QCheckBox* uppercase_ = nullptr;
  QLabel* warning_ = nullptr;
  quint64 generation_ = 0;
};

QWidget* makeHashView(QWidget* parent);

}  // namespace qb::views
