// The gumbo arena: blocks are aligned, distinct and keep their contents; freed blocks are reused so
// grow-by-copy does not pile up memory; large blocks go back at once; and a parse through the arena
// builds the same tree as one through malloc.
#include "common/html/gumbo_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using qb::html::GumboArena;

struct Held {
  unsigned char* at;
  std::size_t size;
  unsigned char fill;
};

void fill(const Held& h) { std::memset(h.at, h.fill, h.size); }

bool intact(const Held& h) {
  for (std::size_t i = 0; i < h.size; ++i)
    if (h.at[i] != h.fill) return false;
  return true;
}

TEST(GumboArena, BlocksAreAlignedDistinctAndKeepTheirBytes) {
  GumboArena arena;
  const std::size_t sizes[] = {0, 1, 7, 8, 9, 23, 24, 25, 40, 41, 100, 1000, 4095,
                               GumboArena::kLargeLimit - 9, GumboArena::kLargeLimit - 8,
                               GumboArena::kLargeLimit - 7, GumboArena::kLargeLimit, 1 << 20};
  std::vector<Held> held;
  unsigned char mark = 1;
  for (int round = 0; round < 50; ++round) {
    for (const std::size_t size : sizes) {
      Held h{static_cast<unsigned char*>(arena.allocate(size)), size, mark++};
      ASSERT_NE(h.at, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(h.at) % 16, 0u) << size;
      fill(h);
      held.push_back(h);
    }
  }
  for (const Held& h : held) EXPECT_TRUE(intact(h)) << h.size;
  for (std::size_t i = 1; i < held.size(); ++i) EXPECT_NE(held[i].at, held[i - 1].at);
  arena.release(nullptr);
}

// Random allocations and frees, as a parse makes them: live blocks never overlap and a freed block
// handed out again is the same size class.
TEST(GumboArena, RandomChurnNeverOverlapsLiveBlocks) {
  GumboArena arena;
  std::mt19937 random(12);
  std::vector<Held> live;
  for (int step = 0; step < 200'000; ++step) {
    if (!live.empty() && random() % 5 < 2) {
      const std::size_t pick = random() % live.size();
      ASSERT_TRUE(intact(live[pick])) << step;
      arena.release(live[pick].at);
      live[pick] = live.back();
      live.pop_back();
    } else {
      const std::size_t size = random() % 8 == 0 ? random() % 40'000 : random() % 300;
      Held h{static_cast<unsigned char*>(arena.allocate(size)), size, static_cast<unsigned char>(step)};
      fill(h);
      live.push_back(h);
    }
  }
  for (const Held& h : live) EXPECT_TRUE(intact(h));
}

TEST(GumboArena, FreedBlocksAreReused) {
  GumboArena arena;
  void* a = arena.allocate(100);
  arena.release(a);
  EXPECT_EQ(arena.allocate(104), a);  // the same class: 112 bytes with the header
  // A buffer grown by allocate-copy-free, many times over, as gumbo grows strings and vectors: the
  // arena holds about one set of the sizes, not one per round.
  for (int round = 0; round < 200; ++round) {
    std::size_t size = 8;
    void* buffer = arena.allocate(size);
    while (size < 12'000) {
      void* bigger = arena.allocate(size * 2);
      std::memcpy(bigger, buffer, size);
      arena.release(buffer);
      buffer = bigger;
      size *= 2;
    }
    arena.release(buffer);
  }
  EXPECT_LT(arena.reservedBytes(), 256u * 1024);
}

TEST(GumboArena, LargeBlocksGoBackAtOnce) {
  GumboArena arena;
  const std::size_t before = arena.reservedBytes();
  void* big = arena.allocate(8 << 20);
  std::memset(big, 7, 8 << 20);
  EXPECT_GE(arena.reservedBytes(), before + (8u << 20));
  arena.release(big);
  EXPECT_EQ(arena.reservedBytes(), before);
  // Blocks left allocated are freed with the arena (checked by the leak sanitizer where it runs).
  arena.allocate(1 << 20);
  arena.allocate(5);
}

// Tag, attribute and text of every node in document order.
std::string describe(const GumboNode* root) {
  std::string out;
  std::vector<const GumboNode*> stack{root};
  while (!stack.empty()) {
    const GumboNode* node = stack.back();
    stack.pop_back();
    out += std::to_string(node->type) + ":";
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) {
      out += gumbo_normalized_tagname(node->v.element.tag);
      const GumboVector& attrs = node->v.element.attributes;
      for (unsigned i = 0; i < attrs.length; ++i) {
        const auto* attr = static_cast<const GumboAttribute*>(attrs.data[i]);
        out += std::string(" ") + attr->name + "=" + attr->value;
      }
      const GumboVector& children = node->v.element.children;
      for (unsigned i = children.length; i > 0; --i) stack.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
    } else if (node->type != GUMBO_NODE_DOCUMENT) {
      out += node->v.text.text;
    }
    out += "\n";
  }
  return out;
}

TEST(GumboArena, ParseBuildsTheSameTreeAsMalloc) {
  std::string doc = "<!doctype html><table><tr><td>a<b>b<i>c</b>d</i><p>e";
  for (int i = 0; i < 3000; ++i)
    doc += "<div class=\"c" + std::to_string(i) + "\" id=x" + std::to_string(i) + ">t &amp; " + std::string(i % 97, 'z') +
           "<!-- c --><script>if (a<b) x()</script><template>t</template></div>";
  GumboOutput* plain = gumbo_parse(doc.c_str());
  const std::string expected = describe(plain->document);
  gumbo_destroy_output(&kGumboDefaultOptions, plain);

  GumboArena arena;
  GumboOptions options = kGumboDefaultOptions;
  arena.install(options);
  const GumboOutput* pooled = gumbo_parse_with_options(&options, doc.data(), doc.size());
  EXPECT_EQ(describe(pooled->document), expected);
}

}  // namespace
