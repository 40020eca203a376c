// SQL formatter on a generated script of mixed statements (DDL, inserts with many rows, queries with
// CTEs, joins, CASE and window functions, updates, comments), in the dialects sql, postgresql and
// tsql:
//   BM_Format/<dialect>/<MB>  the engine in memory at 1, 10 and 20 MB (the sizes show linearity);
//                             counters peak_x_input (peak heap during the call over the input size)
//   BM_Minify/<dialect>       10 MB, mode minify
//   BM_InList, BM_Nested      a 50,000-item IN list and 5,000 nested brackets (no quadratic cases)
// Targets: at least 20 MB/s at 10 MB in each dialect, 10 MB costing at most about 10 times 1 MB, and
// a peak heap of at most 10 times the input.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "tools/format/sql/sql_engine.h"
#include "tools/format/sql/sql_token.h"

// Heap accounting for the peak counter: every allocation of the process goes through here.
namespace {
std::atomic<std::int64_t> g_current{0};
std::atomic<std::int64_t> g_peak{0};

void* allocate(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const std::int64_t now = g_current += static_cast<std::int64_t>(malloc_usable_size(p));
  std::int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void release(void* p) {
  if (!p) return;
  g_current -= static_cast<std::int64_t>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }

namespace {

using qb::sql::Dialect;

// A script of about `bytes` bytes; the statements use each dialect's own forms where they differ.
std::string script(Dialect d, std::size_t bytes) {
  const bool pg = d == Dialect::PostgreSql, ts = d == Dialect::TSql;
  const std::string ident = ts ? "[order_items]" : "\"order_items\"";
  const std::string limit = ts ? "offset 0 rows fetch next 20 rows only" : "limit 20";
  const std::string cast = pg ? "total::numeric(12, 2)" : "cast(total as decimal(12, 2))";
  std::string s;
  s.reserve(bytes + 4096);
  std::uint64_t x = 88172645463325252ULL;
  auto next = [&] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x % 1000;
  };
  for (int i = 0; s.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    switch (i % 5) {
      case 0:
        s += "-- table " + n + "\ncreate table t" + n + " (id int primary key, name varchar(100) not null, price "
             "decimal(10, 2) default 0, created_at timestamp, note varchar(200));\n";
        break;
      case 1:
        s += "insert into t" + n + " (id, name, price) values ";
        for (int r = 0; r < 20; ++r)
          s += (r ? ", (" : "(") + std::to_string(r) + ", 'item " + std::to_string(next()) + "', " +
               std::to_string(next()) + ".5)";
        s += ";\n";
        break;
      case 2:
        s += "with recent as (select customer_id, sum(total) as total from orders where created_at > '2026-01-01' "
             "group by customer_id) select c.id, c.name, " + cast + " as amount, case when r.total > " +
             std::to_string(next()) + " then 'gold' when r.total > 100 then 'silver' else 'none' end as tier, "
             "row_number() over (partition by c.region order by r.total desc) as rank_in_region from customers c "
             "inner join recent r on r.customer_id = c.id left join " + ident + " oi on oi.customer_id = c.id "
             "where c.active = 1 and (c.region in ('north', 'south', 'east') or c.vip = 1) and r.total between 10 "
             "and 5000 order by amount desc " + limit + ";\n";
        break;
      case 3:
        s += "/* keep prices current */\nupdate t" + n + " set price = price * 1.05, note = 'raised' where id in "
             "(select id from t" + n + " where price < " + std::to_string(next()) + ") and name like 'item%';\n";
        break;
      default:
        s += "select count(*), avg(price), max(created_at) from t" + n + " group by name having count(*) > 1;\n";
        break;
    }
  }
  return s;
}

const char* dialectId(Dialect d) { return d == Dialect::PostgreSql ? "postgresql" : d == Dialect::TSql ? "tsql" : "sql"; }

void run(benchmark::State& state, const std::string& text, qb::sql::Options options) {
  std::int64_t peak = 0;
  for (auto _ : state) {
    const std::int64_t base = g_current.load();
    g_peak = base;
    qb::Result<std::string> r = qb::sql::formatSql(text, options);
    if (!r) {
      state.SkipWithError(r.failure().message.c_str());
      break;
    }
    peak = std::max(peak, g_peak.load() - base);
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
  state.counters["input_MB"] = double(text.size()) / 1e6;
  state.counters["peak_x_input"] = double(peak) / double(text.size());
  qb::Result<std::vector<qb::sql::Token>> tokens = qb::sql::tokenize(text, options.dialect);
  if (tokens) state.counters["bytes_per_token"] = double(text.size()) / double(tokens.value().size());
}

void BM_Format(benchmark::State& state) {
  const Dialect d = static_cast<Dialect>(state.range(0));
  const std::string text = script(d, static_cast<std::size_t>(state.range(1)) * 1000 * 1000);
  state.SetLabel(dialectId(d));
  qb::sql::Options options;
  options.dialect = d;
  run(state, text, options);
}
BENCHMARK(BM_Format)
    ->ArgsProduct({{int(Dialect::Sql), int(Dialect::PostgreSql), int(Dialect::TSql)}, {1, 10, 20}})
    ->Unit(benchmark::kMillisecond);

void BM_Minify(benchmark::State& state) {
  const Dialect d = static_cast<Dialect>(state.range(0));
  const std::string text = script(d, 10 * 1000 * 1000);
  state.SetLabel(dialectId(d));
  qb::sql::Options options;
  options.dialect = d;
  options.mode = qb::sql::Mode::Minify;
  run(state, text, options);
}
BENCHMARK(BM_Minify)->Arg(int(Dialect::Sql))->Arg(int(Dialect::PostgreSql))->Arg(int(Dialect::TSql))->Unit(benchmark::kMillisecond);

void BM_InList(benchmark::State& state) {
  std::string text = "select * from t where id in (";
  for (int i = 0; i < state.range(0); ++i) text += (i ? ", " : "") + std::to_string(i);
  text += ");";
  run(state, text, {});
}
BENCHMARK(BM_InList)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_Nested(benchmark::State& state) {
  const std::size_t depth = static_cast<std::size_t>(state.range(0));
  const std::string text = "select " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";";
  run(state, text, {});
}
BENCHMARK(BM_Nested)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
