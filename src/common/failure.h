#pragma once
// A failure as a value: what an engine returns instead of a result. The message is the engine's
// English text (or a catalogue key's text chosen by the caller); the position is optional, since many
// tools show the message alone. The frame and the CLI core format it into the error line, so no view
// assembles one by hand.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qb {

struct TextPosition {
  int line = 1;    // 1-based
  int column = 1;  // 1-based; the unit is the engine's (documented where it is produced)
};

struct Failure {
  std::string message;
  std::optional<TextPosition> at;

  static Failure plain(std::string message) { return {std::move(message), std::nullopt}; }
  static Failure atPosition(std::string message, int line, int column) {
    return {std::move(message), TextPosition{line, column}};
  }
};

// The error line of a failure: "LABEL: MESSAGE", or the message alone when the label is empty. A
// position, when an engine wants it seen, is part of its message (the forms differ by tool); `at`
// is for callers that act on it (moving the cursor there).
inline std::string errorLine(const Failure& failure, std::string_view label = {}) {
  if (label.empty()) return failure.message;
  std::string line(label);
  line += ": ";
  line += failure.message;
  return line;
}

// A result or a failure. `Result<std::string>` is the usual engine answer.
template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}          // NOLINT: implicit on purpose
  Result(Failure failure) : v_(std::move(failure)) {}  // NOLINT: implicit on purpose
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  const Failure& failure() const { return std::get<1>(v_); }

 private:
  std::variant<T, Failure> v_;
};

}  // namespace qb
