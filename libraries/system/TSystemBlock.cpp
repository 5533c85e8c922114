// The System kind's block of the library database file, after the common header.

#include "core/Log.h"
#include "libraries/system/TSystem.h"

int TSystem::Save(TStream& stream) {
  Saver(stream);
  stream.WriteLine(RomManualPath);
  stream.WriteLine(EmulatorFound);
  stream.WriteLine(IniFile);
  stream.WriteLine(Ext);
  stream.WriteLine(FromInt(useMask));
  for (int k = 1; k <= MaxOptions; ++k) stream.WriteLine(userConfig[static_cast<size_t>(k)]);
  stream.WriteLine(u"0");
  stream.WriteLine(FromInt(static_cast<int64_t>(GameList.size())));
  for (const FilePtr& game : GameList) game->Save(stream);
  stream.WriteLine(FromInt(PDGames));
  stream.WriteLine(FromInt(SystemGenre));
  GenreList->Save(stream);
  stream.WriteLine(SnapDir);
  stream.WriteLine(FromInt(ThumbCorrected));
  TDeleted.Save(stream);
  stream.WriteLine(VideoDir);
  // The owner of the stream closes it: only it can tell whether the file was written.
  return 0;
}

int TSystem::Loader(TStream& stream) {
  SystemLastFolder = Path;
  WriteLog(u"System.Loader() start");
  RomManualPath = stream.ReadLine();
  EmulatorFound = stream.ReadLine();
  IniFile = stream.ReadLine();
  Ext = stream.ReadLine();
  useMask = ParseInt(stream.ReadLine());
  for (int k = 1; k <= MaxOptions; ++k) userConfig[static_cast<size_t>(k)] = stream.ReadLine();
  stream.ReadLine();
  const int count = ParseInt(stream.ReadLine());
  GameList.clear();
  // The count comes from the file: a damaged one ends where the file does.
  for (int k = 0; k < count && !stream.Eof(); ++k) {
    auto game = std::make_shared<TSystem_Files>();
    game->Load(stream);
    GameList.push_back(std::move(game));
  }
  PDGames = ParseInt(stream.ReadLine());
  SystemGenre = ParseInt(stream.ReadLine());
  GenreList = std::make_shared<TGenre>();
  GenreList->Load(stream);
  SnapDir = stream.ReadLine();
  ThumbCorrected = ParseInt(stream.ReadLine());
  TDeleted = TDeleted_FileList();
  if (!stream.Eof()) TDeleted.Load(stream);
  VideoDir = stream.Eof() ? Text() : stream.ReadLine();

  UniqueGames.clear();
  // The short names depend on the list method, which only the profile knows.
  LoadProfile();
  GbaMethod = Lower(Profile(u"list.method")) == u"gba" ? 1 : 0;
  for (const FilePtr& game : GameList) game->ShortName = CreateShortName(game->Title);
  HelpStart = 0;
  SetGenreType();
  Interface = u"frontpage";
  Init();
  WriteLog(u"System.Loader() end");
  return 0;
}
