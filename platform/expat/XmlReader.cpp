/*
 * Runs expat over bytes in memory or a file and passes element starts, ends and text to the
 * handler while parsing. Both readers take a prepared parser from MakeParser, feed it chunk by
 * chunk, mark the end of input and stop at the first failure. A handler may therefore have seen
 * part of a document before the result is false. The optional error text is written only on
 * failure.
 */
#include "platform/expat/XmlReader.h"

#include <expat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/posix/Files.h"

namespace platform {

namespace {

constexpr size_t kChunk = 256 * 1024;

struct ParserDeleter {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// The name and attribute strings belong to expat and last only for this callback, so a handler
// must copy what it keeps.
void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<XmlHandler*>(data)->StartElement(name, XmlAttributes(attributes));
}

void XMLCALL OnEnd(void* data, const XML_Char* name) { static_cast<XmlHandler*>(data)->EndElement(name); }

// The text is not zero-terminated, hence the length. Expat may split one run of text over several
// calls, so a handler has to join the pieces.
void XMLCALL OnText(void* data, const XML_Char* text, int length) {
  static_cast<XmlHandler*>(data)->Characters(std::string_view(text, static_cast<size_t>(length)));
}

Parser MakeParser(XmlHandler& handler) {
  Parser parser(XML_ParserCreate(nullptr));
  if (!parser) return parser;
  // Only the address is stored; the handler must outlive the parser.
  XML_SetUserData(parser.get(), &handler);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  // A list names no outside document; none is ever fetched.
  XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  return parser;
}

bool Fail(XML_Parser parser, std::string* error) {
  if (error) {
    *error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
             std::to_string(XML_GetCurrentLineNumber(parser));
  }
  return false;
}

}  // namespace

std::string_view XmlAttributes::Get(std::string_view name) const {
  if (!pairs_) return {};
  // The array alternates names and values and ends with a null name. An absent attribute and one
  // with an empty value both give an empty view.
  for (const char** at = pairs_; at[0] && at[1]; at += 2) {
    if (name == at[0]) return at[1];
  }
  return {};
}

bool ReadXmlBytes(std::string_view bytes, XmlHandler& handler, std::string* error) {
  Parser parser = MakeParser(handler);
  if (!parser) {
    if (error) *error = "out of memory";
    return false;
  }
  // Fed in chunks as a file would be, so that the length always fits expat's int.
  do {
    // 600000 bytes go in as 262144, 262144 and 75712, the last marked final. Empty input still
    // makes one final call, so expat can report the missing root element.
    const size_t take = bytes.size() < kChunk ? bytes.size() : kChunk;
    const bool last = take == bytes.size();
    if (XML_Parse(parser.get(), bytes.data(), static_cast<int>(take), last ? 1 : 0) != XML_STATUS_OK)
      return Fail(parser.get(), error);
    bytes.remove_prefix(take);
  } while (!bytes.empty());
  return true;
}

bool ReadXmlFile(const Text& path, XmlHandler& handler, std::string* error) {
  const std::string native = ToUtf8(ResolveCase(path));
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  Parser parser = MakeParser(handler);
  // From here on a failure clears ok or leaves the loop instead of returning, so that the
  // descriptor is closed on every path.
  bool ok = static_cast<bool>(parser);
  if (!ok && error) *error = "out of memory";
  while (ok) {
    // Reading straight into expat's own buffer saves a copy; a buffer is requested again for each
    // round.
    void* buffer = XML_GetBuffer(parser.get(), static_cast<int>(kChunk));
    if (!buffer) {
      ok = Fail(parser.get(), error);
      break;
    }
    const ssize_t got = ::read(fd, buffer, kChunk);
    if (got < 0) {
      // A signal interrupted the read before any data arrived, so it is simply tried again.
      if (errno == EINTR) continue;
      if (error) *error = std::string("read failed: ") + std::strerror(errno);
      ok = false;
      break;
    }
    // A short read is not the end; only 0 bytes is. That empty final call lets expat report a
    // document that breaks off early.
    if (XML_ParseBuffer(parser.get(), static_cast<int>(got), got == 0 ? 1 : 0) != XML_STATUS_OK) {
      ok = Fail(parser.get(), error);
      break;
    }
    if (got == 0) break;
  }
  ::close(fd);
  return ok;
}

}  // namespace platform
