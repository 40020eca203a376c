#pragma once
// The CLI's table of tools. Each tool declares one entry with qb_cli_tool() in its CMakeLists and
// defines the factory in its own folder (cli.cpp); CMake writes the table (registry()).
//
// The CLI core does the shared work before calling a tool's `run`: it parses --NAME=VALUE options
// against the tool's option list (unknown option, bad choice, bad number -> misuse, exit 2), fills in
// defaults, clamps number options to their bounds, checks that standard input is UTF-8, and handles
// --help. A tool's `run` only maps the options to its engine and the result to the outcome.

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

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
  std::string input;                           // standard input, byte for byte (UTF-8 checked)
  std::vector<std::string> positional;         // only tools that take operands (text-diff)

  const std::string& option(const std::string& name) const { return options.at(name); }
  bool on(const std::string& name) const { return options.at(name) == "on"; }
  double number(const std::string& name) const { return std::stod(options.at(name)); }
};

// What the process prints and returns: 0 result, 1 the tool's error (err holds the en-US text),
// 2 misuse.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;

  static Outcome result(std::string text) { return {0, std::move(text), {}}; }
  static Outcome error(std::string message) { return {1, {}, std::move(message) + "\n"}; }
  static Outcome misuse(std::string message) { return {2, {}, std::move(message) + "\n"}; }
};

// The en-US text of a catalogue key: labels and error texts print exactly as the views show them.
std::string enText(const char* key);

// Labelled fields, one line each: LABEL<TAB>VALUE<LF>.
std::string fieldLines(const std::vector<std::pair<std::string, std::string>>& fields);

struct Tool {
  std::string id;
  std::string summary;             // one line for `quillbench-cli --help`
  std::vector<Option> options;     // besides the common --locale and --now, which a tool opts into
  bool takesLocale = false;        // adds --locale=CODE (default en-US)
  bool takesNow = false;           // adds --now=MILLISECONDS (default: the real clock)
  int operands = 0;                // number of positional arguments (text-diff: 2); 0 reads stdin
  std::function<Outcome(const Invocation&)> run;
};

struct RegistryEntry {
  QString id;
  Tool (*factory)();
};

// Written by CMake: one entry per declared tool, in declaration order.
const std::vector<RegistryEntry>& registry();

}  // namespace qb::cli
