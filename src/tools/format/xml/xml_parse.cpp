// libxml2's SAX2 parser turned into the event stream of xml_events.h.
//
// The parser context keeps SAX2's own handlers for the document shell and the internal subset, so that
// entities declared there are known and replaced; every content callback is ours and builds nothing.
// The first error stops the parse. Namespace errors and an undeclared entity, which libxml2 reports
// but would let pass (the latter only as a warning when an external DTD is named but not loaded), count
// as errors here. External entities and DTDs are never read: the options leave DTD loading off and
// the entity loader refuses every resource.

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstring>
#include <mutex>
#include <string>

#include "common/text/text.h"
#include "tools/format/xml/xml_events.h"

namespace qb::xml {

namespace {

struct ParseState {
  EventSink* sink = nullptr;
  std::string pendingText;  // character data of the current text node, not yet delivered
  bool failed = false;
  std::string message;
  // Scratch space for qualified names of one start tag, reused between tags.
  std::string names;
  std::vector<std::size_t> nameEnds;
  std::vector<Attribute> attributes;
  std::string endName;
};

ParseState& stateOf(void* ctx) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  return *static_cast<ParseState*>(ctxt->_private);
}

std::string_view view(const xmlChar* s) {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

void flushText(ParseState& st) {
  if (st.pendingText.empty()) return;
  st.sink->text(st.pendingText);
  st.pendingText.clear();
}

void appendQualified(std::string& out, const xmlChar* prefix, const xmlChar* local) {
  if (prefix) {
    out += view(prefix);
    out += ':';
  }
  out += view(local);
}

// --- content callbacks ---------------------------------------------------------------------------

void onStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int nbNamespaces,
                    const xmlChar** namespaces, int nbAttributes, int nbDefaulted, const xmlChar** attributes) {
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  flushText(st);
  // Build every qualified name into one buffer first, then take views, so no view dangles.
  st.names.clear();
  st.nameEnds.clear();
  appendQualified(st.names, prefix, localname);
  st.nameEnds.push_back(st.names.size());
  for (int i = 0; i < nbNamespaces; ++i) {
    const xmlChar* nsPrefix = namespaces[2 * i];
    st.names += "xmlns";
    if (nsPrefix) {
      st.names += ':';
      st.names += view(nsPrefix);
    }
    st.nameEnds.push_back(st.names.size());
  }
  const int written = nbAttributes - nbDefaulted;  // attributes defaulted from the DTD were not written
  for (int i = 0; i < written; ++i) {
    appendQualified(st.names, attributes[5 * i + 1], attributes[5 * i]);
    st.nameEnds.push_back(st.names.size());
  }
  auto nameAt = [&](std::size_t k) {
    const std::size_t begin = k == 0 ? 0 : st.nameEnds[k - 1];
    return std::string_view(st.names).substr(begin, st.nameEnds[k] - begin);
  };
  st.attributes.clear();
  std::size_t k = 1;
  for (int i = 0; i < nbNamespaces; ++i, ++k) st.attributes.push_back({nameAt(k), view(namespaces[2 * i + 1])});
  for (int i = 0; i < written; ++i, ++k) {
    const char* begin = reinterpret_cast<const char*>(attributes[5 * i + 3]);
    const char* end = reinterpret_cast<const char*>(attributes[5 * i + 4]);
    st.attributes.push_back({nameAt(k), std::string_view(begin, static_cast<std::size_t>(end - begin))});
  }
  st.sink->startElement(nameAt(0), st.attributes);
}

void onEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*) {
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  flushText(st);
  st.endName.clear();
  appendQualified(st.endName, prefix, localname);
  st.sink->endElement(st.endName);
}

void onCharacters(void* ctx, const xmlChar* ch, int len) {
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  st.pendingText.append(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len));
}

void onCdata(void* ctx, const xmlChar* value, int len) {
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  flushText(st);
  st.sink->cdata(std::string_view(reinterpret_cast<const char*>(value), static_cast<std::size_t>(len)));
}

void onComment(void* ctx, const xmlChar* value) {
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  // Comments inside the internal subset are not nodes of the document.
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  if (ctxt->inSubset) return;
  flushText(st);
  st.sink->comment(view(value));
}

void onProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data) {
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  if (ctxt->inSubset) return;
  flushText(st);
  st.sink->processingInstruction(view(target), view(data));
}

void onInternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId, const xmlChar* systemId) {
  xmlSAX2InternalSubset(ctx, name, externalId, systemId);  // keeps the declared entities
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  st.sink->doctype(view(name), view(externalId), view(systemId));
}

