#include "platform/posix/SharedObject.h"

#include <dlfcn.h>

#include <string>

namespace platform {

std::shared_ptr<SharedObject> SharedObject::Open(const Text& path, Text* error) {
  std::string name = ToUtf8(path);
  // dlopen searches the library path for a bare name; a plug-in must come from where it was found.
  if (name.find('/') == std::string::npos) name = "./" + name;
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = ::dlerror();
    if (error) *error = reason ? FromUtf8(reason) : Text(u"unknown reason");
    return nullptr;
  }
  // Never closed, see the header.
  return std::shared_ptr<SharedObject>(new SharedObject(handle));
}

void* SharedObject::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace platform
