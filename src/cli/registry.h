#pragma once
// The CLI's table of tools. Each tool declares one entry with qb_cli_tool() in its CMakeLists and
// defines the factory in its own folder (cli.cpp); CMake writes the table (registry()).
//
// The CLI core does the shared work before calling a tool's `run`: it parses --NAME=VALUE options
// against the tool's option list (unknown option, bad choice, bad number -> misuse, exit 2), fills in
// defaults, clamps number options to their bounds, checks that standard input is UTF-8, and handles
// --help. A tool's `run` only maps the options to its engine and the result to the outcome.
//
// Options come from the engine's choice tables (common/choice.h), so the ids, the default and the
// --help list cannot drift from the view:
//   Option::choice("mode", json::kModes, json::Mode::Format, "print indented or minified")
//   call.choice(json::kModes, "mode")  -> json::Mode
// and a tool's failure goes out through Outcome::failure(failure, label), which formats the error
// line once ("LABEL: MESSAGE", or the message alone without a label).

#include <QString>

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/choice.h"
#include "common/failure.h"
#include "shell/catalogue/catalogue.h"

namespace qb::cli {

struct Option {
  enum class Kind { Choice, Switch, Number, Text };
  std::string name;                  // kebab-case, without the leading "--"
  Kind kind = Kind::Choice;
  std::vector<std::string> choices;  // Choice: the accepted value ids
  std::string defaultValue;          // as text: a choice id, "on"/"off", a number, a text
  double min = 0, max = 0;           // Number: bounds (a value outside is set to the nearest)
  std::string help;                  // one line for `TOOL --help`

  // Spelled-out constructors, so that a tool's list reads as a table and every field is set.
  static Option choice(std::string name, std::vector<std::string> ids, std::string def, std::string help = {}) {
    return {std::move(name), Kind::Choice, std::move(ids), std::move(def), 0, 0, std::move(help)};
  }
  // From an engine's choice table: the accepted ids in table order, the default given as a value.
  template <class E, std::size_t N>
  static Option choice(std::string name, const qb::Choice<E> (&table)[N], E def, std::string help = {}) {
    std::vector<std::string> ids;
    for (const qb::Choice<E>& c : table) ids.emplace_back(c.id);
    return choice(std::move(name), std::move(ids), std::string(qb::choiceId(table, def)), std::move(help));
  }
  static Option toggle(std::string name, bool on, std::string help = {}) {
    return {std::move(name), Kind::Switch, {}, on ? "on" : "off", 0, 0, std::move(help)};
  }
  static Option number(std::string name, std::string def, double lo, double hi, std::string help = {}) {
    return {std::move(name), Kind::Number, {}, std::move(def), lo, hi, std::move(help)};
  }
  static Option text(std::string name, std::string def = {}, std::string help = {}) {
    return {std::move(name), Kind::Text, {}, std::move(def), 0, 0, std::move(help)};
  }
};

struct Invocation {
  std::map<std::string, std::string> options;  // every option of the tool, defaults filled in
  // Standard input, byte for byte (UTF-8 checked). A view: the core owns the bytes (a mapped file in
  // the process) for the whole call; copy what must outlive `run`.
  std::string_view input;
  std::vector<std::string> positional;         // only tools that take operands (text-diff)

  const std::string& option(const std::string& name) const { return options.at(name); }
  // Typed accessors. The core has already checked every value against its option, so these do not
  // fail for an option the tool declared.
  bool on(const std::string& name) const { return options.at(name) == "on"; }
  double number(const std::string& name) const { return std::stod(options.at(name)); }
  const std::string& text(const std::string& name) const { return options.at(name); }
  template <class E, std::size_t N>
  E choice(const qb::Choice<E> (&table)[N], const std::string& name) const {
    return qb::choiceFromId(table, options.at(name)).value_or(table[0].value);
  }
  // The common options, for a tool that opted into them.
  const std::string& locale() const { return options.at("locale"); }
  long long nowMs() const { return std::stoll(options.at("now")); }
};

// What the process prints and returns: 0 result, 1 the tool's error (err holds the en-US text),
// 2 misuse, 3 an input or output error.
struct Outcome {
  // Takes output bytes in order (see `stream`).
  using Sink = std::function<void(std::string_view)>;

  int status = 0;
  std::string out;
  std::string err;
  // A result too large to build whole: instead of `out`, the core calls this once with a sink and
  // the tool writes its output into it as it produces it (the process writes each piece to standard
  // output at once). Set it only when nothing can fail any more, so that a failure never leaves a
  // part of a result on standard output.
  std::function<void(const Sink&)> stream;

  static Outcome streamed(std::function<void(const Sink&)> produce) {
    Outcome o;
    o.stream = std::move(produce);
    return o;
  }

  static Outcome result(std::string text) { return {0, std::move(text), {}, {}}; }
  static Outcome error(std::string message) { return {1, {}, std::move(message) + "\n", {}}; }
  static Outcome misuse(std::string message) { return {2, {}, std::move(message) + "\n", {}}; }
  static Outcome ioError(std::string message) { return {3, {}, std::move(message) + "\n", {}}; }
  // A tool's failure as its error line: "LABEL: MESSAGE", or the message alone when `label` is empty.
  static Outcome failure(const qb::Failure& f, const std::string& label = {}) {
    return error(qb::errorLine(f, label));
  }
};

// The en-US text of a catalogue key: labels and error texts print exactly as the views show them.
std::string enText(const char* key);

// Labelled fields, one line each: LABEL<TAB>VALUE<LF>.
std::string fieldLines(const std::vector<std::pair<std::string, std::string>>& fields);

struct Tool {
  // A tool named by its catalogue id (never a spelled string): Tool::of(ToolId::Md5, "summary").
  static Tool of(qb::catalogue::ToolId kind, std::string summary) {
    Tool t;
    t.id = qb::catalogue::tool(kind).id.toStdString();
    t.summary = std::move(summary);
    return t;
  }

  std::string id;
  std::string summary;             // one line for `quillbench-cli --help`
  std::vector<Option> options;     // besides the common --locale and --now, which a tool opts into
  bool takesLocale = false;        // adds --locale=CODE (default en-US)
  bool takesNow = false;           // adds --now=MILLISECONDS (default: the real clock)
  int operands = 0;                // number of positional arguments (text-diff: 2)
  // Whether the call reads standard input (and checks it is UTF-8). Tools that take no input text
  // (generators) set readsInput = false and never touch standard input; a tool for which it depends
  // on the options (timestamp --card=calc) sets readsInputWhen, which then decides. A tool with
  // operands reads its files, not standard input.
  bool readsInput = true;
  std::function<bool(const Invocation&)> readsInputWhen;
  std::function<Outcome(const Invocation&)> run;
};

// Thrown by the input reader when standard input cannot be read (what() is the reason).
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RegistryEntry {
  QString id;
  Tool (*factory)();
};

// Written by CMake: one entry per declared tool, in declaration order.
const std::vector<RegistryEntry>& registry();

}  // namespace qb::cli
