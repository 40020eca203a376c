#pragma once
// Message digests of a text's UTF-8 bytes, for the hashing and MD5 tools.
//
// MD5, SHA-1, SHA-256, SHA-384 and SHA-512 come from libcrypto's EVP interface, reached through a
// Provider so that tests can take an algorithm away. MD5 never fails: when libcrypto offers none (a
// FIPS-only configuration), a built-in RFC 1321 implementation takes over. The SHA digests have no
// such fallback; when the provider lacks any of them the result says so and holds MD5 alone.
//
// A small text's five digests are taken in one pass over the data: it is cut into chunks small
// enough to stay in the cache, and each chunk is fed to the five contexts in turn. The digests are
// bound by the processor rather than by memory, so from 256 KiB on each digest walks the data on a
// thread of its own and the five finish in about the time of the slowest.

#include <openssl/types.h>

#include <array>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb::digest {

enum class Algorithm { Md5, Sha1, Sha256, Sha384, Sha512 };
inline constexpr std::array<Algorithm, 5> kAllAlgorithms = {Algorithm::Md5, Algorithm::Sha1, Algorithm::Sha256,
                                                            Algorithm::Sha384, Algorithm::Sha512};

// "MD5", "SHA-1", "SHA-256", "SHA-384", "SHA-512".
const char* name(Algorithm algorithm);

// Where the algorithms come from. digest() returns nullptr when the algorithm is not available.
class Provider {
 public:
  virtual ~Provider() = default;
  virtual const EVP_MD* digest(Algorithm algorithm) const = 0;
};

// libcrypto's default library context.
const Provider& libcrypto();

// Each byte as two hexadecimal digits, in order, no separators; lower-case unless asked otherwise.
std::string hex(std::span<const unsigned char> bytes, bool uppercase = false);

struct Row {
  std::string algorithm;  // name()
  std::string hex;
  bool operator==(const Row&) const = default;
};

struct Digests {
  std::vector<Row> rows;      // MD5 first, then SHA-1, SHA-256, SHA-384, SHA-512
  bool shaMissing = false;    // the provider lacks a SHA algorithm: rows holds MD5 alone
};

// The digests of `data` in the chosen letter case. Returns none only when `stop` was requested
// before the computation finished (checked between chunks), so an overtaken computation ends early.
std::optional<Digests> hashAll(std::string_view data, bool uppercase, const Provider& provider = libcrypto(),
                               std::stop_token stop = {});

// The MD5 digest of `data` (16 bytes).
std::array<unsigned char, 16> md5(std::string_view data, const Provider& provider = libcrypto());

// The built-in RFC 1321 implementation used when the provider has no MD5.
std::array<unsigned char, 16> md5Builtin(std::string_view data);

// The MD5 tool's four forms: 32 digits and the middle 16 (digits 9 to 24, the digest's bytes 5 to 12),
// each in upper and lower case, in the order the tool shows them.
struct Md5Forms {
  std::string upper32, lower32, upper16, lower16;
};
Md5Forms md5Forms(std::string_view data, const Provider& provider = libcrypto());

}  // namespace qb::digest
