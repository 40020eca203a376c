// Throughput of the three layouts on real-world sized inputs: a large CSS framework (laid out and
// minified), a large JavaScript library (readable and minified: the Debian libjs packages when
// present, else a generated one of the same size), and a long HTML page with embedded style and
// script. Sizes grow by doubling to show that the time is linear in the input.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/format/beautifier/beautifier.h"
#include "tools/format/css/css_engine.h"

namespace {

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string golden(const char* name) { return slurp(std::string(QB_GOLDEN_DIR) + "/" + name); }

// Repeats `unit` with the numbers 0, 1, 2 … appended to its class names until `bytes` is reached,
// the way a framework repeats one pattern per colour, size and breakpoint.
std::string grow(const std::string& unit, std::size_t bytes) {
  std::string out;
  out.reserve(bytes + unit.size());
  for (int i = 0; out.size() < bytes; ++i) {
    std::string copy = unit;
    for (std::size_t p = copy.find(".n"); p != std::string::npos; p = copy.find(".n", p + 2)) copy.insert(p + 2, std::to_string(i));
    out += copy;
  }
  return out;
}

const std::string& cssFramework() {
  static const std::string s = grow(golden("css/framework.input") + "\n.n-btn{color:red}\n", 256 << 10);
  return s;
}
const std::string& cssMinified() {
  static const std::string s = qb::css::minifyCss(cssFramework());
  return s;
}
const std::string& jsLibrary() {
  static const std::string s = [] {
    std::string j = slurp("/usr/share/javascript/jquery/jquery.js");
    return j.empty() ? grow(golden("js/library.input"), 280 << 10) : j;
  }();
  return s;
}
const std::string& jsMinified() {
  static const std::string s = [] {
    std::string j = slurp("/usr/share/javascript/jquery/jquery.min.js");
    return j.empty() ? grow(golden("js/minified.input"), 90 << 10) : j;
  }();
  return s;
}
const std::string& htmlPage() {
  static const std::string s = [] {
    const std::string page = golden("html/page.input");
    const std::size_t body = page.find('>', page.find("<body")) + 1;
    const std::size_t end = page.find("</body>");
    const std::string inner = page.substr(body, end - body);
    std::string out = page.substr(0, body);
    while (out.size() < (1u << 20)) out += inner;
    return out + page.substr(end);
  }();
  return s;
}

std::string times(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

template <qb::Result<std::string> (*Layout)(std::string_view, int)>
void run(benchmark::State& state, const std::string& unit) {
  const std::string input = times(unit, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto r = Layout(input, 2);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

void BM_CssFramework(benchmark::State& s) { run<qb::beautify::beautifyCss>(s, cssFramework()); }
void BM_CssMinified(benchmark::State& s) { run<qb::beautify::beautifyCss>(s, cssMinified()); }
void BM_JsLibrary(benchmark::State& s) { run<qb::beautify::beautifyJs>(s, jsLibrary()); }
void BM_JsMinified(benchmark::State& s) { run<qb::beautify::beautifyJs>(s, jsMinified()); }
void BM_HtmlPage(benchmark::State& s) { run<qb::beautify::beautifyHtml>(s, htmlPage()); }

void BM_CssMinifySteps(benchmark::State& state) {
  const std::string input = times(cssFramework(), static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qb::css::minifyCss(input));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}

}  // namespace

BENCHMARK(BM_CssFramework)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CssMinified)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsLibrary)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsMinified)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HtmlPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CssMinifySteps)->Arg(1)->Unit(benchmark::kMillisecond);
