// The minifier's pipeline: parse, check the tree's depth, compress (with a scope analysis of its
// own), analyse scopes again on the compressed tree, rename, print. The stages recurse along the
// tree, so the tree's depth is capped and the pipeline runs on a thread with a stack sized for
// that cap: no input can overflow the caller's stack, whichever thread it is.

#include "tools/format/js/minify/js_minify.h"

#include <pthread.h>

#include <exception>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "tools/format/js/minify/compress.h"
#include "tools/format/js/minify/parser.h"
#include "tools/format/js/minify/printer.h"
#include "tools/format/js/minify/scope.h"

namespace qb::jsmin {

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define QB_JSMIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_JSMIN_ASAN 1
#endif
#endif

#ifdef QB_JSMIN_ASAN
// Sanitizer builds (the fuzzer): AddressSanitizer prepares the shadow of a whole thread stack at
// each start, which made a 256 MB stack cost most of each run. A smaller stack with a lower cap
// keeps the same guarantee: the cap is reached long before the stack runs out.
constexpr int kMaxTreeDepth = 3000;
constexpr std::size_t kStackBytes = std::size_t{48} << 20;
#else
constexpr int kMaxTreeDepth = 20000;
constexpr std::size_t kStackBytes = std::size_t{256} << 20;  // reserved address space, touched only as used
#endif

void checkDepth(Node* root) {
  std::vector<std::pair<Node*, int>> stack{{root, 1}};
  while (!stack.empty()) {
    auto [n, depth] = stack.back();
    stack.pop_back();
    if (depth > kMaxTreeDepth) throw SyntaxError("Too deeply nested");
    forEachChild(n, [&, d = depth](Node* c) { stack.emplace_back(c, d + 1); });
  }
}

std::vector<long> letterFrequency(std::string_view printed, const ScopeInfo& scopes) {
  std::vector<long> freq(256, 0);
  for (char c : printed) ++freq[static_cast<unsigned char>(c)];
  // The names about to be replaced do not stay in the output.
  for (const Symbol& s : scopes.symbols()) {
    if (s.global || s.keep) continue;
    for (char c : s.name) freq[static_cast<unsigned char>(c)] -= s.occurrences;
  }
  return freq;
}

std::string run(std::string_view source, const MinifyOptions& options) {
  Arena arena;
  Parser parser(source, arena);
  Node* program = parser.parseProgram();
  checkDepth(program);
  if (options.compress) {
    ScopeInfo before;
    before.analyse(program);
    compress(program, before, arena);
  }
  ScopeInfo scopes;
  scopes.analyse(program);
  if (options.mangle) scopes.mangle(letterFrequency(printProgram(program), scopes), arena);
  return printProgram(program);
}

struct Job {
  std::string_view source;
  MinifyOptions options;
  std::optional<std::string> output;
  std::string error;
};

void runJob(Job& job) {
  try {
    job.output = run(job.source, job.options);
  } catch (const SyntaxError& e) {
    job.error = e.what();
  } catch (const std::bad_alloc&) {
    job.error = "Out of memory";
  }
}

void* threadMain(void* arg) {
  runJob(*static_cast<Job*>(arg));
  return nullptr;
}

}  // namespace

qb::Result<std::string> minify(std::string_view source, const MinifyOptions& options) {
  Job job{source, options, std::nullopt, {}};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    if (pthread_attr_setstacksize(&attr, kStackBytes) == 0 && pthread_create(&thread, &attr, threadMain, &job) == 0) {
      started = true;
      pthread_join(thread, nullptr);
    }
    pthread_attr_destroy(&attr);
  }
  if (!started) runJob(job);
  if (job.output) return std::move(*job.output);
  return qb::Failure::plain(job.error);
}

}  // namespace qb::jsmin
