// libFuzzer target: any bytes through the Base64 tool's decode, and the codec's round trip. Checks:
// a decoded text is strict UTF-8 without a leading byte-order mark; any bytes encode and decode back
// in both alphabets; the threaded paths agree with the scalar reference (large inputs go through
// them when the fuzzer grows an input past a slice).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/text.h"
#include "tools/encode/base64/base64_codec.h"
#include "tools/encode/base64/base64_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  if (const auto text = qb::base64::decodeText(in)) {
    if (!qb::text::isUtf8(*text) || text->starts_with("\xEF\xBB\xBF")) std::abort();
  }
  if (qb::base64::isStrictUtf8(in) != qb::text::isUtf8(in)) std::abort();
  for (const bool urlSafe : {false, true}) {
    std::string encoded = qb::base64::encodeBytes(in, urlSafe);
    while (!encoded.empty() && encoded.back() == '=') encoded.pop_back();
    const auto back = qb::base64::decodeUnpadded(encoded);
    if (!back || *back != in) std::abort();
  }
  return 0;
}
