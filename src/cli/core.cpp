// Shape of a call: `quillbench-cli TOOL [--NAME=VALUE ...] [OPERAND ...]`. Stages: find the tool;
// parse options against its list (and the common --locale / --now when it opts in); fill defaults;
// check operands; read and check the input; call the tool. Misuse at any stage is a one-line
// message and status 2.
#include "cli/core.h"
#include "cli/input.h"
#include "common/text/text.h"
#include "shell/catalogue/catalogue.h"
#include "shell/i18n/localizer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

namespace qb::cli {

namespace {

// The separator goes before each item except the first, so an empty list gives an empty string and
// a single item comes back unchanged.
std::string joined(const std::vector<std::string>& items, const char* sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

// The decimal exponent of the first significant digit of a well-formed number text ("123" is 2,
// "0.05" is -2, "5e-3" is -3), saturated far beyond any double's range; 0 for a text of zeros.
long long decimalExponent(const std::string& text) {
  size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
  long long intDigits = 0;
  size_t j = i;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j, ++intDigits;
  long long first = 0;
  bool found = false;
  long long index = 0;  // digits seen so far, integer and fraction
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') continue;
    if (!found && text[i] != '0') {
      first = index;
      found = true;
    }
    ++index;
  }
  if (!found) return 0;
  const long long position = intDigits - 1 - first;
  long long exponent = 0;
  if (i < text.size()) {
    ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    for (; i < text.size(); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  return position + exponent;
}

// A decimal number as a person types it: optional sign, digits with an optional fraction, an
// optional exponent. Not hexadecimal, "inf" or "nan", which strtod would also take.
bool parseNumber(const std::string& text, double* value) {
  size_t i = 0;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t exp = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++exp;
    if (exp == 0) return false;
  }
  if (i != n) return false;
  const char* begin = text.data();
  if (*begin == '+') ++begin;
  const auto r = std::from_chars(begin, text.data() + n, *value);
  if (r.ec == std::errc::result_out_of_range && r.ptr == text.data() + n) {
    // Too large for a double (1e309) or too small to tell from zero (1e-400): the decimal exponent
    // of the first significant digit says which; the caller sets a too-large value to its bound.
    const double sign = text[0] == '-' ? -1.0 : 1.0;
    *value = decimalExponent(text) > 0 ? sign * HUGE_VAL : sign * 0.0;
    return true;
  }
  return r.ec == std::errc() && r.ptr == text.data() + n;
}

// to_chars without a precision writes the shortest text that reads back as the same double, so a
// bound of 100.0 shows as "100". It adds no terminating NUL, hence the string is built up to
// r.ptr.
std::string numberText(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The whole text has to be consumed, so "12x" and "1.5" are refused, as is a number that overflows
// long long. On such a failure *value keeps what it held before.
bool parseWhole(const std::string& text, long long* value) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (*begin == '+') ++begin;
  const auto r = std::from_chars(begin, end, *value);
  return r.ec == std::errc() && r.ptr == end;
}

std::string optionUsage(const Option& o) {
  switch (o.kind) {
    case Option::Kind::Choice:
      return "--" + o.name + "=" + joined(o.choices, "|");
    case Option::Kind::Switch:
      return "--" + o.name + "=on|off";
    case Option::Kind::Number:
      return "--" + o.name + "=NUMBER";
    case Option::Kind::Text:
      return "--" + o.name + "=TEXT";
  }
  return "--" + o.name;
}

std::string programHelp(const std::vector<Tool>& tools) {
  std::ostringstream out;
  out << "Usage: quillbench-cli TOOL [--NAME=VALUE ...]\n"
         "       quillbench-cli TOOL --help\n"
         "\n"
         "Runs one Quillbench tool on standard input and prints its result on standard output.\n"
         "Exit status: 0 result, 1 the tool's error (on standard error), 2 misuse,\n"
         "3 standard input unreadable or standard output not writable.\n"
         "\n"
         "Tools:\n";
  size_t width = 0;
  for (const Tool& t : tools) width = std::max(width, t.id.size());
  for (const Tool& t : tools) {
    out << "  " << t.id << std::string(width - t.id.size() + 2, ' ') << t.summary << "\n";
  }
  if (tools.empty()) out << "  (none)\n";
  return out.str();
}

std::string toolHelp(const Tool& t) {
  std::ostringstream out;
  out << "Usage: quillbench-cli " << t.id << " [--NAME=VALUE ...]";
  if (t.operands == 2) {
    out << " ORIGINAL MODIFIED";
  } else if (t.operands > 0) {
    for (int i = 0; i < t.operands; ++i) out << " FILE";
  } else if (t.readsInput || t.readsInputWhen) {
    out << " < INPUT";
  }
  out << "\n";
  if (!t.summary.empty()) out << t.summary << "\n";
  out << "\nOptions:\n";
  std::vector<std::pair<std::string, std::string>> rows;
  for (const Option& o : t.options) {
    std::string text;
    if (o.kind == Option::Kind::Number) {
      text = "from " + numberText(o.min) + " to " + numberText(o.max) + ", default " + o.defaultValue;
    } else if (o.kind == Option::Kind::Text) {
      text = "default \"" + o.defaultValue + "\"";
    } else {
      text = "default " + o.defaultValue;
    }
    if (!o.help.empty()) text = o.help + " (" + text + ")";
    else text = "(" + text + ")";
    rows.emplace_back(optionUsage(o), text);
  }
  if (t.takesLocale) {
    rows.emplace_back("--locale=CODE", "interface language: " + joined(localeCodes(), ", ") + " (default en-US)");
  }
  if (t.takesNow) {
    rows.emplace_back("--now=MILLISECONDS", "the present moment since the epoch (default: the real clock)");
  }
  rows.emplace_back("--help", "show this help");
  size_t width = 0;
  for (const auto& r : rows) width = std::max(width, r.first.size());
  for (const auto& r : rows) out << "  " << r.first << std::string(width - r.first.size() + 2, ' ') << r.second << "\n";
  return out.str();
}

}  // namespace

// Both lists come from the interface's own tables, so the CLI cannot drift from the program.
const std::vector<std::string>& localeCodes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    for (const QString& code : qb::i18n::locales()) out.push_back(code.toStdString());
    return out;
  }();
  return codes;
}

