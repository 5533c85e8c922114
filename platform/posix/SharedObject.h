#pragma once
// Loadable shared objects (the plug-ins). An object once loaded stays loaded for the rest of the run: a
// plug-in may leave threads or callbacks behind that would crash the process if its code went away.

#include <memory>

#include "platform/Text.h"

namespace platform {

class SharedObject {
 public:
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;

  // Loads the object at the path, with every reference resolved at once; nullptr when it is not a loadable
  // object for this machine. A path without "/" is taken in the working directory, never searched for in
  // the system's library folders. On failure `error`, when given, receives the loader's reason.
  static std::shared_ptr<SharedObject> Open(const Text& path, Text* error = nullptr);
  // The address of an exported symbol, nullptr when the object has none.
  void* Symbol(const char* name) const;

 private:
  explicit SharedObject(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace platform
