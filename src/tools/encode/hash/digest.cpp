// Digests through libcrypto's EVP interface. Below kParallelFrom one pass feeds each chunk to the
// five contexts in turn; from it, each digest walks the data on a thread of its own.
#include "tools/encode/hash/digest.h"

#include "tools/encode/hash/md5_builtin.h"

#include <openssl/evp.h>

#include <atomic>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace qb::digest {

namespace {

class LibcryptoProvider final : public Provider {
 public:
  const EVP_MD* digest(Algorithm algorithm) const override {
    switch (algorithm) {
      case Algorithm::Md5: return EVP_md5();
      case Algorithm::Sha1: return EVP_sha1();
      case Algorithm::Sha256: return EVP_sha256();
      case Algorithm::Sha384: return EVP_sha384();
      case Algorithm::Sha512: return EVP_sha512();
    }
    return nullptr;
  }
};

struct CtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

// A context that is ready for data, or none when the provider lacks the algorithm. Whether an
// algorithm is available shows only when it is initialised (a provider may be unloaded or
// restricted), so this is the availability check, repeated for every computation.
Ctx start(const Provider& provider, Algorithm algorithm) {
  const EVP_MD* md = provider.digest(algorithm);
  if (!md) return nullptr;
  Ctx ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return nullptr;
  return ctx;
}

// Data is fed in chunks of this size: small enough for the five contexts to read each chunk from the
// cache, large enough that the per-call overhead does not count.
constexpr std::size_t kChunk = 64 * 1024;

// From this size on, the lanes run in parallel: below it a thread's start costs more than it saves
// (the tool kit's threshold for moving a computation off the interface thread).
constexpr std::size_t kParallelFrom = 256 * 1024;

std::string finish(EVP_MD_CTX* ctx, bool uppercase, bool& ok) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx, out, &len) != 1) {
    ok = false;
    return {};
  }
  return hex(std::span<const unsigned char>(out, len), uppercase);
}

// One digest being computed: a libcrypto context, or the built-in MD5; `ok` turns false when
// libcrypto refuses a chunk.
struct Lane {
  Ctx ctx;
  Md5Builtin* own = nullptr;
  bool ok = true;

  bool active() const { return ctx || own; }
  void feed(std::string_view piece) {
    if (ctx) ok &= EVP_DigestUpdate(ctx.get(), piece.data(), piece.size()) == 1;
    else if (own) own->update(piece);
  }
};

// Small inputs: every chunk goes to the five lanes in turn while it is in the cache. False when
// `stop` was requested (checked between chunks).
bool feedInOnePass(std::array<Lane, 5>& lanes, std::string_view data, const std::stop_token& stop) {
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    if (stop.stop_requested()) return false;
    const std::string_view piece = data.substr(at, kChunk);
    for (Lane& lane : lanes) lane.feed(piece);
  }
  return true;
}

// Large inputs: the digests are bound by the processor, not by memory, so each lane walks the data
// on a thread of its own (MD5 on the calling thread). Each lane writes only its own context and
// reads the shared input. A thread that cannot be started leaves its lane to the calling thread.
bool feedInParallel(std::array<Lane, 5>& lanes, std::string_view data, const std::stop_token& stop) {
  std::atomic<bool> stopped{false};
  auto walk = [&data, &stop, &stopped](Lane& lane) {
    for (std::size_t at = 0; at < data.size(); at += kChunk) {
      if (stop.stop_requested() || stopped.load(std::memory_order_relaxed)) {
        stopped.store(true, std::memory_order_relaxed);
        return;
      }
      lane.feed(data.substr(at, kChunk));
    }
  };
  std::vector<std::thread> workers;
  std::vector<Lane*> leftover;
  // The slowest lanes (SHA-512 and SHA-384) start first.
  for (std::size_t i = lanes.size() - 1; i >= 1; --i) {
    if (!lanes[i].active()) continue;
    try {
      workers.emplace_back(walk, std::ref(lanes[i]));
    } catch (const std::system_error&) {
      leftover.push_back(&lanes[i]);
    }
  }
  walk(lanes[0]);
  for (Lane* lane : leftover) walk(*lane);
  for (std::thread& worker : workers) worker.join();
  return !stopped.load();
}

}  // namespace

