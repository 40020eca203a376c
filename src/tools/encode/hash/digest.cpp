// Digests through libcrypto's EVP interface, one pass over the data for all five algorithms.
#include "tools/encode/hash/digest.h"

#include "tools/encode/hash/md5_builtin.h"

#include <openssl/evp.h>

#include <memory>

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

std::string finish(EVP_MD_CTX* ctx, bool uppercase, bool& ok) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (EVP_DigestFinal_ex(ctx, out, &len) != 1) {
    ok = false;
    return {};
  }
  return hex(std::span<const unsigned char>(out, len), uppercase);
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
  Ctx md5Ctx = start(provider, Algorithm::Md5);
  Md5Builtin md5Own;  // used only when libcrypto has no MD5

  Ctx sha[4];
  bool shaMissing = false;
  for (std::size_t i = 0; i < 4; ++i) {
    sha[i] = start(provider, kAllAlgorithms[i + 1]);
    if (!sha[i]) shaMissing = true;
  }
  if (shaMissing)
    for (auto& ctx : sha) ctx.reset();

  bool md5Ok = true, shaOk = true;
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    if (stop.stop_requested()) return std::nullopt;
    const std::string_view piece = data.substr(at, kChunk);
    if (md5Ctx)
      md5Ok &= EVP_DigestUpdate(md5Ctx.get(), piece.data(), piece.size()) == 1;
    else
      md5Own.update(piece);
    for (auto& ctx : sha)
      if (ctx) shaOk &= EVP_DigestUpdate(ctx.get(), piece.data(), piece.size()) == 1;
  }
  if (stop.stop_requested()) return std::nullopt;

  Digests result;
  result.shaMissing = shaMissing;
  if (md5Ctx) {
    std::string text = finish(md5Ctx.get(), uppercase, md5Ok);
    // libcrypto refusing half-way is as good as missing: the built-in MD5 still answers.
    result.rows.push_back({name(Algorithm::Md5), md5Ok ? text : hex(md5Builtin(data), uppercase)});
  } else {
    result.rows.push_back({name(Algorithm::Md5), hex(md5Own.finish(), uppercase)});
  }
  if (!shaMissing) {
    for (std::size_t i = 0; i < 4; ++i) {
      std::string text = finish(sha[i].get(), uppercase, shaOk);
      result.rows.push_back({name(kAllAlgorithms[i + 1]), std::move(text)});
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
