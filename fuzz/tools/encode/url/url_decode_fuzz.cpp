// libFuzzer target: any bytes through URL decoding in both modes, and encoding. Checks: a decoded
// result is valid UTF-8 whenever the input is; mode `uri` never succeeds where `component` fails;
// and, for valid UTF-8 input, decoding the encoded text (either mode) gives the input back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text/text.h"
#include "tools/encode/url/url_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qb::urlcodec::Mode;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const auto component = qb::urlcodec::decode(in, Mode::Component);
  const auto uri = qb::urlcodec::decode(in, Mode::Uri);
  if (component.has_value() != uri.has_value()) std::abort();
  const bool utf8 = qb::text::isUtf8(in);
  if (component && utf8 && !qb::text::isUtf8(*component)) std::abort();
  if (utf8) {
    for (const Mode m : {Mode::Component, Mode::Uri}) {
      const auto encoded = qb::urlcodec::encode(in, m);
      if (!encoded || qb::urlcodec::decode(*encoded, Mode::Component) != in) std::abort();
    }
  }
  return 0;
}
