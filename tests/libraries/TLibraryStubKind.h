#pragma once
// A library kind for tests: answers nothing, and records what its loader saw of the database file.

#include <memory>
#include <vector>

#include "core/TFileInfo.h"
#include "core/TInfo.h"
#include "libraries/TLibrary.h"

class StubKind : public TLibrary {
 public:
  StubKind() { Format = u"Albums"; }

  Text FirstBlockLine;      // the first line of the kind block, as Loader read it
  int VersionAtLoad = -1;   // LibraryFileVersion while Loader ran
  Text BlockLine = u"stub"; // what Save writes after the header

  int Add2Queue(const Text&, int) override { return 0; }
  Text Check(const Text&, int) override { return {}; }
  Text ConfigHelp(int, int) override { return {}; }
  Text ConfigMenu(int) override { return {}; }
  int ConfigDo(int, const Text&) override { return 0; }
  int countSongs() override { return 0; }
  int Create() override { return 0; }
  int createMask(const std::shared_ptr<TMask>&) override { return 0; }
  int Do(const Text&, const Text&) override { return 0; }
  int Loader(TStream& stream) override {
    FirstBlockLine = stream.ReadLine();
    VersionAtLoad = LibraryFileVersion;
    return 0;
  }
  const std::vector<uint8_t>* GameStart(int) override { return nullptr; }
  int GameEnd() override { return 0; }
  std::shared_ptr<TFileInfo> Random(int) override { return nullptr; }
  int Save(TStream& stream) override {
    Saver(stream);
    stream.WriteLine(BlockLine);
    return 0;
  }
  std::vector<std::shared_ptr<TInfo>> Search(const Text&, int) override { return {}; }

  // Makes "Albums" create stub libraries.
  static void Register() {
    TLibrary::RegisterKind(u"Albums", [] { return std::make_shared<StubKind>(); });
  }
};
