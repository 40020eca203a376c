#pragma once
// The fatal start-up path: one line on standard error and exit status 101. Qt's own messages are
// not shown (the program writes to standard error only when it stops on a fatal error); a fatal
// message from Qt (for example no display to connect to, where Qt would print several lines and
// abort) becomes that one line, naming the cause.

#include <QString>

namespace qb::host {

inline constexpr int kFatalExitStatus = 101;

void installFatalHandler();
[[noreturn]] void dieWith(const QString& message);

}  // namespace qb::host
