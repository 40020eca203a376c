// getrandom(2) first, looping over short reads and EINTR; RAND_bytes when the kernel call fails.
#include "tools/generate/random/random_source.h"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <climits>

namespace qb::random {

namespace {

bool kernelFill(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t got = getrandom(out.data() + done, out.size() - done, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool systemFill(std::span<std::uint8_t> out) {
  if (kernelFill(out)) return true;
  // getrandom(2) can be missing (old kernel, seccomp filter); libcrypto seeds itself elsewhere.
  return out.size() <= INT_MAX && RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

RandomSource systemRandom() { return &systemFill; }

bool fillWords(const RandomSource& source, std::span<std::uint32_t> out) {
  if (out.empty()) return true;
  return source(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(out.data()), out.size_bytes()));
}

}  // namespace qb::random
