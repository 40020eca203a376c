// `quillbench-cli hash`: exact values and labels as in-process CLI rows; the case without SHA
// digests as a whole process (libcrypto reads its configuration once per process).
#include "tools/support/cli_process.h"
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

qb::cli::Outcome runCli(const std::vector<std::string>& args, const std::string& input) {
  return qb::testkit::runCli(args, input).outcome;
}

struct HashCase {
  const char* name;
  // Without the program name, which runCli() puts in front itself.
  std::vector<std::string> args;
  std::string input;
  std::string out;
};

class HashCli : public ::testing::TestWithParam<HashCase> {};

TEST_P(HashCli, PrintsTheFiveDigestsLabelled) {
  const HashCase& c = GetParam();
  const auto run = runCli(c.args, c.input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, "");
}

// The first two rows cover both letter cases. In the third, the line break is part of the data:
// "abc\n" gives an MD5 starting 0bee89b0, where "abc" alone gives 90015098.
INSTANTIATE_TEST_SUITE_P(
    Cli, HashCli,
    ::testing::Values(
        HashCase{"helloWorld", {"hash"}, "hello world",
                 "MD5\t5eb63bbbe01eeed093cb22bb8f5acdc3\n"
                 "SHA-1\t2aae6c35c94fcfb415dbe95f408b9ce91ee846ed\n"
                 "SHA-256\tb94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9\n"
                 "SHA-384\tfdbd8e75a67f29f701a4e040385e2e23986303ea10239211af907fcbb83578b3e417cb71ce646efd0819dd8c088de1bd\n"
                 "SHA-512\t309ecc489c12d6eb4cc40f50c902f2b4d0ed77ee511a7c7a9bcd3ca86d4cd86f989dd35bc5ff499670da34255b45b0cfd830e81f605dcf7dc5542e93ae9cd76f\n"},
        HashCase{"emptyUppercase", {"hash", "--uppercase=on"}, "",
                 "MD5\tD41D8CD98F00B204E9800998ECF8427E\n"
                 "SHA-1\tDA39A3EE5E6B4B0D3255BFEF95601890AFD80709\n"
                 "SHA-256\tE3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855\n"
                 "SHA-384\t38B060A751AC96384CD9327EB1B1E36A21FDB71114BE07434C0CC7BF63F6E1DA274EDEBFE76F65FBD51AD2F14898B95B\n"
                 "SHA-512\tCF83E1357EEFB8BDF1542850D66D8007D620E4050B5715DC83F4A921D36CE9CE47D0D13C5D85F2B0FF8318D2877EEC2F63B931BD47417A81A538327AF927DA3E\n"},
        HashCase{"trailingLineBreakIsHashed", {"hash"}, "abc\n",
                 "MD5\t0bee89b07a248e27c83fc3d5951213c1\n"
                 "SHA-1\t03cfd743661f07975fa2f1220c5194cbaff48451\n"
                 "SHA-256\tedeaaff3f1774ad2888673770c6d64097e391bc362d7d6fb34982ddf0efd18cb\n"
                 "SHA-384\te8d1420b4ff41c3f12186d894a99e1c4aa681da79c47007e9dadecd9ecb0482ee1e224510e7484078c0289f34396b9c3\n"
                 "SHA-512\t4f285d0c0cc77286d8731798b7aae2639e28270d4166f40d769cbbdca5230714d848483d364e2f39fe6cb9083c15229b39a33615ebc6d57605f7c43f6906739d\n"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(HashCli, NonUtf8InputIsMisuse) {
  const auto run = runCli({"hash"}, "\xff\xfe");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err, "");
}

TEST(HashCli, BadSwitchValueIsMisuse) {
  EXPECT_EQ(runCli({"hash", "--uppercase=maybe"}, "x").status, 2);
}

// libcrypto configured with its base provider only has no digests at all (as a restricted system
// configuration can leave it): MD5 still comes from the built-in implementation, the SHA rows are
// left out, the warning goes to standard error and the exit status stays 0.
TEST(HashCli, WithoutShaPrintsMd5AloneAndWarns) {
  const char* root = std::getenv("QB_TEST_ROOT");
  ASSERT_NE(root, nullptr) << "run through tests/isolated.sh";
  const std::string conf = std::string(root) + "/openssl-base-only.cnf";
  std::ofstream(conf) << "openssl_conf = openssl_init\n[openssl_init]\nproviders = provider_sect\n"
                         "[provider_sect]\nbase = base_sect\n[base_sect]\nactivate = 1\n";
  const auto run = qb::testkit::runProcess({"hash", "--uppercase=on"}, "hello world", {"OPENSSL_CONF=" + conf});
  std::remove(conf.c_str());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "MD5\t5EB63BBBE01EEED093CB22BB8F5ACDC3\n");
  EXPECT_EQ(run.err, "WebCrypto is unavailable in this environment\n");
}

}  // namespace
