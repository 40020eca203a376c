// The two writers of the XML formatter and the engine's entry point.
//
// FormatWriter prints as the events arrive. An element's own lines depend on its significant children
// (all children but white-space-only text): none gives `<a/>`, a single text gives `<a>text</a>`, and
// anything else gives an opening line, the children one level deeper and a closing line. So each open
// element waits in a frame until its second significant child (or its end) decides its shape; the
// frames form an explicit stack, as deep as the parser allows.
//
// MinifyWriter serialises the document (a start tag closes as `/>` when no child follows), and a last
// linear pass removes every run of white space that stands between a `>` and the next `<`.

#include <string>
#include <vector>

#include "common/text/text.h"
#include "tools/format/xml/xml_engine.h"
#include "tools/format/xml/xml_events.h"

namespace qb::xml {

namespace {

void appendEscaped(std::string& out, std::string_view s, bool attribute) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char* rep = nullptr;
    switch (c) {
      case '&': rep = "&amp;"; break;
      case '<': rep = "&lt;"; break;
      case '>': rep = "&gt;"; break;
      case '"': rep = attribute ? "&quot;" : nullptr; break;
      default: break;
    }
    if (!rep) continue;
    out.append(s.data() + start, i - start);
    out += rep;
    start = i + 1;
  }
  out.append(s.data() + start, s.size() - start);
}

void appendAttributes(std::string& out, const std::vector<Attribute>& attributes) {
  for (const Attribute& a : attributes) {
    out += ' ';
    out += a.name;
    out += "=\"";
    appendEscaped(out, a.value, true);
    out += '"';
  }
}

class FormatWriter final : public EventSink {
 public:
  std::string take() { return std::move(out_); }

  void doctype(std::string_view, std::string_view, std::string_view) override {}

  void startElement(std::string_view name, const std::vector<Attribute>& attributes) override {
    settleParent();
    if (depth_ == frames_.size()) frames_.emplace_back();
    Frame& f = frames_[depth_++];
    f.open.assign(name);
    f.nameLength = name.size();
    appendAttributes(f.open, attributes);
    f.shape = Shape::Empty;
    f.text.clear();
  }

  void endElement(std::string_view) override {
    Frame& f = frames_[--depth_];
    startLine(depth_);
    if (f.shape == Shape::Empty) {
      out_ += '<';
      out_ += f.open;
      out_ += "/>";
      return;
    }
    if (f.shape == Shape::OneText) {
      out_ += '<';
      out_ += f.open;
      out_ += '>';
      appendEscaped(out_, f.text, false);
    }
    out_ += "</";
    out_.append(f.open, 0, f.nameLength);
    out_ += '>';
  }

  void text(std::string_view text) override {
    if (depth_ == 0 || qb::text::isBlank(text)) return;  // white-space-only text is not significant
    Frame& parent = frames_[depth_ - 1];
    if (parent.shape == Shape::Empty) {
      parent.shape = Shape::OneText;
      parent.text.assign(text);
      return;
    }
    settleParent();
    printText(text, depth_);
  }

  void cdata(std::string_view content) override {
    settleParent();
    startLine(depth_);
    out_ += "<![CDATA[";
    out_ += content;
    out_ += "]]>";
  }

  void comment(std::string_view content) override {
    settleParent();
    startLine(depth_);
    out_ += "<!--";
    out_ += content;
    out_ += "-->";
  }

  void processingInstruction(std::string_view, std::string_view) override {
    if (depth_ == 0) {
      startLine(0);
      out_ += "<?xml version=\"1.0\"?>";
      return;
    }
    settleParent();  // a significant child, though it prints no line
  }

 private:
  enum class Shape { Empty, OneText, Block };
  struct Frame {
    std::string open;  // name and attributes, escaped, without the angle brackets
    std::size_t nameLength = 0;
    Shape shape = Shape::Empty;
    std::string text;  // the first significant child while it is a text and the only one
  };

  void startLine(std::size_t depth) {
    if (!out_.empty()) out_ += '\n';
    out_.append(2 * depth, ' ');
  }

