#pragma once
// The stores' way of answering: every operation that crosses the host bridge takes a continuation
// that runs later, on the interface thread, with either a value or an error record. A record names the
// area of the failure ("database", "shortcut", "clipboard") and carries the host's text unchanged; the
// interface never parses that text.

#include <QJsonValue>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace qb::stores {

struct ErrorRecord {
  QString scope;
  QString message;
  // The host's kind of failure, where it gives one (qb::host::errorKind): what the interface may
  // branch on, since the message is never parsed.
  QString kind = {};
  bool operator==(const ErrorRecord&) const = default;
};

// Error records made from whatever failure was caught: a text is the message itself; an exception
// gives its what() text ("unknown error" when empty); a JSON record with a "message" field gives that
// field as text ("unknown error" when null or absent); an error record keeps its message; anything
// else is "unknown error".
ErrorRecord makeErrorRecord(const QString& scope, const QString& failure);
ErrorRecord makeErrorRecord(const QString& scope, const std::exception& failure);
ErrorRecord makeErrorRecord(const QString& scope, const QJsonValue& failure);
ErrorRecord makeErrorRecord(const QString& scope, const ErrorRecord& failure);

struct Unit {};

template <typename T>
class Result {
 public:
  static Result success(T value) { return Result(std::move(value)); }
  static Result failure(ErrorRecord error) { return Result(std::move(error)); }

  bool ok() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  const ErrorRecord& error() const { return error_; }

 private:
  explicit Result(T value) : value_(std::move(value)) {}
  explicit Result(ErrorRecord error) : error_(std::move(error)) {}
  std::optional<T> value_;
  ErrorRecord error_;
};

using Status = Result<Unit>;
template <typename T>
using Then = std::function<void(const Result<T>&)>;
using Done = Then<Unit>;

inline Status okStatus() { return Status::success(Unit{}); }

// Runs a continuation that may be empty (callers that do not care about the outcome pass nothing).
template <typename T>
void deliver(const Then<T>& then, const Result<T>& result) {
  if (then) then(result);
}

}  // namespace qb::stores
