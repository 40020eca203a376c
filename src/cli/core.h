#pragma once
// The CLI core: everything `quillbench-cli` does before and after a tool's `run` (see registry.h):
// the call's shape, option parsing with defaults, bounds and switches, the UTF-8 check of the
// input, the common --locale and --now options, and --help. No widget, no database.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/registry.h"

namespace qb::cli {

// The nine interface locale codes accepted by --locale.
const std::vector<std::string>& localeCodes();

// The thirty tool ids in catalogue order (the order of --help).
const std::vector<std::string>& catalogueOrder();

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes);

// Reads a whole file for a tool that takes file operands; false with a one-line message on failure
// ("input is not UTF-8 text" when the bytes are not UTF-8).
bool readTextFile(const std::string& path, std::string* content, std::string* message);

// Runs one call. `args` are the command-line arguments after the program name; `readInput` is
// called only when the tool reads standard input; `nowMs` gives the real clock for --now.
Outcome run(const std::vector<std::string>& args, const std::vector<Tool>& tools,
            const std::function<std::string()>& readInput, const std::function<long long()>& nowMs);

// The tools of the generated registry, in catalogue order (ids not in the catalogue last, by id).
std::vector<Tool> registeredTools();

// The same with the input given as a view, which the caller keeps alive for the call (the process
// passes a mapped file); readInput may throw InputError.
Outcome runOn(const std::vector<std::string>& args, const std::vector<Tool>& tools,
              const std::function<std::string_view()>& readInput, const std::function<long long()>& nowMs);

// Runs the process: parses argv, reads standard input, prints, returns the exit status.
int main(int argc, char** argv);

}  // namespace qb::cli
