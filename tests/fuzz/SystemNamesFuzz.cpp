// The name databases of the System libraries: the input's lines as ROM file names through the GoodTools
// build (plain and under the gba method) and the masks, and the whole input as a ".nms" name list and as
// an XML ".dat" list over those names, whose ".nms" form is written and read back. Every build ends
// without more games than accepted names.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TVar.h"
#include "libraries/system/TSystem.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("arcovex-fuzz-system-" + std::to_string(std::random_device{}()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

std::vector<Text> Lines(const Text& text) {
  std::vector<Text> lines(1);
  for (const char16_t c : text) {
    if (c == u'\n' || c == u'\r') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

void Rules(TSystem& library) {
  TVar& profile = *library.Settings;
  profile.SetStr(u"game.noremove.1", u"[!]");
  profile.SetStr(u"game.remove.1", u"(Beta)");
  profile.SetStr(u"game.remove.2", u"[b");
  profile.SetStr(u"game.noremove.2", u"(U)");
  profile.SetStr(u"game.replace.1", u"The |");
  profile.SetStr(u"mask.1.general", u"-(");
  profile.SetStr(u"mask.1.filemask.0", u"title");
  profile.SetStr(u"mask.1.filemask.1", u"company");
  profile.SetStr(u"mask.1.filemask.2", u"year");
  profile.SetStr(u"mask.2.general", u"-");
  profile.SetStr(u"mask.2.filemask.0", u"genre");
  profile.SetStr(u"mask.2.filemask.1", u"comment");
  profile.SetStr(u"mask.2.filemask.2", u"comment");
}

size_t Accepted(const TSystem& library, const std::vector<Text>& names) {
  size_t count = 0;
  for (const Text& name : names) {
    const size_t dot = name.rfind(u'.');
    if (dot != Text::npos && dot + 1 < name.size() && library.Ext.find(name.substr(dot + 1)) != Text::npos) ++count;
  }
  return count;
}

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  TLog::LoggingOff = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Text text = FromUtf8(bytes);
  const std::vector<Text> names = Lines(text);

  for (int gba = 0; gba <= 1; ++gba) {
    TSystem library;
    library.Ext = u".smc.zip.gba";
    library.GbaMethod = gba;
    Rules(library);
    const size_t accepted = Accepted(library, names);
    Check(library.GoodToolsFromNames(names).size() <= accepted);
    library.MaskFromNames(names);
    Check(library.GameList.size() <= accepted);
    for (const auto& game : library.GameList) library.CreateShortName(game->Title);
  }

  for (const char* kind : {"list.nms", "list.dat"}) {
    const fs::path path = Folder() / kind;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    TVar list;
    list.Load(FromUtf8(path.string()), 0);
    TSystem library;
    library.Ext = u".smc.zip.gba";
    const bool dat = std::string(kind) == "list.dat";
    library.NamesFromList(list, names, dat ? FromUtf8(path.string()) : Text());
    Check(library.GameList.size() <= Accepted(library, names));
    if (!dat) continue;
    // The written name list reads back without more games than the first reading gave.
    const size_t first = library.GameList.size();
    TVar written;
    written.Load(FromUtf8((Folder() / "list.nms").string()), 0);
    library.NamesFromList(written, names, Text());
    Check(library.GameList.size() <= std::max(first, Accepted(library, names)));
  }
  return 0;
}
