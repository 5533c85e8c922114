// The Explorer kind's block of the library database file, after the common header: a few settings,
// the folder tree and the settings after it.

#include "core/Log.h"
#include "libraries/explorer/TExplorer.h"

namespace {

// Files before this version are saved again after loading.
constexpr int kCurrentVersion = 11;

}  // namespace

int TExplorer::Save(TStream& stream) {
  Saver(stream);
  stream.WriteLine(FromInt(ID3Tag));
  stream.WriteLine(FromInt(Mask));
  stream.WriteLine(FromInt(useCover));
  stream.WriteLine(Exclude);
  stream.WriteLine(FromInt(static_cast<int64_t>(Folders.size())));
  for (const FolderPtr& record : Folders) record->Save(stream, Name);
  stream.WriteLine(FromInt(TotalFiles));
  stream.WriteLine(FromInt(SortFiles));
  stream.WriteLine(FromInt(NoDescription));
  stream.WriteLine(FromInt(SearchTitle));
  // The owner of the stream closes it: only it can tell whether the file was written.
  return 1;
}

int TExplorer::Loader(TStream& stream) {
  WriteLog(u"Explorer.Load start()");
  ExplorerFileCount = 0;
  Folders.clear();
  WriteLog(u"Read Some settings");
  ID3Tag = ParseInt(stream.ReadLine());
  Mask = ParseInt(stream.ReadLine());
  useCover = ParseInt(stream.ReadLine());
  Exclude = stream.ReadLine();
  if (LibraryFileVersion < kCurrentVersion) {
    SaveIt = 1;
    WriteLog(u"old version detected");
  }
  const int count = ParseInt(stream.ReadLine());
  WriteLog(u"Found folders: " + FromInt(count));
  // The count comes from the file: a damaged one ends where the file does.
  for (int k = 0; k < count && !stream.Eof(); ++k) {
    auto record = std::make_shared<TExplorer_Foldes>();
    record->Load(stream);
    Folders.push_back(std::move(record));
  }
  WriteLog(u"read last bits of settings");
  TotalFiles = ParseInt(stream.ReadLine());
  SortFiles = ParseInt(stream.ReadLine());
  NoDescription = ParseInt(stream.ReadLine());
  SearchTitle = ParseInt(stream.ReadLine());
  Interface = u"frontpage";
  ExplorerPath.clear();
  ExplorerDepth = 0;
  ExplorerFolder = Folders.empty() ? nullptr : Folders.front();
  if (SearchTitle == 1) CreateFolderTitle();
  WriteLog(u"Explorer.Load end()");
  LoadLibraryCover();
  return 0;
}
