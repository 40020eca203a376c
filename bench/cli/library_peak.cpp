// The libraries' own peak on an input, for comparison with the CLI tools that build their tree with
// them: parses standard input with libxml2 (as a document, entities replaced, no network) or with
// gumbo, frees the tree and exits. Its maximum resident size is the library's peak.
//   library_peak xml|html < FILE
#include <gumbo.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  size_t cap = 1 << 20, len = 0;
  char* buf = static_cast<char*>(std::malloc(cap));
  for (size_t n; buf && (n = fread(buf + len, 1, cap - len, stdin)) > 0;) {
    len += n;
    if (len == cap) buf = static_cast<char*>(std::realloc(buf, cap *= 2));
  }
  if (!buf) return 3;
  if (strcmp(argv[1], "xml") == 0) {
    xmlDocPtr doc = xmlReadMemory(buf, static_cast<int>(len), nullptr, nullptr, XML_PARSE_NOENT | XML_PARSE_NONET);
    if (doc) xmlFreeDoc(doc);
  } else {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, buf, len);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  free(buf);
  return 0;
}