// An external entity is never read, so a reference to one cannot be replaced: rather than drop its
// text silently, the document is refused.
xmlEntityPtr onGetEntity(void* ctx, const xmlChar* name) {
  xmlEntityPtr entity = xmlSAX2GetEntity(ctx, name);
  if (entity && entity->etype == XML_EXTERNAL_GENERAL_PARSED_ENTITY) {
    ParseState& st = stateOf(ctx);
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    if (!st.failed && !ctxt->inSubset) {
      st.failed = true;
      st.message = "External entity '" + std::string(view(name)) + "' is not loaded";
      const int line = ctxt->input ? ctxt->input->line : 0;
      const int column = ctxt->input ? ctxt->input->col : 0;
      if (line > 0) st.message += " at line " + std::to_string(line) + ", column " + std::to_string(column);
      xmlStopParser(ctxt);
    }
    return nullptr;
  }
  return entity;
}

xmlParserInputPtr refuseEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }
xmlParserInputPtr refuseResource(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

// libxml2 reports a few errors (a failed encoding conversion) to its generic handler, which prints on
// standard error; they reach the parse as errors anyway.
void quiet(void*, const char*, ...) {}

// --- errors --------------------------------------------------------------------------------------

bool countsAsError(const xmlError* e) {
  // Warnings pass (a relative namespace name, say), except the undeclared entity.
  return e->level >= XML_ERR_ERROR || e->code == XML_WAR_UNDECLARED_ENTITY;
}

void onError(void* ctx, xmlErrorPtr e) {
  if (!e || !countsAsError(e)) return;
  auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
  ParseState& st = stateOf(ctx);
  if (st.failed) return;
  st.failed = true;
  std::string_view text = qb::text::trimWide(view(reinterpret_cast<const xmlChar*>(e->message)));
  st.message = text.empty() ? std::string("parse error") : std::string(text);
  // libxml2's depth limit names a parser option the user cannot set; say what it means instead.
  if (st.message.rfind("Excessive depth in document", 0) == 0)
    st.message = "The document is nested more than " + std::to_string(xmlParserMaxDepth) + " levels deep";
  if (e->line > 0) {
    st.message += " at line " + std::to_string(e->line);
    if (e->int2 > 0) st.message += ", column " + std::to_string(e->int2);
  }
  xmlStopParser(ctxt);
}

void initLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Process-wide: no part of the program reads external XML resources.
    xmlSetExternalEntityLoader(refuseResource);
  });
}

xmlSAXHandler makeHandler() {
  xmlSAXHandler h;
  std::memset(&h, 0, sizeof h);
  xmlSAXVersion(&h, 2);  // SAX2 defaults for the document shell, the DTD and entity lookup
  h.startElementNs = onStartElement;
  h.endElementNs = onEndElement;
  h.startElement = nullptr;
  h.endElement = nullptr;
  h.characters = onCharacters;
  h.ignorableWhitespace = onCharacters;
  h.cdataBlock = onCdata;
  h.comment = onComment;
  h.processingInstruction = onProcessingInstruction;
  h.internalSubset = onInternalSubset;
  h.externalSubset = nullptr;  // never load an external DTD
  h.resolveEntity = refuseEntity;
  h.getEntity = onGetEntity;
  h.reference = nullptr;
  h.serror = onError;
  h.error = nullptr;
  h.warning = nullptr;
  h.fatalError = nullptr;
  return h;
}

}  // namespace

std::string parseXml(std::string_view text, EventSink& sink, bool& ok) {
  initLibrary();
  xmlSetGenericErrorFunc(nullptr, quiet);  // per thread
  ok = false;
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return "the document is too large";
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size()));
  if (!ctxt) return "parse error";
  // Entities are replaced (their declared text, never an external resource); no network, no DTD
  // loading, and the input is always UTF-8 whatever its declaration says.
  xmlCtxtUseOptions(ctxt, XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_IGNORE_ENC);
  auto* handler = static_cast<xmlSAXHandler*>(xmlMalloc(sizeof(xmlSAXHandler)));
  if (!handler) {
    xmlFreeParserCtxt(ctxt);
    return "parse error";
  }
  *handler = makeHandler();
  xmlFree(ctxt->sax);
  ctxt->sax = handler;
  ctxt->userData = ctxt;  // SAX2's own handlers expect the context
  ParseState st;
  st.sink = &sink;
  ctxt->_private = &st;

  xmlParseDocument(ctxt);
  if (!st.failed && !ctxt->wellFormed) {
    st.failed = true;
    st.message = "parse error";
  }
  if (!st.failed) flushText(st);
  if (ctxt->myDoc) xmlFreeDoc(ctxt->myDoc);
  ctxt->myDoc = nullptr;
  xmlFreeParserCtxt(ctxt);
  ok = !st.failed;
  return st.failed ? st.message : std::string();
}

}  // namespace qb::xml