const char* name(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::Md5: return "MD5";
    case Algorithm::Sha1: return "SHA-1";
    case Algorithm::Sha256: return "SHA-256";
    case Algorithm::Sha384: return "SHA-384";
    case Algorithm::Sha512: return "SHA-512";
  }
  return "";
}

const Provider& libcrypto() {
  static const LibcryptoProvider provider;
  return provider;
}

std::string hex(std::span<const unsigned char> bytes, bool uppercase) {
  const char* digits = uppercase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out(bytes.size() * 2, '0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 0x0F];
  }
  return out;
}

std::optional<Digests> hashAll(std::string_view data, bool uppercase, const Provider& provider,
                               std::stop_token stop) {
  // Lane 0 is MD5 (libcrypto's, or the built-in one when libcrypto has none), lanes 1-4 the SHA digests.
  std::array<Lane, 5> lanes;
  Md5Builtin md5Own;
  lanes[0].ctx = start(provider, Algorithm::Md5);
  if (!lanes[0].ctx) lanes[0].own = &md5Own;
  bool shaMissing = false;
  for (std::size_t i = 1; i < lanes.size(); ++i) {
    lanes[i].ctx = start(provider, kAllAlgorithms[i]);
    if (!lanes[i].ctx) shaMissing = true;
  }
  if (shaMissing)
    for (std::size_t i = 1; i < lanes.size(); ++i) lanes[i].ctx.reset();

  const bool finished = data.size() >= kParallelFrom && std::thread::hardware_concurrency() > 1
                            ? feedInParallel(lanes, data, stop)
                            : feedInOnePass(lanes, data, stop);
  if (!finished || stop.stop_requested()) return std::nullopt;

  Digests result;
  result.shaMissing = shaMissing;
  Lane& md5Lane = lanes[0];
  if (md5Lane.ctx) {
    std::string text = finish(md5Lane.ctx.get(), uppercase, md5Lane.ok);
    // libcrypto refusing half-way is as good as missing: the built-in MD5 still answers.
    result.rows.push_back({name(Algorithm::Md5), md5Lane.ok ? text : hex(md5Builtin(data), uppercase)});
  } else {
    result.rows.push_back({name(Algorithm::Md5), hex(md5Own.finish(), uppercase)});
  }
  if (!shaMissing) {
    bool shaOk = true;
    for (std::size_t i = 1; i < lanes.size(); ++i) {
      shaOk &= lanes[i].ok;
      std::string text = finish(lanes[i].ctx.get(), uppercase, shaOk);
      result.rows.push_back({name(kAllAlgorithms[i]), std::move(text)});
    }
    if (!shaOk) {
      // A digest that failed after a successful start is a missing facility too, never a wrong value.
      result.rows.resize(1);
      result.shaMissing = true;
    }
  }
  return result;
}

std::array<unsigned char, 16> md5Builtin(std::string_view data) {
  Md5Builtin md5;
  md5.update(data);
  return md5.finish();
}

std::array<unsigned char, 16> md5(std::string_view data, const Provider& provider) {
  std::array<unsigned char, 16> out{};
  if (Ctx ctx = start(provider, Algorithm::Md5)) {
    unsigned int len = 0;
    if (EVP_DigestUpdate(ctx.get(), data.data(), data.size()) == 1 && EVP_DigestFinal_ex(ctx.get(), out.data(), &len) == 1 &&
        len == out.size())
      return out;
  }
  return md5Builtin(data);
}

Md5Forms md5Forms(std::string_view data, const Provider& provider) {
  const auto digest = md5(data, provider);
  Md5Forms forms;
  forms.lower32 = hex(digest);
  forms.upper32 = hex(digest, true);
  forms.lower16 = forms.lower32.substr(8, 16);
  forms.upper16 = forms.upper32.substr(8, 16);
  return forms;
}

}  // namespace qb::digest
