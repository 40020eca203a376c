// The digest engine: known vectors, letter case, the chunked single pass, the built-in MD5 and the
// missing-facility path.
#include "tools/encode/hash/digest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cctype>
#include <random>
#include <set>

namespace qb::digest {
namespace {

// Checks the digest functions against two independent references: fixed values for short texts,
// and libcrypto's one-shot digest for long or awkward lengths. The fixed vectors feed a
// parameterized suite that runs hashAll(), md5Builtin() and md5Forms() on the same texts. Failure
// cases are produced by passing a Provider that withholds chosen algorithms, or a stop token that
// is already triggered. Digest positions carry meaning throughout: index 0 is MD5, followed by the
// SHA digests in order of length.
struct Vector {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  std::string text;
  std::vector<std::string> hex;  // MD5, SHA-1, SHA-256, SHA-384, SHA-512
};

// Taken with coreutils' md5sum and sha*sum, independent of libcrypto.
const std::vector<Vector>& vectors() {
  // Built on the first call, so it does not depend on the order in which static objects are
  // initialised.
  static const std::vector<Vector> v = {
      {"empty", "",
       {"d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
        "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b",
        "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"}},
      {"abc", "abc",
       {"900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
        "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7",
        "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"}},
      {"helloWorld", "hello world",
       {"5eb63bbbe01eeed093cb22bb8f5acdc3", "2aae6c35c94fcfb415dbe95f408b9ce91ee846ed",
        "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9",
        "fdbd8e75a67f29f701a4e040385e2e23986303ea10239211af907fcbb83578b3e417cb71ce646efd0819dd8c088de1bd",
        "309ecc489c12d6eb4cc40f50c902f2b4d0ed77ee511a7c7a9bcd3ca86d4cd86f989dd35bc5ff499670da34255b45b0cfd830e81f605dcf7dc5542e93ae9cd76f"}},
      {"trailingSpace", "hello world ",
       {"60c08e2b03b716a176aeb9c2a2fddb79", "0b1f51a2c85a69ee1335df4eef69342169bd195b",
        "9e1b04359ce9f650852b7f468eb9cbaa8198d8678a7ddce5caaeb123b76439ff",
        "69e5456291761e445ee619852a1539a1638cc576c75f40c759e2dec0b69a595e22bd8c8b1210a53b218168793c270ae8",
        "b2331977390384137ea7eaf8c031166d52fd1a0d4393d10c01b59e174480df9ae9b8d9de2adb93550e9c609ed2b5cd76b0449a6155852f2eb9c0d988a6ec76e2"}},
      {"chineseUtf8", "\xE4\xBD\xA0\xE5\xA5\xBD",  // 你好
       {"7eca689f0d3389d9dea66ae112e5cfd7", "440ee0853ad1e99f962b63e459ef992d7c211722",
        "670d9743542cae3ea7ebe36af56bd53648b0a1126162e78d81a32934a711302e",
        "05f076c7d180e91d80a56d70b226fca01e2353554c315ac1e8caaaeca2ce0dc0d9d84e206a2bf1143a0ae1b9be9bcfa8",
        "5232181bc0d9888f5c9746e410b4740eb461706ba5dacfbc93587cecfc8d068bac7737e92870d6745b11a25e9cd78b55f4ffc706f73cfcae5345f1b53fb8f6b5"}},
  };
  return v;
}

std::string upper(std::string s) {
  // The cast to unsigned char matters because toupper() is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class KnownVectors : public ::testing::TestWithParam<Vector> {};

TEST_P(KnownVectors, FiveDigestsInOrderInBothCases) {
  const Vector& v = GetParam();
  for (bool uppercase : {false, true}) {
    const auto got = hashAll(v.text, uppercase);
    // ASSERT rather than EXPECT: the result is dereferenced next, and the rows are indexed after
    // their count is checked.
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->shaMissing);
    ASSERT_EQ(got->rows.size(), 5u);
    const char* names[] = {"MD5", "SHA-1", "SHA-256", "SHA-384", "SHA-512"};
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(got->rows[i].algorithm, names[i]);
      EXPECT_EQ(got->rows[i].hex, uppercase ? upper(v.hex[i]) : v.hex[i]) << names[i];
    }
  }
}

TEST_P(KnownVectors, BuiltinMd5AgreesAndFormsCutTheMiddle) {
  const Vector& v = GetParam();
  EXPECT_EQ(hex(md5Builtin(v.text)), v.hex[0]);
  const Md5Forms forms = md5Forms(v.text);
  EXPECT_EQ(forms.lower32, v.hex[0]);
  EXPECT_EQ(forms.upper32, upper(v.hex[0]));
  // The 16-digit form is the middle of the 32-digit one, without its first and last eight digits:
  // 5eb63bbb|e01eeed093cb22bb|8f5acdc3 gives e01eeed093cb22bb.
  EXPECT_EQ(forms.lower16, v.hex[0].substr(8, 16));
  EXPECT_EQ(forms.upper16, upper(v.hex[0].substr(8, 16)));
}

INSTANTIATE_TEST_SUITE_P(Digest, KnownVectors, ::testing::ValuesIn(vectors()),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Md5Forms, ToolExamples) {
  const Md5Forms hello = md5Forms("hello world");
  EXPECT_EQ(hello.upper32, "5EB63BBBE01EEED093CB22BB8F5ACDC3");
  EXPECT_EQ(hello.lower32, "5eb63bbbe01eeed093cb22bb8f5acdc3");
  EXPECT_EQ(hello.upper16, "E01EEED093CB22BB");
  EXPECT_EQ(hello.lower16, "e01eeed093cb22bb");
  EXPECT_EQ(md5Forms("").lower16, "8f00b204e9800998");
}

std::string oneShot(const EVP_MD* md, std::string_view data) {
  // Large enough for the longest digest libcrypto produces; len then receives the actual size, and
  // only that many bytes are turned into hex.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // EXPECT is used because ASSERT returns without a value and so cannot appear in a function that
  // returns a string.
  EXPECT_EQ(EVP_Digest(data.data(), data.size(), out, &len, md, nullptr), 1);
  return hex(std::span<const unsigned char>(out, len));
}

// The single pass cuts the data into 64 KiB chunks: lengths around the chunk size and odd tails must
// give what libcrypto's one-shot digest gives for the whole buffer.
TEST(Digest, ChunkedPassMatchesOneShotAroundChunkBoundaries) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  // Three full chunks and a tail of 77 bytes, 196685 in all. The random bytes may include zeros,
  // so lengths are passed explicitly.
  std::string data(3 * 65536 + 77, '\0');
  for (char& c : data) c = static_cast<char>(rng());
  // Must stay in the order of the rows, since both are read with the same index.
  const EVP_MD* mds[] = {EVP_md5(), EVP_sha1(), EVP_sha256(), EVP_sha384(), EVP_sha512()};
  for (std::size_t len : {std::size_t{65535}, std::size_t{65536}, std::size_t{65537}, 2 * std::size_t{65536},
                          data.size()}) {
    const std::string_view piece(data.data(), len);
    const auto got = hashAll(piece, false);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->rows.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(got->rows[i].hex, oneShot(mds[i], piece)) << len << " " << i;
  }
}