  void printText(std::string_view text, std::size_t depth) {
    const std::string_view trimmed = qb::text::trimWide(text);
    if (trimmed.empty()) return;
    startLine(depth);
    appendEscaped(out_, trimmed, false);
  }

  // A further significant child arrives: the parent becomes a block, printing its opening line (and
  // the text it was holding) now.
  void settleParent() {
    if (depth_ == 0) return;
    Frame& parent = frames_[depth_ - 1];
    if (parent.shape == Shape::Block) return;
    startLine(depth_ - 1);
    out_ += '<';
    out_ += parent.open;
    out_ += '>';
    if (parent.shape == Shape::OneText) printText(parent.text, depth_);
    parent.shape = Shape::Block;
  }

  std::string out_;
  std::vector<Frame> frames_;  // frames_[0 .. depth_) are open; the rest keep their buffers for reuse
  std::size_t depth_ = 0;
};

class MinifyWriter final : public EventSink {
 public:
  std::string take() {
    removeSpaceBetweenTags();
    return std::move(out_);
  }

  void doctype(std::string_view name, std::string_view publicId, std::string_view systemId) override {
    out_ += "<!DOCTYPE ";
    out_ += name;
    if (!publicId.empty()) {
      out_ += " PUBLIC \"";
      out_ += publicId;
      out_ += '"';
      if (!systemId.empty()) {
        out_ += " \"";
        out_ += systemId;
        out_ += '"';
      }
    } else if (!systemId.empty()) {
      out_ += " SYSTEM \"";
      out_ += systemId;
      out_ += '"';
    }
    out_ += '>';
  }

  void startElement(std::string_view name, const std::vector<Attribute>& attributes) override {
    closeStartTag();
    out_ += '<';
    out_ += name;
    appendAttributes(out_, attributes);
    startTagOpen_ = true;
  }

  void endElement(std::string_view name) override {
    if (startTagOpen_) {
      out_ += "/>";
      startTagOpen_ = false;
      return;
    }
    out_ += "</";
    out_ += name;
    out_ += '>';
  }

  void text(std::string_view text) override {
    closeStartTag();
    appendEscaped(out_, text, false);
  }

  void cdata(std::string_view content) override {
    closeStartTag();
    out_ += "<![CDATA[";
    out_ += content;
    out_ += "]]>";
  }

  void comment(std::string_view content) override {
    closeStartTag();
    out_ += "<!--";
    out_ += content;
    out_ += "-->";
  }

  void processingInstruction(std::string_view target, std::string_view data) override {
    closeStartTag();
    out_ += "<?";
    out_ += target;
    if (!data.empty()) {
      out_ += ' ';
      out_ += data;
    }
    out_ += "?>";
  }

 private:
  void closeStartTag() {
    if (!startTagOpen_) return;
    out_ += '>';
    startTagOpen_ = false;
  }

  // In place: a run of the wide white-space set between `>` and `<` is dropped.
  void removeSpaceBetweenTags() {
    std::size_t w = 0;
    const std::size_t n = out_.size();
    std::size_t r = 0;
    while (r < n) {
      const char c = out_[r];
      out_[w++] = c;
      ++r;
      if (c != '>') continue;
      std::size_t end = r;
      while (end < n) {
        const qb::text::Decoded d = qb::text::decodeAt(out_, end);
        if (!d.valid || !qb::isWideSpace(d.cp)) break;
        end += d.len;
      }
      if (end > r && end < n && out_[end] == '<') r = end;
    }
    out_.resize(w);
  }

  std::string out_;
  bool startTagOpen_ = false;
};

}  // namespace

qb::Result<std::string> formatXml(std::string_view text, const Options& options) {
  if (qb::text::isBlank(text)) return std::string();
  bool ok = false;
  if (options.mode == Mode::Minify) {
    MinifyWriter writer;
    std::string message = parseXml(text, writer, ok);
    if (!ok) return qb::Failure::plain(std::move(message));
    return writer.take();
  }
  FormatWriter writer;
  std::string message = parseXml(text, writer, ok);
  if (!ok) return qb::Failure::plain(std::move(message));
  return writer.take();
}

}  // namespace qb::xml