const std::vector<std::string>& catalogueOrder() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const qb::catalogue::Tool& t : qb::catalogue::tools()) out.push_back(t.id.toStdString());
    return out;
  }();
  return ids;
}

// The lookup always uses the default locale; a --locale given on the command line has no effect on
// this text.
std::string enText(const char* key) {
  return qb::i18n::text(qb::i18n::defaultLocale(), QString::fromUtf8(key)).toStdString();
}

std::string fieldLines(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string out;
  for (const auto& [label, value] : fields) {
    out += label;
    out += '\t';
    out += value;
    out += '\n';
  }
  return out;
}

bool isUtf8(std::string_view s) { return validUtf8(s); }

bool readTextFile(const std::string& path, std::string* content, std::string* message) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    *message = "cannot read " + path;
    return false;
  }
  // The caller's string is overwritten before the UTF-8 check, so its content counts only when the
  // function returns true.
  content->assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  if (f.bad()) {
    *message = "cannot read " + path;
    return false;
  }
  if (!isUtf8(*content)) {
    *message = "input is not UTF-8 text";
    return false;
  }
  return true;
}

Outcome runOn(const std::vector<std::string>& args, const std::vector<Tool>& tools,
              const std::function<std::string_view()>& readInput, const std::function<long long()>& nowMs) {
  const std::string seeHelp = " (see quillbench-cli --help)";
  if (args.empty()) return Outcome::misuse("usage: quillbench-cli TOOL [--NAME=VALUE ...]" + seeHelp);
  if (args[0] == "--help" || args[0] == "-h") return Outcome::result(programHelp(tools));
  if (args[0].rfind("-", 0) == 0) return Outcome::misuse("unknown option '" + args[0] + "'" + seeHelp);

  const auto found = std::find_if(tools.begin(), tools.end(), [&](const Tool& t) { return t.id == args[0]; });
  if (found == tools.end()) return Outcome::misuse("unknown tool '" + args[0] + "'" + seeHelp);
  const Tool& tool = *found;
  const std::string seeToolHelp = " (see quillbench-cli " + tool.id + " --help)";

  // --help anywhere before "--" wins over every other problem of the call.
  for (size_t i = 1; i < args.size() && args[i] != "--"; ++i) {
    if (args[i] == "--help" || args[i] == "-h") return Outcome::result(toolHelp(tool));
  }

  Invocation call;
  for (const Option& o : tool.options) call.options[o.name] = o.defaultValue;
  if (tool.takesLocale) call.options["locale"] = "en-US";
  if (tool.takesNow) call.options["now"] = std::to_string(nowMs ? nowMs() : 0);

  bool operandsOnly = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (operandsOnly || a.rfind("--", 0) != 0 || a == "-") {
      if (!operandsOnly && a.size() > 1 && a[0] == '-' && a != "-") {
        return Outcome::misuse("unknown option '" + a + "'" + seeToolHelp);
      }
      call.positional.push_back(a);
      continue;
    }
    if (a == "--") {
      operandsOnly = true;
      continue;
    }
    const size_t eq = a.find('=');
    const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    const Option* option = nullptr;
    for (const Option& o : tool.options) {
      if (o.name == name) option = &o;
    }
    const bool common = (name == "locale" && tool.takesLocale) || (name == "now" && tool.takesNow);
    if (!option && !common) return Outcome::misuse("unknown option '--" + name + "'" + seeToolHelp);
    if (eq == std::string::npos) return Outcome::misuse("option '--" + name + "' needs a value: --" + name + "=VALUE");
    const std::string value = a.substr(eq + 1);
    auto bad = [&](const std::string& expected) {
      return Outcome::misuse("invalid value '" + value + "' for --" + name + ": expected " + expected);
    };

    if (name == "locale" && !option) {
      const auto& codes = localeCodes();
      if (std::find(codes.begin(), codes.end(), value) == codes.end()) return bad("one of " + joined(codes, ", "));
      call.options[name] = value;
      continue;
    }
    if (name == "now" && !option) {
      long long ms = 0;
      if (!parseWhole(value, &ms)) return bad("a whole number of milliseconds");
      call.options[name] = std::to_string(ms);
      continue;
    }
    switch (option->kind) {
      case Option::Kind::Choice:
        if (std::find(option->choices.begin(), option->choices.end(), value) == option->choices.end()) {
          return bad("one of " + joined(option->choices, ", "));
        }
        call.options[name] = value;
        break;
      case Option::Kind::Switch:
        if (value != "on" && value != "off") return bad("on or off");
        call.options[name] = value;
        break;
      case Option::Kind::Number: {
        double v = 0;
        if (value.empty()) {  // an emptied field: the tool decides what that means
          call.options[name] = value;
          break;
        }
        if (!parseNumber(value, &v)) return bad("a number");
        // Out of bounds: the nearest bound, as the view's number input does.
        if (v < option->min) call.options[name] = numberText(option->min);
        else if (v > option->max) call.options[name] = numberText(option->max);
        else if (v == 0) call.options[name] = "0";  // also a value too small to tell from zero
        else call.options[name] = value;
        break;
      }
      case Option::Kind::Text:
        call.options[name] = value;
        break;
    }
  }

  if (static_cast<int>(call.positional.size()) != tool.operands) {
    if (tool.operands == 0) return Outcome::misuse("unexpected argument '" + call.positional.front() + "'" + seeToolHelp);
    return Outcome::misuse(tool.id + " takes " + std::to_string(tool.operands) + " file operand" +
                           (tool.operands == 1 ? "" : "s") + seeToolHelp);
  }

  const bool readsInput = tool.operands == 0 && (tool.readsInputWhen ? tool.readsInputWhen(call) : tool.readsInput);
  if (readsInput) {
    try {
      call.input = readInput ? readInput() : std::string_view();
    } catch (const InputError& e) {
      return Outcome::ioError(std::string("cannot read standard input: ") + e.what());
    }
    if (!isUtf8(call.input)) return Outcome::misuse("input is not UTF-8 text");
  }
  if (!tool.run) return Outcome::error(tool.id + " cannot run");
  try {
    return tool.run(call);
  } catch (const std::exception& e) {
    return Outcome::error(tool.id + " failed: " + e.what());
  }
}