// Every padding case of the built-in MD5 (tails 0..63 and the 55/56 boundary), against libcrypto.
TEST(Digest, BuiltinMd5MatchesLibcryptoForEveryTailLength) {
  std::string data;
  for (int len = 0; len <= 200; ++len) {
    // Hashed before the byte is appended, so the first round covers empty data. MD5 padding adds
    // one marker byte and an eight-byte length: 55 + 1 + 8 = 64 fills one block exactly, while 56
    // bytes need a second block. Going up to 200 meets each tail length at least three times.
    EXPECT_EQ(hex(md5Builtin(data)), oneShot(EVP_md5(), data)) << len;
    data.push_back(static_cast<char>('a' + len % 26));
  }
  // 1000003 is 15625 blocks of 64 bytes plus a tail of 3. The byte 0xA5 is negative where char is
  // signed, so a sign extension would show up in the digest.
  const std::string big(1000003, '\xA5');
  EXPECT_EQ(hex(md5Builtin(big)), oneShot(EVP_md5(), big));
}

TEST(Digest, HexIsTwoDigitsPerByte) {
  const unsigned char bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  // The bytes 0x00 and 0x0f show that leading zeros are kept.
  EXPECT_EQ(hex(bytes), "000fa0ff");
  EXPECT_EQ(hex(bytes, true), "000FA0FF");
  EXPECT_EQ(hex({}), "");
}

// A provider that lacks some algorithms, as libcrypto does when its configuration leaves them out.
class PartialProvider final : public Provider {
 public:
  explicit PartialProvider(std::set<Algorithm> missing) : missing_(std::move(missing)) {}
  const EVP_MD* digest(Algorithm algorithm) const override {
    // A null pointer is how a provider reports a missing algorithm; the others are passed on to
    // libcrypto.
    return missing_.count(algorithm) ? nullptr : libcrypto().digest(algorithm);
  }

 private:
  std::set<Algorithm> missing_;
};

TEST(Digest, MissingShaLeavesMd5AloneAndSaysSo) {
  // One missing SHA algorithm is enough to drop the whole SHA group, even though the provider
  // still offers the other three.
  for (Algorithm gone : {Algorithm::Sha1, Algorithm::Sha256, Algorithm::Sha384, Algorithm::Sha512}) {
    const PartialProvider provider({gone});
    const auto got = hashAll("hello world", true, provider);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->shaMissing);
    ASSERT_EQ(got->rows.size(), 1u);
    // The extra parentheses stop the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(got->rows[0], (Row{"MD5", "5EB63BBBE01EEED093CB22BB8F5ACDC3"}));
  }
}

TEST(Digest, Md5WithoutLibcryptoFallsBackToBuiltin) {
  const PartialProvider provider({Algorithm::Md5});
  const auto got = hashAll("\xE4\xBD\xA0\xE5\xA5\xBD", false, provider);
  ASSERT_TRUE(got);
  // A missing MD5 does not count as a missing SHA: the list still has five rows, and the first
  // comes from the built-in code.
  EXPECT_FALSE(got->shaMissing);
  ASSERT_EQ(got->rows.size(), 5u);
  EXPECT_EQ(got->rows[0].hex, "7eca689f0d3389d9dea66ae112e5cfd7");
  EXPECT_EQ(md5Forms("hello world", provider).lower16, "e01eeed093cb22bb");
}

TEST(Digest, StoppedComputationGivesNothing) {
  std::stop_source source;
  source.request_stop();
  EXPECT_FALSE(hashAll(std::string(200000, 'x'), false, libcrypto(), source.get_token()));
  // Even empty text yields no result, so the stop request counts when there is no data to work
  // through.
  EXPECT_FALSE(hashAll("", false, libcrypto(), source.get_token()));
}

}  // namespace
}  // namespace qb::digest
