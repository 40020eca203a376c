// Any bytes through the digest engine: the one-pass result must equal libcrypto's one-shot digests,
// the built-in MD5 must equal libcrypto's, and the MD5 forms must be cut from the middle. The first
// input byte picks the letter case.
#include "tools/encode/hash/digest.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool uppercase = size > 0 && (data[0] & 1);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto got = qb::digest::hashAll(text, uppercase);
  if (!got || got->shaMissing || got->rows.size() != 5) std::abort();

  const EVP_MD* mds[] = {EVP_md5(), EVP_sha1(), EVP_sha256(), EVP_sha384(), EVP_sha512()};
  for (std::size_t i = 0; i < 5; ++i) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), out, &len, mds[i], nullptr) != 1) std::abort();
    if (got->rows[i].hex != qb::digest::hex(std::span<const unsigned char>(out, len), uppercase)) std::abort();
  }
  const auto builtin = qb::digest::hex(qb::digest::md5Builtin(text));
  const auto forms = qb::digest::md5Forms(text);
  if (builtin != forms.lower32 || forms.lower16 != forms.lower32.substr(8, 16)) std::abort();
  return 0;
}
