#include "core/Paths.h"

#include "platform/posix/Files.h"
#include "platform/posix/System.h"

Text ProgramDir() {
  Text folder = platform::CurrentFolder();
  // The root folder would otherwise give "//cache/".
  return folder == u"/" ? Text() : folder;
}

Text CacheDir() { return ProgramDir() + u"/cache/"; }

Text DataDir() { return ProgramDir() + u"/data/"; }

Text LibraryDir() { return ProgramDir() + u"/library/"; }

Text ParentPath(TextView path) {
  const size_t slash = path.find_last_of(u"/\\");
  if (slash == TextView::npos) return {};
  return Text(path.substr(0, slash));
}

Text NormalizeSlashes(TextView path) {
  const Text slashed = Replace(path, u"\\", u"/");
  const bool network = StartsWith(slashed, u"//");
  const Text folded = Replace(slashed, u"//", u"/");
  return network ? u"/" + folded : folded;
}

Text ComputerName() { return platform::HostName(); }