Outcome run(const std::vector<std::string>& args, const std::vector<Tool>& tools,
            const std::function<std::string()>& readInput, const std::function<long long()>& nowMs) {
  std::string input;
  Outcome o = runOn(args, tools, [&]() -> std::string_view {
    if (readInput) input = readInput();
    return input;
  }, nowMs);
  // A streamed result is collected here, so that callers in the process see it whole.
  if (o.stream) {
    const auto produce = std::move(o.stream);
    o.stream = nullptr;
    produce([&o](std::string_view piece) { o.out.append(piece); });
  }
  return o;
}

std::vector<Tool> registeredTools() {
  std::vector<Tool> tools;
  for (const RegistryEntry& e : registry()) {
    Tool t = e.factory();
    // A factory may leave the id empty; the registry's id then fills in, and it must do so before
    // the sort and the lookup in run() use it.
    if (t.id.empty()) t.id = e.id.toStdString();
    tools.push_back(std::move(t));
  }
  const auto& order = catalogueOrder();
  auto rank = [&](const Tool& t) {
    // For an id outside the catalogue, find returns end(), so its rank equals the list's size and
    // it sorts after every catalogued tool. Such tools tie on rank and are then ordered by id.
    const auto it = std::find(order.begin(), order.end(), t.id);
    return static_cast<size_t>(it - order.begin());
  };
  std::stable_sort(tools.begin(), tools.end(), [&](const Tool& a, const Tool& b) {
    const size_t ra = rank(a), rb = rank(b);
    return ra != rb ? ra < rb : a.id < b.id;
  });
  return tools;
}

