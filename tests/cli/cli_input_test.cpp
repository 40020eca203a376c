// Standard input as the process reads it (a mapped file from its offset, a pipe, a directory) and
// the threaded UTF-8 check, whose slice boundaries must never change a verdict.
#include "cli/input.h"
#include "common/text/text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

using qb::cli::InputBytes;
using qb::cli::validUtf8;

// 24 MiB: three 8 MiB slices at least, so the check runs on several threads.
constexpr std::size_t kLarge = 24u << 20;

std::string tempFile(const std::string& content) {
  char name[] = "/tmp/qb-cli-input.XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(fd);
  return name;
}

TEST(CliInput, LargeTextVerdictsAtEveryPlace) {
  // A character of each length placed across each place a slice could end, valid and broken.
  const std::string characters[] = {"\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80"};
  for (const std::string& c : characters) {
    for (std::size_t cut : {kLarge / 3, kLarge / 2, 2 * kLarge / 3}) {
      for (std::size_t back = 0; back < c.size(); ++back) {
        std::string text(kLarge, 'a');
        text.replace(cut - back, c.size(), c);
        EXPECT_TRUE(validUtf8(text)) << c.size() << "-byte character at " << cut << " - " << back;
        std::string cutShort = text;
        cutShort[cut - back + c.size() - 1] = 'a';  // the last continuation byte is missing
        EXPECT_FALSE(validUtf8(cutShort)) << c.size() << "-byte character cut short at " << cut << " - " << back;
      }
    }
  }
}

TEST(CliInput, LargeTextRejectsWhatTheTextLayerRejects) {
  // Overlong, surrogate, beyond U+10FFFF, a lone continuation byte, a lead at the very end.
  const std::string bad[] = {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF"};
  for (const std::string& b : bad) {
    for (std::size_t at : {std::size_t{0}, kLarge / 2, kLarge - b.size()}) {
      std::string text(kLarge, 'z');
      text.replace(at, b.size(), b);
      EXPECT_FALSE(validUtf8(text)) << "at " << at;
      EXPECT_EQ(validUtf8(text), qb::text::isUtf8(text));
    }
  }
  std::string tail(kLarge, 'z');
  tail.back() = '\xE4';
  EXPECT_FALSE(validUtf8(tail));
  EXPECT_TRUE(validUtf8(""));
}

TEST(CliInput, RegularFileFromItsOffset) {
  const std::string path = tempFile("skip this|the rest \xC3\xA9");
  const int fd = open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(lseek(fd, 10, SEEK_SET), 10);
  InputBytes input;
  std::string reason;
  ASSERT_TRUE(input.readAll(fd, &reason)) << reason;
  EXPECT_EQ(input.view(), "the rest \xC3\xA9");
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 21);  // consumed, as a reader that read it all leaves it
  close(fd);
  std::remove(path.c_str());
}

TEST(CliInput, EmptyFilePipeAndDirectory) {
  const std::string empty = tempFile("");
  const int fd = open(empty.c_str(), O_RDONLY);
  InputBytes input;
  std::string reason;
  ASSERT_TRUE(input.readAll(fd, &reason));
  EXPECT_EQ(input.view(), "");
  close(fd);
  std::remove(empty.c_str());

  // A pipe larger than its buffer and the first read block: written by another thread meanwhile.
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string sent(3u << 20, 'p');
  sent[12345] = 'q';
  std::thread writer([&] {
    std::size_t at = 0;
    while (at < sent.size()) at += static_cast<std::size_t>(write(ends[1], sent.data() + at, sent.size() - at));
    close(ends[1]);
  });
  InputBytes piped;
  ASSERT_TRUE(piped.readAll(ends[0], &reason));
  writer.join();
  close(ends[0]);
  EXPECT_EQ(piped.view(), sent);

  const int dir = open("/tmp", O_RDONLY);
  InputBytes none;
  EXPECT_FALSE(none.readAll(dir, &reason));
  EXPECT_EQ(reason, "Is a directory");
  close(dir);
}

}  // namespace
