#pragma once
// A streaming XML reader over expat: the document is fed in chunks and every element start, element end
// and run of character data is handed to a handler as it is parsed, so a list of hundreds of megabytes is
// never held in memory. Names and values arrive as UTF-8 with entities decoded; external entities are never
// loaded.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace platform {

// The attributes of one element start, as expat gives them: name, value, name, value ..., then null.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The value of the attribute named exactly `name`; empty when the element has none.
  std::string_view Get(std::string_view name) const;

 private:
  const char** pairs_;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void StartElement(std::string_view name, const XmlAttributes& attributes) = 0;
  virtual void EndElement(std::string_view name) = 0;
  // A run of character data inside the current element; one text may arrive in several runs.
  virtual void Characters(std::string_view text) = 0;
};

// Parses the file at `path` (looked up case-insensitively like every file), handing what it finds to
// `handler`. False when the file cannot be read or is not well-formed XML: `error` then says why and where,
// and everything before the fault has been handed over.
bool ReadXmlFile(const Text& path, XmlHandler& handler, std::string* error = nullptr);
// The same over bytes in memory.
bool ReadXmlBytes(std::string_view bytes, XmlHandler& handler, std::string* error = nullptr);

}  // namespace platform
