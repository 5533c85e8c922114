/*
 * Derives the program's folders from the working directory, tidies path text and sets a window's
 * icon. The folder functions all build on ProgramDir and ask for the working directory on each
 * call, so they follow it if it changes. The path helpers work on text alone and never look at the
 * disk.
 */
#include "core/Paths.h"

#include <algorithm>

#include "platform/Resources.h"
#include "platform/image/ImageDecode.h"
#include "platform/image/Scale.h"
#include "platform/posix/Files.h"
#include "platform/posix/System.h"
#include "platform/sdl/Window.h"

namespace {

constexpr int kIconSide = 128;  // the icon's longer side in pixels; desktops scale it further
constexpr char kLogo[] = "logo_Arcovex.png";

}  // namespace

Text ProgramDir() {
  Text folder = platform::CurrentFolder();
  // The root folder would otherwise give "//cache/".
  return folder == u"/" ? Text() : folder;
}

Text CacheDir() { return ProgramDir() + u"/cache/"; }

Text DataDir() { return ProgramDir() + u"/data/"; }

Text LibraryDir() { return ProgramDir() + u"/library/"; }

// "a/b/" gives "a/b", and "/a" gives an empty text.
Text ParentPath(TextView path) {
  const size_t slash = path.find_last_of(u"/\\");
  if (slash == TextView::npos) return {};
  return Text(path.substr(0, slash));
}

Text NormalizeSlashes(TextView path) {
  const Text slashed = Replace(path, u"\\", u"/");
  // Tested after the backslashes are converted, so "\\host\a" counts as a network path too.
  // Folding leaves "/host/a", and the return puts the lost slash back.
  const bool network = StartsWith(slashed, u"//");
  const Text folded = Replace(slashed, u"//", u"/");
  return network ? u"/" + folded : folded;
}

Text ComputerName() { return platform::HostName(); }

void SetWindowIconFromExe(const Text& file, platform::Window* window) {
  if (!window) return;
  window->Focus();
  TPixmap picture;
  const Text path = platform::ResolveCase(file);
  if (platform::KindOf(path) != platform::FileKind::File || !platform::DecodeImageFile(path, picture)) {
    const platform::EmbeddedFile* logo = platform::FindEmbedded(kLogo);
    if (!logo || !platform::DecodeImage(logo->Bytes, picture)) return;
  }
  const int longer = std::max(picture.Width, picture.Height);
  if (longer > kIconSide) {
    // Keeps the proportions: 512 x 256 becomes 128 x 64. The minimum of 1 saves very thin
    // pictures, as 1000 x 4 would otherwise get height 0.
    picture = platform::ScalePixmap(picture, std::max(1, picture.Width * kIconSide / longer),
                                    std::max(1, picture.Height * kIconSide / longer));
  }
  window->SetIcon(picture);
}