namespace {

// Writes all of `bytes` to `stream`; false (errno set) when any of it could not be written.
bool writeAll(std::FILE* stream, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
}

// Standard output refused a piece of a streamed result (errno says why): the tool stops producing.
struct OutputFailed {
  int error;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Never freed: unmapping or freeing a large block at exit costs time the kernel spends anyway when
  // the process ends (main() only; run() and runOn() free what they hold).
  InputBytes* input = new InputBytes;
  auto readInput = [input]() -> std::string_view {
    std::string reason;
    if (!input->readAll(0, &reason)) throw InputError(reason);
    return input->view();
  };
  auto now = [] {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
  };
  // The outcome is never freed either: its output may be as large as the input.
  const Outcome& o = *new Outcome(runOn(args, registeredTools(), readInput, now));
  // The result counts only if every byte reached standard output: a full disk, a closed or
  // unwritable descriptor is an input/output error, never a success.
  errno = 0;
  bool written = writeAll(stdout, o.out);
  int error = errno;
  if (written && o.stream) {
    try {
      o.stream([](std::string_view piece) {
        if (!writeAll(stdout, piece)) throw OutputFailed{errno};
      });
    } catch (const OutputFailed& failed) {
      written = false, error = failed.error;
    } catch (const std::exception& e) {
      std::fflush(stdout);
      writeAll(stderr, "failed while writing the result: " + std::string(e.what()) + "\n");
      return 1;
    }
  }
  if (written && std::fflush(stdout) != 0) written = false, error = errno;
  if (std::fclose(stdout) != 0 && written) written = false, error = errno;
  if (!o.err.empty()) writeAll(stderr, o.err);
  if (!written) {
    const std::string message = std::string("cannot write standard output: ") +
                                std::strerror(error != 0 ? error : EIO) + "\n";
    writeAll(stderr, message);
    return 3;
  }
  return o.status;
}

}  // namespace qb::cli
