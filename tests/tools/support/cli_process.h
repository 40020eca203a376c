#pragma once
// Runs the built quillbench-cli as a whole process, for the few checks that need one (a changed
// environment that the library reads once per process, several processes in a row). Everything
// else is a CLI row (cli_rows.h). The input goes to its standard input from a file, its standard
// output and error are read back from files (in the test's isolated root, $QB_TEST_ROOT), so
// nothing can dead-lock on a pipe and nothing is left outside the root.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace qb::testkit {

// The executable under test (qb_cli_test_kit passes its path).
inline const std::string kCliPath = QB_CLI_PATH;

struct CliRun {
  int status = -1;
  std::string out, err;
};

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// `env` entries ("NAME=value") are added to the test's own environment for the child.
inline CliRun runProcess(const std::vector<std::string>& args, const std::string& input = {},
                         const std::vector<std::string>& env = {}, const std::string& exe = kCliPath) {
  const char* root = std::getenv("QB_TEST_ROOT");
  std::string pattern = std::string(root && *root ? root : "/nonexistent-test-root") + "/qb-cli-XXXXXX";
  std::vector<char> dir(pattern.begin(), pattern.end());
  dir.push_back('\0');
  CliRun run;
  if (!mkdtemp(dir.data())) return run;
  const std::string base(dir.data()), in = base + "/in", out = base + "/out", err = base + "/err";
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = slurp(out);
  run.err = slurp(err);
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  rmdir(dir.data());
  return run;
}

}  // namespace qb::testkit
